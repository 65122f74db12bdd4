/*
** Tests of the node self-description palette: port set names, Add Port and
** Delete, the accept of a port set's dialog with its range and overlap
** rules, OK and Cancel on the model the palette was opened for, Inherit
** through the derived model chain, and the palette closing with its model.
*/
#include <string.h>

#include "nd_fixture.h"
#include "selfdesc_dbox.h"

using namespace nd_fixture;

namespace {

// The palette edits a working set of icons, the core and one per port set, and the model's record
// changes only when OK accepts them all. The tests open it on the current model, drive its buttons
// and icon dialogs through drv, and then compare the icons with the record. While a palette is
// open the record's dbox points at it, and OK and Cancel both clear that pointer. Icons are
// addressed by control name, because labels are made from the port names and can repeat. For
// Inherit, small model files are written first and the palette is opened directly on a local
// record instead of a model.
struct Selfdesc : Node {
    HuxT_Dbox *open() {
        nd_dbox_selfdesc_open();
        return drv::dialog("Self-Description");
    }
    // The model holds its self-description as an untyped pointer, which callers check for null
    // where a model may have none.
    static NdT_Selfdesc *record(NdT_Model *model) {
        return static_cast<NdT_Selfdesc *>(model->selfdesc);
    }
    /* The labels (or control names) of the palette's icons, in order. */
    static std::vector<std::string> icons(HuxT_Dbox *d, bool names = false) {
        // Labels show what the user sees and may be equal, as with several unnamed port sets,
        // while names are unique and can be passed on to click an icon.
        std::vector<std::string> out;
        for (const std::string &n : icon_controls(d)) {
            HuxT_Control *c = drv::control(d, n);
            out.push_back(names ? n : Hux_Ctl_Label_Get(c));
        }
        return out;
    }
    static std::vector<std::string> icon_controls(HuxT_Dbox *d) {
        std::vector<std::string> out;
        // The iterator takes a plain function, so the lambda cannot capture out and reaches it
        // through this static pointer instead. Calls must therefore not be nested.
        t_out = &out;
        Hux_Dbox_Ctl_List_Iterate(d, [](HuxT_Control *c) {
            if (Hux_Ctl_Type_Get(c) == HUXC_CTL_ICON) t_out->push_back(Hux_Ctl_Name_Get(c));
            // Returning 1 lets the iteration go on to the next control.
            return 1;
        });
        return out;
    }
    // Points at a local of icon_controls, so it is valid only while that function runs.
    static inline std::vector<std::string> *t_out = nullptr;

    /* Opens the port set's dialog, types the fields and presses OK: the
    ** dialog when it stayed open, else null. */
    static HuxT_Dbox *accept_port(HuxT_Dbox *pal, const std::string &ctl, const char *xmit,
                                  const char *rcv, const char *from, const char *to) {
        // The count shows that the double click opened exactly one dialog, which is then the last
        // in the list.
        size_t before = drv::dialogs().size();
        EXPECT_TRUE(drv::click_icon_named(pal, ctl, true));
        EXPECT_EQ(drv::dialogs().size(), before + 1);
        HuxT_Dbox *d = drv::dialogs().back();
        EXPECT_TRUE(drv::set_field(d, "xmit_field", xmit));
        EXPECT_TRUE(drv::set_field(d, "rcv_field", rcv));
        EXPECT_TRUE(drv::set_field(d, "from_field", from));
        EXPECT_TRUE(drv::set_field(d, "to_field", to));
        EXPECT_TRUE(drv::press_button(d, "OK"));
        // An accepted dialog is destroyed by OK, so d is only compared with the dialogs still open
        // and never read through.
        for (HuxT_Dbox *o : drv::dialogs())
            if (o == d) return d;
        return nullptr;
    }

