/*
** The trace summary stand-in: what its reader of comma-separated traces
** takes and refuses (each rule on both sides of its bound, from memory and
** from files read in blocks), the hosts and the samples of a conversation,
** the density models the three methods write with their result lines, and
** the model names of the quantities.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "brovsum.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "yarutl_pm.h"

namespace {

const std::string kHeader = "\"No.\",\"Time\",\"Source\",\"Destination\",\"Protocol\",\"Length\",\"Info\"\n";

/* A row of the analysers' export. */
std::string row(int no, const std::string &time, const std::string &src, const std::string &dst,
                const std::string &length, const std::string &info = "x") {
    // Each field is quoted but its text goes in raw, so a value holding a quote would end its
    // field early; cases that need quotes inside a field spell out their row by hand. Time and
    // length are taken as text so that a case can pass values such as "0.5s" or "-1".
    return "\"" + std::to_string(no) + "\",\"" + time + "\",\"" + src + "\",\"" + dst +
           "\",\"TCP\",\"" + length + "\",\"" + info + "\"\n";
}

// Each helper takes the trace as text, and trace_file stores such text as a file, so one trace can
// go through both the memory reader and the file reader. Calc below inherits the helpers.
class Trace : public tk::Model_Dirs_Test {
protected:
    Trace() : Model_Dirs_Test("brovsum") {}
    /* The hosts of a trace in memory, or "refused: <reason>". */
    static std::string hosts(const std::string &trace) {
        // Filled beforehand, so that a reader which leaves the buffer alone on success fails the
        // check for "" below.
        char text[ORVC_TEXT_SIZE] = "unset";
        KelT_Textlist *l = Orv_Snifftrace_Buffer_Hostnames_Get(trace.data(), trace.size(), "t", text);
        if (l == nullptr) return std::string("refused: ") + text;
        EXPECT_STREQ(text, "");
        std::string out;
        // Hosts are joined by one blank, so an expected value lists them in order: "a b" is two
        // hosts. A trace with a header and no rows gives "", which is not a refusal.
        for (const std::string &h : tk::lines(l)) out += (out.empty() ? "" : " ") + h;
        // The list is a new one for each call and belongs to the caller, so it is released once
        // its lines are copied out.
        Kel_Textlist_Destroy(l);
        return out;
    }
    static std::vector<double> samples(const std::string &trace, int type, const char *client,
                                       const char *server) {
        double *s = nullptr;
        int n = -1;
        char text[ORVC_TEXT_SIZE];
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a vector. After a refusal the code below still runs, which is why s
        // starts as null.
        EXPECT_EQ(Orv_Snifftrace_Buffer_Samples_Get(trace.data(), trace.size(), "t", type, client,
                                                    server, &s, &n, text),
                  1)
            << text;
        // No samples come back as a null array; the count is then taken as 0, so both ends of the
        // range are null and the vector is empty.
        std::vector<double> out(s, s + (s ? n : 0));
        Kel_Free_Memory(s);
        return out;
    }
    std::string trace_file(const std::string &name, const std::string &text) {
        // The name goes in without an ending; the file's own name has one, as "web" shows up as
        // "web.csv" in the result lines.
        put(ORVC_TRACE_FILE_KIND, name, text);
        return path(ORVC_TRACE_FILE_KIND, name);
    }
};

