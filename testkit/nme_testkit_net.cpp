/*
** The test kit's network layer: object tables, site and link builders,
** node model files and messages.
*/
#include "nme_testkit_net.h"

#include <string.h>

#include <climits>

namespace tk {

namespace {

// Type ids index the arrays of this size directly, so it must stay above the highest id filled in
// below: 42 needs 43 rows.
constexpr int kRows = 43;

/* A definition as the object library's initializer makes it; the plain
** table keeps the null test for strings. */
AttrT_Static_Def def(Net_Table t, const char *name, int type, double dflt, const char *text) {
    AttrT_Static_Def d;
    obj_attr_static_def_init(&d, name, type);
    // Only the plain table sets this handler; the other keeps whatever the initializer left there.
    if (t == Net_Table::Plain) d.test_hndl = obj_hndl_null_test;
    d.default_value = dflt;
    d.default_text = text;
    return d;
}

/* Definition sets, one per kind; kept for the life of the process. */
struct Sets {
    // The rows point into the buffers of these vectors, so none of them may grow once the
    // constructor has linked them, and a copied Sets would still point into the original's.
    std::vector<AttrT_Static_Def> sdefs[kRows];
    std::vector<AttrT_Def> defs[kRows];
    std::vector<AttrT_Object_Row> rows;
    std::vector<int> unhint;

