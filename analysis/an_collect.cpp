/*
** Collected statistics: the index of a results file that the top results
** browser and the top objects dialog rank, its builder, the computation of
** the four values of its infos, its iterators and the names of an info.
*/
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "an_int.h"
#include "yarutl_mdata.h"

namespace {

constexpr double kNotComputed = AnC_Stat_Not_Computed;

KelT_Catmem_Desc *collect_category() {
    static KelT_Catmem_Desc *cat = nullptr;
    if (!cat) cat = Kel_Catmem_Register("Analysis collected statistic info", sizeof(AnT_Collected_Stat_Tree));
    return cat;
}

template <class T> T *take() { return static_cast<T *>(Kel_Catmem_Alloc(collect_category(), sizeof(T))); }

int type_of(const OvT_Element *e) { return Ov_File_Element_Type_Get(e); }
bool group_or_stat(const OvT_Element *e) {
    int t = type_of(e);
    return t == OvC_Elem_Group || t == OvC_Elem_Statistic;
}

/* The element's name without its annotation (a name shorter than its
** annotation is left empty). */
std::string bare_name(const OvT_Element *e) {
    std::string name = Ov_File_Element_Name_Get(e);
    char annot[OvC_Text_Max + 1];
    if (Ov_File_Element_Annotation_Determine(e, annot)) {
        size_t n = std::strlen(annot);
        name.resize(name.size() > n ? name.size() - n : 0);
    }
    return name;
}

/* The element's path, or "" when it does not fit. */
std::string path_of(const OvT_Element *e) {
    std::string buf(4096, '\0');
    for (;;) {
        if (Ov_File_Element_Path_Determine(e, buf.data(), buf.size()) == 1) return buf.c_str();
        if (buf.size() > (1u << 24)) return "";
        buf.assign(buf.size() * 4, '\0');
    }
}

/* Copies text into out (size bytes), cut at the end of a character. */
void text_out(const std::string &text, char *out, size_t size) {
    if (!out || size == 0) return;
    size_t n = text.size() < size ? text.size() : size - 1;
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) n--;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

/* Position of the named record in a list ordered by name without regard
** to case, or where it would go (found tells which). */
template <class T> int name_search(const KelT_Ll_Desc *list, const char *name, bool *found) {
    int lo = 0, hi = list->count;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        int order = Kel_String_Order_Case_Insens(static_cast<T *>(list->items[mid])->name, name);
        if (order == 0) {
            *found = true;
            return mid;
        }
        if (order > 0) lo = mid + 1;
        else hi = mid;
    }
    *found = false;
    return lo;
}

void statistic_destroy(AnT_Collected_Stat_Statistic *stat) {
    if (!stat) return;
    an_top_stat_list_destroy(stat->infos);
    Kel_Unimem_Free(stat->name);
    Kel_Unimem_Free(stat);
}

void group_destroy(AnT_Collected_Stat_Group *group) {
    if (!group) return;
    if (group->statistics)
        for (int i = 0; i < group->statistics->count; i++)
            statistic_destroy(static_cast<AnT_Collected_Stat_Statistic *>(group->statistics->items[i]));
    Kel_Ll_Destroy(group->statistics);
    Kel_Unimem_Free(group->name);
    Kel_Unimem_Free(group);
}

/* The named statistic of the list, made and inserted in order when
** missing; null when memory runs out. */
AnT_Collected_Stat_Statistic *statistic_get(KelT_Ll_Desc *list, const std::string &name) {
    bool found = false;
    int at = name_search<AnT_Collected_Stat_Statistic>(list, name.c_str(), &found);
    if (found) return static_cast<AnT_Collected_Stat_Statistic *>(list->items[at]);
    auto *stat = take<AnT_Collected_Stat_Statistic>();
    if (!stat) return nullptr;
    stat->infos = Kel_Ll_Create();
    if (!stat->infos || Kel_Str_Dyn_Replace(&stat->name, name.c_str()) != 1 ||
        Kel_Ll_Insert_Position(list, stat, at) != 1) {
        statistic_destroy(stat);
        return nullptr;
    }
    return stat;
}

