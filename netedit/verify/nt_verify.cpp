/*
** Verification elements of the network editor: sites, links, the
** clipboard, the network model and the editor's environment record,
** dumped as labelled lines through the toolkit's verification facility;
** the click handler that picks a site or link of the current subnet and
** the translator that finds one again by its name in the whole model.
** The record dumps of sites, links, subnet data and environment parts are
** exported for the probe and project editors, which dump network models
** of their own.
*/
#include <stdio.h>

#include <string>

#include "cavo.h"
#include "edskel.h"
#include "nt_int.h"

namespace {

// Whole-label comparison, used where "Full" must not count as a match or where only one exact word
// will do. Sections that "Full" also opens are asked for through eds_verify_runs instead.
bool is(const char *option, const char *label) { return eds_verify_is(option, label); }

// A list that was never created counts as empty, so the loops over members need no null check of
// their own.
int count_of(const KelT_Ll_Desc *list) { return list ? list->count : 0; }

// The list stores untyped pointers, so the caller must name the type that the list really holds.
// Neither the list nor the index is checked here; i has to stay below count_of(list).
template <typename T> T *item(const KelT_Ll_Desc *list, int i) {
    return static_cast<T *>(list->items[i]);
}

// Gives the name search one function signature for both kinds of object: the translator passes the
// NtT_Link or the NtT_Site instance along with the matching list.
template <typename T> ObjT_Object *attr_obj_of(void *o) { return static_cast<T *>(o)->attr_obj; }

// Passed along with the pick and the name search for links, and shown when a link's name can not
// be read. The wording for sites below is compared literally by the tests.
const char *const kNoLinkName = "Can not find the name of the link";
const char *const kNoSiteName = "Can not find the name of the site";

/* Every site (or link) of the list in full, as "<pref>:<kind> (<i>)"; with
** selected_only, those whose selection word is 1, i still counting the
** whole list. */
template <typename T>
void members_dump(const char *pref, const char *kind, const KelT_Ll_Desc *list, bool selected_only,
                  void (*dump)(const char *, T *, const char *, KelT_Textlist *),
                  KelT_Textlist *tl_ptr) {
    // The index is taken from the whole list even when members are skipped. With members 1 and 3
    // selected out of four, the labels are "(1)" and "(3)", so a number in the "Selected *"
    // section can be looked up in the "Sites *" or "Links *" section.
    for (int i = 0; i < count_of(list); i++)
        if (!selected_only || item<T>(list, i)->selected == 1)
            dump(eds_verify_member(pref, kind, i).c_str(), item<T>(list, i), "Full", tl_ptr);
}

/* The subnet data of a subnet site under sub, or the zero pointer line. */
void subnet_part(const char *pref, const std::string &sub, NtT_Site *site, KelT_Textlist *tl_ptr) {
    // The data goes under sub, but the zero line goes under the site's own prefix:
    // "Site:Subnet:bkg_draw: ..." against "Site:subnet site data ptr: 0". The subnet dump prints
    // nothing for a null record, so without this branch a subnet lacking its data would look like
    // an ordinary node.
    if (site->subnet_data) Nt_Verify_Subnet_Data_Dump(sub.c_str(), site->subnet_data, tl_ptr);
    else Hux_Verify_Append_Int((std::string(pref) + ":").c_str(), "subnet site data ptr", tl_ptr, 0);
}

// Works as subnet_part does, with one difference: the dump of present mobile data is empty. The
// zero line is therefore the only visible sign, and its absence means that the data is there.
void mobile_part(const char *pref, const std::string &sub, NtT_Site *site, KelT_Textlist *tl_ptr) {
    if (site->mobile_data) Nt_Verify_Mob_Data_Dump(sub.c_str(), site->mobile_data, tl_ptr);
    else Hux_Verify_Append_Int((std::string(pref) + ":").c_str(), "mobile site data ptr", tl_ptr, 0);
}

// Sites keep their icons as untyped pointers to HuxT_Icon. A site without an icon yields null,
// which the caller takes as "print no line".
const char *icon_name(void *icon) { return icon ? static_cast<HuxT_Icon *>(icon)->name : nullptr; }

} // namespace

