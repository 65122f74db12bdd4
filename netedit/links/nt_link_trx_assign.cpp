/*
** The choice of transmitters and receivers at the ends of a link: the
** combination search over the ends' candidates, the assignment of the
** chosen modules, the prompt for a subnet end (nt_link_trx_dbox.cpp holds
** its dialog), choosing again after an end changed, and the hierarchical
** names of the end nodes.
*/
#include <assert.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"
#include "nt_links_util.h"

namespace {

using ntlinks::attr_text;
using ntlinks::attr_text_set;
using ntlinks::is_subnet_site;
using ntlinks::link_draw_current;
using ntlinks::site_of;
using ntlinks::strip_tail;

/* The transceiver attributes of the point-to-point kinds, with slots of
** their names (a rapid run sets them for every link it makes). */
enum Trx_Attr { Tx_A, Rx_A, Tx_B, Rx_B, Tx, Rx, Trx_Attrs };
// Indexed by Trx_Attr, as is the slot table below it, so the two tables and the enum must keep one
// order; a name moved alone would be set through another attribute's slot.
const char *const kTrxNames[Trx_Attrs] = {"transmitter a", "receiver a",  "transmitter b",
                                          "receiver b",    "transmitter", "receiver"};
ObjT_Attr_Slot g_trx_slots[Trx_Attrs] = {ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT,
                                         ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT,
                                         ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT};

/* prefix "." module: in buf (of n bytes) when it fits there, else in a
** buffer kept between calls. */
const char *trx_value(const char *prefix, const char *module, char *buf, size_t n) {
    // The extra 2 in the size test is for the dot and the terminator. Prefix "lan1.n2" (7) and
    // module "tx" (2) need 11 bytes for "lan1.n2.tx". A null or empty prefix still gives the dot,
    // as in ".tx".
    size_t lp = prefix ? strlen(prefix) : 0, lm = strlen(module);
    if (lp + lm + 2 <= n) {
        if (lp) memcpy(buf, prefix, lp);
        buf[lp] = '.';
        memcpy(buf + lp + 1, module, lm + 1);
        return buf;
    }
    // Being static, this text lasts only until the next value too long for its caller's buffer. A
    // caller must hand it on at once and not keep the pointer.
    static std::string value;
    value.assign(prefix ? prefix : "");
    value += '.';
    value += module;
    return value.c_str();
}

/* Room for prefix "." module on the stack, for the most of them. */
constexpr size_t kTrxText = sizeof(NtT_Site_Set::prefix_a) + OBJC_TEXT_SIZE;

/* Sets the transceiver attribute of that kind to prefix "." module. */
void trx_attr_set_at(ObjT_Object *obj, Trx_Attr which, const char *prefix, const char *module) {
    if (!obj) return;
    char text[kTrxText];
    obj_attr_slot_set_str(obj, &g_trx_slots[which], kTrxNames[which], 0,
                          trx_value(prefix, module, text, sizeof text));
}

/* The same by the attribute's name: the names above through their slots,
** other names by name. */
void trx_attr_set(ObjT_Object *obj, const char *name, const char *prefix, const char *module) {
    // An empty name is a normal argument here, not an error: callers pass "" for a second
    // attribute that a module of their kind must not fill.
    if (!obj || !name || !*name) return;
    for (int i = 0; i < Trx_Attrs; i++)
        if (strcmp(name, kTrxNames[i]) == 0) {
            trx_attr_set_at(obj, static_cast<Trx_Attr>(i), prefix, module);
            return;
        }
    char text[kTrxText];
    attr_text_set(obj, name, trx_value(prefix, module, text, sizeof text));
}

} // namespace

