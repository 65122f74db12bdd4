/*
** The packet trace import's dialog: what it offers (the trace files, the
** hosts of the one chosen, the quantities and methods), the hosts kept or
** not when another trace is chosen, a trace whose hosts do not read, and
** what OK does: the model named for its quantity, the method passed, the
** results shown and kept in their file, or the calculation's failure; and
** Cancel, which writes nothing.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brovsum.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "nt_import_int.h"
#include "yarutl_pm.h"

namespace {

namespace drv = hux::driver;
using Lines = std::vector<std::string>;

const char *const kTitle = "Import Packet Trace";
const std::string kHeader = "No.,Time,Source,Destination,Protocol,Length,Info\n";

/* A conversation of web and cache (response sizes 1500 and 700), and a
** packet between others. */
const std::string kWeb = kHeader + "1,0,web,cache,TCP,100,a\n2,0.5,cache,web,TCP,1500,b\n" +
                         "3,1,zeta,alpha,UDP,60,c\n4,2,web,cache,TCP,90,d\n5,2.25,cache,web,TCP,700,e\n";
/* alpha and web, but not cache. */
const std::string kOther = kHeader + "1,0,web,alpha,TCP,10,a\n2,1,alpha,web,TCP,20,b\n";

class TraceDialog : public tk::Model_Dirs_Test {
protected:
    TraceDialog() : Model_Dirs_Test("trace_dialog") {}
    void SetUp() override {
        Model_Dirs_Test::SetUp();
        drv::reset();
    }
    void TearDown() override {
        drv::reset();
        Model_Dirs_Test::TearDown();
    }
    HuxT_Dbox *open() {
        nt_import_packet_trace();
        return drv::dialog(kTitle);
    }
    static HuxT_Control *ctl(HuxT_Dbox *d, const char *name) { return Hux_Dbox_Ctl_Get(d, name); }
    static std::string current(HuxT_Dbox *d, const char *name) {
        return Hux_Ctl_Popup_Current_Text(ctl(d, name));
    }
    static Lines items(HuxT_Dbox *d, const char *name) {
        Lines out;
        for (int i = 0; i < Hux_Ctl_Popup_Count(ctl(d, name)); ++i)
            out.push_back(Hux_Ctl_Popup_Item(ctl(d, name), i));
        return out;
    }
    static bool ok_enabled(HuxT_Dbox *d) { return Hux_Ctl_Is_Enabled(ctl(d, "ok")) == 1; }
    static std::vector<Lines> messages() { return drv::messages(); }
};