/* ------------------------------------------------------------------------
** Records held by sites and links
*/
extern "C" void Nt_Verify_Ptsimp_Data_Dump(const char *pref, NtT_Link_Simplex_End *state_ptr,
                                           KelT_Textlist *tl_ptr) {
    // The record dumps accept null and print nothing, so a link whose end data is absent still
    // gets its general lines and no line for the ends.
    if (!state_ptr) return;
    // The prefix ends in a colon and the label follows it directly, so "Link:Simplex" and
    // "src_site_id" come out as "Link:Simplex:src_site_id: " and the value.
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Int(p.c_str(), "src_site_id", tl_ptr, state_ptr->src_site_id);
    Hux_Verify_Append_Int(p.c_str(), "dest_site_id", tl_ptr, state_ptr->dest_site_id);
}

// Both ends are given by site id, not by name. For a duplex link they are labelled a and b, since
// neither is the source.
extern "C" void Nt_Verify_Ptdup_Data_Dump(const char *pref, NtT_Link_Duplex_End *state_ptr,
                                          KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Int(p.c_str(), "a_site_id", tl_ptr, state_ptr->a_site_id);
    Hux_Verify_Append_Int(p.c_str(), "b_site_id", tl_ptr, state_ptr->b_site_id);
}

// A bus has no sites of its own to show; they hang on it through tap links, whose records carry
// the bus id.
extern "C" void Nt_Verify_Bus_Data_Dump(const char *pref, NtT_Link_Bus_End *state_ptr,
                                        KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    Hux_Verify_Append_Int((std::string(pref) + ":").c_str(), "blank", tl_ptr, state_ptr->blank);
}

// Ties a site to a bus: the id of the bus link, the id of the site and the segment value, in that
// order.
extern "C" void Nt_Verify_Tap_Data_Dump(const char *pref, NtT_Link_Tap_End *state_ptr,
                                        KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Int(p.c_str(), "bus_id", tl_ptr, state_ptr->bus_id);
    Hux_Verify_Append_Int(p.c_str(), "site_id", tl_ptr, state_ptr->site_id);
    Hux_Verify_Append_Int(p.c_str(), "link_seg", tl_ptr, state_ptr->link_seg);
}

// One point of a link's path. It is reached through eds_verify_each, which numbers the points, as
// in "Link:Coordinate (1):x: -60".
extern "C" void Nt_Verify_Coord_Dump(const char *pref, NtT_Coord *state_ptr, KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Double(p.c_str(), "x", tl_ptr, state_ptr->x);
    Hux_Verify_Append_Double(p.c_str(), "y", tl_ptr, state_ptr->y);
    Hux_Verify_Append_Double(p.c_str(), "z", tl_ptr, state_ptr->z);
}

/* A mobile site's record holds nothing worth a line. */
extern "C" void Nt_Verify_Mob_Data_Dump(const char *, void *, KelT_Textlist *) {}

// One view of a subnet background. The views are numbered by eds_verify_each, so that a first view
// reads "Site:Subnet:bkg_desc:map view (0):minx_x: " and its value.
extern "C" void Nt_Verify_Map_View_Dump(const char *pref, NtT_Map_View *state_ptr,
                                        KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Double(p.c_str(), "minx_x", tl_ptr, state_ptr->minx_x);
    Hux_Verify_Append_Double(p.c_str(), "minx_y", tl_ptr, state_ptr->minx_y);
    Hux_Verify_Append_Double(p.c_str(), "sbar_x", tl_ptr, state_ptr->sbar_x);
    Hux_Verify_Append_Double(p.c_str(), "sbar_y", tl_ptr, state_ptr->sbar_y);
    Hux_Verify_Append_Double(p.c_str(), "grid_step", tl_ptr, state_ptr->grid_step);
    Hux_Verify_Append_Double(p.c_str(), "resolution", tl_ptr, state_ptr->resolution);
    Hux_Verify_Append_Int(p.c_str(), "grid_style", tl_ptr, state_ptr->grid_style);
    Hux_Verify_Append_Int(p.c_str(), "grid_color", tl_ptr, state_ptr->grid_color);
}