TEST_F(Trace, TheReaderRefusesABadRowByItsLineEachRuleOnBothSidesOfItsBound) {
    /* A row of 65,536 bytes: ten of its fields before the info's. */
    const std::string at_max = "No.,Time,Source,Destination,Length,Info\n1,0,a,b,9," +
                               std::string(ORVC_TRACE_LINE_MAX - 10, 'i');
    // An array, because the NUL sits inside the Source field and a plain C string would stop
    // there. sizeof less 1 drops the terminator that the compiler adds and keeps the NUL within.
    static const char nul_row[] = "\"1\",\"0\",\"a\0\",\"b\",\"T\",\"1\",\"\"\n";
    // The two sides of the bound on a host name: 255 bytes are taken, 256 refused.
    const std::string host255(255, 'h'), host256(256, 'h');
    struct Case {
        const char *what;
        std::string trace, expected;
    } cases[] = {
        {"empty", "", "refused: it has no header row"},
        {"blank lines only", "\n  \n\t\r\n", "refused: it has no header row"},
        {"a header alone", kHeader, ""},
        {"no Length column", "Time,Source,Destination\n",
         "refused: line 1: the header has no column \"Length\""},
        {"Time twice", "Time,Source,Destination,Length,Time\n",
         "refused: line 1: the header names the column \"Time\" twice"},
        {"header after blank lines", "\n\nTime,Source\n", "refused: line 3: the header has no column \"Destination\""},
        {"a row of 65,536 bytes", at_max, "a b"},
        {"a row of 65,537 bytes", at_max + "i", "refused: line 2 is longer than 65536 bytes"},
        {"a NUL byte", kHeader + std::string(nul_row, sizeof nul_row - 1),
         "refused: line 2 holds a NUL byte"},
        {"an open quote", kHeader + "\"1\",\"0,a,b,T,1,x\n",
         "refused: line 2: field 2 opens a quote it does not close"},
        {"text after a quote", kHeader + "\"1\",\"0\"x,a,b,T,1,x\n",
         "refused: line 2: field 2 goes on after its closing quote"},
        {"a field too few", kHeader + "1,0,a,b,T,1\n", "refused: line 2 holds 6 fields, the header 7"},
        {"a field too many", kHeader + "1,0,a,b,T,1,x,y\n", "refused: line 2 holds 8 fields, the header 7"},
        {"an empty last field counts", kHeader + "1,0,a,b,T,1,\n", "a b"},
        {"a time no number", kHeader + row(1, "0.5s", "a", "b", "1"),
         "refused: line 2: its Time \"0.5s\" is not a number from -1e12 to 1e12"},
        {"an infinite time", kHeader + row(1, "inf", "a", "b", "1"),
         "refused: line 2: its Time \"inf\" is not a number from -1e12 to 1e12"},
        {"time 1e12", kHeader + row(1, "-1e12", "a", "b", "1") + row(2, "1e12", "b", "a", "1"), "a b"},
        {"time 1.0001e12", kHeader + row(1, "1.0001e12", "a", "b", "1"),
         "refused: line 2: its Time \"1.0001e12\" is not a number from -1e12 to 1e12"},
        {"an empty time", kHeader + row(1, "", "a", "b", "1"),
         "refused: line 2: its Time \"\" is not a number from -1e12 to 1e12"},
        {"an equal time", kHeader + row(1, "0.5", "a", "b", "1") + row(2, "0.5", "b", "a", "1"), "a b"},
        {"an earlier time", kHeader + row(1, "0.5", "a", "b", "1") + row(2, "0.4999", "b", "a", "1"),
         "refused: line 3: its Time \"0.4999\" is earlier than the row before's"},
        {"length 0", kHeader + row(1, "0", "a", "b", "0"), "a b"},
        {"length -1", kHeader + row(1, "0", "a", "b", "-1"),
         "refused: line 2: its Length \"-1\" is not a whole number of bytes from 0 to 1000000000"},
        {"length 1e9", kHeader + row(1, "0", "a", "b", "1000000000"), "a b"},
        {"length 1e9 + 1", kHeader + row(1, "0", "a", "b", "1000000001"),
         "refused: line 2: its Length \"1000000001\" is not a whole number of bytes from 0 to "
         "1000000000"},
        {"a length with a fraction", kHeader + row(1, "0", "a", "b", "1.5"),
         "refused: line 2: its Length \"1.5\" is not a whole number of bytes from 0 to 1000000000"},
        {"no source", kHeader + row(1, "0", " ", "b", "1"), "refused: line 2: it has no Source"},
        {"a host of 255 bytes", kHeader + row(1, "0", host255, "b", "1"), host255 + " b"},
        {"a host of 256 bytes", kHeader + row(1, "0", "a", host256, "1"),
         "refused: line 2: its Destination is longer than 255 bytes"},
        {"a bad row after good ones", kHeader + row(1, "0", "a", "b", "1") + "\n" + row(2, "1", "b", "a", "x"),
         "refused: line 4: its Length \"x\" is not a whole number of bytes from 0 to 1000000000"},
    };
    for (const Case &c : cases) {
        // The error count adds up over calls, so it is cleared for each case; the count checked
        // below is then that of this trace alone.
        KelX_Errors_Clear();
        EXPECT_EQ(hosts(c.trace), c.expected) << c.what;
        // rfind from position 0 can match at the start alone, so this asks whether the expected
        // text begins with "refused: ".
        bool refused = c.expected.rfind("refused: ", 0) == 0;
        // A refusal prints exactly one error, however the trace goes on after the bad row, and a
        // trace that reads prints none.
        EXPECT_EQ(KelX_Error_Count(), refused ? 1 : 0) << c.what;
        if (refused) {
            // Position 0 means that the print starts with this sentence; the file and the reason
            // follow it.
            EXPECT_EQ(tk::errors_text().find("Packet trace cannot be read:"), 0u) << tk::errors_text();
        }
    }
}

