/*
** Traffic archives: the reader and writer of our archive file
** (docs/traffic-archive-file.md) and the archive record they fill.
*/
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "lineread.h"
#include "traf_int.h"

/* ========================================================================
** The archive record
*/
Traf_Archive::~Traf_Archive() = default;

// The pointer belongs to filename_ and is good only until that string changes or the archive goes.
// It is "" until traf_archive_create sets the name after a successful read, or a derived class
// does.
const char *Traf_Archive::get_filename() { return filename_.c_str(); }

// Both values are -1.0 until a request is set. Test start before using end.
void Traf_Archive::get_request_interval(double &start, double &end) const {
    start = request_start_;
    end = request_end_;
}

// Stores the pair as given, with no check of order or of the archive's own span. read_text leaves
// it alone, so a request outlives a new read.
void Traf_Archive::set_request_interval(double start, double end) {
    request_start_ = start;
    request_end_ = end;
}

// Nothing is checked here. Each row's source and destination must index names, and file_text
// output reads back only if there is one rate per interval (ntime) and the names hold no tabs or
// newlines.
void Traf_Archive::set_data(std::vector<double> rates, std::vector<std::string> names,
                            std::vector<TrafT_Row> rows) {
    rates_ = std::move(rates);
    names_ = std::move(names);
    rows_ = std::move(rows);
}

/* ========================================================================
** The reader
*/
namespace {

using sv = std::string_view;

// from_chars stops at the first character it cannot use, so the ptr comparison is what refuses
// "12x". The first-character test refuses an empty text, a space or "+5". value may have been
// written even when the result is false.
bool parse_int(sv text, long long lo, long long hi, long long &value) {
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && value >= lo && value <= hi;
}

/* A finite number of 0 or more, written in decimal. */
bool parse_amount(sv text, double &value) {
    // The first character must be a digit or a point, which keeps out "-1", "inf" and "nan", words
    // from_chars would otherwise accept. "1e3" passes as 1000, while "1e999" fails as out of
    // range.
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value,
                             std::chars_format::general);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(value) &&
           value >= 0;
}

/* A text of the file: UTF-8 without control characters, at most
** TRAFC_TEXT_MAX bytes. */
bool text_ok(sv text) {
    if (text.size() > TRAFC_TEXT_MAX) return false;
    // This loop must come before the UTF-8 check: it refuses a zero byte, at which the c_str()
    // below would otherwise be cut short. It also refuses tabs and newlines, the file's own
    // delimiters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    std::string copy(text);
    return Kel_Str_Utf8_Valid(copy.c_str()) == 1;
}

// Thrown by parse at the first thing wrong and caught in read_text, which turns the line and
// reason into the error text.
struct Refusal {
    int line;
    std::string why;
};

/* What the reader fills before the archive takes it (so that a refusal
** leaves the archive as it was). */
struct Parsed {
    std::string host, device, media;
    double speed = 0;
    long long start = 0, end = 0, istart = 0, iend = 0, interval = 0, intervals = 0;
    std::vector<double> rates;
    std::vector<std::string> names;
    std::vector<TrafT_Row> rows;
};

