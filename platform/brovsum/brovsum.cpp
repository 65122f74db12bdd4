/*
** Trace summaries: the reader of a comma-separated packet trace, the
** messages of a conversation between two of its hosts, and the density of
** one of their quantities written as a density model.
**
** The reader takes a line at a time, from a file read in large blocks or
** from memory, and gives each row's time, source, destination and length
** as views into the line (a quoted field holding doubled quotes is
** unquoted into a buffer of its column): nothing is allocated per row.
*/
#include "brovsum.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "yarutl_pm.h"

namespace {

// Passes each line of a trace, from parse_file or parse_buffer, through one Parser, which checks
// it and hands a good row to a callback. The callback feeds either Hosts, which collects names, or
// Conversation, which turns packets into samples. The first line that is not blank must be the
// header, since it tells where the four columns stand. A refused line ends the reading, and its
// reason goes to the caller's text or report. Conversation needs one close() after the last row
// before its samples are used; density_make then shapes them into the function that is written.
const char *const kPackage = "Trace Summaries";
constexpr size_t kHostMax = 255;               /* longest host name */
constexpr long long kLengthMax = 1000000000LL; /* largest packet length */
constexpr double kTimeMax = 1e12;              /* largest time, seconds, either side of 0 */
constexpr int kTraceKind = 78;                 /* the trace's typed-file kind */
constexpr size_t kBlock = 1 << 20;             /* bytes a file read takes */

/* One packet: views into the line being read. */
struct Row {
    double time;
    // Good only during the callback: the next line may reuse the unquoting buffers, and parse_file
    // moves its block. Whoever keeps a name must copy it, as Hosts does.
    std::string_view source, destination;
    long long length;
};

/* The four columns read, by their header names. */
enum Column { Time, Source, Destination, Length, Columns };
// Indexed by Column, so both orders must agree. The header must match these exactly, capitals
// included.
const char *const kColumnNames[Columns] = {"Time", "Source", "Destination", "Length"};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string quoted(std::string_view s) {
    // Keeps messages short: a field of 45 bytes shows its first 40 and then three dots.
    std::string t(s.substr(0, 40));
    return "\"" + t + (s.size() > 40 ? "...\"" : "\"");
}

/* Reads the rows of a trace, line by line, calling on_row for each. */
class Parser {
public:
    /* false, with why(), for a line the trace may not hold. */
    template <class F> bool line(std::string_view text, F &&on_row) {
        // Counted before any check, so blank lines and the header count too and a message gives
        // the line's real place in the file, from 1.
        ++line_no_;
        // Taken off before the length check, so a line ending in "\r\n" may be as long as one
        // ending in "\n".
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.size() > ORVC_TRACE_LINE_MAX)
            return refuse("is longer than " + std::to_string(ORVC_TRACE_LINE_MAX) + " bytes",
                          false);
        // Host names are later passed on as C strings, which a NUL would cut short.
        if (memchr(text.data(), '\0', text.size()) != nullptr) return refuse("holds a NUL byte", false);
        if (trimmed(text).empty()) return true; /* a blank line */
        if (!split(text)) return false;
        // A header count of 0 means that no header has been accepted yet; split() uses the same
        // test to choose where the fields go.
        if (header_count_ == 0) return header();
        // Equal counts also ensure that all four entries of fields_ were set by this line; a
        // shorter one could leave views of an earlier line in them.
        if (field_count_ != header_count_)
            return refuse("holds " + std::to_string(field_count_) + " fields, the header " +
                              std::to_string(header_count_),
                          false);
        Row row{};
        std::string_view t = trimmed(fields_[Time]);
        auto [tend, terr] = std::from_chars(t.data(), t.data() + t.size(), row.time);
        // The number must fill the whole field, so "1.5s" is refused. The range test is written as
        // a negated <= so that a NaN, for which every comparison is false, is refused as well.
        if (t.empty() || terr != std::errc() || tend != t.data() + t.size() ||
            !(std::fabs(row.time) <= kTimeMax))
            return refuse("its Time " + quoted(t) + " is not a number from -1e12 to 1e12");
        // The first row has nothing before it, and last_time_ starts at 0, so without the row
        // count a trace starting at a negative time would be refused. Equal times pass.
        if (rows_ > 0 && row.time < last_time_)
            return refuse("its Time " + quoted(t) + " is earlier than the row before's");
        std::string_view l = trimmed(fields_[Length]);
        // Parsed as an integer: "60.0" stops at the point and is refused, as is a number too large
        // for long long.
        auto [lend, lerr] = std::from_chars(l.data(), l.data() + l.size(), row.length);
        if (l.empty() || lerr != std::errc() || lend != l.data() + l.size() || row.length < 0 ||
            row.length > kLengthMax)
            return refuse("its Length " + quoted(l) + " is not a whole number of bytes from 0 to " +
                          std::to_string(kLengthMax));
        row.source = trimmed(fields_[Source]);
        row.destination = trimmed(fields_[Destination]);
        for (auto [name, host] : {std::pair{"Source", row.source}, {"Destination", row.destination}}) {
            if (host.empty()) return refuse(std::string("it has no ") + name);
            if (host.size() > kHostMax)
                return refuse(std::string("its ") + name + " is longer than " +
                              std::to_string(kHostMax) + " bytes");
        }
        // Changed only once the whole row has passed, so rows() counts accepted packets and leaves
        // out the header and blank lines.
        last_time_ = row.time;
        ++rows_;
        on_row(row);
        return true;
    }
    /* After the last line: false, with why(), for a trace without header. */
    bool end() {
        // An empty trace, or one of blank lines, gives line() nothing to refuse, so the missing
        // header shows only here.
        if (header_count_ == 0) {
            why_ = "it has no header row";
            return false;
        }
        return true;
    }
    const std::string &why() const { return why_; }
    long long rows() const { return rows_; }

private:
    bool refuse(const std::string &what, bool its = true) {
        why_ = "line " + std::to_string(line_no_) + (its ? ": " : " ") + what;
        return false;
    }
    /* The fields of a line: those of the columns read go to fields_ (a
    ** quoted one unquoted), the header's all to header_. */
    bool split(std::string_view text) {
        field_count_ = 0;
        size_t pos = 0;
        const bool is_header = header_count_ == 0;
        if (is_header) header_.clear();
        for (;;) {
            std::string_view value;
            // -1 marks a field that nobody reads: it is still checked for its quotes but neither
            // stored nor unquoted. In the header no positions are known yet.
            int column = is_header ? -1 : column_of(field_count_);
            // A quote opens a field only as its very first character; after a blank it is ordinary
            // text, and the field ends at the next comma.
            if (pos < text.size() && text[pos] == '"') {
                size_t start = ++pos;
                bool doubled = false;
                for (;;) {
                    size_t q = text.find('"', pos);
                    if (q == std::string_view::npos)
                        return refuse("field " + std::to_string(field_count_ + 1) +
                                      " opens a quote it does not close");
                    // Two quotes in a row stand for one and do not end the field. In "a""b" the
                    // first find meets the pair after a, steps over both, and the next finds the
                    // closing quote after b; value is then a""b and becomes a"b below.
                    if (q + 1 < text.size() && text[q + 1] == '"') {
                        doubled = true;
                        pos = q + 2;
                        continue;
                    }
                    value = text.substr(start, q - start);
                    pos = q + 1;
                    break;
                }
                // After the closing quote only a comma or the end of the line may follow, not even
                // a blank.
                if (pos < text.size() && text[pos] != ',')
                    return refuse("field " + std::to_string(field_count_ + 1) +
                                  " goes on after its closing quote");
                if (doubled && (column >= 0 || is_header)) {
                    // Each column has a buffer of its own because the views of one row must all
                    // hold together until the callback returns. The header can share the first, as
                    // each of its names is copied into header_ before the next field is read.
                    std::string &buf = unquoted_[column >= 0 ? column : 0];
                    buf.clear();
                    for (size_t i = 0; i < value.size(); ++i) {
                        buf += value[i];
                        if (value[i] == '"') ++i; /* the second of a pair */
                    }
                    value = buf;
                }
            } else {
                size_t comma = text.find(',', pos);
                size_t stop = comma == std::string_view::npos ? text.size() : comma;
                value = text.substr(pos, stop - pos);
                pos = stop;
            }
            if (is_header) header_.emplace_back(trimmed(value));
            else if (column >= 0) fields_[column] = value;
            ++field_count_;
            if (pos >= text.size()) return true;
            ++pos; /* the comma */
            // A comma at the end opens one more field, so "a,b," has three. The loop would
            // otherwise have to start a field past the end of the text.
            if (pos == text.size()) { /* an empty last field */
                if (is_header) header_.emplace_back();
                else if (column_of(field_count_) >= 0) fields_[column_of(field_count_)] = {};
                ++field_count_;
                return true;
            }
        }
    }
    int column_of(int field) const {
        for (int c = 0; c < Columns; ++c)
            if (at_[c] == field) return c;
        return -1;
    }
    bool header() {
        // Columns may stand in any order and with others between them. The search goes on after a
        // match, since a second column of the same name would leave it unclear which to read.
        for (int c = 0; c < Columns; ++c) {
            at_[c] = -1;
            for (size_t i = 0; i < header_.size(); ++i) {
                if (header_[i] != kColumnNames[c]) continue;
                if (at_[c] >= 0)
                    return refuse(std::string("the header names the column \"") + kColumnNames[c] +
                                  "\" twice");
                at_[c] = static_cast<int>(i);
            }
            if (at_[c] < 0)
                return refuse(std::string("the header has no column \"") + kColumnNames[c] + "\"");
        }
        // Set last, after all four columns are found, because a nonzero count switches line() and
        // split() over to data rows.
        header_count_ = static_cast<int>(header_.size());
        return true;
    }

