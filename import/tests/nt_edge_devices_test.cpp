/*
** A project's edge devices: the file read (duplicates, matching against the
** network, a file cut short or refused), written (an emptied list removes
** it, a failed write keeps the old file and the list's backup), copied
** under a new project name, the change tracking with its backup, and the
** weighted pick, whose counts stay right through any mix of changes.
*/
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>

#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "nme_testkit_net.h"
#include "nt_import_int.h"

namespace {

class EdgeDevices : public tk::Model_Dirs_Test {
protected:
    EdgeDevices() : Model_Dirs_Test("edge_devices") {}
    NtT_Model model{};
    void SetUp() override {
        Model_Dirs_Test::SetUp();
        tk::net_table_install();
        ASSERT_EQ(nt_model_init(&model), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
        NtT_Site *east = tk::add_site(&model, NtC_Site_Fixed_Subnet, "east", 0);
        ASSERT_NE(tk::add_site(&model, NtC_Site_Fixed_Node, "gw", east->id), nullptr);
        ASSERT_NE(tk::add_site(&model, NtC_Site_Fixed_Node, "r1", 0), nullptr);
    }
    void TearDown() override {
        nt_model_free(&model);
        Model_Dirs_Test::TearDown();
    }
    std::string path(const std::string &name) { return Model_Dirs_Test::path(79, name); }
    std::string text(const std::string &name) { return tk::file_text(path(name)); }
    /* A file of the framed header, the count and the records given. */
    bool put(const std::string &name, const std::string &body) {
        return tk::file_put(path(name), "s typed file\ni 1\ni 79\n" + body);
    }
    bool printed(const char *t) { return tk::errors_text().find(t) != std::string::npos; }
    /* The pick's messages of the last pick, or "" when it printed none. */
    std::string pick(Nt_Edge_Device_Array &a, int r, const char **chosen) {
        KelX_Errors_Clear();
        KelX_Random_Limit_Next(r);
        *chosen = a.get_random_device();
        return tk::errors_text();
    }
};

TEST_F(EdgeDevices, AFileIsReadMatchedAndDuplicatesSkipped) {
    ASSERT_TRUE(put("P", "i 4\ns east.gw\ni 3\ns lab.x\ni 7\ns r1\ni 2\ns east.gw\ni 9\n"));
    Nt_Edge_Device_Array *a = Nt_Edge_Devices_Open("P", &model);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->get_num_elements(), 3); /* east.gw once, with its first weight */
    EXPECT_STREQ((*a)[0]->get_hname(), "east.gw");
    EXPECT_EQ((*a)[0]->get_weight(), 3);
    EXPECT_EQ((*a)[1]->is_match(), 0); /* lab.x names no node */
    EXPECT_EQ(a->get_num_matched(), 2);
    EXPECT_EQ(a->get_matched_weight_sum(), 5);
    EXPECT_EQ((*a)[3], nullptr);
    EXPECT_EQ((*a)[-1], nullptr);
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(a), 1);
    EXPECT_EQ(a->backup(), nullptr);
    /* A subnet is no edge device's node. */
    Nt_Edge_Device_Array b;
    ASSERT_TRUE(put("S", "i 1\ns east\ni 1\n"));
    EXPECT_EQ(b.add_devices("S", &model), 1);
    EXPECT_EQ(b.get_num_matched(), 0);
    Nt_Edge_Devices_Delete(a);
    Nt_Edge_Devices_Delete(nullptr);
}