    // Works in two passes: the calls of site and link first gather every definition, then the loop
    // at the end takes the buffers' addresses. Linking a row earlier would leave it a dangling
    // pointer as soon as a later push_back moved the buffer.
    explicit Sets(Net_Table t) {
        bool plain = t == Net_Table::Plain;
        auto add = [&](int id, const char *name, int type, double dflt, const char *text) {
            sdefs[id].push_back(def(t, name, type, dflt, text));
        };
        // The kind's own default name and icon reach only the plain table; in the other every site
        // starts as "node" with the icon "fixed", whatever dname and icon say.
        auto site = [&](int id, const char *dname, bool subnet, const char *icon) {
            add(id, "name", AttrC_String, AttrC_None_Dbl, plain ? dname : "node");
            add(id, "model", plain ? AttrC_Offered : AttrC_String, AttrC_None_Dbl, "NONE");
            add(id, "x position", AttrC_Double, 0, nullptr);
            add(id, "y position", AttrC_Double, 0, nullptr);
            if (subnet) {
                add(id, "x span", AttrC_Double, 0, nullptr);
                add(id, "y span", AttrC_Double, 0, nullptr);
            }
            if (plain) add(id, "threshold", AttrC_Double, 0, nullptr);
            add(id, "icon name", AttrC_Icon_Name, AttrC_None_Dbl, plain ? icon : "fixed");
            if (plain) {
                add(id, "priority", AttrC_Integer, 0, nullptr);
                add(id, "condition", AttrC_Toggle, 1, nullptr);
                add(id, "doc file", AttrC_String, AttrC_None_Dbl, "nt_node");
            }
            add(id, "Extended Attrs.", AttrC_Extended, AttrC_None_Dbl, nullptr);
        };
        site(34, "f", false, "fixed_comm");
        site(35, "m", false, "mobile_comm");
        site(36, "s", false, "sat_comm");
        site(39, "fixed_n", true, "subnet");
        site(40, "mobile_n", true, "subnet (mobile)");
        site(41, "sat_n", true, "subnet (sat)");
        // The duplex flag matters only without plain: it chooses four transceiver texts, two for
        // each end, in place of one transmitter and one receiver.
        auto link = [&](int id, const char *dname, bool duplex) {
            add(id, "name", AttrC_String, AttrC_None_Dbl, plain ? dname : "link");
            add(id, "model", plain ? AttrC_Offered : AttrC_String, AttrC_None_Dbl, "NONE");
            if (plain) {
                add(id, "data rate", AttrC_Double, 1024, nullptr);
                add(id, "color", AttrC_Color, 0, nullptr);
                add(id, "packet formats", AttrC_String, AttrC_None_Dbl,
                    "all formatted,unformatted");
            } else {
                if (duplex) {
                    for (const char *n :
                         {"transmitter a", "receiver a", "transmitter b", "receiver b"})
                        add(id, n, AttrC_String, AttrC_None_Dbl, "");
                } else {
                    add(id, "transmitter", AttrC_String, AttrC_None_Dbl, "");
                    add(id, "receiver", AttrC_String, AttrC_None_Dbl, "");
                }
                add(id, "data rate", AttrC_Double, ObjC_Unspec_Dbl, nullptr);
                add(id, "packet formats", AttrC_String, AttrC_None_Dbl,
                    "all formatted,unformatted");
                add(id, "color", AttrC_Color, 0, nullptr);
                add(id, "doc file", AttrC_String, AttrC_None_Dbl, "nt_link");
                add(id, "tooltip", AttrC_String, AttrC_None_Dbl, "");
            }
            add(id, "Extended Attrs.", AttrC_Extended, AttrC_None_Dbl, nullptr);
        };
        link(33, "lb", false);
        link(37, "ld", true);
        link(38, "ls", false);
        link(42, "lt", false);
        rows.resize(kRows);
        unhint.resize(kRows);
        for (int id = 0; id < kRows; id++) {
            // Cleared before the test for an empty set, so a row without definitions still has its
            // type id, a count of 0 and null pointers.
            memset(&rows[id], 0, sizeof rows[id]);
            rows[id].type_id = id;
            if (sdefs[id].empty()) continue;
            // Sized once to match the static definitions one for one, since both arrays are
            // described by the single count of the row.
            defs[id].resize(sdefs[id].size());
            memset(defs[id].data(), 0, sizeof(AttrT_Def) * defs[id].size());
            rows[id].static_defs = sdefs[id].data();
            rows[id].defs = defs[id].data();
            rows[id].count = static_cast<int>(sdefs[id].size());
            rows[id].unhint_count = &unhint[id];
        }
    }
};

template <class End> End *end_alloc() { return static_cast<End *>(Kel_Alloc_Memory(sizeof(End))); }

} // namespace

void net_table_install(Net_Table table) {
    // Both tables are built on the first call, whichever is asked for, and are not deleted, so
    // objects made from one table keep valid definitions after the other is installed. A later
    // call puts the same table back rather than a fresh one.
    static Sets *plain = new Sets(Net_Table::Plain);
    static Sets *trx = new Sets(Net_Table::Transceivers);
    Sets *s = table == Net_Table::Plain ? plain : trx;
    obj_object_table_set(s->rows.data(), static_cast<int>(s->rows.size()));
}

// Looks the definitions up in the table installed at the time of the call, so net_table_install
// has to come first when one of its tables is wanted.
ObjT_Object *object(void *owner, int type_id) {
    ObjT_Object *obj = nullptr;
    obj_object_create(owner, obj_attr_def_array_get(type_id), obj_attr_def_count_get(type_id),
                      &obj);
    return obj;
}

NtT_Site *add_site(NtT_Model *m, int type, const char *name, int parent_id, double x, double y,
                   double xs, double ys, Object_Maker make) {
    NtT_Site *s = nt_site_alloc();
    s->type = type;
    s->parent_id = parent_id;
    s->attr_obj = make(s, nt_site_type_id(type));
    obj_attr_set_str(s->attr_obj, "name", 0, name);
    obj_attr_set_dbl(s->attr_obj, "x position", 0, x);
    obj_attr_set_dbl(s->attr_obj, "y position", 0, y);
    // Only the subnet rows define the spans, so they are set for subnets alone.
    if (NT_SITE_IS_SUBNET(type)) {
        obj_attr_set_dbl(s->attr_obj, "x span", 0, xs);
        obj_attr_set_dbl(s->attr_obj, "y span", 0, ys);
        s->subnet_data = nt_subnet_data_alloc();
        // The parent is looked up in the model by its id, so it must have been added before its
        // children. A subnet under a parent of unit 2 gets unit 2; with no such parent, or one
        // without subnet data, it gets 0.
        NtT_Site *parent = nt_site_id_to_ptr(m, parent_id);
        s->unit = parent && parent->subnet_data ? parent->subnet_data->unit : 0;
        nt_subnet_data_init(parent ? parent->subnet_data : nullptr, s, s->unit, 1.0, 20.0, 0, 0);
    }
    // Any result but 1 counts as a refusal: the site is freed here and the caller gets null, so a
    // test must check the result before using it.
    if (nt_objbase_site_add(m, s) != 1) {
        nt_site_dealloc(s);
        return nullptr;
    }
    return s;
}

NtT_Link *add_link(NtT_Model *m, int type, const char *name, NtT_Site *a, NtT_Site *b,
                   int parent_id, NtT_Link *bus, const std::vector<Point> &path,
                   Object_Maker make) {
    std::vector<NtT_Coord> coords;
    // The pair has no third coordinate, so it is set to 0; a test that needs another value calls
    // the overload taking NtT_Coord.
    for (auto [x, y] : path) coords.push_back({x, y, 0});
    return add_link(m, type, name, a, b, parent_id, bus, coords, make);
}

NtT_Link *add_link(NtT_Model *m, int type, const char *name, NtT_Site *a, NtT_Site *b,
                   int parent_id, NtT_Link *bus, const std::vector<NtT_Coord> &path,
                   Object_Maker make) {
    NtT_Link *l = nt_link_alloc();
    l->type = type;
    l->parent_id = parent_id;
    l->attr_obj = make(l, nt_link_type_id(type));
    // A null name leaves the default that the link's definition gives.
    if (name) obj_attr_set_str(l->attr_obj, "name", 0, name);
    // The ids are copied now and not followed later, so both sites need their final ids before the
    // link is made.
    int a_id = a ? a->id : 0, b_id = b ? b->id : 0; /* no end: the zeroed record */
    // The type decides which end record is allocated, and end_data must match it. A type outside
    // these four keeps the end_data that nt_link_alloc left.
    switch (type) {
    case NtC_Link_Simplex: {
        auto *e = end_alloc<NtT_Link_Simplex_End>();
        e->src_site_id = a_id;
        e->src_site = a;
        e->dest_site_id = b_id;
        e->dest_site = b;
        l->end_data = e;
        break;
    }
    case NtC_Link_Duplex: {
        auto *e = end_alloc<NtT_Link_Duplex_End>();
        e->a_site_id = a_id;
        e->a_site = a;
        e->b_site_id = b_id;
        e->b_site = b;
        l->end_data = e;
        break;
    }
    // A bus has no end sites: a and b are ignored, and its shape comes from the path alone.
    case NtC_Link_Bus: l->end_data = end_alloc<NtT_Link_Bus_End>(); break;
    // Takes its site from a and ignores b.
    case NtC_Link_Tap: {
        auto *e = end_alloc<NtT_Link_Tap_End>();
        e->bus_id = bus ? bus->id : 0;
        e->bus = bus;
        e->site_id = a_id;
        e->site = a;
        l->end_data = e;
        break;
    }
    }
    // The path is complete before the link is offered to the model, so the add sees the link with
    // its final points.
    path_set(l, path);
    if (nt_objbase_link_add(m, l) != 1) {
        nt_link_dealloc(l);
        return nullptr;
    }
    return l;
}

void path_set(NtT_Link *l, const std::vector<Point> &pts) {
    std::vector<NtT_Coord> coords;
    for (auto [x, y] : pts) coords.push_back({x, y, 0});
    path_set(l, coords);
}

void path_set(NtT_Link *l, const std::vector<NtT_Coord> &pts) {
    // The points are freed while the list still holds their addresses; clearing it first would
    // lose them. An empty pts therefore leaves an empty path.
    for (int i = 0; i < l->path->count; i++) Kel_Free_Memory(l->path->items[i]);
    Kel_Ll_Clear(l->path);
    for (const NtT_Coord &p : pts) {
        // Each point gets its own block from Kel_Alloc_Memory, because the next path_set gives it
        // to Kel_Free_Memory. The caller's vector is free to go afterwards.
        auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
        *c = p;
        Kel_Ll_Append_Tail(l->path, c);
    }
}

std::vector<Point> points(const NtT_Link *l) {
    std::vector<Point> out;
    for (int i = 0; i < l->path->count; i++) {
        auto *c = static_cast<NtT_Coord *>(l->path->items[i]);
        out.push_back({c->x, c->y});
    }
    return out;
}

std::string name_of(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE];
    nt_object_name_get(obj, text);
    return text;
}