// Lists the views first and then the name of the map. A background without a map simply has no map
// line, unlike the zero pointer lines used for missing site data.
extern "C" void Nt_Verify_Bkg_Desc_Dump(const char *pref, NtT_Bkg_Desc *state_ptr,
                                        KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    eds_verify_each(pref, "map view", state_ptr->views, Nt_Verify_Map_View_Dump, tl_ptr);
    if (state_ptr->map)
        Hux_Verify_Append_String((std::string(pref) + ":").c_str(), "map name", tl_ptr,
                                 state_ptr->map->name);
}

extern "C" void Nt_Verify_Subnet_Data_Dump(const char *pref, NtT_Subnet_Data *state_ptr,
                                           KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    // The background description is embedded in the subnet record, so its address is valid
    // whenever the record is. Its lines come before the subnet's own; the tests expect a view line
    // right after the six integers of the site.
    Nt_Verify_Bkg_Desc_Dump(eds_verify_sub(pref, "bkg_desc").c_str(), &state_ptr->bkg_desc, tl_ptr);
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Int(p.c_str(), "bkg_draw", tl_ptr, state_ptr->bkg_draw);
    Hux_Verify_Append_Int(p.c_str(), "bkg_loaded", tl_ptr, state_ptr->bkg_loaded);
    Hux_Verify_Append_Int(p.c_str(), "unit", tl_ptr, state_ptr->unit);
    Hux_Verify_Append_Double(p.c_str(), "min_x", tl_ptr, state_ptr->min_x);
    Hux_Verify_Append_Double(p.c_str(), "min_y", tl_ptr, state_ptr->min_y);
    Hux_Verify_Append_Int(p.c_str(), "x_dir", tl_ptr, state_ptr->x_dir);
    Hux_Verify_Append_Int(p.c_str(), "y_dir", tl_ptr, state_ptr->y_dir);
    Hux_Verify_Append_Double(p.c_str(), "max_x", tl_ptr, state_ptr->max_x);
    Hux_Verify_Append_Double(p.c_str(), "max_y", tl_ptr, state_ptr->max_y);
}

/* ------------------------------------------------------------------------
** Sites, links and models
*/
extern "C" void nt_verify_site_dump(const char *pref, NtT_Site *state_ptr, const char *option,
                                    KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    // The six integers come first for every kind of site, and the kind data after them. The tests
    // read the lines by position, so a new integer here moves the kind data away from index 6.
    if (eds_verify_runs(option, "Generic *")) {
        Hux_Verify_Append_Int(p.c_str(), "id", tl_ptr, state_ptr->id);
        Hux_Verify_Append_Int(p.c_str(), "parent_id", tl_ptr, state_ptr->parent_id);
        Hux_Verify_Append_Int(p.c_str(), "type", tl_ptr, state_ptr->type);
        Hux_Verify_Append_Int(p.c_str(), "selected", tl_ptr, state_ptr->selected);
        Hux_Verify_Append_Int(p.c_str(), "mark", tl_ptr, state_ptr->mark);
        Hux_Verify_Append_Int(p.c_str(), "unit", tl_ptr, state_ptr->unit);
        // The type decides both which data pointers are looked at and which name they are shown
        // under. A kind that is not listed gets the six integers only.
        switch (state_ptr->type) {
        case NtC_Site_Fixed_Subnet:
            subnet_part(pref, eds_verify_sub(pref, "Subnet"), state_ptr, tl_ptr);
            break;
        // The one kind that owns both records. They share the name "Mobile Subnet", with the
        // subnet data first; each is checked on its own, so either zero line can appear without
        // the other.
        case NtC_Site_Mobile_Subnet: {
            std::string sub = eds_verify_sub(pref, "Mobile Subnet");
            subnet_part(pref, sub, state_ptr, tl_ptr);
            mobile_part(pref, sub, state_ptr, tl_ptr);
            break;
        }
        case NtC_Site_Sat_Subnet:
            subnet_part(pref, eds_verify_sub(pref, "Satellite Subnet"), state_ptr, tl_ptr);
            break;
        case NtC_Site_Mobile_Node:
            mobile_part(pref, eds_verify_sub(pref, "Mobile"), state_ptr, tl_ptr);
            break;
        default: /* fixed and satellite nodes hold no kind data */
            break;
        }
    }
    // Either icon may be missing, and each line is left out separately. A site with only its large
    // icon gives a single line here.
    if (eds_verify_runs(option, "Icon *")) {
        if (const char *name = icon_name(state_ptr->icon_name))
            Hux_Verify_Append_String(p.c_str(), "Icon name", tl_ptr, name);
        if (const char *name = icon_name(state_ptr->small_icon_name))
            Hux_Verify_Append_String(p.c_str(), "small icon name", tl_ptr, name);
    }
    // The attribute object is dumped last under "Object". A site without one skips the section and
    // leaves no line to say so.
    if (eds_verify_runs(option, "Object *") && state_ptr->attr_obj)
        Obj_Verify_Object_Dump(eds_verify_sub(pref, "Object").c_str(), state_ptr->attr_obj, tl_ptr);
}