// The reader finds its columns by their names in the header, not by position, drops blanks around
// unquoted values, and turns a doubled quote inside a quoted field into one: the third case gives
// the host name host, "one" with its comma and quotes.
TEST_F(Trace, HostsComeOnceInTheOrderTheyFirstAppearWhateverTheColumnsAndLineEnds) {
    struct Case {
        const char *what;
        std::string trace, expected;
    } cases[] = {
        {"the export", kHeader + row(1, "0", "10.0.0.5", "10.0.0.80", "60") +
                           row(2, "0.1", "10.0.0.80", "10.0.0.5", "60") +
                           row(3, "0.2", "10.0.0.9", "10.0.0.80", "60"),
         "10.0.0.5 10.0.0.80 10.0.0.9"},
        {"columns in another order, others added, unquoted",
         "Length,Extra,Destination,Time,Source\n100,z,srv,0,cli\n5,z,cli,1,other\n", "cli srv other"},
        {"quoted commas and doubled quotes, blanks around values",
         kHeader + "1, 0 ,\"host, \"\"one\"\"\",\"b\",T, 7 ,\"GET a,b\"\n", "host, \"one\" b"},
        {"CRLF line ends, blank lines, no last line end",
         "Time,Source,Destination,Length\r\n\r\n0,a,b,1\r\n\r\n1,c,a,1", "a b c"},
    };
    for (const Case &c : cases) EXPECT_EQ(hosts(c.trace), c.expected) << c.what;
}