// Reads the lines strictly in file order: format line, header keys, rates, row count, rows. Each
// refusal throws, so a statement after a check can rely on that check having passed.
void parse(const char *text, size_t size, int what, Parsed &p) {
    lineread::Reader in(text, size);
    sv line;
    std::vector<sv> f;
    auto refuse = [&](const std::string &why) { throw Refusal{in.line(), why}; };
    auto header_line = [&](const char *key) -> sv {
        if (!in.next(line)) refuse(std::string("the file ends before the \"") + key + "\" line");
        // The rates line is exempt because it holds a value for every interval and so grows with
        // their number.
        if (line.size() > TRAFC_LINE_MAX && strcmp(key, "rates") != 0)
            refuse(lineread::too_long(TRAFC_LINE_MAX));
        // A key without a tab is taken as an empty value: find gives npos, substr(0, npos) is the
        // whole line, and an empty view is returned. Text fields accept that, number fields refuse
        // it.
        size_t tab = line.find('\t');
        if (line.substr(0, tab) != key)
            refuse(std::string("the \"") + key + "\" line was expected here (keys come in a fixed order)");
        return tab == sv::npos ? sv() : line.substr(tab + 1);
    };
    auto text_field = [&](const char *key, std::string &out) {
        sv v = header_line(key);
        if (!text_ok(v))
            refuse(std::string("the ") + key + " is not a text of at most " +
                   std::to_string(TRAFC_TEXT_MAX) + " UTF-8 bytes without control characters");
        out.assign(v);
    };
    auto int_field = [&](const char *key, long long lo, long long hi) {
        long long v = 0;
        if (!parse_int(header_line(key), lo, hi, v))
            refuse(std::string("the ") + key + " must be a whole number from " + std::to_string(lo) +
                   " to " + std::to_string(hi));
        return v;
    };

    if (!in.next(line)) refuse("empty: no traffic archive header");
    lineread::tabs_split(line, f);
    if (f[0] != TRAFC_ARCHIVE_FORMAT) refuse("not a traffic archive: the first line must be \"" TRAFC_ARCHIVE_FORMAT "<TAB>1\"");
    // At most 32 bytes of the version found are quoted, so a long field cannot swell the message.
    if (f.size() != 2 || f[1] != "1")
        refuse("version \"" + std::string(f.size() > 1 ? f[1].substr(0, 32) : sv()) +
               "\" is not read (only 1)");
    text_field("host", p.host);
    text_field("device", p.device);
    text_field("media", p.media);
    if (!parse_amount(header_line("speed"), p.speed))
        refuse("the speed must be a number of 0 or more");
    p.start = int_field("start", 0, TRAFC_TIME_MAX);
    p.end = int_field("end", 0, TRAFC_TIME_MAX);
    if (p.end < p.start) refuse("the end is before the start");
    p.istart = int_field("interval_start", 0, TRAFC_TIME_MAX);
    p.iend = int_field("interval_end", 0, TRAFC_TIME_MAX);
    p.interval = int_field("interval", 0, TRAFC_INTERVAL_MAX);
    p.intervals = int_field("intervals", 0, TRAFC_INTERVALS_MAX);
    // The two are zero together or not at all: 300 with 0 intervals is refused, and so is 0 with
    // 12.
    if ((p.interval == 0) != (p.intervals == 0))
        refuse("an archive without intervals has interval 0 and intervals 0, and only then");
    // With interval_start 1000, interval 300 and 12 intervals, interval_end must be 4600. Both
    // factors were held to their limits above before being multiplied here.
    if (p.iend != p.istart + p.interval * p.intervals)
        refuse("interval_end must be interval_start + interval x intervals");
    sv rates = header_line("rates");
    if (rates.data() && !rates.empty()) {
        lineread::tabs_split(rates, f);
        if ((long long)f.size() != p.intervals)
            refuse("the rates line must hold one rate per interval (" + std::to_string(p.intervals) + ")");
    } else {
        // f still holds the fields of the format line. Without the clear, the loop below would try
        // to read them as rates.
        f.clear();
        if (p.intervals != 0)
            refuse("the rates line must hold one rate per interval (" + std::to_string(p.intervals) + ")");
    }
    p.rates.reserve(f.size());
    for (sv r : f) {
        double v;
        if (!parse_amount(r, v)) refuse("a rate must be a number of 0 or more (bits per second)");
        p.rates.push_back(v);
    }
    long long count = int_field("rows", 0, TRAFC_ROWS_MAX);
    // A header read still checks and keeps the rates and checks the row count, but the rows are
    // neither looked at nor counted, so names and rows stay empty.
    if (what == TRAFC_READ_HEADER) return;
    // Rows without intervals are accepted when the probe's span is longer than zero, as there is
    // then a time to average them over.
    if (count > 0 && p.intervals == 0 && p.end == p.start)
        refuse("an archive of no time and no intervals holds no rows");

    /* Rows: names are kept once each, checked when first met. */
    std::unordered_map<std::string, int> index;
    // Gives a text its index in p.names, adding it when new. Sources and destinations share the
    // one table: rows "a b" and "b a" give names a, b and the index pairs (0, 1) and (1, 0).
    auto name_of = [&](sv text, const char *what_name) {
        std::string key(text);
        auto it = index.find(key);
        if (it != index.end()) return it->second;
        if (text.empty() || !text_ok(text))
            refuse(std::string("the ") + what_name + " must be a text of 1 to " +
                   std::to_string(TRAFC_TEXT_MAX) + " UTF-8 bytes without control characters");
        // The id is taken before the push_back, so it is the position the name is about to get.
        int id = (int)p.names.size();
        p.names.push_back(key);
        index.emplace(std::move(key), id);
        return id;
    };
    // An archive without intervals still has rows, and these must all carry interval 0.
    long long last_interval = p.intervals > 0 ? p.intervals - 1 : 0;
    sv rest = in.rest();
    // The reservation is capped by the lines the text can still hold, not by the declared count
    // alone. A file that claims 1000000 rows but has 3 newlines left reserves 4.
    size_t lines_left = (size_t)std::count(rest.begin(), rest.end(), '\n') + 1;
    p.rows.reserve((size_t)std::min<long long>(count, (long long)lines_left));
    for (long long i = 0; i < count; i++) {
        if (!in.next(line))
            refuse("the file ends after " + std::to_string(i) + " of its " + std::to_string(count) + " rows");
        if (line.size() > TRAFC_LINE_MAX) refuse(lineread::too_long(TRAFC_LINE_MAX));
        lineread::tabs_split(line, f);
        if (f.size() != 5)
            refuse("a row must hold source, destination, interval, bits and packets, tab delimited");
        TrafT_Row row;
        row.source = name_of(f[0], "source");
        row.destination = name_of(f[1], "destination");
        long long interval;
        if (!parse_int(f[2], 0, last_interval, interval))
            refuse("the interval must be a whole number from 0 to " + std::to_string(last_interval));
        row.interval = (int)interval;
        if (!parse_amount(f[3], row.bits)) refuse("the bits must be a number of 0 or more");
        if (!parse_amount(f[4], row.packets)) refuse("the packets must be a number of 0 or more");
        p.rows.push_back(row);
    }
    // Empty lines at the end are tolerated. Anything else means that the rows line gave too small
    // a count.
    while (in.next(line))
        if (!line.empty()) refuse("a line after the last row (the rows line counts them)");
}

