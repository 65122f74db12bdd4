/*
** The question and answer database libraries (jor, with its client part
** jorcli): a project's database of the elements a topology import met
** (typed file kind 69, named after the project) and the self-description
** database of the model directories (kind 70, "selfdesc").  Both files
** are SQLite database images (docs/qa-database-file.md,
** docs/selfdesc-database-file.md) read and written whole through the OS
** layer's typed files, so a write is the layer's atomic write.
**
** Conventions of this header:
** - Flags are JorT_Bool: JorC_Yes (0) or JorC_No (1).  1 is not yes.
** - Every object is made with new and freed with delete.  A tree owns its
**   nodes, a node its entry, an entry its pairs; what an operation hands
**   over says so at the operation ("becomes the caller's", "takes over").
** - Texts given are copied; texts returned stay the object's until it
**   changes or goes.
** - A reader refuses a file it does not read whole: nothing of it is kept,
**   and the reason goes to the error print (severity 2, package "Jor").
*/
#ifndef JOR_H
#define JOR_H

#include <string>
#include <unordered_map>
#include <vector>

#include "kel.h"

typedef int JorT_Bool;
enum { JorC_Yes = 0, JorC_No = 1 };

/* An element's entry type. */
typedef int JorT_Response_Tree_Type;
enum { JorC_Type_Subnet = 1, JorC_Type_Node = 2, JorC_Type_Port = 3, JorC_Type_Link = 4 };

/* Aggregation level of a subtree: 0, 1 or 2 (others read as 0). */
typedef int JorT_Response_Tree_Agg_Level;

/* Results of Jor_Response_Tree::read: 0 failure, any other value success. */
typedef int JorT_Status;
enum { JorC_Tree_Failed = 0, JorC_Tree_Read = 1 };
/* Results of Jor_Database operations: 1 failure; a read answers
** JorC_Db_Current when the database still matches the model directories
** and JorC_Db_Stale when a model was added, removed or changed since it
** was built; other operations answer JorC_Db_Done.  ours: the values
** beyond 1 and 2. */
enum { JorC_Db_Failed = 1, JorC_Db_Current = 2, JorC_Db_Stale = 3, JorC_Db_Done = 4 };
/* Modes of Jor_Database::update. */
enum { JorC_Update_New = 1, JorC_Update_Validate = 2 };

/* Progress procedure: n of 0 or more starts a bar of n steps titled text,
** -2 ends it, any other value advances it by one. */
typedef void (*JorT_Progress_Proc)(char *text, int n);

#define JORC_QA_FILE_KIND 69       /* ours: the kinds as constants */
#define JORC_SELFDESC_FILE_KIND 70
#define JORC_QA_VERSION 1          /* ours: the versions of the two formats */
#define JORC_SELFDESC_VERSION 2
/* ours: the deepest element a project's database may hold (the root is at
** level 1); a network's subnets, nodes and ports are a few levels deep,
** and what walks the tree may go down it level by level. */
#define JORC_QA_DEPTH_MAX 1000

class Jor_Response_Tree;

/* One characteristic of an element. */
class Jor_Response_Tree_Pair {
public:
    /* Required no and intend no: a value the import found. */
    Jor_Response_Tree_Pair(const char *charact, const char *value);
    const char *get_charact() const { return charact_.c_str(); }
    void set_charact(const char *charact) { charact_ = charact ? charact : ""; }
    const char *get_value() const { return value_.c_str(); }
    void set_value(const char *value) { value_ = value ? value : ""; }
    JorT_Bool get_required() const { return required_; }
    void set_required(JorT_Bool flag) { required_ = flag == JorC_Yes ? JorC_Yes : JorC_No; }
    JorT_Bool get_intend() const { return intend_; }
    void set_intend(JorT_Bool flag) { intend_ = flag == JorC_Yes ? JorC_Yes : JorC_No; }
    Jor_Response_Tree_Pair *clone() const { return new Jor_Response_Tree_Pair(*this); }
    /* ours: pairs come from the OS layer's record pool (an import makes
    ** them by the hundred thousand); new and delete stay the way to make
    ** and free one. */
    static void *operator new(size_t size);
    static void operator delete(void *block, size_t size);

private:
    std::string charact_, value_;
    JorT_Bool required_ = JorC_No, intend_ = JorC_No;
};