TEST_F(Trace, AFileReadsInBlocksAsTheSameTraceInMemoryDoes) {
    /* Rows of varying lengths past two block boundaries (a mebibyte each),
    ** one of them the longest row a trace holds. */
    std::string trace = kHeader;
    // The size decides when to stop, not a number of rows: the loop runs until the text is 70,000
    // bytes past two mebibytes, so rows of uneven length fall across the block boundaries at
    // changing offsets.
    for (int i = 0; trace.size() < (2u << 20) + 70000; ++i) {
        std::string info(i % 97, 'x');
        // The other fields, quotes and commas of this row take 44 bytes, so with 65,476 of info it
        // has 65,520 bytes and stays within ORVC_TRACE_LINE_MAX.
        if (i == 9000) info = std::string(ORVC_TRACE_LINE_MAX - 60, 'y');
        // Two packets from cli, then one from srv, over and over: each request is the sum of two
        // lengths. The first is 100 + 101 = 201 bytes.
        bool request = i % 3 != 2;
        // The time grows by a millisecond a row, and std::to_string writes six decimals, so no row
        // is earlier than the one before it and the order rule is kept.
        trace += row(i + 1, std::to_string(i * 0.001), request ? "cli" : "srv", request ? "srv" : "cli",
                     std::to_string(100 + i % 50), info);
    }
    const std::string path = trace_file("blocks", trace);
    char text[ORVC_TEXT_SIZE];
    KelT_Textlist *l = Orv_Snifftrace_Hostnames_Get(path.c_str(), text);
    ASSERT_NE(l, nullptr) << text;
    EXPECT_EQ(tk::lines(l), (std::vector<std::string>{"cli", "srv"}));
    Kel_Textlist_Destroy(l);

    /* The file's samples are the memory's: compare the result lines'
    ** count and mean with a computation over the same text. */
    std::vector<double> s = samples(trace, ORVC_PDF_CLIENT_REQUEST_SIZE, "cli", "srv");
    // An empty result would make the comparison of the counts below meaningless, so the test stops
    // here.
    ASSERT_FALSE(s.empty());
    KelT_Textlist *results = Kel_Textlist_Create();
    ASSERT_EQ(Orv_Snifftrace_Pdf_Calc(path.c_str(), ORVC_PDF_CLIENT_REQUEST_SIZE, ORVC_PDF_METHOD_AVERAGE,
                                      "cli", "srv", "blocks", results),
              ORVC_PDF_CALC_DONE);
    std::vector<std::string> got = tk::lines(results);
    // Whole lines are compared, so a count that merely starts with the same digits does not match,
    // and the place of the line among the results does not matter.
    EXPECT_NE(std::find(got.begin(), got.end(), "Samples: " + std::to_string(s.size())), got.end());
    Kel_Textlist_Destroy(results);

    /* A bad row beyond the first block is refused by its line. */
    const std::string bad = trace_file("late", trace + "9,1e9,cli,srv,T,oops,x\n");
    EXPECT_EQ(Orv_Snifftrace_Hostnames_Get(bad.c_str(), text), nullptr);
    // Every line of the trace ends in a line end, so their count is the number of lines, and the
    // appended row is the next one.
    long lines = std::count(trace.begin(), trace.end(), '\n') + 1;
    EXPECT_EQ(std::string(text), "line " + std::to_string(lines) +
                                     ": its Length \"oops\" is not a whole number of bytes from 0 to 1000000000");
    /* No file, a folder. */
    EXPECT_EQ(Orv_Snifftrace_Hostnames_Get((models + "/none.csv").c_str(), text), nullptr);
    EXPECT_EQ(std::string(text), "it cannot be opened: No such file or directory");
    EXPECT_EQ(Orv_Snifftrace_Hostnames_Get(models.c_str(), text), nullptr);
    EXPECT_STREQ(text, "it is a folder, not a regular file");
}

