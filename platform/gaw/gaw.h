/*
** The topology import models library (gaw): the intermediate model of a
** network management platform's submap that an import library makes
** (Gaw_Model: subnets, devices, cards, ports and links with their
** characteristics), the platform's characteristic dictionary (typed file
** kind 71, docs/characteristic-dictionary-file.md) that turns the
** platform's characteristic names and values into the system's, and the
** conversion of the model into a network model, matched against the
** self-description database, with its questions put into the project's
** question and answer database.
**
** Conventions of this header:
** - Every object is made with new and freed with delete.  A model owns its
**   entities; a dictionary its entries.
** - Texts given are copied; texts returned stay the object's until it
**   changes or goes.
** - Names this stand-in invented, which the outside library's contract
**   does not name, carry the tag "ours" in a comment just before their
**   declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef GAW_H
#define GAW_H

#include <stddef.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jor.h"
#include "kel.h"
#include "yarutl_net.h"

/* ours: the reader of the line-based files of the topology import (the
** characteristic dictionary, the import libraries' topology source files):
** records of blank-separated fields, one a line.  A field is a word
** without blanks or double quotes, or a text in double quotes in which \"
** and \\ stand for a quote and a backslash.  Blank lines and lines whose
** first non-blank is '#' are skipped; a line may end in "\r\n".  A line
** longer than its bound, a NUL or another control character (a tab
** separates fields), an unclosed quote, a stray quote or an unknown escape
** are refused.  It reads through the stand-ins' shared line reader
** (platform/lineread/), linked into this library and kept inside it. */
class Gaw_Line_Reader {
public:
    Gaw_Line_Reader(const char *text, size_t size, size_t line_max)
        : text_(text ? text : ""), size_(text ? size : 0), line_max_(line_max) {}
    /* The next record's fields: 1, 0 at the end, or -1 with the reason in
    ** why ("line N: ..."). */
    int next(std::vector<std::string> &fields, std::string &why);
    /* The number of the line last read (from 1). */
    int line() const { return line_; }
    /* "line N: " and the reason, for the line last read. */
    std::string at(const std::string &reason) const;
    /* A field as a number: 1 with the value, or -1 when it is not a finite
    ** decimal number within -limit..limit. */
    static int number(const std::string &field, double limit, double &out);

private:
    const char *text_;
    size_t size_, line_max_, pos_ = 0;
    int line_ = 0;
};

/* Kind codes of the entities. */
enum {
    GawC_Fixed_Node = 4,
    GawC_Mobile_Node = 5,
    GawC_Satellite_Node = 6,
    GawC_Duplex_Link = 7,
    GawC_Tap_Link = 8,
    GawC_Bus_Link = 9,
    GawC_Fixed_Subnet = 10,
    GawC_Mobile_Subnet = 11,
    GawC_Satellite_Subnet = 12,
    GawC_Pt_Port = 13,
    GawC_Radio_Port = 14,
    GawC_Bus_Port = 15,
    GawC_Card = 16
};
/* ours: the families of the kinds. */
#define GAWC_KIND_IS_NODE(k) ((k) >= GawC_Fixed_Node && (k) <= GawC_Satellite_Node)
#define GAWC_KIND_IS_SUBNET(k) ((k) >= GawC_Fixed_Subnet && (k) <= GawC_Satellite_Subnet)
#define GAWC_KIND_IS_LINK(k) ((k) >= GawC_Duplex_Link && (k) <= GawC_Bus_Link)
#define GAWC_KIND_IS_PORT(k) ((k) >= GawC_Pt_Port && (k) <= GawC_Bus_Port)
#define GAWC_KIND_VALID(k) ((k) >= GawC_Fixed_Node && (k) <= GawC_Card)