    long long line_no_ = 0, rows_ = 0;
    double last_time_ = 0;
    int header_count_ = 0, field_count_ = 0;
    int at_[Columns] = {-1, -1, -1, -1};
    // Views into the line, or into unquoted_ for a field that held doubled quotes.
    std::string_view fields_[Columns];
    std::string unquoted_[Columns];
    std::vector<std::string> header_;
    std::string why_;
};

/* Gives every line of the trace to the parser, then ends it. */
template <class F> bool parse_buffer(Parser &p, const char *data, size_t size, F &&on_row) {
    // Null data is read as an empty trace, which end() then refuses for want of a header.
    std::string_view rest(data ? data : "", data ? size : 0);
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view text = rest.substr(0, nl);
        if (!p.line(text, on_row)) return false;
        // Steps past the line end as well; a trace that ends in "\n" therefore gives no extra
        // empty line.
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    }
    return p.end();
}

template <class F> bool parse_file(Parser &p, const char *path, std::string &why, F &&on_row) {
    if (path == nullptr) {
        why = std::string("it cannot be opened: ") + strerror(ENOENT);
        return false;
    }
    /* Judged on the opened file, by an open that never waits (a FIFO). */
    char refused[256];
    int fd = Kel_File_Open_Regular(path, Kel_Tfile_Read_Max(kTraceKind), nullptr, refused, sizeof refused);
    FILE *f = fd < 0 ? nullptr : fdopen(fd, "rb");
    if (f == nullptr) {
        // The reason is taken before the close below, which could change errno. After a successful
        // fdopen the descriptor belongs to f, and fclose closes both.
        why = fd < 0 ? refused : std::string("it cannot be opened: ") + strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    /* Room for a block after the longest unfinished line and its "\r\n". */
    std::vector<char> buf(kBlock + ORVC_TRACE_LINE_MAX + 2);
    // Bytes of an unfinished line carried over at the front of the buffer. At most
    // ORVC_TRACE_LINE_MAX + 1 are ever carried, so more than kBlock bytes stay free and a read of
    // 0 means the end or an error, never a full buffer.
    size_t have = 0;
    bool ok = true;
    for (;;) {
        size_t n = fread(buf.data() + have, 1, buf.size() - have, f);
        if (n == 0 && ferror(f)) {
            why = std::string("it does not read: ") + strerror(errno);
            ok = false;
            break;
        }
        size_t total = have + n, start = 0;
        // Gives out the complete lines of the block; start ends at the first byte after the last
        // "\n".
        while (ok) {
            const void *nl = memchr(buf.data() + start, '\n', total - start);
            if (nl == nullptr) break;
            size_t end = static_cast<const char *>(nl) - buf.data();
            ok = p.line(std::string_view(buf.data() + start, end - start), on_row);
            start = end + 1;
        }
        if (!ok) break;
        size_t rem = total - start;
        // With nothing left over, the last line had its line end and no further line is given.
        // end() is asked only when that last line was accepted.
        if (n == 0) { /* the end: a last line without its line end */
            ok = (rem == 0 || p.line(std::string_view(buf.data() + start, rem), on_row)) && p.end();
            break;
        }
        // One byte over the limit is allowed, as it may be a "\r" whose "\n" is still to come.
        // With two over, the line is too long even without a "\r", so line() refuses it and sets
        // the message.
        if (rem > ORVC_TRACE_LINE_MAX + 1) { /* no line end in sight */
            ok = p.line(std::string_view(buf.data() + start, rem), on_row);
            break;
        }
        // The ranges may overlap, hence memmove. No row is in use at this point, so moving the
        // bytes under the old views does no harm.
        memmove(buf.data(), buf.data() + start, rem);
        have = rem;
    }
    fclose(f);
    // An empty why means that the file itself read well and the parser refused a line or the
    // missing header.
    if (!ok && why.empty()) why = p.why();
    return ok;
}

void refused(const char *source, const std::string &why, char *text) {
    // The text is optional and cut to ORVC_TEXT_SIZE; the error print is made in either case.
    if (text) snprintf(text, ORVC_TEXT_SIZE, "%s", why.c_str());
    Kel_Error_Print(2, kPackage, "Packet trace cannot be read:", source ? source : "",
                    why.c_str());
}

/* The host names in the order they first appear. */
class Hosts {
public:
    void add(std::string_view h) {
        // After a row from A to B both names are remembered, so further rows between them, either
        // way round, need no string and no lookup. The empty starting values match no host,
        // because the parser refuses empty names.
        if (h == last_a_ || h == last_b_) return; /* most rows repeat a pair */
        std::string name(h);
        // The set tells whether a name is new, and the vector keeps the order, which the set does
        // not.
        if (seen_.insert(name).second) order_.push_back(name);
        last_b_ = last_a_;
        last_a_ = name;
    }
    KelT_Textlist *list() const {
        KelT_Textlist *l = Kel_Textlist_Create();
        for (size_t i = 0; l && i < order_.size(); ++i)
            if (Kel_Textlist_Append(l, order_[i].c_str()) != 1) {
                // A list that could not be completed is freed and null returned, so the caller
                // never takes part of the names for all of them.
                Kel_Textlist_Destroy(l);
                return nullptr;
            }
        return l;
    }

private:
    std::unordered_set<std::string> seen_;
    std::vector<std::string> order_;
    std::string last_a_, last_b_;
};

KelT_Textlist *hosts_get(const char *source, char *text, const char *path, const char *data,
                         size_t size) {
    if (text) text[0] = '\0';
    Parser p;
    Hosts hosts;
    auto on_row = [&](const Row &r) {
        // The source goes first, so a trace whose first row runs from A to B lists A before B.
        hosts.add(r.source);
        hosts.add(r.destination);
    };
    std::string why;
    // A path, even an empty one, chooses the file; only a null path reads the memory at data.
    bool ok = path ? parse_file(p, path, why, on_row) : parse_buffer(p, data, size, on_row);
    if (!ok) {
        // parse_buffer has no reasons of its own, so for a trace in memory why is empty and the
        // parser's is taken.
        refused(source, why.empty() ? p.why() : why, text);
        return nullptr;
    }
    KelT_Textlist *l = hosts.list();
    if (l == nullptr) refused(source, "memory ran out", text);
    return l;
}

/* The samples of a quantity, message by message (see brovsum.h). */
class Conversation {
public:
    // An unknown type becomes 0, so type() can index the tables of names below. The host names are
    // held as views: the caller's strings must outlive the object.
    Conversation(OrvT_Trace_Pdf_Type type, const char *client, const char *server)
        : type_(type < 0 || type > 3 ? 0 : type), client_(client ? client : ""),
          server_(server ? server : "") {}
    void add(const Row &r) {
        // Both ends must match: 1 is client to server, 2 the way back, and 0 a packet of other
        // hosts, which does not interrupt the message under way.
        int dir = r.source == client_ && r.destination == server_   ? 1
                  : r.source == server_ && r.destination == client_ ? 2
                                                                    : 0;
        if (dir == 0) return;
        ++packets_;
        // Packets in the same direction form one message until the direction turns: lengths add up
        // and last_ moves to the newest packet.
        if (dir == dir_) {
            size_ += r.length;
            last_ = r.time;
            return;
        }
        // The old message must be closed before dir_ and size_ are overwritten, since its sample
        // is made from them.
        close();
        // dir_ still names the message that just ended. Requests at 1.0 and 1.2 followed by a
        // response at 1.5 give a response time of 0.3, counted from the last request packet. The
        // first message has dir_ 0 before it and so gives no time.
        if (dir_ == 1 && type_ == ORVC_PDF_SERVER_RESPONSE_TIME) samples.push_back(r.time - last_);
        if (dir_ == 2 && type_ == ORVC_PDF_CLIENT_REQUEST_TIME) samples.push_back(r.time - last_);
        dir_ = dir;
        size_ = r.length;
        last_ = r.time;
    }
    /* The message under way ends (also at the end of the trace). */
    void close() {
        // Adds a sample for the two size types only. dir_ is not reset, so the end of the trace
        // calls for one close() and no more; with no packet seen it adds nothing.
        if (dir_ == 1 && type_ == ORVC_PDF_CLIENT_REQUEST_SIZE) samples.push_back(double(size_));
        if (dir_ == 2 && type_ == ORVC_PDF_SERVER_RESPONSE_SIZE) samples.push_back(double(size_));
    }
    long long packets() const { return packets_; }
    OrvT_Trace_Pdf_Type type() const { return type_; }
    std::vector<double> samples;

private:
    OrvT_Trace_Pdf_Type type_;
    std::string_view client_, server_;
    int dir_ = 0; /* of the message under way: 1 request, 2 response */
    long long size_ = 0, packets_ = 0;
    double last_ = 0; /* its last packet's time */
};

// The three tables are indexed by number, so their order is fixed: types 0 and 1 are times and 2
// and 3 sizes, which the choice of unit also relies on.
const char *const kQuantities[4] = {"Server Response Generation Time",
                                    "Client Request Generation Time", "Server Response Size",
                                    "Client Request Size"};
const char *const kSuffixes[4] = {"_srv_resp_time", "_clnt_req_time", "_srv_resp_size",
                                  "_clnt_req_size"};
const char *const kMethods[3] = {"Average Values", "Continuous Values", "Exact Values"};

std::string number(double v) {
    char b[64];
    // Six significant digits: 0.123456789 becomes 0.123457, and 1234567 becomes 1.23457e+06.
    snprintf(b, sizeof b, "%.6g", v);
    return b;
}

/* The density of the samples (not empty) by the method, in f. */
bool density_make(std::vector<double> &s, int method, PmT_Function *f) {
    // Sorts the caller's samples in place. This gives the range from the two ends and puts equal
    // values side by side, as the exact method needs.
    std::sort(s.begin(), s.end());
    const double lo = s.front(), hi = s.back(), n = double(s.size());
    /* A range of one value gets a width of its own. */
    const double pad = std::max(std::fabs(lo) * 0.01, 1e-6);
    double x0 = lo, width = hi - lo;
    // Samples all equal to 50 have no width, so pad, 0.5, is used: the curve runs from 49.75 to
    // 50.25. For samples of 0 the floor of 1e-6 keeps the width above zero, and so the divisions
    // by it defined.
    if (!(width > 0)) {
        x0 = lo - pad / 2;
        width = pad;
    }
    if (method == ORVC_PDF_METHOD_CONTINUOUS) {
        // Bars grow with the cube root of the number of samples: 100 samples give 2 * 4.64 = 9.28,
        // rounded up to 10 bars. A single value gets one bar.
        int bins = hi > lo ? std::clamp(int(std::ceil(2 * std::cbrt(n))), 1, 1000) : 1;
        const double w = width / bins;
        std::vector<double> counts(bins, 0.0);
        // The greatest sample lies on the upper edge and would give the index bins, so it is put
        // in the last bar.
        for (double v : s) counts[std::min(bins - 1, int((v - x0) / w))] += 1;
        double peak = 0;
        // Dividing by n * w makes the bars' area 1. With 100 samples and bars 2 wide, a bar of 30
        // samples becomes 30 / 200 = 0.15.
        for (double &c : counts) peak = std::max(peak, c /= n * w);
        if (pm_function_init(f, x0, 0.0, peak * 1.1, w, bins) != 1) return false;
        std::copy(counts.begin(), counts.end(), f->values);
        return true;
    }
    // The other two methods set up 100 steps over the range and put the whole weight into
    // impulses; no curve values are written here.
    if (pm_function_init(f, x0, 0.0, 1.0, width / 100, 100) != 1) return false;
    if (method == ORVC_PDF_METHOD_EXACT) {
        for (size_t i = 0, j; i < s.size(); i = j) {
            // j runs to the end of a group of equal samples, and the next turn starts there. The
            // samples 1, 1, 1, 4 give an impulse of 0.75 at 1 and one of 0.25 at 4, so the weights
            // add up to 1.
            for (j = i + 1; j < s.size() && s[j] == s[i];) ++j;
            if (pm_function_impulse_add(f, s[i], double(j - i) / n) != 1) return false;
        }
        return true;
    }
    double sum = 0;
    for (double v : s) sum += v;
    // Rounding in the sum can put the mean a hair outside the samples' range; the clamp keeps the
    // impulse within it.
    return pm_function_impulse_add(f, std::clamp(sum / n, lo, hi), 1.0) == 1;
}

void line_add(KelT_Textlist *results, const std::string &line) {
    // The report is optional, so callers add lines without testing for null.
    if (results) Kel_Textlist_Append(results, line.c_str());
}

} // namespace