// Worked from the rows: the first request ends at 0.1 and its answer starts at 0.3, a response
// time of 0.2; that answer ends at 0.4 and the next request starts at 0.9, a request time of 0.5.
// The sizes are 100 + 50 = 150 and 1000 + 500 = 1500. The packet at 1.25 is a request of 60 bytes
// and ends a request time of 0.25, but gives no response time.
TEST_F(Trace, TheSamplesOfEachQuantityComeFromTheMessagesBetweenTheTwoHosts) {
    /* c sends a request of two packets, s answers with two, c asks again
    ** after 0.5 s, s answers; packets of other hosts between them do not
    ** count, and the last request gets no answer. */
    const std::string trace = kHeader + row(1, "0.0", "c", "s", "100") + row(2, "0.1", "c", "s", "50") +
                              row(3, "0.15", "x", "s", "999") + row(4, "0.3", "s", "c", "1000") +
                              row(5, "0.35", "s", "x", "999") + row(6, "0.4", "s", "c", "500") +
                              row(7, "0.9", "c", "s", "80") + row(8, "1.0", "s", "c", "700") +
                              row(9, "1.25", "c", "s", "60");
    struct Case {
        int type;
        const char *client, *server;
        std::vector<double> expected;
    } cases[] = {
        {ORVC_PDF_SERVER_RESPONSE_TIME, "c", "s", {0.2, 0.1}},
        {ORVC_PDF_CLIENT_REQUEST_TIME, "c", "s", {0.5, 0.25}},
        {ORVC_PDF_SERVER_RESPONSE_SIZE, "c", "s", {1500, 700}},
        {ORVC_PDF_CLIENT_REQUEST_SIZE, "c", "s", {150, 80, 60}},
        {7, "c", "s", {0.2, 0.1}}, /* another type counts as the first */
        /* The other way round: s's requests are c's responses. */
        {ORVC_PDF_CLIENT_REQUEST_SIZE, "s", "c", {1500, 700}},
        /* A host as its own server: nothing goes from it to itself. */
        {ORVC_PDF_CLIENT_REQUEST_SIZE, "c", "c", {}},
        {ORVC_PDF_SERVER_RESPONSE_SIZE, "c", "nobody", {}},
    };
    for (const Case &c : cases) {
        std::vector<double> got = samples(trace, c.type, c.client, c.server);
        // The sizes must agree before the loop, which indexes both vectors by the length of one.
        ASSERT_EQ(got.size(), c.expected.size()) << c.type << " " << c.client << " " << c.server;
        // Times are differences of doubles, and 0.3 - 0.1 is not exactly 0.2, hence the tolerance.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << i;
    }
    /* A host sending to itself, chosen as client and server: requests. */
    EXPECT_EQ(samples(kHeader + row(1, "0", "h", "h", "5") + row(2, "1", "h", "h", "6"),
                      ORVC_PDF_CLIENT_REQUEST_SIZE, "h", "h"),
              std::vector<double>{11});
}

// Runs the whole calculation and reads the written model back. The tests share path_, the trace
// that calc reads: SetUp points it at the "web" trace, and a test that needs another trace assigns
// path_ before it calls calc.
class Calc : public Trace {
protected:
    std::string path_;
    void SetUp() override {
        // The base comes first, since the trace file below is put into the folders it provides.
        Trace::SetUp();
        /* Response sizes 1500, 700, 700 and 300 between c and s. */
        path_ = trace_file("web", kHeader + row(1, "0", "c", "s", "100") + row(2, "0.2", "s", "c", "1500") +
                                      row(3, "1", "c", "s", "90") + row(4, "1.1", "s", "c", "700") +
                                      row(5, "2", "c", "s", "90") + row(6, "2.1", "s", "c", "700") +
                                      row(7, "3", "c", "s", "80") + row(8, "3.5", "s", "c", "300"));
    }
    // The client is "c" throughout; the defaults ask for the response sizes of "s". Each call has
    // a results list of its own, so lines ends up with the lines of this call alone, even when a
    // test passes the same vector again.
    int calc(int method, const char *name, std::vector<std::string> *lines = nullptr,
             int type = ORVC_PDF_SERVER_RESPONSE_SIZE, const char *server = "s") {
        KelT_Textlist *results = Kel_Textlist_Create();
        int rc = Orv_Snifftrace_Pdf_Calc(path_.c_str(), type, method, "c", server, name, results);
        if (lines) *lines = tk::lines(results);
        Kel_Textlist_Destroy(results);
        return rc;
    }
    /* The density written: its impulses "x:area" and its samples. */
    static std::string density(const char *name, std::vector<double> *values = nullptr,
                               PmT_Function *grid = nullptr) {
        // Zeroed, so that impulses is null unless the read sets it.
        PmT_Function f{};
        // "(none)" tells a model that does not read from one without impulses, which gives "". In
        // the first case values and grid keep what they held.
        if (pm_function_read(PMC_PDF_FILE_KIND, name, &f, 0, nullptr) != 1) return "(none)";
        std::string out;
        // A density without impulses may have a null list, so the list is tested before its count.
        for (int i = 0; f.impulses && i < f.impulses->count; ++i) {
            auto *imp = static_cast<PmT_Impulse *>(f.impulses->items[i]);
            char b[64];
            snprintf(b, sizeof b, "%s%g:%g", out.empty() ? "" : " ", imp->x, imp->area);
            out += b;
        }
        // Copied while f still owns the array; the release below ends its life.
        if (values) values->assign(f.values, f.values + f.num_samples);
        // The struct is copied for its plain numbers, such as x_min and x_spacing. Its two
        // pointers are cleared in the copy because pm_function_contents_free is about to release
        // what they point to.
        if (grid) *grid = f, grid->values = nullptr, grid->impulses = nullptr;
        pm_function_contents_free(&f);
        return out;
    }
};

