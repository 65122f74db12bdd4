/*
** The Import and Export dialogs: their kind tables; Import's table of the
** files of the kind chosen, its scenario menu of a chosen project, the
** scenarios copied in under free names (the last shown), a double click
** importing at once, nothing while the network is read-only; Export's
** name check, the overwrite question and the old file kept until a new
** one is whole; both taken down with their project.
*/
#include "pj_window_fixture.h"

#include "hux_driver.h"
#include "zor.h"

namespace drv = hux::driver;

namespace {

// The cases work the Import dialog as a user would, through the driver: choose a kind, click a
// row, perhaps choose a scenario, then press OK or double click. The results are read from the
// project's scenario list, the files on disk, their locks and the import log. The Export cases
// build on the same helpers. File kinds appear as plain numbers, the ones the first case checks
// against the command tables.
class PjImport : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        project_open({"a", "b"});
        drv::reset();
        pjt::log_lines().clear();
    }
    void TearDown() override {
        // The read-only case sets this preference, and left on it would keep the Import dialog
        // from opening in later cases.
        Kel_Pref_Bool_Set("NtE_Readonly", 0);
        Window::TearDown();
    }
    /* The project "Src" of the scenarios, each with a network of one node
    ** named after it. */
    void source_project(std::vector<const char *> scenarios, const char *name = "Src") {
        project_file(name, scenarios);
        // Scenario "a" of "Src" gets the file "Src-a" with the node "n_a", so a copy can be traced
        // to its source by its node.
        for (const char *s : scenarios)
            network_file(std::string(name) + "-" + s, (std::string("n_") + s).c_str());
    }
    // Gives null when the command opens no dialog, as it does while the network is read-only.
    HuxT_Dbox *import_dialog() {
        pj_command_scenario_import();
        return drv::dialog("Import");
    }
    HuxT_Control *ctl(HuxT_Dbox *d, const char *name) { return drv::control(d, name); }
    std::vector<std::string> items(HuxT_Dbox *d, const char *name) {
        std::vector<std::string> out;
        for (int i = 0; i < Hux_Ctl_Popup_Count(ctl(d, name)); i++)
            out.emplace_back(Hux_Ctl_Popup_Item(ctl(d, name), i));
        return out;
    }
    std::vector<std::string> rows(HuxT_Dbox *d) {
        std::vector<std::string> out;
        for (int r = 0; r < Hux_Ctl_Table_Rows_Get(ctl(d, "ImportTable")); r++)
            out.push_back(drv::cell_text(d, "ImportTable", r, 0));
        return out;
    }
    int row_of(HuxT_Dbox *d, const std::string &name) {
        std::vector<std::string> r = rows(d);
        auto it = std::find(r.begin(), r.end(), name);
        // -1 also names the title row in cell_text, so callers check for it before they click.
        return it == r.end() ? -1 : (int)(it - r.begin());
    }
    bool holds_node(int kind, const std::string &name, const std::string &node) {
        // The quotes are part of the search, so "na" does not match inside a longer name.
        return text(kind, name).find("\"" + node + "\"") != std::string::npos;
    }
    std::vector<std::string> import_log() {
        std::vector<std::string> out;
        for (const std::string &l : log())
            if (l.find("IMPORTING") != std::string::npos) out.push_back(l);
        return out;
    }
    /* The files of the scenarios copied in before go. */
    void copies_remove() {
        // rfind at position 0 tests the start of the name: "P-Src_a" goes, while "P-a" and the
        // source's "Src-a" stay.
        for (auto &e : std::filesystem::directory_iterator(models))
            if (e.path().filename().string().rfind("P-Src", 0) == 0) std::filesystem::remove(e.path());
    }
    bool ok_enabled(HuxT_Dbox *d) { return Hux_Ctl_Is_Enabled(ctl(d, "Ok")) == 1; }
    std::vector<std::string> scenario_names() {
        std::vector<std::string> out;
        for (int i = 0; i < pj_project_scenario_count_get(project()); i++)
            out.emplace_back(pj_scenario_name_get(pj_project_scenario_get_at(project(), i)));
        return out;
    }
    /* Imports the scenarios of Src: the menu's item chosen, then OK. */
    void import_project(const char *source, const char *item) {
        // The order matters: the kind fills the table, and the click on a row fills the scenario
        // menu and enables OK. An ASSERT that fails here leaves this helper alone, so the calling
        // case runs on.
        HuxT_Dbox *d = import_dialog();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(drv::choose_popup(d, "ImportChoice", "Project"));
        ASSERT_GE(row_of(d, source), 0);
        ASSERT_TRUE(drv::click_cell(d, "ImportTable", row_of(d, source), 0));
        ASSERT_TRUE(drv::choose_popup(d, "ScenarioChoice", item));
        ASSERT_TRUE(drv::press_button(d, "Ok"));
    }
};

