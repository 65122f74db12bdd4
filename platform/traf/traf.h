/*
** The traffic archive library (traf): traffic archives (what a probe saw
** on a link, in intervals: per-interval rates and the bits and packets
** between each source and destination), the description of the traffic
** sources an import could not match to nodes, and the conversion of a
** server's archives into a traffic manager of the traffic data library
** (platform/wyt/wyt.h).  This is our own stand-in of the outside library,
** headless and deterministic; the archive is a C++ class, the description
** a C record.
**
** Conventions of this header:
** - An archive file is ours (docs/traffic-archive-file.md): a header of
**   what the probe was (host, device, media, speed), its times and
**   intervals, the per-interval rates and rows of source, destination,
**   interval, bits and packets.  traf_archive_create refuses a file that
**   is not whole and well formed, with an error print saying where.
** - Times are seconds since 1970 (UTC); a request interval start of -1.0
**   means "never set" (the whole archive).
** - Combining modes (TrafT_Oper_Type): 0 maximum, 1 minimum, 2 sum; they
**   are WytT_Manager::merge's modes.
** - The threshold of create_wyt is in octets per second: a source and
**   destination pair whose average rate over the part of an archive it
**   imports (bits / 8 / seconds imported) is below it is left out of that
**   archive's traffic; a threshold of 0 keeps every pair.
** - Progress procedures take a title and a count or option: a count of 0
**   or more starts a bar of that many steps, -1 advances it, -2 ends it,
**   -3 retitles it.
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before them.
*/
#ifndef TRAF_H
#define TRAF_H

#include <stddef.h>
#include <sys/time.h>

#include <string>
#include <vector>

#include "kel.h"

struct NtT_Model;
class Vex_Server;
class WytT_Manager;

/* How traffic of several archives or managers is combined. */
typedef int TrafT_Oper_Type;
#define TRAFC_OPER_MAX 0
#define TRAFC_OPER_MIN 1
#define TRAFC_OPER_SUM 2

typedef void (*TrafT_Update_Progress_Proc)(char *title, int count_or_option);

/* ------------------------------------------------------------------------
** Unrecognised sources
*/
extern "C" {

/* A group of sources the import could not match: an archive's (named by
** the archive's file name) or a subnet's (an IPv4 /24, named
** "a.b.c.0/24").  Every text is a Kel_Alloc_Memory copy the group owns;
** hints may be null (no hints): a caller may then give the group a text
** list of its own, which the group owns from then on. */
typedef struct TrafT_Unrec_Group {
    char *name;
    KelT_Textlist *sources; /* the source texts, each once */
    KelT_Textlist *hints;   /* suggested sites: dot-separated names without the top subnet's */
} TrafT_Unrec_Group;

/* The archive groups, then the subnet groups; lists of TrafT_Unrec_Group *
** in the order they were met. */
typedef struct TrafT_Unrec_Srcs_Desc {
    KelT_Ll_Desc *archive_groups;
    KelT_Ll_Desc *subnet_groups;
} TrafT_Unrec_Srcs_Desc;

/* An empty description, or null when memory runs out. */
TrafT_Unrec_Srcs_Desc *Traf_Unrec_Srcs_Desc_Create(void);
/* Frees the description, its groups and their texts; null is a no-op. */
void Traf_Unrec_Srcs_Desc_Destroy(TrafT_Unrec_Srcs_Desc *desc);
/* Folds a copy of from's groups into desc: a group of the same kind and
** name gains the sources and hints it lacks, the others are appended.
** from stays the caller's, unchanged.  1, or -1 when memory runs out (desc
** then holds part of from). */
int Traf_Unrec_Srcs_Desc_Merge(TrafT_Unrec_Srcs_Desc *desc, const TrafT_Unrec_Srcs_Desc *from);
/* ours: the group of that name of a kind (0 archive, 1 subnet), made
** (appended, with no hints) when missing; null when memory runs out. */
TrafT_Unrec_Group *Traf_Unrec_Group_Get(TrafT_Unrec_Srcs_Desc *desc, int subnet, const char *name);
/* ours: appends a source to the group unless it holds it already: 1, or
** -1 when memory runs out. */
int Traf_Unrec_Group_Source_Add(TrafT_Unrec_Group *group, const char *source);
/* ours: appends a hint (making the hint list) unless it is there: 1 or -1. */
int Traf_Unrec_Group_Hint_Add(TrafT_Unrec_Group *group, const char *hint);

} /* extern "C" */

/* ------------------------------------------------------------------------
** Archives
*/
/* The kind of an archive in our archive file (the only kind this
** stand-in reads). */
#define TRAFC_ARCHIVE_KIND_FILE 6
/* What traf_archive_create reads: the header only, or everything. */
/* ours */
#define TRAFC_READ_ALL 1
#define TRAFC_READ_HEADER 2

/* ours: one row of an archive: bits and packets from a source to a
** destination in one interval (0 to ntime - 1). */
struct TrafT_Row {
    int source;      /* index into Traf_Archive::get_names() */
    int destination; /* the same */
    int interval;
    double bits;
    double packets;
};

class Traf_Archive {
public:
    Traf_Archive() = default;
    virtual ~Traf_Archive();

