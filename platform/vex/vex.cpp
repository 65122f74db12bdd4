/*
** The response-time server stand-in: servers over folders of this
** machine, their folders and archives, and archive aliases.
*/
#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>

#include "vex.h"

namespace {

/* The day compute_filename counts back from: the OS layer's clock, in
** seconds (UTC); false when it cannot be read. */
bool vex_now(long long &seconds) { return Kel_Date_Current_Get(&seconds) == 1; }

/* A path inside a server: "" or components joined by "/", none of them
** empty, "." or "..", and no ":" anywhere. */
bool path_ok(const std::string &path) {
    if (path.empty()) return true;
    if (path.find(':') != std::string::npos) return false;
    size_t from = 0;
    for (;;) {
        // Each turn tests one component. A leading, doubled or trailing "/" yields an empty part:
        // "a/" leaves "" after the slash and is refused, and so is an absolute path.
        size_t slash = path.find('/', from);
        std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        from = slash + 1;
    }
}

std::string last_component(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folder_of(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string joined(const std::string &folder, const std::string &name) {
    return folder.empty() ? name : folder + "/" + name;
}

/* A listed name that can be an element: not hidden, not an alias name,
** no ":" (long names split at the last one). */
bool listed_name_ok(const char *name) {
    // The test of the first character comes first, so an empty name is refused. Names starting
    // with "@" are left out because create would parse them as aliases.
    return name[0] && name[0] != '.' && name[0] != '@' && !strchr(name, ':');
}

void tell(Vex_Server *server, char *err, const std::string &text) {
    // A text longer than the buffer is cut to fit, terminator included; the error print and the
    // message procedure still get it whole.
    if (err) snprintf(err, VEXC_TEXT_SIZE, "%s", text.c_str());
    Kel_Error_Print(2, "vex", text.c_str(), nullptr, nullptr);
    if (server->get_message_proc()) server->get_message_proc()(text.c_str());
}

/* A server name from the preferences: a folder name of the servers
** folder, so no "/", no ":", not "." or "..". */
bool server_name_ok(const char *name) {
    return name && *name && !strchr(name, '/') && !strchr(name, ':') && strcmp(name, ".") != 0 &&
           strcmp(name, "..") != 0;
}

} // namespace

/* ========================================================================
** Servers
*/
Vex_Server::Vex_Server(const char *name, VexT_Server_Type kind, const char *folder)
    : name_(name ? name : ""), kind_(kind), folder_(folder ? folder : "") {}

Vex_Server::~Vex_Server() {
    for (Vex_Server_Elem *e : elems_) delete e;
    for (Vex_Archive_Desc *d : descs_) delete d;
}

KelT_Ll_Desc *Vex_Server::enumerate(const char *archive_path, const KelT_Textlist *vex_servers,
                                    const KelT_Textlist *netscout_servers) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (!list) return nullptr;
    // Takes over the server it is given. On failure it deletes that server (null does no harm) and
    // the list with all the servers already in it, so the callers below need only return null.
    auto add = [&](Vex_Server *s) {
        if (s && Kel_Ll_Append_Tail(list, s) == 1) return true;
        delete s;
        destroy_server_list(list);
        return false;
    };
    // The archive directory uses its path both as name and as folder, and does not pass through
    // server_name_ok.
    if (archive_path && *archive_path &&
        !add(new (std::nothrow) Vex_Server(archive_path, VEXC_ARCHIVE_DIRECTORY, archive_path)))
        return nullptr;
    // An unset or empty preference means the current directory, so a server "lab" then reads
    // "./lab".
    const char *root = Kel_Pref_Text("VexE_Server_Root");
    std::string base = root && *root ? root : ".";
    // The loop relies on the two server kinds being consecutive numbers, traffic server first;
    // that also fixes the order of the list.
    for (int kind = VEXC_TRAFFIC_SERVER; kind <= VEXC_NETSCOUT_SERVER; kind++) {
        const KelT_Textlist *names = kind == VEXC_TRAFFIC_SERVER ? vex_servers : netscout_servers;
        for (int i = 0; i < Kel_Textlist_Count(names); i++) {
            const char *name = Kel_Textlist_Line_Get(names, i);
            // A bad name is reported and skipped; the names after it are still listed.
            if (!server_name_ok(name)) {
                Kel_Error_Print(2, "vex", "A traffic server name must be a folder name (no \"/\" or \":\"):",
                                name ? name : "", nullptr);
                continue;
            }
            if (!add(new (std::nothrow) Vex_Server(name, kind, (base + "/" + name).c_str())))
                return nullptr;
        }
    }
    return list;
}

void Vex_Server::destroy_server_list(KelT_Ll_Desc *servers) {
    if (!servers) return;
    // The servers go before the list record, which holds the only pointers to them here. Elements
    // and descriptors obtained from these servers are invalid afterwards.
    for (int i = 0; i < Kel_Ll_Count(servers); i++) delete (Vex_Server *)Kel_Ll_Position_N(servers, i);
    Kel_Ll_Destroy(servers);
}

// Joins without checking: callers pass paths that path_ok has accepted. The empty path gives the
// folder itself, with no trailing "/".
std::string Vex_Server::file_of(const std::string &path) const {
    return path.empty() ? folder_ : folder_ + "/" + path;
}

// Each call makes new elements and descriptors, and those of earlier calls live on until the
// server is deleted. A null path is read as the top folder.
KelT_Ll_Desc *Vex_Server::get_archive_list(const char *path, char *err) {
    std::string at = path ? path : "";
    if (err) err[0] = 0;
    if (!path_ok(at)) {
        tell(this, err, "\"" + at + "\" is not a folder of traffic server " + name_);
        return nullptr;
    }
    std::string dir = file_of(at);
    DIR *d = opendir(dir.c_str());
    if (!d) {
        tell(this, err, "Cannot read folder \"" + dir + "\" of traffic server " + name_ + ": " + strerror(errno));
        return nullptr;
    }
    std::vector<std::string> folders, files;
    while (struct dirent *e = readdir(d)) {
        if (!listed_name_ok(e->d_name)) continue;
        struct stat st;
        // stat follows symbolic links, so a link counts as what it points to; a broken link, or an
        // entry gone since it was read, is passed over.
        if (stat((dir + "/" + e->d_name).c_str(), &st) != 0) continue;
        // Anything neither folder nor regular file, such as a FIFO or a socket, is dropped.
        if (S_ISDIR(st.st_mode)) folders.push_back(e->d_name);
        else if (S_ISREG(st.st_mode)) files.push_back(e->d_name);
    }
    closedir(d);
    // readdir promises no order, so sorting makes the answer repeatable. The comparison is by
    // bytes: "B" comes before "a".
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (!list) return nullptr;
    // The element's constructor enters it in the server's elems_, so the list holds plain pointers
    // that it does not own.
    for (const std::string &f : folders) Kel_Ll_Append_Tail(list, new Vex_Server_Elem(this, joined(at, f).c_str()));
    for (const std::string &f : files) {
        // Names with "@" were filtered out above, so this gives plain descriptors, and no file is
        // opened for them yet.
        Vex_Archive_Desc *desc = Vex_Archive_Desc::create(this, joined(at, f).c_str());
        if (desc) Kel_Ll_Append_Tail(list, new Vex_Server_Elem(desc));
    }
    return list;
}

/* ========================================================================
** Archives
*/
Vex_Archive_Desc::Vex_Archive_Desc(Vex_Server *server, const char *path)
    : server_(server), path_(path ? path : "") {
    // Registering here covers aliases too, since they are built through this constructor. The
    // destructor is virtual, so the server can delete both sorts through this one vector.
    server_->descs_.push_back(this);
}

Vex_Archive_Desc::~Vex_Archive_Desc() = default;

Vex_Archive_Desc *Vex_Archive_Desc::create(Vex_Server *server, const char *path) {
    // The empty path is refused because it names the server's top folder, not an archive.
    if (!server || !path || !*path || !path_ok(path)) return nullptr;
    std::string p = path, last = last_component(p);
    if (last[0] != '@') return new Vex_Archive_Desc(server, path);
    /* An alias: "@<days>@<format>[@<pattern>]". */
    int days = 0, type = 0, used = 0;
    // "@3@2@tr<dd>.arc" gives days 3, type 2 and used 4, the index of the third "@". The result is
    // 2 because %n is not counted.
    if (sscanf(last.c_str(), "@%9d@%1d%n", &days, &type, &used) != 2 || days < 0 || type < 0 || type > 4)
        return nullptr;
    // The format is a single digit, so "@3@12" stops with "2" left over and is refused here.
    if (last[(size_t)used] != 0 && last[(size_t)used] != '@') return nullptr;
    // The folder is the front of a path that already passed path_ok and the server is not null, so
    // the result needs no null check.
    Vex_Virtual_Archive *v = Vex_Virtual_Archive::create_virtual(server, folder_of(p).c_str());
    v->set_days_ago(days);
    v->set_file_type(type);
    // "@3@2@" sets an empty pattern, which differs from "@3@2" with none; get_path keeps the two
    // apart.
    if (last[(size_t)used] == '@') v->set_filename_pattern(last.c_str() + used + 1);
    return v;
}

const char *Vex_Archive_Desc::get_filename() {
    // The text is kept in a member, so the pointer returned is good only until the next call.
    filename_ = server_->file_of(path_);
    return filename_.c_str();
}

const char *Vex_Archive_Desc::get_display_name(bool full) {
    display_ = full ? path_ : last_component(path_);
    return display_.c_str();
}

const char *Vex_Archive_Desc::get_icon_name(bool selected) const { return selected ? "arc_sel" : "arc_unsel"; }

int Vex_Archive_Desc::load_header() {
    if (header_read_) return 1;
    // get_filename is virtual, so an alias opens the file of its day. On failure header_read_
    // stays false and the next call tries again.
    Traf_Archive *a = traf_archive_create(get_filename(), TRAFC_READ_HEADER);
    if (!a) return -1;
    set_kind(a->get_kind());
    set_host(a->get_host());
    set_device(a->get_device());
    set_media_type(a->get_media_type());
    set_media_speed(a->get_media_speed());
    set_start_time(a->get_start_time());
    set_end_time(a->get_end_time());
    set_interval_start(a->get_interval_start());
    set_interval_end(a->get_interval_end());
    set_interval_duration(a->get_interval_duration());
    set_ntime(a->get_ntime());
    bps_ = a->get_rates();
    // The temporary archive can go now: the rates have been copied into bps_ and the other header
    // values handed to the setters.
    delete a;
    header_read_ = true;
    return 1;
}

const double *Vex_Archive_Desc::get_bps_array() {
    // Stands in for an empty array, so that null can mean a failed read and nothing else. It is
    // static so that the pointer outlives the call; with no intervals there is no value to read
    // from it.
    static const double none = 0;
    if (load_header() != 1) return nullptr;
    return bps_.empty() ? &none : bps_.data();
}

/* ========================================================================
** Archive aliases
*/
Vex_Virtual_Archive::Vex_Virtual_Archive(Vex_Server *server, const char *folder_path)
    : Vex_Archive_Desc(server, ""), folder_(folder_path ? folder_path : "") {
    // The base class got an empty path because an alias has no fixed one: get_path builds it from
    // the current settings.
    set_kind(VEXC_ALIAS_KIND);
}

Vex_Virtual_Archive *Vex_Virtual_Archive::create_virtual(Vex_Server *server, const char *folder_path) {
    if (!server || !path_ok(folder_path ? folder_path : "")) return nullptr;
    return new Vex_Virtual_Archive(server, folder_path);
}

void Vex_Virtual_Archive::set_filename_pattern(const char *pattern) {
    // Null means no pattern, while "" is a pattern that was set; the flag keeps the difference
    // that the string alone would lose.
    has_pattern_ = pattern != nullptr;
    pattern_ = pattern ? pattern : "";
    header_read_ = false; /* another day's file */
}

const char *Vex_Virtual_Archive::get_path() const {
    std::string last = "@";
    last += std::to_string(days_ago_);
    last += '@';
    last += std::to_string(file_type_);
    // Folder "logs", 3 days, format 2 and pattern "tr<dd>.arc" give "logs/@3@2@tr<dd>.arc", the
    // form create reads back.
    alias_path_ = joined(folder_, last);
    if (has_pattern_) alias_path_ += "@" + pattern_;
    return alias_path_.c_str();
}

const char *Vex_Virtual_Archive::get_filename() {
    char name[VEXC_TEXT_SIZE];
    // The name is worked out afresh on every call, so it follows the clock from one day to the
    // next.
    if (compute_filename(get_filename_pattern(), days_ago_, name) != 1 || !name[0]) name[0] = 0;
    // No name gives an empty file name; joining it regardless would produce the path of the
    // folder.
    file_ = name[0] ? server_->file_of(joined(folder_, name)) : std::string();
    return file_.c_str();
}

const char *Vex_Virtual_Archive::get_display_name(bool full) {
    // The pattern is shown unexpanded, as in "tr<dd>.arc (3 days ago)".
    display_ = (has_pattern_ ? pattern_ : std::string("(no pattern)")) + " (" + std::to_string(days_ago_) +
               " days ago)";
    if (full && !folder_.empty()) display_ = folder_ + "/" + display_;
    return display_.c_str();
}

const char *Vex_Virtual_Archive::get_icon_name(bool selected) const { return selected ? "va_sel" : "va_unsel"; }

int Vex_Virtual_Archive::compute_filename(const char *pattern, int days_ago, char *buffer) {
    if (!buffer) return -1;
    // Emptied before anything can fail and filled only at the very end, so each error return
    // leaves "" behind.
    buffer[0] = 0;
    if (!pattern) return 1;
    if (days_ago < 0) days_ago = 0;
    long long now = 0;
    if (!vex_now(now)) return -1;
    // The product is computed as long long because a large day count overflows an int: 30000 *
    // 86400 is 2592000000. In UTC, steps of 86400 seconds are not shifted by daylight saving.
    time_t day = (time_t)(now - (long long)days_ago * 86400);
    struct tm tm;
    if (!gmtime_r(&day, &tm)) return -1;
    char year[16], month[16], mday[16];
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    snprintf(year, sizeof year, "%04d", tm.tm_year + 1900);
    snprintf(month, sizeof month, "%02d", tm.tm_mon + 1);
    snprintf(mday, sizeof mday, "%02d", tm.tm_mday);
    std::string out;
    // One pass from left to right: for 5 March 2024, "tr<yyyy><mm><dd>.arc" becomes
    // "tr20240305.arc". Any other text, an unknown "<hh>" included, is copied character by
    // character.
    for (const char *p = pattern; *p;) {
        if (strncmp(p, "<yyyy>", 6) == 0) {
            out += year;
            p += 6;
        } else if (strncmp(p, "<mm>", 4) == 0) {
            out += month;
            p += 4;
        } else if (strncmp(p, "<dd>", 4) == 0) {
            out += mday;
            p += 4;
        } else {
            out += *p++;
        }
    }
    // The size must stay below the buffer's to leave room for the terminator. A "/" would make the
    // result a path rather than a name in the alias's folder.
    if (out.size() >= VEXC_TEXT_SIZE || out.find('/') != std::string::npos) return -1;
    memcpy(buffer, out.c_str(), out.size() + 1);
    return 1;
}

/* ========================================================================
** Server elements
*/
Vex_Server_Elem::Vex_Server_Elem(Vex_Server *server, const char *path)
    : server_(server), path_(path ? path : "") {
    name_ = path_.empty() ? server_->get_name() : last_component(path_);
    server_->elems_.push_back(this);
}

Vex_Server_Elem::Vex_Server_Elem(Vex_Archive_Desc *archive)
    : server_(archive->get_server()), archive_(archive) {
    // Taken once, here: a later change to an alias's days or pattern shows in get_path but not in
    // this name.
    name_ = last_component(archive->get_path());
    server_->elems_.push_back(this);
}

// Frees only the list record; the elements in it are deleted by the server.
Vex_Server_Elem::~Vex_Server_Elem() { Kel_Ll_Destroy(list_); }

// An archive is asked each time, so an alias's current settings are reflected.
const char *Vex_Server_Elem::get_path() const { return archive_ ? archive_->get_path() : path_.c_str(); }

const char *Vex_Server_Elem::get_long_name(bool with_server) const {
    long_ = get_path();
    // A server "lab" and path "logs/a.arc" give "lab:logs/a.arc". An archive directory's name may
    // itself hold a ":", which is why long names are split at the last one.
    if (with_server) long_ = std::string(server_->get_name()) + ":" + long_;
    return long_.c_str();
}

void Vex_Server_Elem::set_archive_list(KelT_Ll_Desc *list) {
    // Handing back the list already held must not free it, or list_ would point to a destroyed
    // record.
    if (list_ != list) Kel_Ll_Destroy(list_);
    list_ = list;
}