TEST_F(PjImport, TheKindTables) {
    const char *const import_names[] = {"Network Model", "Probe Model", "Simulation Sequence",
                                        "Analysis Configuration", "Project", "Results", "Animation",
                                        "Traffic Import Model", "Custom Model List"};
    const int import_kinds[] = {4, 27, 28, 32, 5, 29, 40, 76, 56};
    const char *const export_names[] = {"Network Model", "Probe Model", "Scenario Simulation Sequence",
                                        "Project Simulation Sequence", "Analysis Configuration",
                                        "Results", "Animation", "Traffic Import Model",
                                        "Custom Model List"};
    // Kind 28 appears twice: the scenario's and the project's sequence are different exports that
    // write the same kind of file.
    const int export_kinds[] = {4, 27, 28, 28, 32, 29, 40, 76, 56};
    for (int i = 0; i < PJC_COMMAND_KINDS; i++) {
        EXPECT_STREQ(PjI_Command_Import_Type_Names[i], import_names[i]);
        EXPECT_EQ(PjI_Command_Import_Type_Files[i], import_kinds[i]);
        EXPECT_STREQ(PjI_Command_Export_Type_Names[i], export_names[i]);
        EXPECT_EQ(PjI_Command_Export_Type_Files[i], export_kinds[i]);
    }
    // Behind the nine entries each table has an end mark, a null name or a kind of 0.
    EXPECT_EQ(PjI_Command_Import_Type_Names[9], nullptr);
    EXPECT_EQ(PjI_Command_Import_Type_Files[9], 0);
    EXPECT_EQ(PjI_Command_Export_Type_Names[9], nullptr);
    EXPECT_EQ(PjI_Command_Export_Type_Files[9], 0);
    /* The dialogs' menus show them. */
    HuxT_Dbox *d = import_dialog();
    EXPECT_EQ(items(d, "ImportChoice"), std::vector<std::string>(import_names, import_names + 9));
    pj_command_scenario_export();
    HuxT_Dbox *e = drv::dialog("Export");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(items(e, "ExportChoice"), std::vector<std::string>(export_names, export_names + 9));
    // The focus is in the name field at once, so a name can be typed without a click.
    EXPECT_EQ(Hux_Ctl_Focus_Get(), ctl(e, "ExportName"));
}

TEST_F(PjImport, OpensOnTheNetworkModelsWithOkDisabled) {
    network_file("other");
    HuxT_Dbox *d = import_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Ctl_Popup_Current_Get(ctl(d, "ImportChoice")), 0);
    // Row -1 is the title row.
    EXPECT_EQ(drv::cell_text(d, "ImportTable", -1, 0), "Model Name");
    // The project's own networks are offered beside the others.
    EXPECT_EQ(rows(d), (std::vector<std::string>{"P-a", "P-b", "other"}));
    EXPECT_FALSE(ok_enabled(d));
    // The menu is not quite empty without a project: it holds one blank item and is disabled.
    EXPECT_EQ(items(d, "ScenarioChoice"), (std::vector<std::string>{""}));
    EXPECT_EQ(Hux_Ctl_Is_Enabled(ctl(d, "ScenarioChoice")), 0);
    // Row 2 is "other" in the list above.
    ASSERT_TRUE(drv::click_cell(d, "ImportTable", 2, 0));
    EXPECT_TRUE(ok_enabled(d));
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(ctl(d, "ImportTable"), &row, &col);
    EXPECT_EQ(row, 2);
    /* A click on the titles is a click off the rows: nothing selected. */
    ASSERT_TRUE(drv::click_header(d, "ImportTable", 0));
    EXPECT_FALSE(ok_enabled(d));
    // row still holds 2 from the call before, so the -1 expected next must come from this one.
    Hux_Ctl_Table_Selection_Get(ctl(d, "ImportTable"), &row, &col);
    EXPECT_EQ(row, -1);
}