/* The pairs of one element, in order. */
class Jor_Response_Tree_Value_Entry {
public:
    Jor_Response_Tree_Value_Entry(JorT_Response_Tree_Type type, const char *unique_name);
    ~Jor_Response_Tree_Value_Entry();
    Jor_Response_Tree_Value_Entry(const Jor_Response_Tree_Value_Entry &) = delete;
    Jor_Response_Tree_Value_Entry &operator=(const Jor_Response_Tree_Value_Entry &) = delete;

    JorT_Response_Tree_Type get_type() const { return type_; }
    const char *get_unique_name() const { return unique_name_.c_str(); }
    int num_pairs() const { return static_cast<int>(pairs_.size()); }
    /* The pair at index (from 0) or the first of that characteristic; null
    ** when absent.  The pair stays the entry's. */
    Jor_Response_Tree_Pair *get_pair(int index) const;
    Jor_Response_Tree_Pair *get_pair(const char *charact) const;
    /* Appends the pair, which the entry takes over (null does nothing). */
    void add_pair(Jor_Response_Tree_Pair *pair);
    /* Takes the pair out; it becomes the caller's.  Null when absent. */
    Jor_Response_Tree_Pair *remove_pair(int index);
    Jor_Response_Tree_Pair *remove_pair(const char *charact);
    /* A copy with copies of the pairs, the caller's. */
    Jor_Response_Tree_Value_Entry *clone() const;
    /* Frees the entry's pairs and takes over those of edited, which is left
    ** without pairs (the caller still frees it).  Type and name stay. */
    void update(Jor_Response_Tree_Value_Entry *edited);
    /* ours: from the record pool, as pairs are. */
    static void *operator new(size_t size);
    static void operator delete(void *block, size_t size);

private:
    friend class Jor_Response_Tree;
    JorT_Response_Tree_Type type_;
    std::string unique_name_;
    std::vector<Jor_Response_Tree_Pair *> pairs_;
};

/* One element of a tree. */
class Jor_Response_Tree_Node {
public:
    const char *get_name() const { return name_.c_str(); }
    Jor_Response_Tree_Value_Entry *get_entry() const { return entry_; }
    Jor_Response_Tree_Node *get_parent() const { return parent_; }
    int num_children() const { return static_cast<int>(children_.size()); }
    /* The child at index i (from 0), or null. */
    Jor_Response_Tree_Node *get_child(int i) const;
    Jor_Response_Tree *get_tree() const { return tree_; }
    /* Orders the children by name, case ignored first (a stable sort). */
    void sort_children();
    /* ours: adds a child element of that name, type and unique name (an
    ** empty unique name gives the element's dotted path from the root). */
    Jor_Response_Tree_Node *add_child(const char *name, JorT_Response_Tree_Type type,
                                      const char *unique_name);
    /* ours: the first child of that name, or null. */
    Jor_Response_Tree_Node *find_child(const char *name) const;

private:
    friend class Jor_Response_Tree;
    Jor_Response_Tree_Node() = default;
    ~Jor_Response_Tree_Node();
    static void *operator new(size_t size); /* from the record pool */
    static void operator delete(void *block, size_t size);
    std::string name_;
    Jor_Response_Tree_Value_Entry *entry_ = nullptr; /* owned */
    Jor_Response_Tree_Node *parent_ = nullptr;
    std::vector<Jor_Response_Tree_Node *> children_; /* owned */
    Jor_Response_Tree *tree_ = nullptr;
};

/* The entries of a tree, in the order of its elements from the root,
** depth first. */
class Jor_Response_Tree_Values {
public:
    int num_entries() const;
    /* By index, or by unique name and type; null when absent. */
    Jor_Response_Tree_Value_Entry *get_entry(int index) const;
    Jor_Response_Tree_Value_Entry *get_entry(const char *unique_name,
                                             JorT_Response_Tree_Type type) const;
    /* Gives every entry whose key characteristic holds the key value the
    ** value for charact (in each pair of charact it has); the flags of the
    ** pairs stay.  ours: the count of pairs set. */
    int set_values_by_key(const char *key_charact, const char *key_value, const char *charact,
                          const char *value);

private:
    friend class Jor_Response_Tree;
    explicit Jor_Response_Tree_Values(Jor_Response_Tree *tree) : tree_(tree) {}
    void refresh() const;
    Jor_Response_Tree *tree_;
    /* The entries in order and by "<type>:<unique name>", made again when
    ** the tree's elements changed. */
    mutable std::vector<Jor_Response_Tree_Value_Entry *> entries_;
    mutable std::unordered_map<std::string, Jor_Response_Tree_Value_Entry *> index_;
    mutable unsigned long made_ = ~0ul;
};