/* ========================================================================
** Transceiver assignment
*/
extern "C" void nt_link_pkfmt_gen_DS_init(NtT_Link *link_ptr) {
    KEL_FN("nt_link_pkfmt_gen_DS_init");
    ObjT_Attr *attr = nullptr;
    if (!link_ptr || !link_ptr->attr_obj ||
        obj_attr_obtain_by_name(link_ptr->attr_obj, "packet formats", &attr) != 1 || !attr)
        return;
    // Starts as an empty string, so that the text is terminated even if the value call writes
    // nothing into it.
    char text[OBJC_TEXT_SIZE] = "";
    obj_attr_value_get(nullptr, attr, text);
    ObjT_Gen_DS *ds = nd_chanobj_pf_gen_ds_create(text);
    // When no structure could be made from the text, the attribute is left as it was.
    if (ds) obj_attr_aspec_set(attr, ds);
}

// Takes the next chosen module off the candidate list and writes its name or names to the link.
// Returns how many names the module has, or 0 when nothing is left to assign. Callers invoke it
// once for each attribute they may need, in the order of the search levels.
extern "C" int nt_link_trx_assign(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr,
                                  const char *atr0_name, const char *attr1_name,
                                  const char *site_prefix) {
    KEL_FN("nt_link_trx_assign");
    // Position 0 holds the attribute object that the search put there, so a list of one entry has
    // no module left. Surplus calls end here without touching attributes set by earlier ones.
    if (!link_ptr || !cand_lptr || cand_lptr->count < 2) return 0;
    // Deleting at position 1 moves the following module up, so repeated calls walk through the
    // answer. The object leaves the list but is not freed here.
    auto *t = static_cast<NtT_Trx_Object *>(Kel_Ll_Delete_Position(cand_lptr, 1));
    if (!t) return 0; /* an empty entry fills nothing */
    trx_attr_set(link_ptr->attr_obj, atr0_name, site_prefix, t->trx_name[0]);
    // An entry of two names fills both ends of a pair at once: with "transmitter a" and "receiver
    // a" as names, trx_name[0] goes to the first and trx_name[1] to the second.
    if (t->count == 2) trx_attr_set(link_ptr->attr_obj, attr1_name, site_prefix, t->trx_name[1]);
    return t->count;
}

namespace {

/* Levels as a list of lists; null when memory runs out. */
KelT_Ll_Desc *levels_make(std::initializer_list<KelT_Ll_Desc *> lists) {
    // Takes over the lists passed in. One that can't be appended is freed here with its objects,
    // so the caller must not release it again, even when the result is null.
    KelT_Ll_Desc *levels = Kel_Ll_Create();
    for (KelT_Ll_Desc *l : lists) {
        if (levels && l && Kel_Ll_Append_Tail(levels, l) == 1) continue;
        nd_chanobjs_list_free(l);
        Kel_Ll_Destroy(l);
    }
    return levels;
}

bool level_empty(KelT_Ll_Desc *levels, int n) {
    // A missing level counts as empty, so the caller needs no separate test for null.
    auto *l = static_cast<KelT_Ll_Desc *>(Kel_Ll_Position_N(levels, n));
    return !l || l->count == 0;
}

// False for an unknown id as well as for a subnet, since only a node has modules to choose from.
// The setters rely on this to refuse a subnet end until a node below it has been picked.
bool node_end(int id) {
    NtT_Site *s = site_of(id);
    return s && !is_subnet_site(s);
}

} // namespace

