/*
** Model utilities, network section continued: the aliases of nodes, the
** site tree (the children of every subnet, indexed once), the attribute
** refreshes of many objects and the names of object kinds.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_NET_ALIAS_H
#define YARUTL_NET_ALIAS_H

#include "kel.h"
#include "yarutl_net.h"

#ifdef __cplusplus
/* ------------------------------------------------------------------------
** Node aliases.  A node (NtT_Site) may carry an alias object, an instance
** of Nt_Node_Alias, in its alias_obj word; null while the node never had
** aliases.  The object owns its text list.
*/
class Nt_Node_Alias {
public:
    Nt_Node_Alias();
    ~Nt_Node_Alias();
    /* ours: copies the lines (a copied node keeps its aliases) */
    Nt_Node_Alias(const Nt_Node_Alias &other);
    Nt_Node_Alias &operator=(const Nt_Node_Alias &) = delete;
    /* The object's own list (never null while memory lasts): read or
    ** change it in place; it stays the object's. */
    KelT_Textlist *get_alias_textlist();
    /* The list becomes the object's (the old one is freed unless it is the
    ** same list); null stores an empty list. */
    void set_alias_textlist(KelT_Textlist *list);

private:
    KelT_Textlist *aliases_;
};

extern "C" {
#endif

/* The node's alias list, the node's own (the alias object is made on first
** use); null for a null site or when memory runs out. */
KelT_Textlist *Nt_Node_Aliases_Get(NtT_Site *site);
/* The list becomes the node's alias list; the node holds it from then on
** (its old list is freed unless it is the same list).  1, or -1 when it
** cannot be kept (a null site, memory ran out: the list is freed). */
int Nt_Node_Aliases_Set(NtT_Site *site, KelT_Textlist *list);
/* Non-zero when one alias of the list contains text, compared byte for
** byte (with case, as the name test of the node locate); 0 for a null or
** empty list. */
int nt_node_alias_contains_substring(const KelT_Textlist *aliases, const char *text);
/* The alias-verification preference ("verify_aliases", default true): the
** uniqueness check of aliases runs only while it is set. */
extern int NtE_Verify_Aliases;

/* ------------------------------------------------------------------------
** Alias sets (alias script files, platform/dro/dro.h) merged into a project
*/
struct PjT_Project;
/* The network whose node aliases a merge into the project changes: the
** project editor's answer for the project (null: none).  The editor sets
** it (null unsets it). */
/* ours */
typedef NtT_Model *(*NtT_Alias_Network_Proc)(struct PjT_Project *project);
/* ours */
void nt_node_alias_network_proc_set(NtT_Alias_Network_Proc proc);
/* Merges the alias sets named, in the order given, into the project's
** alias script (its alias_script slot; attached under project_name when
** empty) and its network's node aliases.  Each set's entry of a node
** replaces what the script held for that node, so a later set wins for a
** node; then every node of the network (found through an index by
** hierarchical name) that a merged entry names takes that entry's
** aliases, and the network is marked changed.  Entries that name no node
** stay in the script alone.  An empty list changes nothing.  1; -1 when a
** set's file is refused (with its error print; the other sets are still
** merged) or the project's script cannot be attached.  options is recorded
** only. */
int nt_node_alias_merge(KelT_Textlist *set_names, struct PjT_Project *project,
                        const char *project_name, int options);
/* Applies the alias script to the network: every node whose hierarchical
** name the script lists (base with modifications) takes the script's
** aliases of it; other nodes keep theirs, and entries naming no node stay
** in the script alone.  The model is marked changed when a node was.  The
** names of the nodes changed are appended to applied when it is not null.
** The count of nodes changed; -1 for a null script or model, or when
** memory ran out for a node (that node keeps what it had). */
struct DroT_Script;
int nt_node_alias_apply_mods(struct DroT_Script *script, NtT_Model *model,
                             KelT_Textlist *applied);
/* The other way: every node of the network that carries aliases, or did
** (it has an alias object), gets its aliases now as its entry in the
** script (a modification; an entry of no aliases when the node has none
** left).  A node that never had any keeps the script's entry (a set the
** network was never given), and entries naming no node of the network
** stay as they are.  The count of entries set; -1 for a null script or
** model, or when an entry cannot be set (a name or alias the script's
** file could not hold, with its error print; that entry stays as it
** was). */
/* ours */
int nt_node_alias_script_update(struct DroT_Script *script, NtT_Model *model);
/* The same, telling what it did: every alias a node gains is appended to
** applied (when given) as an operation of kind 0 (the node's hierarchical
** name, the alias, no third text), a record of the caller's freed with
** the list by Dro_Script_Op_List_Destroy.  The number of aliases gained,
** or -1 for a null script or model or when memory ran out.  options is
** recorded only. */
int nt_node_alias_apply_mods_with_feedback(struct DroT_Script *script, NtT_Model *model,
                                           KelT_Ll_Desc *applied, int options);

/* ------------------------------------------------------------------------
** Site tree: the nodes, links and subnets directly in each subnet, in the
** order of the model's lists, indexed once when the tree is made.  The
** queries answer for the tree's current site (a subnet); the records stay
** the model's.  The tree goes stale when the model's lists change.
*/
typedef struct NtT_Site_Tree NtT_Site_Tree;
/* A tree of the model, its current site the top subnet; null when memory
** runs out. */
NtT_Site_Tree *Nt_Site_Tree_Create(NtT_Model *model);
void Nt_Site_Tree_Destroy(NtT_Site_Tree *tree);
/* Makes the site of the id current: 1, or -1 when the model has none. */
int Nt_Site_Tree_Current_Site_Set(NtT_Site_Tree *tree, int site_id);
/* The site of the id, or null. */
NtT_Site *Nt_Site_Tree_Site_Find_From_Id(NtT_Site_Tree *tree, int site_id);
/* Nodes (site kinds 0 to 2), links and subnets (kinds 3 to 5) directly in
** the current site: their count and the n-th (from 0), or null. */
int Nt_Site_Tree_Child_Node_Count_Get(NtT_Site_Tree *tree);
NtT_Site *Nt_Site_Tree_Child_Node_Nth_Get(NtT_Site_Tree *tree, int n);
int Nt_Site_Tree_Child_Link_Count_Get(NtT_Site_Tree *tree);
NtT_Link *Nt_Site_Tree_Child_Link_Nth_Get(NtT_Site_Tree *tree, int n);
int Nt_Site_Tree_Child_Subnet_Count_Get(NtT_Site_Tree *tree);
NtT_Site *Nt_Site_Tree_Child_Subnet_Nth_Get(NtT_Site_Tree *tree, int n);

/* ------------------------------------------------------------------------
** Attribute refreshes of many objects.  They bring the derived values of
** each object up to date (nt_attr_site_update, nt_attr_link_update) and
** report through the model's progress procedure: the number of objects,
** one step per object, then -2.
*/
/* Every site and link of the model. */
void nt_attr_all_objs_update(NtT_Model *model);
/* The subnet itself, the objects in it and in the subnets nested in it
** (a node: the node alone, in a time that does not grow with the model).  A null model stands for the model whose
** object base holds the site; a site no model holds is refreshed alone,
** without progress.  option: 12 (recorded only). */
void nt_attr_site_update_core(NtT_Model *model, NtT_Site *subnet, int option);

/* ------------------------------------------------------------------------
** Names of object kinds
*/
/* "Fixed Node", "Mobile Node", "Satellite Node", "Fixed Subnet", "Mobile
** Subnet", "Satellite Subnet" into out (at least 32 bytes); "" for another
** kind. */
void nt_site_type_name_get(int kind, char *out);
/* "Simplex Link", "Duplex Link", "Bus", "Bus Tap"; "" for another kind. */
void nt_link_type_name_get(int kind, char *out);
/* *site_out the site of the id: 1, or -1 (null) when the model has none. */
int nt_objbase_site_id_to_ptr(NtT_Model *model, int id, NtT_Site **site_out);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_NET_ALIAS_H */