TEST_F(PjImport, AnotherKindEmptiesTheSelectionAndTheScenarioMenu) {
    source_project({"a", "b"});
    HuxT_Dbox *d = import_dialog();
    // Selects a row first, so that the change of kind has a selection to drop.
    ASSERT_TRUE(drv::click_cell(d, "ImportTable", 0, 0));
    ASSERT_TRUE(drv::choose_popup(d, "ImportChoice", "Project"));
    EXPECT_FALSE(ok_enabled(d));
    // The open project itself is offered as a source too.
    EXPECT_EQ(rows(d), (std::vector<std::string>{"P", "Src"}));
    ASSERT_TRUE(drv::click_cell(d, "ImportTable", 1, 0));
    EXPECT_TRUE(ok_enabled(d));
    // The item for all scenarios comes first and is the current one, so OK without a further
    // choice takes them all.
    EXPECT_EQ(items(d, "ScenarioChoice"), (std::vector<std::string>{"<all scenarios>", "a", "b"}));
    EXPECT_EQ(Hux_Ctl_Is_Enabled(ctl(d, "ScenarioChoice")), 1);
    EXPECT_EQ(Hux_Ctl_Popup_Current_Get(ctl(d, "ScenarioChoice")), 0);
    /* Another project's row lists its scenarios instead. */
    ASSERT_TRUE(drv::click_cell(d, "ImportTable", 0, 0));
    // "P" has scenarios of the same names as "Src", so the expected list is the same for both
    // rows.
    EXPECT_EQ(items(d, "ScenarioChoice"), (std::vector<std::string>{"<all scenarios>", "a", "b"}));
    ASSERT_TRUE(drv::choose_popup(d, "ImportChoice", "Results"));
    EXPECT_FALSE(ok_enabled(d));
    // No results file has been written, so the table is empty and the scenario menu is back to its
    // blank item.
    EXPECT_TRUE(rows(d).empty());
    EXPECT_EQ(items(d, "ScenarioChoice"), (std::vector<std::string>{""}));
    EXPECT_EQ(Hux_Ctl_Is_Enabled(ctl(d, "ScenarioChoice")), 0);
}

TEST_F(PjImport, ScenariosOfAProjectComeInUnderFreeNames) {
    // A copy is named source, underscore, scenario: "Src_a". If that is taken, a number is added,
    // from 1 up. Both a scenario of the project and a mere file on disk take a name: in the fourth
    // case "Src_a" exists as a scenario and "P-Src_b" as a file, giving "Src_a1" and "Src_b1". In
    // the fifth, "Src_a" and "Src_a1" are scenarios and "Src_a2" is a file, so the copy becomes
    // "Src_a3".
    struct Case {
        std::vector<const char *> added; /* scenarios of P made before */
        std::vector<const char *> orphans; /* files of P's scenarios left on disk */
        const char *item;
        std::vector<std::string> names;
    } const cases[] = {
        {{}, {}, "<all scenarios>", {"Src_a", "Src_b"}},
        {{}, {}, "a", {"Src_a"}},
        {{}, {}, "b", {"Src_b"}},
        {{"Src_a"}, {"Src_b"}, "<all scenarios>", {"Src_a1", "Src_b1"}},
        {{"Src_a", "Src_a1"}, {"Src_a2"}, "a", {"Src_a3"}},
    };
    for (const Case &c : cases) {
        // The window goes first and gives up the last pass's project, then its copies are deleted,
        // and then the project is opened again. Copies left on disk would take names and shift the
        // numbers expected.
        window_env_reopen();
        copies_remove();
        project_open({"a", "b"});
        source_project({"a", "b"});
        // Adds the scenario to the project without writing a file for it, so the name is taken by
        // the list alone.
        for (const char *s : c.added) pj_project_scenario_append(project(), pj_scenario_create(s));
        // The node "orphan" marks the file, so that the end of the pass can tell whether an import
        // wrote over it.
        for (const char *s : c.orphans) network_file(std::string("P-") + s, "orphan");
        pjt::log_lines().clear();
        import_project("Src", c.item);
        EXPECT_EQ(drv::dialog("Import"), nullptr);
        /* The copies are not held; the one shown is the window's. */
        for (const std::string &n : c.names)
            EXPECT_EQ(Kel_Tfile_Locked(4, ("P-" + n).c_str()), n == c.names.back()) << n;
        // New scenarios are appended: the two opened with the project, then those added, then the
        // copies in the source's order.
        std::vector<std::string> want{"a", "b"};
        want.insert(want.end(), c.added.begin(), c.added.end());
        want.insert(want.end(), c.names.begin(), c.names.end());
        EXPECT_EQ(scenario_names(), want) << c.item;
        std::vector<std::string> log;
        for (const std::string &n : c.names) {
            // Position 4 is the letter behind "Src_", so "Src_a1" gives "a", the scenario copied
            // from, without the number.
            const std::string from = n.substr(4, 1);
            log.push_back("STARTED IMPORTING SCENARIO: " + n + "\n\tINTO PROJECT: P\n\tFROM SCENARIO: " +
                          from + "\n\tFROM PROJECT: Src");
            log.push_back("FINISHED IMPORTING SCENARIO: " + n);
            EXPECT_EQ(site_names(pj_tool_scenario_network_model_get(scenario(n.c_str()))),
                      (std::vector<std::string>{"n_" + from}))
                << n;
        }
        EXPECT_EQ(import_log(), log);
        // With several copies, the last one becomes the current scenario.
        EXPECT_EQ(pj_tool_global_scenario_get(), scenario(c.names.back().c_str()));
        // The copies' files are on disk, but the project that now lists them has not been saved.
        EXPECT_EQ(pj_tool_saved_is(), 0);
        for (const char *s : c.orphans) EXPECT_TRUE(holds_node(4, std::string("P-") + s, "orphan"));
    }
}

