/*
** Test fixture of the probe editor: the attribute tables installed, typed
** files in a temporary folder, an environment installed as the editor of
** a model type and initialised, and a small network model file (a top
** subnet "top" holding a node "server" and a subnet "lan" with a node
** "host") to set as the probe model's network.
*/
#ifndef PB_FIXTURE_H
#define PB_FIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "attrtab.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "pb_int.h"

namespace pb_fixture {

namespace drv = hux::driver;

struct Probe : ::testing::Test {
    PbT_Env_State *env = nullptr;
    std::unique_ptr<tk::Temp_Dir> tmp;
    std::string dir;

    virtual int model_type() const { return PbC_Model_Standard; }

    void SetUp() override {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        drv::reset();
        QelX_Reset();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        tmp = std::make_unique<tk::Temp_Dir>("pbtest");
        dir = tmp->path();
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        Hux_Tool_Size_Set(500, 600);
        env = pb_alloc_env();
        ASSERT_NE(env, nullptr);
        install(env);
        pb_init_env_no_update();
    }
    void TearDown() override {
        drv::reset();
        if (env) {
            pb_model_unlock(env);
            pb_close(env);
        }
        KelX_Tfile_Write_Fail_After(-1);
        Kel_Tfile_Dirs_Set(0, nullptr);
        tmp.reset();
    }

    void install(PbT_Env_State *e) {
        switch (model_type()) {
        case PbC_Model_Report: pb_report_install_env(e); break;
        case PbC_Model_Sla: pb_sla_install_env(e); break;
        default: pb_standard_install_env(e); break;
        }
    }

    PbT_Model *m() { return PbI_Model_Ptr; }

    /* Writes the network model file of the name: top { server, lan { host } },
** server and lan within the network view of a 500-pixel window. */
    static bool network_write(const char *name) {
        NtT_Model net{};
        snprintf(net.name, sizeof net.name, "%s", name);
        bool ok = nt_model_init(&net) == 1 && nt_model_top_subnet_add(&net) == 1;
        NtT_Site *top = ok ? nt_current_subnet(&net) : nullptr;
        if (top) obj_attr_set_str(top->attr_obj, "name", 0, "top");
        ok = ok && tk::add_site(&net, NtC_Site_Fixed_Node, "server", 0, -150, 50);
        NtT_Site *lan =
            ok ? tk::add_site(&net, NtC_Site_Fixed_Subnet, "lan", 0, -120, 40) : nullptr;
        ok = lan && tk::add_site(&net, NtC_Site_Fixed_Node, "host", lan->id, 1, 1);
        ok = ok && nt_model_write_file(&net) == 1;
        nt_model_free(&net);
        return ok;
    }

    /* A probe of the type added to the model at (x, y), named. */
    PbT_Probe *add_probe(int type, int x, int y, const char *name) {
        PbT_Probe *p = pb_probe_create(type);
        if (!p) return nullptr;
        p->x = static_cast<short>(x);
        p->y = static_cast<short>(y);
        obj_attr_set_str(p->object, "name", 0, name);
        pb_objbase_probe_add(m()->probes, p, 1);
        return p;
    }

    std::string file(const char *name, int kind) const {
        return dir + "/" + name + (kind == 27 ? ".pb.m" : kind == 80 ? ".rpb.m" : ".slapb.m");
    }
    bool exists(const std::string &path) const { return access(path.c_str(), F_OK) == 0; }
    static std::string last_message() {
        auto all = drv::messages();
        return all.empty() ? "" : drv::message_text(all.back());
    }
};

} // namespace pb_fixture

#endif /* PB_FIXTURE_H */