AnT_Collected_Stat_Group *group_get(KelT_Ll_Desc *list, const char *name) {
    bool found = false;
    int at = name_search<AnT_Collected_Stat_Group>(list, name, &found);
    if (found) return static_cast<AnT_Collected_Stat_Group *>(list->items[at]);
    auto *group = take<AnT_Collected_Stat_Group>();
    if (!group) return nullptr;
    group->statistics = Kel_Ll_Create();
    if (!group->statistics || Kel_Str_Dyn_Replace(&group->name, name) != 1 ||
        Kel_Ll_Insert_Position(list, group, at) != 1) {
        group_destroy(group);
        return nullptr;
    }
    return group;
}

struct Builder {
    AnT_Collected_Stat_Tree *tree;
    AnT_Chooser_File_Ref *ref;
    const char *tag;
    bool globals;
    bool tag_is_none;
};

/* The group of the last group element met, so that its statistics find it
** once, not once each. */
struct Group_Cache {
    const OvT_Element *element = nullptr;
    AnT_Collected_Stat_Group *group = nullptr;
};

/* Adds an info describing described for the statistic element stat. */
void stat_add(const Builder &b, OvT_Element *stat, OvT_Element *described, bool global, Group_Cache &cache) {
    OvT_Element *parent = Ov_File_Element_Parent_Get(stat);
    int pt = parent ? type_of(parent) : 0;
    if (pt != OvC_Elem_Object && pt != OvC_Elem_Group && pt != OvC_Elem_Statistic) return;
    AnT_Collected_Stat_Tree *t = b.tree;
    KelT_Ll_Desc *list;
    if (pt == OvC_Elem_Group) {
        if (cache.element != parent) {
            const char *gname = Ov_File_Element_Name_Get(parent);
            KelT_Ll_Desc *target = nt_link_stat_groupname_is(gname)
                                       ? (global ? t->global_link_groups : t->link_groups)
                                       : (global ? t->global_node_groups : t->node_groups);
            cache.group = group_get(target, gname);
            cache.element = cache.group ? parent : nullptr;
        }
        if (!cache.group) return;
        list = cache.group->statistics;
    } else {
        list = global ? t->global_node_stats : t->node_stats;
    }
    AnT_Collected_Stat_Statistic *s = statistic_get(list, bare_name(stat));
    if (!s) return;
    AnT_Collected_Stat_Info *info = an_top_stat_info_create(described, b.ref);
    if (info && Kel_Ll_Append_Tail(s->infos, info) != 1) an_top_stat_info_destroy(info);
}

/* Walks the children of elem; global tells whether no object level lies
** above them (the walk carries it down instead of climbing per leaf). */
void traverse(const Builder &b, const OvT_Element *elem, bool global) {
    Group_Cache cache;
    int n = Ov_File_Element_Child_Count_Get(elem);
    for (int i = 0; i < n; i++) {
        OvT_Element *child = Ov_File_Element_Child_Get_At(elem, i);
        if (!child) continue;
        int t = type_of(child);
        if (Ov_File_Element_Is_Leaf(child)) {
            if (global && !b.globals) continue;
            if (t == OvC_Elem_Report) {
                if (std::strcmp(Ov_File_Element_Name_Get(child), b.tag) == 0)
                    stat_add(b, Ov_File_Element_Parent_Get(child), child, global, cache);
            } else if (b.tag_is_none) {
                stat_add(b, child, child, global, cache);
            }
        } else if (t == OvC_Elem_Object || t == OvC_Elem_Group || t == OvC_Elem_Statistic) {
            traverse(b, child, global && t != OvC_Elem_Object);
        }
    }
}