TEST_F(EdgeDevices, ABadFileIsRefusedAndACutOneKeepsWhatCameBeforeTheCut) {
    const std::string name511(511, 'n'), name512(512, 'n');
    auto repeat = [](const std::string &text, int n) {
        std::string all;
        for (int i = 0; i < n; i++) all += text;
        return all;
    };
    struct Case {
        const char *what;
        std::string file; /* "" for no file at all */
        bool framed;
        int result, count;
        const char *printed;
    } cases[] = {
        {"no file", "", true, 0, 0, ""},
        {"no frame", "i 1\ns r1\ni 1\n", false, -1, 0, "no typed-file frame"},
        {"another kind", "s typed file\ni 1\ni 17\ni 0\n", false, -1, 0, "not of kind 79"},
        {"a later frame", "s typed file\ni 2\ni 79\ni 0\n", false, -1, 0, "later release"},
        {"no count", "", true, -1, 0, "no device count"},
        {"a negative count", "i -1\n", true, -1, 0, "is negative"},
        {"a count the file cannot hold", "i 1000000\ns r1\ni 1\n", true, -1, 0,
         "more than the file could hold"},
        {"cut in a record", "i 3\ns r1\ni 1\ns east.gw\n", true, -1, 1, "device 2 of 3"},
        {"a name of 511 characters", "i 1\ns " + name511 + "\ni 1\n", true, 1, 1, ""},
        {"a name of 512 characters", "i 2\ns r1\ni 1\ns " + name512 + "\ni 1\n", true, -1, 1,
         "512 characters"},
        {"a weight of 0 stays", "i 1\ns r1\ni 0\n", true, 1, 1, ""},
        /* Records of the fewest bytes (an empty name: the writer writes
        ** it) fit the count; the repeats of the name are passed over. */
        {"records of 7 bytes", "i 30\n" + repeat("s \ni 1\n", 30), true, 1, 1, ""},
    };
    for (const Case &c : cases) {
        std::remove(path("C").c_str());
        if (c.what != std::string("no file")) {
            ASSERT_TRUE(c.framed ? put("C", c.file) : tk::file_put(path("C"), c.file));
        }
        Nt_Edge_Device_Array a;
        ASSERT_NE(a.add_device("held", 1, 0), nullptr);
        a.force_unmodified();
        KelX_Errors_Clear();
        EXPECT_EQ(a.add_devices("C", &model), c.result) << c.what;
        EXPECT_EQ(a.get_num_elements(), 1 + c.count) << c.what;
        EXPECT_TRUE(printed(c.printed)) << c.what << ": " << tk::errors_text();
        /* A refused file changes nothing: the list stays unmodified. */
        EXPECT_EQ(a.is_saved(), c.count == 0 ? 1 : 0) << c.what;
    }
}

/* A folder, a FIFO, /dev/zero or a file larger than the reader takes
** under the file's name is no missing file: it is refused at once, saying
** why, the list as it was and the thing left where it stands. */
TEST_F(EdgeDevices, AnEdgeDeviceFileThatIsNoRegularFileIsRefusedAtOnce) {
    tk::Hang_Guard guard(30, "the edge device read of a special file");
    for (tk::Special kind : tk::specials) {
        SCOPED_TRACE(tk::special_name(kind));
        ASSERT_TRUE(tk::special_make(kind, path("C"),
                                     static_cast<long long>(Kel_Tfile_Read_Max(79)) + 1));
        const std::string before = tk::special_state(path("C"));
        Nt_Edge_Device_Array a;
        ASSERT_NE(a.add_device("held", 1, 0), nullptr);
        a.force_unmodified();
        KelX_Errors_Clear();
        EXPECT_EQ(a.add_devices("C", &model), -1);
        EXPECT_EQ(a.get_num_elements(), 1);
        EXPECT_EQ(a.is_saved(), 1);
        EXPECT_TRUE(printed(kind == tk::Special::Sparse ? "Typed file: too large to read:"
                                                        : "Typed file: not a regular file:"))
            << tk::errors_text();
        EXPECT_EQ(tk::special_state(path("C")), before);
        std::remove(path("C").c_str());
    }
}

TEST_F(EdgeDevices, WritingReadsBackAndAnEmptiedListRemovesTheFile) {
    Nt_Edge_Device_Array *a = Nt_Edge_Devices_Open("P", &model);
    ASSERT_NE(a->add_device("east.gw", 3, 1), nullptr);
    ASSERT_NE(a->add_device("odd \\ name\nwith a break", 1, 0), nullptr);
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(a), 0);
    ASSERT_NE(a->backup(), nullptr);
    EXPECT_EQ(a->backup()->get_num_elements(), 0); /* the list before its first change */
    Nt_Edge_Devices_Save(a, "P");
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(a), 1);
    EXPECT_EQ(a->backup(), nullptr);
    EXPECT_EQ(text("P"), "s typed file\ni 1\ni 79\ni 2\ns east.gw\ni 3\n"
                         "s odd \\\\ name\\nwith a break\ni 1\n");
    Nt_Edge_Device_Array *b = Nt_Edge_Devices_Open("P", &model);
    ASSERT_EQ(b->get_num_elements(), 2);
    EXPECT_STREQ((*b)[1]->get_hname(), "odd \\ name\nwith a break");
    EXPECT_EQ(b->get_num_matched(), 1);

    /* Save As with a list writes it; without one it copies the old file. */
    Nt_Edge_Devices_Save_As(b, "P", "Q");
    EXPECT_EQ(text("Q"), text("P"));
    Nt_Edge_Devices_Save_As(nullptr, "P", "R");
    EXPECT_EQ(text("R"), text("P"));
    Nt_Edge_Devices_Save_As(nullptr, "none", "T"); /* no file to copy */
    EXPECT_FALSE(Kel_Tfile_Exists(79, "T"));

    b->clear();
    EXPECT_EQ(b->get_num_elements(), 0);
    Nt_Edge_Devices_Save(b, "P");
    EXPECT_FALSE(Kel_Tfile_Exists(79, "P"));
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(b), 1);
    /* An unmodified list is not written again. */
    ASSERT_TRUE(put("P", "i 0\n"));
    Nt_Edge_Devices_Save(b, "P");
    EXPECT_TRUE(Kel_Tfile_Exists(79, "P"));
    for (auto *l : {a, b}) Nt_Edge_Devices_Delete(l);
}