extern "C" KelT_Textlist *Orv_Snifftrace_Hostnames_Get(const char *path, char *text) {
    KEL_FN("Orv_Snifftrace_Hostnames_Get");
    // A null path becomes an empty one, so that hosts_get takes the file branch and refuses it
    // there instead of reading the null data as a trace.
    return hosts_get(path, text, path ? path : "", nullptr, 0);
}

extern "C" KelT_Textlist *Orv_Snifftrace_Buffer_Hostnames_Get(const char *data, size_t size,
                                                              const char *source, char *text) {
    KEL_FN("Orv_Snifftrace_Buffer_Hostnames_Get");
    return hosts_get(source, text, nullptr, data, size);
}

extern "C" int Orv_Snifftrace_Buffer_Samples_Get(const char *data, size_t size, const char *source,
                                                 OrvT_Trace_Pdf_Type type, const char *client,
                                                 const char *server, double **samples, int *count,
                                                 char *text) {
    KEL_FN("Orv_Snifftrace_Buffer_Samples_Get");
    // Cleared before anything can fail, so a failed call, or one without samples, leaves the
    // caller a null array and a count of 0.
    if (samples) *samples = nullptr;
    if (count) *count = 0;
    if (text) text[0] = '\0';
    Parser p;
    Conversation c(type, client, server);
    if (!parse_buffer(p, data, size, [&](const Row &r) { c.add(r); })) {
        refused(source, p.why(), text);
        return -1;
    }
    // The last message has no turn of direction after it, so its size is added here.
    c.close();
    // A trace without samples is no failure: the answer is 1 with a null array. A caller that
    // passes no array pointer learns just that the trace reads well.
    if (c.samples.empty() || samples == nullptr) return 1;
    // The copy is taken from Kel_Alloc_Memory and passes to the caller, as the vector goes away
    // with this call.
    auto *a = static_cast<double *>(Kel_Alloc_Memory(c.samples.size() * sizeof(double)));
    if (a == nullptr) {
        refused(source, "memory ran out", text);
        return -1;
    }
    std::copy(c.samples.begin(), c.samples.end(), a);
    *samples = a;
    if (count) *count = int(c.samples.size());
    return 1;
}