struct timeval tv_of(long long seconds) {
    struct timeval t;
    t.tv_sec = (time_t)seconds;
    t.tv_usec = 0;
    return t;
}

/* Whole numbers as such (the shortest form would write 1e+08), others in
** the shortest form that reads back the same. */
void append_number(std::string &out, double v) {
    char buf[64];
    // Below 1e15 a double holds every whole number exactly and the cast fits a long long, so
    // 100000000 is written in full. Larger values and fractions go to to_chars.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        out += std::to_string((long long)v);
        return;
    }
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

} // namespace

// Everything is parsed into p first, and the members are touched only once nothing can be refused
// any more. A null text is read as an empty one and so refused.
int Traf_Archive::read_text(const char *text, size_t size, int what, std::string &err) {
    Parsed p;
    try {
        parse(text ? text : "", text ? size : 0, what, p);
    } catch (const Refusal &r) {
        err = lineread::at(r.line, r.why);
        return -1;
    } catch (const std::bad_alloc &) {
        err = "out of memory";
        return -1;
    }
    kind_ = TRAFC_ARCHIVE_KIND_FILE;
    host_ = std::move(p.host);
    device_ = std::move(p.device);
    media_type_ = std::move(p.media);
    media_speed_ = p.speed;
    start_ = tv_of(p.start);
    end_ = tv_of(p.end);
    interval_start_ = tv_of(p.istart);
    interval_end_ = tv_of(p.iend);
    interval_duration_ = (int)p.interval;
    ntime_ = (int)p.intervals;
    rates_ = std::move(p.rates);
    names_ = std::move(p.names);
    rows_ = std::move(p.rows);
    return 1;
}

