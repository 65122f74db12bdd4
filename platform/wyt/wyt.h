/*
** The traffic data library (wyt): a scenario's traffic, in bits and
** packets over time, between the source and destination nodes of its
** network.  This is our own stand-in of the outside library, headless and
** deterministic; it is a C++ interface.
**
** Conventions of this header:
** - Locations are nodes named by their full hierarchical names; each has
**   an integer id given by add_mapping.  Sources and destinations are
**   location ids; each source has its destinations, and each source and
**   destination pair one data list.
** - A data list is a sequence of elements in time order that do not
**   overlap: each holds an interval [start, end) in seconds (end after
**   start) and the bits and packets sent in it (finite, 0 or more).
** - Failures are exceptions: WytT_File_Exception for a file that cannot be
**   read or written (and for a name or id the manager does not know),
**   WytT_Mem_Exception when memory runs out.  what() says why.
** - The traffic file (typed file kind 76, docs/traffic-file.md) is a JSON
**   document; a manager is attached to the file it was read from or last
**   saved to, or to none.
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before them.
*/
#ifndef WYT_H
#define WYT_H

#include <stddef.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#define WYTC_TRAFFIC_FILE_KIND 76

class WytT_File_Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class WytT_Mem_Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/* The procedure of WytT_Manager::modify_data: given an element's start,
** end, bits and packets and the caller's data, it sets the new bits and
** packets (which start as the old ones). */
typedef void (*WytT_Modify_Proc)(double start, double end, double old_bits, double old_packets,
                                 void *user_data, double &new_bits, double &new_packets);
/* The procedure of WytT_Data_List::set: given an element's own start and
** end, its old bits and packets and the totals given to set, it sets the
** element's new bits and packets. */
typedef void (*WytT_Set_Proc)(double start, double end, double old_bits, double old_packets,
                              double total_bits, double total_packets, double &new_bits,
                              double &new_packets);

class WytT_Data_Element {
public:
    WytT_Data_Element() = default;
    WytT_Data_Element(double start, double end, double bits, double packets)
        : start_(start), end_(end), bits_(bits), packets_(packets) {}
    double get_start_time() const { return start_; }
    double get_end_time() const { return end_; }
    double get_range() const { return end_ - start_; }
    double get_bits() const { return bits_; }
    double get_packets() const { return packets_; }

private:
    friend class WytT_Data_List;
    friend class WytT_Manager;
    double start_ = 0, end_ = 0, bits_ = 0, packets_ = 0;
};

class WytT_Data_List {
public:
    /* An empty list (the argument is the outside library's; true). */
    explicit WytT_Data_List(bool empty = true);
    int size() const { return (int)elements_.size(); }
    /* The first and last element, or null for an empty list. */
    const WytT_Data_Element *head() const;
    const WytT_Data_Element *tail() const;
    /* The element at index, or null out of range. */
    const WytT_Data_Element *operator[](int index) const;
    /* The element whose interval holds t (start <= t < end), or null; a
    ** copy goes to *element when it is given. */
    const WytT_Data_Element *find_overlap(double t, WytT_Data_Element *element = nullptr) const;
    /* Stores the totals over [from, to).  Without a procedure the range
    ** becomes one element of the totals: elements inside it go, elements
    ** it covers in part keep their part outside it with bits and packets in
    ** proportion of time.  With a procedure, elements covered in part are
    ** split at from and to (in proportion of time) and each element inside
    ** the range gets its new values from the procedure, called with that
    ** element's own start and end; gaps stay empty.  Throws
    ** WytT_File_Exception for an interval whose end is not after its
    ** start, or totals that are negative or not finite. */
    void set(double from, double to, double bits, double packets, WytT_Set_Proc proc = nullptr);
    /* Appends an element after the last (its start not before the last's
    ** end); throws WytT_File_Exception otherwise. */
    /* ours */
    void append(double start, double end, double bits, double packets);
    /* ours: folds the other list into this one as WytT_Manager::merge does
    ** a pair's lists (the other stays as it is). */
    void merge(const WytT_Data_List &other, int mode);

private:
    friend class WytT_Manager;
    std::vector<WytT_Data_Element> elements_;
};

class WytT_Manager {
public:
    /* Reads the traffic file of that base name: throws WytT_File_Exception
    ** when it is missing, or refused (with an error print saying why). */
    explicit WytT_Manager(const char *base_name);
    /* An empty manager attached to no file (the argument is 0). */
    explicit WytT_Manager(int n);
    ~WytT_Manager();
    WytT_Manager(const WytT_Manager &) = delete;
    WytT_Manager &operator=(const WytT_Manager &) = delete;

