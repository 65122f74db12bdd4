/*
** The capture mode dialog: its layouts from the attribute query and from
** the exported open, the enabling by mode, validation at OK, the texts it
** answers, the total prompt and the Advanced toggle.
*/
#include "pb_fixture.h"

namespace {

using pb_fixture::Probe;
namespace drv = hux::driver;

// Record of what the request's completion was told. The call count is kept beside the text so that
// a test can tell "answered once" from "not answered" and from "answered again".
struct Answer {
    int calls = 0;
    bool cancelled = false;
    std::string text;
};
Answer answer;

// Has no access to the fixture, so it writes to the file-level record. A null text is stored as
// "(null)": building a std::string from a null pointer is undefined, and a cancel without text
// stays distinct from an empty answer.
void completion(ObjT_Attr_Query_State *, const char *text, int cancelled) {
    answer.calls++;
    answer.cancelled = cancelled != 0;
    answer.text = text ? text : "(null)";
}

// Owns the request that the dialogs answer. Tests set its object, attribute or dbox before
// opening, as the open is handed its address.
struct Cmode : Probe {
    ObjT_Attr_Query_State q{};
    void SetUp() override {
        Probe::SetUp();
        // The record is not a fixture member and outlives a test, so counts left by the previous
        // test would spoil the checks on calls without this.
        answer = Answer{};
        q = ObjT_Attr_Query_State{};
        q.completion = completion;
    }
    /* The exported open on the text; the dialog it made. */
    HuxT_Dbox *open(const char *text, const char *name = "pk_count") {
        q.answered = 0; /* each open is a request of its own */
        pb_cmode_dbox_open(name, text, Hux_Point_Pack(20, 30), &q);
        // The last dialog in the driver's list is taken as the one just made, so a test with other
        // dialogs open relies on that order. An empty list gives null.
        auto all = drv::dialogs();
        return all.empty() ? nullptr : all.back();
    }
    static bool has(HuxT_Dbox *d, const char *name) { return Hux_Dbox_Ctl_Get(d, name) != nullptr; }
    static int enabled(HuxT_Dbox *d, const char *name) {
        return Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, name));
    }
    // A check button's data is the state itself carried in the pointer, not an address, hence the
    // cast through intptr_t. An input field's data, read elsewhere in these tests, is a pointer to
    // its text.
    static int is_checked(HuxT_Dbox *d, const char *name) {
        return static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, name))));
    }
};

TEST_F(Cmode, AttributeQueryOpensTheAdvancedLayoutWithoutTheToggle) {
    PbT_Probe *p = add_probe(PbC_Probe_Link, 100, 100, "lp");
    obj_attr_set_str(p->object, "capture mode", 0, "bucket/every 5 values/sum_time");
    q.object = p->object;
    ASSERT_EQ(obj_attr_obtain_by_name(p->object, "capture mode", &q.attr), 1);
    auto *d = static_cast<HuxT_Dbox *>(pbsp_hndl_cmode_query(&q));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(drv::dialog("lp.capture mode"), d);
    // Neither the toggle nor the simple layout's heading exists here, yet the dialog counts as
    // advanced: the mode cannot be told from the toggle alone.
    EXPECT_FALSE(has(d, "advanced"));
    EXPECT_FALSE(has(d, "sample_label"));
    EXPECT_TRUE(has(d, "p_bmode"));
    EXPECT_EQ(pb_cmode_dbox_in_advanced_mode(d), 1);
    EXPECT_EQ(obj_hux_sensarea_object_get(d), p->object);
    EXPECT_EQ(is_checked(d, "b_vals"), 1);
    // The popup shows "sum / time" for the keyword sum_time. OK has to turn it back, so the
    // untouched dialog answers exactly the text it was opened on.
    EXPECT_EQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "p_bmode")), std::string("sum / time"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.text, "bucket/every 5 values/sum_time");
    EXPECT_EQ(obj_hux_sensarea_object_get(d), nullptr);
    EXPECT_EQ(drv::dialog("lp.capture mode"), nullptr);
}

TEST_F(Cmode, NodeProbeOnAnExternalSystemPortIsRefused) {
    PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "np");
    obj_attr_set_str(p->object, "submodule", 0, "esys");
    q.object = p->object;
    obj_attr_obtain_by_name(p->object, "capture mode", &q.attr);
    // A refusal opens nothing but still completes the request, as cancelled and with a null text,
    // so a caller waiting for its answer is not left hanging.
    EXPECT_EQ(pbsp_hndl_cmode_query(&q), nullptr);
    EXPECT_EQ(last_message(), "Can't specify capture mode for probes on external system ports.");
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.cancelled);
    EXPECT_EQ(answer.text, "(null)");
    EXPECT_TRUE(drv::dialogs().empty());

    /* Asked through the object library, it is answered once too. */
    answer = Answer{};
    EXPECT_EQ(obj_attr_query_open(p->object, q.attr, nullptr, nullptr, completion, nullptr), nullptr);
    // A count of 2 would mean that the refusal was reported on two levels, by the handler and
    // again by the library.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.cancelled);
}