/* Whether no object level with a path lies above the children of elem. */
bool global_below(const OvT_Element *elem) {
    const OvT_Element *e = elem;
    while (e && group_or_stat(e)) e = Ov_File_Element_Parent_Get(e);
    if (!e) return true;
    char c[2];
    if (Ov_File_Element_Path_Determine(e, c, sizeof c) == 1 && c[0] == '\0') return true;
    return false;
}

void list_free(KelT_Ll_Desc *&list, bool groups) {
    if (!list) return;
    for (int i = 0; i < list->count; i++) {
        if (groups) group_destroy(static_cast<AnT_Collected_Stat_Group *>(list->items[i]));
        else statistic_destroy(static_cast<AnT_Collected_Stat_Statistic *>(list->items[i]));
    }
    Kel_Ll_Destroy(list);
    list = nullptr;
}

/* Calls proc for every info of the statistic: the iterator's answer 1
** found, 0 go on. */
AnT_Collected_Stat_Info *statistic_visit(AnT_Collected_Stat_Statistic *stat, AnT_Stat_Info_Proc proc,
                                         void *state) {
    if (!stat->values_computed) An_Collected_Stats_Vals_Calc(stat->infos);
    for (int i = 0; i < stat->infos->count;) {
        auto *info = static_cast<AnT_Collected_Stat_Info *>(stat->infos->items[i]);
        int answer = proc(info, state);
        if (answer == AnC_Stat_Info_Found) return info;
        if (answer == AnC_Stat_Info_Next_Statistic) break;
        if (answer == AnC_Stat_Info_Remove) {
            Kel_Ll_Delete_Position(stat->infos, i);
            an_top_stat_info_destroy(info);
            continue;
        }
        i++;
    }
    return nullptr;
}

/* The sums of one pass over the values. */
struct Sums {
    int count = 0;
    bool valid = false;   /* an ordinary value before the last entry */
    bool ordered = true;  /* the abscissae never go back */
    double sum = 0, squares = 0, weighted = 0, span = 0;
    double low = HUGE_VAL, high = -HUGE_VAL;
    void take(double value, double held) {
        low = value < low ? value : low;
        high = value > high ? value : high;
        count++;
        sum += value;
        squares += value * value;
        weighted += value * held;
        span += held;
    }
};

/* Every special value lies at 1e100 or beyond: a value nearer 0 is an
** ordinary finite one, and only the others need the full test. */
inline bool plainly_ordinary(double value) { return std::fabs(value) < VeC_Plus_Inf; }
inline bool counted(double value) { return Ve_Is_Ordinary(value) && std::isfinite(value); }

template <bool Explicit> Sums pass(const VeT_Vector &v) {
    Sums s;
    const int n = v.length;
    const double *y = v.ordinates, *x = v.abscissae;
    const double step = v.step;
    for (int i = 0; i + 1 < n; i++) {
        const double held = Explicit ? x[i + 1] - x[i] : step;
        if (held < 0) s.ordered = false;
        const double value = y[i];
        if (plainly_ordinary(value)) {
            s.valid = true;
            s.take(value, held);
        } else if (Ve_Is_Ordinary(value)) {
            s.valid = true;
            if (std::isfinite(value)) s.take(value, held);
        }
    }
    if (n > 0 && (plainly_ordinary(y[n - 1]) || counted(y[n - 1]))) s.take(y[n - 1], 0); /* held for no time */
    return s;
}

/* Sets the four from the sums; false when they hold no value to rank. */
bool four_values_set(const Sums &s, AnT_Collected_Stat_Info *info) {
    if (!s.valid || s.count == 0) return false;
    const double mean = s.sum / s.count;
    const double variance = s.count > 1 ? std::max(0.0, (s.squares - mean * mean * s.count) / (s.count - 1)) : 0.0;
    info->maximum = s.high;
    info->average = s.span > 0 ? s.weighted / s.span : mean;
    info->minimum = s.low;
    info->std_dev = std::sqrt(variance);
    return true;
}

enum class Four { Done, None, Unordered };