extern "C" int Orv_Snifftrace_Pdf_Calc(const char *path, OrvT_Trace_Pdf_Type type, int method,
                                       const char *client, const char *server,
                                       const char *pdf_name, KelT_Textlist *results) {
    KEL_FN("Orv_Snifftrace_Pdf_Calc");
    // Settled before method indexes kMethods below.
    if (method < 0 || method > 2) method = ORVC_PDF_METHOD_AVERAGE;
    Conversation c(type, client, server);
    // Asks the conversation for its type instead of using the argument, since the constructor has
    // brought it into range.
    const char *quantity = kQuantities[c.type()];
    const char *unit = c.type() < 2 ? " seconds" : " bytes";
    const char *slash = path ? strrchr(path, '/') : nullptr;
    // These lines come before the reading, so that the report names its input even when the trace
    // is refused. Only the part of the path after the last slash is shown.
    line_add(results, std::string("Trace file: ") + (slash ? slash + 1 : path ? path : ""));
    line_add(results, std::string("Client host: ") + (client ? client : ""));
    line_add(results, std::string("Server host: ") + (server ? server : ""));
    line_add(results, std::string("PDF type: ") + quantity);
    line_add(results, std::string("PDF calculation method: ") + kMethods[method]);
    Parser p;
    std::string why;
    if (!parse_file(p, path, why, [&](const Row &r) { c.add(r); })) {
        // No text buffer here: the same reason goes into the report on the next line.
        refused(path, why, nullptr);
        line_add(results, "The trace cannot be read: " + why + ".");
        return ORVC_PDF_CALC_TRACE_REFUSED;
    }
    c.close();
    line_add(results, "Packets read: " + std::to_string(p.rows()));
    line_add(results, "Packets between the hosts: " + std::to_string(c.packets()));
    std::vector<double> &s = c.samples;
    line_add(results, "Samples: " + std::to_string(s.size()));
    // Must come before the statistics and density_make, which read the first sample and divide by
    // the number of them.
    if (s.empty()) {
        line_add(results, std::string("The trace holds no ") + quantity + " between " +
                              (client ? client : "") + " and " + (server ? server : "") + ".");
        return ORVC_PDF_CALC_NO_SAMPLES;
    }
    double sum = 0, least = s[0], most = s[0];
    for (double v : s) {
        sum += v;
        least = std::min(least, v);
        most = std::max(most, v);
    }
    const double mean = sum / double(s.size());
    double squares = 0;
    for (double v : s) squares += (v - mean) * (v - mean);
    // Divides by one less than the number of samples: 1, 2, 3 have mean 2 and squares 2, so the
    // deviation is 1. A single sample would divide by 0 and reports 0 instead.
    const double sd = s.size() > 1 ? std::sqrt(squares / double(s.size() - 1)) : 0.0;
    line_add(results, "Least: " + number(least) + unit);
    line_add(results, "Greatest: " + number(most) + unit);
    line_add(results, "Mean: " + number(mean) + unit);
    line_add(results, "Standard deviation: " + number(sd) + unit);
    // Starts all zero because pm_function_contents_free runs below even when the name is refused
    // and density_make is never reached.
    PmT_Function f{};
    snprintf(f.name, sizeof f.name, "%s", pdf_name ? pdf_name : "");
    int lock = 0;
    // The order matters: the name is checked before the density is built, and the file is written
    // only from a complete density.
    bool written = pdf_name != nullptr && Kel_Valid_Name(pdf_name) == 1 &&
                   density_make(s, method, &f) &&
                   pm_function_write(PMC_PDF_FILE_KIND, pdf_name, &f, 0, &lock) == 1;
    // Needs the contents of f, so it stands before they are freed, and follows only a successful
    // write of the model.
    if (written) pm_pdf_sim_form_write(pdf_name, &f);
    pm_function_contents_free(&f);
    if (!written) {
        line_add(results, std::string("The PDF model \"") + (pdf_name ? pdf_name : "") +
                              "\" could not be written.");
        return ORVC_PDF_CALC_NOT_WRITTEN;
    }
    line_add(results, std::string("PDF model written: ") + pdf_name);
    return ORVC_PDF_CALC_DONE;
}