std::string attr_text(ObjT_Object *obj, const char *name) {
    // Starts empty so that an attribute that is not found reads as "".
    char t[OBJC_TEXT_SIZE] = "";
    ObjT_Attr *a = nullptr;
    if (obj_attr_obtain_by_name(obj, name, &a) == 1) obj_attr_value_get(nullptr, a, t);
    return t;
}

// Builds the model in memory, writes it and destroys it again. After the first refusal the &&
// chain skips the remaining adds and the write, but the cleanup and the depot call at the end
// still run.
bool node_model_write(const char *name, const Node_Model &spec) {
    NdT_Model *nd = nd_model_create();
    snprintf(nd->name, sizeof nd->name, "%s", name);
    bool ok = true;
    for (const Module &mm : spec.modules) {
        NdT_Module *mod = nd_module_alloc(mm.type, mm.name);
        // Both values go to the first channel, so each module's type must have a channel row 0.
        obj_attr_set_dbl(mod->attr_obj, "channel [0].data rate", 0, mm.rate);
        obj_attr_set_str(mod->attr_obj, "channel [0].packet formats", 0, mm.formats);
        // Promotion comes after the rate has been set on the same attribute.
        if (mm.rate_promoted) {
            ObjT_Attr *a = nullptr;
            obj_attr_obtain_by_name(mod->attr_obj, "channel [0].data rate", &a);
            obj_attr_promote(a);
        }
        ok = ok && nd_module_add(nd, mod) == 1;
    }
    for (auto [s, d] : spec.assocs)
        ok = ok && nd_connection_add(nd, nd_connection_alloc(NdC_Conn_Assoc, s, d)) == 1;
    NdT_Model_Data &data = nd->node_type_icons;
    for (auto [key, value] : spec.data) {
        // Made a std::string so that == compares the characters, not the pointers. A key that is
        // none of the four named here lands in the tooltip.
        std::string k = key;
        char **slot = k == "fixed_icon"    ? &data.fixed_icon
                      : k == "mobile_icon" ? &data.mobile_icon
                      : k == "sat_icon"    ? &data.sat_icon
                      : k == "doc_file"    ? &data.doc_file
                                           : &data.tooltip;
        // The old text is freed before its slot is overwritten, so a key given twice keeps its
        // last value.
        Kel_Free_Memory(*slot);
        *slot = static_cast<char *>(Kel_Alloc_Memory(strlen(value) + 1));
        strcpy(*slot, value);
    }
    for (const char *p : spec.processes) Kel_Textlist_Append(nd->processes, p);
    for (const char *k : spec.keywords) Kel_Textlist_Append(nd->keywords, k);
    ok = ok && nd_model_write_file(nd) == 1;
    nd_model_destroy(nd);
    // Comes after the write, so that a later use of the name does not get a model the depot held
    // from before.
    yardep_replace(YarI_Node_Model_Depot, name);
    return ok;
}