// Searches one module per level and leaves the answer in cand_lptr; returns 1 when a combination
// was found, otherwise -1. The candidate list must come in empty, because the attribute object
// appended first has to be at position 0 for nt_link_trx_assign to find the modules from position
// 1 on.
extern "C" int nt_pt_link_trx_search(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr,
                                     KelT_Ll_Desc *list_lptr, NtT_Site_Set *site_set_ptr,
                                     int duplex) {
    KEL_FN("nt_pt_link_trx_search");
    if (!link_ptr || !cand_lptr || !list_lptr || !site_set_ptr) return -1;
    Kel_Ll_Append_Tail(cand_lptr, link_ptr->attr_obj);
    if (duplex)
        return Kel_Ll_Build_List(list_lptr, cand_lptr, nt_ptdup_trx_set_done, site_set_ptr) == 1
                   ? 1
                   : -1;
    // A simplex link needs a transmitter at one end and a receiver at the other, so with either
    // level empty the search is not started. The duplex branch above goes to the search without
    // this test.
    if (list_lptr->count < 2 || level_empty(list_lptr, 0) || level_empty(list_lptr, 1)) return -1;
    return Kel_Ll_Build_List(list_lptr, cand_lptr, nt_ptsimp_trx_set_done, site_set_ptr) == 1 ? 1
                                                                                              : -1;
}

// Writes the outcome of the search to the link. Without an answer, the attributes become the
// prefix followed by "NONE", for example "lan1.n2.NONE", so the end's node can still be read from
// the value when transceivers are chosen again. Returns 1 or -1 to match.
extern "C" int nt_pt_link_trx_found_assign(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr, int found,
                                           NtT_Site_Set *site_set_ptr, int duplex) {
    KEL_FN("nt_pt_link_trx_found_assign");
    if (!link_ptr || !cand_lptr || !site_set_ptr) return -1;
    const char *pa = site_set_ptr->prefix_a, *pb = site_set_ptr->prefix_b;
    if (found != 1) {
        if (duplex) {
            trx_attr_set_at(link_ptr->attr_obj, Tx_A, pa, "NONE");
            trx_attr_set_at(link_ptr->attr_obj, Rx_A, pa, "NONE");
            trx_attr_set_at(link_ptr->attr_obj, Tx_B, pb, "NONE");
            trx_attr_set_at(link_ptr->attr_obj, Rx_B, pb, "NONE");
        } else {
            trx_attr_set_at(link_ptr->attr_obj, Tx, pa, "NONE");
            trx_attr_set_at(link_ptr->attr_obj, Rx, pb, "NONE");
        }
        return -1;
    }
    if (duplex) {
        // The four calls follow the level order built in pt_node_trx_set: transmitters of a, of b,
        // then receivers of a, of b. If the answer holds just two entries, both of them pairs, the
        // first two calls set all four attributes and the last two find nothing left.
        nt_link_trx_assign(link_ptr, cand_lptr, "transmitter a", "receiver a", pa);
        nt_link_trx_assign(link_ptr, cand_lptr, "transmitter b", "receiver b", pb);
        nt_link_trx_assign(link_ptr, cand_lptr, "receiver a", "transmitter a", pa);
        nt_link_trx_assign(link_ptr, cand_lptr, "receiver b", "transmitter b", pb);
    } else {
        // The empty second name keeps a module of two names from setting more than its own end's
        // attribute.
        nt_link_trx_assign(link_ptr, cand_lptr, "transmitter", "", pa);
        nt_link_trx_assign(link_ptr, cand_lptr, "receiver", "", pb);
    }
    return 1;
}

namespace {

/* The setters of either kind: the search, then the assignment. */
int pt_link_trx_set(NtT_Link *link, KelT_Ll_Desc *cand, KelT_Ll_Desc *lists, NtT_Site_Set *set,
                    int duplex) {
    if (!link || !cand || !lists || !set) return -1;
    // The search is an argument of the assignment, so it has finished and filled cand before any
    // attribute is written.
    return nt_pt_link_trx_found_assign(
        link, cand, nt_pt_link_trx_search(link, cand, lists, set, duplex), set, duplex);
}

} // namespace

extern "C" int nt_ptsimp_link_trx_set(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr,
                                      KelT_Ll_Desc *list_lptr, NtT_Site_Set *site_set_ptr) {
    KEL_FN("nt_ptsimp_link_trx_set");
    return pt_link_trx_set(link_ptr, cand_lptr, list_lptr, site_set_ptr, 0);
}