TEST_F(EdgeDevices, AFailedWriteKeepsTheOldFileTheModifiedListAndItsBackup) {
    ASSERT_TRUE(put("P", "i 1\ns r1\ni 4\n"));
    const std::string old = text("P");
    for (long fail_after : {0L, 5L, 30L, 40L}) {
        Nt_Edge_Device_Array *a = Nt_Edge_Devices_Open("P", &model);
        ASSERT_NE(a->add_device("east.gw", 2, 1), nullptr);
        const Nt_Edge_Device_Array *backup = a->backup();
        ASSERT_NE(backup, nullptr);
        KelX_Tfile_Write_Fail_After(fail_after);
        EXPECT_EQ(a->write("P"), -1) << fail_after;
        EXPECT_EQ(text("P"), old) << fail_after;
        EXPECT_EQ(a->is_saved(), 0) << fail_after;
        EXPECT_EQ(a->backup(), backup) << fail_after;
        EXPECT_EQ(a->backup()->get_num_elements(), 1) << fail_after;
        /* The next save, that does not fail, writes the list. */
        Nt_Edge_Devices_Save(a, "P");
        EXPECT_EQ(Nt_Edge_Devices_Saved_Is(a), 1) << fail_after;
        Nt_Edge_Devices_Delete(a);
        ASSERT_TRUE(put("P", "i 1\ns r1\ni 4\n"));
    }
    /* A file its mode protects is not replaced, even by the superuser. */
    chmod(path("P").c_str(), 0444);
    Nt_Edge_Device_Array *a = Nt_Edge_Devices_Open("P", &model);
    a->clear();
    ASSERT_NE(a->add_device("r1", 9, 1), nullptr);
    Nt_Edge_Devices_Save(a, "P");
    EXPECT_EQ(text("P"), old);
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(a), 0);
    ASSERT_NE(a->backup(), nullptr);
    chmod(path("P").c_str(), 0644);
    Nt_Edge_Devices_Delete(a);
}

TEST_F(EdgeDevices, TheBackupShowsTheListBeforeItsFirstChange) {
    ASSERT_TRUE(put("P", "i 2\ns r1\ni 4\ns east.gw\ni 1\n"));
    Nt_Edge_Device_Array *a = Nt_Edge_Devices_Open("P", &model);
    a->set_match(0, 1); /* no change: r1 is matched already */
    EXPECT_EQ(a->is_saved(), 1);
    a->remove_device("r1");
    a->add_device("x", 1, 0);
    (*a)[0]->set_weight(6);
    const Nt_Edge_Device_Array *b = a->backup();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->get_num_elements(), 2);
    EXPECT_STREQ((*b)[0]->get_hname(), "r1");
    EXPECT_EQ((*b)[1]->get_weight(), 1);
    EXPECT_EQ(b->backup(), nullptr);
    EXPECT_EQ(b->get_capacity(), 2);
    Nt_Edge_Device_Array *taken = a->extract_backup();
    EXPECT_EQ(taken, b);
    EXPECT_EQ(a->backup(), nullptr);
    (*a)[0]->remove_device(); /* the device asks its list */
    EXPECT_EQ(a->get_num_elements(), 1);
    ASSERT_NE(a->backup(), nullptr); /* a new backup for the next change */
    a->force_unmodified();
    EXPECT_EQ(a->is_saved(), 1);
    EXPECT_EQ(a->backup(), nullptr);
    delete taken;
    Nt_Edge_Devices_Delete(a);
}

