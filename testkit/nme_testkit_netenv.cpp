/*
** The test kit's network editor layer: the installed environment, the
** real object table and the fixtures' helpers.
*/
#include "nme_testkit_netenv.h"

#include <string.h>

#include "attr_objtab.h"

namespace tk {

namespace {

/* Built copies of the attribute tables' network sets 33 to 42 whose
** transceiver records hold texts. */
struct Real_Net_Sets {
    // Both arrays are indexed directly by type id, so slots 0 to 32 stay empty vectors.
    std::vector<AttrT_Static_Def> sdefs[43];
    std::vector<AttrT_Def> defs[43];
    Real_Net_Sets() {
        for (int id = 33; id <= 42; id++) {
            const AttrT_Object_Row &row = ZorI_Object_Table[id];
            // A copy is taken because the loop below rewrites defaults, which must not reach
            // ZorI_Object_Table.
            sdefs[id].assign(row.static_defs, row.static_defs + row.count);
            for (AttrT_Static_Def &d : sdefs[id]) {
                // A prefix match: any name that begins with either word is changed, not just the
                // bare word.
                if (strncmp(d.name, "transmitter", 11) == 0 ||
                    strncmp(d.name, "receiver", 8) == 0) {
                    d.default_value = AttrC_None_Dbl;
                    d.default_text = "NONE";
                }
            }
            defs[id].resize(sdefs[id].size());
            memset(defs[id].data(), 0, sizeof(AttrT_Def) * defs[id].size());
            obj_attr_def_array_build(sdefs[id].data(), defs[id].data(),
                                     static_cast<int>(sdefs[id].size()), nullptr);
        }
    }
};

} // namespace

void real_table_install() { obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count); }

ObjT_Object *real_net_object(void *owner, int type_id) {
    // Built on the first call and never deleted, so the definitions outlive every object made from
    // them, whatever the order of destruction at exit.
    static Real_Net_Sets *sets = new Real_Net_Sets;
    ObjT_Object *obj = nullptr;
    // type_id must lie in 33 to 42: a lower id finds an empty set, a higher one reads past the
    // array.
    std::vector<AttrT_Def> &defs = sets->defs[type_id];
    obj_object_create(owner, defs.data(), static_cast<int>(defs.size()), &obj);
    return obj;
}

Net_Env::Net_Env(const std::string &tag, Net_Env_Options o) : dir_(tag) {
    switch (o.table) {
    case Table::Plain: net_table_install(Net_Table::Plain); break;
    case Table::Transceivers: net_table_install(Net_Table::Transceivers); break;
    case Table::Real: real_table_install(); break;
    }
    // Toolkit state, echoed and recorded errors and locks are cleared before the environment
    // exists, so nothing from an earlier test shows up in this one's messages.
    hux::driver::reset();
    Hux_Create_Mode_Set(0);
    KelX_Error_Echo_Set(0);
    KelX_Errors_Clear();
    KelX_Tfile_Locks_Clear();
    const char *dirs[] = {dir_.c_str()};
    Kel_Tfile_Dirs_Set(1, dirs);
    env = nt_alloc_env();
    // A throw here skips the destructor body, so nt_close never sees a null env; dir_ is still
    // destroyed.
    if (!env) throw std::runtime_error("no network editor environment");
    nt_install_env(env);
    // Set before the model is made, so that the initialisation already runs with drawing off.
    if (!o.draw) nt_env_draw_state_set(env, 0);
    if (o.init) nt_init_env_no_update();
    // Must follow the init, which makes the model that subnet 0 belongs to.
    if (o.show_top) nt_subnet_install(0);
}

// The body runs before dir_ is destroyed, so the environment closes and the directory list is
// emptied while the directory still exists.
Net_Env::~Net_Env() {
    hux::driver::reset();
    nt_close(env);
    Kel_Tfile_Dirs_Set(0, nullptr);
}

