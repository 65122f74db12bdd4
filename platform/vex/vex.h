/*
** The response-time server library (vex): the traffic servers and the
** archive directory a traffic import reads archives from, their folders
** and archives, and archive aliases (virtual archives) that name the
** archive of a day some days before the import.  This is our own stand-in
** of the outside library, headless and deterministic; it is a C++
** interface.
**
** Conventions of this header:
** - A server is a folder on this machine: the archive directory is the
**   folder NtE_Traffic_Archive_Path names; each traffic server or NetScout
**   server is the folder of its name under the servers folder that the
**   preference VexE_Server_Root (ours) names.  A path inside a server is
**   relative to its folder, components joined by "/", "" its top folder;
**   paths never hold "..", "." or empty components, or a ":".
** - Every regular file of a folder whose name starts with neither "." nor
**   "@" and holds no ":" is an archive (our traffic archive file,
**   platform/traf/traf.h); its header is read when first asked for
**   (Vex_Archive_Desc::load_header).  Subfolders named likewise are
**   folders.
** - An alias's path is its folder's path and a last component
**   "@<days>@<format>@<pattern>" (or "@<days>@<format>" without a
**   pattern), so that a stored path gives the alias back.
** - Ownership: every element, descriptor and virtual archive made on a
**   server (by the constructors here or by get_archive_list) belongs to
**   that server and is deleted with it (destroy_server_list); callers
**   never delete them.  Lists handed out (enumerate, get_archive_list)
**   are the caller's list records, their elements the server's.
** - Long names: an element's path, or "<server name>:<path>" with the
**   server; split at the last ":" to find the server again.
** - Request intervals start at -1.0 (never set).
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before them.
*/
#ifndef VEX_H
#define VEX_H

#include <stddef.h>

#include <string>
#include <vector>

#include "kel.h"
#include "traf.h"

/* 0 the archive directory, 1 a traffic server, 2 a NetScout server. */
typedef int VexT_Server_Type;
#define VEXC_ARCHIVE_DIRECTORY 0
#define VEXC_TRAFFIC_SERVER 1
#define VEXC_NETSCOUT_SERVER 2

/* The size of an error or file name buffer handed to this library. */
/* ours */
#define VEXC_TEXT_SIZE 1024

typedef void (*VexT_Message_Proc)(const char *text);

class Vex_Server_Elem;
class Vex_Archive_Desc;

class Vex_Server {
public:
    /* The servers the preferences give, in this order: the archive
    ** directory (when archive_path is not empty), then each traffic server
    ** and each NetScout server named in the lists (a null list names
    ** none).  A new list of Vex_Server *, or null when memory runs out;
    ** free it with destroy_server_list.  A server whose folder does not
    ** exist is listed all the same (its folders read empty). */
    static KelT_Ll_Desc *enumerate(const char *archive_path, const KelT_Textlist *vex_servers,
                                   const KelT_Textlist *netscout_servers);
    /* Deletes every server of the list (and all that was made on them) and
    ** the list; null is a no-op. */
    static void destroy_server_list(KelT_Ll_Desc *servers);

    /* ours: a server of that name and kind over a folder (an absolute or
    ** relative directory name); the caller deletes it (or puts it in a
    ** list for destroy_server_list). */
    Vex_Server(const char *name, VexT_Server_Type kind, const char *folder);
    ~Vex_Server();
    Vex_Server(const Vex_Server &) = delete;
    Vex_Server &operator=(const Vex_Server &) = delete;

    const char *get_name() const { return name_.c_str(); }
    VexT_Server_Type get_type() const { return kind_; }
    /* ours: the folder the server reads. */
    const char *get_folder() const { return folder_.c_str(); }

    void set_progress_proc(TrafT_Update_Progress_Proc proc) { progress_ = proc; }
    TrafT_Update_Progress_Proc get_progress_proc() const { return progress_; }
    void set_message_proc(VexT_Message_Proc proc) { message_ = proc; }
    VexT_Message_Proc get_message_proc() const { return message_; }

    /* The folders and archives right under path, folders first, each in
    ** byte order of its name: a new list of Vex_Server_Elem * (the
    ** server's), or null with the reason in err (VEXC_TEXT_SIZE bytes; may
    ** be null), told through the message procedure too, when the folder
    ** cannot be read or the path is not one of this server's. */
    KelT_Ll_Desc *get_archive_list(const char *path, char *err);

    /* ours: the file name of a path inside the server's folder. */
    std::string file_of(const std::string &path) const;

private:
    friend class Vex_Server_Elem;
    friend class Vex_Archive_Desc;
    std::string name_;
    VexT_Server_Type kind_;
    std::string folder_;
    TrafT_Update_Progress_Proc progress_ = nullptr;
    VexT_Message_Proc message_ = nullptr;
    std::vector<Vex_Server_Elem *> elems_;  /* all made on it, deleted with it */
    std::vector<Vex_Archive_Desc *> descs_; /* all made on it, deleted with it */
};

/* An archive of a server: the archive's header (what Traf_Archive holds,
** once loaded), where it is, what to import of it and how to show it. */
class Vex_Archive_Desc : public Traf_Archive {
public:
    /* A descriptor of the archive at path on the server (the server's),
    ** or null when the path is not one of the server's; an alias path (as
    ** a virtual archive's get_path gives) makes a Vex_Virtual_Archive.
    ** The file need not exist yet. */
    static Vex_Archive_Desc *create(Vex_Server *server, const char *path);