/* The four values of points whose abscissae are in order (else Unordered,
** nothing set). */
Four four_values_ordered(const VeT_Vector &v, AnT_Collected_Stat_Info *info) {
    const Sums s = v.abscissae ? pass<true>(v) : pass<false>(v);
    if (!s.ordered) return Four::Unordered;
    return four_values_set(s, info) ? Four::Done : Four::None;
}

/* The maximum, the expected value weighted by time, the minimum and the
** sample deviation of the ordinary values, as Ve_Stats gives them (each
** value held to the next entry's abscissa, the last for no time; the
** plain mean when they span no time), in one pass that also tells whether
** an ordinary value comes before the last entry (else the data hold none
** to rank: false) and whether the abscissae are in order (else they are
** put in order and the pass made again).  The confidence intervals
** Ve_Stats adds, which ranking never shows, are left out. */
bool four_values(VeT_Vector &v, AnT_Collected_Stat_Info *info) {
    Sums s = v.abscissae ? pass<true>(v) : pass<false>(v);
    if (!s.ordered) {
        if (Ve_Time_Order(&v) != 1) return false;
        s = pass<true>(v);
    }
    return four_values_set(s, info);
}

/* Four statistics of n points and a step each, summed in the four lanes of
** one vector: each lane's sums are those pass<false> makes of its
** statistic, in the same order, and the four chains of additions run side
** by side.  A lane any of whose values is not plainly ordinary comes back
** false in plain; its sums are then not to be used. */
typedef double Lanes __attribute__((vector_size(32)));
typedef long long Lane_Bits __attribute__((vector_size(32)));

struct Lane_Sums {
    double low[4], high[4], sum[4], squares[4], weighted[4], span[4];
    bool plain[4];
};

/* Made for the machine's wider vectors too, picked when the program starts.
** Not for FMA: a fused multiply-add rounds once where the plain pass
** rounds twice, and the values would differ in their last bits. */
__attribute__((target_clones("avx2", "default"))) void lanes_pass(const double *const *y, const double *step, int n,
                                                                 Lane_Sums &out) {
    const Lanes steps = {step[0], step[1], step[2], step[3]};
    const Lanes limit = {VeC_Plus_Inf, VeC_Plus_Inf, VeC_Plus_Inf, VeC_Plus_Inf};
    const Lane_Bits magnitude = {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX};
    Lanes low = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL}, high = -low;
    Lanes sum = {}, squares = {}, weighted = {}, span = {};
    Lane_Bits odd = {};
    for (int i = 0; i < n; i++) {
        const Lanes value = {y[0][i], y[1][i], y[2][i], y[3][i]};
        const Lanes held = i + 1 < n ? steps : Lanes{}; /* the last held for no time */
        odd |= ~((Lanes)((Lane_Bits)value & magnitude) < limit); /* NaN is not below it either */
        low = value < low ? value : low;
        high = value > high ? value : high;
        sum += value;
        squares += value * value;
        weighted += value * held;
        span += held;
    }
    for (int k = 0; k < 4; k++) {
        out.low[k] = low[k], out.high[k] = high[k], out.sum[k] = sum[k], out.squares[k] = squares[k];
        out.weighted[k] = weighted[k], out.span[k] = span[k];
        out.plain[k] = odd[k] == 0;
    }
}

/* Statistics whose points are read and wait for their four values: up to
** four of one length, each with a step and no abscissae of its own, their
** points in buffers of their own. */
struct Batch {
    AnT_Collected_Stat_Info *infos[4];
    VeT_Vector v[4];
    std::vector<double> y[4];
    int count = 0;