TEST_F(PjImport, ANameTooLongTakesAFreeOneThatFits) {
    // 63 + 1 + 62 gives the 126 characters of "Src_a"-style name that the import would like to
    // use.
    const std::string src(63, 's'), sc(62, 'c');
    source_project({sc.c_str()}, src.c_str());
    KelT_Textlist *list = Kel_Textlist_Create();
    Kel_Textlist_Append(list, sc.c_str());
    // Called without the dialog; the list stays the caller's and is destroyed below.
    EXPECT_EQ(pj_command_import_scenarios(project(), src.c_str(), list), 1);
    Kel_Textlist_Destroy(list);
    /* 126 characters would not fit beside "P-"; cut to fit, with 1. */
    const std::string name = (src + "_" + sc).substr(0, KELC_TFILE_NAME_MAX - 2 - 1) + "1";
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "b", name}));
    EXPECT_TRUE(exists(4, "P-" + name));
    EXPECT_EQ(pj_command_scenario_name_valid(name.c_str()), 1);
}

TEST_F(PjImport, AScenarioThatCannotBeCopiedWholeIsLeftOut) {
    source_project({"a", "b"});
    // Gives "a" a second file to copy. "b" has none, so the lock below can stop "a" alone.
    put(27, "Src-a", "probes of a");
    /* Another editor holds the probe model the copy of "a" would write. */
    int lock = 0;
    // Holds the target name of the copy, not the source, so the copy of "a" fails after its
    // network has already been written.
    ASSERT_EQ(Kel_Tfile_Lock(27, "P-Src_a", &lock), 1);
    import_project("Src", "<all scenarios>");
    // The failure of one scenario does not end the import: "b" still comes in.
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "b", "Src_b"}));
    EXPECT_FALSE(exists(4, "P-Src_a")); /* the network copied first went again */
    EXPECT_TRUE(exists(4, "P-Src_b"));
    EXPECT_EQ(pj_tool_global_scenario_get(), scenario("Src_b"));
    /* Told in one notice; the log names only what was finished. */
    ASSERT_NE(drv::dialog("Notice"), nullptr);
    EXPECT_EQ(notice_lines(),
              std::vector<std::string>{"Cannot copy the files of scenario (a) of project (Src)."});
    EXPECT_EQ(import_log().back(), "FINISHED IMPORTING SCENARIO: Src_b");
    // The loop looks for the FINISHED entry alone; a STARTED entry for "Src_a" may stand in the
    // log.
    for (const std::string &l : import_log()) EXPECT_NE(l, "FINISHED IMPORTING SCENARIO: Src_a");
}

