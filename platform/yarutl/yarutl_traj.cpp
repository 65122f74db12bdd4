/*
** Model utilities, trajectory section: the reader of trajectory files, the
** trajectory depot, and the orbit and trajectory descriptions of network
** models.
*/
#include "yarutl_traj.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// Parses trajectory files into records served through a depot, and keeps two lists per network
// model with a name, user count and colour for each orbit or trajectory. The reader checks the
// header and every point before it allocates the record, so a refused file yields null and no
// half-filled record. The lists live in two slots of the model: a counter update adds entries, a
// sync pushes their colours to the sites and can recount users, and a purge drops unused entries.
// A purge trusts the stored counts, so a recounting sync has to precede it.
const char *const kPackage = "trajectory";

/* ------------------------------------------------------------------------
** Reader
*/
void bad_file(const char *name, const char *why) {
    Kel_Error_Print(2, kPackage, "Trajectory file does not read:", name, why);
}

/* The number before the first ',' of text (after blanks), with *rest at the
** character after the ','; false when there is no such number. */
bool coord_field(const char *text, double *value, const char **rest) {
    // For "  12.5 ,  7,  30" the word becomes "12.5" and *rest points at "  7,  30", ready for the
    // next call. The outputs are written only once the number is accepted.
    const char *comma = strchr(text, ',');
    if (!comma) return false;
    std::string word(text, static_cast<size_t>(comma - text));
    size_t a = word.find_first_not_of(' '), b = word.find_last_not_of(' ');
    // A field of blanks alone has no first character; going on would pass npos to substr, which
    // throws.
    if (a == std::string::npos) return false;
    word = word.substr(a, b - a + 1);
    if (!Kel_Str_Is_Double_Strict(word.c_str())) return false;
    *value = Kel_Str_To_Double(word.c_str());
    *rest = comma + 1;
    return true;
}

/* One point line: "x," and "y," in 20 columns each, then the altitude. */
bool point_parse(const char *line, NtT_Traj_Point *p) {
    const char *rest = nullptr;
    // The second call may take rest as both input and output, because the callee works on its own
    // copy of the pointer and stores the new one last.
    if (!coord_field(line, &p->x, &rest) || !coord_field(rest, &p->y, &rest)) return false;
    // The comma expression stores the altitude only after the check passes and then yields true,
    // so an altitude of 0 is not mistaken for a failure.
    return Kel_Str_Is_Double(rest) == 1 && ((p->alt = Kel_Str_To_Double(rest)), true);
}

void *traj_depot_read(const char *name) { return nt_traj_read(name); }
void traj_depot_free(void *traj) { nt_traj_free(static_cast<NtT_Trajectory *>(traj)); }

/* ------------------------------------------------------------------------
** Descriptions
*/
KelT_Ll_Desc *&orbit_list(NtT_Model *model) {
    // Returns a reference to the slot itself, not its value, so callers can store a new list in it
    // or reset it to null. Slot 0 holds orbits and slot 1 trajectories.
    return reinterpret_cast<KelT_Ll_Desc *&>(model->yar_kept_c[0]);
}
KelT_Ll_Desc *&traj_list(NtT_Model *model) {
    return reinterpret_cast<KelT_Ll_Desc *&>(model->yar_kept_c[1]);
}

void list_free(KelT_Ll_Desc *&list) {
    if (!list) return;
    // The records go first because they are reached through the list. Resetting the slot
    // afterwards makes a second call do nothing.
    for (int i = 0; i < list->count; i++) Kel_Free_Memory(list->items[i]);
    Kel_Ll_Destroy(list);
    list = nullptr;
}

/* The sites whose attribute attr names a description of list take its
** colour; with recount the counts are made afresh. */
void cdesc_sync(NtT_Model *model, KelT_Ll_Desc *list, const char *attr, int kind_a, int kind_b,
                int recount) {
    if (!model || !list || !model->site_list) return;
    // Zeroing has to finish before the site walk adds to the counts. An entry at 5 with two
    // matching sites ends at 2; without this step it would reach 7.
    if (recount)
        for (int i = 0; i < list->count; i++) static_cast<NtT_Cdesc *>(list->items[i])->count = 0;
    for (int i = 0; i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if ((s->type != kind_a && s->type != kind_b) || !s->attr_obj) continue;
        char name[OBJC_TEXT_SIZE];
        if (obj_attr_get(nullptr, s->attr_obj, attr, name) != 1) continue;
        NtT_Cdesc *d = nt_cdesc_find(list, name);
        if (!d) continue;
        if (recount) d->count++;
        int color = 0;
        // The colour is written only when the site's current one can be read and differs, so
        // matching sites are left untouched.
        if (obj_attr_get(nullptr, s->attr_obj, "color", &color) == 1 && color != d->color)
            obj_attr_set(nullptr, s->attr_obj, "color", 0, d->color);
    }
}

