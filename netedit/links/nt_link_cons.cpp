/*
** The link consistency check: the transmitters and receivers a link names
** are looked up in the node models of its ends and compared with each
** other and with the link for data rate and packet formats; every
** violation appends a block of message lines to the link's error text.
** Also the Check Links command over the whole model, the incorrect-link
** dialog, and the message blocks themselves.
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "nt_int.h"
#include "nt_links_util.h"

namespace {

// The mark of a rate that was not given. It is compared with ==, so code that clears a rate must
// store exactly this value.
const double kUnspec = ObjC_Unspec_Dbl;
// Two special lines of a format list. "all formatted" matches any format of the other list except
// "unformatted", which has to be named by both sides; see nt_packet_formats_intersect.
const char *const kAllFormatted = "all formatted";
const char *const kUnformatted = "unformatted";

/* ------------------------------------------------------------------------
** Small helpers
*/
using ntlinks::attr_text;
using ntlinks::strip_tail;
/* The node part of a transceiver name. */
inline std::string node_part(const std::string &name) { return strip_tail(name); }

// The format is a run-time string, so the number of %s in it must be matched by hand to the
// overload called. Results are cut at 4095 characters.
std::string fmt(const char *format, const std::string &a) {
    char buf[4096];
    snprintf(buf, sizeof buf, format, a.c_str());
    return buf;
}

std::string fmt(const char *format, const std::string &a, const std::string &b) {
    char buf[4096];
    snprintf(buf, sizeof buf, format, a.c_str(), b.c_str());
    return buf;
}

std::string fmt(const char *format, const std::string &a, const std::string &b,
                const std::string &c) {
    char buf[4096];
    snprintf(buf, sizeof buf, format, a.c_str(), b.c_str(), c.c_str());
    return buf;
}

/* A rate phrase: the format holds "%s ... %s (%g bps)" and its unspecified
** form replaces " (%g bps)" by " (unspecified)". */
std::string rate_phrase(const char *head, const std::string &kw, const std::string &name,
                        double rate, const char *tail) {
    char buf[4096];
    // For example head "and ", kw "bus receiver", name "n.rx", rate 9600 and tail ".\n" give "and
    // bus receiver n.rx (9600 bps)." and a line end. %g keeps six significant digits, so 1544000
    // shows as 1.544e+06.
    if (rate == kUnspec)
        snprintf(buf, sizeof buf, "%s%s %s (unspecified)%s", head, kw.c_str(), name.c_str(), tail);
    else
        snprintf(buf, sizeof buf, "%s%s %s (%g bps)%s", head, kw.c_str(), name.c_str(), rate, tail);
    return buf;
}

// A promoted value is not settled where it stands but on a site further up;
// nt_trx_promoted_values_get looks for it there. A missing value counts as not promoted.
bool promoted(const ObjT_Attr_Value *v) { return v && (v->flags & ObjC_Value_Promoted); }
// For message texts and the choice of their wording. Unlike rate_x it ignores promotion, so a
// caller that cares must test promoted() as well.
double rate_of(const ObjT_Attr_Value *v) { return v ? v->dval : kUnspec; }
/* A rate that counts: specified and not promoted. */
bool rate_x(const ObjT_Attr_Value *v) { return v && !promoted(v) && v->dval != kUnspec; }

// Reads the format list of a value. nt_trx_info_get and link_values install that list from the
// text before the rules run.
const KelT_Textlist *formats_of(const ObjT_Attr_Value *v) { return nd_chanobj_pf_list_get(v); }

/* The error text of the link, created when absent; null when memory runs
** out (the message is then lost, which is reported). */
KelT_Textlist *errors_of(NtT_Link *link) {
    // Creating the list has a meaning of its own: nt_model_link_consistency_check counts a link as
    // incorrect when cons_errors is not null, even if the list is empty. Call this only for a link
    // that has failed.
    if (!link->cons_errors) link->cons_errors = Kel_Textlist_Create();
    if (!link->cons_errors)
        Kel_Error_Print(2, KelS_Program_Name, "Insufficient memory to create object.",
                        "link consistency messages", nullptr);
    return link->cons_errors;
}

void lines_add(NtT_Link *link, const std::vector<std::string> &lines) {
    // The list is fetched, and so created, before the loop; without one the lines are dropped.
    KelT_Textlist *text = errors_of(link);
    for (size_t i = 0; text && i < lines.size(); i++) Kel_Textlist_Append(text, lines[i].c_str());
}

/* An owned intersection of two format lists. */
struct Common {
    // Null when the two lists share nothing, so users test empty() and not the count. It may be
    // passed on as an operand: a null list intersects to null again.
    KelT_Textlist *list;
    Common(const KelT_Textlist *a, const KelT_Textlist *b)
        : list(nt_packet_formats_intersect(a, b)) {}
    ~Common() { Kel_Textlist_Destroy(list); }
    // A copy would destroy the same list twice.
    Common(const Common &) = delete;
    Common &operator=(const Common &) = delete;
    bool empty() const { return !list || list->count == 0; }
};

/* The site an end of a link names: by id when the id is set (the record
** may have moved), else the end record's reference. */
NtT_Site *end_site(NtT_Model *model, int id, NtT_Site *ref) {
    // An id that is no longer in the model gives whatever the lookup returns, without falling back
    // on ref. The checks test the result for null before they use it.
    if (id >= 0) return nt_site_id_to_ptr(model, id);
    return ref;
}

/* Marks a model changed: the installed one through the editor. */
void model_changed(NtT_Model *model) {
    if (!model) return;
    // Only the installed model may go through nt_model_unsave, which takes no model argument; any
    // other model has its two flags cleared directly.
    if (model == NtI_Model_Ptr) {
        nt_model_unsave();
    } else {
        model->saved = 0;
        model->backed_up = 0;
    }
}

} // namespace

/* ========================================================================
** Message blocks
*/
extern "C" void nt_link_cons_pf_error_print(const KelT_Textlist *format_list,
                                            KelT_Textlist *text_list, const char *label) {
    // Writes to the list it is given and not to a link, so the caller decides where the block
    // goes. A null or empty format list still gets a line, "There are 0 packet formats for ...",
    // so that the reader sees which side has none.
    KEL_FN("nt_link_cons_pf_error_print");
    if (!text_list) return;
    std::string l = label ? label : "";
    if (!format_list || format_list->count == 0) {
        Kel_Textlist_Append(text_list, fmt("There are 0 packet formats for %s.\n", l).c_str());
        return;
    }
    Kel_Textlist_Append(text_list, fmt("The packet formats for %s are:\n", l).c_str());
    for (int i = 0; i < format_list->count; i++)
        Kel_Textlist_Append(text_list, fmt("%s\n", Kel_Textlist_Line_Get(format_list, i)).c_str());
}

extern "C" int nt_site_model_missing_error_print(NtT_Model *, NtT_Site *site, const char *link_name,
                                                 NtT_Link *link) {
    // The model parameter is unnamed and unused. The result is 1 in every case, also for a null
    // link, where nothing is written.
    KEL_FN("nt_site_model_missing_error_print");
    if (!link) return 1;
    lines_add(link, {fmt("Link (%s) is incorrect because the model for the", link_name),
                     fmt("node (%s) could not be read.\n",
                         attr_text(site ? site->attr_obj : nullptr, "name")),
                     "\n"});
    return 1;
}

