/*
** What the project editor's tests share: a model directory and an
** administration directory of their own, quiet error prints, the
** toolkit's driver reset, the session log's lines as they are written,
** and the attribute tables loaded.
*/
#ifndef PJ_FIXTURE_H
#define PJ_FIXTURE_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "attr_objtab.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "pj_int.h"

namespace pjt {

inline std::vector<std::string> &log_lines() {
    static std::vector<std::string> lines;
    return lines;
}

class Dirs : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"pralo"};
    std::string models, admin;
    const char *saved_admin = nullptr;

    void SetUp() override {
        models = temp_.file("models");
        admin = temp_.file("admin");
        mkdir(models.c_str(), 0755);
        mkdir(admin.c_str(), 0755);
        const char *dirs[] = {models.c_str()};
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, dirs), 1);
        saved_admin = KelE_Env_Admin_Dir;
        KelE_Env_Admin_Dir = admin.c_str();
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        hux::driver::reset();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        log_lines().clear();
        KelX_Session_Log_Hook_Set([](const char *text) { log_lines().emplace_back(text); });
    }
    void TearDown() override {
        hux::driver::reset();
        KelX_Session_Log_Hook_Set(nullptr);
        KelE_Env_Admin_Dir = saved_admin;
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
    }
    std::string path(int kind, const std::string &name) {
        return models + "/" + name + Kel_Tfile_Suffix(kind);
    }
    void put(int kind, const std::string &name, const std::string &text) {
        ASSERT_TRUE(tk::file_put(path(kind, name), text));
    }
    bool exists(int kind, const std::string &name) { return Kel_Tfile_Exists(kind, name.c_str()); }
    /* The message boxes shown, one text each: the lines joined by " | ". */
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (auto &m : hux::driver::messages()) out.push_back(hux::driver::message_text(m));
        return out;
    }
};

} // namespace pjt

#endif /* PJ_FIXTURE_H */