std::string test_tag() {
    // Null when no test is running; the tag is then "nme".
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = t ? std::string(t->test_suite_name()) + "_" + t->name() : "nme";
    // Parameterised tests have slashes in their names, which would split a path: suite "Sizes/Fit"
    // with test "Holds/3" gives "Sizes_Fit_Holds_3".
    for (char &c : tag)
        if (c == '/') c = '_';
    return tag;
}

HuxT_Point pixel_of(NtT_Model *m, double x, double y) {
    HuxT_Point p;
    // Converts through the subnet shown at the moment of the call. On the Canvas fixture's view,
    // (-170, 80) gives pixel (5020, 5020).
    nt_unit_to_virtual(nt_current_subnet(m)->subnet_data, x, y, &p);
    return p;
}

void Ops::SetUp() {
    // Must come first: it builds the Net_Env, whose constructor resets the driver, and the
    // bindings below need the window that is current afterwards.
    Canvas::SetUp();
    int w = Hux_Window_Current();
    Hux_Window_Proc_Set(w, HUXC_WIN_LEFT_PRESS, nt_obj_select);
    Hux_Window_Proc_Set(w, HUXC_WIN_DOUBLE_CLICK, nt_dbl_left);
    Hux_Window_Proc_Set(w, HUXC_WIN_MIDDLE_CLICK,
                        reinterpret_cast<void (*)(void)>(nt_middle_click));
    Kel_Pref_Bool_Set("NtE_Readonly", 0);
    nt_objbase_free(nt_clipboard_get(), 0, nullptr);
    // With equal times neither the network clipboard nor the annotation clipboard counts as the
    // newer.
    NtI_Clipboard_Time = Annot_Clipboard_Get_Global()->time;
}

std::vector<std::string> Ops::site_names(int parent) {
    std::vector<std::string> out;
    // Starts at 1, so the list's first site is never named, even for parent 0; link_names starts
    // at 0.
    for (int i = 1; i < m()->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m()->site_list->items[i]);
        if (s->parent_id == parent) out.push_back(name_of(s->attr_obj));
    }
    return out;
}

std::vector<std::string> Ops::link_names(int parent) {
    std::vector<std::string> out;
    for (int i = 0; i < m()->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(m()->link_list->items[i]);
        if (l->parent_id == parent) out.push_back(name_of(l->attr_obj));
    }
    return out;
}

NtT_Site *Links::add_site(int type, const char *name, const char *model, double x, double y,
                          int parent_id) {
    NtT_Site *s = tk::add_site(m, type, name, parent_id, x, y);
    // EXPECT_NE records the failure but goes on, hence the separate null check.
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    obj_attr_set_str(s->attr_obj, "model", 0, model ? model : "NONE");
    nt_default_icon_set(s);
    return s;
}

std::string Data::json() const {
    std::string s = "{";
    // Members {doc, a} and {tooltip, b} give {"doc":"a","tooltip":"b"}. Texts go in as they are,
    // so quotes and backslashes must come already escaped.
    for (size_t i = 0; i < members.size(); i++)
        s += std::string(i ? "," : "") + "\"" + members[i].first + "\":\"" + members[i].second +
             "\"";
    return s + "}";
}

void Hndl_Base::data_file(int kind, const char *name, const Data &data) {
    // Any kind other than 49 and 50 gets the derived link format.
    const char *format = kind == 49   ? "nme-derived-node-model"
                         : kind == 50 ? "nme-link-model"
                                      : "nme-derived-link-model";
    std::string text =
        std::string("{\"format\":\"") + format + "\",\"version\":1,\"data\":" + data.json() + "}";
    // A failed write returns here, so the depot entry is replaced only after the file is on disk.
    ASSERT_EQ(Kel_Tfile_Write(kind, name, text.data(), text.size(), nullptr), 1);
    if (kind == 50) yardep_replace(YarI_Link_Model_Depot, name);
}

} // namespace tk