    Vex_Server *get_server() const { return server_; }
    /* ours: the path inside the server. */
    virtual const char *get_path() const { return path_.c_str(); }
    /* The file name of the archive (for an alias, the file of its day). */
    const char *get_filename() override;
    /* The text to show: the archive's name, or with full its path inside
    ** the server (callers put "<server>:" before it). */
    virtual const char *get_display_name(bool full);
    /* The icon for a selected or unselected archive: "arc_sel" and
    ** "arc_unsel"; an alias's are "va_sel" and "va_unsel". */
    virtual const char *get_icon_name(bool selected) const;

    /* The bits per second of each interval (get_ntime values, none for an
    ** archive without intervals), read from the archive file with the
    ** header on first use; null only when it cannot be read (an error
    ** print says why). */
    const double *get_bps_array();
    /* ours: reads the header from the file when not read yet: 1, or -1
    ** with an error print. */
    int load_header();

protected:
    friend class Vex_Server; /* deletes it */
    Vex_Archive_Desc(Vex_Server *server, const char *path);
    ~Vex_Archive_Desc() override;
    Vex_Server *server_;
    std::string path_;
    std::string display_;
    bool header_read_ = false;
    std::vector<double> bps_;
};

/* An archive alias: the archive, in a folder of a server, whose file name
** a pattern gives for the day that lies some days before the import.  Its
** kind is VEXC_ALIAS_KIND, not an archive file's: its file is known at
** each import only, so a browser reads no header for it. */
/* ours */
#define VEXC_ALIAS_KIND 0
class Vex_Virtual_Archive : public Vex_Archive_Desc {
public:
    /* A new alias in the folder (the server's), 0 days, format 0, no
    ** pattern. */
    static Vex_Virtual_Archive *create_virtual(Vex_Server *server, const char *folder_path);

    int get_days_ago() const { return days_ago_; }
    void set_days_ago(int days) { days_ago_ = days < 0 ? 0 : days; }
    /* The file format index of the alias dialog (0 to 4). */
    int get_file_type() const { return file_type_; }
    void set_file_type(int type) { file_type_ = type; }
    /* The pattern, or null when never set. */
    const char *get_filename_pattern() const { return has_pattern_ ? pattern_.c_str() : nullptr; }
    void set_filename_pattern(const char *pattern);

    /* The path encodes the folder, days, format and pattern, so that
    ** Vex_Archive_Desc::create gives the alias back. */
    const char *get_path() const override;
    const char *get_filename() override;
    /* "<pattern> (<n> days ago)", with full its folder's path and "/"
    ** before it. */
    const char *get_display_name(bool full) override;
    const char *get_icon_name(bool selected) const override;

    /* Writes into buffer (VEXC_TEXT_SIZE bytes) the file name the pattern
    ** gives for the day days_ago days before today (UTC, the OS layer's
    ** clock, Kel_Date_Current_Get): "<yyyy>", "<mm>" and "<dd>" become the
    ** year, month and day (zero-padded), the rest is kept.  A null pattern
    ** gives "".  1, or -1 when the name would not fit or holds a "/", or
    ** the clock cannot be read (buffer then holds ""). */
    static int compute_filename(const char *pattern, int days_ago, char *buffer);

private:
    friend class Vex_Archive_Desc;
    Vex_Virtual_Archive(Vex_Server *server, const char *folder_path);
    std::string folder_;
    int days_ago_ = 0;
    int file_type_ = 0;
    std::string pattern_;
    bool has_pattern_ = false;
    mutable std::string alias_path_;
    std::string file_;
};

/* A folder or an archive of a server, as a browser shows it. */
class Vex_Server_Elem {
public:
    /* ours: a folder element at path (the server's; "" its top folder,
    ** named after the server). */
    Vex_Server_Elem(Vex_Server *server, const char *path);
    /* An archive element on a descriptor (the element is the server's; the
    ** descriptor stays the server's too and may carry several elements). */
    explicit Vex_Server_Elem(Vex_Archive_Desc *archive);
    Vex_Server_Elem(const Vex_Server_Elem &) = delete;
    Vex_Server_Elem &operator=(const Vex_Server_Elem &) = delete;

    Vex_Server *get_server() const { return server_; }
    /* The last component of the path (an archive's display name). */
    const char *get_name() const { return name_.c_str(); }
    const char *get_path() const;
    /* The path, or "<server name>:<path>" with the server. */
    const char *get_long_name(bool with_server) const;
    bool is_folder() const { return archive_ == nullptr; }
    /* The archive, or null for a folder. */
    Vex_Archive_Desc *get_archive_desc() const { return archive_; }
    /* The elements read under this folder, or null when not read yet. */
    KelT_Ll_Desc *get_archive_list() const { return list_; }
    /* The element takes the list (a get_archive_list answer) and frees the
    ** list record it held; its elements stay the server's. */
    void set_archive_list(KelT_Ll_Desc *list);

private:
    friend class Vex_Server; /* deletes it */
    ~Vex_Server_Elem();
    Vex_Server *server_;
    Vex_Archive_Desc *archive_ = nullptr;
    std::string path_;
    std::string name_;
    mutable std::string long_;
    KelT_Ll_Desc *list_ = nullptr;
};

#endif /* VEX_H */