    /* A derived node model file of the name (kind 49). */
    static void deriv_file(const char *name, const char *base, const char *tail) {
        // The tail is spliced in before the closing brace and has to bring its own leading comma.
        // With base "base_nd" and the tail of "mid" the text ends in
        // "base":"base_nd","data":{},"selfdesc_inherited":true}.
        std::string text = std::string(R"({"format":"nme-derived-node-model","version":3,"base":")") +
                           base + R"(","data":{})" + tail + "}";
        // Written as raw text and not through a model, so a test can also make files with a loop
        // or an unusable parent name.
        ASSERT_EQ(Kel_Tfile_Write(NDC_DERIV_MODEL_FILE_KIND, name, text.data(), text.size(),
                                  nullptr),
                  1);
    }
    /* A base node model file of the name whose self-description has one
    ** port set "b<n>" / "c<n>" over 0..1 and the core priority. */
    static void base_file(const char *name, int priority) {
        NdT_Model *b = nd_model_create();
        NdT_Selfdesc *s = Nd_Selfdesc_Create();
        s->core->priority = priority;
        NdT_Selfdesc_Portgroup *g = nd_selfdesc_portgroup_create();
        Kel_Str_Dyn_Replace(&g->xmit_name, "b<n>");
        Kel_Str_Dyn_Replace(&g->rcv_name, "c<n>");
        // Only the upper bound is set. The lower one stays as created, which makes the range 0..1
        // and the label "b<0..1> / c<0..1>".
        g->to = 1;
        Kel_Ll_Append_Tail(s->portgroups, g);
        // From here on the record belongs to the model and is not destroyed separately.
        b->selfdesc = s;
        size_t size = 0;
        char *text = nd_model_file_text(b, &size);
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(Kel_Tfile_Write(NDC_MODEL_FILE_KIND, name, text, size, nullptr), 1);
        // The file text is a separate allocation that the caller has to free, apart from the model
        // it was made from.
        Kel_Free_Memory(text);
        nd_model_destroy(b);
    }
};

} // namespace

TEST(NodeSelfdescNames, PortSetNamesExpandTheRangeToken) {
    struct Case {
        const char *src;
        int from, to, padding;
        const char *want;
    } cases[] = {
        {"tx<n>", 0, 3, 0, "tx<0..3>"},
        {"<n>tx<n>", 4, 7, 0, "<4..7>tx<4..7>"},
        {"plain", 0, 3, 0, "plain"},
        {"p<n>", 1, 12, 2, "p<01..12>"},
        {"tx<m>", 0, 3, 0, "tx<m>"},
        {"<n", 0, 3, 0, "<n"},
        {"", 0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        char out[64];
        EXPECT_STREQ(nd_selfdesc_portgroup_name_expand(c.src, out, "n", c.from, c.to, c.padding),
                     c.want)
            << c.src;
    }
    char out[8];
    // A null source or a null buffer gives null and not an empty name.
    EXPECT_EQ(nd_selfdesc_portgroup_name_expand(nullptr, out, "n", 0, 0, 0), nullptr);
    EXPECT_EQ(nd_selfdesc_portgroup_name_expand("x", nullptr, "n", 0, 0, 0), nullptr);
    // The width comes from a bound typed with leading zeros: "00" gives 2 and "007" gives 3 from
    // either side, while a single "0" is just the number and asks for no padding.
    EXPECT_EQ(Nd_Selfdesc_Padding_Calculate("00", "15"), 2);
    EXPECT_EQ(Nd_Selfdesc_Padding_Calculate("0", "15"), 0);
    EXPECT_EQ(Nd_Selfdesc_Padding_Calculate("1", "007"), 3);
}

TEST_F(Selfdesc, AddPortMakesUniqueControlNamesAndDeleteRemovesTheSelected) {
    HuxT_Dbox *pal = open();
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(record(m())->dbox, pal);
    EXPECT_EQ(icons(pal), (std::vector<std::string>{"core"}));
    for (int i = 0; i < 3; i++) ASSERT_TRUE(drv::press_button(pal, "AddPort"));
    // A suffix is added only when the plain name is taken, so the first unnamed port set is "/"
    // and the next ones "/_1" and "/_2".
    EXPECT_EQ(icons(pal, true), (std::vector<std::string>{"core", "/", "/_1", "/_2"}));
    EXPECT_EQ(icons(pal), (std::vector<std::string>{"core", "/", "/", "/"}));

    /* The core cannot be selected; a port set toggles and enables Delete. */
    HuxT_Control *del = drv::control(pal, "Delete");
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(del));
    ASSERT_TRUE(drv::click_icon_named(pal, "core"));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(del));
    ASSERT_TRUE(drv::click_icon_named(pal, "/_1"));
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(del));
    ASSERT_TRUE(drv::click_icon_named(pal, "/_1"));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(del));
    /* A click into the palette deselects everything. */
    ASSERT_TRUE(drv::click_icon_named(pal, "/"));
    ASSERT_TRUE(drv::click_dialog(pal));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(del));
    EXPECT_FALSE(Hux_Ctl_Icon_Selected_Get(drv::control(pal, "/")));
    /* A selection survives a refresh of the palette (another Add Port). */
    ASSERT_TRUE(drv::click_icon_named(pal, "/_2"));
    ASSERT_TRUE(drv::press_button(pal, "AddPort"));
    // The icon is looked up again by name, since adding a port set refreshes the palette's
    // controls.
    EXPECT_TRUE(Hux_Ctl_Icon_Selected_Get(drv::control(pal, "/_2")));
    ASSERT_TRUE(drv::press_button(pal, "Delete"));
    // The remaining icons keep their names after a delete: the port set added last is still "/_3"
    // and does not move up to "/_2".
    EXPECT_EQ(icons(pal, true), (std::vector<std::string>{"core", "/", "/_1", "/_3"}));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(del));
    /* The record is not touched before OK. */
    EXPECT_EQ(record(m())->portgroups->count, 0);
}

