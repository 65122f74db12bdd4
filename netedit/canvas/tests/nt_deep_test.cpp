// Tests of deeply nested subnets: a model nested thousands of subnets deep
// opens, and its outermost subnet is selected, copied, cut and pasted back
// whole, on a thread whose stack would not hold a walk that recursed once
// per level of nesting (nor would the time, were each level to rescan the
// model).
#include <limits.h>
#include <pthread.h>

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "nme_testkit_netenv.h"

using namespace tk;

namespace {

constexpr int kDepth = 2000;
constexpr size_t kStack = 128 * 1024; /* under 70 bytes a level */

/* Runs f on a thread with a stack of kStack bytes and waits for it. */
void on_small_stack(const std::function<void()> &f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, kStack), 0);
    pthread_t thread;
    auto run = [](void *p) -> void * {
        (*static_cast<const std::function<void()> *>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()> *>(&f)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

struct Deep : Ops {
    /* The subnets s0 (in the top subnet) to s<depth - 1>, each inside the
    ** one before, and the node leaf in the innermost. */
    void nest(int depth) {
        int parent = 0;
        for (int i = 0; i < depth; i++) {
            std::string name = "s" + std::to_string(i);
            NtT_Site *s = site(NtC_Site_Fixed_Subnet, name.c_str(), parent, 0, 0, 10, 10);
            ASSERT_NE(s, nullptr);
            parent = s->id;
        }
        ASSERT_NE(site(NtC_Site_Fixed_Node, "leaf", parent, 0, 0), nullptr);
    }
    /* Whether the model's sites nest depth subnets deep from the top, each
    ** named as nest names it, around a node named leaf. */
    bool nested(int depth) {
        if (m()->site_list->count != depth + 2) return false;
        std::unordered_map<int, NtT_Site *> inside; /* the site in each subnet */
        for (int k = 1; k < m()->site_list->count; k++) {
            auto *c = static_cast<NtT_Site *>(m()->site_list->items[k]);
            if (!inside.emplace(c->parent_id, c).second) return false;
        }
        int id = 0;
        for (int i = 0; i <= depth; i++) {
            auto it = inside.find(id);
            std::string want = i < depth ? "s" + std::to_string(i) : "leaf";
            if (it == inside.end() || tk::name_of(it->second->attr_obj) != want) return false;
            id = it->second->id;
        }
        return true;
    }
};

TEST_F(Deep, NestedThousandsDeepOpensCopiesCutsAndPastesWhole) {
    nest(kDepth);
    snprintf(m()->name, sizeof m()->name, "deep");
    ASSERT_EQ(nt_model_write_file(m()), 1);
    on_small_stack([&] {
        nt_model_open_no_update("deep");
        ASSERT_TRUE(nested(kDepth));
        nt_subnet_install(0);
        nt_site_select_set(static_cast<NtT_Site *>(m()->site_list->items[1]), 1);
        nt_cover_copy();
        EXPECT_EQ(last_message(), std::to_string(kDepth + 1) + " object(s) copied to clipboard.");
        /* The lists of names below a subnet walk it to the innermost node. */
        KelT_Textlist *names = Kel_Textlist_Create();
        NtT_Site *top = nt_site_id_to_ptr(m(), 0);
        EXPECT_EQ(nt_tree_child_names_get(m(), top, names, 1, "top"), 1);
        std::string leaf = names->count == 1 ? Kel_Textlist_Line_Get(names, 0) : "";
        EXPECT_EQ(leaf.substr(0, 10), "top.s0.s1.");
        std::string end = ".s" + std::to_string(kDepth - 1) + ".leaf";
        EXPECT_EQ(leaf.substr(leaf.size() - std::min(leaf.size(), end.size())), end);
        Kel_Textlist_Destroy(names);
        names = Kel_Textlist_Create();
        nt_trx_name_list_build(0, 0, "", 0, names, INT_MAX, 0); /* leaf has no model */
        EXPECT_EQ(names->count, 0);
        Kel_Textlist_Destroy(names);
        nt_cover_cut();
        EXPECT_EQ(m()->site_list->count, 1);
        nt_cover_paste();
        drv::press(0, 0);
        drv::drag(0, 0);
        EXPECT_EQ(last_message(), std::to_string(kDepth + 1) + " objects copied from clipboard.");
        EXPECT_TRUE(nested(kDepth));
    });
}

} // namespace