extern "C" int nt_ptdup_link_trx_set(NtT_Link *link_ptr, KelT_Ll_Desc *cand_lptr,
                                     KelT_Ll_Desc *list_lptr, NtT_Site_Set *site_set_ptr) {
    KEL_FN("nt_ptdup_link_trx_set");
    return pt_link_trx_set(link_ptr, cand_lptr, list_lptr, site_set_ptr, 1);
}

namespace {

/* The common body of the point-to-point end setters. */
int pt_node_trx_set(NtT_Link *link, int a, int b, const char *pa, const char *pb, int *opts,
                    bool duplex) {
    // Refused before any list is built, so this return has nothing to release and the link's
    // attributes stay unchanged.
    if (!link || a == -1 || b == -1 || !node_end(a) || !node_end(b)) return -1;
    NtT_Site *sa = site_of(a), *sb = site_of(b);
    int pairs = duplex ? 4 : 0;
    // The order of the lists is the order in which nt_pt_link_trx_found_assign takes the modules,
    // so both must be changed together. Braced lists are evaluated from left to right.
    KelT_Ll_Desc *levels = duplex
                               ? levels_make({nt_site_build_trx_list(sa, NdC_Module_Pttx, pairs),
                                              nt_site_build_trx_list(sb, NdC_Module_Pttx, pairs),
                                              nt_site_build_trx_list(sa, NdC_Module_Ptrx, pairs),
                                              nt_site_build_trx_list(sb, NdC_Module_Ptrx, pairs)})
                               : levels_make({nt_site_build_trx_list(sa, NdC_Module_Pttx, pairs),
                                              nt_site_build_trx_list(sb, NdC_Module_Ptrx, pairs)});
    // Both steps come before the search, because the search gets the link's attribute object as
    // the head of its candidate list and should meet it with its packet formats set up.
    nt_attr_link_update(NtI_Model_Ptr, link, 0);
    nt_link_pkfmt_gen_DS_init(link);
    /* The ends' record on the stack: its install sets every member. */
    NtT_Site_Set site_set;
    NtT_Site_Set *set = &site_set;
    KelT_Ll_Desc *cand = Kel_Ll_Create();
    int result = -1;
    if (levels && cand) {
        // A null opts counts as 1, the value the automatic setters pass.
        nt_site_set_data_install(set, a, b, pa, pb, opts ? *opts : 1);
        result = duplex ? nt_ptdup_link_trx_set(link, cand, levels, set)
                        : nt_ptsimp_link_trx_set(link, cand, levels, set);
    }
    // Reached on success and failure alike, including when one of the lists could not be made. It
    // has to follow the assignment, which reads the names out of the candidate objects.
    nt_trx_lists_list_dealloc(levels, cand);
    return result;
}

/* Searches the levels for a tap; true when found (cand holds the answer). */
bool tap_search(KelT_Ll_Desc *levels, KelT_Ll_Desc *cand, ObjT_Object *bus_obj,
                KelT_Ll_Build_Done_Proc done, NtT_Site_Set *set) {
    // Drops what an earlier attempt left, then puts the bus's attribute object at position 0,
    // where nt_link_trx_assign expects an entry that is not a module.
    Kel_Ll_Clear(cand);
    Kel_Ll_Append_Tail(cand, bus_obj);
    return Kel_Ll_Build_List(levels, cand, done, set) == 1;
}

} // namespace

extern "C" int nt_ptsimp_node_trx_set(NtT_Link *link, int site_a, int site_b, const char *prefix_a,
                                      const char *prefix_b, int *setter_options) {
    KEL_FN("nt_ptsimp_node_trx_set");
    return pt_node_trx_set(link, site_a, site_b, prefix_a, prefix_b, setter_options, false);
}