// The general section runs from the integers through the ends to the consistency texts, and the
// attribute object follows. The path is a section apart that "Full" does not open.
extern "C" void nt_verify_link_dump(const char *pref, NtT_Link *state_ptr, const char *option,
                                    KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    if (eds_verify_runs(option, "General *")) {
        Hux_Verify_Append_Int(p.c_str(), "id", tl_ptr, state_ptr->id);
        Hux_Verify_Append_Int(p.c_str(), "parent_id", tl_ptr, state_ptr->parent_id);
        Hux_Verify_Append_Int(p.c_str(), "type", tl_ptr, state_ptr->type);
        Hux_Verify_Append_Int(p.c_str(), "seleccted", tl_ptr, state_ptr->selected);
        Hux_Verify_Append_Int(p.c_str(), "mark", tl_ptr, state_ptr->mark);
        Hux_Verify_Append_Int(p.c_str(), "draw_info", tl_ptr, state_ptr->draw_info);
        Hux_Verify_Append_Int(p.c_str(), "unit", tl_ptr, state_ptr->unit);
        Hux_Verify_Append_Int(p.c_str(), "link_drawn", tl_ptr, state_ptr->link_drawn);
        // end_data is untyped, and the link's type is the sole guide to what it points at. A type
        // that did not fit the record would make the cast below read the wrong structure, so the
        // two must be set together. A new link kind needs its own case here, or its ends are
        // passed over.
        void *end = state_ptr->end_data;
        switch (state_ptr->type) {
        case NtC_Link_Simplex:
            Nt_Verify_Ptsimp_Data_Dump(eds_verify_sub(pref, "Simplex").c_str(),
                                       static_cast<NtT_Link_Simplex_End *>(end), tl_ptr);
            break;
        case NtC_Link_Duplex:
            Nt_Verify_Ptdup_Data_Dump(eds_verify_sub(pref, "Duplex").c_str(),
                                      static_cast<NtT_Link_Duplex_End *>(end), tl_ptr);
            break;
        case NtC_Link_Bus:
            Nt_Verify_Bus_Data_Dump(eds_verify_sub(pref, "Bus").c_str(),
                                    static_cast<NtT_Link_Bus_End *>(end), tl_ptr);
            break;
        case NtC_Link_Tap:
            Nt_Verify_Tap_Data_Dump(eds_verify_sub(pref, "Tap").c_str(),
                                    static_cast<NtT_Link_Tap_End *>(end), tl_ptr);
            break;
        default:
            break;
        }
        // Consistency texts belong to the general section and are numbered from 0, as in
        // "Link:Consistency (0): no transceiver". They stand after the ends and before the object,
        // an order the tests check.
        eds_verify_lines(pref, "Consistency", state_ptr->cons_errors, tl_ptr);
    }
    if (eds_verify_runs(option, "Object *") && state_ptr->attr_obj)
        Obj_Verify_Object_Dump(eds_verify_sub(pref, "Object").c_str(), state_ptr->attr_obj, tl_ptr);
    // The plain comparison is what keeps the path out of "Full"; eds_verify_runs would let it in.
    // Each point gives three lines, so a straight link of two points gives six.
    if (is(option, "Coordinates")) /* long; never part of "Full" */
        eds_verify_each(pref, "Coordinate", state_ptr->path, Nt_Verify_Coord_Dump, tl_ptr);
}

