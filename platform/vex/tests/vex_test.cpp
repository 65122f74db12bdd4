/*
** The response-time server stand-in: the servers the preferences give,
** a folder's listing and the paths it refuses, long names, archive
** headers and rates read on demand, and archive aliases: their paths,
** which give them back, and the file names their patterns give.
*/
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <string>
#include <vector>

#include "kel.h"
#include "nme_testkit.h"
#include "vex.h"

namespace {

// Read once, before any test runs, and used as the default text of file(). The rates, host and end
// time expected further down come from this document's example, so a change there shows up as a
// failure here.
const std::string example = tk::doc_example("traffic-archive-file.md");

// At namespace scope because the message callback is a lambda without captures and can reach
// nothing local to a test.
std::vector<std::string> messages;
const long long kNow = 1700000000; /* Nov 14 2023, 22:13:20 UTC */

// GoogleTest makes a new fixture object for each test, so each one starts with its own empty
// folder, no messages and the clock held at kNow.
class Vex : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"vex"};
    void SetUp() override {
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        messages.clear();
        KelX_Clock_Set(kNow, 0);
    }
    // These settings are process-wide and outlive the fixture. TearDown also runs after an ASSERT
    // has left a test early, so a server root or a failing clock does not reach the next test.
    void TearDown() override {
        KelX_Clock_Release();
        KelX_Clock_Fail_Set(0);
        Kel_Pref_Text_Set("VexE_Server_Root", "");
        KelX_Error_Echo_Set(1);
    }
    // Makes one level only, so a parent has to be made before its child. A failed ASSERT here
    // leaves just this helper, not the test that called it.
    void dir(const std::string &path) { ASSERT_EQ(mkdir(temp_.file(path).c_str(), 0755), 0) << path; }
    void file(const std::string &path, const std::string &text = example) {
        ASSERT_TRUE(tk::file_put(temp_.file(path), text)) << path;
    }
    // Flattens a listing into strings such as "d a" or "a z.tra", so that one comparison checks
    // kind, path and order together. The list stays the caller's.
    static std::vector<std::string> names(KelT_Ll_Desc *elems) {
        std::vector<std::string> out;
        for (int i = 0; i < Kel_Ll_Count(elems); i++) {
            auto *e = (Vex_Server_Elem *)Kel_Ll_Position_N(elems, i);
            out.push_back(std::string(e->is_folder() ? "d " : "a ") + e->get_path());
        }
        return out;
    }
};

// The caller destroys the list.
KelT_Textlist *list_of(std::vector<const char *> names) {
    KelT_Textlist *l = Kel_Textlist_Create();
    for (const char *n : names) Kel_Textlist_Append(l, n);
    return l;
}

TEST_F(Vex, ThePreferencesGiveTheArchiveDirectoryThenEachServer) {
    // The folders alpha, beta and gamma are not made beneath it: a server is listed whether or not
    // its folder exists.
    dir("servers");
    ASSERT_EQ(Kel_Pref_Text_Set("VexE_Server_Root", temp_.file("servers").c_str()), 1);
    // Two of these four names must be dropped, which leaves the directory, alpha, beta and gamma:
    // 1 + 2 + 1 = 4. A colon separates server from path in long names, as in "srv:a/deep/one.tra".
    KelT_Textlist *vex = list_of({"alpha", "../escape", "a:b", "beta"});
    KelT_Textlist *ns = list_of({"gamma"});
    KelT_Ll_Desc *servers = Vex_Server::enumerate(temp_.c_str(), vex, ns);
    ASSERT_TRUE(servers);
    struct Want {
        std::string name;
        VexT_Server_Type kind;
        std::string folder;
    } want[] = {{temp_.path(), VEXC_ARCHIVE_DIRECTORY, temp_.path()},
                {"alpha", VEXC_TRAFFIC_SERVER, temp_.file("servers/alpha")},
                {"beta", VEXC_TRAFFIC_SERVER, temp_.file("servers/beta")},
                {"gamma", VEXC_NETSCOUT_SERVER, temp_.file("servers/gamma")}};
    ASSERT_EQ(Kel_Ll_Count(servers), 4);
    for (int i = 0; i < 4; i++) {
        auto *s = (Vex_Server *)Kel_Ll_Position_N(servers, i);
        EXPECT_EQ(s->get_name(), want[i].name);
        EXPECT_EQ(s->get_type(), want[i].kind);
        EXPECT_EQ(s->get_folder(), want[i].folder);
    }
    EXPECT_NE(tk::errors_text().find("../escape"), std::string::npos); /* refused, said */
    Vex_Server::destroy_server_list(servers);
    /* No archive directory and no lists: no servers. */
    servers = Vex_Server::enumerate("", nullptr, nullptr);
    EXPECT_EQ(Kel_Ll_Count(servers), 0);
    Vex_Server::destroy_server_list(servers);
    // The text lists are still the test's own after enumerate, so they are given back separately
    // from the servers.
    Kel_Textlist_Destroy(vex);
    Kel_Textlist_Destroy(ns);
}