extern "C" int nt_ptdup_node_trx_set(NtT_Link *link, int site_a, int site_b, const char *prefix_a,
                                     const char *prefix_b, int *setter_options) {
    KEL_FN("nt_ptdup_node_trx_set");
    return pt_node_trx_set(link, site_a, site_b, prefix_a, prefix_b, setter_options, true);
}

// Tries three searches in turn: transmitter with receiver, transmitter alone, receiver alone. The
// first success gives 1, with "NONE" in an attribute that stays unfilled; if all fail, both get
// "NONE" and the result is -1. The second site and prefix are ignored, as a tap has one node.
extern "C" int nt_bustap_node_trx_set(NtT_Link *link, int site_a, int, const char *prefix_a,
                                      const char *, int *setter_options) {
    KEL_FN("nt_bustap_node_trx_set");
    if (!link || site_a == -1 || !node_end(site_a)) return -1;
    auto *e = nt_link_tap_end(link);
    // The bus is looked up by its id first; the pointer in the end record serves only when that
    // finds nothing.
    NtT_Link *bus = e ? nt_link_id_to_ptr(NtI_Model_Ptr, e->bus_id) : nullptr;
    if (!bus) bus = e ? e->bus : nullptr;
    if (!bus) return -1;
    // The state is kept from before the change, so a link that was not drawn stays so. The returns
    // for bad arguments stand above this point, which means that a call with 0 here is matched by
    // the one with 1 near the end.
    bool drawn = link->link_drawn != 0;
    if (drawn) link_draw_current(link, 0);
    KelT_Ll_Desc *tx = Kel_Ll_Create(), *rx = Kel_Ll_Create();
    if (tx) nt_site_get_trx_list(site_a, tx, NdC_Module_Butx, 4);
    if (rx) nt_site_get_trx_list(site_a, rx, NdC_Module_Burx, 4);
    NtT_Site_Set site_set; /* as for the point-to-point setters */
    NtT_Site_Set *set = &site_set;
    KelT_Ll_Desc *cand = Kel_Ll_Create();
    KelT_Ll_Desc *both = Kel_Ll_Create(), *one = Kel_Ll_Create();
    int result = -1;
    if (tx && rx && cand && both && one) {
        nt_site_set_data_install(set, site_a, -1, prefix_a, nullptr,
                                 setter_options ? *setter_options : 1);
        std::string p = set->prefix_a;
        // The bus is updated and searched against, while the chosen names are written to the tap
        // link below.
        nt_attr_link_update(NtI_Model_Ptr, bus, 0);
        nt_link_pkfmt_gen_DS_init(bus);
        // The lists both and one only refer to tx and rx. They are destroyed as plain lists at the
        // end, and the modules are released once, through tx and rx.
        Kel_Ll_Append_Tail(both, tx);
        Kel_Ll_Append_Tail(both, rx);
        if (tap_search(both, cand, bus->attr_obj, nt_bustap_trx_set_done, set)) {
            // If the answer is one module with two names, this call sets both attributes and the
            // next finds the list used up. With two separate modules, each call sets one.
            nt_link_trx_assign(link, cand, "transmitter", "receiver", p.c_str());
            nt_link_trx_assign(link, cand, "receiver", "transmitter", p.c_str());
            result = 1;
        } else {
            Kel_Ll_Append_Tail(one, tx);
            if (tap_search(one, cand, bus->attr_obj, nt_bustap_single_trx_set_done, set)) {
                nt_link_trx_assign(link, cand, "transmitter", "", p.c_str());
                trx_attr_set(link->attr_obj, "receiver", p.c_str(), "NONE");
                result = 1;
            } else {
                // Without this the transmitters would remain as the first level, and the search
                // would ask for both kinds again instead of a receiver alone.
                Kel_Ll_Clear(one);
                Kel_Ll_Append_Tail(one, rx);
                if (tap_search(one, cand, bus->attr_obj, nt_bustap_single_trx_set_done, set)) {
                    nt_link_trx_assign(link, cand, "receiver", "", p.c_str());
                    trx_attr_set(link->attr_obj, "transmitter", p.c_str(), "NONE");
                    result = 1;
                } else {
                    trx_attr_set(link->attr_obj, "transmitter", p.c_str(), "NONE");
                    trx_attr_set(link->attr_obj, "receiver", p.c_str(), "NONE");
                }
            }
        }
    }
    if (drawn) link_draw_current(link, 1);
    Kel_Ll_Destroy(both);
    Kel_Ll_Destroy(one);
    // Wrapping tx and rx as levels lets the release used by the point-to-point setters serve here.
    // If the wrapping fails, levels_make has already freed them.
    nt_trx_lists_list_dealloc(levels_make({tx, rx}), cand);
    return result;
}

