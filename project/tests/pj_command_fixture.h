/*
** A project window as the editor manager holds one, for the project menu
** commands and the scenario request: a placeholder environment of the
** tool name "project" stands for the window (its toolkit window shows the
** project), and the project "P" of the scenarios is opened in it.  The
** project kind's library is one that is not there, so that a command
** opening another project window asks the manager and is refused.
*/
#ifndef PJ_COMMAND_FIXTURE_H
#define PJ_COMMAND_FIXTURE_H

#include "pj_window_fixture.h"

#include "zor.h"

namespace pjt {

class Commands : public Window {
protected:
    ZorT_Env *window_env = nullptr;

    void SetUp() override {
        Window::SetUp();
        ZorX_Reset();
        ASSERT_EQ(ZorX_Editor_Register("pj_tool", "project", 5, "no_such_project_editor"), 1);
        window_env = Zor_Phony_Env_Open("project");
        ASSERT_NE(window_env, nullptr);
        ZorX_Env_Requests_Clear();
    }
    void TearDown() override {
        ZorX_Reset();
        ZorX_Editor_Register("pj_tool", "project", 5, "pralo");
        Window::TearDown();
    }
    std::string requests() const { return ZorX_Env_Requests(); }
};

/* The window with the project of the scenarios "a" and "b" open, its log
** lines cleared and no dialog seen yet. */
class Commands_Ab : public Commands {
protected:
    void SetUp() override {
        Commands::SetUp();
        project_open({"a", "b"});
        log_lines().clear();
        hux::driver::forget_seen();
    }
};

} // namespace pjt

#endif /* PJ_COMMAND_FIXTURE_H */
