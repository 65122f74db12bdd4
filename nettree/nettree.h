/*
** The marked network tree that the browsers of a network share (the
** traffic browser's sources and destinations, the edge devices, the hinted
** sites of the unrecognized traffic assistant): one row per site or link
** of the network, each owning a node of the toolkit's tree; a subnet's
** rows made from the model utilities' site tree; children taken off their
** parent's node and put back in the row kind's order; a filter that keeps
** the marked rows; marks counted up the tree; the rule that keeps a
** filtered view's top row in range; and the double click that shows a
** row's object in the network editor; and the sites' names and icons read
** through attribute slots resolved once a build.
**
** Each browser's row class derives from NtrT_Row and gives its marks (the
** relabel procedure of NtrT_Row_Ops), texts and order; the functions here
** never look at a row's own fields.  A row's node is the row's own while
** the row is not attached: ntr_row_release destroys it then.  An attached
** node belongs to its parent's node (or, for the top row, to the tree
** control), so a row detaches its attached children before they go.
**
** A static library of ours, compiled with hidden visibility and linked
** into each library whose browsers use it: nothing here is exported.
*/
#ifndef NETTREE_H
#define NETTREE_H

#include <cstddef>
#include <string>
#include <vector>

#include "hux.h"
#include "obj.h"
#include "yarutl.h"

struct NtT_Locate_State;

struct NtrT_Row {
    HuxT_Tree_Node *node = nullptr; /* the row's node; null until made */
    NtrT_Row *parent = nullptr;     /* the row of the containing subnet; null for the top */
    bool attached = false;          /* node is a child of the parent's node (or the control's root) */
    bool marked = false;            /* the browser's mark: a source, destination, edge device, ... */
    int marked_children = 0;        /* children marked (containers) */
    bool container = false;         /* a subnet (or a bus): counts marked children */
    NtrT_Row **children = nullptr;  /* owned rows (Kel_Alloc_Memory array) */
    int child_count = 0;
};

/* What a row kind gives the shared operations. */
struct NtrT_Row_Ops {
    /* The order of two sibling nodes: below 0 puts a first. */
    HuxT_Tree_Node_Order_Proc order;
    /* Shows the row's mark in its text (marked changed). */
    void (*relabel)(NtrT_Row *row);
    /* Deletes a row of this kind (its destructor, then its memory). */
    void (*destroy)(NtrT_Row *row);
};

/* ------------------------------------------------------------------------
** Children
*/
/* Makes count children of row with make(row, i, client), which answers
** the new row (parent row, detached) or null.  When the array cannot be
** had, or a child cannot be made, the children made so far are destroyed
** and the row stays childless: answers -1; else 1. */
int ntr_row_children_make(NtrT_Row *row, int count, NtrT_Row *(*make)(NtrT_Row *, int, void *),
                          void *client, const NtrT_Row_Ops *ops);
/* The same for an array of rows the caller keeps beside children (a
** subnet's links, a bus's taps): *rows and *count are set (null and 0
** after a failure). */
int ntr_rows_make(NtrT_Row *parent, NtrT_Row ***rows, int *count, int want,
                  NtrT_Row *(*make)(NtrT_Row *, int, void *), void *client,
                  const NtrT_Row_Ops *ops);
/* The sites directly in a subnet, from the site tree: its child subnets
** in the tree's order, then its child nodes.  The tree's current site is
** the subnet afterwards. */
std::vector<NtT_Site *> ntr_site_tree_children(NtT_Site_Tree *tree, int subnet_id);
/* Destroys the rows of an array (attached ones taken off their parent's
** node first, so that each destroys its own node) and frees the array;
** *rows and *count become null and 0. */
void ntr_rows_destroy(NtrT_Row ***rows, int *count, const NtrT_Row_Ops *ops);
/* What a row's destructor does last: its children destroyed as above,
** then its own node unless the node is attached. */
void ntr_row_release(NtrT_Row *row, const NtrT_Row_Ops *ops);

/* ------------------------------------------------------------------------
** Attaching
*/
/* Puts the row's node under the parent's node in the order (value true)
** or takes it off (false); nothing when the flag is already the value.
** The parent's node is the row's parent's when parent_node is null. */
void ntr_row_attach(NtrT_Row *row, bool value, HuxT_Tree_Node *parent_node,
                    HuxT_Tree_Node_Order_Proc order);
