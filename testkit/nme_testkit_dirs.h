/*
** A test with a model directory and an administration directory of its
** own (header only, on the test kit and GoogleTest): the model directory is
** the only one the OS layer's typed files are looked for in, the
** administration directory the environment's, error prints are kept
** rather than echoed and start empty, and no typed file is locked.  Each is
** put back when the test ends.
*/
#ifndef NME_TESTKIT_DIRS_H
#define NME_TESTKIT_DIRS_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "kel.h"
#include "nme_testkit.h"

namespace tk {

class Model_Dirs_Test : public ::testing::Test {
protected:
    /* The temporary directory holding both is named after tag. */
    explicit Model_Dirs_Test(const std::string &tag) : temp_(tag) {}

    Temp_Dir temp_;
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
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
    }
    void TearDown() override {
        KelE_Env_Admin_Dir = saved_admin;
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
    }

    /* The typed file of the kind and name in the model directory. */
    std::string path(int kind, const std::string &name) const {
        return models + "/" + name + Kel_Tfile_Suffix(kind);
    }
    void put(int kind, const std::string &name, const std::string &text) {
        ASSERT_TRUE(file_put(path(kind, name), text));
    }
    std::string text(int kind, const std::string &name) const {
        return file_text(path(kind, name));
    }
    bool exists(int kind, const std::string &name) const {
        return Kel_Tfile_Exists(kind, name.c_str());
    }
};

} // namespace tk

#endif /* NME_TESTKIT_DIRS_H */