TEST_F(TraceDialog, WithoutTracesItOffersNoneAndCanOnlyBeCancelled) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Dbox_Is_Shown(d), 1);
    EXPECT_EQ(items(d, "csv_popup"), Lines{"NONE"});
    EXPECT_EQ(items(d, "type_popup"), Lines{"Sniffer Trace (CSV)"});
    EXPECT_EQ(items(d, "client_name_popup"), Lines{"NONE"});
    EXPECT_EQ(items(d, "server_name_popup"), Lines{"NONE"});
    EXPECT_EQ(items(d, "calc_type_popup"),
              (Lines{"Server Response Generation Time", "Client Request Generation Time",
                     "Server Response Size", "Client Request Size"}));
    EXPECT_EQ(items(d, "calc_method_popup"),
              (Lines{"Average Values", "Exact Values", "Continuous Values"}));
    EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(ctl(d, "pdf_field"))), "unnamed");
    EXPECT_FALSE(ok_enabled(d));
    EXPECT_FALSE(drv::press_button(d, "ok")) << "a disabled button";
    /* The columns of labels and choices, top to bottom. */
    struct Place {
        const char *name;
        HuxT_Bbox box;
    } places[] = {{"type_label", {10, 10, 160, 25}},         {"type_popup", {180, 10, 420, 34}},
                  {"client_label", {10, 88, 160, 103}},      {"server_name_popup", {180, 122, 420, 146}},
                  {"calc_method_label", {10, 220, 160, 235}}, {"pdf_field", {180, 264, 420, 286}},
                  {"ok", {340, 306, 420, 330}},              {"cancel", {250, 306, 330, 330}}};
    for (const Place &p : places) {
        HuxT_Bbox b{};
        Hux_Ctl_Bounds_Get(ctl(d, p.name), &b);
        EXPECT_EQ((Lines{std::to_string(b.x1), std::to_string(b.y1), std::to_string(b.x2),
                         std::to_string(b.y2)}),
                  (Lines{std::to_string(p.box.x1), std::to_string(p.box.y1), std::to_string(p.box.x2),
                         std::to_string(p.box.y2)}))
            << p.name;
    }
    /* The groove 10 above the client host's label, from 1 to the
    ** dialog's width (430, holding its controls) less 2. */
    std::vector<drv::Figure> figures = drv::dialog_figures(d);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(drv::figure_text(figures[0]).substr(0, 16), "path 1,78 428,78");
    EXPECT_EQ(drv::figure_text(figures[1]).substr(0, 16), "path 1,79 428,79");
    EXPECT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(drv::dialog(kTitle), nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TraceDialog, AnotherTraceKeepsTheHostsItHoldsElseTheFirstName) {
    put(ORVC_TRACE_FILE_KIND, "a_web", kWeb);
    put(ORVC_TRACE_FILE_KIND, "b_other", kOther);
    put(ORVC_TRACE_FILE_KIND, "c_bad", kHeader + "1,0,web,alpha,TCP,many,a\n");
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(items(d, "csv_popup"), (Lines{"a_web", "b_other", "c_bad"}));
    /* The first trace's hosts, sorted, in both. */
    EXPECT_EQ(items(d, "client_name_popup"), (Lines{"alpha", "cache", "web", "zeta"}));
    EXPECT_EQ(items(d, "server_name_popup"), (Lines{"alpha", "cache", "web", "zeta"}));
    EXPECT_EQ(current(d, "client_name_popup"), "alpha");
    EXPECT_TRUE(ok_enabled(d));

    ASSERT_TRUE(drv::choose_popup(d, "client_name_popup", "web"));
    ASSERT_TRUE(drv::choose_popup(d, "server_name_popup", "cache"));
    ASSERT_TRUE(drv::choose_popup(d, "csv_popup", "b_other"));
    EXPECT_EQ(items(d, "client_name_popup"), (Lines{"alpha", "web"}));
    EXPECT_EQ(current(d, "client_name_popup"), "web") << "kept";
    EXPECT_EQ(current(d, "server_name_popup"), "alpha") << "cache is not there: the first";

    /* A trace whose hosts do not read: said so, OK disabled, the hosts as
    ** they were; a good trace again enables it. */
    ASSERT_TRUE(drv::choose_popup(d, "csv_popup", "c_bad"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], (Lines{"Unable to obtain set of host names from Sniffer trace file.",
                                    "Make sure that the specified file is a valid trace file"}));
    EXPECT_FALSE(ok_enabled(d));
    EXPECT_EQ(items(d, "client_name_popup"), (Lines{"alpha", "web"}));
    ASSERT_TRUE(drv::choose_popup(d, "csv_popup", "a_web"));
    EXPECT_TRUE(ok_enabled(d));
    EXPECT_EQ(current(d, "client_name_popup"), "web");
    EXPECT_EQ(current(d, "server_name_popup"), "alpha");
    /* A trace that went away since the dialog opened reads as a bad one. */
    ASSERT_EQ(Kel_Tfile_Delete(ORVC_TRACE_FILE_KIND, "b_other"), 1);
    ASSERT_TRUE(drv::choose_popup(d, "csv_popup", "b_other"));
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_FALSE(ok_enabled(d));
}