/* Drops the descriptions that no object uses any more. */
void cdesc_purge(KelT_Ll_Desc *list) {
    // Walks backwards so that a deletion cannot shift an unvisited entry. Going forwards over two
    // unused entries, removing index 0 would move the second one there and the loop would skip it.
    // A null list starts at -1 and ends at once.
    for (int i = list ? list->count - 1 : -1; i >= 0; i--) {
        auto *d = static_cast<NtT_Cdesc *>(list->items[i]);
        if (d->count <= 0) nt_cdesc_delete(list, d);
    }
}

} // namespace

/* ========================================================================
** Trajectories
*/
YarT_Depot *YarI_Trajectory_Model_Depot =
    yardep_create("trajectory", traj_depot_read, traj_depot_free);

extern "C" NtT_Trajectory *nt_traj_read(const char *name) {
    if (!name || !Kel_Tfile_Exists(NTC_TRAJ_FILE_KIND, name)) return nullptr;
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, NTC_TRAJ_FILE_KIND, name, nullptr, 0);
    if (!f) return nullptr; /* the open printed why */
    int count = 0;
    double step = 0;
    char unit[OBJC_TEXT_SIZE], coords[OBJC_TEXT_SIZE], line[OBJC_TEXT_SIZE];
    std::vector<NtT_Traj_Point> points;
    const char *why = nullptr;
    // The scans consume the file in order, which fixes the header as count, step, unit,
    // coordinates. The step test is written as !(step > 0) so that a NaN is refused too. The first
    // failing test sets why, and the point loop is then skipped.
    if (Kel_File_Scan(f, "@|", &count) != 1 || Kel_File_Scan(f, "%|", &step) != 1 ||
        Kel_File_Scan(f, "$|", unit, sizeof unit) != 1 ||
        Kel_File_Scan(f, "$|", coords, sizeof coords) != 1)
        why = "header lines missing";
    else if (count < 0 || !(step > 0)) why = "bad point count or time step";
    else if (nt_unit_name_to_index(unit) < 0) why = "unknown unit";
    else if (!Kel_String_Equal(coords, "absolute") && !Kel_String_Equal(coords, "relative"))
        why = "coordinates neither absolute nor relative";
    // A scan result of 0 ends the points normally; any other result but 1 counts as a bad line.
    while (!why) {
        int r = Kel_File_Scan(f, "$|", line, sizeof line);
        if (r == 0) break;
        NtT_Traj_Point p;
        if (r != 1 || !point_parse(line, &p)) why = "bad point line";
        else points.push_back(p);
    }
    // A header count of 3 followed by two point lines is refused. From here count equals
    // points.size(), which the allocation and the copy below rely on.
    if (!why && static_cast<int>(points.size()) != count) why = "point count differs from points";
    Kel_File_Abort(f);
    if (why) {
        bad_file(name, why);
        return nullptr;
    }
    auto *t = static_cast<NtT_Trajectory *>(Kel_Alloc_Memory(sizeof(NtT_Trajectory)));
    // A trajectory without points is valid and keeps a null array, so a null pts means failure
    // only when count is not 0.
    void *pts =
        count ? Kel_Alloc_Memory(sizeof(NtT_Traj_Point) * static_cast<size_t>(count)) : nullptr;
    if (!t || (count && !pts)) {
        Kel_Free_Memory(t);
        Kel_Free_Memory(pts);
        return nullptr;
    }
    // Keeps at most 127 characters of the name plus the terminator.
    snprintf(t->name, sizeof t->name, "%s", name);
    t->time_step = step;
    t->unit = nt_unit_name_to_index(unit);
    t->relative = Kel_String_Equal(coords, "relative");
    t->count = count;
    t->points = static_cast<NtT_Traj_Point *>(pts);
    if (count) memcpy(t->points, points.data(), sizeof(NtT_Traj_Point) * points.size());
    return t;
}