TEST_F(Selfdesc, PortSetAcceptChecksTheRangeAndTheOtherPortSets) {
    HuxT_Dbox *pal = open();
    ASSERT_NE(pal, nullptr);
    ASSERT_TRUE(drv::press_button(pal, "AddPort"));
    /* From above To keeps the dialog open. */
    HuxT_Dbox *d = accept_port(pal, "/", "tx<n>", "rx<n>", "5", "2");
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(last_message(), "Range for ports must go from a lower number to a higher number");
    // A refused dialog stays open, and is closed here so that the next double click on the same
    // icon opens a new one.
    Hux_Dbox_Destroy(d);
    // The range includes both ends, so this port set takes the numbers 0, 1, 2 and 3 for the rows
    // below.
    EXPECT_EQ(accept_port(pal, "/", "tx<n>", "rx<n>", "0", "3"), nullptr);
    EXPECT_EQ(icons(pal), (std::vector<std::string>{"core", "tx<0..3> / rx<0..3>"}));

    struct Case {
        const char *xmit, *rcv, *from, *to;
        const char *message; /* null: accepted */
    } cases[] = {
        {"tx<n>", "rx<n>", "4", "7", nullptr},
        {"tx<n>", "other", "3", "5", "This port's Xmit name conflicts with port set #1."},
        {"other", "rx<n>", "3", "3", "This port's Rcv name conflicts with port set #1."},
        {"other", "rx<n>", "-5", "-2", "This port's Rcv name conflicts with port set #1."},
        {"tx<n>", "rx<n>", "8", "8", nullptr},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(drv::press_button(pal, "AddPort"));
        // The new icon is always the last one, but its name depends on which names are taken, so
        // it is read from the palette.
        std::vector<std::string> names = icons(pal, true);
        size_t messages = drv::messages().size();
        HuxT_Dbox *open_one = accept_port(pal, names.back(), c.xmit, c.rcv, c.from, c.to);
        if (c.message) {
            EXPECT_NE(open_one, nullptr) << c.from << ".." << c.to;
            EXPECT_EQ(last_message(), c.message);
            // The refused dialog is closed and its port set deleted, so that the unnamed icon does
            // not take part in the next row's check.
            Hux_Dbox_Destroy(open_one);
            ASSERT_TRUE(drv::click_icon_named(pal, names.back()));
            ASSERT_TRUE(drv::press_button(pal, "Delete"));
        } else {
            EXPECT_EQ(open_one, nullptr) << c.from << ".." << c.to;
            // An accepted port set must not bring up any message, so the count has to be
            // unchanged.
            EXPECT_EQ(drv::messages().size(), messages);
        }
    }
    EXPECT_EQ(icons(pal), (std::vector<std::string>{"core", "tx<0..3> / rx<0..3>",
                                                    "tx<4..7> / rx<4..7>", "tx<8..8> / rx<8..8>"}));
}