// The keys must be written in the order parse asks for them, since it accepts no other. Times go
// out in whole seconds, so any microseconds set on the archive are dropped.
std::string Traf_Archive::file_text() const {
    std::string out;
    out.reserve(256 + rates_.size() * 12 + rows_.size() * 40);
    out += TRAFC_ARCHIVE_FORMAT "\t1\n";
    out += "host\t" + host_ + "\ndevice\t" + device_ + "\nmedia\t" + media_type_ + "\nspeed\t";
    append_number(out, media_speed_);
    out += "\nstart\t" + std::to_string((long long)start_.tv_sec);
    out += "\nend\t" + std::to_string((long long)end_.tv_sec);
    out += "\ninterval_start\t" + std::to_string((long long)interval_start_.tv_sec);
    out += "\ninterval_end\t" + std::to_string((long long)interval_end_.tv_sec);
    out += "\ninterval\t" + std::to_string(interval_duration_);
    out += "\nintervals\t" + std::to_string(ntime_);
    // With no rates the line is the bare key without a tab, which parse takes as an empty list.
    out += "\nrates";
    for (double r : rates_) {
        out += '\t';
        append_number(out, r);
    }
    out += "\nrows\t" + std::to_string(rows_.size()) + "\n";
    for (const TrafT_Row &r : rows_) {
        out += names_[(size_t)r.source];
        out += '\t';
        out += names_[(size_t)r.destination];
        out += '\t';
        out += std::to_string(r.interval);
        out += '\t';
        append_number(out, r.bits);
        out += '\t';
        append_number(out, r.packets);
        out += '\n';
    }
    return out;
}

/* ========================================================================
** Files
*/
Traf_Archive *traf_archive_create(const char *file_name, int what) {
    if (!file_name || !*file_name) {
        Kel_Error_Print(2, "traf", "Traffic archive:", "no file name given", nullptr);
        return nullptr;
    }
    std::string text;
    // traf_file_read has already printed the reason, so nothing is added here.
    if (!traf_file_read(file_name, text)) return nullptr;
    Traf_Archive *archive = new (std::nothrow) Traf_Archive;
    if (!archive) {
        Kel_Error_Print(1, "traf", "Allocation failed.", "traffic archive", nullptr);
        return nullptr;
    }
    std::string err;
    if (archive->read_text(text.data(), text.size(), what, err) != 1) {
        std::string where = std::string(file_name) + ": " + err;
        Kel_Error_Print(2, "traf", "Traffic archive refused:", where.c_str(), nullptr);
        delete archive;
        return nullptr;
    }
    // The name is set last, on an archive that was read whole. read_text itself knows nothing of
    // files.
    archive->filename_ = file_name;
    return archive;
}

// Appends to text rather than replacing it, so the caller passes an empty string. On failure it
// has printed the error itself.
bool traf_file_read(const char *file_name, std::string &text) {
    /* A regular file of an archive's size only, judged before a byte is
    ** read: a FIFO's open would wait for ever, /dev/zero never ends. */
    char why[256];
    size_t size = 0;
    char *block = Kel_File_Read_Regular(file_name, TRAFC_FILE_MAX, &size, why, sizeof why);
    if (!block) {
        Kel_Error_Print(2, "traf", "Cannot read traffic archive", file_name, why);
        return false;
    }
    bool ok = true;
    // The exception is caught here so that the block is freed on this path too.
    try {
        text.append(block, size);
    } catch (const std::bad_alloc &) {
        Kel_Error_Print(1, "traf", "Allocation failed.", file_name, nullptr);
        ok = false;
    }
    Kel_Free_Memory(block);
    return ok;
}

int traf_archive_write(const Traf_Archive *archive, const char *file_name) {
    if (!archive || !file_name || !*file_name) return -1;
    std::string text = archive->file_text();
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces the target in one step. The process id keeps two processes writing the same archive
    // apart.
    std::string tmp = std::string(file_name) + ".tmp." + std::to_string((long)getpid());
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    size_t done = 0;
    // write may take only part of the text, so done moves on by what it took and the loop goes
    // again. An interrupted call is retried; a result of 0 counts as failure, or the loop might
    // never end.
    while (ok && done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += (size_t)n;
    }
    // close can report a write error that was held back until then, so its failure must stop the
    // rename.
    if (fd >= 0 && close(fd) != 0) ok = false;
    if (ok && rename(tmp.c_str(), file_name) != 0) ok = false;
    if (!ok) {
        Kel_Error_Print(2, "traf", "Cannot write traffic archive", file_name, strerror(errno));
        unlink(tmp.c_str());
        return -1;
    }
    return 1;
}
