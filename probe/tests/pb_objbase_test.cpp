/*
** Probe lists of the model utilities as the editor and the statistics
** collection use them: target-object names by mask, copies with a suffix,
** freeing the marked probes, look-ups and probes made on statistics.
*/
#include "pb_fixture.h"

namespace {

using pb_fixture::Probe;

void set(PbT_Probe *p, const char *attr, const char *value) {
    obj_attr_set_str(p->object, attr, 0, value);
}

// Mask bits choose the parts joined with dots: 2 gives the subnet, 2|4 adds the node, and 62
// (2+4+8+16+32) takes every part used here. Bit 4 also stands for a link's own name, as the "wan"
// case shows. A submodule of "NONE" adds nothing to the name.
TEST_F(Probe, TargetNamesByMask) {
    PbT_Probe *arp = add_probe(PbC_Probe_Node, 0, 0, "a");
    set(arp, "subnet", "top.lan"), set(arp, "node", "server"), set(arp, "module", "ip");
    set(arp, "submodule", "arp");
    PbT_Probe *server = add_probe(PbC_Probe_Node, 0, 0, "b");
    set(server, "subnet", "top.lan"), set(server, "node", "server");
    set(server, "submodule", "NONE");
    PbT_Probe *all = add_probe(PbC_Probe_Node, 0, 0, "c");
    set(all, "subnet", "*"), set(all, "node", "*");
    PbT_Probe *link = add_probe(PbC_Probe_Link, 0, 0, "d");
    set(link, "subnet", "top"), set(link, "link", "wan"), set(link, "channel", "0");
    PbT_Probe *global = add_probe(PbC_Probe_Globstat, 0, 0, "e");
    struct Case {
        PbT_Probe *probe;
        int mask;
        const char *name;
    } cases[] = {{arp, 62, "top.lan.server.ip.arp"},
                 {server, 62, "top.lan.server"},
                 {all, 62, "*.*"},
                 {arp, 2, "top.lan"},
                 {arp, 2 | 4, "top.lan.server"},
                 {link, 62, "top.wan.0"},
                 {link, 4, "wan"},
                 {global, 62, ""}};
    // The buffer is left uninitialised on purpose: for the probe without a target the call must
    // still write an empty string, besides returning -1 instead of 1.
    for (const Case &c : cases) {
        char name[1024];
        int rc = pb_objbase_target_object_name_get(c.probe, c.mask, 0, name);
        EXPECT_STREQ(name, c.name) << c.mask;
        EXPECT_EQ(rc, *c.name ? 1 : -1) << c.mask;
    }
    // The stars are compared as the probe's own target name, and the type has to match too, so the
    // same text finds nothing among the link probes.
    EXPECT_EQ(pb_objbase_probe_find(m()->probes, nullptr, nullptr, PbC_Probe_Node, "*.*"), all);
    EXPECT_EQ(pb_objbase_probe_find(m()->probes, nullptr, nullptr, PbC_Probe_Link, "*.*"), nullptr);
}

TEST_F(Probe, CopiesCarryTheSuffixAndFreeingTakesTheMarkedOnly) {
    PbT_Probe *a = add_probe(PbC_Probe_Node, 10, 20, "a");
    add_probe(PbC_Probe_Node, 30, 60, "b");
    a->selected = 1;
    KelT_Ll_Desc *clip = Kel_Ll_Create();
    // With 1 as first argument the copy takes the selected probes, here "a"; with 0 below it takes
    // both. The copies are appended, so the list then holds a, a_1, b_1 and index 2 is the copy of
    // "b".
    ASSERT_EQ(pb_objbase_copy(1, m()->probes, clip, 1, 0, ""), 1);
    ASSERT_EQ(clip->count, 1);
    ASSERT_EQ(pb_objbase_copy(0, m()->probes, clip, 0, 1, "_1"), 1);
    ASSERT_EQ(clip->count, 3);
    auto *c = static_cast<PbT_Probe *>(clip->items[2]);
    EXPECT_EQ(tk::name_of(c->object), "b_1");
    EXPECT_EQ(c->selected, 1);
    EXPECT_NE(c->id, static_cast<PbT_Probe *>(m()->probes->items[1])->id);
    int w = 0, h = 0;
    // The smallest x and y become the origin. The copies lie at (10,20) and (30,60), so the extent
    // is 20 by 40 and the first copy moves from x 10 to 0.
    pb_objbase_coords_normalize(clip, &w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(static_cast<PbT_Probe *>(clip->items[0])->x, 0);
    pb_objbase_free(clip, 1); /* the two selected copies */
    ASSERT_EQ(clip->count, 1);
    EXPECT_EQ(tk::name_of(static_cast<PbT_Probe *>(clip->items[0])->object), "a");
    // With 0 the list is emptied whatever is selected, but the list itself stays valid and needs
    // its own destroy.
    pb_objbase_free(clip, 0);
    EXPECT_EQ(clip->count, 0);
    Kel_Ll_Destroy(clip);
    EXPECT_EQ(pb_objbase_selected_count(m()->probes), 1);
}

TEST_F(Probe, ProbesMadeOnStatisticsTakeItsModesAndAFreshName) {
    // Takes the first generated name, so the probe made below has to move on to "pb_1".
    add_probe(PbC_Probe_Node, 0, 0, "pb_0");
    StatT_Desc *d = Stat_Desc_Create();
    Yar_Text_Set(&d->name, "queue size");
    Yar_Text_Set(&d->group, "Queue");
    Yar_Text_Set(&d->capture_mode, "bucket");
    PbT_Probe *p = pb_objbase_probe_stat_desc_create(d, PbC_Probe_Node, m());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(tk::name_of(p->object), "pb_1");
    EXPECT_EQ(tk::attr_text(p->object, "statistic"), "queue size");
    EXPECT_EQ(tk::attr_text(p->object, "capture mode"), "bucket");
    PbT_Probe *anim =
        pb_objbase_probe_stat_anim_create(m(), d, "queue size", "top.lan", 5, 6, 300, 200);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(tk::attr_text(anim->object, "window width"), "300");
    EXPECT_EQ(anim->type, PbC_Probe_Statanim);
    // The look-up searches the list it is given, so the probe must be added before it can be
    // found.
    pb_objbase_probe_add(m()->probes, anim, 1);
    EXPECT_EQ(pb_objbase_probe_find(m()->probes, nullptr, nullptr, 6, "queue size"), anim);
    PbT_Probe *aa = pb_objbase_probe_auto_anim_create(m(), "top", nullptr, nullptr, 0, 0, 400, 300);
    ASSERT_NE(aa, nullptr);
    EXPECT_EQ(tk::attr_text(aa->object, "subnet"), "top");
    // These two were not added to the model's list by the test, so they are freed by hand; anim
    // was added and is left to the list.
    pb_probe_free(aa);
    pb_probe_free(p);
    Stat_Desc_Destroy(d);
}

} // namespace