/* ours: the typed-file kind of a dictionary and its format's version. */
#define GAWC_DICT_FILE_KIND 71
#define GAWC_DICT_VERSION 1
/* ours: bounds of a dictionary: its lines (without the line end) and
** its entries. */
#define GAWC_DICT_LINE_MAX 4096
#define GAWC_DICT_ENTRIES_MAX 100000
/* ours: the characteristics that name the model chosen for a node and for
** a link in the question and answer database. */
#define GAWC_NODE_MODEL_CHARACT "node model"
#define GAWC_LINK_MODEL_CHARACT "link model"

class Gaw_Model;

/* One element of the model.  Its parent is the subnet that holds it (null:
** the submap converted itself), or for a port or card the device (a node or
** card) that holds it.  A link's ends are entities of the model: for a
** duplex link two ports or nodes, for a tap link the port or node tapped
** and the bus link. */
class Gaw_Entity {
public:
    /* The kind code (4 to 16). */
    int get_kind_code() const { return kind_; }
    const char *get_name() const { return name_.c_str(); }
    /* ours: the identifier the platform gave it, unique in its model. */
    const char *get_id() const { return id_.c_str(); }
    /* ours */
    Gaw_Entity *get_parent() const { return parent_; }
    /* ours: the icon the platform shows it with ("" when none). */
    const char *get_icon_name() const { return icon_.c_str(); }
    /* ours: position in its subnet. */
    double get_x() const { return x_; }
    double get_y() const { return y_; }
    /* ours */
    void set_position(double x, double y) { x_ = x, y_ = y; }
    /* ours */
    void set_icon_name(const char *icon) { icon_ = icon ? icon : ""; }

    /* ours: the characteristics, in the order they were set. */
    int num_characts() const { return static_cast<int>(characts_.size()); }
    const char *get_charact_name(int i) const;
    const char *get_charact_value(int i) const;
    /* ours: the value of a characteristic, or null when it has none. */
    const char *get_charact(const char *name) const;
    /* ours: sets (or adds at the end) a characteristic; a null or empty name
    ** does nothing. */
    void set_charact(const char *name, const char *value);

    /* ours: a link's ends (2; null when unset), else 0 ends. */
    int num_ends() const { return GAWC_KIND_IS_LINK(kind_) && kind_ != GawC_Bus_Link ? 2 : 0; }
    Gaw_Entity *get_end(int i) const { return i >= 0 && i < 2 ? ends_[i] : nullptr; }

    /* ours: the model convert gave it ("" before, or when unmatched). */
    const char *get_model() const { return model_.c_str(); }

private:
    friend class Gaw_Model;
    Gaw_Entity() = default;
    int kind_ = 0;
    std::string id_, name_, icon_, model_;
    Gaw_Entity *parent_ = nullptr;
    double x_ = 0, y_ = 0;
    std::vector<std::pair<std::string, std::string>> characts_;
    Gaw_Entity *ends_[2] = {nullptr, nullptr};
    void *net_rec_ = nullptr; /* the site or link convert made of it */
    size_t index_ = 0;        /* its place in its model */
};

/* A platform's characteristic dictionary: which of the platform's
** characteristic names stand for which of the system's, and which value of
** a characteristic (named as the system names it) stands for which. */
class Gaw_Dict {
public:
    /* Empty: translates nothing, status 0. */
    Gaw_Dict() = default;
    /* The dictionary of that name (kind 71) read; on failure (missing or
    ** refused, with an error print saying why and where) it is empty with
    ** status 0. */
    explicit Gaw_Dict(const char *name);
    /* ours: reads the dictionary of that name in place of what it held: 1,
    ** or -1 (an error print; the dictionary is left empty, status 0). */
    int read(const char *name);
    /* ours: the same from a file's text in memory; source names it in the
    ** error print.  why, when not null, receives the reason ("line N:
    ** ..."). */
    int read_text(const char *text, size_t size, const char *source, std::string *why = nullptr);
    /* ours: 1 when read, 0 when unavailable. */
    int get_status() const { return status_; }
    /* ours: the platform the file names ("varqx", "pelso", ...). */
    const char *get_platform() const { return platform_.c_str(); }
    /* ours: the system's name of a platform characteristic, or null when the
    ** dictionary does not name it. */
    const char *charact_translate(const char *platform_charact) const;
    /* ours: the system's value of a characteristic's platform value (the
    ** characteristic named as the system names it), or null. */
    const char *value_translate(const char *charact, const char *platform_value) const;
    /* ours: the count of entries (names and values). */
    int num_entries() const { return static_cast<int>(characts_.size() + values_.size()); }

private:
    void clear();
    int status_ = 0;
    std::string platform_;
    std::unordered_map<std::string, std::string> characts_;
    std::unordered_map<std::string, std::string> values_; /* key: charact '\n' value */
};