extern "C" void Orv_Trace_Pdf_Type_Gdf_Filename_Convert(const char *name, OrvT_Trace_Pdf_Type type,
                                                        char *out) {
    KEL_FN("Orv_Trace_Pdf_Type_Gdf_Filename_Convert");
    if (out == nullptr) return;
    const std::string suffix = kSuffixes[type < 0 || type > 3 ? 0 : type];
    std::string base = name ? name : "";
    // A suffix already there is taken off first, so a second conversion gives the same name:
    // "web_srv_resp_size" with type 2 stays as it is. The suffix of another type is kept as part
    // of the name.
    if (base.size() >= suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0)
        base.resize(base.size() - suffix.size());
    // The suffix is never cut, as it tells the type; the base gives way to keep the whole within
    // KELC_TFILE_NAME_MAX.
    size_t room = KELC_TFILE_NAME_MAX - suffix.size();
    if (base.size() > room) { /* cut where a character starts */
        // base[cut] is the first byte dropped. While it is a UTF-8 continuation byte (10xxxxxx)
        // the cut would split a character, so it moves back: with room 10 and a two-byte character
        // at 9 and 10, the cut goes to 9 and the character is dropped whole.
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.resize(cut);
    }
    // out must have room for ORVC_TEXT_SIZE bytes.
    snprintf(out, ORVC_TEXT_SIZE, "%s%s", base.c_str(), suffix.c_str());
}