TEST_F(Cmode, ExportedOpenChoosesTheLayoutByMode) {
    HuxT_Dbox *d = open("normal");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(drv::dialog("pk_count.capture mode"), d);
    EXPECT_TRUE(has(d, "p_cmode")); /* mode 0 has no simple layout */
    // Checked but disabled: "normal" can be shown in the advanced layout alone, so there is
    // nothing to toggle to.
    EXPECT_EQ(is_checked(d, "advanced"), 1);
    EXPECT_EQ(enabled(d, "advanced"), 0);
    for (const char *c : {"b_secs", "f_secs", "b_total", "popup_total", "l_vals", "reset"})
        EXPECT_EQ(enabled(d, c), 0) << c;
    EXPECT_EQ(answer.calls, 0); /* opening answers nothing */
    Hux_Dbox_Destroy(d);
    // Destroying an open dialog can itself answer the request as cancelled, so the record is
    // cleared before the next open is checked for having answered nothing.
    answer = Answer{};

    d = open("sample/every 2 seconds", nullptr);
    // Opened without a name, the dialog's title has no "name." prefix.
    ASSERT_EQ(drv::dialog("capture mode"), d);
    EXPECT_TRUE(has(d, "sample_label"));
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(d, "sample_label")),
              std::string("(Sample Mode) Sample Frequency:"));
    EXPECT_FALSE(has(d, "p_cmode"));
    EXPECT_EQ(is_checked(d, "advanced"), 0);
    EXPECT_EQ(enabled(d, "advanced"), 1);
    EXPECT_EQ(pb_cmode_dbox_in_advanced_mode(d), 0);
    // The input of the chosen row is enabled and the other row's is not; reset stays off because
    // sampling mode does not carry it.
    EXPECT_EQ(enabled(d, "f_secs"), 1);
    EXPECT_EQ(enabled(d, "f_vals"), 0);
    EXPECT_EQ(enabled(d, "reset"), 0);
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(Cmode, InitialSamplingRowsFollowTheParsedParts) {
    struct Case {
        const char *text;
        int secs, vals, total;
        const char *secs_text, *vals_text, *total_item;
    } cases[] = {
        /* Nothing given: the seconds row; a total of 0 is an empty third item. */
        {"sample", 1, 0, 0, "", "", ""},
        {"sample/every 1.5 seconds", 1, 0, 0, "1.5", "", ""},
        {"sample/every 7 values", 0, 1, 0, "", "7", ""},
        {"sample/total 300", 0, 0, 1, "", "", "300"},
        {"sample/total default", 0, 0, 1, "", "", "default"},
    };
    for (const Case &c : cases) {
        drv::reset();
        HuxT_Dbox *d = open(c.text);
        ASSERT_NE(d, nullptr) << c.text;
        EXPECT_EQ(is_checked(d, "b_secs"), c.secs) << c.text;
        EXPECT_EQ(is_checked(d, "b_vals"), c.vals) << c.text;
        EXPECT_EQ(is_checked(d, "b_total"), c.total) << c.text;
        EXPECT_EQ(static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "f_secs"))),
                  std::string(c.secs_text));
        EXPECT_EQ(static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "f_vals"))),
                  std::string(c.vals_text));
        EXPECT_EQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "popup_total")),
                  std::string(c.total_item));
    }
}