TEST_F(Selfdesc, OkStoresOneNewRecordAtOnePriorityIntoTheModelItWasOpenedFor) {
    NdT_Model *first = m();
    HuxT_Dbox *pal = open();
    ASSERT_NE(pal, nullptr);
    // A second open for the same model only gives a message, and the dialog count stays at one.
    nd_dbox_selfdesc_open();
    EXPECT_EQ(last_message(), "The self-description dialog box is already open");
    EXPECT_EQ(drv::dialogs().size(), 1u);
    ASSERT_TRUE(drv::press_button(pal, "AddPort"));
    ASSERT_EQ(accept_port(pal, "/", "tx<n>", "rx<n>", "0", "3"), nullptr);
    ASSERT_TRUE(drv::set_field(pal, "priority_field", "7"));
    /* An icon's dialog left open closes with the palette. */
    ASSERT_TRUE(drv::click_icon_named(pal, "core", true));
    HuxT_Dbox *core_dbox = drv::dialog("core Self-description");
    ASSERT_NE(core_dbox, nullptr);

    // The second window becomes the current one, so m() now gives its model. OK is then pressed
    // while the palette's own model is not current.
    NdT_Env_State *other = second_window();
    ASSERT_NE(other, nullptr);
    NdT_Model *second = m();
    // All the flags start at 1, so the zeros after OK can only come from OK, and the second
    // model's flag shows that it was left alone.
    first->saved = first->backed_up = first->selfdesc_db_current = 1;
    second->saved = 1;
    ASSERT_TRUE(drv::press_button(pal, "OK"));
    EXPECT_EQ(drv::dialog("Self-Description"), nullptr);
    EXPECT_EQ(drv::dialog("core Self-description"), nullptr);
    // The record is read from the model again, since OK stores a new one and an earlier pointer
    // would not be valid.
    NdT_Selfdesc *r = record(first);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->dbox, nullptr);
    EXPECT_EQ(r->core->priority, 7);
    ASSERT_EQ(r->portgroups->count, 1);
    auto *g = static_cast<NdT_Selfdesc_Portgroup *>(r->portgroups->items[0]);
    EXPECT_STREQ(g->xmit_name, "tx<n>");
    EXPECT_STREQ(g->rcv_name, "rx<n>");
    EXPECT_EQ(g->from, 0);
    EXPECT_EQ(g->to, 3);
    // The priority is entered once in the palette and stored in the core as well as in each port
    // set's own description.
    EXPECT_EQ(g->selfdesc->priority, 7);
    EXPECT_EQ(first->saved, 0);
    EXPECT_EQ(first->backed_up, 0);
    EXPECT_EQ(first->selfdesc_db_current, 0);
    EXPECT_EQ(second->saved, 1);
    // The second model may have no record at all or an empty one, and both show that nothing was
    // stored there.
    EXPECT_TRUE(!record(second) || record(second)->portgroups->count == 0);

    /* Open again on the first model; Cancel leaves its record as it was. */
    nd_install_env(env);
    pal = open();
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(icons(pal), (std::vector<std::string>{"core", "tx<0..3> / rx<0..3>"}));
    ASSERT_TRUE(drv::press_button(pal, "AddPort"));
    ASSERT_TRUE(drv::press_button(pal, "Cancel"));
    // The same pointer as before shows that Cancel kept the record itself and did not store an
    // equal copy.
    EXPECT_EQ(record(first), r);
    EXPECT_EQ(r->portgroups->count, 1);
    EXPECT_EQ(r->dbox, nullptr);
    // The second window is made current before it is closed, and the first one is installed again
    // for the teardown.
    nd_install_env(other);
    nd_close(other);
    nd_install_env(env);
}