// A short form of the model dump: the dirty time and then all members in full, without name, flags
// or reference lists. Links come before sites here, the reverse of nt_verify_model_dump.
extern "C" void Nt_Verify_Object_Base_Dump(const char *pref, NtT_Model *state_ptr,
                                           KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    Hux_Verify_Append_Double((std::string(pref) + ":").c_str(), "dirty time", tl_ptr,
                             state_ptr->dirty_time);
    members_dump<NtT_Link>(pref, "Link", state_ptr->link_list, false, nt_verify_link_dump, tl_ptr);
    members_dump<NtT_Site>(pref, "Site", state_ptr->site_list, false, nt_verify_site_dump, tl_ptr);
}

// The option chooses sections of the model, not of its members: whichever section is open, each
// site and link in it is dumped with "Full". So "Sites *" shows every site with its icons and
// object as well.
extern "C" void nt_verify_model_dump(const char *pref, NtT_Model *state_ptr, const char *option,
                                     KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    // Points into p, so p has to stay alive and unchanged for the rest of the function.
    const char *ps = p.c_str();
    if (is(option, "Full")) { /* the generic part has no option of its own */
        Hux_Verify_Append_String(ps, "name", tl_ptr, state_ptr->name);
        Hux_Verify_Append_Int(ps, "current_subnet", tl_ptr, state_ptr->current_subnet);
        Hux_Verify_Append_Textlist(ps, "External File", tl_ptr, state_ptr->ext_files);
        Hux_Verify_Append_Int(ps, "ext_fs_state", tl_ptr, state_ptr->ext_fs_state);
        Hux_Verify_Append_Int(ps, "saved", tl_ptr, state_ptr->saved);
        Hux_Verify_Append_Int(ps, "locked", tl_ptr, state_ptr->locked);
        Hux_Verify_Append_Textlist(ps, "Process Reference", tl_ptr, state_ptr->process_refs);
    }
    // Under "Full" this section and the selected one both run, so a selected site is printed
    // twice, once as "Site (i)" and once as "Node (i)" with the same i.
    if (eds_verify_runs(option, "Sites *"))
        members_dump<NtT_Site>(pref, "Site", state_ptr->site_list, false, nt_verify_site_dump,
                               tl_ptr);
    if (eds_verify_runs(option, "Links *"))
        members_dump<NtT_Link>(pref, "Link", state_ptr->link_list, false, nt_verify_link_dump,
                               tl_ptr);
    // Selected sites are labelled "Node" to tell them from the full list, while selected links
    // keep "Link" and share their prefix with the section above. Sites come before links.
    if (eds_verify_runs(option, "Selected *")) {
        members_dump<NtT_Site>(pref, "Node", state_ptr->site_list, true, nt_verify_site_dump,
                               tl_ptr);
        members_dump<NtT_Link>(pref, "Link", state_ptr->link_list, true, nt_verify_link_dump,
                               tl_ptr);
    }
    // Names the model refers to, one text list for each kind. The labels are matched literally by
    // the tests, including the double blank in three of them.
    if (eds_verify_runs(option, "Lists *")) {
        Hux_Verify_Append_Textlist(ps, "Node  Reference", tl_ptr, state_ptr->node_refs);
        Hux_Verify_Append_Textlist(ps, "Map  Reference", tl_ptr, state_ptr->map_refs);
        Hux_Verify_Append_Textlist(ps, "Orbit  Reference", tl_ptr, state_ptr->orbit_refs);
        Hux_Verify_Append_Textlist(ps, "Traj Reference", tl_ptr, state_ptr->traj_refs);
    }
}