// The kind is a set of bits: NtC_Lce_Bus picks the wording, the rest picks the block. Plain blocks
// fill lines and are appended at the end; the two packet format blocks write directly and return,
// because they mix their own lines with format lists. Returns 0 for a null link or an unknown
// kind, else 1.
extern "C" int nt_link_cons_error_print(NtT_Link *link, const char *link_name, const char *tx_name,
                                        const char *rx_name, const ObjT_Attr_Value *link_value,
                                        const ObjT_Attr_Value *tx_value,
                                        const ObjT_Attr_Value *rx_value, int kind) {
    KEL_FN("nt_link_cons_error_print");
    if (!link) return 0;
    const std::string kw = (kind & NtC_Lce_Bus) ? "bus" : "pt-to-pt";
    const std::string L = link_name ? link_name : "", T = tx_name ? tx_name : "",
                      R = rx_name ? rx_name : "";
    const std::string NL = "\n";
    // Shared ending of the "not attached" blocks for a transmitter and a receiver, whose first two
    // lines differ.
    const std::vector<std::string> not_attached_tail = {
        "enough interfaces of the necessary type.",
        NL,
        "Either change the model of one or both of the attached nodes",
        "or recreate the link and attach it to different nodes.",
        NL,
        NL};
    std::vector<std::string> lines;
    // The bus bit is masked off so that one case serves both wordings: NtC_Lce_No_Tx and
    // NtC_Lce_No_Tx | NtC_Lce_Bus end in the same block.
    switch (kind & ~NtC_Lce_Bus) {
    case NtC_Lce_Link_Model:
        lines = {fmt("Cannot read the link model for link (%s).\n", L), NL, NL};
        break;
    case NtC_Lce_No_Tx:
    case NtC_Lce_No_Rx: {
        bool tx = (kind & ~NtC_Lce_Bus) == NtC_Lce_No_Tx;
        lines = {fmt(tx ? "Link (%s) is not attached to a transmitter"
                        : "Link (%s) is not attached to a receiver",
                     L),
                 fmt("because the node %s does not support", node_part(tx ? T : R))};
        lines.insert(lines.end(), not_attached_tail.begin(), not_attached_tail.end());
        break;
    }
    case NtC_Lce_Pt_No_Rate:
    case NtC_Lce_Bus_No_Rate:
        lines = {fmt((kind & ~NtC_Lce_Bus) == NtC_Lce_Pt_No_Rate
                         ? "Link (%s), transmitter (%s) and receiver (%s)"
                         : "Bus (%s), transmitter (%s) and receiver (%s)",
                     L, T, R),
                 "must have at least one data rate specified or promoted.\n", NL};
        break;
    case NtC_Lce_Same_Node:
        lines = {fmt("The transmitter (%s) and receiver (%s)", T, R), "are not in the same node.\n",
                 NL};
        break;
    case NtC_Lce_Rate | NtC_Lce_Tx_Rx:
        lines = {fmt("Link (%s) is incorrect due to different", L),
                 rate_phrase("data rates between ", kw + " receiver", R, rate_of(rx_value), ""),
                 rate_phrase("and ", kw + " transmitter", T, rate_of(tx_value), ".\n"), NL};
        break;
    case NtC_Lce_Rate | NtC_Lce_Trx_Link: {
        // These are the stored rates, promoted or not, so equal numbers alone do not prove
        // agreement; the branches below test promotion separately.
        double lr = rate_of(link_value), tr = rate_of(tx_value), rr = rate_of(rx_value);
        lines = {fmt("Link (%s) is incorrect due to different", L),
                 rate_phrase("data rates between ", kw + " link", L, lr, "")};
        // Picks the shortest true wording. With link 1000, transmitter 2000 and receiver 3000,
        // none promoted, all three are named. With link 1000 and both ends 2000, the ends are
        // named as one pair. With link 1000, transmitter 2000 and receiver 1000, only the
        // transmitter is named against the link.
        bool none_promoted = !promoted(link_value) && !promoted(tx_value) && !promoted(rx_value);
        if (lr != tr && lr != rr && tr != rr && none_promoted) {
            lines.push_back(rate_phrase(", ", kw + " transmitter", T, tr, ""));
            lines.push_back(rate_phrase("and ", kw + " receiver", R, rr, ".\n"));
        } else if (tr == rr || promoted(tx_value) || promoted(rx_value)) {
            // The pair wording has room for one rate. When the receiver's is promoted the
            // transmitter's is shown, otherwise the receiver's, which covers a promoted
            // transmitter and the case of equal rates.
            double shown = promoted(rx_value) ? tr : rr;
            char buf[128];
            if (shown == kUnspec) snprintf(buf, sizeof buf, "and the unspecified");
            else snprintf(buf, sizeof buf, "and the %g bps", shown);
            lines.push_back(buf);
            lines.push_back(fmt("%s transmitter (%s) - receiver (%s) pair.\n", kw, T, R));
        } else if (rr == lr) {
            lines.push_back(rate_phrase("and ", kw + " transmitter", T, tr, ".\n"));
        } else {
            lines.push_back(rate_phrase("and ", kw + " receiver", R, rr, ".\n"));
        }
        lines.push_back(NL);
        break;
    }
    case NtC_Lce_Pkfmt | NtC_Lce_Tx_Rx: {
        // Fetched first because the format lists are appended straight to it; when memory runs out
        // there is nothing to write to, and 1 is still returned.
        KelT_Textlist *text = errors_of(link);
        if (!text) return 1;
        lines_add(link, {fmt("Link (%s) is incorrect due to the absence", L),
                         fmt("of common packet formats between %s transmitter %s", kw, T),
                         fmt("and %s receiver %s.\n", kw, R)});
        nt_link_cons_pf_error_print(formats_of(tx_value), text,
                                    fmt("%s transmitter %s", kw, T).c_str());
        nt_link_cons_pf_error_print(formats_of(rx_value), text,
                                    fmt("%s receiver %s", kw, R).c_str());
        Kel_Textlist_Append(text, NL.c_str());
        return 1;
    }
    case NtC_Lce_Pkfmt | NtC_Lce_Trx_Link: {
        KelT_Textlist *text = errors_of(link); /* present even when nothing is added */
        if (!text) return 1;
        // Each end is compared with the link by itself, to name the one that fails. Rule 4
        // compares all three at once and can fail where both of these succeed: transmitter {a, c},
        // receiver {b, c}, link {a, b} share a and b in pairs but nothing together. Then no text
        // is added, but the list made above still marks the link as incorrect.
        Common tx_common(formats_of(tx_value), formats_of(link_value));
        Common rx_common(formats_of(rx_value), formats_of(link_value));
        if (!tx_common.empty() && !rx_common.empty()) return 1;
        std::string which;
        if (tx_common.empty() && rx_common.empty())
            which = fmt("%s transmitter %s, ", kw, T) + fmt("%s receiver %s and ", kw, R) +
                    fmt("%s link %s.\n", kw, L);
        else if (rx_common.empty())
            which = fmt("%s receiver %s and ", kw, R) + fmt("%s link %s.\n", kw, L);
        else which = fmt("%s transmitter %s and ", kw, T) + fmt("%s link %s.\n", kw, L);
        lines_add(link, {fmt("Link (%s) is incorrect due to the absence", L),
                         "of common packet formats between", which});
        // The formats are listed for the ends that failed only, and then for the link, which is
        // part of the mismatch either way.
        if (tx_common.empty())
            nt_link_cons_pf_error_print(formats_of(tx_value), text,
                                        fmt("%s transmitter %s", kw, T).c_str());
        if (rx_common.empty())
            nt_link_cons_pf_error_print(formats_of(rx_value), text,
                                        fmt("%s receiver %s", kw, R).c_str());
        nt_link_cons_pf_error_print(formats_of(link_value), text, fmt("%s link %s", kw, L).c_str());
        return 1;
    }
    default: return 0;
    }
    lines_add(link, lines);
    return 1;
}

/* ========================================================================
** Packet format lists and transceiver information
*/
extern "C" KelT_Textlist *nt_packet_formats_intersect(const KelT_Textlist *list_a,
                                                      const KelT_Textlist *list_b) {
    // The result belongs to the caller, who destroys it; Common does so for the rules. Null means
    // nothing in common, and a null or empty operand gives null too: it is not read as "no
    // restriction".
    KEL_FN("nt_packet_formats_intersect");
    if (!list_a || !list_b || list_a->count == 0 || list_b->count == 0) return nullptr;
    KelT_Textlist *result = Kel_Textlist_Create();
    if (!result) return nullptr;
    const KelT_Textlist *selected = nullptr; /* a list "all formatted" stands for */
    for (int i = 0; i < list_a->count && !selected; i++) {
        const char *a = Kel_Textlist_Line_Get(list_a, i);
        // A wildcard stands for the whole other list, so comparing single lines can stop. When
        // both lists hold it, the result is taken from list_b if the wildcard in list_a is reached
        // first.
        if (Kel_String_Equal(a, kAllFormatted)) {
            selected = list_b;
            break;
        }
        for (int j = 0; j < list_b->count; j++) {
            const char *b = Kel_Textlist_Line_Get(list_b, j);
            if (Kel_String_Equal(b, kAllFormatted)) {
                selected = list_a;
                // Leaves the inner loop only; the outer loop ends because its condition tests
                // selected.
                break;
            }
            if (Kel_String_Equal(a, b)) {
                // The unique append keeps a format repeated in list_a from entering the result
                // twice.
                Kel_Textlist_Append_Unique(result, a);
                break;
            }
        }
    }
    if (selected) {
        Kel_Textlist_Transfer(result, selected);
        // The wildcard does not cover "unformatted". For {all formatted} and {x, unformatted} the
        // second list is selected, and "unformatted" is then removed because the first does not
        // name it, leaving {x}.
        if (Kel_Textlist_Line_Find(list_a, kUnformatted) < 0 ||
            Kel_Textlist_Line_Find(list_b, kUnformatted) < 0) {
            int pos;
            // Loops because the selected list may hold the line more than once.
            while ((pos = Kel_Textlist_Line_Find(result, kUnformatted)) >= 0)
                Kel_Textlist_Delete_Position(result, pos);
        }
    }
    // An empty result becomes null, so that "nothing in common" has a single form for callers.
    if (result->count == 0) {
        Kel_Textlist_Destroy(result);
        return nullptr;
    }
    return result;
}

