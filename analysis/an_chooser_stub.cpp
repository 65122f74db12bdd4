/*
** The result chooser, until its tree of results and its operations land:
** a dialog of the right title, size and buttons over a field of element
** paths of the current configuration's results file, one a line.  Show
** and Add build one graph of those statistics with the chosen trace type
** (4 to 8 apply their statistical function) and hand it to the handler,
** which keeps it by answering 1; Close calls the close handler.  Results
** rewritten on disk since the configuration opened them build nothing.
*/
#include <string>

#include "an_int.h"

namespace {

struct Chooser_State {
    int trace_type;
    int options;
    void *client_state;
    AnT_Chooser_Panel_Proc show_handler, add_handler;
    AnT_Chooser_Close_Proc close_handler;
};

Chooser_State *state_of(HuxT_Control *ctl) {
    return static_cast<Chooser_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

/* The panel of the statistics the field names, or null when none is made. */
AnT_Panel *chooser_panel_build(HuxT_Dbox *dbox, const Chooser_State *st) {
    AnT_Model *m = Amptr;
    if (!m) return nullptr;
    if (m->ov_file && Ov_File_Changed(m->ov_file)) {
        Hux_Msg(3, "The results have changed on disk.", "These changes cannot be incorporated automatically.",
                "Please re-open View Results.");
        return nullptr;
    }
    OvT_File *file = m->ov_file, *opened = nullptr;
    if (!file && Ov_File_Exists(m->ov_file_name)) file = opened = Ov_File_Open(m->ov_file_name);
    AnT_Panel *panel = file ? an_panel_create() : nullptr;
    if (panel) {
        AnT_Zone *zone = an_panel_zone(panel, 0);
        zone->kind = st->trace_type;
        auto *paths = static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, "t_paths")));
        for (int i = 0; i < Kel_Textlist_Count(paths); i++) {
            OvT_Element *e = Ov_File_Element_Find(file, Kel_Textlist_Line_Get(paths, i));
            AnT_Vector *v = e ? an_vector_create_from_ov_file_element(nullptr, e) : nullptr;
            if (!v) continue;
            if (st->trace_type >= AnC_Zone_Sample_Hist && st->trace_type <= AnC_Zone_Pmf)
                an_chooser_vector_function_execute(v, st->trace_type, 0.0, &panel->axis_mode);
            if (Kel_Ll_Append_Tail(zone->vectors, v) != 1) an_dealloc_vector(v);
        }
        if (zone->vectors->count == 0) {
            an_panel_destroy(panel);
            panel = nullptr;
        }
    }
    Ov_File_Close(opened);
    return panel;
}

int chooser_build(HuxT_Control *ctl, bool add) {
    Chooser_State *st = state_of(ctl);
    AnT_Chooser_Panel_Proc handler = add ? st->add_handler : st->show_handler;
    AnT_Panel *panel = chooser_panel_build(Hux_Ctl_Owner(ctl), st);
    if (!panel) return 0;
    /* A handler that keeps the panel answers 1; any other answer, or no
    ** handler, leaves it to the chooser, which frees it. */
    if (!handler || handler(st->client_state, panel) != 1) an_panel_destroy(panel);
    return 0;
}

int chooser_show(HuxT_Control *ctl) { return chooser_build(ctl, false); }
int chooser_add(HuxT_Control *ctl) { return chooser_build(ctl, true); }

int chooser_close(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Chooser_State *st = state_of(ctl);
    if (st->close_handler) st->close_handler(st->client_state);
    Hux_Dbox_Destroy(dbox);
    return 0;
}

int chooser_destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Kel_Free_Memory(Hux_Dbox_State_Get(dbox));
    Hux_Dbox_State_Set(dbox, nullptr);
    return 0;
}

} // namespace

HuxT_Dbox *an_chooser_dbox_open(HuxT_Point point, int trace_type, int options, const char *,
                                KelT_Textlist *, void *client_state,
                                AnT_Chooser_Panel_Proc show_handler,
                                AnT_Chooser_Panel_Proc add_handler,
                                AnT_Chooser_Close_Proc close_handler) {
    auto *st = static_cast<Chooser_State *>(Kel_Alloc_Memory(sizeof(Chooser_State)));
    if (!st) return nullptr;
    *st = {trace_type, options, client_state, show_handler, add_handler, close_handler};
    HuxT_Bbox box{point.x, point.y, point.x + 480, point.y + 405};
    HuxT_Dbox *dbox = Hux_Dbox_Create(options & 0x40 ? "Compare Results" : "View Results", &box, 0, st);
    if (!dbox) {
        Kel_Free_Memory(st);
        return nullptr;
    }
    Hux_Dbox_Action_Set(dbox, 6, chooser_destroyed);
    HuxT_Bbox field{12, 12, 468, 340};
    KelT_Textlist *none = Kel_Textlist_Create();
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Edit_Area_Create("t_paths", &field, 0, 0, none));
    Kel_Textlist_Destroy(none);
    struct Button {
        const char *name, *label;
        HuxT_Ctl_Proc proc;
        int x0;
    } buttons[] = {{"b_close", "Close", chooser_close, 12},
                   {"b_show", "Show", chooser_show, 248},
                   {"b_add", "Add", chooser_add, 360}};
    for (const Button &b : buttons) {
        HuxT_Bbox r{b.x0, 355, b.x0 + 100, 385};
        HuxT_Control *ctl = Hux_Ctl_Button_Create(b.name, &r, 0, b.label, b.proc);
        Hux_Dbox_Ctl_Add(dbox, ctl);
        if ((options & 0x10) ? b.proc == chooser_add : b.proc == chooser_show)
            Hux_Dbox_Ctl_Default_Set(dbox, ctl);
    }
    Hux_Dbox_Show(dbox);
    return dbox;
}