    /* The four values of each, as four_values_ordered gives them. */
    void flush() {
        if (count == 1) {
            four_values_ordered(v[0], infos[0]);
        } else if (count > 1) {
            const double *ys[4];
            double steps[4];
            for (int k = 0; k < 4; k++) {
                ys[k] = v[k < count ? k : 0].ordinates;
                steps[k] = v[k < count ? k : 0].step;
            }
            Lane_Sums lanes;
            lanes_pass(ys, steps, v[0].length, lanes);
            for (int k = 0; k < count; k++) {
                if (!lanes.plain[k]) {
                    four_values_ordered(v[k], infos[k]);
                    continue;
                }
                Sums s;
                s.count = v[k].length;
                s.valid = v[k].length > 1;
                s.low = lanes.low[k], s.high = lanes.high[k], s.sum = lanes.sum[k];
                s.squares = lanes.squares[k], s.weighted = lanes.weighted[k], s.span = lanes.span[k];
                four_values_set(s, infos[k]);
            }
        }
        count = 0;
    }
};

/* The four values of the element's statistic (left not computed when it
** holds no value to rank).  Its points alone are read, into the batch's
** buffers, which grow as needed: a statistic of the batch's kind waits in
** it (the batch is computed first when it holds another length), any
** other has its four values at once, and a vector holding more than its
** points, or whose abscissae are out of order, is built whole.  Computing
** changes nothing but the four values, so the reads and their refusals
** come in the infos' order. */
void element_four_values_batched(const OvT_Element *element, Batch &b, std::vector<double> &x,
                                 AnT_Collected_Stat_Info *info) {
    const int n = Ov_File_Element_Point_Count_Get(element);
    if (n < 0) return;
    if (b.count > 0 && b.v[0].length != n) b.flush();
    std::vector<double> &y = b.y[b.count];
    if (y.size() < size_t(n)) y.resize(size_t(n));
    if (x.size() < size_t(n)) x.resize(size_t(n));
    VeT_Vector &v = b.v[b.count];
    Ve_Init(&v);
    int explicit_x = 0;
    const int got = Ov_File_Element_Points_Read(element, y.data(), x.data(), n, &v.start, &v.step, &explicit_x);
    if (got == -1) return;
    if (got > 0 && !explicit_x && !(v.step < 0)) {
        v.length = got;
        v.ordinates = y.data();
        b.infos[b.count++] = info;
        if (b.count == 4) b.flush();
        return;
    }
    if (got >= 0) {
        v.length = got;
        v.ordinates = got > 0 ? y.data() : nullptr;
        v.abscissae = explicit_x && got > 0 ? x.data() : nullptr;
        const Four r = four_values_ordered(v, info);
        if (r != Four::Unordered) return;
    }
    VeT_Vector whole;
    Ve_Init(&whole);
    if (Ov_File_Element_Vector_Build(element, &whole) == 1) four_values(whole, info);
    Ve_Free(&whole);
}

int not_computed_answer(AnT_Collected_Stat_Info *info, void *) {
    return info->average == kNotComputed ? AnC_Stat_Info_Remove : 0;
}

} // namespace

/* ------------------------------------------------------------------------
** File references and infos
*/
AnT_Chooser_File_Ref *an_chooser_file_ref_create(OvT_File *file) {
    auto *ref = static_cast<AnT_Chooser_File_Ref *>(Kel_Alloc_Memory(sizeof(AnT_Chooser_File_Ref)));
    if (!ref) return nullptr;
    ref->count = 1;
    ref->file = file;
    return ref;
}

void an_chooser_file_ref_inc(AnT_Chooser_File_Ref *ref) {
    if (ref) ref->count++;
}

void an_chooser_file_ref_dec(AnT_Chooser_File_Ref *ref) {
    if (ref && --ref->count <= 0) an_chooser_file_ref_destroy(ref);
}

void an_chooser_file_ref_destroy(AnT_Chooser_File_Ref *ref) {
    if (!ref) return;
    Ov_File_Close(ref->file);
    Kel_Unimem_Free(ref);
}

AnT_Collected_Stat_Info *an_top_stat_info_create(OvT_Element *element, AnT_Chooser_File_Ref *ref) {
    auto *info = take<AnT_Collected_Stat_Info>();
    if (!info) return nullptr;
    info->maximum = info->average = info->minimum = info->std_dev = kNotComputed;
    info->element = element;
    info->client_state = nullptr;
    info->file_ref = ref;
    an_chooser_file_ref_inc(ref);
    return info;
}