// Has to run before nt_trx_info_get, which copies into these values, and be matched by
// nt_trx_info_reset; the Info struct below ties the two together.
extern "C" void nt_trx_info_init(NtT_Trx_Info *info) {
    KEL_FN("nt_trx_info_init");
    if (!info) return;
    obj_attr_value_init(&info->data_rate);
    obj_attr_value_init(&info->packet_formats);
    // Set after the general init so that a rate which is never filled in reads as unspecified and
    // is passed over by rate_x.
    info->data_rate.dval = kUnspec;
}

extern "C" void nt_trx_info_reset(NtT_Trx_Info *info) {
    KEL_FN("nt_trx_info_reset");
    if (!info) return;
    obj_attr_value_reset(&info->data_rate);
    obj_attr_value_reset(&info->packet_formats);
}

// Descends from a subnet to a node, using up the front of the path. From a subnet with path
// "lan.host.tx" it goes to child "lan", then "host", leaves "tx" in path and returns 2. A site
// that is already a node returns 0 with the path untouched. Both *site and path are changed in
// place, and after -1 they may be partly advanced, so pass copies. The path buffer must hold
// OBJC_TEXT_SIZE bytes.
extern "C" int nt_find_site(NtT_Model *model, NtT_Site **site, char *path) {
    KEL_FN("nt_find_site");
    if (!model || !site || !*site || !path) return -1;
    int levels = 0;
    while (NT_SITE_IS_SUBNET((*site)->type)) {
        char head[OBJC_TEXT_SIZE], rest[OBJC_TEXT_SIZE];
        if (Kel_Str_Head_Field(path, ".", head, sizeof head) < 0) return -1;
        Kel_Str_Tail_Field(path, ".", rest, sizeof rest);
        // The rest is built in its own buffer and then copied back, so that path is not read and
        // written by the same call.
        snprintf(path, OBJC_TEXT_SIZE, "%s", rest);
        levels++;
        NtT_Site *found = nullptr;
        for (int i = 0; i < model->site_list->count && !found; i++) {
            auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
            // Only direct children count, so the same name in another subnet does not match. The
            // test against *site keeps a site from being found as its own child.
            if (s->parent_id == (*site)->id && s != *site && attr_text(s->attr_obj, "name") == head)
                found = s;
        }
        if (!found) return -1;
        *site = found;
    }
    return levels;
}

/* Takes a value set on the site for a pending name. */
static void promoted_take(ObjT_Attr *attr, ObjT_Attr_Value *into, bool formats) {
    // A rate is one number and is copied whole. Formats need more care, because the rules read the
    // list and not the text.
    if (!formats) {
        obj_attr_value_copy(into, &attr->value);
        return;
    }
    const char *text = attr->value.text;
    if (!text || !*text) { /* the text is taken, the format list stays */
        Kel_Free_Memory(into->text);
        into->text = nullptr;
        if (text) {
            size_t n = strlen(text) + 1;
            into->text = static_cast<char *>(Kel_Alloc_Memory(n));
            if (into->text) memcpy(into->text, text, n);
        }
        return;
    }
    // A list already attached to the attribute is copied, so that each value has its own;
    // otherwise one is made from the text.
    ObjT_Gen_DS *ds =
        attr->value.aspec ? obj_gen_DS_copy(attr->value.aspec) : nd_chanobj_pf_gen_ds_create(text);
    if (ds) obj_value_aspec_set(into, ds);
    // The value came from the node model marked as promoted. Now that a site has supplied it, the
    // mark must go.
    into->flags &= ~ObjC_Value_Promoted;
}

extern "C" int nt_trx_promoted_values_get(NtT_Site *node_site, const char *module_name,
                                          NtT_Trx_Info *info) {
    KEL_FN("nt_trx_promoted_values_get");
    if (!node_site || !info) return -1;
    /* Pending names, looked up on the site reached so far; a subnet holds
    ** the promoted attributes of the sites below it under the child's name
    ** and a full stop in front of the child's own attribute name. */
    std::string name[2];
    ObjT_Attr_Value *value[2] = {&info->data_rate, &info->packet_formats};
    bool pending[2] = {promoted(value[0]), promoted(value[1])};
    std::string module = module_name ? module_name : "";
    name[0] = module + ".channel [0].data rate";
    name[1] = module + ".channel [0].packet formats";
    NtT_Site *site = node_site;
    ObjT_Attr *found[2] = {nullptr, nullptr};
    while (pending[0] || pending[1]) {
        // Both values climb together, one site per pass; one that is settled is skipped while the
        // other goes on.
        for (int k = 0; k < 2; k++) {
            if (!pending[k]) continue;
            if (obj_attr_obtain_by_name(site->attr_obj, name[k].c_str(), &found[k]) != 1 ||
                !found[k])
                return -1;
            // The Own flag marks a site that sets the value itself. Without it the attribute only
            // passes the question on to the parent.
            if (found[k]->value.flags & ObjC_Value_Own) {
                promoted_take(found[k], value[k], k == 1);
                pending[k] = false;
            }
        }
        // Tested before the parent, so that values settled on the top site are not treated as
        // unresolved by the block below.
        if (!pending[0] && !pending[1]) return 1;
        if (site->parent_id < 0 || !site->parent) {
            /* The top level ends the walk: a rate takes the top's value and
            ** stays promoted; formats take the number -1. */
            if (pending[0]) {
                // found[0] is valid here: a rate still pending was looked up on this very site in
                // this pass, or the function would have returned -1.
                obj_attr_value_copy(value[0], &found[0]->value);
                value[0]->flags |= ObjC_Value_Promoted;
            }
            if (pending[1]) value[1]->dval = -1;
            return 1;
        }
        // The prefix is the name of the site being left, so it must be read before site moves to
        // the parent.
        std::string child = attr_text(site->attr_obj, "name");
        for (int k = 0; k < 2; k++)
            if (pending[k]) name[k] = child + "." + name[k];
        site = site->parent;
    }
    return 1;
}