extern "C" void nt_traj_free(NtT_Trajectory *traj) {
    if (!traj) return;
    Kel_Free_Memory(traj->points);
    Kel_Free_Memory(traj);
}

extern "C" int nt_traj_load(const char *name, NtT_Trajectory **traj_out) {
    void *t = nullptr;
    // The reserved words and a null name skip the depot, and every depot result other than 1 is
    // folded into -1. A null traj_out is allowed.
    int r = name && !Kel_String_Equal(name, "NONE") && !Kel_String_Equal(name, "VECTOR")
                ? yardep_obtain(YarI_Trajectory_Model_Depot, name, &t)
                : -1;
    if (traj_out) *traj_out = r == 1 ? static_cast<NtT_Trajectory *>(t) : nullptr;
    return r == 1 ? 1 : -1;
}

/* ========================================================================
** Orbit and trajectory descriptions
*/
extern "C" KelT_Ll_Desc **nt_cdesc_orb_lpptr_obtain(NtT_Model *model) {
    return model ? &orbit_list(model) : nullptr;
}
extern "C" KelT_Ll_Desc **nt_cdesc_traj_lpptr_obtain(NtT_Model *model) {
    return model ? &traj_list(model) : nullptr;
}
extern "C" KelT_Ll_Desc *nt_cdesc_orb_lptr_obtain(NtT_Model *model) {
    return model ? orbit_list(model) : nullptr;
}
extern "C" KelT_Ll_Desc *nt_cdesc_traj_lptr_obtain(NtT_Model *model) {
    return model ? traj_list(model) : nullptr;
}

extern "C" NtT_Cdesc *nt_cdesc_find(KelT_Ll_Desc *list, const char *name) {
    for (int i = 0; list && name && i < list->count; i++) {
        auto *d = static_cast<NtT_Cdesc *>(list->items[i]);
        if (Kel_String_Equal(d->name, name)) return d;
    }
    return nullptr;
}

extern "C" void nt_cdesc_delete(KelT_Ll_Desc *list, NtT_Cdesc *desc) {
    // The record is freed only if the list gave it up, so a desc that is not in this list is left
    // alone.
    if (list && desc && Kel_Ll_Delete_Element(list, desc) == 1) Kel_Free_Memory(desc);
}

extern "C" NtT_Cdesc *nt_cdesc_counters_update(KelT_Ll_Desc **place, const char *name, int color) {
    if (!place || !name) return nullptr;
    // A new list is stored through place at once and stays there, empty, if making the record
    // fails below.
    if (!*place && !(*place = Kel_Ll_Create())) return nullptr;
    NtT_Cdesc *d = nt_cdesc_find(*place, name);
    if (!d) {
        d = static_cast<NtT_Cdesc *>(Kel_Alloc_Memory(sizeof(NtT_Cdesc)));
        if (!d) return nullptr;
        snprintf(d->name, sizeof d->name, "%s", name);
        // The colour is used only for a new entry; an existing one keeps its own, whatever the
        // caller passes.
        d->color = color;
        if (Kel_Ll_Append_Tail(*place, d) != 1) {
            Kel_Free_Memory(d);
            return nullptr;
        }
    }
    d->count++;
    return d;
}

extern "C" void nt_cdesc_orbits_sync(NtT_Model *model, int recount) {
    if (model)
        cdesc_sync(model, orbit_list(model), "orbit", NtC_Site_Sat_Node, NtC_Site_Sat_Subnet,
                   recount);
}

extern "C" void nt_cdesc_trajs_sync(NtT_Model *model, int recount) {
    if (model)
        cdesc_sync(model, traj_list(model), "trajectory", NtC_Site_Mobile_Node,
                   NtC_Site_Mobile_Subnet, recount);
}

extern "C" void nt_cdesc_orbits_purge(NtT_Model *model) {
    if (model) cdesc_purge(orbit_list(model));
}

extern "C" void nt_cdesc_trajs_purge(NtT_Model *model) {
    if (model) cdesc_purge(traj_list(model));
}

extern "C" void nt_cdesc_lists_free(NtT_Model *model) {
    if (!model) return;
    list_free(orbit_list(model));
    list_free(traj_list(model));
}