AnT_Collected_Stat_Info *an_top_stat_info_duplicate(const AnT_Collected_Stat_Info *info) {
    if (!info) return nullptr;
    AnT_Collected_Stat_Info *copy = an_top_stat_info_create(info->element, info->file_ref);
    if (!copy) return nullptr;
    copy->maximum = info->maximum;
    copy->average = info->average;
    copy->minimum = info->minimum;
    copy->std_dev = info->std_dev;
    return copy;
}

void an_top_stat_info_destroy(AnT_Collected_Stat_Info *info) {
    if (!info) return;
    AnT_Chooser_File_Ref *ref = info->file_ref;
    Kel_Unimem_Free(info);
    an_chooser_file_ref_dec(ref);
}

KelT_Ll_Desc *an_top_stat_list_duplicate(const KelT_Ll_Desc *infos) {
    KelT_Ll_Desc *out = Kel_Ll_Create();
    if (!out || !infos) return out;
    for (int i = 0; i < infos->count; i++) {
        auto *info = static_cast<const AnT_Collected_Stat_Info *>(infos->items[i]);
        if (info->maximum == kNotComputed || info->average == kNotComputed || info->minimum == kNotComputed ||
            info->std_dev == kNotComputed)
            continue;
        AnT_Collected_Stat_Info *copy = an_top_stat_info_duplicate(info);
        if (!copy || Kel_Ll_Append_Tail(out, copy) != 1) {
            an_top_stat_info_destroy(copy);
            an_top_stat_list_destroy(out);
            return nullptr;
        }
    }
    return out;
}

void an_top_stat_list_destroy(KelT_Ll_Desc *infos) {
    if (!infos) return;
    for (int i = 0; i < infos->count; i++) an_top_stat_info_destroy(static_cast<AnT_Collected_Stat_Info *>(infos->items[i]));
    Kel_Ll_Destroy(infos);
}

/* ------------------------------------------------------------------------
** The tree
*/
int an_collected_stat_group_order(const void *a, const void *b) {
    return Kel_String_Order_Case_Insens(static_cast<const AnT_Collected_Stat_Group *>(a)->name,
                                        static_cast<const AnT_Collected_Stat_Group *>(b)->name);
}

int an_collected_stat_statistic_order(const void *a, const void *b) {
    return Kel_String_Order_Case_Insens(static_cast<const AnT_Collected_Stat_Statistic *>(a)->name,
                                        static_cast<const AnT_Collected_Stat_Statistic *>(b)->name);
}

AnT_Collected_Stat_Tree *An_Collected_Stat_Tree_Build(AnT_Chooser_File_Ref *file_ref, OvT_Element *start,
                                                      const char *tag_filter, int include_globals) {
    auto *tree = take<AnT_Collected_Stat_Tree>();
    if (!tree) return nullptr;
    KelT_Ll_Desc **lists[] = {&tree->link_groups,        &tree->link_stats,        &tree->node_groups,
                              &tree->node_stats,         &tree->global_node_groups, &tree->global_node_stats,
                              &tree->global_link_groups, &tree->global_link_stats};
    for (KelT_Ll_Desc **l : lists)
        if (!(*l = Kel_Ll_Create())) {
            an_collected_stat_tree_contents_free(tree);
            Kel_Unimem_Free(tree);
            return nullptr;
        }
    const char *tag = tag_filter ? tag_filter : "";
    Builder b{tree, file_ref, tag, include_globals != 0, std::strcmp(tag, "none") == 0};
    if (start) traverse(b, start, global_below(start));
    return tree;
}

void an_collected_stat_tree_contents_free(AnT_Collected_Stat_Tree *tree) {
    if (!tree) return;
    list_free(tree->link_groups, true);
    list_free(tree->node_groups, true);
    list_free(tree->global_link_groups, true);
    list_free(tree->global_node_groups, true);
    list_free(tree->link_stats, false);
    list_free(tree->node_stats, false);
    list_free(tree->global_link_stats, false);
    list_free(tree->global_node_stats, false);
}