TEST_F(Cmode, OkRefusesIllegalSamplingOnlyInModesThatSample) {
    // The dialog opens on text, then the row is checked and the value typed into its field. So
    // "3.5" is refused as a count of values, while " 2.5 " passes as seconds, fraction and blanks
    // included.
    struct Case {
        const char *text;
        const char *row, *field, *value;
        const char *message; /* null: answered */
    } cases[] = {
        {"sample/every 4 values", "b_vals", "f_vals", "3.5",
         "Illegal value entered for values sampling."},
        {"bucket/every 4 values/sum", "b_secs", "f_secs", "abc",
         "Illegal value entered for seconds sampling."},
        {"sample", "b_secs", "f_secs", " 2.5 ", nullptr},
        {"glitch removal", "b_vals", "f_vals", "3.5", nullptr}, /* not read */
    };
    for (const Case &c : cases) {
        drv::reset();
        answer = Answer{};
        HuxT_Dbox *d = open(c.text);
        ASSERT_NE(d, nullptr);
        // The mode or the row chosen at opening can leave these controls disabled: "every 4
        // values" opens with the seconds input off. They are enabled by hand so that the driver
        // can work them.
        Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, c.row), 1);
        ASSERT_TRUE(drv::set_check(d, c.row, true));
        Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, c.field), 1);
        ASSERT_TRUE(drv::set_field(d, c.field, c.value));
        ASSERT_TRUE(drv::press_button(d, "ok"));
        if (c.message) {
            EXPECT_EQ(last_message(), c.message) << c.text;
            // A refused OK leaves the request open and the dialog up, so the value can be
            // corrected.
            EXPECT_EQ(answer.calls, 0);
            EXPECT_TRUE(drv::dialog("pk_count.capture mode")) << c.text;
        } else {
            EXPECT_EQ(answer.calls, 1) << c.text;
            EXPECT_FALSE(answer.cancelled);
        }
    }
}

TEST_F(Cmode, ResetIsCarriedOnlyByBucketMode) {
    HuxT_Dbox *d = open("bucket/every 3 values/sum");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(enabled(d, "reset"), 1);
    ASSERT_TRUE(drv::set_check(d, "reset", false));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(answer.text, "bucket/every 3 values/sum/no reset");

    answer = Answer{};
    d = open("sample/every 3 values");
    // Sampling mode disables reset. It is forced on and unchecked to show that the formatted text
    // depends on the mode and not on the button's state: no "/no reset" follows.
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "reset"), 1);
    ASSERT_TRUE(drv::set_check(d, "reset", false));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(answer.text, "sample/every 3 values");
}

TEST_F(Cmode, ModeAndBucketPopupsGiveTheirIndexes) {
    PbT_Probe *p = add_probe(PbC_Probe_Link, 100, 100, "lp");
    q.object = p->object;
    obj_attr_obtain_by_name(p->object, "capture mode", &q.attr);
    auto *d = static_cast<HuxT_Dbox *>(pbsp_hndl_cmode_query(&q)); /* "normal" */
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(enabled(d, "p_bmode"), 0);
    ASSERT_TRUE(drv::choose_popup(d, "p_cmode", "bucket"));
    EXPECT_EQ(enabled(d, "p_bmode"), 1);
    // "normal" names no sampling, so switching to bucket falls back to the seconds row, which is
    // why the 10 typed below comes out as "every 10 seconds".
    EXPECT_EQ(enabled(d, "f_secs"), 1);
    ASSERT_TRUE(drv::choose_popup(d, "p_bmode", "sum / time"));
    ASSERT_TRUE(drv::set_field(d, "f_secs", "10"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(answer.text, "bucket/every 10 seconds/sum_time");
}

TEST_F(Cmode, TypingIntoARowsInputChoosesThatRow) {
    HuxT_Dbox *d = open("sample/every 2 seconds");
    ASSERT_TRUE(drv::set_field(d, "f_secs", "3")); /* the seconds row stays */
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "f_vals"), 1);
    ASSERT_TRUE(drv::set_field(d, "f_vals", "8"));
    // Typing 8 moves the check to the values row and disables the seconds input. The 3 left there
    // is dropped from the answer.
    EXPECT_EQ(is_checked(d, "b_vals"), 1);
    EXPECT_EQ(is_checked(d, "b_secs"), 0);
    EXPECT_EQ(enabled(d, "f_secs"), 0);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(answer.text, "sample/every 8 values");
}