/* The part of a tree below one element. */
class Jor_Response_Subtree {
public:
    Jor_Response_Tree_Node *get_root() const { return root_; }
    Jor_Response_Tree *get_tree() const { return tree_; }
    JorT_Response_Tree_Agg_Level get_level() const { return level_; } /* ours */
    /* Drops from every element below the root (the root included) the
    ** pairs the user did not give (intend no). */
    void flush_unintended();
    /* The questions below the root that still need a response: pairs of
    ** required yes and intend no. */
    int get_num_required() const;

private:
    friend class Jor_Response_Tree;
    Jor_Response_Subtree(Jor_Response_Tree *tree, Jor_Response_Tree_Node *root, int level)
        : tree_(tree), root_(root), level_(level) {}
    Jor_Response_Tree *tree_;
    Jor_Response_Tree_Node *root_;
    int level_;
};

/* A project's database. */
class Jor_Response_Tree {
public:
    /* Empty: no element, no name. */
    Jor_Response_Tree();
    /* The database of that name read; empty (under that name) when there is
    ** none or it does not read. */
    explicit Jor_Response_Tree(const char *name);
    ~Jor_Response_Tree();
    Jor_Response_Tree(const Jor_Response_Tree &) = delete;
    Jor_Response_Tree &operator=(const Jor_Response_Tree &) = delete;

    /* Reads the database of that name (kind 69) in place of what the tree
    ** held: JorC_Tree_Read, or JorC_Tree_Failed (the tree then unchanged;
    ** an error print for a file that is there and does not read). */
    JorT_Status read(const char *name);
    /* ours: the same from a database image in memory. */
    JorT_Status read_image(const void *data, size_t size, const char *source);
    /* Writes the tree under its own name, or into a typed file opened for
    ** writing (which the caller closes): 1, or -1 with an error print.  A
    ** write under a name replaces the old file under SQLite's lock on it,
    ** and is refused, nothing written, while another process holds that
    ** lock; a read is refused while another process writes the file. */
    int write();
    int write(KelT_File *file);
    /* ours: the same under another name (the tree's own stays). */
    int write_as(const char *name);
    /* ours: the database image (an empty vector, after an error print,
    ** when SQLite fails). */
    std::vector<unsigned char> image() const;

    /* The subtree at the dotted path of element names below the root (the
    ** empty path: the root).  The elements of the path that the tree lacks
    ** are made as subnets, the root too ("top") when the tree is empty.
    ** first_name is not used.  The subtree is the caller's. */
    Jor_Response_Subtree *get_subtree(const char *first_name, const char *path,
                                      JorT_Response_Tree_Agg_Level level);
    /* The tree's values, the tree's own (valid while it lives). */
    Jor_Response_Tree_Values *get_values() { return &values_; }
    Jor_Response_Tree_Node *get_root() const { return root_; } /* ours; null when empty */
    const char *get_name() const { return name_.c_str(); }     /* ours */
    /* ours: makes the root when the tree has none. */
    Jor_Response_Tree_Node *root_make(const char *name);

private:
    friend class Jor_Response_Tree_Node;
    friend class Jor_Response_Tree_Values;
    void clear();
    void entries_collect(std::vector<Jor_Response_Tree_Value_Entry *> &out) const;
    std::string name_;
    Jor_Response_Tree_Node *root_ = nullptr;
    Jor_Response_Tree_Values values_;
    unsigned long generation_ = 0; /* raised by every change of the elements */
    Jor_Response_Tree_Node *node_make(Jor_Response_Tree_Node *parent, const char *name,
                                      JorT_Response_Tree_Type type, const char *unique_name);
};

/* Known values per characteristic, each once, in text order. */
class Jor_Dict {
public:
    Jor_Dict *clone() const { return new Jor_Dict(*this); }
    /* Adds the value (an empty one is ignored). */
    void add_entry(const char *charact, const char *value);
    /* A new text list of the characteristic's values in Kel_String_Order,
    ** or null when it has none; the caller destroys it. */
    KelT_Textlist *get_values_as_textlist(const char *charact) const;
    int num_characts() const { return static_cast<int>(values_.size()); } /* ours */

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> values_; /* sorted by name */
};