// Same dump with the option fixed to "Full", for callers that have no current option of the
// verification facility to pass on.
extern "C" void Nt_Verify_Site_Dump(const char *pref, NtT_Site *state_ptr, KelT_Textlist *tl_ptr) {
    nt_verify_site_dump(pref, state_ptr, "Full", tl_ptr);
}

// Dumps whichever model it is handed, not the editor's current one. Since the option is "Full",
// the selected members appear a second time after the plain lists.
extern "C" void Nt_Verify_Model_Dump(const char *pref, NtT_Model *state_ptr,
                                     KelT_Textlist *tl_ptr) {
    nt_verify_model_dump(pref, state_ptr, "Full", tl_ptr);
}

/* ------------------------------------------------------------------------
** The environment's records
*/
extern "C" void Nt_Verify_Rapid_Dump(const char *pref, NtT_Rapid_Data *state_ptr,
                                     KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Int(p.c_str(), "inited", tl_ptr, state_ptr->inited);
    Hux_Verify_Append_Int(p.c_str(), "up", tl_ptr, state_ptr->up);
    Hux_Verify_Append_Int(p.c_str(), "bus_first", tl_ptr, state_ptr->bus_first);
    Hux_Verify_Append_Int(p.c_str(), "seed", tl_ptr, state_ptr->seed);
    // Pairs each dialog with the label of its lines; the table's order is the order of the output.
    // A dialog not created yet is null and is passed over, so a new dialog needs just one more row
    // here.
    const struct {
        HuxT_Dbox *dbox;
        const char *name;
    } dboxes[] = {{state_ptr->top_dbox, "top dbox"},         {state_ptr->random_dbox, "random dbox"},
                  {state_ptr->ring_dbox, "ring dbox"},       {state_ptr->star_dbox, "star dbox"},
                  {state_ptr->bus_dbox, "bus dbox"},         {state_ptr->tree_dbox, "tree dbox"},
                  {state_ptr->full_dbox, "full dbox"},       {state_ptr->rand_dbox, "rand dbox"},
                  {state_ptr->unco_dbox, "unco dbox"}};
    for (const auto &d : dboxes)
        if (d.dbox) Hux_Verify_Dbox_Dump(eds_verify_sub(pref, d.name).c_str(), d.dbox, tl_ptr);
}

// State of the wizard and then its pages. The three integers come first, and the tests read them
// by position.
extern "C" void Nt_Verify_Swiz_Dump(const char *pref, NtT_Swiz_Data *state_ptr,
                                    KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Int(p.c_str(), "inited", tl_ptr, state_ptr->inited);
    Hux_Verify_Append_Int(p.c_str(), "up", tl_ptr, state_ptr->up);
    Hux_Verify_Append_Int(p.c_str(), "current_dialog", tl_ptr, state_ptr->current_dialog);
    for (int i = 0; i < NTC_SWIZ_PAGES; i++) {
        // The flag decides, not the pointer: a page whose flag is anything but 1 is left out even
        // if its dialog pointer is set. The page number in the label is the array index, so gaps
        // in the numbering show pages not built.
        if (state_ptr->dbox_inited[i] != 1) continue;
        char prefix[512];
        // This prefix has a blank after the colon, unlike those from eds_verify_sub: "Swiz data:
        // Startup Wizard Dbox 2". snprintf cuts a very long prefix to 511 characters rather than
        // overrunning the buffer.
        snprintf(prefix, sizeof prefix, "%s: Startup Wizard Dbox %d", pref, i);
        Hux_Verify_Dbox_Dump(prefix, state_ptr->dbox[i], tl_ptr);
    }
}