/* ------------------------------------------------------------------------
** Values
*/
int an_ve_has_valid_data(const VeT_Vector *d) {
    for (int i = 0; i + 1 < d->length; i++)
        if (Ve_Is_Ordinary(d->ordinates[i])) return 1;
    return 0;
}

void An_Collected_Stats_Vals_Calc(KelT_Ll_Desc *infos) {
    if (!infos) return;
    const int n = infos->count;
    const bool progress = n > 50;
    int increment = 0, period = 0, percent = 0, counter = 0;
    char line[64];
    if (progress) {
        Hux_Msg_Dont_Log("Analyzing collected statistics.");
        int steps = n / 10;
        increment = 100 / steps;
        period = n / steps;
    }
    Batch batch;                /* the points of the statistics waiting */
    std::vector<double> xs;     /* the abscissae of one statistic after another */
    std::vector<OvT_File *> ahead; /* the files read ahead for the pass */
    for (int i = 0; i < n; i++) {
        if (progress) {
            if (counter == period) {
                /* Past 1,009 infos a step is below one percent: the share
                ** done is shown at the same places instead. */
                percent = increment > 0 ? percent + increment : int(i * 100LL / n);
                counter = 0;
                std::snprintf(line, sizeof line, "%d%% Completed", percent);
                Hux_Msg_Dont_Log(line);
            }
            counter++;
        }
        auto *info = static_cast<AnT_Collected_Stat_Info *>(infos->items[i]);
        info->maximum = info->average = info->minimum = info->std_dev = kNotComputed;
        OvT_File *file = info->element ? Ov_File_Element_File_Get(info->element) : nullptr;
        if (file && std::find(ahead.begin(), ahead.end(), file) == ahead.end()) {
            Ov_File_Read_Ahead_Set(file, 1);
            ahead.push_back(file);
        }
        /* Without a value to rank the four stay not computed. */
        element_four_values_batched(info->element, batch, xs, info);
    }
    batch.flush();
    for (OvT_File *file : ahead) Ov_File_Read_Ahead_Set(file, 0);
    if (progress && percent < 100) Hux_Msg_Dont_Log("Done.");
}

/* ------------------------------------------------------------------------
** Iterators
*/
AnT_Collected_Stat_Info *An_Chooser_Stat_Info_Iter(KelT_Ll_Desc *list, int grouped, const char *group_name,
                                                   const char *stat_name, AnT_Stat_Info_Proc proc,
                                                   void *state) {
    if (!list || !proc) return nullptr;
    auto visit_stats = [&](KelT_Ll_Desc *stats) -> AnT_Collected_Stat_Info * {
        for (int k = 0; stats && k < stats->count; k++) {
            auto *stat = static_cast<AnT_Collected_Stat_Statistic *>(stats->items[k]);
            if (stat_name && !Kel_String_Equal(stat->name, stat_name)) continue;
            if (AnT_Collected_Stat_Info *found = statistic_visit(stat, proc, state)) return found;
        }
        return nullptr;
    };
    if (!grouped) return group_name ? nullptr : visit_stats(list);
    for (int g = 0; g < list->count; g++) {
        auto *group = static_cast<AnT_Collected_Stat_Group *>(list->items[g]);
        if (group_name && !Kel_String_Equal(group->name, group_name)) continue;
        if (AnT_Collected_Stat_Info *found = visit_stats(group->statistics)) return found;
    }
    return nullptr;
}

