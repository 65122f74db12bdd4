/*
** Alias scripts: named sets of node aliases, kept as alias script files
** (typed-file kind 16, ".als"), that a project or a network import
** attaches, changes, writes and detaches.  Our own headless stand-in for
** the outside alias script library.  Its file is the node alias file's
** lines under a header naming the format and its version
** (docs/alias-script-file.md).
**
** Conventions of this header
**  - A script is the library's record, made by Attach or Copy and freed
**    by Detach; nothing else frees it.
**  - A script maps nodes, by hierarchical name (the names of the node's
**    enclosing subnets from the top subnet down and its own, joined by
**    "."), to their aliases in order.  A node may be listed with no
**    aliases.  Nodes are kept in byte order of their names.
**  - What a script read from its file is its base; every entry set since
**    (Dro_Script_Aliases_Set) is a modification that overrides the base's
**    entry of the node.  Mods_Clear drops the modifications; a write of
**    the script under its own name makes the entries written its base.
**  - A name a script accepts is written and read back unchanged: node
**    names hold at least one "." with a name on both sides of the last
**    one, and neither they nor aliases hold a tab, a line end or bytes
**    that are not UTF-8; aliases are not empty.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").  Later callers add
** their own operations to this header; keep each under its own banner.
*/
#ifndef DRO_H
#define DRO_H

#include <stddef.h>

#include "kel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Typed-file kind of alias scripts. */
#define DROC_SCRIPT_FILE_KIND 16
/* The format's name and version, the file's first line. */
#define DROC_SCRIPT_FORMAT "#alias_script"
#define DROC_SCRIPT_VERSION 1

typedef struct DroT_Script DroT_Script;

/* ------------------------------------------------------------------------
** Scripts and their files
*/
/* The script of that name: its file read, or an empty script when there
** is none.  Null with an error print for a name that is no model name, a
** file that cannot be read or is refused (docs/alias-script-file.md says
** why a file is refused), or memory running out.  create and options are
** recorded only. */
DroT_Script *Dro_Script_Attach(const char *name, int create, int options);
/* A script of the same name, base and modifications, or null. */
DroT_Script *Dro_Script_Copy(const DroT_Script *script);
/* Renames the script (the file it came from is left alone): 1, or -1 with
** an error print for a name that is no model name. */
int Dro_Script_Name_Set(DroT_Script *script, const char *name);
/* Writes the script's entries (base with its modifications) as the file
** of its name, atomically; it then has no modifications.  1, or -1 with an
** error print (the old file left as it was). */
int Dro_Script_Write(DroT_Script *script);
/* The same under another name, for this write only: the script keeps its
** name and its modifications. */
int Dro_Script_Write_As(DroT_Script *script, const char *name);
/* Frees the script; nothing is written.  Null does nothing.  save and
** options are recorded only. */
void Dro_Script_Detach(DroT_Script *script, int save, int options);
/* Drops the modifications: the script holds its base again. */
void Dro_Script_Mods_Clear(DroT_Script *script);

/* ------------------------------------------------------------------------
** Our own additions: the entries
*/
/* ours */
const char *Dro_Script_Name_Get(const DroT_Script *script);
/* The number of nodes listed (base with modifications), and the n-th in
** byte order of names, with its aliases (the script's own lists: read
** them, do not keep them past the next change); null out of range. */
/* ours */
int Dro_Script_Entry_Count(const DroT_Script *script);
/* ours */
const char *Dro_Script_Entry_Node_Get(const DroT_Script *script, int n);
/* ours */
const KelT_Textlist *Dro_Script_Entry_Aliases_Get(const DroT_Script *script, int n);
/* The aliases of the node, or null when it is not listed. */
/* ours */
const KelT_Textlist *Dro_Script_Aliases_Find(const DroT_Script *script, const char *node_name);
/* Lists the node with copies of the aliases (null: none), a modification
** that replaces what the script held for it.  1, or -1 with an error print
** (nothing changed) for a name or alias the file could not hold. */
/* ours */
int Dro_Script_Aliases_Set(DroT_Script *script, const char *node_name,
                           const KelT_Textlist *aliases);