std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (auto &m : hux::driver::messages()) out.push_back(hux::driver::message_text(m));
    return out;
}

std::string last_message() {
    auto all = messages();
    return all.empty() ? "" : all.back();
}

std::string ids_run_out_faults(const std::vector<Ids_Case> &cases) {
    std::string faults;
    for (const Ids_Case &c : cases) {
        std::string f = ids_run_out_fault(c.counter, c.nexts, c.add);
        // A case without faults adds nothing, not even its label, so an empty result means that
        // all cases passed.
        if (!f.empty()) faults += std::string(c.what) + ":\n" + f;
    }
    return faults;
}

// The counter must end at INT_MAX in every round, so nexts can hold only values from which one add
// gets there. For an add that takes one id these are INT_MAX - 1, which succeeds, and INT_MAX or a
// negative number, which must be refused; a next of 5 would end at 6 and be reported.
std::string ids_run_out_fault(int *counter, const std::vector<int> &nexts,
                              const std::function<bool()> &add) {
    std::string faults;
    for (int next : nexts) {
        std::string at = "next id " + std::to_string(next) + ": ";
        *counter = next;
        // Clears the messages and error prints of the round before, which would otherwise be
        // counted against this one.
        hux::driver::forget_seen();
        KelX_Errors_Clear();
        // Whether an id is left is judged from next, not from the counter, which add changes.
        // INT_MAX itself marks the end and is not handed out.
        bool left = next >= 0 && next < INT_MAX, added = add();
        if (added != left) faults += at + (added ? "added\n" : "refused\n");
        if (*counter != INT_MAX) faults += at + "counter " + std::to_string(*counter) + "\n";
        bool said = errors_text().find("no object id left") != std::string::npos;
        // Reports both mismatches: a refusal without the print, and a print although the object
        // was added.
        if (said != !added) faults += at + "error prints: " + errors_text() + "\n";
        for (const std::string &m : messages())
            if (m.find("memory") != std::string::npos) faults += at + "message: " + m + "\n";
    }
    return faults;
}

} // namespace tk