AnT_Collected_Stat_Info *An_Chooser_Tree_Stat_Info_Iter(AnT_Collected_Stat_Tree *tree, const char *group_name,
                                                        const char *stat_name, AnT_Stat_Info_Proc proc,
                                                        void *state, int flags) {
    if (!tree || !proc) return nullptr;
    struct Visit {
        KelT_Ll_Desc *list;
        int bits;
    };
    const Visit order[] = {
        {tree->node_groups, AnC_Stat_Iter_Node | AnC_Stat_Iter_Object | AnC_Stat_Iter_Grouped},
        {tree->node_stats, AnC_Stat_Iter_Node | AnC_Stat_Iter_Object | AnC_Stat_Iter_Ungrouped},
        {tree->global_node_groups, AnC_Stat_Iter_Node | AnC_Stat_Iter_Global | AnC_Stat_Iter_Grouped},
        {tree->global_node_stats, AnC_Stat_Iter_Node | AnC_Stat_Iter_Global | AnC_Stat_Iter_Ungrouped},
        {tree->link_groups, AnC_Stat_Iter_Link | AnC_Stat_Iter_Object | AnC_Stat_Iter_Grouped},
        {tree->link_stats, AnC_Stat_Iter_Link | AnC_Stat_Iter_Object | AnC_Stat_Iter_Ungrouped},
        {tree->global_link_groups, AnC_Stat_Iter_Link | AnC_Stat_Iter_Global | AnC_Stat_Iter_Grouped},
        {tree->global_link_stats, AnC_Stat_Iter_Link | AnC_Stat_Iter_Global | AnC_Stat_Iter_Ungrouped},
    };
    for (const Visit &v : order) {
        if ((flags & v.bits) != v.bits) continue;
        if (AnT_Collected_Stat_Info *found = An_Chooser_Stat_Info_Iter(
                v.list, (v.bits & AnC_Stat_Iter_Grouped) != 0, group_name, stat_name, proc, state))
            return found;
    }
    return nullptr;
}

void An_Chooser_Tree_Stat_Uncollected_Filter(AnT_Collected_Stat_Tree *tree) {
    An_Chooser_Tree_Stat_Info_Iter(tree, nullptr, nullptr, not_computed_answer, nullptr, AnC_Stat_Iter_All);
}

/* ------------------------------------------------------------------------
** Names of an info
*/
void an_top_stat_table_obj_name_get(const AnT_Collected_Stat_Info *info, const char *shared_subnet,
                                    int append_annotation, char *out, size_t size) {
    std::string text;
    if (info && info->element) {
        const OvT_Element *e = Ov_File_Element_Parent_Get(info->element);
        while (e && group_or_stat(e)) e = Ov_File_Element_Parent_Get(e);
        if (e) text = path_of(e);
        char annot[OvC_Text_Max + 1];
        if (append_annotation && an_top_stat_annotation_get(info, annot, sizeof annot)) text += annot;
        if (shared_subnet && *shared_subnet) {
            size_t n = std::strlen(shared_subnet);
            if (text.size() > n && text.compare(0, n, shared_subnet) == 0 && text[n] == '.') text.erase(0, n + 1);
        }
    }
    text_out(text, out, size);
}

void an_top_stat_groupstat_name_get(const AnT_Collected_Stat_Info *info, char *out, size_t size,
                                    int strip_annotation) {
    std::string text;
    for (const OvT_Element *e = info ? info->element : nullptr; e; e = Ov_File_Element_Parent_Get(e)) {
        if (!group_or_stat(e)) continue;
        std::string name = strip_annotation ? bare_name(e) : std::string(Ov_File_Element_Name_Get(e));
        text = text.empty() ? name : name + "." + text;
    }
    text_out(text, out, size);
}

int an_top_stat_annotation_get(const AnT_Collected_Stat_Info *info, char *out, size_t size) {
    text_out("", out, size);
    for (const OvT_Element *e = info ? info->element : nullptr; e; e = Ov_File_Element_Parent_Get(e)) {
        if (type_of(e) != OvC_Elem_Statistic) continue;
        char annot[OvC_Text_Max + 1];
        if (!Ov_File_Element_Annotation_Determine(e, annot)) return 0;
        text_out(annot, out, size);
        return 1;
    }
    return 0;
}
