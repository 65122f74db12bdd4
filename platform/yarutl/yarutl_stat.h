/*
** Model utilities, statistic and self-description section: the statistic
** descriptions of node, process and probe models, the promoted statistics of
** node models, and the self-description of a model (requirements,
** assignments, priority), with the list operations the editors and the
** statistic and self-description dialogs use.
**
** Every text field below is owned by its record and set with Yar_Text_Set;
** every list is a KelT_Ll_Desc of records owned by whoever owns the list
** (free it with the list's destroy operation).
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_STAT_H
#define YARUTL_STAT_H

#include "kel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Replaces *field by a copy of text (null text leaves null); 1, or -1 when
** memory runs out (then *field is unchanged). */
/* ours */
int Yar_Text_Set(char **field, const char *text);

/* ------------------------------------------------------------------------
** Statistic descriptions
*/

/* A statistic of a node, process or probe model.  Name and group together
** identify a statistic; a null text reads as empty. */
typedef struct StatT_Desc {
    char *name;             /* may be null */
    int count;              /* 0 Single (scalar); 1 or more Dimensioned */
    KelT_Textlist *desc_tl; /* description lines; never null */
    char *group;            /* may be null */
    char *capture_mode;     /* may be null; the probe editor's notation */
    char *draw_style;       /* may be null; one of the draw style names */
    double low_bound;
    double high_bound;
} StatT_Desc;

/* An empty description (null texts, count 0, empty description list,
** bounds 0), or null when memory runs out. */
StatT_Desc *Stat_Desc_Create(void);
void Stat_Desc_Destroy(StatT_Desc *desc); /* null does nothing */
/* A deep copy, or null when memory runs out. */
/* ours */
StatT_Desc *Stat_Desc_Copy(const StatT_Desc *desc);
/* A deep copy of a list (a null list gives an empty one), or null when
** memory runs out (nothing is left allocated then). */
KelT_Ll_Desc *Stat_Desc_List_Copy(const KelT_Ll_Desc *list);
/* Destroys the list and every description in it; null does nothing. */
void Stat_Desc_List_Destroy(KelT_Ll_Desc *list);
/* Removes and destroys the descriptions whose name is null or empty. */
void Stat_Desc_List_Empty_Remove(KelT_Ll_Desc *list);
/* Sorts by name, then group (byte order, null as empty) and removes and
** destroys every later description with the same name and group pair; of
** duplicates, the one that came first in the list stays. */
void Stat_Desc_List_Sort_Unique(KelT_Ll_Desc *list);
/* The first description with that name and group (null as empty), or
** null. */
StatT_Desc *Stat_Desc_List_Find_From_Name_And_Group(const KelT_Ll_Desc *list, const char *name,
                                                    const char *group);
/* The first description with that name, whatever its group, or null. */
StatT_Desc *Stat_Desc_List_Find_From_Name(const KelT_Ll_Desc *list, const char *name);
/* An empty description list, or null when memory runs out. */
KelT_Ll_Desc *Stat_Desc_List_Create(void);
/* Splits a statistic text "name [index]" into the name (at most size - 1
** characters, trailing blanks dropped) and the index; a text without an
** index in brackets gives index 0, a null text "" and 0. */
void Stat_Name_Parse(const char *text, char *name, size_t size, int *index);

/* ------------------------------------------------------------------------
** Promoted statistics of node models
*/
typedef struct StatT_Intf_Desc {
    char *orig_name;             /* the statistic promoted */
    char *prom_name;             /* empty or null: the original name */
    int override_desc;           /* 1: prom_desc_tl replaces the original's */
    KelT_Textlist *prom_desc_tl; /* never null */
    char *prom_group;
    char *orig_group;
    char *capture_mode;
    char *draw_style;
} StatT_Intf_Desc;