// Fills info with the rate and formats of one transceiver. Returns 0 when done, -1 when the path,
// module or attributes are not found, -2 when the node model cannot be read and -3 when a promoted
// value could not be followed. With -3 info already holds the node model's values, and the simplex
// and tap checks go on with them, while the duplex check stops.
extern "C" int nt_trx_info_get(NtT_Model *model, NtT_Site *site, const char *trx_path,
                               int module_kind, NtT_Trx_Info *info) {
    KEL_FN("nt_trx_info_get");
    if (!model || !site || !trx_path || !info) return -1;
    char path[OBJC_TEXT_SIZE];
    // The first field of the name is dropped, as the site it stands for is already given; the rest
    // is relative to that site. The copy also protects trx_path, since nt_find_site rewrites its
    // path.
    if (Kel_Str_Tail_Field(trx_path, ".", path, sizeof path) != 1) return -1;
    // A local pointer, because nt_find_site moves it down to the node.
    NtT_Site *node = site;
    if (nt_find_site(model, &node, path) < 0) return -1;
    NdT_Model *nd = nullptr;
    if (nt_node_base_model_read(attr_text(node->attr_obj, "model").c_str(), &nd) != 1) return -2;
    NdT_Module *module = nd_module_find_by_name(nd, module_kind, path);
    if (!module) return -1;
    ObjT_Attr *channel = nullptr, *rate = nullptr, *formats = nullptr;
    if (obj_attr_obtain_by_name(module->attr_obj, "channel", &channel) != 1 || !channel) return -1;
    obj_comp_attr_update(channel);
    // Only the first channel is compared, in step with the "channel [0]" names used for promoted
    // values.
    ObjT_Object *row = obj_comp_attr_row_get(channel, 0);
    if (!row || obj_attr_obtain_by_name(row, "data rate", &rate) != 1 ||
        obj_attr_obtain_by_name(row, "packet formats", &formats) != 1)
        return -1;
    // Copies, because the attributes belong to the node model while info is changed by the
    // promotion step and reset by its owner.
    obj_attr_value_copy(&info->data_rate, &rate->value);
    obj_attr_value_copy(&info->packet_formats, &formats->value);
    ObjT_Gen_DS *ds = nd_chanobj_pf_gen_ds_create(formats->value.text);
    if (ds) obj_value_aspec_set(&info->packet_formats, ds);
    // By now path holds only the module name, which is the start of the promoted attribute names.
    return nt_trx_promoted_values_get(node, path, info) == 1 ? 0 : -3;
}

/* ========================================================================
** Rules
*/
namespace {

/* Report of one rule failure, when the context asks for messages. */
void report_rule(NtT_Link_Cons_Report *report, const char *tx, const char *rx,
                 const ObjT_Attr_Value *lv, const ObjT_Attr_Value *tv, const ObjT_Attr_Value *rv,
                 int kind) {
    // The rules can run silently: without a report, without a link, or with report->report other
    // than 1, only the returned verdict tells of a failure.
    if (report && report->report == 1 && report->link)
        nt_link_cons_error_print(report->link, report->link_name, tx, rx, lv, tv, rv, kind);
}

/* Rules 1 to 4 for one direction (transmitter tx to receiver rx); rule 2
** only when with_link_rate.  Returns -1 when one failed. */
int direction_rules(const char *tx, const ObjT_Attr_Value *tr, const ObjT_Attr_Value *tf,
                    const char *rx, const ObjT_Attr_Value *rr, const ObjT_Attr_Value *rf,
                    const ObjT_Attr_Value *lr, const ObjT_Attr_Value *lf,
                    NtT_Link_Cons_Report *report, int base, int which) {
    // The argument which is a mask of rules: 1 compares the rates of the two ends, 2 the ends with
    // the link's rate, 4 the formats of the two ends, 8 those formats with the link's. 15 runs
    // them all. A failed rule does not stop the later ones, so one call may report several blocks.
    int result = 1;
    // An unspecified or promoted rate agrees with anything: 1000 against unspecified passes, 1000
    // against 2000 fails.
    if ((which & 1) && rate_x(tr) && rate_x(rr) && tr->dval != rr->dval) {
        report_rule(report, tx, rx, lr, tr, rr, base | NtC_Lce_Rate | NtC_Lce_Tx_Rx);
        result = -1;
    }
    // One end is enough to fail: link 1000, transmitter unspecified and receiver 2000 is a
    // violation. It is reported once even when both ends differ from the link.
    if ((which & 2) && rate_x(lr) &&
        ((rate_x(tr) && tr->dval != lr->dval) || (rate_x(rr) && rr->dval != lr->dval))) {
        report_rule(report, tx, rx, lr, tr, rr, base | NtC_Lce_Rate | NtC_Lce_Trx_Link);
        result = -1;
    }
    if (which & 12) {
        // Computed once for rules 4 and 8, since the second builds on the first.
        Common ends(formats_of(tf), formats_of(rf));
        if ((which & 4) && ends.empty()) {
            report_rule(report, tx, rx, lf, tf, rf, base | NtC_Lce_Pkfmt | NtC_Lce_Tx_Rx);
            result = -1;
        }
        if (which & 8) {
            // Starts from the formats common to the ends, so it asks for one format that all three
            // accept. When the ends share nothing this is empty too, and with both rules on two
            // blocks are reported.
            Common all(ends.list, formats_of(lf));
            if (all.empty()) {
                report_rule(report, tx, rx, lf, tf, rf, base | NtC_Lce_Pkfmt | NtC_Lce_Trx_Link);
                result = -1;
            }
        }
    }
    return result;
}

int same_node_rule(const char *tx, const char *rx, NtT_Link_Cons_Report *report) {
    // Compares the node parts of the names and does not look at the model. Two missing names count
    // as the same node.
    if (node_part(tx ? tx : "") == node_part(rx ? rx : "")) return 1;
    report_rule(report, tx, rx, nullptr, nullptr, nullptr, NtC_Lce_Same_Node);
    return -1;
}

} // namespace

extern "C" int
nt_ptsimp_link_consistency_alg(const ObjT_Attr_Value *tx_rate, const ObjT_Attr_Value *tx_pf,
                               const ObjT_Attr_Value *rx_rate, const ObjT_Attr_Value *rx_pf,
                               const ObjT_Attr_Value *link_rate, const ObjT_Attr_Value *link_pf,
                               NtT_Link_Cons_Report *report, int kind_base) {
    KEL_FN("nt_ptsimp_link_consistency_alg");
    // The names serve the messages only, so a caller that wants just the verdict may pass a null
    // report.
    const char *tx = report ? report->tx_name : nullptr, *rx = report ? report->rx_name : nullptr;
    return direction_rules(tx, tx_rate, tx_pf, rx, rx_rate, rx_pf, link_rate, link_pf, report,
                           kind_base, 15);
}

// Runs the four rules and then demands that both transceivers sit in one node, since a tap joins a
// single node to the bus. The names are parameters here because that last rule needs them even
// without a report.
extern "C" int nt_bustap_link_consistency_alg(const char *tx_name, const ObjT_Attr_Value *tx_rate,
                                              const ObjT_Attr_Value *tx_pf, const char *rx_name,
                                              const ObjT_Attr_Value *rx_rate,
                                              const ObjT_Attr_Value *rx_pf,
                                              const ObjT_Attr_Value *bus_rate,
                                              const ObjT_Attr_Value *bus_pf,
                                              NtT_Link_Cons_Report *report, int kind_base) {
    KEL_FN("nt_bustap_link_consistency_alg");
    int result = direction_rules(tx_name, tx_rate, tx_pf, rx_name, rx_rate, rx_pf, bus_rate, bus_pf,
                                 report, kind_base, 15);
    if (same_node_rule(tx_name, rx_name, report) != 1) result = -1;
    return result;
}

extern "C" int nt_ptdup_link_consistency_alg(
    const char *txa_name, const ObjT_Attr_Value *txa_rate, const ObjT_Attr_Value *txa_pf,
    const char *rxa_name, const ObjT_Attr_Value *rxa_rate, const ObjT_Attr_Value *rxa_pf,
    const char *txb_name, const ObjT_Attr_Value *txb_rate, const ObjT_Attr_Value *txb_pf,
    const char *rxb_name, const ObjT_Attr_Value *rxb_rate, const ObjT_Attr_Value *rxb_pf,
    const ObjT_Attr_Value *link_rate, const ObjT_Attr_Value *link_pf,
    NtT_Link_Cons_Report *report) {
    KEL_FN("nt_ptdup_link_consistency_alg");
    int result = 1;
    /* Each rule for A to B, then B to A, rule by rule. */
    for (int which : {1, 2, 4, 8}) {
        // Rule 2 has nothing to compare without a link rate that counts; direction_rules would
        // pass it as well.
        if (which == 2 && !rate_x(link_rate)) continue;
        // The directions cross over: transmitter a sends to receiver b here, and transmitter b to
        // receiver a below.
        if (direction_rules(txa_name, txa_rate, txa_pf, rxb_name, rxb_rate, rxb_pf, link_rate,
                            link_pf, report, 0, which) != 1)
            result = -1;
        if (direction_rules(txb_name, txb_rate, txb_pf, rxa_name, rxa_rate, rxa_pf, link_rate,
                            link_pf, report, 0, which) != 1)
            result = -1;
    }
    // Here the pairs are by end and not by direction: the transmitter and receiver of end a must
    // share a node, and likewise those of end b.
    if (same_node_rule(txa_name, rxa_name, report) != 1) result = -1;
    if (same_node_rule(txb_name, rxb_name, report) != 1) result = -1;
    return result;
}

