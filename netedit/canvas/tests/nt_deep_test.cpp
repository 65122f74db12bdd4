// scratch
#include <chrono>
#include <cstdio>
#include "nt_edit_ops_fixture.h"
using namespace edit_ops;
namespace {
struct Deep : Ops {};
static double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
TEST_F(Deep, Scratch) {
    int n = getenv("DEPTH") ? atoi(getenv("DEPTH")) : 2000;
    double t = now();
    int parent = 0;
    NtT_Site *first = nullptr;
    for (int i = 0; i < n; i++) {
        std::string nm = "s" + std::to_string(i);
        NtT_Site *s = site(NtC_Site_Fixed_Subnet, nm.c_str(), parent, 0, 0, 10, 10);
        ASSERT_NE(s, nullptr);
        if (!first) first = s;
        parent = s->id;
    }
    site(NtC_Site_Fixed_Node, "leaf", parent, 0, 0);
    printf("build %.3f\n", now() - t); t = now();
    snprintf(m()->name, sizeof m()->name, "deep");
    ASSERT_EQ(nt_model_write_file(m()), 1);
    printf("write %.3f\n", now() - t); t = now();
    nt_model_open_no_update("deep"); ASSERT_GT(m()->site_list->count, n);
    printf("open %.3f\n", now() - t); t = now();
    nt_subnet_install(0);
    first = static_cast<NtT_Site*>(m()->site_list->items[1]);
    nt_site_select_set(first, 1);
    printf("select %.3f\n", now() - t); t = now();
    nt_cover_copy();
    printf("copy %.3f %s\n", now() - t, last_message().c_str()); t = now();
    nt_cover_cut();
    printf("cut %.3f %s\n", now() - t, last_message().c_str()); t = now();
    nt_cover_paste();
    drv::press(0, 0);
    drv::drag(0, 0);
    printf("paste %.3f %s\n", now() - t, last_message().c_str()); t = now();
    nt_redraw();
    printf("redraw %.3f\n", now() - t); t = now();
}
}
