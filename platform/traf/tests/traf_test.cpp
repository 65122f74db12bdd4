/*
** The traffic archive stand-in: the archive file read back as written and
** its reader's refusals (which leave the archive as it was), the
** description of unrecognised sources, and the conversion of a server's
** archives into traffic: matching by alias and by hierarchical name, the
** request interval, the threshold, the merge modes and the unrecognised
** sources with their hints.
*/
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "kel.h"
#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "traf.h"
#include "vex.h"
#include "wyt.h"
#include "yarutl_net_alias.h"

namespace {

// Serves both as input and as the text expected back, so the document and the code cannot drift
// apart unnoticed. It is filled before any test runs.
const std::string example = tk::doc_example("traffic-archive-file.md");

/* The example with one line replaced (by its key or, for a row, its
** number among the rows). */
std::string with_line(const std::string &key, const std::string &line) {
    std::string out, rest = example;
    size_t at = 0;
    while (at < rest.size()) {
        // The scan counts on the example ending in a newline, because each step starts just after
        // the newline found here.
        size_t nl = rest.find('\n', at);
        std::string l = rest.substr(at, nl - at);
        // The tab after the key keeps "interval" from also replacing "interval_end" or
        // "intervals". A row is picked by its leading fields, such as source, destination and
        // interval, and every line that matches is replaced.
        out += (l.rfind(key + "\t", 0) == 0 || l == key) ? line : l;
        out += "\n";
        at = nl + 1;
    }
    return out;
}

class Traf : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"traf"};
    void SetUp() override {
        KelX_Error_Echo_Set(0);
        // Starts each test without errors from an earlier one, so that a text found by
        // tk::errors_text comes from this test.
        KelX_Errors_Clear();
    }
    void TearDown() override { KelX_Error_Echo_Set(1); }
};

TEST_F(Traf, TheDocumentsExampleReadsBackAsWritten) {
    // A document that was not found would otherwise show up below only as a puzzling refusal.
    ASSERT_FALSE(example.empty());
    Traf_Archive a;
    std::string err;
    ASSERT_EQ(a.read_text(example.data(), example.size(), TRAFC_READ_ALL, err), 1) << err;
    EXPECT_STREQ(a.get_host(), "probe7");
    EXPECT_STREQ(a.get_device(), "eth0");
    EXPECT_STREQ(a.get_media_type(), "Ethernet");
    EXPECT_EQ(a.get_media_speed(), 1e8);
    EXPECT_EQ(a.get_start_time().tv_sec, 1700000000);
    EXPECT_EQ(a.get_end_time().tv_sec, 1700000300);
    // Five intervals of 60 seconds make up the 300 seconds between the start and the end.
    EXPECT_EQ(a.get_interval_duration(), 60);
    EXPECT_EQ(a.get_ntime(), 5);
    EXPECT_EQ(a.get_rates(), (std::vector<double>{1600, 800, 0, 400, 3200}));
    ASSERT_EQ(a.get_rows().size(), 4u);
    // Three names serve four rows: each name is held once, and the rows refer to it by its index.
    EXPECT_EQ(a.get_names(), (std::vector<std::string>{"10.1.1.5", "10.1.2.9", "campus.web"}));
    EXPECT_EQ(a.get_rows()[3].interval, 4);
    // 192000 bits over an interval of 60 seconds are 3200 a second, the rate given above for
    // interval 4.
    EXPECT_EQ(a.get_rows()[3].bits, 192000);
    // Compared byte for byte, so the writer must produce exactly the form that the document shows.
    EXPECT_EQ(a.file_text(), example);

    /* Through a file: written whole, no temporary left, read back. */
    std::string file = temp_.file("a.tra");
    a.set_host("");
    // Values and names that are easily damaged on the way: 1e-300 is lost in a fixed number of
    // decimals, 0.30000000000000004 needs 17 digits to differ from 0.3, and the names hold a space
    // and a character outside ASCII. There are still five rates, one for each interval.
    a.set_data({0.1, 1e-300, 2.5, 0, 7}, {"x y", "ü"}, {{0, 1, 2, 0.30000000000000004, 1}});
    ASSERT_EQ(traf_archive_write(&a, file.c_str()), 1);
    // The caller owns the archive that is returned, so it goes straight into a unique_ptr.
    std::unique_ptr<Traf_Archive> back(traf_archive_create(file.c_str(), TRAFC_READ_ALL));
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->get_filename(), file.c_str());
    EXPECT_EQ(back->file_text(), a.file_text());
    EXPECT_EQ(tk::file_text(file + ".tmp." + std::to_string(getpid())), "");
    /* The header read leaves the rows out. */
    std::unique_ptr<Traf_Archive> head(traf_archive_create(file.c_str(), TRAFC_READ_HEADER));
    ASSERT_TRUE(head);
    // The rates stand before the rows in the file, so a header read still has all five.
    EXPECT_EQ(head->get_rates().size(), 5u);
    EXPECT_TRUE(head->get_rows().empty());
}