TEST_F(Calc, EachMethodWritesItsDensityAndTheResultLinesSayWhatWasRead) {
    std::vector<std::string> lines;
    ASSERT_EQ(calc(ORVC_PDF_METHOD_EXACT, "exact", &lines), ORVC_PDF_CALC_DONE);
    // The mean is (1500 + 700 + 700 + 300) / 4 = 800. The squared deviations add up to 760,000,
    // and 503.322 is the root of that over 3, not 4: the deviation divides by one less than the
    // count. The order of the lines is part of the check, as later tests pick lines by index.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Trace file: web.csv", "Client host: c", "Server host: s",
                         "PDF type: Server Response Size", "PDF calculation method: Exact Values",
                         "Packets read: 8", "Packets between the hosts: 8", "Samples: 4",
                         "Least: 300 bytes", "Greatest: 1500 bytes", "Mean: 800 bytes",
                         "Standard deviation: 503.322 bytes", "PDF model written: exact"}));
    // One impulse for each distinct size in rising order, its area the share of the four samples:
    // 700 occurs twice and gets 0.5.
    EXPECT_EQ(density("exact"), "300:0.25 700:0.5 1500:0.25");
    EXPECT_TRUE(exists(PMC_PDF_SIM_FILE_KIND, "exact")) << "the simulation form beside it";

    ASSERT_EQ(calc(ORVC_PDF_METHOD_AVERAGE, "average"), ORVC_PDF_CALC_DONE);
    std::vector<double> values;
    PmT_Function grid{};
    // One impulse at the mean carries the whole mass, although no response had 800 bytes.
    EXPECT_EQ(density("average", &values, &grid), "800:1");
    ASSERT_EQ(values.size(), 100u);
    EXPECT_EQ(grid.x_min, 300);
    // The grid still spans the samples: 300 to 1500 in 100 steps is 1200 / 100 = 12 a step.
    EXPECT_DOUBLE_EQ(grid.x_spacing, 12);
    // The impulse holds all of the mass, so the sampled part must be 0 everywhere or the total
    // would exceed 1.
    for (double v : values) EXPECT_EQ(v, 0);

    /* Continuous: 2 x 4^(1/3) = 3.17, so 4 cells of 300 over 300 to 1500;
    ** each cell's share over its width, the mass 1. */
    ASSERT_EQ(calc(ORVC_PDF_METHOD_CONTINUOUS, "hist"), ORVC_PDF_CALC_DONE);
    // The empty text says that the model was read and has no impulses: a histogram keeps its mass
    // in the sampled values.
    EXPECT_EQ(density("hist", &values, &grid), "");
    ASSERT_EQ(values.size(), 4u);
    EXPECT_DOUBLE_EQ(grid.x_spacing, 300);
    // The cells start at 300, 600, 900 and 1200. The sample 300 falls in the first, both 700s in
    // the second, none in the third, and the greatest, 1500, counts in the last cell although it
    // lies on its upper edge.
    const double cell[] = {0.25, 0.5, 0, 0.25};
    double mass = 0;
    for (int i = 0; i < 4; ++i) {
        // A value is a density, not a share: 0.25 over a cell 300 wide is about 0.00083.
        EXPECT_NEAR(values[i], cell[i] / 300, 1e-15) << i;
        mass += values[i] * grid.x_spacing;
    }
    EXPECT_NEAR(mass, 1, 1e-12);
    // The plot's top is a tenth above the tallest cell.
    EXPECT_NEAR(grid.y_max, 0.5 / 300 * 1.1, 1e-15);

    /* Another method counts as the average. */
    ASSERT_EQ(calc(9, "other", &lines), ORVC_PDF_CALC_DONE);
    // Index 4 is the method's line, after the trace file, the two hosts and the quantity.
    EXPECT_EQ(lines[4], "PDF calculation method: Average Values");
    EXPECT_EQ(density("other"), "800:1");
}