TEST_F(PjImport, ADoubleClickImportsTheFileAtOnce) {
    network_file("other", "zz");
    HuxT_Dbox *d = import_dialog();
    // The last argument is the number of clicks; OK is not pressed.
    ASSERT_TRUE(drv::click_cell(d, "ImportTable", row_of(d, "other"), 0, 2));
    EXPECT_EQ(drv::dialog("Import"), nullptr);
    EXPECT_EQ(site_names(pj_tool_global_network_model_get()), (std::vector<std::string>{"zz"}));
    // The content is that of "other", but the model keeps its own name, so a later save goes to
    // the scenario's file and not to the one imported.
    EXPECT_STREQ(pj_tool_global_network_model_get()->name, "P-a");
}

TEST_F(PjImport, NothingWhileTheNetworkIsReadOnly) {
    Kel_Pref_Bool_Set("NtE_Readonly", 1);
    EXPECT_EQ(import_dialog(), nullptr);
    pj_command_scenario_export(); /* Export is always there */
    EXPECT_NE(drv::dialog("Export"), nullptr);
}

TEST_F(PjImport, TheDialogsGoWithTheirProject) {
    ASSERT_NE(import_dialog(), nullptr);
    pj_command_scenario_export();
    ASSERT_NE(drv::dialog("Export"), nullptr);
    // Closing the window must take both dialogs along, because their buttons act on the project
    // that was open.
    window_env_reopen();
    EXPECT_EQ(drv::dialog("Import"), nullptr);
    EXPECT_EQ(drv::dialog("Export"), nullptr);
}

// Adds the export steps to the import fixture. An export always starts from the open scenario "a"
// unless the kind covers the whole project, and the case then compares the target file, the
// questions asked and the messages.
class PjExport : public PjImport {
protected:
    /* Export of the kind under the name, the answer to an overwrite
    ** question queued. */
    void export_as(const char *kind, const std::string &name, bool yes = true) {
        pj_command_scenario_export();
        HuxT_Dbox *d = drv::dialog("Export");
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(drv::choose_popup(d, "ExportChoice", kind));
        ASSERT_TRUE(drv::set_field(d, "ExportName", name));
        // Queued before OK is pressed. When no question comes up the answer stays in the queue, so
        // cases reset the driver between exports.
        drv::answer_confirm(yes);
        ASSERT_TRUE(drv::press_button(d, "Ok"));
        EXPECT_EQ(drv::dialog("Export"), nullptr);
    }
};

TEST_F(PjExport, AnInvalidNameIsRefusedAfterTheDialogClosed) {
    // A path separator, an empty name, the parent directory, and one character over the limit.
    for (const std::string &name : {std::string("a/b"), std::string(""), std::string(".."),
                                    std::string(KELC_TFILE_NAME_MAX + 1, 'n')}) {
        drv::reset();
        export_as("Network Model", name);
        EXPECT_EQ(messages(), (std::vector<std::string>{"Invalid model name."})) << name;
        // The name is checked before the file is looked for, so a bad one does not lead to an
        // overwrite question.
        EXPECT_TRUE(questions_asked().empty());
    }
    /* The longest name is a name. */
    drv::reset();
    // Exactly at the limit, so together with the case above this fixes the boundary.
    export_as("Network Model", std::string(KELC_TFILE_NAME_MAX, 'n'));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(exists(4, std::string(KELC_TFILE_NAME_MAX, 'n')));
}

TEST_F(PjExport, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    network_file("x", "old_node");
    const std::string before = text(4, "x");
    export_as("Network Model", "x", false);
    // The question names the kind as the menu shows it.
    EXPECT_EQ(questions_asked(),
              (std::vector<std::string>{"Network Model file (x) already exists.  Overwrite?"}));
    EXPECT_EQ(text(4, "x"), before);
    drv::reset();
    export_as("Network Model", "x", true);
    // "na" is the node of the current scenario's network. Finding it, with "old_node" gone, shows
    // that the file was replaced and not added to.
    EXPECT_TRUE(holds_node(4, "x", "na"));
    EXPECT_FALSE(holds_node(4, "x", "old_node"));
    /* A new name asks nothing. */
    drv::reset();
    export_as("Network Model", "y");
    EXPECT_TRUE(questions_asked().empty());
    EXPECT_TRUE(holds_node(4, "y", "na"));
}

