/*
** Model-access code of the current network and of the whole project: the
** files each generation writes and moves to their final names, what is
** told, what a model held by a separate window leaves out; and the density
** viewer command.
*/
#include <algorithm>
#include <filesystem>
#include <set>

#include "bim.h"
#include "pj_command_fixture.h"

namespace {

namespace drv = hux::driver;

class PjBim : public pjt::Commands {
protected:
    /* The generated model-access sources of the model directory. */
    std::set<std::string> sources() {
        std::set<std::string> out;
        KelT_Textlist *names = Kel_Tfile_Name_List(BIMC_SOURCE_FILE_KIND);
        for (int i = 0; i < Kel_Textlist_Count(names); i++) out.insert(Kel_Textlist_Line_Get(names, i));
        Kel_Textlist_Destroy(names);
        return out;
    }
    void sources_clear() {
        KelT_Textlist *names = Kel_Tfile_Name_List(BIMC_SOURCE_FILE_KIND);
        for (int i = 0; i < Kel_Textlist_Count(names); i++)
            Kel_Tfile_Remove(BIMC_SOURCE_FILE_KIND, Kel_Textlist_Line_Get(names, i));
        Kel_Textlist_Destroy(names);
    }
    void results(const char *name) {
        OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
        Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "na", nullptr);
        ASSERT_EQ(Ov_Writer_Write(w, name), 1);
        Ov_Writer_Destroy(w);
    }
    static std::string produced(const char *name) {
        return std::string("produced BIM source code in file: | '") + name + ".zor.c'";
    }
};

TEST_F(PjBim, TheCurrentNetworksCodeIsToldBeforeAndAfter) {
    project_open({"a", "b"});
    pj_command_bim_code_gen();
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "producing BIM source code in file: |     'P-a.zor.c'",
                              "producing BIM source code in file: |     'P-a.zor.c' | done"}));
    EXPECT_EQ(sources(), std::set<std::string>{"P-a"});
    EXPECT_NE(tk::file_text(path(BIMC_SOURCE_FILE_KIND, "P-a")).find("model access code of P-a"),
              std::string::npos);
    EXPECT_EQ(Bim_Props_Sharing_Get(), 0) << "sharing is off again";
}

TEST_F(PjBim, AFailedGenerationIsTold) {
    project_open({"a"});
    /* A folder where the source would go: the write cannot replace it. */
    std::filesystem::create_directories(path(BIMC_SOURCE_FILE_KIND, "P-a"));
    pj_command_bim_code_gen();
    EXPECT_EQ(messages().back(), "unable to produce source in file: |     'P-a.zor.c'");
}

TEST_F(PjBim, WithoutAProjectNothingIsGenerated) {
    pj_tool_close_env(env);
    env = nullptr;
    pj_command_bim_code_gen();
    pj_command_full_bim_code_gen();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(sources().empty());
}

TEST_F(PjBim, TheWholeProjectWritesEveryModelsFileUnderItsFinalName) {
    project_open({"a", "b"});
    results("P-a");
    pj_command_full_bim_code_gen();
    /* Four files of a (with results), three of b, and the project's: eight. */
    EXPECT_EQ(sources(), (std::set<std::string>{"P", "P-a-nt", "P-a-ov", "P-a-pb", "P-a-seq",
                                                "P-b-nt", "P-b-pb", "P-b-seq"}));
    EXPECT_EQ(messages(),
              (std::vector<std::string>{produced("P-a-nt"), produced("P-a-pb"),
                                        produced("P-a-seq"), produced("P-a-ov"),
                                        produced("P-b-nt"), produced("P-b-pb"),
                                        produced("P-b-seq"), produced("P")}));
    EXPECT_EQ(pj_tool_global_scenario_get(), scenario("a")) << "the current scenario stays";
}

TEST_F(PjBim, AModelHeldByASeparateWindowIsLeftOut) {
    project_open({"a"});
    pj_tool_scenario_probe_model_get(scenario("a"))->saved = 0; /* so that it has a file */
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_probe_model_lockout(scenario("a"), &err), 1);
    ASSERT_NE(ZorX_Env_Open("probe", "P-a"), nullptr) << tk::errors_text();
    ASSERT_NE(Hux_Env_Type_And_Mdl_Find("probe", "P-a"), nullptr);
    Zor_Install_Environment(window_env);
    pj_tool_install_env(env);
    pj_command_full_bim_code_gen();
    EXPECT_EQ(sources(), (std::set<std::string>{"P", "P-a-nt", "P-a-seq"}));
}

TEST_F(PjBim, OneGenerationIsMovedWhateverItsStatus) {
    project_open({"a"});
    struct Case {
        const char *base, *final_name;
        std::string told;
        std::set<std::string> files;
    } cases[] = {
        {"P-a", "P-a-x", produced("P-a-x"), {"P-a-x"}},
        {"P-a", "P-a", produced("P-a"), {"P-a"}},
        {"P-a", nullptr, produced("P-a"), {"P-a"}},
    };
    for (const Case &c : cases) {
        sources_clear();
        drv::reset();
        Bim_Zor_Source_Set(1);
        BimT_Model *db = Bim_Model_Create("m", 1);
        Bim_Zor_Source_Set(0);
        pj_command_partial_bim_code_gen(db, c.base, c.final_name);
        Bim_Model_Destroy(db);
        EXPECT_EQ(messages(), std::vector<std::string>{c.told});
        EXPECT_EQ(sources(), c.files);
    }
    /* A generation that fails: its old file still goes to the final name. */
    sources_clear();
    ASSERT_EQ(Kel_Tfile_Write(BIMC_SOURCE_FILE_KIND, "P-a", "old", 3, nullptr), 1);
    drv::reset();
    pj_command_partial_bim_code_gen(nullptr, "P-a", "P-a-nt");
    EXPECT_EQ(messages(), std::vector<std::string>{"unable to produce source in file: | 'P-a-nt.zor.c'"});
    EXPECT_EQ(sources(), std::set<std::string>{"P-a-nt"});
}

TEST_F(PjBim, TheDensityMenuOpensTheChosenDensityInTheViewer) {
    project_open({"a"});
    drv::cancel_file();
    pj_command_pdf_view();
    drv::settle();
    EXPECT_EQ(requests(), "") << "aborted: nothing opened";
    /* A file the viewer cannot read: the viewer tells it. */
    drv::answer_file("missing");
    pj_command_pdf_view();
    drv::settle();
    EXPECT_EQ(requests(), "open pdfview missing\n");
    /* A viewer that cannot open: the file's status report. */
    ASSERT_EQ(Zor_Close_Environment(), 1); /* the viewer opened above */
    ASSERT_EQ(ZorX_Editor_Register("pm_pdf_view", "pdfview_gone", 19, "harpo"), 1);
    drv::forget_seen();
    drv::answer_file("missing");
    pj_command_pdf_view();
    drv::settle();
    ASSERT_EQ(ZorX_Editor_Register("pm_pdf_view", "pdfview", 19, "harpo"), 1);
    std::string all;
    for (const std::string &l : drv::log()) all += l + "\n";
    EXPECT_NE(all.find("status: PDF Viewer missing"), std::string::npos) << all;
    /* Import Traffic opens the traffic import over the project's devices. */
    pj_command_import_traffic();
    EXPECT_NE(drv::dialog("Traffic Import"), nullptr);
}

} // namespace