/* An empty promoted description (null texts, no override, empty list), or
** null when memory runs out. */
StatT_Intf_Desc *Stat_Intf_Desc_Create(void);
void Stat_Intf_Desc_Destroy(StatT_Intf_Desc *desc);
/* ours */
StatT_Intf_Desc *Stat_Intf_Desc_Copy(const StatT_Intf_Desc *desc);
/* As Stat_Desc_List_Copy and Stat_Desc_List_Destroy. */
KelT_Ll_Desc *Stat_Intf_Desc_List_Copy(const KelT_Ll_Desc *list);
void Stat_Intf_Desc_List_Destroy(KelT_Ll_Desc *list);
/* The first promoted description of that original name and original group,
** or null. */
StatT_Intf_Desc *Stat_Intf_Desc_List_Find_From_Orig_Name(const KelT_Ll_Desc *list, const char *name,
                                                         const char *group);
/* The first promoted description whose promoted name and promoted group
** are these (compared as stored: an empty promoted name matches only an
** empty name), or null. */
StatT_Intf_Desc *Stat_Intf_Desc_List_Find_From_Prom_Name(const KelT_Ll_Desc *list, const char *name,
                                                         const char *group);

/* ------------------------------------------------------------------------
** Self-descriptions
*/

/* Comparators of a requirement and types of an assignment. */
enum { SelfdescC_Equals = 0, SelfdescC_One_Of = 1, SelfdescC_Range = 2, SelfdescC_Contains = 3 };
enum { SelfdescC_Constant = 0, SelfdescC_Characteristic = 1 };

/* A characteristic compared with a value.  For One-of the value is the
** values joined by ","; for Range the two bounds joined by " TO ". */
typedef struct SelfdescT_Req {
    char *name;
    int comparator;
    char *value;
} SelfdescT_Req;

/* An attribute given a constant value or the value of a characteristic. */
typedef struct SelfdescT_Assgn {
    char *name;
    int type;
    char *value;
} SelfdescT_Assgn;

typedef struct SelfdescT_Base {
    KelT_Ll_Desc *reqs;   /* SelfdescT_Req records */
    KelT_Ll_Desc *assgns; /* SelfdescT_Assgn records */
    int priority;
} SelfdescT_Base;

/* Empty records (empty texts, index 0), or null when memory runs out. */
SelfdescT_Req *selfdesc_base_req_create(void);
/* ours */
void selfdesc_base_req_destroy(SelfdescT_Req *req);
SelfdescT_Assgn *selfdesc_base_assgn_create(void);
/* ours */
void selfdesc_base_assgn_destroy(SelfdescT_Assgn *assgn);

/* An empty self-description (two empty lists, priority 0), or null. */
SelfdescT_Base *Selfdesc_Base_Create(void);
/* Destroys the lists, their records and the base; null does nothing. */
void Selfdesc_Base_Destroy(SelfdescT_Base *base);
/* Replaces the content of dest by a deep copy of src (a null src empties
** dest); 1, or -1 when memory runs out (dest is then unchanged). */
int Selfdesc_Base_Transfer(SelfdescT_Base *dest, const SelfdescT_Base *src);
/* A new independent copy of src (null: an empty one), or null when memory
** runs out. */
SelfdescT_Base *Selfdesc_Base_Copy(const SelfdescT_Base *src);

/* ------------------------------------------------------------------------
** Derived link models: the self-description stored with a derived link
** model (typed-file kind 51), read from its file (docs/derived-model-file.md);
** the stand-in also keeps models set in memory, found first.
*/

/* Reads the self-description of the derived link model of that name into
** dest (replacing its content): one set below (YarX_Deriv_Link_Model_Set),
** else the model's file with its parent chain (a base link model's own);
** 1, or -1 when no such model can be read (dest is then unchanged). */
/* ours */
int Yar_Deriv_Link_Model_Selfdesc_Read(const char *name, SelfdescT_Base *dest);

/* Stand-in hooks (tests and the host): stores a copy of the
** self-description as the derived link model of that name (null removes
** it); 1 or -1.  YarX_Deriv_Link_Models_Clear forgets them all. */
/* ours */
int YarX_Deriv_Link_Model_Set(const char *name, const SelfdescT_Base *selfdesc);
/* ours */
void YarX_Deriv_Link_Models_Clear(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_STAT_H */
