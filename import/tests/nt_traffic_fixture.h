/*
** What the traffic import's tests share: a project of one scenario
** installed as the project editor would install it (its getters and its
** traffic wrapper's two entries, found by name, are this program's), a
** small network of three nodes, an archive directory and two traffic
** servers of archive files, and the "Traffic Import" dialog opened on
** them.
*/
#ifndef NT_TRAFFIC_FIXTURE_H
#define NT_TRAFFIC_FIXTURE_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "nme_testkit_net.h"
#include "nt_fsb.h"
#include "pj.h"
#include "wyt.h"

namespace traffic {

namespace drv = hux::driver;

/* What the getters answer, and the calls of pj_wyt_manager_set. */
extern PjT_Project *g_project;
extern PjT_Scenario *g_scenario;
extern int g_manager_sets;

/* One archive file's header and rows ("source destination interval bits
** packets", tab-separated, as docs/traffic-archive-file.md has them). */
struct Archive {
    std::string host = "probe7";
    std::string device = "eth0";
    std::string media = "Ethernet";
    long start = 1700000000;
    int interval = 60;
    int intervals = 5;
    std::vector<std::string> rows;
    std::string text() const;
};

class Fixture : public tk::Model_Dirs_Test {
protected:
    Fixture() : Model_Dirs_Test("traffic") {}
    NtT_Model model{};
    NtT_Env_State network_env{};
    PjT_Wyt_Manager_Wrap wrap{};
    PjT_Tool_Scenario_State state{};
    std::string archive_dir, server_root;

    void SetUp() override;
    void TearDown() override;

    /* Writes the archive as the file at path under the folder (made). */
    void put_archive(const std::string &folder, const std::string &name, const Archive &a);
    /* The dialog built over the preferences' servers, or null. */
    HuxT_Dbox *open() { return nt_import_qlt(nullptr, &model, nullptr); }
    /* The scenario's import settings. */
    NtT_Import_State *import_state() { return pj_scenario_import_state_get(g_scenario); }
    /* The archives the import settings remember, "path start end". */
    std::vector<std::string> remembered();
    static std::string tree(HuxT_Dbox *d, const char *name) { return drv::tree_text(d, name); }
    static bool click(HuxT_Dbox *d, const std::string &path, bool right = false) {
        return drv::click_tree_node(d, "server_tree", "Servers Root/" + path, right);
    }
    static void expand(HuxT_Dbox *d, const std::string &path) {
        HuxT_Tree_Node *n = drv::tree_node(d, "server_tree", "Servers Root/" + path);
        ASSERT_NE(n, nullptr) << path;
        Hux_Tree_Node_Expand(Hux_Dbox_Ctl_Get(d, "server_tree"), n);
    }
    static std::string text(HuxT_Dbox *d, const char *ctl) {
        HuxT_Control *c = Hux_Dbox_Ctl_Get(d, ctl);
        if (!c) return "<none>";
        if (Hux_Ctl_Type_Get(c) == HUXC_CTL_EDIT_FIELD) {
            const char *t = static_cast<const char *>(Hux_Ctl_Data_Get(c));
            return t ? t : "";
        }
        const char *t = Hux_Ctl_Label_Get(c);
        return t ? t : "";
    }
    static void type(HuxT_Dbox *d, const char *ctl, const char *text) {
        Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(d, ctl), const_cast<char *>(text));
    }
    static bool enabled(HuxT_Dbox *d, const char *ctl) {
        return Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, ctl)) != 0;
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto &m : drv::messages()) out.push_back(drv::message_text(m));
        return out;
    }
    static bool printed(const char *t) { return tk::errors_text().find(t) != std::string::npos; }
    /* The scenario's import log, "" when there is none. */
    std::string log_text() { return tk::file_text(path(83, "P-base")); }
};

} // namespace traffic

#endif /* NT_TRAFFIC_FIXTURE_H */