    /* Replaces the data by the file's and attaches to it; on a throw the
    ** manager is as it was. */
    void load(const char *name);
    /* Writes the file attached to (atomically: a failed write leaves the
    ** old file whole) and clears need_saving; throws WytT_File_Exception
    ** when attached to none or the write fails. */
    void save();
    /* Writes the data to the file of that name; the attachment and
    ** need_saving stay. */
    void save_as(const char *name);
    /* Binds the manager to the file of that name (a valid model name;
    ** WytT_File_Exception otherwise), the data unchanged. */
    void attach(const char *name);
    /* Lets go of the file; the data stay in memory. */
    void detach();
    /* Whether there are changes no file holds yet. */
    bool need_saving() const { return need_saving_; }
    /* ours: the name of the file attached to, or "" */
    const std::string &attached_name() const { return file_; }

    /* Hands every element of every pair to the procedure, which may change
    ** its bits and packets; the manager then needs saving.  New values
    ** that are negative or not finite are taken as 0. */
    void modify_data(WytT_Modify_Proc proc, void *user_data);
    /* Folds the other manager into this one, location by name: per pair,
    ** where intervals meet, the values are the maximum (mode 0), minimum
    ** (1) or sum (2) in proportion of time of the two; the other stays as
    ** it is. */
    void merge(const WytT_Manager &other, int mode);

    /* Locations: the id of a full name (WytT_File_Exception when unknown),
    ** a new id for a name (the existing one when it is mapped already;
    ** WytT_File_Exception for a name that is not UTF-8 text, which the
    ** traffic file cannot hold), and removing an id with the traffic to
    ** and from it. */
    int get_location_id(const char *full_name) const;
    int add_mapping(const char *full_name);
    void remove_mapping(int id);
    /* ours: the full name of an id, or null */
    const char *get_location_name(int id) const;

    int get_num_sources() const { return (int)sources_.size(); }
    /* The i-th source's id (in id order), or -1. */
    int get_source_id(int i) const;
    bool is_source_id(int id) const { return source_find(id) != nullptr; }
    /* Adds the id as a source (WytT_File_Exception for an id that is no
    ** location); the second argument is the outside library's (1). */
    void add_source(int id, int flag = 1);
    void remove_source(int id);
    int get_num_destinations(int source) const;
    int get_destination_id(int source, int j) const;
    bool is_destination_id(int source, int destination) const;
    void add_destination(int source, int destination, bool flag = true);
    void remove_destination(int source, int destination);

    /* A new list of the pair's data (empty when there is none), the
    ** caller's to delete. */
    WytT_Data_List *get_data(int source, int destination) const;
    /* Replaces the pair's data by a copy of the list (the list stays the
    ** caller's), adding the source and destination when missing. */
    void insert_data(int source, int destination, const WytT_Data_List *list);
    /* ours: the same, the list's elements moved in (the list is left
    ** empty). */
    void insert_data(int source, int destination, WytT_Data_List &&list);
    void remove_data(int source, int destination);

    /* ours: the traffic file's text of the data, and a read of such a text
    ** in place of the data (source names it in the error print); a read
    ** that throws leaves the manager as it was. */
    std::string file_text() const;
    void read_text(const char *text, size_t size, const char *source);

private:
    void check_location(int id) const;
    void write_file(const char *name) const;

    std::map<int, std::string> locations_;    /* id -> full name */
    std::map<std::string, int> location_ids_; /* full name -> id */
    int next_id_ = 0;
    /* Sources in id order, each with its destinations in id order: sorted
    ** arrays, so that pairs handed in in order (as the traffic conversion
    ** and the file reader do) are appended, a walk by position is an
    ** index, and no pair costs a tree node of its own. */
    struct Destination {
        int id;
        WytT_Data_List list;
    };
    struct Source {
        int id;
        std::vector<Destination> destinations;
    };
    const Source *source_find(int id) const;
    Source *source_find(int id);
    Source &source_at(int id); /* made (in its place) when missing */
    static const Destination *destination_find(const Source &s, int id);
    static WytT_Data_List &destination_at(Source &s, int id);
    std::vector<Source> sources_;
    /* Where the last look-up by id found its source: a walk of one
    ** source's destinations asks for it again and again. */
    mutable size_t last_source_ = 0;
    std::string file_; /* the file attached to, or "" */
    bool need_saving_ = false;
};

#endif /* WYT_H */