/* Every entry of from set in into as a modification (from's entry of a
** node replaces into's): the number of entries merged, or -1 (nothing
** changed) for a null script. */
/* ours */
int Dro_Script_Merge(DroT_Script *into, const DroT_Script *from);
/* The number of nodes modified since the base (a script just read: 0;
** its operations, Dro_Script_Op_Count, are what a merge of it carries). */
/* ours */
int Dro_Script_Mods_Count(const DroT_Script *script);
/* A script named name read from the text of a file (size bytes; source
** names it in the error prints): the reader Attach uses, for the fuzz
** target.  Null with an error print "<source>:<line>: <reason>". */
/* ours */
DroT_Script *Dro_Script_Text_Read(const char *name, const char *text, size_t size,
                                  const char *source);

/* ------------------------------------------------------------------------
** Operations, and attach and merge with progress (the network import)
**
** A script's operations are what a merge of it carries: its base's entries,
** each a set operation, in byte order of node names, then its modifications
** in the order they were made, each an operation.  An operation has a kind
** and three texts (each may be absent):
**   0 add: text 1 names the node, text 2 is an alias appended to its list
**     (unless listed already);
**   1 remove: text 1 names the node, text 2 is an alias taken off its list;
**   2 set: text 1 is the node's hierarchical name, text 2 its aliases
**     joined by tabs (absent: none), replacing what it held.
** Text 1 of an add or remove names a node by its hierarchical name, or by
** an alias the script lists (the first node in byte order listing it).
** Text 3 is kept only.  The operations are indexed by their kind and
** texts, so a look-up, and a merge, costs no walk of the list.
*/
#define DROC_OP_ALIAS_ADD 0
#define DROC_OP_ALIAS_REMOVE 1
#define DROC_OP_NODE_SET 2

/* Progress of an attach: operation 0 starts (count: the steps to come), 1
** is a step done (count 1), any other ends it.  client is the caller's. */
typedef void (*DroT_Attach_Progress_Proc)(int operation, int count, void *client);
/* Progress of a merge: called once for every operation of the script
** merged, before it is looked up. */
typedef void (*DroT_Merge_Progress_Proc)(void *client);

/* As Dro_Script_Attach, each line of the file a step of proc (null: none);
** a name with no file starts and ends at once. */
DroT_Script *Dro_Script_Attach_Progress(const char *name, int create, int options,
                                        DroT_Attach_Progress_Proc proc, void *client);
/* Every operation of from that into holds no identical one of (same kind
** and texts) becomes, in from's order, a modification of into.  The count
** of operations made, or -1 (nothing changed) for a null script; proc
** (null: none) is called once per operation of from. */
int Dro_Script_Op_Merge_With_Progress(DroT_Script *into, const DroT_Script *from,
                                      DroT_Merge_Progress_Proc proc, void *client);
/* The number of operations: the steps of a merge of the script. */
/* ours */
int Dro_Script_Op_Count(const DroT_Script *script);
/* The n-th operation (from 0): its kind and texts (null: absent; the
** script's own, valid until it changes), 1; -1 out of range. */
/* ours */
int Dro_Script_Op_Get(const DroT_Script *script, int n, int *kind, const char **text1,
                      const char **text2, const char **text3);
/* Appends an operation as a modification: 1, or -1 with an error print
** (nothing changed) for an unknown kind, a text the file could not hold,
** or a first text naming no node. */
int Dro_Script_Op_Add(DroT_Script *script, int kind, const char *text1, const char *text2,
                      const char *text3);
/* The place of the first operation identical to the one given (null texts
** match absent ones), or -1 when the script holds none. */
int Dro_Script_Find_Mod(const DroT_Script *script, int kind, const char *text1,
                        const char *text2, const char *text3);

/* ------------------------------------------------------------------------
** Our own additions: operation records (the network import)
**
** An operation as a record of the caller's, for lists of what was done
** (nt_node_alias_apply_mods_with_feedback): its kind and its texts, own
** copies (null: absent).
*/
typedef struct DroT_Script_Op {
    int kind;
    char *text[3];
} DroT_Script_Op;
/* A record of copies of the texts, or null when memory runs out. */
/* ours */
DroT_Script_Op *Dro_Script_Op_Record_Create(int kind, const char *text1, const char *text2,
                                            const char *text3);
/* Frees a record; null does nothing. */
/* ours */
void Dro_Script_Op_Record_Destroy(DroT_Script_Op *op);
/* Frees a list of records with the list; null does nothing. */
/* ours */
void Dro_Script_Op_List_Destroy(KelT_Ll_Desc *ops);

#ifdef __cplusplus
}
#endif

#endif /* DRO_H */