// For a tap with only a transmitter or only a receiver: there is no second end, so just the rate
// and formats against the bus are checked. The name is read from report->tx_name for either role,
// and module_kind decides which word the message uses.
extern "C" int nt_bustap_single_trx_link_consistency_alg(
    const ObjT_Attr_Value *trx_rate, const ObjT_Attr_Value *trx_pf, const ObjT_Attr_Value *bus_rate,
    const ObjT_Attr_Value *bus_pf, NtT_Link_Cons_Report *report, int module_kind) {
    KEL_FN("nt_bustap_single_trx_link_consistency_alg");
    // The same conditions as in report_rule, repeated here because this function writes its own
    // wording instead of calling nt_link_cons_error_print.
    bool say = report && report->report == 1 && report->link;
    std::string role = module_kind == NdC_Module_Burx ? "receiver" : "transmitter";
    std::string bus = say && report->link_name ? report->link_name : "";
    std::string name = say && report->tx_name ? report->tx_name : "";
    int result = 1;
    if (rate_x(trx_rate) && rate_x(bus_rate) && trx_rate->dval != bus_rate->dval) {
        result = -1;
        if (say) {
            char a[4096], b[4096];
            snprintf(a, sizeof a, "data rates between bus link %s (%g bps)", bus.c_str(),
                     bus_rate->dval);
            snprintf(b, sizeof b, "and bus %s %s (%g bps)", role.c_str(), name.c_str(),
                     trx_rate->dval);
            lines_add(report->link,
                      {fmt("Link (%s) is incorrect due to different", bus), a, b, " "});
        }
    }
    Common common(formats_of(trx_pf), formats_of(bus_pf));
    if (common.empty()) {
        result = -1;
        if (say) {
            lines_add(report->link, {fmt("Link (%s) is incorrect due to the absence", bus),
                                     "of common packet formats between",
                                     fmt("bus %s %s and bus link %s.", role, name, bus)});
            // The list that lines_add has just written to, or null when it could not be created;
            // the last append tests for that.
            KelT_Textlist *text = errors_of(report->link);
            nt_link_cons_pf_error_print(formats_of(trx_pf), text,
                                        fmt("bus %s %s", role, name).c_str());
            nt_link_cons_pf_error_print(formats_of(bus_pf), text, fmt("bus link %s.", bus).c_str());
            if (text) Kel_Textlist_Append(text, " ");
        }
    }
    return result;
}

/* ========================================================================
** Per-kind checks
*/
namespace {

/* The link's rate and formats attributes (formats installed as a list);
** false when one is missing. */
bool link_values(NtT_Link *link, ObjT_Attr **rate, ObjT_Attr **formats, bool *rate_missing) {
    *rate_missing = obj_attr_obtain_by_name(link->attr_obj, "data rate", rate) != 1 || !*rate;
    // rate_missing tells the caller why the result is false: a missing rate gets a message,
    // missing formats end the check without one.
    if (*rate_missing) return false;
    if (obj_attr_obtain_by_name(link->attr_obj, "packet formats", formats) != 1 || !*formats)
        return false;
    // Has to happen before the rules run, because formats_of reads a list and not the text of the
    // attribute.
    nt_link_pkfmt_gen_DS_init(link);
    return true;
}

/* Transceiver information for the length of one check. */
struct Info {
    // The destructor resets the values, so the checks below can return at any point without
    // releasing them by hand.
    NtT_Trx_Info v;
    Info() { nt_trx_info_init(&v); }
    ~Info() { nt_trx_info_reset(&v); }
    Info(const Info &) = delete;
    Info &operator=(const Info &) = delete;
};

} // namespace

extern "C" void nt_ptsimp_link_consistency_check(NtT_Model *model, NtT_Link *link) {
    // Order of work: resolve both sites, drop old messages, read both transceivers, then compare
    // them with the link. Messages end up in link->cons_errors, which stays null when all is well.
    KEL_FN("nt_ptsimp_link_consistency_check");
    auto *e = nt_link_simplex_end(link);
    if (!model || !e) return;
    NtT_Site *src = end_site(model, e->src_site_id, e->src_site);
    NtT_Site *dest = end_site(model, e->dest_site_id, e->dest_site);
    if (!src || !dest) return;
    // Cleared only once both sites are known, so a link whose sites cannot be found keeps the
    // messages it had.
    nt_link_consistency_clear(link);
    std::string name = attr_text(link->attr_obj, "name");
    std::string tx = attr_text(link->attr_obj, "transmitter");
    std::string rx = attr_text(link->attr_obj, "receiver");
    Info ti, ri;
    bool said = false;
    int rt = nt_trx_info_get(model, src, tx.c_str(), NdC_Module_Pttx, &ti.v);
    if (rt == -1)
        nt_link_cons_error_print(link, name.c_str(), tx.c_str(), rx.c_str(), nullptr, nullptr,
                                 nullptr, NtC_Lce_No_Tx);
    if (rt == -2) nt_site_model_missing_error_print(model, src, name.c_str(), link);
    // Remembered instead of returning here, so that the receiver is looked up as well and one run
    // reports the problems of both ends.
    said = rt == -1 || rt == -2;
    int rr = nt_trx_info_get(model, dest, rx.c_str(), NdC_Module_Ptrx, &ri.v);
    if (rr == -1)
        nt_link_cons_error_print(link, name.c_str(), tx.c_str(), rx.c_str(), nullptr, nullptr,
                                 nullptr, NtC_Lce_No_Rx);
    if (rr == -2) nt_site_model_missing_error_print(model, dest, name.c_str(), link);
    said = said || rr == -1 || rr == -2;
    if (said) return;
    ObjT_Attr *rate = nullptr, *formats = nullptr;
    bool rate_missing = false;
    if (!link_values(link, &rate, &formats, &rate_missing)) {
        if (rate_missing)
            nt_link_cons_error_print(link, name.c_str(), tx.c_str(), rx.c_str(), nullptr, nullptr,
                                     nullptr, NtC_Lce_Pt_No_Rate);
        return;
    }
    // The leading 1 turns the messages on. The report only points into the local strings, so it
    // must not outlive this call.
    NtT_Link_Cons_Report report = {1, link, name.c_str(), tx.c_str(), rx.c_str()};
    nt_ptsimp_link_consistency_alg(&ti.v.data_rate, &ti.v.packet_formats, &ri.v.data_rate,
                                   &ri.v.packet_formats, &rate->value, &formats->value, &report, 0);
}