/* One characteristic of a model's self-description. */
struct Jor_Selfdesc_Charact { /* ours */
    int part;                 /* 0 the core, n the n-th port set */
    std::string name;
    int comparator;           /* SelfdescC_Equals ... SelfdescC_Contains */
    std::string value;
    bool operator==(const Jor_Selfdesc_Charact &) const = default;
};
/* The kinds of model the database holds (ours). */
enum {
    JorC_Sd_Node_Model = 1,       /* typed-file kind 6 */
    JorC_Sd_Link_Model = 2,       /* 50 */
    JorC_Sd_Deriv_Node_Model = 3, /* 49 */
    JorC_Sd_Deriv_Link_Model = 4  /* 51 */
};
/* The self-description of one node or link model, base or derived; a
** derived model's is the one it shows, its own or its parent's. */
struct Jor_Selfdesc_Model { /* ours */
    std::string name;
    int kind;                 /* JorC_Sd_Node_Model ... JorC_Sd_Deriv_Link_Model */
    int priority;
    double stamp;             /* modification time of its file when read */
    std::vector<Jor_Selfdesc_Charact> characts;
    /* JorC_Sd_Node_Model or JorC_Sd_Link_Model, base or derived. */
    int family() const { return kind == JorC_Sd_Deriv_Node_Model ? JorC_Sd_Node_Model
                                : kind == JorC_Sd_Deriv_Link_Model ? JorC_Sd_Link_Model
                                                                   : kind; }
    bool operator==(const Jor_Selfdesc_Model &) const = default;
};

/* The self-description database of the model directories. */
class Jor_Database {
public:
    Jor_Database() = default;
    /* Reads the database of that name (read()). */
    Jor_Database(const char *name, JorT_Progress_Proc proc);
    /* Reads the database (kind 70) of that name: JorC_Db_Current,
    ** JorC_Db_Stale or JorC_Db_Failed (nothing kept). */
    int read(const char *name, JorT_Progress_Proc proc);
    /* ours: the same from an image in memory (never stale). */
    int read_image(const void *data, size_t size, const char *source);
    /* Starts an empty database of that name, written by write():
    ** JorC_Db_Done, or JorC_Db_Failed for an invalid name. */
    int create_file(const char *name);
    /* Builds the database from the node models (kind 6) and link models
    ** (kind 50) of the model directories and their derived models (kinds
    ** 49 and 51); mode JorC_Update_New builds it anew,
    ** JorC_Update_Validate rereads only the models whose files changed
    ** (and every derived model, which may show its parent's
    ** self-description) and drops those that went.  Models that do not read are left
    ** out.  JorC_Db_Done, or JorC_Db_Failed without a name. */
    int update(int mode, JorT_Progress_Proc proc);
    /* Writes the database under its name: JorC_Db_Done or JorC_Db_Failed
    ** (with an error print, nothing written, while another process holds
    ** SQLite's lock on the file; a read is refused while one writes it). */
    int write();
    std::vector<unsigned char> image() const; /* ours */
    int is_dirty() const { return dirty_; }
    /* 0 when the database is unavailable (never read or built), else 1. */
    int get_status() const { return available_; }
    /* The characteristics and their known values: every requirement's
    ** value (each of a one-of list), numbers and ranges left out.  The
    ** database's own dictionary. */
    Jor_Dict *get_dict();
    const std::vector<Jor_Selfdesc_Model> &models() const { return models_; } /* ours */

private:
    std::string name_;
    std::vector<Jor_Selfdesc_Model> models_; /* by kind, then name */
    Jor_Dict dict_;
    int available_ = 0, dirty_ = 0, dict_built_ = 0;
};

/* The client side the topology import asks its questions through: it
** holds the subtree the answers are kept in. */
class Jor_Question_Response {
public:
    explicit Jor_Question_Response(Jor_Response_Subtree *subtree) : subtree_(subtree) {}
    Jor_Response_Subtree *get_subtree() const { return subtree_; }

private:
    Jor_Response_Subtree *subtree_;
};

extern "C" {
/* "subnet", "node", "port", "link"; "unknown" for any other type. */
const char *Jor_Response_Type_As_String(JorT_Response_Tree_Type type);
/* The import's default value of a characteristic (docs/qa-database-file.md
** lists them), or null; each default found counts one match. */
const char *Jor_Import_Default_Value_Get(const char *charact);
void Jor_Import_Default_Match_Count_Reset(void);
int Jor_Import_Default_Match_Count_Get(void); /* ours */
}

#endif /* JOR_H */