TEST_F(TraceDialog, OkWritesTheModelOfTheQuantityByTheMethodAndShowsAndKeepsTheResults) {
    put(ORVC_TRACE_FILE_KIND, "web", kWeb);
    struct Case {
        const char *quantity, *method, *typed, *model, *impulses;
    } cases[] = {
        /* "Exact Values" passes method 2: an impulse a distinct size. */
        {"Server Response Size", "Exact Values", "sizes", "sizes_srv_resp_size", "700:0.5 1500:0.5"},
        {"Server Response Size", "Average Values", "mean", "mean_srv_resp_size", "1100:1"},
        /* "Continuous Values" passes 1: a histogram, no impulse. */
        {"Server Response Size", "Continuous Values", "hist", "hist_srv_resp_size", ""},
        {"Server Response Generation Time", "Exact Values", "resp", "resp_srv_resp_time", "0.25:0.5 0.5:0.5"},
        {"Client Request Generation Time", "Exact Values", "req", "req_clnt_req_time", "1.5:1"},
        {"Client Request Size", "Exact Values", "x_clnt_req_size", "x_clnt_req_size", "90:0.5 100:0.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        drv::reset();
        HuxT_Dbox *d = open();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(drv::choose_popup(d, "client_name_popup", "web"));
        ASSERT_TRUE(drv::choose_popup(d, "server_name_popup", "cache"));
        ASSERT_TRUE(drv::choose_popup(d, "calc_type_popup", c.quantity));
        ASSERT_TRUE(drv::choose_popup(d, "calc_method_popup", c.method));
        ASSERT_TRUE(drv::set_field(d, "pdf_field", c.typed));
        ASSERT_TRUE(drv::press_button(d, "ok"));
        EXPECT_EQ(drv::dialog(kTitle), nullptr) << "the dialog is gone";
        PmT_Function f{};
        ASSERT_EQ(pm_function_read(PMC_PDF_FILE_KIND, c.model, &f, 0, nullptr), 1);
        std::string got;
        for (int i = 0; f.impulses && i < f.impulses->count; ++i) {
            auto *imp = static_cast<PmT_Impulse *>(f.impulses->items[i]);
            char b[64];
            snprintf(b, sizeof b, "%s%g:%g", got.empty() ? "" : " ", imp->x, imp->area);
            got += b;
        }
        EXPECT_EQ(got, c.impulses);
        pm_function_contents_free(&f);
        /* The results, shown and kept under the model's name. */
        HuxT_Dbox *pad = drv::dialog("PDF Calculation Results");
        ASSERT_NE(pad, nullptr);
        Lines shown = drv::pad_lines(pad);
        ASSERT_GE(shown.size(), 5u);
        EXPECT_EQ(shown[1], "Client host: web");
        EXPECT_EQ(shown[3], std::string("PDF type: ") + c.quantity);
        EXPECT_EQ(shown.back(), std::string("PDF model written: ") + c.model);
        std::string kept;
        for (const std::string &l : shown) kept += l + "\n";
        EXPECT_EQ(text(25, c.model), kept);
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(TraceDialog, AFailedCalculationIsSaidAndNothingIsShownOrKept) {
    put(ORVC_TRACE_FILE_KIND, "web", kWeb);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    /* alpha never answers zeta: no sample (result 2). */
    ASSERT_TRUE(drv::choose_popup(d, "client_name_popup", "alpha"));
    ASSERT_TRUE(drv::choose_popup(d, "server_name_popup", "zeta"));
    ASSERT_TRUE(drv::set_field(d, "pdf_field", "none"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], (Lines{"An error occurred calculating a pdf from the specified trace file.",
                                    "Make sure that a valid sniffer trace file was specified"}));
    EXPECT_EQ(drv::dialog(kTitle), nullptr);
    EXPECT_EQ(drv::dialog("PDF Calculation Results"), nullptr);
    EXPECT_FALSE(exists(PMC_PDF_FILE_KIND, "none_srv_resp_time"));
    EXPECT_FALSE(exists(25, "none_srv_resp_time"));

    /* The trace spoilt after its hosts were read: result 1, the same. */
    d = open();
    put(ORVC_TRACE_FILE_KIND, "web", kWeb + "6,3,web,cache,TCP,oops,f\n");
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_FALSE(exists(25, "unnamed_srv_resp_time"));

    /* A density computed but not written (a typed name no model can
    ** have) is no failure of the calculation: its lines are shown, and no
    ** results file can be kept under that name either. */
    put(ORVC_TRACE_FILE_KIND, "web", kWeb);
    d = open();
    ASSERT_TRUE(drv::choose_popup(d, "client_name_popup", "web"));
    ASSERT_TRUE(drv::choose_popup(d, "server_name_popup", "cache"));
    ASSERT_TRUE(drv::set_field(d, "pdf_field", "a/b"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(messages().size(), 2u);
    HuxT_Dbox *pad = drv::dialog("PDF Calculation Results");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(drv::pad_lines(pad).back(), "The PDF model \"a/b_srv_resp_time\" could not be written.");
    Hux_Dbox_Destroy(pad);

    /* The same host as client and server is passed as it is. */
    d = open();
    ASSERT_TRUE(drv::choose_popup(d, "client_name_popup", "web"));
    ASSERT_TRUE(drv::choose_popup(d, "server_name_popup", "web"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(messages().size(), 3u) << "web sends nothing to itself";
}

TEST_F(TraceDialog, CancelWritesNothingAndTheStatusWriterReportsAFileItCannotOpen) {
    put(ORVC_TRACE_FILE_KIND, "web", kWeb);
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(drv::dialog(kTitle), nullptr);
    EXPECT_FALSE(exists(PMC_PDF_FILE_KIND, "unnamed_srv_resp_time"));

    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "one");
    Kel_Textlist_Append(lines, "two");
    char good[] = "status", bad[] = "a/b";
    EXPECT_EQ(nt_import_pdf_status_write(lines, good, 0), 1);
    EXPECT_EQ(text(25, "status"), "one\ntwo\n");
    EXPECT_EQ(nt_import_pdf_status_write(lines, bad, 0), -1);
    Kel_Textlist_Destroy(lines);
}

} // namespace