TEST_F(EdgeDevices, RestoringTheBackupPutsTheListBackInPlace) {
    ASSERT_TRUE(put("P", "i 2\ns r1\ni 4\ns east.gw\ni 1\n"));
    Nt_Edge_Device_Array *a = Nt_Edge_Devices_Open("P", &model);
    EXPECT_EQ(a->restore_backup(), 0); /* nothing changed: nothing to restore */
    EXPECT_EQ(a->get_num_elements(), 2);
    a->clear();
    a->add_device("lab.x", 5, 0);
    a->add_device("r1", 9, 1);
    ASSERT_EQ(a->restore_backup(), 1);
    EXPECT_EQ(a->backup(), nullptr);
    EXPECT_EQ(a->is_saved(), 1); /* as it was when opened */
    ASSERT_EQ(a->get_num_elements(), 2);
    EXPECT_STREQ((*a)[0]->get_hname(), "r1");
    EXPECT_EQ((*a)[0]->get_weight(), 4);
    EXPECT_EQ(a->get_num_matched(), 2);
    EXPECT_EQ(a->get_matched_weight_sum(), 5);
    /* The devices are the list's own again: a change through one of them
    ** backs the list up and moves its sum. */
    (*a)[1]->set_weight(3);
    EXPECT_EQ(a->get_matched_weight_sum(), 7);
    ASSERT_NE(a->backup(), nullptr);
    EXPECT_EQ((*a->backup())[1]->get_weight(), 1);
    const char *chosen = nullptr;
    EXPECT_EQ(pick(*a, 4, &chosen), "");
    EXPECT_STREQ(chosen, "east.gw");
    Nt_Edge_Devices_Delete(a);
}

TEST_F(EdgeDevices, ThePickFollowsTheWeights) {
    Nt_Edge_Device_Array a;
    const char *chosen = nullptr;
    EXPECT_EQ(pick(a, 0, &chosen), ""); /* none matched: null, quietly */
    EXPECT_EQ(chosen, nullptr);
    a.add_device("unmatched", 5, 0);
    a.add_device("one", 1, 1);
    a.add_device("three", 3, 1);
    struct Case {
        int r;
        const char *chosen;
        const char *message;
    } cases[] = {
        {0, "one", ""},
        {1, "three", ""},
        {2, "three", ""},
        {3, "three", ""},
        {4, "one", "Unable to randomly select an edge device."}, /* r not below the total */
    };
    for (const Case &c : cases) {
        std::string msgs = pick(a, c.r, &chosen);
        EXPECT_STREQ(chosen, c.chosen) << c.r;
        EXPECT_NE(msgs.find(c.message), std::string::npos) << c.r << ": " << msgs;
        if (!*c.message) {
            EXPECT_EQ(msgs, "") << c.r;
        }
    }
    /* A weight below 1, even of an unmatched device, stops the pick. */
    a.add_device("zero", 0, 0);
    EXPECT_NE(pick(a, 0, &chosen).find("less than or equal to zero"), std::string::npos);
    EXPECT_EQ(chosen, nullptr);
    a.remove_device("zero");
    /* A matched sum the list believes wrongly is reported, not used. */
    a.delta_weight(1);
    EXPECT_NE(pick(a, 0, &chosen).find("weights is not what it is"), std::string::npos);
    EXPECT_EQ(chosen, nullptr);
    a.delta_weight(-1);
    EXPECT_EQ(pick(a, 0, &chosen), "");
    EXPECT_STREQ(chosen, "one");
}

TEST_F(EdgeDevices, NoMixOfChangesMakesThePickReportAWrongCountOrSum) {
    std::mt19937 gen(7);
    Nt_Edge_Device_Array a;
    for (int step = 0; step < 4000; step++) {
        int n = a.get_num_elements();
        switch (gen() % 6) {
        case 0:
            a.add_device(("d" + std::to_string(gen() % 50)).c_str(), 1 + (int)(gen() % 9),
                         (int)(gen() % 2));
            break;
        case 1:
            a.remove_device(("d" + std::to_string(gen() % 50)).c_str());
            break;
        case 2:
            if (n) a.set_match((int)(gen() % n), (int)(gen() % 2));
            break;
        case 3:
            if (n) a[(int)(gen() % n)]->set_weight(1 + (int)(gen() % 9));
            break;
        case 4:
            if (gen() % 20 == 0) a.clear();
            break;
        default: {
            const char *chosen = nullptr;
            std::string msgs = pick(a, (int)(gen() % 1000), &chosen);
            ASSERT_EQ(msgs.find("not what it is"), std::string::npos) << step << ": " << msgs;
            ASSERT_EQ(chosen == nullptr, a.get_num_matched() == 0) << step;
        }
        }
        long long sum = 0;
        int matched = 0;
        for (int i = 0; i < a.get_num_elements(); i++)
            if (a[i]->is_match()) matched++, sum += a[i]->get_weight();
        ASSERT_EQ(a.get_num_matched(), matched) << step;
        ASSERT_EQ(a.get_matched_weight_sum(), sum) << step;
    }
}

} // namespace