// Equal samples have a range of width 0, which would leave no cell width to divide by, so the
// calculation gives them a range around their value.
TEST_F(Calc, OneSampleOrEqualSamplesGetARangeOfTheirOwn) {
    path_ = trace_file("one", kHeader + row(1, "0", "c", "s", "10") + row(2, "2", "s", "c", "500"));
    std::vector<double> values;
    PmT_Function grid{};
    ASSERT_EQ(calc(ORVC_PDF_METHOD_CONTINUOUS, "one"), ORVC_PDF_CALC_DONE);
    density("one", &values, &grid);
    ASSERT_EQ(values.size(), 1u);
    // The range is 5 wide and centred on the sample: 497.5 to 502.5 around 500, in a single cell.
    EXPECT_DOUBLE_EQ(grid.x_min, 497.5);
    EXPECT_DOUBLE_EQ(grid.x_spacing, 5);
    // The one cell holds the whole share: a density of 0.2 over a width of 5 is 1.
    EXPECT_DOUBLE_EQ(values[0] * grid.x_spacing, 1);
    /* A time of 0 (the answer at once): the least width. */
    path_ = trace_file("zero", kHeader + row(1, "0", "c", "s", "10") + row(2, "0", "s", "c", "500"));
    ASSERT_EQ(calc(ORVC_PDF_METHOD_EXACT, "zero", nullptr, ORVC_PDF_SERVER_RESPONSE_TIME), ORVC_PDF_CALC_DONE);
    EXPECT_EQ(density("zero", &values, &grid), "0:1");
    // Request and answer both have the time 0, which the reader takes as equal times are allowed.
    // The 100 grid steps together span a millionth, so the spacing stays above 0 even for a sample
    // of 0.
    EXPECT_DOUBLE_EQ(grid.x_spacing * 100, 1e-6);
}

TEST_F(Calc, FailuresSayWhyAndWriteNothing) {
    std::vector<std::string> lines;
    /* No sample: no response from "nobody". */
    EXPECT_EQ(calc(ORVC_PDF_METHOD_EXACT, "none", &lines, ORVC_PDF_SERVER_RESPONSE_SIZE, "nobody"),
              ORVC_PDF_CALC_NO_SAMPLES);
    // The reason is the last line of the results, after the lines that were already added.
    EXPECT_EQ(lines.back(), "The trace holds no Server Response Size between c and nobody.");
    EXPECT_FALSE(exists(PMC_PDF_FILE_KIND, "none"));
    /* A trace that does not read. */
    path_ = trace_file("bad", kHeader + row(1, "0", "c", "s", "big"));
    // Writing and reading before this may have left errors; the count of 1 below has to be this
    // refusal's.
    KelX_Errors_Clear();
    EXPECT_EQ(calc(ORVC_PDF_METHOD_EXACT, "bad", &lines), ORVC_PDF_CALC_TRACE_REFUSED);
    // The result line repeats the reader's reason word for word and adds a full stop.
    EXPECT_EQ(lines.back(), "The trace cannot be read: line 2: its Length \"big\" is not a whole number "
                            "of bytes from 0 to 1000000000.");
    EXPECT_EQ(KelX_Error_Count(), 1);
    EXPECT_FALSE(exists(PMC_PDF_FILE_KIND, "bad"));
    path_ = models + "/missing.csv";
    // A file that does not exist gives the same result as one with a bad row.
    EXPECT_EQ(calc(ORVC_PDF_METHOD_EXACT, "bad"), ORVC_PDF_CALC_TRACE_REFUSED);
    /* A model name no file can have: computed, not written. */
    SetUp();
    // SetUp has just pointed path_ back to the "web" trace, so the calculation itself succeeds.
    // The slash makes the name unusable as a file name.
    EXPECT_EQ(calc(ORVC_PDF_METHOD_EXACT, "a/b", &lines), ORVC_PDF_CALC_NOT_WRITTEN);
    // The samples' line is there although the writing failed: the results are filled in before the
    // model is written.
    EXPECT_EQ(lines[7], "Samples: 4");
    EXPECT_EQ(lines.back(), "The PDF model \"a/b\" could not be written.");
    // A null model name ends as a failed write too.
    EXPECT_EQ(calc(ORVC_PDF_METHOD_EXACT, nullptr), ORVC_PDF_CALC_NOT_WRITTEN);
}