namespace {

/* The end ids as the transceiver setters take them: a point-to-point
** link's a and b, a tap's tapped node as a (b -1). */
void link_ends(const NtT_Link *link, int *a, int *b) {
    nt_link_end_ids_get(link, a, b);
    // The order matters: b is copied before it is overwritten. Ends of -1 and 7 on a tap become a
    // = 7 and b = -1.
    if (link && link->type == NtC_Link_Tap) *a = *b, *b = -1;
}

// Null for a bus and for unknown types, so a caller must rule these out before calling through the
// result.
NtT_End_Setter setter_of(int link_type) {
    switch (link_type) {
    case NtC_Link_Simplex: return nt_ptsimp_node_trx_set;
    case NtC_Link_Duplex: return nt_ptdup_node_trx_set;
    case NtC_Link_Tap: return nt_bustap_node_trx_set;
    default: return nullptr;
    }
}

int auto_trx_set(NtT_Link *link, int type) {
    // The type must be one that setter_of knows, since its result is called without a test. A link
    // of another type than asked for gives -1 unchanged.
    if (!link || link->type != type) return -1;
    int a, b, opts = 1;
    link_ends(link, &a, &b);
    return setter_of(type)(link, a, b, nullptr, nullptr, &opts);
}

} // namespace

extern "C" int nt_ptsimp_trx_set(NtT_Link *link_ptr) {
    KEL_FN("nt_ptsimp_trx_set");
    return auto_trx_set(link_ptr, NtC_Link_Simplex);
}

extern "C" int nt_ptdup_trx_set(NtT_Link *link_ptr) {
    KEL_FN("nt_ptdup_trx_set");
    return auto_trx_set(link_ptr, NtC_Link_Duplex);
}

extern "C" int nt_bustap_trx_set(NtT_Link *link_ptr) {
    KEL_FN("nt_bustap_trx_set");
    return auto_trx_set(link_ptr, NtC_Link_Tap);
}

extern "C" int nt_link_trx_choose(NtT_Link *link_ptr) {
    KEL_FN("nt_link_trx_choose");
    if (!link_ptr) return -1;
    // Done before the type test, so a bus gets the update too although it has no transceivers to
    // choose. For a tap this is the update of its own attributes, as its setter updates only the
    // bus.
    nt_attr_link_update(NtI_Model_Ptr, link_ptr, 0);
    if (link_ptr->type == NtC_Link_Bus) return -1;
    return auto_trx_set(link_ptr, link_ptr->type);
}

extern "C" int nt_link_trx_choose_prompt(NtT_Link *link_ptr, int options) {
    KEL_FN("nt_link_trx_choose_prompt");
    if (!link_ptr) return 1;
    nt_attr_link_update(NtI_Model_Ptr, link_ptr, 0);
    // Indexed by link type, so the rows must follow the NtC_Link_ values. The row of nulls is for
    // the kind that the test below turns away, and the last row has a single label because a tap
    // has one node.
    static const char *const labels[4][2] = {
        {"tx node", "rx node"}, {"node a", "node b"}, {nullptr, nullptr}, {"node", ""}};
    if (link_ptr->type < 0 || link_ptr->type > 3 || link_ptr->type == NtC_Link_Bus) return 1;
    int a, b;
    link_ends(link_ptr, &a, &b);
    nt_link_trx_nodes_choose(link_ptr, labels[link_ptr->type][0], labels[link_ptr->type][1], a, b,
                             setter_of(link_ptr->type), 1, options);
    return 1;
}

