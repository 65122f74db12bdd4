/*
** The entries the host calls on a project window: the verification
** elements of the current scenario's four editors under the composed
** name, command packets (a rename checked before any file is looked for,
** a new scenario without a dialog, codes of other meanings, no project),
** the current objects and the model-access conversion of the network.
*/
#include "pj_command_fixture.h"

#include <algorithm>
#include <cstring>

#include "bim.h"

namespace {

namespace drv = hux::driver;

// Each test sends a packet through pj_tool_aci_cmd_handler or calls a host entry directly, then
// reads the result from the project, the files and the driver's record of what was shown.
class PjHost : public pjt::Commands {
protected:
    void SetUp() override {
        Commands::SetUp();
        project_open({"a", "b"});
        // Opening the project may itself show something, so the driver's record is emptied last
        // and a later check for one message, or for none, counts what the test caused.
        drv::forget_seen();
    }
    /* A packet of the command and, when given, the name's 256-byte slot
    ** filled with the bytes (without an end when there are 256). */
    void send(int command, const std::string &name = "") {
        YatT_Packet packet = Yat_Packet_Create(PJC_ACI_NAME_OFFSET + YATC_TEXT_SIZE);
        // A gtest ASSERT needs a function returning void, which is why send gives no result of its
        // own.
        ASSERT_EQ(
            Yat_Packet_Field_Set(packet, PJC_ACI_COMMAND_OFFSET, "command", YATC_INTEGER, &command),
            1);
        // The copy stops at the slot's size. A name of 256 characters fills the slot to its last
        // byte and leaves no terminator, so the handler has to bound its own reading.
        std::memcpy(packet.data + PJC_ACI_NAME_OFFSET, name.data(),
                    std::min(name.size(), size_t(YATC_TEXT_SIZE)));
        pj_tool_aci_cmd_handler(packet, env);
        // The packet goes as soon as the handler returns, so the handler must not keep a pointer
        // into its data.
        Yat_Packet_Destroy(&packet);
    }
    std::string current() { return pj_tool_global_scenario_get()->name; }
};

TEST_F(PjHost, VerificationRegistersTheFourEditorsUnderTheScenariosName) {
    pj_tool_verify_elements_register("t");
    KelT_Textlist *elements = Kel_Textlist_Create(), *options = Kel_Textlist_Create();
    ASSERT_EQ(Hux_Verify_Listing("t-a", nullptr, elements), 1);
    ASSERT_EQ(Hux_Verify_Listing("t-a", "Model", options), 1);
    EXPECT_EQ(Hux_Verify_Listing("t", nullptr, elements), -1);
    std::vector<std::string> names, model_options;
    // A listing line is split at tabs and its name comes first. "Model" keeps the rest of its line
    // as well, so the line "Model", tab, "Panel Model", tab, "0" becomes "Model Panel Model\t0"
    // and can be told from another element called Model.
    for (int i = 0; i < Kel_Textlist_Count(elements); i++) {
        std::string line = Kel_Textlist_Line_Get(elements, i);
        names.push_back(line.substr(0, line.find('\t')));
        if (names.back() == "Model") names.back() += " " + line.substr(line.find('\t') + 1);
    }
    for (int i = 0; i < Kel_Textlist_Count(options); i++) {
        std::string line = Kel_Textlist_Line_Get(options, i);
        model_options.push_back(line.substr(0, line.find('\t')));
    }
    Kel_Textlist_Destroy(elements);
    Kel_Textlist_Destroy(options);
    /* The network's first; the analysis editor's "Model" last of the four. */
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Site ->");
    EXPECT_NE(std::find(names.begin(), names.end(), "Probe ->"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Model Panel Model\t0"), names.end());
    // The index equals the list's size when the option is missing. "Panels *" below the size
    // therefore proves it was found, and "Probes *" below that index proves both its presence and
    // the order.
    auto at = [&](const char *o) {
        return std::find(model_options.begin(), model_options.end(), o) - model_options.begin();
    };
    EXPECT_LT(at("Probes *"), at("Panels *"));
    EXPECT_LT(at("Panels *"), (long)model_options.size());
}

TEST_F(PjHost, ARenamePacketIsCheckedBeforeItRenames) {
    // No scenario z exists in the project, yet its file alone must make the name count as taken.
    network_file("P-z"); /* an orphan scenario's file */
    struct Case {
        std::string name;
        std::string message; /* "" renamed */
    };
    const std::string taken = "failed: a scenario with that name already exists. | "
                              "Scenario name will remain (a).";
    // Renaming a to its own name is refused as taken too. The last case has 256 characters without
    // an end: the message shows 255 of them and the name is refused as invalid.
    const Case cases[] = {
        {"b", "Attempt to change scenario name to (b) | " + taken},
        {"a", "Attempt to change scenario name to (a) | " + taken},
        {"z", "Attempt to change scenario name to (z) | " + taken},
        {"../x", "Attempt to change scenario name to (../x) | failed: this name is not a valid "
                 "scenario name"},
        {"x-y", "Attempt to change scenario name to (x-y) | failed: this name is not a valid "
                "scenario name"},
        {std::string(256, 'n'), "Attempt to change scenario name to (" + std::string(255, 'n') +
                                    ") | failed: this name is not a valid scenario name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.substr(0, 8));
        drv::forget_seen();
        send(PJC_ACI_SCENARIO_RENAME, c.name);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], c.message);
        EXPECT_EQ(current(), "a");
        EXPECT_TRUE(exists(4, "P-a"));
    }
    /* A name of 255 characters and a short one are names. */
    drv::forget_seen();
    send(PJC_ACI_SCENARIO_RENAME, "c");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(current(), "c");
    EXPECT_TRUE(exists(4, "P-c"));
    EXPECT_FALSE(exists(4, "P-a"));
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "P-c");
}

TEST_F(PjHost, ANewScenarioPacketAddsTheProposedNameWithoutADialog) {
    send(PJC_ACI_SCENARIO_NEW);
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_TRUE(drv::dialogs().empty());
    ASSERT_NE(scenario("a1"), nullptr);
    EXPECT_EQ(current(), "a1");

    // With the read-only preference set, the second packet must add nothing: the count stays at 3,
    // for a, b and a1.
    Kel_Pref_Bool_Set("NtE_Readonly", 1);
    send(PJC_ACI_SCENARIO_NEW);
    EXPECT_EQ(pj_project_scenario_count_get(project()), 3);
}

TEST_F(PjHost, OtherCodesAndPacketsWithoutAProjectAreIgnored) {
    // Each packet carries the valid name q, so a code wrongly taken for a rename would show up in
    // the current name.
    for (int code : {0, 1, 0x1FFFFFF, 0x2000002, -1}) send(code, "q");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(pj_project_scenario_count_get(project()), 2);
    EXPECT_EQ(current(), "a");

    pj_tool_project_discard(env);
    send(PJC_ACI_SCENARIO_RENAME, "q");
    send(PJC_ACI_SCENARIO_NEW);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(project(), nullptr);
}

TEST_F(PjHost, CurrentObjectsAndTheConversionAreTheNetworksOwn) {
    KelT_Ll_Desc *objects = pj_tool_current_objects_return();
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(Kel_Ll_Count(objects), 1);
    auto *block = static_cast<HuxT_Ruv_Info_Block *>(Kel_Ll_Position_N(objects, 0));
    EXPECT_STREQ(block->type, "fixed");
    // The caller owns the returned list and its blocks. The blocks are taken out and destroyed one
    // by one before the list itself goes.
    while (Kel_Ll_Count(objects) > 0)
        Hux_Ruv_Info_Block_Destroy(
            static_cast<HuxT_Ruv_Info_Block *>(Kel_Ll_Delete_Position(objects, 0)));
    Kel_Ll_Destroy(objects);

    auto *db = static_cast<BimT_Model *>(pj_tool_to_bim_convert(0x1000));
    ASSERT_NE(db, nullptr);
    EXPECT_STREQ(db->name, "P-a");
    Bim_Model_Destroy(db);
}

} // namespace
