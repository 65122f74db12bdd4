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
/* The number of nodes modified since the base. */
/* ours */
int Dro_Script_Mods_Count(const DroT_Script *script);
/* A script named name read from the text of a file (size bytes; source
** names it in the error prints): the reader Attach uses, for the fuzz
** target.  Null with an error print "<source>:<line>: <reason>". */
/* ours */
DroT_Script *Dro_Script_Text_Read(const char *name, const char *text, size_t size,
                                  const char *source);


/* ------------------------------------------------------------------------
** Our own additions: operations
**
** A script's entries read as operations of kind 0: (the node's first
** alias, one of its aliases, the node's hierarchical name), in byte order
** of nodes and in the order of each node's aliases; the node's first alias
** gives one operation naming itself.  The texts of an operation a script
** hands out are its own: read them before its next change.
*/
typedef struct DroT_Script_Op {
    int kind;
    char *text[3];
} DroT_Script_Op;
/* The node third gains the alias second (kept once; a node listed without
** aliases takes first as its first alias before it), a modification.  1, or
** -1 with an error print (nothing changed) for a kind other than 0, a
** missing text, or a name or alias the file could not hold. */
/* ours: the third text names the node */
int Dro_Script_Op_Add(DroT_Script *script, int kind, const char *first, const char *second,
                      const char *third);
/* ours */
int Dro_Script_Op_Count(const DroT_Script *script);
/* The n-th operation into *op: 1, or -1 out of range. */
/* ours */
int Dro_Script_Op_Get(const DroT_Script *script, int n, DroT_Script_Op *op);
/* The position of the alias among the node's when the script holds the
** operation (first the node's first alias), else -1; through the index of
** nodes, not a walk over the operations. */
/* ours: the third text names the node */
int Dro_Script_Find_Mod(const DroT_Script *script, int kind, const char *first, const char *second,
                        const char *third);
/* A copy whose texts are its own (Kel_Alloc_Memory), or null. */
/* ours */
DroT_Script_Op *Dro_Script_Op_Copy(const DroT_Script_Op *op);
/* Frees a list of copies with the list; null does nothing. */
/* ours */
void Dro_Script_Op_List_Destroy(KelT_Ll_Desc *ops);

#ifdef __cplusplus
}
#endif

#endif /* DRO_H */
