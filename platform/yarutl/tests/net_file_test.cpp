// Tests of the network model file: round trip of everything the records
// hold, and reads of malformed, truncated and foreign files.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "nme_testkit_net.h"
#include "yarutl.h"

using namespace tk;

namespace {

struct NetFile : ::testing::Test {
    NtT_Model model{};
    NtT_Model back{};
    tk::Temp_Dir dir{"netfile"};
    void SetUp() override {
        net_table_install();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        ASSERT_EQ(nt_model_init(&model), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
    }
    void TearDown() override {
        nt_model_free(&model);
        nt_model_free(&back);
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    /* The read gave rc: a refusal whose last error print names reason. */
    static void expect_refused(int rc, const char *what, const char *reason) {
        EXPECT_EQ(rc, -1) << what;
        ASSERT_GE(KelX_Error_Count(), 1) << what;
        EXPECT_NE(std::string(KelX_Error_Text(KelX_Error_Count() - 1)).find(reason),
                  std::string::npos)
            << what << ": " << KelX_Error_Text(KelX_Error_Count() - 1);
    }
    std::string text() {
        size_t n = 0;
        char *t = nt_model_file_text(&model, &n);
        std::string s(t, n);
        Kel_Free_Memory(t);
        return s;
    }
};

/* The header comments' rewrite: the lines come after the comments the
** file had, everything else reads back as it was; a text that is no
** network model file (or names a member twice) is refused. */
TEST_F(NetFile, HeaderCommentsAreAddedAfterTheFilesOwn) {
    Kel_Textlist_Append(static_cast<KelT_Textlist *>(model.comments), "own");
    tk::add_site(&model, NtC_Site_Fixed_Node, "n", 0, 1, 2);
    std::string t = text();
    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "added \"quoted\"");
    Kel_Textlist_Append(lines, "");
    char *out = nullptr;
    size_t n = 0;
    ASSERT_EQ(nt_model_file_comments_add(t.data(), t.size(), lines, &out, &n), 1);
    ASSERT_EQ(nt_model_init(&back), 1);
    ASSERT_EQ(nt_model_file_text_read(&back, out, n, "commented"), 1);
    Kel_Free_Memory(out);
    auto *c = static_cast<KelT_Textlist *>(back.comments);
    ASSERT_EQ(Kel_Textlist_Count(c), 3);
    EXPECT_STREQ(Kel_Textlist_Line_Get(c, 0), "own");
    EXPECT_STREQ(Kel_Textlist_Line_Get(c, 1), "added \"quoted\"");
    EXPECT_STREQ(Kel_Textlist_Line_Get(c, 2), "");
    EXPECT_EQ(back.site_list->count, 2);
    for (const char *bad : {"", "[]", "{\"format\": \"other\"}", "{\"format\": \"nme-network-model\","
                            " \"comments\": 3}",
                            "{\"format\": \"nme-network-model\", \"sites\": [], \"sites\": []}",
                            "{\"format\": \"nme-network-model\", \"a\": {\"b\": 1, \"b\": 2}}",
                            "{\"format\": \"nme-network-model\""}) {
        out = reinterpret_cast<char *>(1);
        EXPECT_EQ(nt_model_file_comments_add(bad, strlen(bad), lines, &out, &n), -1) << bad;
        EXPECT_EQ(out, nullptr) << bad;
    }
    Kel_Textlist_Destroy(lines);
}

TEST_F(NetFile, RoundTripKeepsRecordsAttributesAndLists) {
    snprintf(model.name, sizeof model.name, "%s", "n1");
    NtT_Site *sub = add_site(&model, NtC_Site_Mobile_Subnet, "campus", 0, 5, 6, 2, 3);
    NtT_Site *a = add_site(&model, NtC_Site_Fixed_Node, "a", sub->id, 1.25, -7.5);
    NtT_Site *b = add_site(&model, NtC_Site_Sat_Node, "b", sub->id);
    obj_attr_set_int(a->attr_obj, "priority", 0, 12);
    obj_attr_set_str(a->attr_obj, "doc file", 0, "with \"quotes\" and \xc3\xa9");
    ObjT_Attr *ext = nullptr;
    ASSERT_EQ(obj_ext_attr_add(a->attr_obj, "owner", AttrC_String, &ext), 1);
    obj_attr_set_str(a->attr_obj, "owner", 0, "ops");
    a->selected = 1;
    b->mobile_data = Kel_Alloc_Memory(sizeof(void *));
    NtT_Link *l = add_link(&model, NtC_Link_Duplex, "a <-> b", a, b, sub->id);
    obj_attr_set_dbl(l->attr_obj, "data rate", 0, 1e9 / 3);
    NtT_Link *bus = add_link(&model, NtC_Link_Bus, "bus_0", nullptr, nullptr, sub->id);
    for (int i = 0; i < 4; i++) { /* five points: segments 0 to 3 */
        auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
        c->x = i;
        Kel_Ll_Append_Tail(bus->path, c);
    }
    NtT_Link *tap = add_link(&model, NtC_Link_Tap, "bus_0 - a", a, nullptr, sub->id, bus);
    static_cast<NtT_Link_Tap_End *>(tap->end_data)->link_seg = 3;
    Kel_Textlist_Append(model.keywords, "ethernet");
    Kel_Textlist_Append(model.node_refs, "router");
    Kel_Textlist_Append(model.ext_files, "helpers");
    NtT_Map_View *v = nt_map_view_push(sub->subnet_data);
    v->resolution = 40;
    v->sbar_x = 0.25;
    model.current_subnet = sub->id;
    model.pixel_origin[0] = -3;

    ASSERT_EQ(nt_model_write_file(&model), 1);
    std::string written = text();
    ASSERT_EQ(nt_model_read_file(&back, "n1", 1), 1);
    std::swap(model, back);
    EXPECT_EQ(text(), written); /* what was read writes the same text */
    std::swap(model, back);
    EXPECT_NE(back.locked, 0);
    EXPECT_STREQ(back.name, "n1");
    ASSERT_EQ(back.site_list->count, 4);
    ASSERT_EQ(back.link_list->count, 3);
    EXPECT_EQ(back.current_subnet, sub->id);
    EXPECT_EQ(back.pixel_origin[0], -3);
    NtT_Site *a2 = nt_site_id_to_ptr(&back, a->id);
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(name_of(a2->attr_obj), "a");
    EXPECT_EQ(a2->parent, nt_site_id_to_ptr(&back, sub->id));
    EXPECT_EQ(a2->selected, 1);
    int prio = 0;
    double x = 0;
    char doc[OBJC_TEXT_SIZE], owner[OBJC_TEXT_SIZE];
    obj_attr_get(nullptr, a2->attr_obj, "priority", &prio);
    obj_attr_get(nullptr, a2->attr_obj, "x position", &x);
    obj_attr_get(nullptr, a2->attr_obj, "doc file", doc);
    EXPECT_EQ(prio, 12);
    EXPECT_EQ(x, 1.25);
    EXPECT_STREQ(doc, "with \"quotes\" and \xc3\xa9");
    ASSERT_EQ(obj_attr_get(nullptr, a2->attr_obj, "owner", owner), 1);
    EXPECT_STREQ(owner, "ops");
    EXPECT_NE(nt_site_id_to_ptr(&back, b->id)->mobile_data, nullptr);
    NtT_Link *l2 = nt_link_id_to_ptr(&back, l->id);
    double rate = 0;
    obj_attr_get(nullptr, l2->attr_obj, "data rate", &rate);
    EXPECT_EQ(rate, 1e9 / 3); /* doubles come back exactly */
    EXPECT_EQ(static_cast<NtT_Link_Duplex_End *>(l2->end_data)->b_site,
              nt_site_id_to_ptr(&back, b->id));
    NtT_Link *tap2 = nt_link_id_to_ptr(&back, tap->id);
    EXPECT_EQ(static_cast<NtT_Link_Tap_End *>(tap2->end_data)->bus,
              nt_link_id_to_ptr(&back, bus->id));
    EXPECT_EQ(static_cast<NtT_Link_Tap_End *>(tap2->end_data)->link_seg, 3);
    NtT_Coord *c = static_cast<NtT_Coord *>(Kel_Ll_Position_N(l2->path, 0));
    EXPECT_EQ(c->y, -2.25);
    NtT_Subnet_Data *d2 = nt_site_id_to_ptr(&back, sub->id)->subnet_data;
    ASSERT_EQ(d2->bkg_desc.views->count, 2);
    EXPECT_EQ(nt_subnet_map_view(d2)->resolution, 40);
    EXPECT_EQ(nt_subnet_map_view(d2)->sbar_x, 0.25);
    EXPECT_STREQ(Kel_Textlist_Line_Get(back.keywords, 0), "ethernet");
    EXPECT_STREQ(Kel_Textlist_Line_Get(back.node_refs, 0), "router");
    EXPECT_STREQ(Kel_Textlist_Line_Get(back.ext_files, 0), "helpers");
    /* Ids given after a read never collide with those read. */
    NtT_Site *c3 = add_site(&back, NtC_Site_Fixed_Node, "c", sub->id);
    EXPECT_GT(c3->id, tap->id);
}

/* Infinite values of attributes, and a satellite subnet with its contents,
** come back as they were written (positions and path points are finite:
** the reader refuses others). */
TEST_F(NetFile, InfinitiesAndASatelliteSubnetSurviveTheRoundTrip) {
    snprintf(model.name, sizeof model.name, "%s", "inf");
    NtT_Site *sat = add_site(&model, NtC_Site_Sat_Subnet, "orbiters", 0, 1, 2, 30, 40);
    ASSERT_NE(sat, nullptr);
    NtT_Site *a = add_site(&model, NtC_Site_Sat_Node, "a", sat->id, 3, 4);
    NtT_Site *b = add_site(&model, NtC_Site_Fixed_Node, "b", sat->id, -3, -4);
    obj_attr_set_dbl(a->attr_obj, "threshold", 0, INFINITY);
    obj_attr_set_dbl(b->attr_obj, "threshold", 0, -INFINITY);
    NtT_Link *l = add_link(&model, NtC_Link_Simplex, "a -> b", a, b, sat->id, nullptr,
                           std::vector<Point>{{3, 4}, {-3, -4}});
    obj_attr_set_dbl(l->attr_obj, "data rate", 0, INFINITY);

    ASSERT_EQ(nt_model_write_file(&model), 1) << tk::errors_text();
    std::string written = text();
    ASSERT_EQ(nt_model_read_file(&back, "inf", 1), 1) << tk::errors_text();
    std::swap(model, back);
    EXPECT_EQ(text(), written);
    std::swap(model, back);

    NtT_Site *sat2 = nt_site_id_to_ptr(&back, sat->id);
    ASSERT_NE(sat2, nullptr);
    EXPECT_EQ(sat2->type, NtC_Site_Sat_Subnet);
    EXPECT_EQ(name_of(sat2->attr_obj), "orbiters");
    ASSERT_NE(sat2->subnet_data, nullptr);
    NtT_Site *a2 = nt_site_id_to_ptr(&back, a->id), *b2 = nt_site_id_to_ptr(&back, b->id);
    ASSERT_NE(a2, nullptr);
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(a2->type, NtC_Site_Sat_Node);
    EXPECT_EQ(a2->parent, sat2);
    EXPECT_EQ(b2->parent, sat2);
    double ta = 0, tb = 0, rate = 0;
    obj_attr_get(nullptr, a2->attr_obj, "threshold", &ta);
    obj_attr_get(nullptr, b2->attr_obj, "threshold", &tb);
    EXPECT_EQ(ta, INFINITY);
    EXPECT_EQ(tb, -INFINITY);
    NtT_Link *l2 = nt_link_id_to_ptr(&back, l->id);
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(l2->parent_id, sat->id);
    obj_attr_get(nullptr, l2->attr_obj, "data rate", &rate);
    EXPECT_EQ(rate, INFINITY);
    EXPECT_EQ(tk::points(l2), (std::vector<Point>{{3, 4}, {-3, -4}}));
}

TEST_F(NetFile, BadFilesFailCleanlyAndLeaveAnEmptyModel) {
    add_site(&model, NtC_Site_Fixed_Node, "a", 0);
    std::string good = text();
    struct Case {
        const char *what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated by one byte", good.substr(0, good.size() - 3)},
        {"not json", "network model, version 9\n"},
        {"foreign json", "{\"format\": \"pdf model\", \"version\": 1}"},
        {"newer version", "{\"format\": \"nme-network-model\", \"version\": 99}"},
        {"wrong member type",
         "{\"format\": \"nme-network-model\", \"version\": 1, \"current_subnet\": \"x\"}"},
        {"no sites", "{\"format\":\"nme-network-model\",\"version\":1,\"current_subnet\":0,"
                     "\"sites\":[],\"links\":[]}"},
        {"nul byte", std::string("{\"format\":\0", 11)},
    };
    for (const Case &c : cases) {
        KelX_Errors_Clear();
        EXPECT_EQ(nt_model_file_text_read(&back, c.text.data(), c.text.size(), c.what), -1)
            << c.what;
        EXPECT_GE(KelX_Error_Count(), 1) << c.what;
        ASSERT_NE(back.site_list, nullptr) << c.what;
        EXPECT_EQ(back.site_list->count, 0) << c.what;
        EXPECT_EQ(back.saved, 0) << c.what;
        /* The caller's failure path adds a top subnet to the empty model. */
        EXPECT_EQ(nt_model_top_subnet_add(&back), 1) << c.what;
        nt_model_free(&back);
    }
    /* A file whose ids do not hold together is refused too. */
    std::string broken = good;
    size_t at = broken.find("\"parent\": 0");
    ASSERT_NE(at, std::string::npos);
    broken.replace(at, 11, "\"parent\": 5");
    EXPECT_EQ(nt_model_file_text_read(&back, broken.data(), broken.size(), "ids"), -1);
    EXPECT_NE(std::string(KelX_Error_Text(KelX_Error_Count() - 1)).find("no parent subnet"),
              std::string::npos);
    nt_model_free(&back);
    /* So is the highest id there is: no next id is left above it (the
    ** next id once overflowed). */
    std::string last = good;
    at = last.find("\"id\": 1,");
    ASSERT_NE(at, std::string::npos);
    last.replace(at, 8, "\"id\": 2147483647,");
    EXPECT_EQ(nt_model_file_text_read(&back, last.data(), last.size(), "last id"), -1);
    EXPECT_EQ(back.site_list->count, 0);
    nt_model_free(&back);
    /* A next id of the highest int is read, but the object base then gives
    ** no id rather than overflow; the model is written and read back. */
    std::string last_next = good; /* the old number stays as a member "x" */
    at = last_next.find("\"next_id\": ");
    ASSERT_NE(at, std::string::npos);
    last_next.replace(at, 11, "\"next_id\": 2147483647 ,\"x\":");
    ASSERT_EQ(nt_model_file_text_read(&back, last_next.data(), last_next.size(), "next"), 1);
    int sites = back.site_list->count;
    EXPECT_EQ(add_site(&back, NtC_Site_Fixed_Node, "one more", 0), nullptr);
    EXPECT_EQ(back.site_list->count, sites);
    size_t n = 0;
    char *again = nt_model_file_text(&back, &n);
    nt_model_free(&back);
    EXPECT_EQ(nt_model_file_text_read(&back, again, n, "written back"), 1);
    Kel_Free_Memory(again);
    nt_model_free(&back);
}

/* A read, kept or refused late (its records made by then), gives back
** every record it took from the record pool once the model is freed. */
TEST_F(NetFile, ReadsAndRefusalsGiveBackEveryPooledRecord) {
    NtT_Site *sub = add_site(&model, NtC_Site_Fixed_Subnet, "campus", 0, 5, 6);
    NtT_Site *prev = nullptr;
    for (int i = 0; i < 40; i++) {
        NtT_Site *s = add_site(&model, NtC_Site_Fixed_Node, ("n" + std::to_string(i)).c_str(),
                               sub->id, i, -i);
        if (prev) add_link(&model, i % 2 ? NtC_Link_Duplex : NtC_Link_Simplex,
                           ("l" + std::to_string(i)).c_str(), prev, s, sub->id);
        prev = s;
    }
    std::string good = text();
    std::string broken = good;
    size_t at = broken.rfind("\"parent\": ");
    ASSERT_NE(at, std::string::npos);
    broken.replace(at, 11, "\"parent\": 7777,\"x\":");
    struct Case {
        const char *what;
        std::string text;
        int rc;
    } cases[] = {
        {"whole", good, 1},
        {"cut short at the end", good.substr(0, good.size() - 3), -1},
        {"a parent that is not there", broken, -1},
    };
    for (const Case &c : cases) {
        long live = KelX_Pool_Live_Count();
        EXPECT_EQ(nt_model_file_text_read(&back, c.text.data(), c.text.size(), c.what), c.rc)
            << c.what;
        if (c.rc == 1) {
            EXPECT_GT(KelX_Pool_Live_Count(), live + 80) << c.what;
        }
        nt_model_free(&back);
        EXPECT_EQ(KelX_Pool_Live_Count(), live) << c.what;
    }
}

/* A text whose walk fails before its format was read is looked at again
** for its header; the failed walk must not be rewound. */
TEST_F(NetFile, AWalkThatFailsBeforeTheFormatIsRefusedWithoutACrash) {
    const std::string text =
        "{\n\t\"annotations\": [],\n\t\"client_states\": [],\x01\x00\x00]\n"
        "\t\"format\":\t\"traj_refs\": [],\n\t\"version\": 1\n}\n";
    const std::string bytes(text.data(), text.size());
    KelX_Errors_Clear();
    EXPECT_EQ(nt_model_file_text_read(&back, bytes.data(), bytes.size(), "broken"), -1);
    EXPECT_GE(KelX_Error_Count(), 1);
}

/* The format and the version decide a refusal wherever they stand in the
** file, before any other fault of it; a file whose version is not its
** last member reads as well as one written here. */
TEST_F(NetFile, TheHeaderNamesAForeignOrNewerFileWhereverItStands) {
    add_site(&model, NtC_Site_Fixed_Node, "a", 0);
    const std::string good = text();
    const std::string format = "\"format\": \"nme-network-model\"";
    const std::string version = "\"version\": 3";
    ASSERT_NE(good.find(format), std::string::npos);
    ASSERT_NE(good.rfind(version), std::string::npos);
    auto with = [&good](const std::string &from, const std::string &to, bool last = false) {
        std::string t = good;
        size_t at = last ? t.rfind(from) : t.find(from);
        return at == std::string::npos ? std::string() : t.replace(at, from.size(), to);
    };
    std::string foreign = with(format, "\"format\": \"pdf model\"");
    /* A fault in a member written before the format. */
    std::string foreign_broken = foreign;
    size_t cs = foreign_broken.find("\"current_subnet\": ");
    ASSERT_LT(cs, foreign_broken.find("\"format\""));
    foreign_broken.insert(cs + 18, "\"x\", \"z\": ");
    std::string moved = with(version, "\"x\": 0", true);
    moved.insert(1, version + ",");
    struct Case {
        const char *what;
        std::string text;
        const char *reason; /* null: read */
    } cases[] = {
        {"foreign", foreign, "not a network model file"},
        {"foreign and broken", foreign_broken, "not a network model file"},
        {"no format", with(format, "\"formats\": \"nme-network-model\""),
         "not a network model file"},
        {"newer", with(version, "\"version\": 99", true), "file version 99 is not known"},
        {"newer, not last", with(version, "\"version\": 99, \"y\": 1", true),
         "file version 99 is not known"},
        {"version first", moved, nullptr},
        {"line ends and blanks", with("\n}", "  \r\n}\r\n\t", true), nullptr},
    };
    for (const Case &c : cases) {
        ASSERT_FALSE(c.text.empty()) << c.what;
        KelX_Errors_Clear();
        int rc = nt_model_file_text_read(&back, c.text.data(), c.text.size(), c.what);
        if (!c.reason) {
            EXPECT_EQ(rc, 1) << c.what;
            EXPECT_EQ(back.site_list->count, model.site_list->count) << c.what;
        } else {
            expect_refused(rc, c.what, c.reason);
        }
        nt_model_free(&back);
    }
}

/* A file large enough that the reader hands the text it has walked back
** as it goes and the writer writes it in pieces: every site and link reads
** back whole, and a fault near the end, past the text handed back, is
** still refused with its reason. */
TEST_F(NetFile, ALargeFileReadsWholeWhileItsTextIsHandedBackAndIsWrittenInPieces) {
    const int n = 6000;
    std::vector<NtT_Site *> made;
    for (int i = 0; i < n; i++)
        made.push_back(add_site(&model, NtC_Site_Fixed_Node, ("node_" + std::to_string(i)).c_str(),
                                0, i * 0.5, -i * 0.25));
    for (int i = 0; i + 1 < 3000; i++)
        ASSERT_NE(add_link(&model, NtC_Link_Duplex, ("l" + std::to_string(i)).c_str(), made[i],
                           made[i + 1]),
                  nullptr);
    snprintf(model.name, sizeof model.name, "%s", "large");
    const std::string good = text();
    ASSERT_GT(good.size(), 1000000u);
    ASSERT_EQ(nt_model_file_text_read(&back, good.data(), good.size(), "large"), 1);
    ASSERT_EQ(back.site_list->count, model.site_list->count);
    ASSERT_EQ(back.link_list->count, model.link_list->count);
    size_t again_n = 0;
    snprintf(back.name, sizeof back.name, "%s", model.name); /* a text read names no file */
    char *again = nt_model_file_text(&back, &again_n);
    EXPECT_TRUE(std::string(again, again_n) == good);
    Kel_Free_Memory(again);
    nt_model_free(&back);

    /* Written to its file in pieces: the same bytes; read from the file
    ** (whose block the reader hands back as it goes): the same model.  A
    ** write failing past the first piece leaves the old file as it was. */
    ASSERT_EQ(nt_model_write_file(&model), 1);
    size_t on_disk_n = 0;
    char *on_disk = Kel_Tfile_Read_Text(NTC_MODEL_FILE_KIND, "large", &on_disk_n);
    ASSERT_NE(on_disk, nullptr);
    EXPECT_TRUE(std::string(on_disk, on_disk_n) == good);
    ASSERT_EQ(nt_model_read_file(&back, "large", 0), 1);
    EXPECT_EQ(back.site_list->count, model.site_list->count);
    EXPECT_EQ(back.link_list->count, model.link_list->count);
    nt_model_free(&back);
    add_site(&model, NtC_Site_Fixed_Node, "one more", 0);
    KelX_Tfile_Write_Fail_After(static_cast<long>(good.size() * 3 / 4));
    EXPECT_EQ(nt_model_write_file(&model), -1);
    KelX_Tfile_Write_Fail_After(-1);
    size_t kept_n = 0;
    char *kept = Kel_Tfile_Read_Text(NTC_MODEL_FILE_KIND, "large", &kept_n);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(std::string(kept, kept_n) == std::string(on_disk, on_disk_n));
    Kel_Free_Memory(kept);
    Kel_Free_Memory(on_disk);

    std::string late = good;
    size_t at = late.rfind("\"parent\": 0");
    ASSERT_NE(at, std::string::npos);
    late.replace(at, 11, "\"parent\": \"x\"");
    KelX_Errors_Clear();
    EXPECT_EQ(nt_model_file_text_read(&back, late.data(), late.size(), "late fault"), -1);
    ASSERT_GE(KelX_Error_Count(), 1);
    EXPECT_NE(std::string(KelX_Error_Text(KelX_Error_Count() - 1)).find("parent"),
              std::string::npos)
        << KelX_Error_Text(KelX_Error_Count() - 1);
    EXPECT_EQ(back.site_list->count, 0);
    nt_model_free(&back);
}

/* Reads in turn on one thread share their parser: each sees its own text
** alone, whatever the larger text before it left in the parser's buffers,
** and a refused read leaves nothing behind for the next. */
TEST_F(NetFile, ReadsInTurnEachSeeTheirOwnTextAlone) {
    for (int i = 0; i < 3000; i++)
        add_site(&model, NtC_Site_Fixed_Node, ("node_" + std::to_string(i)).c_str(), 0, i * 0.5,
                 -i * 0.25);
    snprintf(model.name, sizeof model.name, "%s", "turns");
    const std::string large = text();
    nt_model_free(&model);
    nt_model_init(&model);
    ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
    add_site(&model, NtC_Site_Fixed_Node, "alone", 0, 1, 2);
    const std::string small = text();
    struct Case {
        const char *what;
        std::string text;
        int sites; /* read back, -1: refused */
    } cases[] = {
        {"large", large, 3001},
        {"the large one's first third", large.substr(0, large.size() / 3), -1},
        {"small", small, 2},
        {"large again", large, 3001},
        {"small again", small, 2},
    };
    for (const Case &c : cases) {
        KelX_Errors_Clear();
        int rc = nt_model_file_text_read(&back, c.text.data(), c.text.size(), c.what);
        if (c.sites < 0) {
            EXPECT_EQ(rc, -1) << c.what;
            EXPECT_EQ(back.site_list->count, 0) << c.what;
        } else {
            ASSERT_EQ(rc, 1) << c.what;
            EXPECT_EQ(back.site_list->count, c.sites) << c.what;
            snprintf(back.name, sizeof back.name, "%s", "turns");
            size_t n = 0;
            char *again = nt_model_file_text(&back, &n);
            EXPECT_TRUE(std::string(again, n) == c.text) << c.what;
            Kel_Free_Memory(again);
        }
        nt_model_free(&back);
    }
}

/* The reader makes each object like the ones of its kind before it: a
** node still reads back exactly what its own record in the file says,
** whatever the nodes before it set, in runs and alone, beside a subnet of
** other definitions. */
TEST_F(NetFile, NodesSettingDifferentAttributesEachReadBackWhatTheirRecordSays) {
    struct Case {
        const char *name;
        int priority; /* -1: left at its default */
        const char *doc;  /* null: left at its default */
    };
    const Case cases[] = {{"p1", 3, nullptr},     {"p2", 4, nullptr},      {"p3", 5, nullptr},
                          {"bare1", -1, nullptr}, {"bare2", -1, nullptr},  {"bare3", -1, nullptr},
                          {"d1", -1, "a"},        {"both1", 7, "b"},       {"d2", -1, "c"},
                          {"d3", -1, "d"},        {"p4", 9, nullptr},      {"both2", 8, "e"},
                          {"both3", 6, "f"},      {"bare4", -1, nullptr}};
    NtT_Site *fresh = add_site(&model, NtC_Site_Fixed_Node, "fresh", 0);
    int default_priority = -1;
    char default_doc[OBJC_TEXT_SIZE] = "";
    ASSERT_EQ(obj_attr_get(nullptr, fresh->attr_obj, "priority", &default_priority), 1);
    ASSERT_EQ(obj_attr_get(nullptr, fresh->attr_obj, "doc file", default_doc), 1);
    std::vector<int> ids;
    int i = 0;
    for (const Case &c : cases) {
        NtT_Site *s = add_site(&model, NtC_Site_Fixed_Node, c.name, 0, i, -i);
        if (c.priority >= 0) {
            ASSERT_EQ(obj_attr_set_int(s->attr_obj, "priority", 0, c.priority), 1);
        }
        if (c.doc) {
            ASSERT_EQ(obj_attr_set_str(s->attr_obj, "doc file", 0, c.doc), 1);
        }
        if (++i % 4 == 0) /* a subnet between the nodes */
            add_site(&model, NtC_Site_Fixed_Subnet, ("sub" + std::to_string(i)).c_str(), 0, i);
        ids.push_back(s->id);
    }
    snprintf(model.name, sizeof model.name, "%s", "runs");
    const std::string written = text();
    ASSERT_EQ(nt_model_file_text_read(&back, written.data(), written.size(), "runs"), 1);
    snprintf(back.name, sizeof back.name, "%s", model.name);
    std::swap(model, back);
    EXPECT_TRUE(text() == written);
    std::swap(model, back);
    for (size_t k = 0; k < ids.size(); k++) {
        const Case &c = cases[k];
        NtT_Site *s = nt_site_id_to_ptr(&back, ids[k]);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(name_of(s->attr_obj), c.name);
        int priority = -2;
        char doc[OBJC_TEXT_SIZE] = "";
        ASSERT_EQ(obj_attr_get(nullptr, s->attr_obj, "priority", &priority), 1);
        ASSERT_EQ(obj_attr_get(nullptr, s->attr_obj, "doc file", doc), 1);
        EXPECT_EQ(priority, c.priority >= 0 ? c.priority : default_priority) << c.name;
        EXPECT_STREQ(doc, c.doc ? c.doc : default_doc) << c.name;
        double x = -1;
        ASSERT_EQ(obj_attr_get(nullptr, s->attr_obj, "x position", &x), 1);
        EXPECT_EQ(x, static_cast<double>(k)) << c.name;
    }
}

/* Texts are read where they stand in the file unless written with
** escapes: every text reads back as it was, however it is written, and a
** bare control character inside a text is refused. */
TEST_F(NetFile, TextsReadBackHoweverTheyAreWritten) {
    const char *const names[] = {"plain", "a \"quoted\" name", "back\\slash", "tab\there",
                                 "two\nlines", "caf\xc3\xa9", "\\\"", ""};
    for (const char *name : names) {
        nt_model_free(&model);
        nt_model_init(&model);
        ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
        ASSERT_NE(add_site(&model, NtC_Site_Fixed_Node, name, 0), nullptr) << name;
        std::string good = text();
        ASSERT_EQ(nt_model_file_text_read(&back, good.data(), good.size(), "escapes"), 1) << name;
        NtT_Site *s = static_cast<NtT_Site *>(back.site_list->items[1]);
        char got[OBJC_TEXT_SIZE] = "";
        ASSERT_EQ(obj_attr_get(nullptr, s->attr_obj, "name", got), 1) << name;
        EXPECT_STREQ(got, name);
        nt_model_free(&back);
    }
    nt_model_free(&model);
    nt_model_init(&model);
    ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
    add_site(&model, NtC_Site_Fixed_Node, "node", 0, 3, 4);
    std::string good = text();
    /* Needless escapes, in a value and in an attribute's name. */
    std::string escaped = good;
    size_t at = escaped.find("\"node\"");
    ASSERT_NE(at, std::string::npos);
    escaped.replace(at, 6, "\"\\u006eode\"");
    at = escaped.find("\"x position\"");
    ASSERT_NE(at, std::string::npos);
    escaped.replace(at, 12, "\"x posit\\u0069on\"");
    ASSERT_EQ(nt_model_file_text_read(&back, escaped.data(), escaped.size(), "needless"), 1);
    NtT_Site *s = static_cast<NtT_Site *>(back.site_list->items[1]);
    char got[OBJC_TEXT_SIZE] = "";
    ASSERT_EQ(obj_attr_get(nullptr, s->attr_obj, "name", got), 1);
    EXPECT_STREQ(got, "node");
    double x = 0;
    ASSERT_EQ(obj_attr_get(nullptr, s->attr_obj, "x position", &x), 1);
    EXPECT_EQ(x, 3.0);
    nt_model_free(&back);
    std::string bare = good;
    at = bare.find("\"node\"");
    bare.replace(at, 6, "\"no\x01" "de\"");
    KelX_Errors_Clear();
    EXPECT_EQ(nt_model_file_text_read(&back, bare.data(), bare.size(), "bare"), -1);
    EXPECT_EQ(back.site_list->count, 0);
    nt_model_free(&back);
}

/* Subnets nested deep read back with their parents; parents that form a
** cycle are refused. */
TEST_F(NetFile, NestedSubnetsAndParentCycles) {
    int parent = 0;
    std::vector<NtT_Site *> chain;
    for (int i = 0; i < 200; i++) {
        NtT_Site *s =
            add_site(&model, NtC_Site_Fixed_Subnet, ("s" + std::to_string(i)).c_str(), parent);
        ASSERT_NE(s, nullptr);
        chain.push_back(s);
        parent = s->id;
    }
    add_site(&model, NtC_Site_Fixed_Node, "deep", parent);
    std::string good = text();
    ASSERT_EQ(nt_model_file_text_read(&back, good.data(), good.size(), "nested"), 1);
    NtT_Site *deep = static_cast<NtT_Site *>(back.site_list->items[back.site_list->count - 1]);
    EXPECT_EQ(deep->parent_id, chain.back()->id);
    EXPECT_EQ(deep->parent->id, chain.back()->id);
    nt_model_free(&back);
    /* s0 made a child of the last subnet: s0 -> s199 -> ... -> s0. */
    std::string key = "\"id\": " + std::to_string(chain[0]->id) + ",";
    size_t at = good.find(key);
    ASSERT_NE(at, std::string::npos);
    size_t p = good.find("\"parent\": 0,", at);
    ASSERT_NE(p, std::string::npos);
    std::string cycle = good;
    cycle.replace(p, 12, "\"parent\": " + std::to_string(chain.back()->id) + ",");
    EXPECT_EQ(nt_model_file_text_read(&back, cycle.data(), cycle.size(), "cycle"), -1);
    EXPECT_NE(std::string(KelX_Error_Text(KelX_Error_Count() - 1)).find("cycle"),
              std::string::npos);
    EXPECT_EQ(back.site_list->count, 0);
}

/* The object library refuses texts that are not UTF-8, but a record can be
** filled in other ways: the writer then stores U+FFFD for the bad bytes and
** the save goes through. */
TEST_F(NetFile, TextThatIsNotUtf8IsWrittenWithReplacementsAndReadsBack) {
    NtT_Site *s = add_site(&model, NtC_Site_Fixed_Node, "n", 0);
    ObjT_Attr *name = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(s->attr_obj, "name", &name), 1);
    Kel_Free_Memory(name->value.text);
    name->value.text = static_cast<char *>(Kel_Alloc_Memory(4));
    memcpy(name->value.text, "a\xff\xfe", 4);
    Kel_Textlist_Append(model.keywords, "key\xc3");
    snprintf(model.name, sizeof model.name, "%s", "bytes");
    ASSERT_EQ(nt_model_write_file(&model), 1);
    EXPECT_EQ(KelX_Error_Count(), 0);
    ASSERT_EQ(nt_model_read_file(&back, "bytes", 0), 1);
    ASSERT_EQ(back.site_list->count, 2);
    EXPECT_EQ(name_of(static_cast<NtT_Site *>(back.site_list->items[1])->attr_obj),
              "a\xef\xbf\xbd\xef\xbf\xbd");
    ASSERT_EQ(Kel_Textlist_Count(back.keywords), 1);
    EXPECT_STREQ(Kel_Textlist_Line_Get(back.keywords, 0), "key\xef\xbf\xbd");
}

/* A model the canvas could draw: a subnet with two nodes, a duplex link
** between them, a bus of two points and a tap of it. */
struct Drawable {
    NtT_Site *sub, *a, *b, *elsewhere;
    NtT_Link *duplex, *bus, *tap;
};
Drawable drawable(NtT_Model *m) {
    Drawable d;
    d.sub = add_site(m, NtC_Site_Fixed_Subnet, "office", 0, 5, 6);
    d.a = add_site(m, NtC_Site_Fixed_Node, "a", d.sub->id, 1, 2);
    d.b = add_site(m, NtC_Site_Fixed_Node, "b", d.sub->id, 3, 4);
    d.elsewhere = add_site(m, NtC_Site_Fixed_Node, "c", 0);
    d.duplex = add_link(m, NtC_Link_Duplex, "a <-> b", d.a, d.b, d.sub->id);
    d.bus = add_link(m, NtC_Link_Bus, "bus_0", nullptr, nullptr, d.sub->id);
    auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
    c->x = 9;
    Kel_Ll_Append_Tail(d.bus->path, c);
    d.tap = add_link(m, NtC_Link_Tap, "bus_0 - a", d.a, nullptr, d.sub->id, d.bus);
    return d;
}

NtT_Coord *point(NtT_Link *l, int i) { return static_cast<NtT_Coord *>(l->path->items[i]); }

/* Coordinates the canvas cannot draw and link ends that cannot exist are
** refused, each with its reason; the same model without the fault reads. */
TEST_F(NetFile, UndrawableCoordinatesAndImpossibleEndsAreRefused) {
    struct Case {
        const char *what;
        void (*spoil)(Drawable &);
        const char *reason;
    } cases[] = {
        {"nan position", [](Drawable &d) { obj_attr_set_dbl(d.a->attr_obj, "x position", 0, NAN); },
         "\"x position\" is not finite or beyond 1e9"},
        {"huge position",
         [](Drawable &d) { obj_attr_set_dbl(d.b->attr_obj, "y position", 0, 1e308); },
         "\"y position\" is not finite or beyond 1e9"},
        {"infinite span",
         [](Drawable &d) { obj_attr_set_dbl(d.sub->attr_obj, "x span", 0, INFINITY); },
         "\"x span\" is not finite or beyond 1e9"},
        {"nan path point", [](Drawable &d) { point(d.duplex, 0)->x = NAN; },
         "a path point is not finite or beyond 1e9"},
        {"far path point", [](Drawable &d) { point(d.bus, 1)->z = -2e9; },
         "a path point is not finite or beyond 1e9"},
        {"nan extent", [](Drawable &d) { d.sub->subnet_data->min_x = NAN; },
         "the subnet extent is not finite or beyond 1e9"},
        {"infinite view origin",
         [](Drawable &d) { nt_subnet_map_view(d.sub->subnet_data)->minx_y = -INFINITY; },
         "a view origin is not finite or beyond 1e9"},
        /* The scroll bars' fractions, which move the origin when the
        ** subnet is entered: past either end of the bar, or no number. */
        {"far scroll position",
         [](Drawable &d) { nt_subnet_map_view(d.sub->subnet_data)->sbar_x = 1e12; },
         "a view's scroll position is not within 0 to 1"},
        {"scroll position just past the bar",
         [](Drawable &d) { nt_subnet_map_view(d.sub->subnet_data)->sbar_y = nextafter(1.0, 2.0); },
         "a view's scroll position is not within 0 to 1"},
        {"negative scroll position",
         [](Drawable &d) { nt_subnet_map_view(d.sub->subnet_data)->sbar_y = -1e-300; },
         "a view's scroll position is not within 0 to 1"},
        {"infinite scroll position",
         [](Drawable &d) { nt_subnet_map_view(d.sub->subnet_data)->sbar_x = INFINITY; },
         "a view's scroll position is not within 0 to 1"},
        {"nan scroll position",
         [](Drawable &d) { nt_subnet_map_view(d.sub->subnet_data)->sbar_y = NAN; },
         "a view's scroll position is not within 0 to 1"},
        {"segment past the bus",
         [](Drawable &d) {
             static_cast<NtT_Link_Tap_End *>(d.tap->end_data)->link_seg = 2147483647;
         },
         "which its bus does not have"},
        {"negative segment",
         [](Drawable &d) { static_cast<NtT_Link_Tap_End *>(d.tap->end_data)->link_seg = -7; },
         "which its bus does not have"},
        {"tap on a duplex link",
         [](Drawable &d) {
             static_cast<NtT_Link_Tap_End *>(d.tap->end_data)->bus_id = d.duplex->id;
         },
         "taps a link that is no bus"},
        {"tap on itself",
         [](Drawable &d) { static_cast<NtT_Link_Tap_End *>(d.tap->end_data)->bus_id = d.tap->id; },
         "taps a link that is no bus"},
        {"end in another subnet",
         [](Drawable &d) {
             static_cast<NtT_Link_Duplex_End *>(d.duplex->end_data)->b_site_id = d.elsewhere->id;
         },
         "is in another subnet"},
        {"one-point bus",
         [](Drawable &d) { Kel_Free_Memory(Kel_Ll_Delete_Position(d.bus->path, 1)); },
         "is a bus of fewer than two path points"},
        {"empty link path",
         [](Drawable &d) { Kel_Free_Memory(Kel_Ll_Delete_Position(d.duplex->path, 0)); },
         "has no path"},
        {"site and link of one id", [](Drawable &d) { d.duplex->id = d.elsewhere->id; },
         "a site and a link have the id"},
    };
    std::string fine;
    for (const Case &c : cases) {
        nt_model_free(&model);
        ASSERT_EQ(nt_model_init(&model), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
        Drawable d = drawable(&model);
        if (fine.empty()) {
            fine = text();
            ASSERT_EQ(nt_model_file_text_read(&back, fine.data(), fine.size(), "fine"), 1);
            nt_model_free(&back);
        }
        c.spoil(d);
        std::string spoilt = text();
        KelX_Errors_Clear();
        EXPECT_EQ(nt_model_file_text_read(&back, spoilt.data(), spoilt.size(), c.what), -1)
            << c.what;
        ASSERT_GE(KelX_Error_Count(), 1) << c.what;
        std::string reason = KelX_Error_Text(KelX_Error_Count() - 1);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        EXPECT_EQ(back.site_list->count, 0) << c.what;
        nt_model_free(&back);
    }
}

/* A view scrolled to either end of its bars reads back where it was. */
TEST_F(NetFile, ScrollPositionsAtTheEndsOfTheBarsReadBack) {
    NtT_Map_View *v = nt_subnet_map_view(nt_site_id_to_ptr(&model, 0)->subnet_data);
    for (double f : {0.0, 1.0}) {
        v->sbar_x = f;
        v->sbar_y = 1 - f;
        std::string t = text();
        ASSERT_EQ(nt_model_file_text_read(&back, t.data(), t.size(), "ends"), 1) << f;
        NtT_Map_View *r = nt_subnet_map_view(nt_site_id_to_ptr(&back, 0)->subnet_data);
        EXPECT_EQ(r->sbar_x, f);
        EXPECT_EQ(r->sbar_y, 1 - f);
        nt_model_free(&back);
    }
}

TEST_F(NetFile, FailedWriteKeepsTheOldFile) {
    snprintf(model.name, sizeof model.name, "%s", "keep");
    ASSERT_EQ(nt_model_write_file(&model), 1);
    size_t n1 = 0;
    char *before = Kel_Tfile_Read_Text(NTC_MODEL_FILE_KIND, "keep", &n1);
    add_site(&model, NtC_Site_Fixed_Node, "new", 0);
    KelX_Tfile_Write_Fail_After(10);
    EXPECT_EQ(nt_model_write_file(&model), -1);
    size_t n2 = 0;
    char *after = Kel_Tfile_Read_Text(NTC_MODEL_FILE_KIND, "keep", &n2);
    ASSERT_EQ(n1, n2);
    EXPECT_EQ(memcmp(before, after, n1), 0);
    Kel_Free_Memory(before);
    Kel_Free_Memory(after);
    EXPECT_EQ(nt_model_read_file(&back, "absent", 0), -1);
    EXPECT_EQ(back.site_list->count, 0);
}

} // namespace

namespace {

/* Node aliases: kept by the file from version 2 on; a version 1 file (no
** aliases) still reads; a subnet with aliases is refused. */
TEST_F(NetFile, AliasesRoundTripAndVersionOneFilesStillRead) {
    NtT_Site *a = add_site(&model, NtC_Site_Fixed_Node, "a", 0);
    NtT_Site *b = add_site(&model, NtC_Site_Fixed_Node, "b", 0);
    KelT_Textlist *list = Kel_Textlist_Create();
    for (const char *t : {"edge-1", "10.0.0.1", "with\ttab"}) Kel_Textlist_Append(list, t);
    Nt_Node_Aliases_Set(a, list);
    Nt_Node_Aliases_Set(b, Kel_Textlist_Create()); /* an empty list writes nothing */
    std::string good = text();
    EXPECT_NE(good.find("\"version\": 3"), std::string::npos);
    EXPECT_EQ(good.find("\"aliases\""), good.rfind("\"aliases\""));
    ASSERT_EQ(nt_model_file_text_read(&back, good.data(), good.size(), "aliases"), 1);
    NtT_Site *a2 = nt_site_id_to_ptr(&back, a->id);
    ASSERT_NE(a2->alias_obj, nullptr);
    EXPECT_EQ(lines(Nt_Node_Aliases_Get(a2)),
              (std::vector<std::string>{"edge-1", "10.0.0.1", "with\ttab"}));
    EXPECT_EQ(nt_site_id_to_ptr(&back, b->id)->alias_obj, nullptr);
    nt_model_free(&back);

    std::string v1 = good;
    v1.replace(v1.find("\"version\": 3"), 12, "\"version\": 1");
    size_t at = v1.find("\"aliases\"");
    v1.erase(at, v1.find("\"id\"", at) - at);
    ASSERT_EQ(nt_model_file_text_read(&back, v1.data(), v1.size(), "v1"), 1);
    EXPECT_EQ(nt_site_id_to_ptr(&back, a->id)->alias_obj, nullptr);
    nt_model_free(&back);

    struct Case {
        const char *what;
        const char *from;
        const char *to;
        const char *reason;
    } cases[] = {
        {"subnet", "\"id\": 0,", "\"aliases\": [\"x\"], \"id\": 0,", "is a subnet and has aliases"},
        {"not texts", "\"edge-1\"", "7", ""},
        {"not an array", "\"aliases\": [", "\"aliases\": 3, \"z\": [", ""},
    };
    for (const Case &c : cases) {
        std::string bad = good;
        size_t pos = bad.find(c.from);
        ASSERT_NE(pos, std::string::npos) << c.what;
        bad.replace(pos, strlen(c.from), c.to);
        KelX_Errors_Clear();
        EXPECT_EQ(nt_model_file_text_read(&back, bad.data(), bad.size(), c.what), -1) << c.what;
        ASSERT_GE(KelX_Error_Count(), 1) << c.what;
        EXPECT_NE(std::string(KelX_Error_Text(KelX_Error_Count() - 1)).find(c.reason),
                  std::string::npos)
            << c.what;
        EXPECT_EQ(back.site_list->count, 0) << c.what;
        nt_model_free(&back);
    }
}

/* A site's scalars are checked before its object and subnet, wherever
** they stand in the record, and a record with its object given twice (or
** more often than the reader keeps track of) takes the last. */
TEST_F(NetFile, ASitesFaultsAreNamedScalarsFirstWhereverItsObjectStands) {
    add_site(&model, NtC_Site_Fixed_Node, "a", 0);
    std::string good = text();
    const std::string object = "\"object\": {";
    const std::string second = "\"object\": {\"attrs\": [{\"f\": 10, \"n\": \"name\", \"v\": \"b\"}]}, ";
    struct Case {
        const char *what;
        std::vector<std::pair<std::string, std::string>> edits; /* first match of each */
        const char *reason;                                      /* null: read, named "b" */
    } cases[] = {
        {"bad value, no kind", {{"\"v\": \"a\"", "\"v\": 7"}, {"\"type\": 0,", ""}},
         "member \"type\" is missing"},
        {"bad value", {{"\"v\": \"a\"", "\"v\": 7"}}, "name is not a text"},
        {"malformed value, unknown kind", {{"\"v\": \"a\"", "\"v\": \"\\q\""}, {"\"type\": 0,", "\"type\": 9,"}},
         "site 1 has an unknown kind"},
        {"malformed value", {{"\"v\": \"a\"", "\"v\": \"\\q\""}}, "malformed or truncated"},
        {"no object, no kind", {{object, "\"object\": 5, \"o\": {"}, {"\"type\": 0,", ""}},
         "member \"type\" is missing"},
        {"no object", {{object, "\"object\": 5, \"o\": {"}}, "an attribute object was expected"},
        {"bad subnet, no id", {{"\"unit\": 0,\n", "\"unit\": 99,\n"}, {"\"id\": 0,", ""}},
         "member \"id\" is missing"},
        {"bad subnet", {{"\"unit\": 0,\n", "\"unit\": 99,\n"}}, "a subnet has an unknown unit"},
        /* An object that opens with an object: its braces are counted as
        ** the walk skips it, so the members after it are not where they
        ** were. */
        {"object opening with an object", {{"\"attrs\": [", ""}}, "member \"parent\" is missing"},
        {"object twice", {{"\"parent\": 0,", second + "\"parent\": 0,"}}, nullptr},
        {"object six times",
         {{"\"parent\": 0,", second + second + second + second + second + "\"parent\": 0,"}},
         nullptr},
    };
    for (const Case &c : cases) {
        std::string t = good;
        size_t from = t.find("\"id\": 1,") - 8; /* node a's record, after the top subnet's */
        for (const auto &[a, b] : c.edits) {
            bool top = a == "\"id\": 0," || a.rfind("\"unit\": 0,", 0) == 0;
            size_t at = t.find(a, top ? 0 : from);
            ASSERT_NE(at, std::string::npos) << c.what << ": " << a;
            t.replace(at, a.size(), b);
        }
        KelX_Errors_Clear();
        int rc = nt_model_file_text_read(&back, t.data(), t.size(), c.what);
        if (!c.reason) {
            ASSERT_EQ(rc, 1) << c.what;
            NtT_Site *a = nt_site_id_to_ptr(&back, 1);
            ASSERT_NE(a, nullptr) << c.what;
            EXPECT_EQ(tk::name_of(a->attr_obj), "b") << c.what;
        } else {
            expect_refused(rc, c.what, c.reason);
        }
        nt_model_free(&back);
    }
}

/* A site's object stands before its kind in the file and is read where it
** stands as an object of the kind of the site before.  Whatever the record
** holds, the read ends as a read of its members in order would: the
** scalars' faults first, an attribute the kind does not know noted once,
** and only when the read gets that far. */
TEST_F(NetFile, ASiteReadLikeTheOneBeforeEndsAsAReadInOrder) {
    add_site(&model, NtC_Site_Fixed_Node, "a", 0, 1, 2);
    add_site(&model, NtC_Site_Fixed_Node, "c", 0, 3, 4);
    add_site(&model, NtC_Site_Fixed_Subnet, "d", 0, 5, 6, 7, 8); /* read after a node */
    const std::string good = text();
    struct Case {
        const char *what;
        std::vector<std::pair<std::string, std::string>> edits; /* in node c's record */
        const char *reason; /* null: read */
        int notes;          /* the notes (error prints of severity 1) printed */
    } cases[] = {
        {"as written", {}, nullptr, 0},
        {"bad value, no kind", {{"\"v\": \"c\"", "\"v\": 7"}, {"\"type\": 0,", ""}},
         "member \"type\" is missing", 0},
        {"bad value", {{"\"v\": \"c\"", "\"v\": 7"}}, "name is not a text", 0},
        {"malformed value, unknown kind",
         {{"\"v\": \"c\"", "\"v\": \"\\q\""}, {"\"type\": 0,", "\"type\": 9,"}},
         "site 2 has an unknown kind", 0},
        {"malformed value", {{"\"v\": \"c\"", "\"v\": \"\\q\""}}, "malformed or truncated", 0},
        {"entry without a colon, bad selection",
         {{"\"n\": \"name\"", "\"n\" \"name\""}, {"\"selected\": 0", "\"selected\": \"no\""}},
         "selected is not an integer", 0},
        {"entry without a colon", {{"\"n\": \"name\"", "\"n\" \"name\""}}, "malformed or truncated",
         0},
        {"unknown attribute, bad selection",
         {{"\"n\": \"y position\"", "\"n\": \"why position\""},
          {"\"selected\": 0", "\"selected\": \"no\""}},
         "selected is not an integer", 0},
        {"unknown attribute", {{"\"n\": \"y position\"", "\"n\": \"why position\""}}, nullptr, 1},
        {"unknown attribute, then a fault",
         {{"\"n\": \"x position\"", "\"n\": \"ex position\""}, {"\"v\": 4.0", "\"v\": \"four\""}},
         "y position is not a number", 1},
        {"an attribute only subnets have", {{"\"n\": \"y position\"", "\"n\": \"x span\""}},
         nullptr, 1},
    };
    for (const Case &c : cases) {
        std::string t = good;
        size_t from = t.find("\"id\": 2,");
        ASSERT_NE(from, std::string::npos);
        for (const auto &[a, b] : c.edits) {
            size_t at = t.find(a, from);
            ASSERT_NE(at, std::string::npos) << c.what << ": " << a;
            t.replace(at, a.size(), b);
        }
        KelX_Errors_Clear();
        int rc = nt_model_file_text_read(&back, t.data(), t.size(), c.what);
        if (c.reason) expect_refused(rc, c.what, c.reason);
        else ASSERT_EQ(rc, 1) << c.what << ": " << tk::errors_text();
        int notes = 0;
        for (int i = 0; i < KelX_Error_Count(); i++) notes += KelX_Error_Severity(i) == 1;
        EXPECT_EQ(notes, c.notes) << c.what << ": " << tk::errors_text();
        if (!c.reason) {
            NtT_Site *s = nt_site_id_to_ptr(&back, 2);
            ASSERT_NE(s, nullptr) << c.what;
            EXPECT_EQ(tk::name_of(s->attr_obj), "c") << c.what;
            size_t n = 0; /* what was read writes what the record says */
            char *again = nt_model_file_text(&back, &n);
            if (c.edits.empty()) {
                EXPECT_EQ(std::string(again, n), good);
            }
            NtT_Model twice{};
            ASSERT_EQ(nt_model_file_text_read(&twice, again, n, "again"), 1) << c.what;
            char *third = nt_model_file_text(&twice, nullptr);
            EXPECT_STREQ(third, again) << c.what;
            Kel_Free_Memory(third);
            Kel_Free_Memory(again);
            nt_model_free(&twice);
        }
        nt_model_free(&back);
    }
}

/* Copies of a node carry copies of its aliases: freeing one leaves the
** other's. */
TEST_F(NetFile, CopiedNodesOwnTheirAliases) {
    NtT_Site *a = add_site(&model, NtC_Site_Fixed_Node, "a", 0);
    a->selected = 1;
    KelT_Textlist *list = Kel_Textlist_Create();
    Kel_Textlist_Append(list, "x");
    Nt_Node_Aliases_Set(a, list);
    NtT_Model *clip = nt_objbase_create();
    ASSERT_EQ(nt_objbase_copy(1, 0, &model, clip, nullptr, 1, 0, ""), 1);
    ASSERT_EQ(clip->site_list->count, 1);
    auto *copy = static_cast<NtT_Site *>(clip->site_list->items[0]);
    ASSERT_NE(copy->alias_obj, nullptr);
    EXPECT_NE(copy->alias_obj, a->alias_obj);
    nt_objbase_destroy(clip);
    EXPECT_EQ(lines(Nt_Node_Aliases_Get(a)), (std::vector<std::string>{"x"}));
}

TEST_F(NetFile, SiteTreeGivesEachSubnetsChildrenInListOrder) {
    NtT_Site *s1 = add_site(&model, NtC_Site_Fixed_Subnet, "s1", 0, 0, 0, 20, 20);
    NtT_Site *n1 = add_site(&model, NtC_Site_Fixed_Node, "n1", 0);
    NtT_Site *n2 = add_site(&model, NtC_Site_Mobile_Node, "n2", s1->id);
    NtT_Site *n3 = add_site(&model, NtC_Site_Sat_Node, "n3", 0);
    NtT_Link *l = add_link(&model, NtC_Link_Bus, "bus", nullptr, nullptr, s1->id, nullptr,
                           std::vector<Point>{{0, 0}, {1, 1}});
    NtT_Site_Tree *t = Nt_Site_Tree_Create(&model);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Nt_Site_Tree_Child_Node_Count_Get(t), 2);
    EXPECT_EQ(Nt_Site_Tree_Child_Node_Nth_Get(t, 0), n1);
    EXPECT_EQ(Nt_Site_Tree_Child_Node_Nth_Get(t, 1), n3);
    EXPECT_EQ(Nt_Site_Tree_Child_Node_Nth_Get(t, 2), nullptr);
    EXPECT_EQ(Nt_Site_Tree_Child_Subnet_Count_Get(t), 1);
    EXPECT_EQ(Nt_Site_Tree_Child_Link_Count_Get(t), 0);
    EXPECT_EQ(Nt_Site_Tree_Current_Site_Set(t, s1->id), 1);
    EXPECT_EQ(Nt_Site_Tree_Child_Node_Nth_Get(t, 0), n2);
    EXPECT_EQ(Nt_Site_Tree_Child_Link_Nth_Get(t, 0), l);
    EXPECT_EQ(Nt_Site_Tree_Current_Site_Set(t, n2->id), 1); /* a node: no children */
    EXPECT_EQ(Nt_Site_Tree_Child_Node_Count_Get(t), 0);
    EXPECT_EQ(Nt_Site_Tree_Current_Site_Set(t, 999), -1);
    EXPECT_EQ(Nt_Site_Tree_Site_Find_From_Id(t, s1->id), s1);
    Nt_Site_Tree_Destroy(t);
}

} // namespace