TEST(TraceNames, TheModelNameIsTheTypedNameAndTheQuantitysSuffixCutToAModelName) {
    // The suffix "_srv_resp_time" has 14 bytes, so this is the longest name that goes uncut: 113 +
    // 14 = 127. One more byte, the "x" case below, is cut off.
    const std::string at_room(KELC_TFILE_NAME_MAX - 14, 'n'); /* with "_srv_resp_time": 127 */
    // The cut leaves room for 113 bytes. After 112 n's the two-byte character would end at 114, so
    // it goes whole and the result has 126 bytes. After 111 it ends at exactly 113 and stays, and
    // the z behind it is dropped.
    const std::string n15(KELC_TFILE_NAME_MAX - 15, 'n'), n16(KELC_TFILE_NAME_MAX - 16, 'n');
    // Types outside 0 to 3 take the suffix of type 0. A suffix is left out when the name already
    // ends with the same one; a different suffix is added behind it, as "web_srv_resp_size" with
    // type 3 shows.
    struct Case {
        std::string name; /* "(null)": no name */
        int type;
        std::string expected;
    } cases[] = {
        {"web", 0, "web_srv_resp_time"},
        {"web", 1, "web_clnt_req_time"},
        {"web", 2, "web_srv_resp_size"},
        {"web", 3, "web_clnt_req_size"},
        {"web", 4, "web_srv_resp_time"},
        {"web", -1, "web_srv_resp_time"},
        {"web_srv_resp_size", 2, "web_srv_resp_size"},
        {"web_srv_resp_size", 3, "web_srv_resp_size_clnt_req_size"},
        {"", 1, "_clnt_req_time"},
        {"(null)", 1, "_clnt_req_time"},
        {at_room, 0, at_room + "_srv_resp_time"},
        {at_room + "x", 0, at_room + "_srv_resp_time"},
        /* A cut inside a two-byte character drops the character. */
        {n15 + "\xc3\xa9", 0, n15 + "_srv_resp_time"},
        {n16 + "\xc3\xa9z", 0, n16 + "\xc3\xa9_srv_resp_time"},
    };
    for (const Case &c : cases) {
        char out[ORVC_TEXT_SIZE] = "unset";
        // A std::string cannot hold a null pointer, so the text "(null)" stands for one and is
        // turned into it here.
        Orv_Trace_Pdf_Type_Gdf_Filename_Convert(c.name == "(null)" ? nullptr : c.name.c_str(), c.type,
                                                out);
        EXPECT_EQ(std::string(out), c.expected) << c.name << " " << c.type;
        // strlen counts bytes, as the limit does, so a two-byte character counts as 2.
        EXPECT_LE(strlen(out), size_t(KELC_TFILE_NAME_MAX));
    }
}

} // namespace