TEST_F(PjExport, TheResultsUnderTheirOwnNameStay) {
    put(29, "P-a", "the results of a");
    // Source and target are the same file here, so clearing the target before the copy would lose
    // the results.
    export_as("Results", "P-a", true);
    EXPECT_EQ(questions_asked(), (std::vector<std::string>{"Results file (P-a) already exists.  Overwrite?"}));
    EXPECT_EQ(text(29, "P-a"), "the results of a");
    /* Another name gets a copy; nothing to copy leaves an old file. */
    export_as("Results", "kept", true);
    EXPECT_EQ(text(29, "kept"), "the results of a");
    // The scenario has no animation file, so even a yes to the question must not cost the user the
    // old one.
    put(40, "old_anim", "an old history");
    export_as("Animation", "old_anim", true);
    EXPECT_EQ(text(40, "old_anim"), "an old history");
}

TEST_F(PjExport, ARefusedExportLeavesTheOldFileWhole) {
    put(27, "probes_out", "the old probes");
    KelT_Textlist *err = nullptr;
    // The lock-out releases the model from the project, and the window opened below takes it, so
    // the export cannot get at it.
    ASSERT_EQ(pj_tool_scenario_probe_model_lockout(scenario("a"), &err), 1);
    Kel_Textlist_Destroy(err);
    ASSERT_NE(ZorX_Env_Open("probe", "P-a"), nullptr); /* its own window holds it */
    // Opening the probe window changed the current environment, and the export has to run as the
    // project's.
    pj_tool_install_env(env);
    drv::reset();
    export_as("Probe Model", "probes_out", true);
    EXPECT_EQ(questions_asked(),
              (std::vector<std::string>{"Probe Model file (probes_out) already exists.  Overwrite?"}));
    // The question comes first and the refusal after it, so the old file must outlast a yes.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Probe model is locked or unreadable."}));
    EXPECT_EQ(text(27, "probes_out"), "the old probes");
    // Closes the probe window, then gives the tool its environment again for the TearDown.
    ZorX_Reset();
    pj_tool_install_env(env);
}

TEST_F(PjExport, TheProjectAndTheScenarioSequences) {
    export_as("Project Simulation Sequence", "seq");
    EXPECT_TRUE(questions_asked().empty());
    const std::string project_seq = text(28, "seq");
    // The project's sequence names the models of both scenarios.
    EXPECT_NE(project_seq.find("\"v\": \"P-a\""), std::string::npos) << project_seq;
    EXPECT_NE(project_seq.find("\"v\": \"P-b\""), std::string::npos) << project_seq;
    /* The scenario's own asks before replacing it, and holds its own. */
    drv::reset();
    // Both sequence exports write kind 28, so this one meets the file just written and has to ask.
    export_as("Scenario Simulation Sequence", "seq", true);
    EXPECT_EQ(questions_asked(),
              (std::vector<std::string>{"Scenario Simulation Sequence file (seq) already exists.  Overwrite?"}));
    const std::string own = text(28, "seq");
    EXPECT_NE(own, project_seq);
    // Scenario "a" is current, so its own sequence must not mention the model of "b".
    EXPECT_EQ(own.find("\"v\": \"P-b\""), std::string::npos) << own;
    drv::reset();
    export_as("Project Simulation Sequence", "seq", false);
    EXPECT_EQ(questions_asked(),
              (std::vector<std::string>{"Project Simulation Sequence file (seq) already exists.  Overwrite?"}));
    // The collision is also met the other way round, and a no keeps the scenario's sequence.
    EXPECT_EQ(text(28, "seq"), own);
}

TEST_F(PjExport, AQuestionLeftUpWhenTheProjectGoesWritesNothing) {
    network_file("x", "old_node");
    pj_command_scenario_export();
    HuxT_Dbox *d = drv::dialog("Export");
    ASSERT_TRUE(drv::set_field(d, "ExportName", "x"));
    /* OK asks; the answer is left pending while the window closes. */
    pj_command_export_ok_handle(ctl(d, "Ok"));
    window_env_reopen();
    // The yes is given after the project has gone; the pending question must not act on it.
    drv::answer_confirm(true);
    drv::settle();
    EXPECT_TRUE(holds_node(4, "x", "old_node"));
}

} // namespace