/* Takes every attached row of the array off its parent's node. */
void ntr_rows_detach(NtrT_Row *const *rows, int count);
/* Rows to be attached under one node, put there at once in the order: as
** ordered insertions one by one would place them, without comparing
** each with every sibling (a subnet of many children stays linear). */
class NtrT_Attach_Batch {
public:
    NtrT_Attach_Batch(HuxT_Tree_Node *parent_node, HuxT_Tree_Node_Order_Proc order)
        : node_(parent_node), order_(order) {}
    ~NtrT_Attach_Batch() { attach(); }
    NtrT_Attach_Batch(const NtrT_Attach_Batch &) = delete;
    NtrT_Attach_Batch &operator=(const NtrT_Attach_Batch &) = delete;
    void add(NtrT_Row *row) { rows_.push_back(row); }
    /* Attaches the rows added so far. */
    void attach();

private:
    HuxT_Tree_Node *node_;
    HuxT_Tree_Node_Order_Proc order_;
    std::vector<NtrT_Row *> rows_;
};

/* ------------------------------------------------------------------------
** Filtering
*/
/* How a child fares in a filter: hidden, shown, or shown and marked. */
enum { NTRC_HIDE = 0, NTRC_SHOW = 1, NTRC_MARKED = 2 };
/* The filter of a container: its children taken off its node, keep(child,
** client) asked for each in order (the caller filters the child there),
** the ones it shows put back in the order; marked_children becomes the
** number it answered NTRC_MARKED for, which is the result. */
int ntr_row_children_filter(NtrT_Row *row, int (*keep)(NtrT_Row *, void *), void *client,
                            HuxT_Tree_Node_Order_Proc order);

/* ------------------------------------------------------------------------
** Marks counted up the tree
*/
/* The row becomes marked: a container counts one more marked child
** first.  A row newly marked is relabelled and its parent told in turn;
** a row marked already changes nothing above it. */
void ntr_row_mark(NtrT_Row *row, const NtrT_Row_Ops *ops);
/* The row loses a mark: a container counts one marked child less and
** stays marked while any is left; a node, or a container left with none,
** is unmarked and relabelled, taken off its parent's node when hide is
** true, and its parent told in turn.  An unmarked node changes nothing. */
void ntr_row_unmark(NtrT_Row *row, bool hide, const NtrT_Row_Ops *ops);

/* ------------------------------------------------------------------------
** The view
*/
/* The top row that keeps a view of visible rows sensible after a filter
** left rows rows, the view having started at top: a full page when it
** can, never below 0. */
int ntr_top_row(int rows, int top, int visible);
/* Applies ntr_top_row to the tree control. */
void ntr_tree_top_row_keep(HuxT_Control *tree);

/* ------------------------------------------------------------------------
** The double click
*/
/* Shows the row's object in the network editor: a locate state of one
** row (the row's text, its parent's text or, for the top row, its own,
** and the object: the NtT_Site of a node, the NtT_Link of a link), handed
** to select with row 0 and then to destroy.  The two are the network
** editor's nt_locate_state_node_select (or _link_select) and
** nt_locate_state_destroy, which a library that may not link the editor
** finds by name.  Nothing when memory runs out or select is null. */
void ntr_row_locate(const NtrT_Row *row, void *object,
                    void (*select)(NtT_Locate_State *, int),
                    void (*destroy)(NtT_Locate_State *));

/* ------------------------------------------------------------------------
** Site texts
*/
/* The site's built-in text attribute attr into out (size bytes, cut to
** fit), or "" when it has none or its value is promoted.  The slot keeps
** where the attribute lies among the definitions of the site's kind, so
** that a tree of many sites spares the look-up by name; an attribute the
** slot does not reach (a user attribute) is read by name. */
void ntr_site_text_attr(NtT_Site *site, ObjT_Attr_Slot *slot, const char *attr, char *out,
                        size_t size);
/* What a browser reads of every site of a tree it builds: the slots of the
** "name" and "icon name" attributes, one a kind (subnets and nodes are made
** from different definitions), and the icon found for the last icon name.
** One record serves one build: definitions, icons and the sites' texts
** stay as they are while it lasts. */
struct NtrT_Site_Texts {
    ObjT_Attr_Slot name[2] = {ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT}; /* subnet, node */
    ObjT_Attr_Slot icon[2] = {ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT};
    std::string icon_name;          /* the last icon name asked for */
    HuxT_Icon *icon_found = nullptr; /* the toolkit's icon of that name, or null */
    bool icon_known = false;        /* icon_name was looked up */
    const char *icon_text = nullptr; /* the attribute text icon_found was found for */
};
/* The site's "name" into out (size bytes, cut to fit), "" without one. */
void ntr_site_name(NtrT_Site_Texts *texts, NtT_Site *site, char *out, size_t size);
/* The toolkit's icon of the site's "icon name", or null when the site has
** none or the toolkit knows no such icon. */
HuxT_Icon *ntr_site_icon(NtrT_Site_Texts *texts, NtT_Site *site);

#endif /* NETTREE_H */