TEST_F(Cmode, TotalPromptAddsItsTextOnceAndAnAbortedPromptIsRefused) {
    HuxT_Dbox *d = open("sample/total 300");
    drv::answer_prompt("300"); /* already an item */
    ASSERT_TRUE(drv::choose_popup(d, "popup_total", "other ..."));
    HuxT_Control *popup = Hux_Dbox_Ctl_Get(d, "popup_total");
    // Still three items: the 300 from the opening text was found and selected again. The new 450
    // below makes a fourth.
    EXPECT_EQ(Hux_Ctl_Popup_Count(popup), 3);
    EXPECT_EQ(Hux_Ctl_Popup_Current_Text(popup), std::string("300"));
    auto asked = drv::questions();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().text, "Total:");
    // The proposal is 100 although 300 is the current total.
    EXPECT_EQ(asked.back().proposed, "100");

    drv::answer_prompt("450");
    ASSERT_TRUE(drv::choose_popup(d, "popup_total", "other ..."));
    EXPECT_EQ(Hux_Ctl_Popup_Count(popup), 4);
    EXPECT_EQ(Hux_Ctl_Popup_Current_Text(popup), std::string("450"));

    ASSERT_TRUE(drv::choose_popup(d, "popup_total", "other ...")); /* no answer: aborted */
    // An aborted prompt must not leave an interaction state on the stack.
    EXPECT_EQ(Hux_State_Depth(), 0);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    // The total row shares the message of the values row. Choosing "default" afterwards is
    // accepted, so the abort and the refusal leave the dialog usable.
    EXPECT_EQ(last_message(), "Illegal value entered for values sampling.");
    ASSERT_TRUE(drv::choose_popup(d, "popup_total", "default"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(answer.text, "sample/total default");
}

TEST_F(Cmode, NoRowCheckedFormatsNoSampling) {
    HuxT_Dbox *d = open("sample/every 5 values");
    /* seconds 0, values and total both set: the text names two samplings,
    ** which the grammar refuses; built by hand instead. */
    for (const char *row : {"b_secs", "b_vals", "b_total"})
        Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(d, row), nullptr);
    char *text = nullptr;
    // The text comes back allocated and belongs to the caller, who frees it with Kel_Free_Memory.
    ASSERT_EQ(pb_cmode_get(d, &text, 1), 1);
    // The 5 is still in the values input, but without a checked row it is not read and the mode
    // name stands alone.
    EXPECT_STREQ(text, "sample");
    Kel_Free_Memory(text);
}

TEST_F(Cmode, AdvancedToggleRebuildsTheDialogInTheOtherLayout) {
    HuxT_Dbox *d = open("bucket/every 6 values/count");
    HuxT_Bbox before;
    Hux_Dbox_Bounds_Get(d, &before);
    ASSERT_TRUE(drv::set_field(d, "f_vals", "9"));
    // The toggle destroys the dialog it sits in, so d must not be used after this; the new one is
    // fetched from the driver.
    ASSERT_TRUE(drv::set_check(d, "advanced", true));
    auto all = drv::dialogs();
    ASSERT_EQ(all.size(), 1u); /* the old one is gone */
    HuxT_Dbox *adv = all.back();
    EXPECT_TRUE(has(adv, "p_cmode"));
    EXPECT_EQ(is_checked(adv, "advanced"), 1);
    // The 9 typed but not yet confirmed is carried over, not the 6 of the opening text.
    EXPECT_EQ(static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(adv, "f_vals"))),
              std::string("9"));
    EXPECT_EQ(Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(adv, "p_bmode")), std::string("count"));
    HuxT_Bbox after;
    Hux_Dbox_Bounds_Get(adv, &after);
    // Just the top left corner is compared, since the two layouts hold different controls.
    EXPECT_EQ(after.x1, before.x1);
    EXPECT_EQ(after.y1, before.y1);
    EXPECT_EQ(answer.calls, 0);

    ASSERT_TRUE(drv::set_check(adv, "advanced", false));
    HuxT_Dbox *simple = drv::dialogs().back();
    EXPECT_TRUE(has(simple, "sample_label"));
    ASSERT_TRUE(drv::press_button(simple, "cancel"));
    // Two rebuilds and a cancel give one answer: the pending request passes from dialog to dialog.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.cancelled);
    EXPECT_TRUE(drv::dialogs().empty());
}

TEST_F(Cmode, DialogDependsOnTheCallersParent) {
    HuxT_Bbox r = {0, 0, 100, 100};
    HuxT_Dbox *parent = Hux_Dbox_Create("parent", &r, 0, nullptr);
    HuxT_Dbox *caller = Hux_Dbox_Create("caller", &r, 0, nullptr);
    Hux_Dbox_Depend_Register(caller, parent);
    q.dbox = caller;
    HuxT_Dbox *d = open("sample");
    ASSERT_NE(d, nullptr);
    // The request names caller, but the dialog hangs from caller's parent.
    EXPECT_EQ(Hux_Dbox_Parent(d), parent);
    /* Going with its parent, the dialog answers its request as cancelled,
    ** so that the caller frees it; OK or Cancel before that answers once. */
    Hux_Dbox_Destroy(parent);
    EXPECT_EQ(drv::dialog("pk_count.capture mode"), nullptr);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.cancelled);

    answer = Answer{};
    ASSERT_TRUE(drv::press_button(open("sample"), "cancel"));
    // Cancel closes the dialog too, and that closing must not answer a second time.
    EXPECT_EQ(answer.calls, 1);
}

} // namespace
