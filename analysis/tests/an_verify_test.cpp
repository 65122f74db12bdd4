/*
** The analysis editor's verification dumps: the registrations in their
** order, the configuration under each option, the empty panel dump, the
** panel picked by a click and named again by its serial number, and the
** dumps other editors call.
*/
#include "an_panel_fixture.h"
#include "nme_testkit_verify.h"

namespace {

using namespace antest;

const char *const kName = "analysis 1";

class AnVerify : public Panel_Fixture {
protected:
    void SetUp() override {
        Panel_Fixture::SetUp();
        HuxX_Verify_Reset();
        an_verify_elements_register(kName);
    }
    void TearDown() override {
        HuxX_Verify_Reset();
        Panel_Fixture::TearDown();
    }
    static std::vector<std::string> run(const char *element, const char *option, void *obj = nullptr) {
        return tk::verify_run(kName, element, option, obj);
    }
    static int untouched;
};

int AnVerify::untouched = 0;

TEST_F(AnVerify, ElementsAndOptionsAreListedInTheirRegistrationOrder) {
    EXPECT_EQ(tk::verify_listing(kName),
              (std::vector<std::string>{"Panel ->\tPanels\t1", "Model\tPanel Model\t0"}));
    EXPECT_EQ(tk::verify_listing(kName, "Model"),
              (std::vector<std::string>{"Full\tFull Model info", "Panels *\tPanel related model info",
                                        "TPanel *\tTPanel related model info",
                                        "Generic *\tGeneric model info", "Vectors *\tVector info",
                                        "Dataset *\tDataset info"}));
    EXPECT_EQ(tk::verify_listing(kName, "Panel ->"),
              (std::vector<std::string>{"Full\tFull node state dump", "Generic *\tGeneric state Info",
                                        "Process *\tProcess model info", "Boxes *\tBox info",
                                        "Vectors *\tVector info"}));
}

TEST_F(AnVerify, TheModelDumpUnderEachOption) {
    std::snprintf(model->ov_file_name, sizeof model->ov_file_name, "campus");
    std::snprintf(model->os_file_name, sizeof model->os_file_name, "campus_scalars");
    std::snprintf(model->name, sizeof model->name, "cfg");
    model->lock_state = 1;
    model->saved = 0;
    panel_of();
    panel_of();
    model->scalar_data_set.blocks = Kel_Ll_Create();
    KelT_Ll_Desc *block = Kel_Ll_Create();
    Kel_Ll_Append_Tail(model->scalar_data_set.blocks, block);
    Os_Block_Record_Append(block, "load", 2.5);
    std::vector<std::string> dataset;
    {
        KelT_Textlist *out = Kel_Textlist_Create();
        Os_Verify_Dataset_Dump(&model->scalar_data_set, "Panel Model:scalar_data_set", out);
        dataset = tk::lines(out);
        Kel_Textlist_Destroy(out);
    }
    ASSERT_FALSE(dataset.empty());
    const std::vector<std::string> generic = {
        "Panel Model:outfile: campus", "Panel Model:logfile: campus_scalars", "Panel Model:anfile: cfg",
        "Panel Model:locked: 1", "Panel Model:saved: 0"};
    std::vector<std::string> full = generic;
    full.insert(full.end(), dataset.begin(), dataset.end());
    struct Case {
        const char *option;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Full", full},          {"Generic *", generic}, {"Dataset *", dataset},
        {"Panels *", {}},        {"TPanel *", {}},       {"Vectors *", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(run("Model", c.option), c.lines) << c.option;
    Amptr = nullptr;
    EXPECT_TRUE(run("Model", "Full").empty());
    Amptr = model;
}

TEST_F(AnVerify, APanelDumpIsEmptyAndAClickNamesThePanelUnderIt) {
    AnT_Panel *back = panel_of(), *front = panel_of();
    back->serial = 4;
    front->serial = 7;
    for (AnT_Panel *p : {back, front}) {
        p->stored_rect = {100, 100, 300, 300};
        an_model_show_panel(p);
    }
    for (const char *option : {"Full", "Generic *", "Boxes *", "Vectors *"})
        EXPECT_TRUE(run("Panel ->", option, front).empty()) << option;
    EXPECT_EQ(tk::verify_click(kName, "Panel ->", "Full", HuxT_Point{150, 150}),
              std::vector<std::string>{"Object: 7"});
    EXPECT_TRUE(tk::verify_click(kName, "Panel ->", "Full", HuxT_Point{50, 50}).empty());
    EXPECT_TRUE(tk::verify_click(kName, "Model", "Full", HuxT_Point{150, 150}).empty());
}

TEST_F(AnVerify, TheTranslatorFindsAPanelByItsSerialNumber) {
    AnT_Panel *a = panel_of(), *b = panel_of();
    a->serial = 0;
    b->serial = 3;
    struct Case {
        const char *key, *element;
        void *found;
    };
    const Case cases[] = {
        {"3", "Panel ->", b},         {"0", "Panel ->", a},      {"9", "Panel ->", nullptr},
        {"x", "Panel ->", nullptr},   {"3", "Model", &untouched},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tk::verify_translate(kName, c.key, c.element, &untouched), c.found)
            << c.key << " " << c.element;
}

TEST_F(AnVerify, TheDumpsOtherEditorsCall) {
    AnT_Box box = {1, -2.5, 30, 4e6};
    std::vector<std::string> lines = tk::verify_lines([&](KelT_Textlist *out) {
        An_Verify_Dbox_Dump("Box", &box, out);
        An_Verify_Panel_Dump("Panel", panel_of(), out);
        AnT_Vector *v = stat_of(at_index({1}));
        Kel_Ll_Append_Tail(v->operations, An_Template_Op_Alloc());
        An_Verify_Ops_Seq_Dump("Vector", v, out);
        An_Verify_Vector_Dump("Vector", v, out);
        an_dealloc_vector(v);
        return 1;
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"Box:xmin: 1", "Box:ymin: -2.5", "Box:xmax: 30",
                                              "Box:ymax: 4e+06"}));
}

} // namespace