extern "C" void Nt_Verify_Logic_Dump(const char *pref, NtT_Logic_State *state_ptr,
                                     KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Int(p.c_str(), "up", tl_ptr, state_ptr->up);
    Hux_Verify_Append_Int(p.c_str(), "dirty", tl_ptr, state_ptr->dirty);
}

/* ------------------------------------------------------------------------
** Element procedures
*/
extern "C" void nt_verify_function_node(void *state_ptr, KelT_Textlist *tl_ptr) {
    nt_verify_site_dump("Site", static_cast<NtT_Site *>(state_ptr), Hux_Verify_Current_Option_Get(),
                        tl_ptr);
}

// Counterpart for "Link ->". Here the option may also be "Coordinates", which nothing but this
// entry can pass down to the link dump.
extern "C" void nt_verify_function_link(void *state_ptr, KelT_Textlist *tl_ptr) {
    nt_verify_link_dump("Link", static_cast<NtT_Link *>(state_ptr), Hux_Verify_Current_Option_Get(),
                        tl_ptr);
}

// Ignores the state pointer and reads the clipboard from its global. The clipboard's options have
// no "Full"; "Both" plays that part and is compared by hand, so eds_verify_runs has no use here.
// Each member is still dumped in full.
extern "C" void nt_verify_function_clipboard(void *, KelT_Textlist *tl_ptr) {
    const char *option = Hux_Verify_Current_Option_Get();
    bool both = is(option, "Both");
    NtT_Model *clip = NtI_Clipboard;
    if (!clip) return;
    if (both || is(option, "Sites"))
        members_dump<NtT_Site>("Clipboard", "Site", clip->site_list, false, nt_verify_site_dump,
                               tl_ptr);
    if (both || is(option, "Links"))
        members_dump<NtT_Link>("Clipboard", "Link", clip->link_list, false, nt_verify_link_dump,
                               tl_ptr);
}

// The model shown is the one that NtI_Model_Ptr points at when the dump runs, whatever the state
// pointer says. Without a current model the dump returns at once and prints nothing.
extern "C" void nt_verify_function_model(void *, KelT_Textlist *tl_ptr) {
    nt_verify_model_dump("Network Model", NtI_Model_Ptr, Hux_Verify_Current_Option_Get(), tl_ptr);
}

// Runs the parts in the order model, rapid, wizard, logic, which the tests check. The parts have
// options of their own at this level, so the current option is tested here and not handed down.
extern "C" void nt_verify_function_state(void *, KelT_Textlist *tl_ptr) {
    NtT_Env_State *env = NtI_Env_State_Ptr;
    if (!env) return;
    const char *option = Hux_Verify_Current_Option_Get();
    // "Full" is passed on and not the current option, because "Model *" is a word the model dump
    // does not know and would answer with no lines.
    if (eds_verify_runs(option, "Model *") && env->model)
        nt_verify_model_dump("Network Model", env->model, "Full", tl_ptr);
    // The rapid and wizard data are embedded in the environment, so their addresses need no check.
    // The model and the logic state are separate objects that may be absent, hence the tests
    // around them; the logic pointer is also untyped and has to be cast.
    if (eds_verify_runs(option, "Rapid *")) Nt_Verify_Rapid_Dump("Rapid data", &env->rapid, tl_ptr);
    if (eds_verify_runs(option, "Swiz *")) Nt_Verify_Swiz_Dump("Swiz data", &env->swiz, tl_ptr);
    if (eds_verify_runs(option, "Logic *") && env->logic)
        Nt_Verify_Logic_Dump("Logic", static_cast<NtT_Logic_State *>(env->logic), tl_ptr);
}