/* What a conversion did. */
class Gaw_Progress {
public:
    /* The elements that matched no model (each with its questions put into
    ** the question and answer database). */
    int get_num_done() const { return unmatched_; }
    /* ours: the elements that took a model. */
    int get_num_matched() const { return matched_; }
    /* ours: the sites and links made in the network. */
    int get_num_sites() const { return sites_; }
    int get_num_links() const { return links_; }

private:
    friend class Gaw_Model;
    int unmatched_ = 0, matched_ = 0, sites_ = 0, links_ = 0;
};

/* The intermediate model of one submap. */
class Gaw_Model {
public:
    Gaw_Model() = default;
    ~Gaw_Model();
    Gaw_Model(const Gaw_Model &) = delete;
    Gaw_Model &operator=(const Gaw_Model &) = delete;

    int num_entities() const { return static_cast<int>(entities_.size()); }
    /* The entity at i (from 0, in the order they were added), or null. */
    Gaw_Entity *get_entity(int i) const;

    /* ours: adds an entity of a kind (4 to 16) under parent (an entity of
    ** this model, or null); null for an invalid kind, a foreign parent or an
    ** id the model already holds (an empty id gets "e<count>"). */
    Gaw_Entity *add_entity(int kind, const char *id, const char *name, Gaw_Entity *parent);
    /* ours: sets a link's two ends (entities of this model): 1, or -1. */
    int link_ends_set(Gaw_Entity *link, Gaw_Entity *a, Gaw_Entity *b);
    /* ours: the entity of that id, or null. */
    Gaw_Entity *find_entity(const char *id) const;

    /* Renames every entity's characteristics that the dictionary names to
    ** the system's names and translates their values; what the dictionary
    ** does not name stays as it is.  A null or unavailable dictionary does
    ** nothing. */
    void translate_characteristics(const Gaw_Dict *dict);

    /* Makes the model's subnets and nodes sites, and its links links, of the
    ** network model's top subnet and the subnets made of them; each element
    ** gets an element of the question's subtree with its characteristics as
    ** pairs, and the answers the user gave there (pairs of intend yes) take
    ** the place of the platform's values.  A node or link whose
    ** characteristics meet the requirements of a node (link) model's
    ** self-description in the database takes that model (the highest
    ** priority, then the first name), unless the user's answer of "node
    ** model" ("link model") names one; another counts as unmatched and gets
    ** a required pair for every characteristic those requirements name that
    ** it lacks.  Every node (link) has a "node model" ("link model") pair:
    ** the model chosen, not required, or empty and required when none
    ** was.  1, or -1 (a null
    ** argument, nothing changed; an element the network refuses is left out
    ** with an error print).  progress, when not null, receives the counts. */
    int convert(NtT_Model *net, Jor_Database *db, Jor_Question_Response *question,
                Gaw_Progress *progress);

private:
    /* 1 when e is an entity of this model. */
    bool holds(const Gaw_Entity *e) const { return e && e->index_ < entities_.size() && entities_[e->index_] == e; }
    std::vector<Gaw_Entity *> entities_; /* owned */
    std::unordered_map<std::string, Gaw_Entity *> by_id_;
};

#endif /* GAW_H */