    /* The archive's kind (TRAFC_ARCHIVE_KIND_FILE). */
    int get_kind() const { return kind_; }
    /* Texts of the probe; "" when not given. */
    const char *get_host() const { return host_.c_str(); }
    const char *get_device() const { return device_.c_str(); }
    const char *get_media_type() const { return media_type_.c_str(); }
    double get_media_speed() const { return media_speed_; }
    /* The span the probe watched, and that of its intervals. */
    struct timeval get_start_time() const { return start_; }
    struct timeval get_end_time() const { return end_; }
    struct timeval get_interval_start() const { return interval_start_; }
    struct timeval get_interval_end() const { return interval_end_; }
    /* Seconds per interval; 0 when the archive has no intervals. */
    int get_interval_duration() const { return interval_duration_; }
    /* The number of intervals. */
    int get_ntime() const { return ntime_; }

    void set_kind(int kind) { kind_ = kind; }
    void set_host(const char *text) { host_ = text ? text : ""; }
    void set_device(const char *text) { device_ = text ? text : ""; }
    void set_media_type(const char *text) { media_type_ = text ? text : ""; }
    void set_media_speed(double speed) { media_speed_ = speed; }
    void set_start_time(struct timeval t) { start_ = t; }
    void set_end_time(struct timeval t) { end_ = t; }
    void set_interval_start(struct timeval t) { interval_start_ = t; }
    void set_interval_end(struct timeval t) { interval_end_ = t; }
    void set_interval_duration(int seconds) { interval_duration_ = seconds; }
    void set_ntime(int n) { ntime_ = n; }

    /* The file the archive is read from (a descriptor of a server names
    ** the file it stands for). */
    virtual const char *get_filename();
    /* The part of the archive to import; start -1.0 when never set. */
    virtual void get_request_interval(double &start, double &end) const;
    virtual void set_request_interval(double start, double end);

    /* ours: what a full read gave: the bits per second of each interval
    ** (ntime values), the names rows refer to, and the rows. */
    const std::vector<double> &get_rates() const { return rates_; }
    const std::vector<std::string> &get_names() const { return names_; }
    const std::vector<TrafT_Row> &get_rows() const { return rows_; }

    /* ours: reads the archive file's text in place of what the archive
    ** holds (header only with TRAFC_READ_HEADER): 1, or -1 with why (and
    ** where: "line N") in err, the archive unchanged. */
    int read_text(const char *text, size_t size, int what, std::string &err);
    /* ours: the file's text of the archive (its header, rates and rows). */
    std::string file_text() const;
    /* ours: sets the rates and rows a writer gives (names by index). */
    void set_data(std::vector<double> rates, std::vector<std::string> names,
                  std::vector<TrafT_Row> rows);

protected:
    friend Traf_Archive *traf_archive_create(const char *file_name, int what);
    std::string filename_;

private:
    int kind_ = TRAFC_ARCHIVE_KIND_FILE;
    std::string host_, device_, media_type_;
    double media_speed_ = 0;
    struct timeval start_ = {0, 0}, end_ = {0, 0};
    struct timeval interval_start_ = {0, 0}, interval_end_ = {0, 0};
    int interval_duration_ = 0;
    int ntime_ = 0;
    double request_start_ = -1.0, request_end_ = -1.0;
    std::vector<double> rates_;
    std::vector<std::string> names_;
    std::vector<TrafT_Row> rows_;
};

/* Opens the archive file: a new archive the caller deletes, or null with
** an error print saying why (a missing file, or one refused: what is
** wrong and on which line).  what is TRAFC_READ_ALL or TRAFC_READ_HEADER. */
Traf_Archive *traf_archive_create(const char *file_name, int what);
/* ours: writes the archive's text to the file (whole or not at all: a
** temporary name renamed when written): 1, or -1 with an error print. */
int traf_archive_write(const Traf_Archive *archive, const char *file_name);

/* ------------------------------------------------------------------------
** Conversion into traffic
*/
class Traf_Api {
public:
    /* Reads each archive of the list (Vex_Archive_Desc * of the server,
    ** platform/vex/vex.h) over its request interval and turns it into
    ** traffic between the network's nodes: a source or destination text is
    ** the node that carries it as an alias, else the node of that
    ** hierarchical name (with or without the top subnet's name).  Pairs
    ** below the threshold (octets per second) are left out of an archive;
    ** a pair's traffic is combined by mode over the archives that hold it
    ** (WytT_Data_List::merge, in list order).  Sources and destinations that name no node go into
    ** unrec (when given): IPv4 addresses in their /24's subnet group, with
    ** the sites of the subnet's matched addresses as hints; other texts in
    ** their archive's group, hinted with the deepest site a dotted text
    ** names.  title heads the progress bar (progress, else the server's;
    ** none when both are null).  A new manager the caller deletes, or null
    ** when no traffic came out (an archive that cannot be read is skipped
    ** with an error print). */
    static WytT_Manager *create_wyt(NtT_Model *model, Vex_Server *server, KelT_Ll_Desc *archives,
                                    TrafT_Oper_Type mode, TrafT_Unrec_Srcs_Desc *unrec,
                                    const char *title, TrafT_Update_Progress_Proc progress,
                                    double threshold);
};

#endif /* TRAF_H */