TEST_F(Vex, AFolderListsFoldersThenArchivesAndRefusesPathsOutsideTheServer) {
    // Made in reverse order, like z.tra before m.tr1, so that a listing in creation order would
    // fail.
    dir("b");
    dir("a");
    dir("a/deep");
    dir(".hidden");
    file("z.tra");
    file("m.tr1");
    file(".secret");
    file("@1@0@x");
    file("odd:name");
    file("a/deep/one.tra");
    Vex_Server s("srv", VEXC_TRAFFIC_SERVER, temp_.c_str());
    s.set_message_proc([](const char *t) { messages.push_back(t); });
    char err[VEXC_TEXT_SIZE];
    KelT_Ll_Desc *top = s.get_archive_list("", err);
    // Four of the eight entries remain: the two dot names, the alias-like "@1@0@x" and the name
    // with a colon are left out. "a/deep" is missing because a listing covers one level.
    EXPECT_EQ(names(top), (std::vector<std::string>{"d a", "d b", "a m.tr1", "a z.tra"}));
    auto *a = (Vex_Server_Elem *)Kel_Ll_Position_N(top, 0);
    EXPECT_EQ(a->get_archive_list(), nullptr); /* not read yet */
    a->set_archive_list(s.get_archive_list(a->get_path(), err));
    KelT_Ll_Desc *deep = s.get_archive_list("a/deep", err);
    EXPECT_EQ(names(deep), (std::vector<std::string>{"a a/deep/one.tra"}));
    auto *one = (Vex_Server_Elem *)Kel_Ll_Position_N(deep, 0);
    EXPECT_STREQ(one->get_name(), "one.tra");
    EXPECT_STREQ(one->get_long_name(false), "a/deep/one.tra");
    EXPECT_STREQ(one->get_long_name(true), "srv:a/deep/one.tra");
    // The descriptor's full display name stops at the path, whereas the element's long name puts
    // the server in front.
    EXPECT_STREQ(one->get_archive_desc()->get_display_name(false), "one.tra");
    EXPECT_STREQ(one->get_archive_desc()->get_display_name(true), "a/deep/one.tra");
    EXPECT_STREQ(one->get_archive_desc()->get_icon_name(true), "arc_sel");
    EXPECT_EQ(one->get_archive_desc()->get_filename(), temp_.file("a/deep/one.tra"));
    Vex_Server_Elem *topdir = new Vex_Server_Elem(&s, ""); /* the server's */
    EXPECT_STREQ(topdir->get_name(), "srv");
    EXPECT_TRUE(topdir->is_folder());
    Kel_Ll_Destroy(deep);
    Kel_Ll_Destroy(top);

    // These climb out, start at the root, hold an empty or dot component, or contain a colon.
    // "missing" is well formed and fails only because no such folder exists.
    for (const char *bad : {"../x", "a/../..", "/etc", "a//deep", "a/", ".", "a:b", "missing"}) {
        SCOPED_TRACE(bad);
        messages.clear();
        EXPECT_EQ(s.get_archive_list(bad, err), nullptr);
        EXPECT_NE(err[0], 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], err);
        /* A descriptor's file need not exist yet; a path outside the server is refused. */
        EXPECT_EQ(Vex_Archive_Desc::create(&s, bad) == nullptr, std::string(bad) != "missing");
    }
}

TEST_F(Vex, AnArchiveReadsItsHeaderAndRatesWhenAsked) {
    file("a.tra");
    // Creating a descriptor for this file works; only reading its rates fails.
    file("bad.tra", "#traffic_archive\t1\n");
    Vex_Server s("srv", VEXC_TRAFFIC_SERVER, temp_.c_str());
    Vex_Archive_Desc *a = Vex_Archive_Desc::create(&s, "a.tra");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->get_kind(), TRAFC_ARCHIVE_KIND_FILE);
    EXPECT_EQ(a->get_start_time().tv_sec, 0); /* not read yet */
    double from, to;
    a->get_request_interval(from, to);
    EXPECT_EQ(from, -1.0);
    // This one call also fills in the entry count, host and end time checked below, with no
    // load_header before it. The unread start time therefore has to be checked first.
    const double *bps = a->get_bps_array();
    ASSERT_TRUE(bps);
    EXPECT_EQ(a->get_ntime(), 5);
    EXPECT_EQ(std::vector<double>(bps, bps + 5), (std::vector<double>{1600, 800, 0, 400, 3200}));
    EXPECT_STREQ(a->get_host(), "probe7");
    EXPECT_EQ(a->get_end_time().tv_sec, 1700000300);
    a->set_request_interval(1700000060, 1700000120);
    a->get_request_interval(from, to);
    EXPECT_EQ(to, 1700000120);
    EXPECT_EQ(Vex_Archive_Desc::create(&s, "bad.tra")->get_bps_array(), nullptr);
    EXPECT_EQ(Vex_Archive_Desc::create(&s, "none.tra")->load_header(), -1);
}