extern "C" void nt_ptdup_link_consistency_check(NtT_Model *model, NtT_Link *link) {
    KEL_FN("nt_ptdup_link_consistency_check");
    auto *e = nt_link_duplex_end(link);
    if (!model || !e) return;
    NtT_Site *a = end_site(model, e->a_site_id, e->a_site);
    NtT_Site *b = end_site(model, e->b_site_id, e->b_site);
    if (!a || !b) return;
    nt_link_consistency_clear(link);
    std::string name = attr_text(link->attr_obj, "name");
    std::string txa = attr_text(link->attr_obj, "transmitter a");
    std::string txb = attr_text(link->attr_obj, "transmitter b");
    std::string rxa = attr_text(link->attr_obj, "receiver a");
    std::string rxb = attr_text(link->attr_obj, "receiver b");
    Info i_txa, i_txb, i_rxa, i_rxb;
    // All four lookups are done before any message is written, so each missing transceiver is
    // reported in the same run.
    int r_txa = nt_trx_info_get(model, a, txa.c_str(), NdC_Module_Pttx, &i_txa.v);
    int r_txb = nt_trx_info_get(model, b, txb.c_str(), NdC_Module_Pttx, &i_txb.v);
    int r_rxa = nt_trx_info_get(model, a, rxa.c_str(), NdC_Module_Ptrx, &i_rxa.v);
    int r_rxb = nt_trx_info_get(model, b, rxb.c_str(), NdC_Module_Ptrx, &i_rxb.v);
    const char *n = name.c_str();
    // One lookup speaks for each end, the transmitter for a and the receiver for b, so a model
    // that fails for both transceivers of an end is reported once.
    if (r_txa == -2) nt_site_model_missing_error_print(model, a, n, link);
    if (r_rxb == -2) nt_site_model_missing_error_print(model, b, n, link);
    if (r_txa == -1)
        nt_link_cons_error_print(link, n, txa.c_str(), rxa.c_str(), nullptr, nullptr, nullptr,
                                 NtC_Lce_No_Tx);
    if (r_txb == -1)
        nt_link_cons_error_print(link, n, txb.c_str(), rxb.c_str(), nullptr, nullptr, nullptr,
                                 NtC_Lce_No_Tx);
    if (r_rxa == -1)
        nt_link_cons_error_print(link, n, txa.c_str(), rxa.c_str(), nullptr, nullptr, nullptr,
                                 NtC_Lce_No_Rx);
    if (r_rxb == -1)
        nt_link_cons_error_print(link, n, txb.c_str(), rxb.c_str(), nullptr, nullptr, nullptr,
                                 NtC_Lce_No_Rx);
    // Stricter than the simplex check: -3, a promoted value that could not be followed, ends the
    // check here too, without a message.
    if (r_txa != 0 || r_txb != 0 || r_rxa != 0 || r_rxb != 0) return;
    ObjT_Attr *rate = nullptr, *formats = nullptr;
    bool rate_missing = false;
    if (!link_values(link, &rate, &formats, &rate_missing)) {
        /* The link models define both; a link without them is reported as
        ** a point-to-point link without a rate, or left alone. */
        if (rate_missing)
            nt_link_cons_error_print(link, n, txa.c_str(), rxb.c_str(), nullptr, nullptr, nullptr,
                                     NtC_Lce_Pt_No_Rate);
        return;
    }
    // The names stay null because the duplex rules pass the right pair for each direction
    // themselves.
    NtT_Link_Cons_Report report = {1, link, n, nullptr, nullptr};
    nt_ptdup_link_consistency_alg(txa.c_str(), &i_txa.v.data_rate, &i_txa.v.packet_formats,
                                  rxa.c_str(), &i_rxa.v.data_rate, &i_rxa.v.packet_formats,
                                  txb.c_str(), &i_txb.v.data_rate, &i_txb.v.packet_formats,
                                  rxb.c_str(), &i_rxb.v.data_rate, &i_rxb.v.packet_formats,
                                  &rate->value, &formats->value, &report);
}

extern "C" void nt_bustap_link_consistency_check(NtT_Model *model, NtT_Link *link) {
    KEL_FN("nt_bustap_link_consistency_check");
    // Both transceivers are looked up from the one site of the tap, and their values are compared
    // with those of the bus, not of the tap itself.
    auto *e = nt_link_tap_end(link);
    if (!model || !e) return;
    NtT_Site *node = end_site(model, e->site_id, e->site);
    if (!node) return;
    nt_link_consistency_clear(link);
    std::string name = attr_text(link->attr_obj, "name");
    std::string tx = attr_text(link->attr_obj, "transmitter");
    std::string rx = attr_text(link->attr_obj, "receiver");
    Info ti, ri;
    int rt = nt_trx_info_get(model, node, tx.c_str(), NdC_Module_Butx, &ti.v);
    if (rt == -2) {
        nt_site_model_missing_error_print(model, node, name.c_str(), link);
        return;
    }
    int rr = nt_trx_info_get(model, node, rx.c_str(), NdC_Module_Burx, &ri.v);
    // For the receiver -2 counts as missing like -1. A result of -3 does not, as the values from
    // the node model can still be compared.
    bool tx_missing = rt == -1, rx_missing = rr != 0 && rr != -3;
    // One missing transceiver is allowed, because a tap may only send or only receive; the single
    // transceiver rules cover that case below. Only a tap with neither is an error.
    if (tx_missing && rx_missing) {
        nt_link_cons_error_print(link, name.c_str(), tx.c_str(), rx.c_str(), nullptr, nullptr,
                                 nullptr, NtC_Lce_No_Tx | NtC_Lce_Bus);
        nt_link_cons_error_print(link, name.c_str(), tx.c_str(), rx.c_str(), nullptr, nullptr,
                                 nullptr, NtC_Lce_No_Rx | NtC_Lce_Bus);
        return;
    }
    // The id comes first and the pointer is used only without one, as end_site does for sites.
    NtT_Link *bus = e->bus_id >= 0 ? nt_link_id_to_ptr(model, e->bus_id) : e->bus;
    if (!bus || !bus->attr_obj) return; /* a tap without its bus: nothing to compare with */
    std::string bus_name = attr_text(bus->attr_obj, "name");
    ObjT_Attr *rate = nullptr, *formats = nullptr;
    bool rate_missing = false;
    // The rate and formats are read from the bus, but messages are stored on the tap. The bus
    // itself is not checked or marked.
    if (!link_values(bus, &rate, &formats, &rate_missing)) {
        if (rate_missing)
            nt_link_cons_error_print(link, bus_name.c_str(), tx.c_str(), rx.c_str(), nullptr,
                                     nullptr, nullptr, NtC_Lce_Bus_No_Rate);
        return;
    }
    if (!tx_missing && !rx_missing) {
        NtT_Link_Cons_Report report = {1, link, bus_name.c_str(), tx.c_str(), rx.c_str()};
        nt_bustap_link_consistency_alg(tx.c_str(), &ti.v.data_rate, &ti.v.packet_formats,
                                       rx.c_str(), &ri.v.data_rate, &ri.v.packet_formats,
                                       &rate->value, &formats->value, &report, NtC_Lce_Bus);
        return;
    }
    bool tx_present = !tx_missing;
    // The name of the transceiver that exists goes into the transmitter slot even if it is a
    // receiver, because the single transceiver rules read it from there.
    NtT_Link_Cons_Report report = {1, link, bus_name.c_str(), tx_present ? tx.c_str() : rx.c_str(),
                                   nullptr};
    Info &one = tx_present ? ti : ri;
    nt_bustap_single_trx_link_consistency_alg(&one.v.data_rate, &one.v.packet_formats, &rate->value,
                                              &formats->value, &report,
                                              tx_present ? NdC_Module_Butx : NdC_Module_Burx);
}

extern "C" void nt_link_consistency_check(NtT_Model *model, NtT_Link *link) {
    KEL_FN("nt_link_consistency_check");
    if (!link) return;
    switch (link->type) {
    case NtC_Link_Simplex: nt_ptsimp_link_consistency_check(model, link); break;
    case NtC_Link_Duplex: nt_ptdup_link_consistency_check(model, link); break;
    case NtC_Link_Tap: nt_bustap_link_consistency_check(model, link); break;
    default: break; /* a bus is checked through its taps */
    }
}

extern "C" void nt_link_consistency_clear(NtT_Link *link) {
    KEL_FN("nt_link_consistency_clear");
    if (!link) return;
    Kel_Textlist_Destroy(link->cons_errors);
    // Null, not an empty list, is the sign of a link without errors.
    link->cons_errors = nullptr;
}

// Keeps the node part of each name and replaces the module: "lan.host.tx" becomes "lan.host.NONE",
// so the link still tells which node it belongs to.
extern "C" void nt_link_trxs_deselect(NtT_Link *link) {
    KEL_FN("nt_link_trxs_deselect");
    if (!link || !link->attr_obj) return;
    static const char *const pt[] = {"transmitter", "receiver", nullptr};
    static const char *const dup[] = {"transmitter a", "transmitter b", "receiver a", "receiver b",
                                      nullptr};
    // A duplex link has four names, a bus none, and the other types, taps included, have a
    // transmitter and a receiver.
    const char *const *names = link->type == NtC_Link_Duplex ? dup
                               : link->type == NtC_Link_Bus  ? nullptr
                                                             : pt;
    for (int i = 0; names && names[i]; i++) {
        std::string v = node_part(attr_text(link->attr_obj, names[i])) + ".NONE";
        obj_attr_set_str(link->attr_obj, names[i], 0, v.c_str());
    }
}

/* ========================================================================
** Check Links
*/
namespace {

/* Steps of the progress bar over count links. */
int progress_step(int count) { return count <= 50 ? 1 : count / 50; }

void progress_at(int index, int count, int step) {
    // The step must be at least 1 for the remainder, which progress_step ensures: 50 links give 1,
    // 120 give 2. With 120 the bar moves at 0, 2, 4 and so on, and once more at the last index,
    // 119.
    if (index % step == 0 || index == count - 1) Hux_Progress_Bar_Advance(step);
}

bool check_on(HuxT_Dbox *d, const char *name) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(d, name);
    return c && reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)) != 0;
}

