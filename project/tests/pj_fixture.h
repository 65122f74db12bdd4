/*
** What the project editor's tests share: a model directory and an
** administration directory of their own, quiet error prints (the test
** kit's Model_Dirs_Test), the toolkit's driver reset, the session log's
** lines as they are written, the attribute tables loaded, readers of the
** messages, notice and questions shown, and a count of a text's
** occurrences.
*/
#ifndef PJ_FIXTURE_H
#define PJ_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr_objtab.h"
#include "hux_driver.h"
#include "nme_testkit_dirs.h"
#include "nme_testkit_net.h"
#include "pj_int.h"

namespace pjt {

inline std::vector<std::string> &log_lines() {
    static std::vector<std::string> lines;
    return lines;
}

/* How many times what occurs in text, overlapping ones included. */
inline int occurrences(const std::string &text, const std::string &what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

class Dirs : public tk::Model_Dirs_Test {
protected:
    Dirs() : Model_Dirs_Test("pralo") {}

    void SetUp() override {
        Model_Dirs_Test::SetUp();
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        hux::driver::reset();
        log_lines().clear();
        KelX_Session_Log_Hook_Set([](const char *text) { log_lines().emplace_back(text); });
    }
    void TearDown() override {
        hux::driver::reset();
        KelX_Session_Log_Hook_Set(nullptr);
        Model_Dirs_Test::TearDown();
    }
    /* The message boxes shown, one text each: the lines joined by " | ". */
    static std::vector<std::string> messages() { return tk::messages(); }
    /* The lines of the notice dialog of error lines, or none. */
    static std::vector<std::string> notice_lines() {
        HuxT_Dbox *notice = hux::driver::dialog("Notice");
        return tk::lines(notice ? static_cast<KelT_Textlist *>(
                                      Hux_Ctl_Data_Get(hux::driver::control(notice, "a_lines")))
                                : nullptr);
    }
    /* The questions asked, as "kind: text", or their texts alone. */
    static std::vector<std::string> questions() {
        std::vector<std::string> out;
        for (auto &q : hux::driver::questions()) out.push_back(q.kind + ": " + q.text);
        return out;
    }
    static std::vector<std::string> questions_asked() {
        std::vector<std::string> out;
        for (auto &q : hux::driver::questions()) out.push_back(q.text);
        return out;
    }
};

} // namespace pjt

#endif /* PJ_FIXTURE_H */