TEST_F(Traf, TheReaderRefusesBadArchivesAndKeepsWhatItHeld) {
    const std::string rows = "rows\t4\n10.1.1.5\t10.1.2.9\t0\t96000\t12\n";
    struct Case {
        // The whole archive text, mostly the example with a single line changed, so that one fault
        // alone can cause the refusal.
        std::string text;
        // Looked for as a part of the error text, so it may be cut short. Several cases sit right
        // at a limit: an end of 1699999999 is one second before the start, interval 5 is one past
        // the last of five, 256 characters are one too many for the host, and 1e999 overflows a
        // double.
        const char *reason;
    } cases[] = {
        {"", "line 0: empty"},
        {"#other\t1\n", "not a traffic archive"},
        {with_line("#traffic_archive", "#traffic_archive\t2"), "version \"2\" is not read (only 1)"},
        {with_line("device", "media\tEthernet"), "line 3: the \"device\" line was expected"},
        {example.substr(0, example.find("speed")), "the file ends before the \"speed\" line"},
        {with_line("host", "host\tbad\x01"), "the host is not a text"},
        {with_line("host", "host\t\xff"), "the host is not a text"},
        {with_line("host", "host\t" + std::string(256, 'h')), "the host is not a text"},
        {with_line("speed", "speed\t-1"), "the speed must be a number of 0 or more"},
        {with_line("speed", "speed\tnan"), "the speed must be"},
        {with_line("start", "start\t-5"), "the start must be a whole number from 0"},
        {with_line("start", "start\t253402300800"), "the start must be a whole number"},
        {with_line("start", "start\t1e9"), "the start must be a whole number"},
        {with_line("end", "end\t1699999999"), "the end is before the start"},
        {with_line("interval", "interval\t0"), "an archive without intervals"},
        {with_line("interval_end", "interval_end\t1700000301"), "interval_end must be"},
        {with_line("rates", "rates\t1\t2\t3\t4"), "one rate per interval (5)"},
        {with_line("rates", "rates"), "one rate per interval (5)"},
        {with_line("rates", "rates\t1\t2\t3\t4\tinf"), "a rate must be a number of 0 or more"},
        {with_line("rates", "rates\t1\t2\t3\t4\t-0.5"), "a rate must be"},
        {with_line("rows", "rows\t5"), "the file ends after 4 of its 5 rows"},
        {with_line("rows", "rows\t3"), "line 17: a line after the last row"},
        {with_line("rows", "rows\t100000001"), "the rows must be a whole number"},
        {with_line("10.1.1.5\t10.1.2.9\t0", "10.1.1.5\t10.1.2.9\t0\t96000"), "a row must hold source"},
        {with_line("10.1.1.5\t10.1.2.9\t0", "\t10.1.2.9\t0\t96000\t12"), "the source must be a text of 1 to 255"},
        {with_line("10.1.1.5\t10.1.2.9\t0", "a\tb\t5\t1\t1"), "the interval must be a whole number from 0 to 4"},
        {with_line("10.1.1.5\t10.1.2.9\t0", "a\tb\t-1\t1\t1"), "the interval must be"},
        {with_line("10.1.1.5\t10.1.2.9\t0", "a\tb\t0\t-1\t1"), "the bits must be a number of 0 or more"},
        {with_line("10.1.1.5\t10.1.2.9\t0", "a\tb\t0\t1\t1e999"), "the packets must be"},
        {with_line("10.1.1.5\t10.1.2.9\t0", "a\t" + std::string(5000, 'b') + "\t0\t1\t1"),
         "the line is longer than 4096 bytes"},
        {"#traffic_archive\t1\nhost\t\ndevice\t\nmedia\t\nspeed\t0\nstart\t5\nend\t5\n"
         "interval_start\t5\ninterval_end\t5\ninterval\t0\nintervals\t0\nrates\nrows\t1\na\tb\t0\t1\t1\n",
         "an archive of no time and no intervals holds no rows"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        Traf_Archive a;
        std::string err;
        // The archive is first filled with the good example. On an empty one, a failed read that
        // wiped its contents could not be told from one that left them alone.
        ASSERT_EQ(a.read_text(example.data(), example.size(), TRAFC_READ_ALL, err), 1);
        EXPECT_EQ(a.read_text(c.text.data(), c.text.size(), TRAFC_READ_ALL, err), -1);
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_EQ(a.file_text(), example); /* as it was */
    }
    /* An archive without intervals over some time holds rows of all of it. */
    std::string plain = "#traffic_archive\t1\nhost\t\ndevice\t\nmedia\t\nspeed\t0\nstart\t5\nend\t9\n"
                        "interval_start\t5\ninterval_end\t5\ninterval\t0\nintervals\t0\nrates\nrows\t1\n"
                        "a\tb\t0\t1\t1";
    // The text differs from the last refused case in its end: from 5 to 9 there is time for a row
    // to cover, while from 5 to 5 there is none. Its last row also has no newline, which the
    // reader accepts.
    Traf_Archive a;
    std::string err;
    EXPECT_EQ(a.read_text(plain.data(), plain.size(), TRAFC_READ_ALL, err), 1) << err;
    /* A file that is missing or refused: null, and the print says which. */
    EXPECT_EQ(traf_archive_create(temp_.file("none.tra").c_str(), TRAFC_READ_ALL), nullptr);
    std::string bad = temp_.file("bad.tra");
    ASSERT_TRUE(tk::file_put(bad, with_line("rows", "rows\t9")));
    EXPECT_EQ(traf_archive_create(bad.c_str(), TRAFC_READ_ALL), nullptr);
    EXPECT_NE(tk::errors_text().find(bad + ": line 17"), std::string::npos) << tk::errors_text();
}

TEST_F(Traf, DescriptionsFoldGroupsByKindAndName) {
    TrafT_Unrec_Srcs_Desc *d = Traf_Unrec_Srcs_Desc_Create();
    TrafT_Unrec_Srcs_Desc *e = Traf_Unrec_Srcs_Desc_Create();
    TrafT_Unrec_Group *a = Traf_Unrec_Group_Get(d, 0, "a.tra");
    // Asking again for the same kind and name gives the same group, not a second one.
    EXPECT_EQ(Traf_Unrec_Group_Get(d, 0, "a.tra"), a);
    // The list of hints is made with the first hint, so code that reads a group must expect null
    // here.
    EXPECT_EQ(a->hints, nullptr);
    Traf_Unrec_Group_Source_Add(a, "x");
    // Adding a source that is already there succeeds and changes nothing.
    Traf_Unrec_Group_Source_Add(a, "x");
    EXPECT_EQ(tk::lines(a->sources), (std::vector<std::string>{"x"}));
    TrafT_Unrec_Group *n = Traf_Unrec_Group_Get(e, 1, "a.tra"); /* a subnet group of that name */
    Traf_Unrec_Group_Source_Add(n, "10.0.0.1");
    Traf_Unrec_Group_Hint_Add(n, "campus");
    // Shares its name with the subnet group just made in e. The two kinds are kept in separate
    // lists, so they must not be mixed up in the merge.
    TrafT_Unrec_Group *a2 = Traf_Unrec_Group_Get(e, 0, "a.tra");
    Traf_Unrec_Group_Source_Add(a2, "y");
    Traf_Unrec_Group_Source_Add(a2, "x");
    // Into the archive group, which holds x, come y and x: x is found and skipped, y is appended,
    // which gives x, y. The subnet group has no counterpart in d and is made new.
    ASSERT_EQ(Traf_Unrec_Srcs_Desc_Merge(d, e), 1);
    EXPECT_EQ(tk::lines(a->sources), (std::vector<std::string>{"x", "y"}));
    ASSERT_EQ(Kel_Ll_Count(d->subnet_groups), 1);
    TrafT_Unrec_Group *n2 = (TrafT_Unrec_Group *)Kel_Ll_Position_N(d->subnet_groups, 0);
    EXPECT_NE(n2, n); /* a copy: e stays whole */
    EXPECT_EQ(tk::lines(n2->hints), (std::vector<std::string>{"campus"}));
    // The source description keeps its own order, y before x, since the merge only reads it.
    EXPECT_EQ(tk::lines(a2->sources), (std::vector<std::string>{"y", "x"}));
    // e goes first on purpose: d must hold texts and lists of its own, or destroying it next would
    // free memory a second time.
    Traf_Unrec_Srcs_Desc_Destroy(e);
    Traf_Unrec_Srcs_Desc_Destroy(d);
    Traf_Unrec_Srcs_Desc_Destroy(nullptr);
}

/* A network: top / campus { web (alias 10.1.1.5), db }, gw in the top. */
class TrafConvert : public Traf {
protected:
    // Value-initialised here and set up in SetUp. Pairs carry the location names built from this
    // tree, such as campus.web, without the top subnet's name.
    NtT_Model model{};
    std::unique_ptr<Vex_Server> server;
    // The archives handed to create_wyt, in the order in which they are converted. archive()
    // appends to it.
    KelT_Ll_Desc *list = nullptr;
    void SetUp() override {
        Traf::SetUp();
        tk::net_table_install();
        ASSERT_EQ(nt_model_init(&model), 1);
        // Has to come before the other sites: the index of nodes takes the first site, if it has
        // no parent, as the top subnet and leaves its name out of the hierarchical names.
        ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
        // The last argument is the parent's id, and 0 is the top subnet. Sites under campus pass
        // the id that was given to campus.
        NtT_Site *campus = tk::add_site(&model, NtC_Site_Fixed_Subnet, "campus", 0);
        NtT_Site *web = tk::add_site(&model, NtC_Site_Fixed_Node, "web", campus->id);
        tk::add_site(&model, NtC_Site_Fixed_Node, "db", campus->id);
        tk::add_site(&model, NtC_Site_Fixed_Node, "gw", 0);
        KelT_Textlist *aliases = Kel_Textlist_Create();
        Kel_Textlist_Append(aliases, "10.1.1.5");
        Nt_Node_Aliases_Set(web, aliases);
        // The server works on the test's folder, so an archive description needs only the file's
        // name.
        server = std::make_unique<Vex_Server>("srv", VEXC_TRAFFIC_SERVER, temp_.c_str());
        list = Kel_Ll_Create();
    }
    void TearDown() override {
        // The list goes before the server its descriptions were made with, and the base class
        // comes last, the reverse of SetUp.
        Kel_Ll_Destroy(list);
        server.reset();
        nt_model_free(&model);
        Traf::TearDown();
    }
    /* An archive of one-minute intervals from 1000 of rows "src dst i bits". */
    Vex_Archive_Desc *archive(const std::string &name, int intervals, const std::string &rows,
                              int count) {
        std::string rates;
        // The reader demands one rate for each interval. Their value does not matter here, since
        // the conversion works from the rows alone.
        for (int i = 0; i < intervals; i++) rates += "\t0";
        // Two intervals, for example, give an archive from 1000 to 1120. The count must equal the
        // number of lines in rows, or the reader refuses the file.
        std::string text = "#traffic_archive\t1\nhost\th\ndevice\td\nmedia\tm\nspeed\t0\nstart\t1000\nend\t" +
                           std::to_string(1000 + 60 * intervals) + "\ninterval_start\t1000\ninterval_end\t" +
                           std::to_string(1000 + 60 * intervals) + "\ninterval\t60\nintervals\t" +
                           std::to_string(intervals) + "\nrates" + rates + "\nrows\t" + std::to_string(count) +
                           "\n" + rows;
        EXPECT_TRUE(tk::file_put(temp_.file(name), text));
        // Made from the same name as the file just written. It is returned as well as listed, so
        // that a test can set its request interval.
        Vex_Archive_Desc *d = Vex_Archive_Desc::create(server.get(), name.c_str());
        Kel_Ll_Append_Tail(list, d);
        return d;
    }
    static std::vector<std::vector<double>> data(const WytT_Manager &m, const char *s, const char *d) {
        // The list that get_data returns belongs to the caller. Each of its elements becomes
        // start, end, bits and packets, so that a whole list compares in one expectation.
        std::unique_ptr<WytT_Data_List> l(m.get_data(m.get_location_id(s), m.get_location_id(d)));
        std::vector<std::vector<double>> out;
        for (int i = 0; i < l->size(); i++)
            out.push_back({(*l)[i]->get_start_time(), (*l)[i]->get_end_time(), (*l)[i]->get_bits(),
                           (*l)[i]->get_packets()});
        return out;
    }
};

TEST_F(TrafConvert, TextsNameNodesByAliasOrHierarchicalName) {
    archive("a.tra", 2,
            "10.1.1.5\tcampus.db\t0\t800\t1\n"
            "10.1.1.5\tcampus.db\t0\t200\t1\n" /* the same interval adds up */
            "top.campus.db\tgw\t1\t480\t2\n"
            "10.1.1.77\tgw\t0\t1\t1\n"       /* an address of web's /24 */
            "campus.lab.pc7\tgw\t0\t1\t1\n"  /* under campus, lab unknown */
            "mystery\tcampus.db\t0\t1\t1\n", /* no hint */
            6);
    TrafT_Unrec_Srcs_Desc *unrec = Traf_Unrec_Srcs_Desc_Create();
    std::vector<int> steps;
    // The progress procedure is a plain function pointer, and only a lambda without captures
    // converts to one. A static pointer needs no capture and still leads to this test's vector.
    static std::vector<int> *seen;
    seen = &steps;
    std::unique_ptr<WytT_Manager> m(Traf_Api::create_wyt(&model, server.get(), list, TRAFC_OPER_SUM, unrec,
                                                         "Processing Archives",
                                                         [](char *, int n) { seen->push_back(n); }, 0));
    ASSERT_TRUE(m);
    // First the number of archives, then -1 after each archive, and -2 at the end.
    EXPECT_EQ(steps, (std::vector<int>{1, -1, -2}));
    // The two rows of interval 0 add up: 800 + 200 bits and 1 + 1 packets, over 1000 to 1060.
    EXPECT_EQ(data(*m, "campus.web", "campus.db"), (std::vector<std::vector<double>>{{1000, 1060, 1000, 2}}));
    // The text top.campus.db names the same node as campus.db. Its row is of interval 1, which
    // starts at 1000 + 60.
    EXPECT_EQ(data(*m, "campus.db", "gw"), (std::vector<std::vector<double>>{{1060, 1120, 480, 2}}));
    // The sources are campus.web and campus.db. A row with an unrecognised end is dropped whole
    // and adds no location for that end.
    EXPECT_EQ(m->get_num_sources(), 2);

    ASSERT_EQ(Kel_Ll_Count(unrec->subnet_groups), 1);
    TrafT_Unrec_Group *net = (TrafT_Unrec_Group *)Kel_Ll_Position_N(unrec->subnet_groups, 0);
    EXPECT_STREQ(net->name, "10.1.1.0/24");
    EXPECT_EQ(tk::lines(net->sources), (std::vector<std::string>{"10.1.1.77"}));
    EXPECT_EQ(tk::lines(net->hints), (std::vector<std::string>{"campus"}));
    ASSERT_EQ(Kel_Ll_Count(unrec->archive_groups), 1);
    TrafT_Unrec_Group *arc = (TrafT_Unrec_Group *)Kel_Ll_Position_N(unrec->archive_groups, 0);
    EXPECT_STREQ(arc->name, "a.tra");
    // In the order in which the rows brought them, each once.
    EXPECT_EQ(tk::lines(arc->sources), (std::vector<std::string>{"campus.lab.pc7", "mystery"}));
    // From campus.lab.pc7 the last parts are dropped until a site is met: campus.lab is none,
    // campus is. The text mystery leads to no site and adds nothing.
    EXPECT_EQ(tk::lines(arc->hints), (std::vector<std::string>{"campus"}));
    Traf_Unrec_Srcs_Desc_Destroy(unrec);
}

TEST_F(TrafConvert, TheRequestIntervalAndTheThresholdChooseWhatIsImported) {
    // The description is kept because the request interval is changed below between conversions.
    // The rows lie in 1000 to 1060, 1060 to 1120 and 1120 to 1180.
    Vex_Archive_Desc *a = archive("a.tra", 4,
                                  "campus.web\tgw\t0\t4800\t4\n"
                                  "campus.web\tgw\t1\t4800\t4\n"
                                  "campus.db\tgw\t2\t48\t4\n",
                                  3);
    /* From the middle of interval 0 to the end of interval 2: 150 s. */
    a->set_request_interval(1030, 1180);
    std::unique_ptr<WytT_Manager> m(
        Traf_Api::create_wyt(&model, server.get(), list, TRAFC_OPER_MAX, nullptr, "", nullptr, 0));
    ASSERT_TRUE(m);
    // Only 1030 to 1060 of interval 0 was asked for, half of it, so half of its 4800 bits and 4
    // packets count. Interval 1 lies wholly inside and is taken as it is.
    EXPECT_EQ(data(*m, "campus.web", "gw"),
              (std::vector<std::vector<double>>{{1030, 1060, 2400, 2}, {1060, 1120, 4800, 4}}));
    /* web -> gw: 7200 bits / 8 / 150 s = 6 octets/s; db -> gw 0.04. */
    struct Case {
        // A pair is dropped only when it is below the threshold, so the cases of exactly 0.04 and
        // exactly 6 keep theirs, and 0.041 and 6.01 lose them.
        double threshold;
        int sources;
    } cases[] = {{0, 2}, {0.04, 2}, {0.041, 1}, {6, 1}, {6.01, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.threshold);
        std::unique_ptr<WytT_Manager> t(
            Traf_Api::create_wyt(&model, server.get(), list, TRAFC_OPER_MAX, nullptr, "", nullptr, c.threshold));
        // With every pair below the threshold there is no manager at all, which counts as no
        // sources.
        EXPECT_EQ(t ? t->get_num_sources() : 0, c.sources);
    }
    /* A request interval outside the archive gives no traffic. */
    a->set_request_interval(5000, 6000);
    // The archive ends at 1240, before the request begins at 5000, so no time is left to import
    // and the result is null instead of an empty manager.
    EXPECT_EQ(Traf_Api::create_wyt(&model, server.get(), list, TRAFC_OPER_MAX, nullptr, "", nullptr, 0), nullptr);
}

TEST_F(TrafConvert, ArchivesCombineByTheMode) {
    // a.tra and b.tra hold the same pair in the same interval, so the mode decides between them.
    // The pair in c.tra stands in no other archive.
    archive("a.tra", 1, "campus.web\tgw\t0\t100\t1\n", 1);
    archive("b.tra", 1, "campus.web\tgw\t0\t300\t5\n", 1);
    archive("c.tra", 1, "campus.db\tgw\t0\t7\t1\n", 1);
    struct Case {
        TrafT_Oper_Type mode;
        // Bits and packets are combined alike: 100 and 300 bits give 300, 100 or 400, and 1 and 5
        // packets give 5, 1 or 6. The value for db stays 7 in every mode: an archive without the
        // pair does not count as a zero, not even for the minimum.
        double bits, packets, db;
    } cases[] = {{TRAFC_OPER_MAX, 300, 5, 7}, {TRAFC_OPER_MIN, 100, 1, 7}, {TRAFC_OPER_SUM, 400, 6, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        std::unique_ptr<WytT_Manager> m(
            Traf_Api::create_wyt(&model, server.get(), list, c.mode, nullptr, "", nullptr, 0));
        ASSERT_TRUE(m);
        EXPECT_EQ(data(*m, "campus.web", "gw"), (std::vector<std::vector<double>>{{1000, 1060, c.bits, c.packets}}));
        /* A pair combines over the archives that hold it. */
        EXPECT_EQ(data(*m, "campus.db", "gw"), (std::vector<std::vector<double>>{{1000, 1060, c.db, 1}}));
    }
    /* An archive that cannot be read is skipped with a print; the others stay. */
    Kel_Ll_Insert_Head(list, Vex_Archive_Desc::create(server.get(), "gone.tra"));
    // The unreadable archive stands first in the list, so the manager expected below shows that
    // the conversion went on after it.
    KelX_Errors_Clear();
    std::unique_ptr<WytT_Manager> m(
        Traf_Api::create_wyt(&model, server.get(), list, TRAFC_OPER_SUM, nullptr, "", nullptr, 0));
    ASSERT_TRUE(m);
    EXPECT_NE(tk::errors_text().find("gone.tra"), std::string::npos);
    /* Nothing matched: no manager. */
    Kel_Ll_Clear(list);
    // The names x and y belong to no node, so the only row is dropped and no pair is left to build
    // a manager from.
    archive("d.tra", 1, "x\ty\t0\t1\t1\n", 1);
    EXPECT_EQ(Traf_Api::create_wyt(&model, server.get(), list, TRAFC_OPER_SUM, nullptr, "", nullptr, 0), nullptr);
    // A null list is refused before any other work, with the same null result.
    EXPECT_EQ(Traf_Api::create_wyt(&model, server.get(), nullptr, TRAFC_OPER_SUM, nullptr, "", nullptr, 0), nullptr);
}

} // namespace