// Null means that the button could not be created or added. The rectangle is passed by value so
// that callers can write it in place.
HuxT_Control *button_add(HuxT_Dbox *d, const char *name, HuxT_Bbox rect, const char *label,
                         HuxT_Ctl_Proc proc, const char *s1, const char *s2) {
    HuxT_Control *c = Hux_Ctl_Button_Create(name, &rect, 0, label, proc);
    if (!c || Hux_Dbox_Ctl_Add(d, c) != 1) return nullptr;
    Hux_Ctl_Strings_Set(c, s1, s2, nullptr, nullptr);
    return c;
}

void checkbox_add(HuxT_Dbox *d, const char *name, HuxT_Bbox rect, const char *label, int on,
                  const char *s1, const char *s2) {
    HuxT_Control *c = Hux_Ctl_Checkbox_Create(name, &rect, 1, label, on);
    if (!c || Hux_Dbox_Ctl_Add(d, c) != 1) return;
    // Both boxes get the same handler, which makes them behave as one choice of two.
    Hux_Ctl_Action_Set(c, 0, nt_link_cons_radio_select_op);
    Hux_Ctl_Strings_Set(c, s1, s2, nullptr, nullptr);
}

} // namespace

extern "C" int nt_link_cons_draw_hndl(HuxT_Dbox *, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_link_cons_draw_hndl");
    // Draws nothing and reports success; it is installed as action 4 of the Check Links dialog.
    return 1;
}

extern "C" void nt_check_links(void) {
    KEL_FN("nt_check_links");
    HuxT_Bbox rect = {20, 20, 10, 10};
    HuxT_Dbox *d = Hux_Dbox_Create("Check Links", &rect, 17, nullptr);
    if (!d) {
        Kel_Error_Print(1, "Check Links", "Dialog box could not be created.", nullptr, nullptr);
        return;
    }
    // The option used last: 0 for verifying, 1 for choosing transceivers. nt_link_cons_ok_op
    // stores it, and 0 is used when there is no environment state.
    int choice = NtI_Env_State_Ptr ? NtI_Env_State_Ptr->check_links_choice : 0;
    Hux_Dbox_Action_Set(d, 4, nt_link_cons_draw_hndl);
    Hux_Dbox_Help_Card_Set(d, "link_consistency");
    HuxT_Control *ok =
        button_add(d, "OK", {210, 80, 290, 105}, "OK", nt_link_cons_ok_op, "", "Perform Action");
    if (ok) Hux_Dbox_Ctl_Default_Set(d, ok);
    button_add(d, "Cancel", {120, 80, 200, 105}, "Cancel", nt_link_cons_cancel_op, "",
               "Cancel Operation");
    checkbox_add(d, "check", {20, 10, 270, 35}, "Verify Links", choice == 0,
                 "Check All Links for Consistency with Attached Transceivers", "Choose Option");
    checkbox_add(d, "choose", {20, 45, 290, 70}, "Choose Transceivers for Selected Links",
                 choice == 1, "Choose Transceivers for Selected Links", "Choose Option");
    Hux_Dbox_Show(d);
    Hux_Restore_Button();
}

extern "C" int nt_link_cons_radio_select_op(HuxT_Control *control) {
    KEL_FN("nt_link_cons_radio_select_op");
    HuxT_Dbox *d = Hux_Ctl_Owner(control);
    for (const char *name : {"check", "choose"}) {
        HuxT_Control *c = Hux_Dbox_Ctl_Get(d, name);
        if (!c) continue;
        // The comparison yields 1 for the clicked box and 0 for the other, so after a click
        // exactly one is on, also when the clicked box was on before.
        Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(c == control)));
        Hux_Ctl_Refresh(c);
    }
    return 1;
}

extern "C" int nt_link_cons_ok_op(HuxT_Control *control) {
    KEL_FN("nt_link_cons_ok_op");
    HuxT_Dbox *d = Hux_Ctl_Owner(control);
    Hux_Set_Cursor(1, 3);
    Hux_Force_Gfx();
    // The boxes are read while the dialog still exists; it is destroyed only after the work. If
    // neither box is on, the dialog just closes.
    if (check_on(d, "check")) {
        // Stored before the work starts, so the next dialog opens with this option. Cancel does
        // not store it.
        if (NtI_Env_State_Ptr) NtI_Env_State_Ptr->check_links_choice = 0;
        nt_model_link_consistency_check(NtI_Model_Ptr);
    } else if (check_on(d, "choose")) {
        if (NtI_Env_State_Ptr) NtI_Env_State_Ptr->check_links_choice = 1;
        nt_selected_links_trx_choose(NtI_Model_Ptr);
    }
    Hux_Set_Cursor(1, 0);
    Hux_Force_Gfx();
    Hux_Dbox_Destroy(d);
    Hux_Reset();
    return 1;
}

extern "C" int nt_link_cons_cancel_op(HuxT_Control *control) {
    KEL_FN("nt_link_cons_cancel_op");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(control));
    return 1;
}

// Checks every link of the model and returns how many are incorrect. As a side effect it changes
// the selection: sites are dropped and links with messages are selected, so Choose Transceivers
// can be run on them next.
extern "C" int nt_model_link_consistency_check(NtT_Model *model) {
    KEL_FN("nt_model_link_consistency_check");
    if (!model || !model->link_list) return 0;
    int count = model->link_list->count, step = progress_step(count);
    Hux_Progress_Bar_Start("Performing Link Consistency Check", count);
    nt_selection_touch();
    for (int i = 0; i < model->site_list->count; i++)
        static_cast<NtT_Site *>(model->site_list->items[i])->selected = 0;
    for (int i = 0; model->annot_list && i < model->annot_list->count; i++) {
        auto *a = static_cast<AnnotT_Obj *>(model->annot_list->items[i]);
        // Deselects each annotation except the one whose id is the current subnet.
        Annot_Set_Selection(a, -1, a->id == model->current_subnet ? 1 : 0);
    }
    int incorrect = 0;
    for (int i = 0; i < count; i++) {
        progress_at(i, count, step);
        auto *link = static_cast<NtT_Link *>(model->link_list->items[i]);
        // The attributes are brought up to date first, since the check reads its names and values
        // from them. A link for which this fails counts as incorrect and is not checked further.
        if (nt_attr_link_update(model, link, 0) != 1) {
            incorrect++;
            std::string name = attr_text(link->attr_obj, "name");
            nt_link_cons_error_print(link, name.c_str(), nullptr, nullptr, nullptr, nullptr,
                                     nullptr, NtC_Lce_Link_Model);
            continue;
        }
        nt_link_consistency_check(model, link);
        // The presence of the list decides, not its length, so a link that failed without any text
        // is selected and counted too.
        link->selected = link->cons_errors ? 1 : 0;
        if (link->selected) nt_selection_note(1, link);
        if (link->cons_errors) incorrect++;
    }
    Hux_Progress_Bar_End();
    Kel_Ring(incorrect ? 1 : 0);
    char text[128];
    if (incorrect == 0) snprintf(text, sizeof text, "All links are connected properly.");
    else if (incorrect == 1) snprintf(text, sizeof text, "1 incorrect link was found.");
    else snprintf(text, sizeof text, "%d incorrect links were found.", incorrect);
    Hux_Msg(1, text, nullptr, nullptr);
    return incorrect;
}

extern "C" void nt_selected_links_trx_choose(NtT_Model *model) {
    KEL_FN("nt_selected_links_trx_choose");
    if (!model || !model->link_list) return;
    int count = model->link_list->count, step = progress_step(count);
    Hux_Progress_Bar_Start("Performing Transceiver Selection", count);
    for (int i = 0; i < count; i++) {
        progress_at(i, count, step);
        auto *link = static_cast<NtT_Link *>(model->link_list->items[i]);
        // Only selected links are touched; the rest keep both their transceivers and their
        // messages.
        if (!link->selected) continue;
        nt_link_trx_rechoose(link, 0);
        // The old messages describe the transceivers just replaced. No new check is run here, so a
        // link without messages is not thereby shown to be consistent.
        nt_link_consistency_clear(link);
        model_changed(model);
    }
    Hux_Progress_Bar_End();
}