// With nodes at both ends the setter runs at once. With a subnet at either end, the node below it
// has to be asked for, so the work passes to the dialog together with the setter and its options.
extern "C" void nt_link_trx_nodes_choose(NtT_Link *link_ptr, const char *label_a,
                                         const char *label_b, int site_a, int site_b,
                                         NtT_End_Setter setter, int setter_options, int options) {
    KEL_FN("nt_link_trx_nodes_choose");
    assert(link_ptr && setter); /* callers pass a link of a kind that has a setter */
    NtT_Site *sa = site_of(site_a), *sb = site_of(site_b);
    // The id is tested first because the missing second end of a tap is -1 and has no site to look
    // at.
    bool a_sub = site_a >= 0 && is_subnet_site(sa), b_sub = site_b >= 0 && is_subnet_site(sb);
    if (!a_sub && !b_sub) {
        int opts = setter_options;
        setter(link_ptr, site_a, site_b, nullptr, nullptr, &opts); /* its result is not used */
        // Bit 1 of options asks for link creation to go on after the choice. It is handled here
        // only when no dialog is needed; otherwise options goes along to the dialog.
        if (options & 1) nt_link_create_restart();
        return;
    }
    // Allocated rather than local because the options are handed to the dialog and are not freed
    // here. If the allocation fails, no dialog opens and the link keeps its transceivers.
    int *word = static_cast<int *>(Kel_Alloc_Memory(sizeof(int)));
    if (!word) return;
    *word = setter_options;
    // The names are filled only for subnet ends. These strings end with this function, so the
    // pointers passed on hold only during the call that opens the dialog.
    std::string na = a_sub ? attr_text(sa->attr_obj, "name") : "";
    std::string nb = b_sub ? attr_text(sb->attr_obj, "name") : "";
    nt_link_trx_node_dbox_open(link_ptr, a_sub, site_a, label_a, na.c_str(), b_sub, site_b, label_b,
                               nb.c_str(), setter, word, options);
}

/* ------------------------------------------------------------------------
** Choosing again, attachment and hierarchical names
*/
namespace {

/* The end node and prefix a transceiver value names below the link's
** subnet; the end record's site when it names none. */
void end_recover(const NtT_Link *link, const std::string &value, int fallback, int *site,
                 std::string *prefix) {
    NtT_Site *s = nullptr;
    // The usual value is node path plus module: "lan1.n2.tx" is stripped to "lan1.n2", which names
    // the node. For a value of just "lan1.n2", stripping gives "lan1"; if that is a subnet it is
    // refused, and the whole value is tried next.
    std::string stripped = strip_tail(value);
    if (nt_site_find_by_name(NtI_Model_Ptr, link->parent_id, stripped.c_str(), &s) == 1 && s &&
        !is_subnet_site(s)) {
        *site = s->id;
        *prefix = stripped;
        return;
    }
    // This second match may be a subnet, unlike the first. The setters then refuse that end and
    // return -1.
    if (nt_site_find_by_name(NtI_Model_Ptr, link->parent_id, value.c_str(), &s) == 1 && s) {
        *site = s->id;
        *prefix = value;
        return;
    }
    *site = fallback;
    *prefix = value;
}

} // namespace

