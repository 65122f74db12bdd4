/*
** Probe model files: the file survives a write and a read with its probes,
** origins and network name; the reader refuses bad files with a reason and
** an empty model; the editor's import, reads and icons.
*/
#include <string.h>

#include "pb_fixture.h"

namespace {

using pb_fixture::Probe;
namespace drv = hux::driver;

// Drives the model file code in two ways: as text in memory, through pb_model_file_text and
// pb_model_file_text_read, and as files in the fixture's temporary folder, through the editor's
// write, import, open and save calls. The text tests read into models of their own, which they
// also free; the others work on the editor's current model, whose name, probes and saved flag are
// then examined. Where a dialog will ask something, its answer is given to the driver before the
// call, and drv::settle runs before the results are read.
std::string attr(PbT_Probe *p, const char *name) { return tk::attr_text(p->object, name); }

TEST_F(Probe, FileKeepsProbesOriginsAndNetworkName) {
    PbT_Probe *a = add_probe(PbC_Probe_Node, 40, 50, "delay");
    obj_attr_set_str(a->object, "statistic", 0, "ETE Delay");
    add_probe(PbC_Probe_Statanim, -3, 7, "anim");
    // 10000 is the largest net_origin the reader takes (a refusal case below uses 10001), so the
    // upper end of the range has to survive the round trip.
    m()->net_origin[0] = 120, m()->net_origin[1] = 10000;
    m()->probe_origin[1] = 33;
    snprintf(m()->own_network.name, sizeof m()->own_network.name, "%s", "campus");
    size_t n = 0;
    char *text = pb_model_file_text(m(), &n);
    ASSERT_NE(text, nullptr);
    PbT_Model back{};
    ASSERT_EQ(pb_model_file_text_read(&back, 0, text, n, "test"), 1) << tk::errors_text();
    ASSERT_EQ(back.probes->count, 2);
    auto *b = static_cast<PbT_Probe *>(back.probes->items[0]);
    EXPECT_EQ(b->type, PbC_Probe_Node);
    EXPECT_EQ(b->x, 40);
    EXPECT_EQ(b->y, 50);
    EXPECT_EQ(attr(b, "statistic"), "ETE Delay");
    EXPECT_EQ(attr(b, "capture mode"), "normal");
    EXPECT_EQ(static_cast<PbT_Probe *>(back.probes->items[1])->x, -3);
    EXPECT_STREQ(back.own_network.name, "campus");
    EXPECT_EQ(back.net_origin[0], 120);
    EXPECT_EQ(back.net_origin[1], 10000);
    EXPECT_EQ(back.probe_origin[1], 33);
    /* Written again, the same text. */
    size_t n2 = 0;
    // Comparing the two texts covers whatever the writer puts out, including members that are not
    // checked one by one above.
    char *again = pb_model_file_text(&back, &n2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::string(again, n2), std::string(text, n));
    Kel_Free_Memory(again);
    Kel_Free_Memory(text);
    pb_model_free(&back);
}

TEST_F(Probe, ReaderRefusesBadFilesWithTheReason) {
    // Ends in a comma and has no braces: a case puts "{" before it, goes on with the next member
    // and closes the object itself.
    const std::string head = R"("format": "nme-probe-model", "version": 1, "network": "n", )";
    const std::string probe = R"({"id": 1, "type": 0, "pos": [1, 2], "object": {"attrs": []}})";
    struct Case {
        std::string text;
        // The model type the caller asks for, not the one in the text: a file that says type 1 is
        // read here as type 0 and refused for the mismatch.
        int type;
        const char *reason;
    } cases[] = {
        {"[1]", 0, "not a JSON object"},
        {R"({"format": "nme-node-model", "version": 1})", 0, "not a probe model file"},
        {"{" + head + R"("type": 0, "probes": [)", 0, ""}, /* truncated: the parser's reason */
        {R"({"format": "nme-probe-model", "version": 2, "type": 0, "network": "n", "probes": []})",
         0, "version 2 is not known"},
        {"{" + head + R"("type": 1, "probes": []})", 0, "of type 1, not of type 0"},
        {"{" + head +
             R"("type": 0, "probes": [{"id": 1, "type": 8, "pos": [0, 0], "object": {}}]})",
         0, "probe type is out of range"},
        {"{" + head + R"("type": 0, "probes": [)" + probe + ", " + probe + "]}", 0,
         "probe id 1 is used twice"},
        {"{" + head +
             R"("type": 0, "probes": [{"id": 1, "type": 0, "pos": [0, 0], "object": {}, )"
             R"("object": {"attrs": [{"f": 2, "n": "name", "v": "x"}]}}]})",
         0, "probe 1 has two objects"},
        {"{" + head + R"("type": 0, "net_origin": [0, 10001], "probes": []})", 0,
         "net_origin is outside 0 to 10000"},
        {"{" + head + R"("type": 0})", 0, "member \"probes\" is missing"},
        {R"({"format": "nme-probe-model", "version": 1, "type": 0, "network": "", "probes": []})",
         0, "network name is empty"},
    };
    for (const Case &c : cases) {
        KelX_Errors_Clear();
        PbT_Model model{};
        // Name and lock get values beforehand because a refused read must leave both alone. The
        // probe list starts out null, so the reader has to create an empty one even when it fails.
        snprintf(model.name, sizeof model.name, "%s", "before");
        model.lock = 7;
        EXPECT_EQ(pb_model_file_text_read(&model, c.type, c.text.data(), c.text.size(), "bad"), -1)
            << c.text;
        std::string errors = tk::errors_text();
        EXPECT_NE(errors.find("Probe model file cannot be read:"), std::string::npos) << c.text;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << c.text << " -> " << errors;
        ASSERT_NE(model.probes, nullptr);
        EXPECT_EQ(model.probes->count, 0) << "a refused file leaves an empty model";
        EXPECT_STREQ(model.name, "before");
        EXPECT_EQ(model.lock, 7);
        pb_model_free(&model);
    }
}

TEST_F(Probe, ImportOfAnUnreadableFileLeavesAnEmptyUnsavedModelWithTheOldName) {
    snprintf(m()->name, sizeof m()->name, "%s", "scenario");
    add_probe(PbC_Probe_Node, 40, 40, "delay");
    // Without this the added probe could already have left the model unsaved, and the check of
    // saved below would say nothing about the import.
    pb_model_saved();
    // Kind 27 makes file() add ".pb.m", the ending under which the import looks for the bare name
    // "broken".
    tk::file_put(file("broken", 27), "{ not json");
    pb_model_read_import("broken", 1);
    EXPECT_EQ(m()->probes->count, 0);
    EXPECT_STREQ(m()->name, "scenario");
    EXPECT_EQ(m()->saved, 0);
    auto log = drv::log();
    EXPECT_NE(std::find(log.begin(), log.end(), "status: Probe broken"), log.end());
}

TEST_F(Probe, ImportKeepsTheNameAndEveryReadGivesTheIcons) {
    for (int t = 0; t < PBC_PROBE_TYPE_COUNT; t++) add_probe(t, 30 * t, 40, "p");
    snprintf(m()->name, sizeof m()->name, "%s", "source");
    ASSERT_EQ(pb_model_write_file(m()), 1);
    // Cleared after the write, so that the probes counted below can only have come from the file.
    pb_model_clear_no_update();
    snprintf(m()->name, sizeof m()->name, "%s", "mine");
    pb_model_read_import("source", 1);
    ASSERT_EQ(m()->probes->count, PBC_PROBE_TYPE_COUNT);
    EXPECT_STREQ(m()->name, "mine");
    EXPECT_EQ(m()->saved, 0);
    // Indexed by probe type, not by place in the list, so the order of these names must follow the
    // type numbers.
    static const char *const icons[] = {"std_probe_node",  "cpl_probe",     "anim_probe",
                                        "probe_ca",        "sa_probe",      "gs_probe",
                                        "stat_anim_probe", "std_probe_link"};
    for (int t = 0; t < PBC_PROBE_TYPE_COUNT; t++) {
        auto *p = static_cast<PbT_Probe *>(m()->probes->items[t]);
        ASSERT_NE(p->icon, nullptr) << t;
        EXPECT_STREQ(p->icon->name, icons[p->type]);
    }
}

/* A read that fails after the old file's lock was given up must not leave
** the old name: Save would then write the empty model over that file. */
TEST_F(Probe, FailedReadForgetsTheOldFile) {
    snprintf(m()->name, sizeof m()->name, "%s", "precious");
    add_probe(PbC_Probe_Node, 40, 40, "delay");
    ASSERT_EQ(pb_model_write_file(m()), 1);
    // Taken before the failed open, so that the last check can tell whether the save touched the
    // file.
    std::string before = tk::file_text(file("precious", 27));
    pb_model_open_no_update("missing");
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(m()->probes->count, 0);
    drv::cancel_file(); /* Save asks for a name now, and is cancelled */
    pb_model_save();
    drv::settle();
    EXPECT_EQ(tk::file_text(file("precious", 27)), before);
}

TEST_F(Probe, OpenReadsLocksAndNamesAfterTheFile) {
    add_probe(PbC_Probe_Globstat, 40, 40, "g");
    snprintf(m()->name, sizeof m()->name, "%s", "kept");
    ASSERT_EQ(pb_model_write_file(m()), 1);
    pb_model_clear_no_update();
    drv::answer_confirm(true); /* the cleared model's changes go */
    pb_model_open("kept");
    drv::settle();
    EXPECT_STREQ(m()->name, "kept");
    EXPECT_EQ(m()->probes->count, 1);
    // An opened model counts as saved and holds a lock, whereas an imported one has saved at 0.
    EXPECT_EQ(m()->saved, 1);
    EXPECT_NE(m()->lock, 0);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "kept");
}

} // namespace