/* ------------------------------------------------------------------------
** Pick, translation and registration
*/
extern "C" void nt_verify_left(void) {
    HuxT_Point point;
    Hux_Verify_Current_Hux_Point_Get(&point);
    const char *element = Hux_Verify_Current_Element_Get();
    NtT_Model *model = NtI_Model_Ptr;
    if (!model) return;
    // The element decides which finder is asked, so a click where a site and a link overlap gives
    // the kind that was chosen. The segment is filled in by nt_link_find and not used further.
    if (is(element, "Link ->")) {
        int segment = 0;
        if (NtT_Link *link = nt_link_find(model, &point, &segment))
            eds_verify_dispatch_named(link, link->attr_obj, "Link ->", kNoLinkName);
    } else if (is(element, "Site ->")) {
        if (NtT_Site *site = nt_site_find(model, &point))
            eds_verify_dispatch_named(site, site->attr_obj, "Site ->", kNoSiteName);
    }
}

extern "C" void nt_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr) {
    const char *name = Kel_Textlist_Line_Get(tl_ptr, 0);
    const char *element = Kel_Textlist_Line_Get(tl_ptr, 1);
    if (!state_ptr || !name || !element) return;
    NtT_Model *model = NtI_Model_Ptr;
    // For its two labels the slot is always written, with null when no member has the name. For
    // any other label the slot keeps its old value, so a caller can tell "not found" from "not
    // mine". The search covers the whole model, and of two objects with one name the first in the
    // list wins.
    if (is(element, "Link ->"))
        *state_ptr = eds_verify_find_named(model ? model->link_list : nullptr,
                                           attr_obj_of<NtT_Link>, name, kNoLinkName);
    else if (is(element, "Site ->"))
        *state_ptr = eds_verify_find_named(model ? model->site_list : nullptr,
                                           attr_obj_of<NtT_Site>, name, kNoSiteName);
}

// Announces the elements, their options and the two handlers under the given editor name. Picks
// and translations for that name then come back to nt_verify_left and nt_verify_translator_func.
extern "C" void nt_verify_elements_register(const char *name) {
    // The order of the rows is the order in which the elements are listed. The last column is 1
    // for the two elements that nt_verify_left can pick by a click and 0 for those that find their
    // state through globals.
    const EdsT_Verify_Element elements[] = {
        {"Site ->", nt_verify_function_node, "Sites", 1},
        {"Link ->", nt_verify_function_link, "Links", 1},
        {"Clipboard", nt_verify_function_clipboard, "Clipboard", 0},
        {"Model", nt_verify_function_model, "Network Model", 0},
        {"Env. State", nt_verify_function_state, "Env state", 0}};
    // The first column must repeat an element label and the second the exact word that the dump
    // functions compare with, star included. A word changed in one place only would still be
    // listed but open no section. The rows of one element keep their order in the listing.
    const EdsT_Verify_Option options[] = {
        {"Model", "Full", "Full Network model info"},
        {"Model", "Sites *", "Site related model info"},
        {"Model", "Links *", "Link related model info"},
        {"Model", "Lists *", "List related model info"},
        {"Model", "Selected *", "Info on the selected elements"},
        {"Link ->", "Object *", "Object information"},
        {"Link ->", "General *", "General info"},
        {"Link ->", "Full", "Full link state dump"},
        {"Link ->", "Coordinates", "Coordinate info"},
        {"Site ->", "Object *", "Object info"},
        {"Site ->", "Icon *", "Site icon info"},
        {"Site ->", "Full", "Full site state dump"},
        {"Site ->", "Generic *", "Generic state Info"},
        {"Clipboard", "Links", "Links in the clipboard"},
        {"Clipboard", "Sites", "Sites in the clipboard"},
        {"Clipboard", "Both", "Sites and Links"},
        {"Env. State", "Full", "Full env state dump"},
        {"Env. State", "Model *", "Network model"},
        {"Env. State", "Logic *", "Logic data"},
        {"Env. State", "Rapid *", "Rapid conf data"},
        {"Env. State", "Swiz *", "Swiz conf data"}};
    eds_verify_register(name, elements, options, nt_verify_left, nt_verify_translator_func);
}