extern "C" void nt_link_trx_rechoose(NtT_Link *link_ptr, int options) {
    KEL_FN("nt_link_trx_rechoose");
    (void)options;
    // Stops before anything is deselected, so a link that can't be given new transceivers doesn't
    // lose those it has.
    if (!link_ptr || link_ptr->type == NtC_Link_Bus || !setter_of(link_ptr->type)) return;
    const char *va_name = link_ptr->type == NtC_Link_Duplex ? "transmitter a" : "transmitter";
    const char *vb_name = link_ptr->type == NtC_Link_Duplex    ? "transmitter b"
                          : link_ptr->type == NtC_Link_Simplex ? "receiver"
                                                               : nullptr;
    int ea, eb;
    link_ends(link_ptr, &ea, &eb);
    int a = -1, b = -1;
    std::string pa, pb;
    // The ends are read from the transceiver values rather than from the end record alone, because
    // the record may hold a subnet while the value names the node inside it. This must come before
    // the deselect, while the values still stand; pa and pb are copies.
    end_recover(link_ptr, attr_text(link_ptr->attr_obj, va_name), ea, &a, &pa);
    if (vb_name) end_recover(link_ptr, attr_text(link_ptr->attr_obj, vb_name), eb, &b, &pb);
    // Gives up the link's present transceivers before the search, which accepts free ones only, so
    // that they can be chosen again.
    nt_link_trxs_deselect(link_ptr);
    int opts = 1; /* free transceivers only */
    setter_of(link_ptr->type)(link_ptr, a, b, pa.c_str(), vb_name ? pb.c_str() : nullptr, &opts);
}

// Returns 1 if the site is an end of the link. A site in the link's own subnet is compared by id;
// one deeper down is compared by its path, since the end record then holds the enclosing subnet
// and only the transceiver value names the node.
extern "C" int nt_link_node_attached(NtT_Link *link_ptr, NtT_Site *site_ptr) {
    KEL_FN("nt_link_node_attached");
    if (!link_ptr || !site_ptr || link_ptr->type == NtC_Link_Bus) return 0;
    int a, b;
    link_ends(link_ptr, &a, &b);
    if (site_ptr->parent_id == link_ptr->parent_id)
        return site_ptr->id == a || (b != -1 && site_ptr->id == b) ? 1 : 0;
    const char *hname = nt_site_hname_get(site_ptr, link_ptr->parent_id);
    if (!hname) return 0;
    // Copied because the returned text lies in a static buffer that the next call to
    // nt_site_hname_get overwrites.
    std::string name = hname;
    const char *va = link_ptr->type == NtC_Link_Duplex ? "transmitter a" : "transmitter";
    const char *vb = link_ptr->type == NtC_Link_Duplex    ? "transmitter b"
                     : link_ptr->type == NtC_Link_Simplex ? "receiver"
                                                          : nullptr;
    if (a != -1 && strip_tail(attr_text(link_ptr->attr_obj, va)) == name) return 1;
    if (vb && b != -1 && strip_tail(attr_text(link_ptr->attr_obj, vb)) == name) return 1;
    return 0;
}

// Builds the site's name as seen from subnet_id by climbing the parents and putting each name in
// front. Node "n2" in "lan1", itself placed in subnet_id, gives "lan1.n2"; a site directly in
// subnet_id gives its bare name. The result is valid until the next call.
extern "C" const char *nt_site_hname_get(NtT_Site *site_ptr, int subnet_id) {
    KEL_FN("nt_site_hname_get");
    static char area[512];
    if (!site_ptr) return nullptr;
    std::string name = attr_text(site_ptr->attr_obj, "name");
    NtT_Site *cur = site_ptr;
    while (cur->parent_id != subnet_id) {
        NtT_Site *parent = cur->parent ? cur->parent : site_of(cur->parent_id);
        // The climb ran out of parents without meeting subnet_id, so the site does not lie below
        // it. nt_link_node_attached takes this null as not attached.
        if (!parent) return nullptr;
        name = attr_text(parent->attr_obj, "name") + "." + name;
        cur = parent;
    }
    snprintf(area, sizeof area, "%s", name.c_str()); /* longer names are cut at 511 */
    return area;
}