TEST_F(Selfdesc, UnnamedPortSetsConflictWithTheCoreOnOk) {
    HuxT_Dbox *pal = open();
    ASSERT_NE(pal, nullptr);
    ASSERT_TRUE(drv::press_button(pal, "AddPort"));
    m()->saved = 1;
    // One port set with its names left empty is enough for OK to refuse. The palette then stays
    // open and the model still counts as saved.
    ASSERT_TRUE(drv::press_button(pal, "OK"));
    EXPECT_EQ(last_message(), "This port's Xmit name conflicts with port set #1.");
    EXPECT_EQ(drv::dialog("Self-Description"), pal);
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Selfdesc, ClosingTheWindowClosesThePaletteAndItsIconDialogs) {
    HuxT_Dbox *pal = open();
    ASSERT_NE(pal, nullptr);
    ASSERT_TRUE(drv::press_button(pal, "AddPort"));
    ASSERT_TRUE(drv::click_icon_named(pal, "/", true));
    ASSERT_EQ(drv::dialogs().size(), 2u);
    NdT_Env_State *other = second_window();
    ASSERT_NE(other, nullptr);
    // The window is closed while the other one is current, so the dialogs have to be found through
    // the closed window's model.
    nd_close(env);
    env = nullptr;
    EXPECT_TRUE(drv::dialogs().empty());
    nd_install_env(other);
    // The teardown works on env, which therefore has to name the window that is still open.
    env = other;
    /* The new window's own palette opens. */
    EXPECT_NE(open(), nullptr);
    /* A read empties the model: its palette goes first. */
    nd_init_env();
    EXPECT_TRUE(drv::dialogs().empty());
}