TEST_F(Vex, AnAliasNamesTheFileOfItsDayAndItsPathGivesItBack) {
    Vex_Server s("srv", VEXC_TRAFFIC_SERVER, temp_.c_str());
    Vex_Virtual_Archive *v = Vex_Virtual_Archive::create_virtual(&s, "day");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->get_filename_pattern(), nullptr);
    EXPECT_EQ(v->get_kind(), VEXC_ALIAS_KIND); /* no header to read before an import */
    EXPECT_STREQ(v->get_icon_name(true), "va_sel");
    EXPECT_STREQ(v->get_icon_name(false), "va_unsel");
    v->set_days_ago(2);
    v->set_file_type(1);
    v->set_filename_pattern("<yyyy><mm><dd>.tr1");
    // The last component is @days@type@pattern, here 2 and 1, behind the alias's folder.
    EXPECT_STREQ(v->get_path(), "day/@2@1@<yyyy><mm><dd>.tr1");
    EXPECT_STREQ(v->get_display_name(false), "<yyyy><mm><dd>.tr1 (2 days ago)");
    EXPECT_STREQ(v->get_display_name(true), "day/<yyyy><mm><dd>.tr1 (2 days ago)");

    // Two days before kNow is Nov 12 2023 in UTC, so the expected file is day/20231112.tr1.
    time_t day = (time_t)(kNow - 2 * 86400);
    struct tm tm;
    gmtime_r(&day, &tm);
    char want[32];
    strftime(want, sizeof want, "%Y%m%d.tr1", &tm);
    EXPECT_EQ(v->get_filename(), temp_.file(std::string("day/") + want));

    // The same factory serves plain archives and aliases; the cast proves that the "@" form gave
    // the derived class.
    Vex_Archive_Desc *back = Vex_Archive_Desc::create(&s, v->get_path());
    auto *bv = dynamic_cast<Vex_Virtual_Archive *>(back);
    ASSERT_TRUE(bv);
    EXPECT_EQ(bv->get_days_ago(), 2);
    EXPECT_EQ(bv->get_file_type(), 1);
    EXPECT_STREQ(bv->get_filename_pattern(), "<yyyy><mm><dd>.tr1");
    // With no third part the alias is still valid, but its pattern is null.
    Vex_Archive_Desc *none = Vex_Archive_Desc::create(&s, "@0@4");
    ASSERT_TRUE(dynamic_cast<Vex_Virtual_Archive *>(none));
    EXPECT_EQ(dynamic_cast<Vex_Virtual_Archive *>(none)->get_filename_pattern(), nullptr);
    // In turn: days that are no number, a type out of range, no "@" before the pattern, and
    // negative days.
    for (const char *bad : {"@x@0@p", "@1@9@p", "@1@0p", "@-1@0@p"}) EXPECT_EQ(Vex_Archive_Desc::create(&s, bad), nullptr) << bad;

    char out[VEXC_TEXT_SIZE];
    // The second case gives "1313-<mm": a field is replaced wherever it occurs, and one without
    // its closing bracket stays as text.
    struct Case {
        const char *pattern;
        int days;
        const char *format; /* strftime's, of that day */
        int rc;
    } cases[] = {
        {"D<yyyy>_<mm>_<dd>", 0, "D%Y_%m_%d", 1},
        {"<dd><dd>-<mm", 1, "%d%d-<mm", 1},
        {"plain.csv", 400, "plain.csv", 1},
        {"<yyyy>/<mm>", 0, "", -1}, /* no folders */
        {"", 3, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        time_t t = (time_t)(kNow - (long long)c.days * 86400);
        gmtime_r(&t, &tm);
        strftime(want, sizeof want, c.format, &tm);
        EXPECT_EQ(Vex_Virtual_Archive::compute_filename(c.pattern, c.days, out), c.rc);
        // A refused pattern must leave an empty string, not a partly built name.
        EXPECT_STREQ(out, c.rc == 1 ? want : "");
    }
    EXPECT_EQ(Vex_Virtual_Archive::compute_filename(nullptr, 0, out), 1);
    EXPECT_STREQ(out, "");
    // This many characters leave no room for the terminating null.
    EXPECT_EQ(Vex_Virtual_Archive::compute_filename(std::string(VEXC_TEXT_SIZE, 'x').c_str(), 0, out), -1);
    EXPECT_EQ(Vex_Virtual_Archive::compute_filename("<dd>", 0, out), 1);
    EXPECT_STREQ(out, "14");
    /* No clock, no day. */
    KelX_Clock_Fail_Set(1);
    EXPECT_EQ(Vex_Virtual_Archive::compute_filename("<dd>", 0, out), -1);
    EXPECT_STREQ(out, "");
    KelX_Clock_Fail_Set(0);

    /* Elements and descriptors go with their server (the leak check sees it). */
    new Vex_Server_Elem(v);
    // Two elements share one descriptor, which must still be released only once.
    new Vex_Server_Elem(v);
}

} // namespace
