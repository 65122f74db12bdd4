/*
** Shared fixture of the dialog tests: a clean toolkit for every test, a
** stand-in capture-mode dialog that records its requests, and builders of
** statistic lists.
*/
#ifndef DIALOGS_FIXTURE_H
#define DIALOGS_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit_net.h"
#include "selfdesc_dbox_int.h"
#include "stat_dbox_int.h"

namespace dlgtest {

namespace drv = hux::driver;

/* One request the capture-mode dialog received. */
struct Cmode_Call {
    std::string name;
    std::string cmode;
    int point;
    ObjT_Attr_Query_State *qstate;
};

inline std::vector<Cmode_Call> &cmode_calls() {
    static std::vector<Cmode_Call> calls;
    return calls;
}

/* The test program's pb_cmode_dbox_open (fake_cmode.cpp) stands in for
** the probe editor's capture mode dialog: it records each request here;
** the test answers it through the query state's completion. */

/* Answers a request once (null text: Cancel); the request is gone after. */
inline void cmode_answer(Cmode_Call &call, const char *text) {
    ObjT_Attr_Query_State *q = call.qstate;
    call.qstate = nullptr;
    q->completion(q, text, text ? 0 : 1);
}

inline StatT_Desc *mk_stat(const char *name, const char *group = nullptr, int count = 0,
                           std::vector<std::string> desc = {}) {
    StatT_Desc *d = Stat_Desc_Create();
    Yar_Text_Set(&d->name, name);
    Yar_Text_Set(&d->group, group);
    d->count = count;
    for (auto &l : desc) Kel_Textlist_Append(d->desc_tl, l.c_str());
    return d;
}

inline KelT_Ll_Desc *mk_list(std::vector<StatT_Desc *> descs) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    for (StatT_Desc *d : descs) Kel_Ll_Append_Tail(list, d);
    return list;
}

inline bool is_open(HuxT_Dbox *d) {
    auto all = drv::dialogs();
    return std::find(all.begin(), all.end(), d) != all.end();
}

/* The last message box as "a | b | c", or "" when none was shown. */
using tk::last_message;

class Dialogs_Test : public ::testing::Test {
protected:
    void SetUp() override {
        drv::reset();
        KelX_Errors_Clear();
        KelX_Error_Echo_Set(0);
        cmode_calls().clear();
    }
    void TearDown() override {
        /* Open requests are answered so that none outlives the test. */
        for (auto &call : cmode_calls())
            if (call.qstate) cmode_answer(call, nullptr);
        cmode_calls().clear();
        drv::reset();
    }
};

} // namespace dlgtest

#endif /* DIALOGS_FIXTURE_H */