TEST_F(Selfdesc, InheritReadsTheParentChainOfTheDerivedModel) {
    // The chain from "top" goes through "mid" to this base and brings its priority 4 along. "own"
    // has a description of its own, so reading stops there and gives priority 9 and not 4.
    base_file("base_nd", 4);
    deriv_file("mid", "base_nd", R"(,"selfdesc_inherited":true)");
    deriv_file("own", "base_nd",
               R"(,"selfdesc":{"core":{"priority":9},"port_sets":[{"name":"o","xmit_name":"o","rcv_name":"p","from":0,"to":0,"padding":0}]})");
    deriv_file("top", "mid", R"(,"selfdesc_inherited":1)");
    // Each of the two inherits from the other, so the read has to end in an error and not go round
    // for ever.
    deriv_file("loop_a", "loop_b", R"(,"selfdesc_inherited":1)");
    deriv_file("loop_b", "loop_a", R"(,"selfdesc_inherited":1)");
    deriv_file("bad_parent", "../x", R"(,"selfdesc_inherited":1)");

    struct Case {
        const char *parent;
        std::vector<std::string> icons; /* empty: the read fails */
        const char *priority;
    } cases[] = {
        {"top", {"core", "b<0..1> / c<0..1>"}, "4"},
        {"mid", {"core", "b<0..1> / c<0..1>"}, "4"},
        {"own", {"core", "o / p"}, "9"},
        {"base_nd", {"core", "b<0..1> / c<0..1>"}, "4"},
        {"loop_a", {}, nullptr},
        {"bad_parent", {}, nullptr},
        {"missing", {}, nullptr},
    };
    for (const Case &c : cases) {
        const char *name = c.parent;
        NdT_Selfdesc *s = Nd_Selfdesc_Create();
        // The palette is given the addresses of slot and name, both local to this pass, so it has
        // to be closed before the pass ends.
        void *slot = s;
        int updates = 0;
        // The update callback is a plain function without captures, so it counts through a static
        // pointer that is set to this pass's counter.
        static int *t_updates;
        t_updates = &updates;
        HuxT_Dbox *pal = Nd_Dbox_Pal_Selfdesc_Open(
            &slot, &name,
            [](NdT_Selfdesc *rec, void *, int inherited, void *) {
                EXPECT_EQ(inherited, 1);
                (void)rec;
                ++*t_updates;
            },
            "derived", 2, nullptr);
        ASSERT_NE(pal, nullptr);
        if (!c.icons.empty()) {
            // This own port set must be gone once Inherit is set, which shows that the parent's
            // sets replace the list and are not added to it. It is left out where the read fails,
            // as those rows expect the core alone.
            ASSERT_TRUE(drv::press_button(pal, "AddPort"));
        }
        size_t errors = drv::errors().size();
        ASSERT_TRUE(drv::set_check(pal, "Inherit", true));
        if (c.icons.empty()) {
            /* (A refused parent name gets the OS layer's print before it.) */
            ASSERT_GT(drv::errors().size(), errors) << name;
            // The message names the parent the palette was opened with, even when the failure is
            // further up: for "bad_parent" it is that name and not "../x".
            EXPECT_EQ(drv::errors().back(),
                      std::string("Unable to read derived model (") + name + ").");
            EXPECT_EQ(icons(pal, true), (std::vector<std::string>{"core"})) << name;
            EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(pal, "AddPort"))) << name;
            // The box stays set after a failed read although the palette remains editable, so the
            // callback gets inherited as 1 in these rows too.
            EXPECT_EQ(Hux_Ctl_Data_Get(drv::control(pal, "Inherit")), (void *)1) << name;
        } else {
            EXPECT_EQ(drv::errors().size(), errors) << name;
            EXPECT_EQ(icons(pal), c.icons) << name;
            EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(pal, "priority_field"))),
                         c.priority);
            EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(pal, "AddPort"))) << name;
            EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(pal, "priority_field"))) << name;
            /* Inherited icons cannot be selected. */
            ASSERT_TRUE(drv::click_icon_named(pal, icons(pal, true)[1]));
            EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(pal, "Delete"))) << name;
            /* Clearing the box keeps the parent's port sets as own ones. */
            ASSERT_TRUE(drv::set_check(pal, "Inherit", false));
            EXPECT_EQ(icons(pal), c.icons) << name;
            EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(pal, "AddPort"))) << name;
            // Set again because the callback expects inherited to be 1 when OK is pressed.
            ASSERT_TRUE(drv::set_check(pal, "Inherit", true));
        }
        ASSERT_TRUE(drv::press_button(pal, "OK"));
        EXPECT_EQ(updates, 1) << name;
        // Destroyed through slot and not through s, since OK may have put a new record there.
        Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(slot));
    }
}

TEST_F(Selfdesc, ManyTokensWithWideBoundsExpandInFull) {
    HuxT_Dbox *pal = open();
    ASSERT_NE(pal, nullptr);
    ASSERT_TRUE(drv::press_button(pal, "AddPort"));
    // Each three character token grows to a range of 24 characters. The label is then 5 * 24 + 3 +
    // 24 = 147 characters, far longer than the typed names, and must come out uncut.
    ASSERT_EQ(accept_port(pal, "/", "<n><n><n><n><n>", "<n>", "1000000000", "2000000000"), nullptr);
    std::string range = "<1000000000..2000000000>";
    EXPECT_EQ(icons(pal)[1], range + range + range + range + range + " / " + range);
}