extern "C" void nt_model_link_consistency_clear(NtT_Model *model) {
    KEL_FN("nt_model_link_consistency_clear");
    // The loop condition also covers a null model and a model without a link list.
    for (int i = 0; model && model->link_list && i < model->link_list->count; i++)
        nt_link_consistency_clear(static_cast<NtT_Link *>(model->link_list->items[i]));
}

/* ------------------------------------------------------------------------
** The incorrect-link dialog.  It names its link by model and id, never by
** a kept pointer alone: when the link was cut, or its model replaced or
** closed, while the dialog was open, the buttons find nothing and only
** close the dialog.
*/
namespace {

struct Incorrect_Link_State {
    NtT_Model *model; /* compared, never followed unless it is the installed model */
    int link_id;
    NtT_Link *link; /* the record when the dialog opened, to tell a reused id */
};

/* The dialog's link if it is still in the installed model, else null. */
NtT_Link *incorrect_link_of(HuxT_Dbox *d) {
    auto *st = static_cast<Incorrect_Link_State *>(Hux_Dbox_State_Get(d));
    // The stored model is only compared as a pointer, so it does no harm if that model has since
    // been closed.
    if (!st || !NtI_Model_Ptr || st->model != NtI_Model_Ptr) return nullptr;
    NtT_Link *link = nt_link_id_to_ptr(NtI_Model_Ptr, st->link_id);
    // An id may have been given to a new link after the old one was cut. Comparing the record as
    // well keeps the dialog from clearing the messages of a different link.
    return link == st->link ? link : nullptr;
}

int incorrect_link_state_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    // Called when the dialog goes, by whichever button; it frees the state allocated in
    // nt_link_consistency_message_display. The pointer is then cleared so that a later lookup
    // finds null and not freed memory.
    Kel_Free_Memory(Hux_Dbox_State_Get(d));
    Hux_Dbox_State_Set(d, nullptr);
    return 1;
}

/* The link's path in canvas pixels of the current subnet's view. */
void link_canvas_path(NtT_Model *model, NtT_Link *link, HuxT_Path *path) {
    // Zeroed before the early returns, so that the caller can always measure and release the path,
    // even when no point was added.
    memset(path, 0, sizeof *path);
    NtT_Site *sub = nt_current_subnet(model);
    if (!sub || !sub->subnet_data || !link->path) return;
    for (int i = 0; i < link->path->count; i++) {
        auto *c = static_cast<NtT_Coord *>(link->path->items[i]);
        HuxT_Point p;
        nt_unit_to_virtual(sub->subnet_data, c->x, c->y, &p);
        Hux_Path_Point_Append(path, p.x, p.y);
    }
}

/* Draws the link in the current subnet (exclusive or) when it is shown. */
void link_redraw(NtT_Model *model, NtT_Link *link) {
    NtT_Site *sub = nt_current_subnet(model);
    // Exclusive-or drawing undoes itself when repeated, so a change of look takes two calls: one
    // with the old state to erase, one with the new state to draw.
    if (sub && link->parent_id == sub->id) nt_link_draw(model, sub->subnet_data, link, &NtI_Org, 0);
}

} // namespace

extern "C" void nt_link_consistency_message_display(NtT_Link *link) {
    KEL_FN("nt_link_consistency_message_display");
    NtT_Model *model = NtI_Model_Ptr;
    if (!link || !model) return;
    HuxT_Path path;
    link_canvas_path(model, link, &path);
    // Preset in case the path has no points to take a centre from.
    HuxT_Point centre = {0, 0};
    Huxrel_Longpath_Center_Get(&path, &centre);
    Hux_Path_Points_Dealloc(&path);
    static HuxT_Icon *red_x = nullptr;
    // The icon is kept between calls and is looked up again only while it has not been found.
    // Without it a size of 16 by 16 is assumed below.
    if (!red_x) red_x = Hux_Find_Icon("red_x", 1);
    int w = red_x ? red_x->width : 16, h = red_x ? red_x->height : 16;
    HuxT_Bbox rect;
    // Places the dialog just under the icon at the middle of the link. With a 16 by 16 icon and
    // centre (100, 200), x1 is 92 and y1 is 200 + 8 + 16 = 224.
    rect.x1 = centre.x - w / 2;
    rect.y1 = centre.y + h / 2 + 16;
    rect.x2 = rect.x1 + 10;
    rect.y2 = rect.y1 + 10;
    auto *st = static_cast<Incorrect_Link_State *>(Kel_Alloc_Memory(sizeof(Incorrect_Link_State)));
    if (!st) return;
    st->model = model;
    st->link_id = link->id;
    st->link = link;
    std::string title = "Incorrect Link: " + attr_text(link->attr_obj, "name");
    HuxT_Dbox *d = Hux_Dbox_Create(title.c_str(), &rect, 17, st);
    if (!d) {
        // The handler that frees the state is not installed yet, so it must be freed here. From
        // the Hux_Dbox_Action_Set call on, destroying the dialog does it.
        Kel_Free_Memory(st);
        Kel_Error_Print(1, "Incorrect Link", "Dialog box could not be created.", nullptr, nullptr);
        return;
    }
    Hux_Dbox_Action_Set(d, 6, incorrect_link_state_destroy);
    Hux_Dbox_Help_Card_Set(d, "link_inconsistency");
    HuxT_Bbox area = {10, 10, 470, 210};
    // Stands in when the link has no messages, so that the edit area is given a list in either
    // case. Only this temporary one is destroyed below; the link keeps its own.
    KelT_Textlist *empty = link->cons_errors ? nullptr : Kel_Textlist_Create();
    HuxT_Control *edit = Hux_Ctl_Edit_Area_Create("edit_area", &area, 23, 99,
                                                  link->cons_errors ? link->cons_errors : empty);
    Kel_Textlist_Destroy(empty);
    if (edit) Hux_Dbox_Ctl_Add(d, edit);
    HuxT_Control *close =
        button_add(d, "close", {380, 220, 470, 244}, "Close", nt_link_cons_dbox_close,
                   "Close Incorrect Links Information", "Close");
    if (close) Hux_Dbox_Ctl_Default_Set(d, close);
    button_add(d, "clear", {160, 220, 250, 244}, "Clear", nt_link_cons_dbox_clear,
               "Clear Incorrect Link Information", "Clear Errors");
    button_add(d, "clear all", {270, 220, 360, 244}, "Clear All", nt_link_cons_dbox_clear_all,
               "Clear inconsistency information for all links", "Clear Inconsistency");
    Hux_Dbox_Show(d);
}

extern "C" int nt_link_cons_dbox_close(HuxT_Control *control) {
    KEL_FN("nt_link_cons_dbox_close");
    // Closing leaves the messages on the link, so they can be shown again; only Clear and Clear
    // All remove them.
    Hux_Dbox_Destroy(Hux_Ctl_Owner(control));
    return 1;
}

extern "C" int nt_link_cons_dbox_clear(HuxT_Control *control) {
    KEL_FN("nt_link_cons_dbox_clear");
    HuxT_Dbox *d = Hux_Ctl_Owner(control);
    Hux_Dbox_Hide(d);
    // The link is looked up afresh at each click, as it may be gone by now; then the dialog only
    // closes.
    if (NtT_Link *link = incorrect_link_of(d)) {
        // Drawn once before the clearing and once after it: the first call must still see the
        // messages to erase the link as it was shown, the second draws it without them.
        link_redraw(NtI_Model_Ptr, link);
        nt_link_consistency_clear(link);
        link_redraw(NtI_Model_Ptr, link);
    }
    Hux_Dbox_Destroy(d);
    return 1;
}

extern "C" int nt_link_cons_dbox_clear_all(HuxT_Control *control) {
    KEL_FN("nt_link_cons_dbox_clear_all");
    HuxT_Dbox *d = Hux_Ctl_Owner(control);
    Hux_Dbox_Hide(d);
    // Works on the model installed at the time of the click and does not need the dialog's own
    // link, so it also serves after that link was cut.
    nt_model_link_consistency_clear(NtI_Model_Ptr);
    Hux_Reset();
    Hux_Dbox_Destroy(d);
    return 1;
}
