/*
** What the canvas opens: the attribute dialogs of a port or the chip (with
** group editing of the selected ports), the source description shown
** through the viewer program of the model's simulator description, the
** middle-button tool action, and the "Model Interface" dialog of the model
** comments.
*/
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "cavo.h"
#include "esys_int.h"

/* ========================================================================
** Attribute dialogs
*/
static void attr_dbox_open(ObjT_Object *obj, HuxT_Point pos, const char *name) {
    EsdT_Env_State *env = EsdI_Env_State_Ptr;
    if (!obj || !env) return;
    char title[OBJC_TEXT_SIZE + 16];
    snprintf(title, sizeof title, "(%s) Attributes", name);
    obj_attrlist_pubrefs_update(obj);
    HuxT_Dbox *d = Obj_Dbox_Attr_Open(obj, &pos, title, &env->attr_dbox_registry, 0);
    // Only a dialog that opened gets group data: esys_selected_to_list is registered with the
    // current model, which is how an edit can take in the selected ports as well.
    if (d) Obj_Dbox_Attr_Group_Data_Register(d, esys_selected_to_list, EsdI_Model_Ptr);
}

// The port under Hux_Point is looked for before the chip, so a port lying on the chip's area wins.
// A point on neither opens nothing.
extern "C" void esys_edit_obj(void) {
    KEL_FN("esys_edit_obj");
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!m) return;
    if (EsdT_Port *p = esys_port_find(m, &Hux_Point)) {
        char name[OBJC_TEXT_SIZE];
        esys_port_name_get(p, name);
        // Half the size is taken off because the rectangle's x and y serve as the port's centre;
        // 16 is then added to y. A 24 by 24 port at (100, 80) puts the dialog at (88, 84).
        HuxT_Point pos = {(short)(p->rect.x - p->rect.width / 2),
                          (short)(p->rect.y - p->rect.height / 2 + 16)};
        attr_dbox_open(p->attr_obj, pos, name);
    } else if (esys_model_find(&Hux_Point)) {
        attr_dbox_open(m->attr_obj, HuxT_Point{100, 100}, m->name);
    }
}

/* ========================================================================
** Source description through the viewer
*/
static std::string &viewer_dir() {
    // An empty string means that no folder has been made yet; esys_temp_viewer_name_create tests
    // for that.
    static std::string dir; /* private to this process, made once */
    return dir;
}

/* At the end of the process the folder goes when nothing was left in it. */
static void viewer_dir_remove(void) { rmdir(viewer_dir().c_str()); }

// Gives back a name only, the file itself is left for the viewer to create. In process 314 the
// first two names end in esdv.314.0 and esdv.314.1, so two views in one run do not share a file.
// Returns 1, or -1 when the folder cannot be made.
extern "C" int esys_temp_viewer_name_create(char *name, size_t size) {
    static int serial = 0;
    std::string &dir = viewer_dir();
    if (dir.empty()) {
        std::string tmpl = std::string(KelE_Env_Admin_Dir) + "/esdv.XXXXXX";
        // mkdtemp writes the final name over the X's in place, hence the writable buffer. The
        // static string is set only after success, so a failed attempt leaves it empty and the
        // next call tries again.
        if (!mkdtemp(tmpl.data())) return -1; /* mode 0700: no one else writes there */
        dir = tmpl;
        // Registered once, as this block runs only until the folder exists. The static string was
        // constructed before this call, so at exit the handler runs before the string is destroyed
        // and can still read the path.
        atexit(viewer_dir_remove);
    }
    snprintf(name, size, "%s/esdv.%d.%d", dir.c_str(), Kel_Process_Id(), serial++);
    return 1;
}

static void viewer_error(const char *a, const char *b, const char *c) {
    Kel_Error_Print(2, KelS_Program_Name, a, b, c);
}

/* The viewer program and source type of the simulator description; false
** when it cannot be found or read (silently). */
static bool viewer_of(const char *sim, std::string &viewer, std::string &type) {
    char path[1024] = "";
    if (Kel_Tfile_Exists(ESDC_SIM_DESC_FILE_KIND, sim) != 1) return false;
    Kel_Tfile_Path_Get(ESDC_SIM_DESC_FILE_KIND, sim, path, sizeof path);
    KelT_File *file = Kel_Tfile_Open_Read(ESDC_SIM_DESC_FILE_KIND, sim);
    if (!file) return false;
    // Without a list the loop is skipped and the result is still true, with both strings left as
    // they came in. The caller therefore has to test the viewer for being empty.
    KelT_Ll_Desc *pairs = Kel_Ll_Create();
    if (pairs) kel_env_file_parse(file, path, sim, pairs);
    for (int i = 0; pairs && i < pairs->count; i++) {
        auto *p = static_cast<KelT_Env_Pair *>(pairs->items[i]);
        if (strcmp(p->key, "source_viewer_prog") == 0) viewer = p->value; /* the last counts */
        else if (strcmp(p->key, "source_type") == 0) type = p->value;
    }
    // The values found are already copied into the caller's strings, so the pairs can be freed
    // here, before the list that holds them.
    Kel_Env_Pair_Dealloc(pairs);
    Kel_Ll_Destroy(pairs);
    Kel_File_Close(file);
    return true;
}

/* Opens a text pad on the file the viewer named. */
static void source_pad_open(const char *file_name) {
    KelT_File *f = Kel_File_Open_Path(file_name);
    KelT_Textlist *lines = f ? Kel_Textlist_Create() : nullptr;
    char buf[4096];
    // Stays 1 when the file or the list could not be had, which the test after the loop then
    // treats as a failure.
    int rc = 1;
    while (lines && (rc = Kel_File_Read_Line(f, buf, sizeof buf)) == 1)
        Kel_Textlist_Append(lines, buf);
    if (f) Kel_File_Close(f);
    HuxT_Dbox *pad = nullptr;
    // Only a loop that ended with 0 opens the pad. Any other result shows the error instead of a
    // partly read text, while a file whose first read gives 0 opens an empty pad.
    if (lines && rc == 0) {
        char title[256];
        snprintf(title, sizeof title, "%s Source Description", EsdI_Model_Ptr->name);
        HuxT_Point corner;
        Hux_Sector_Corner(&corner);
        // The pad spans 500 by 400 from the sector's corner: a corner at (200, 150) gives the box
        // 200, 150, 700, 550.
        HuxT_Bbox rect = {corner.x, corner.y, corner.x + 500, corner.y + 400};
        int pad_id = 0;
        pad = Hux_Pad_Dbox_Open_Basic(title, lines, &rect, 0, &pad_id);
    }
    Kel_Textlist_Destroy(lines);
    if (!pad)
        viewer_error("The external system viewer's output file",
                     ("(" + std::string(file_name) + ")").c_str(), "could not be read or opened.");
}

// The viewer gets the source description and a temporary file name. What it writes there is not
// the text to show but, on the first line, the name of the file that holds it; source_pad_open
// then shows that file.
static void text_view(const std::string &viewer, const std::string &desc) {
    char tmp[1200];
    if (esys_temp_viewer_name_create(tmp, sizeof tmp) != 1) {
        viewer_error("External system source viewer's output", "(temporary directory)",
                     "could not be made");
        return;
    }
    const char *args[] = {desc.c_str(), tmp};
    // The launch has to wait for the viewer to end, because its output file is read straight
    // afterwards.
    int rc = Kel_Process_Launch_Wait(viewer.c_str(), 2, args, 1);
    if (rc == -1 || rc > 0) {
        viewer_error("Unable to launch external system source viewer",
                     ("(" + viewer + ").").c_str(), nullptr);
        // The viewer may have written something before it failed, so the temporary file is removed
        // here too; left behind, it would also keep rmdir from removing the folder at exit.
        unlink(tmp);
        return;
    }
    KelT_File *out = Kel_File_Open_Path(tmp);
    if (!out) {
        viewer_error("External system source viewer's output",
                     ("(" + std::string(tmp) + ") could not be opened").c_str(), nullptr);
        return;
    }
    char line[1024];
    int got = Kel_File_Read_Line(out, line, sizeof line);
    Kel_File_Close(out);
    unlink(tmp); /* read: nothing is left behind */
    // The line is already in the buffer, so the file could go before this test. An output file
    // without a first line ends here as well.
    if (got != 1) {
        viewer_error("External system source viewer's output",
                     ("(" + std::string(tmp) + ") could not be read").c_str(), nullptr);
        return;
    }
    source_pad_open(line);
}

// The model's "simulator" attribute names the simulator description, which in turn gives the
// viewer program and its type. Type "text" waits for the viewer and shows the result in a pad,
// while "custom" leaves the showing to the viewer itself.
extern "C" void esys_source_view(void) {
    KEL_FN("esys_source_view");
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!m || !m->attr_obj) return;
    char desc[OBJC_TEXT_SIZE], sim[OBJC_TEXT_SIZE];
    esd_attr_text(m->attr_obj, "source description", desc);
    esd_attr_text(m->attr_obj, "simulator", sim);
    if (strcmp(sim, "NONE") == 0 || sim[0] == '\0') return;
    std::string viewer, type;
    // A description that cannot be read, or one that names no viewer, ends the command without a
    // message. A viewer without a source type goes on and is reported below as an unknown type.
    if (!viewer_of(sim, viewer, type) || viewer.empty()) return;
    if (type == "text") {
        text_view(viewer, desc);
    } else if (type == "custom") {
        const char *args[] = {desc};
        // Nothing is read back from a custom viewer, so a failed launch is the only thing to
        // report.
        if (Kel_Process_Launch(viewer.c_str(), 1, args, 0, 0, 1) == -1)
            viewer_error("Unable to launch external system source",
                         ("viewer (" + viewer + ")").c_str(), nullptr);
    } else {
        viewer_error(("Viewer type (" + type + ") is an unknown type of").c_str(),
                     "external system source viewer.", nullptr);
    }
}

extern "C" void esys_dbl_left(void) {
    KEL_FN("esys_dbl_left");
    // A press that changed the selection is undone by toggling once more, so opening the source
    // leaves the selection as it was before that press.
    if (EsdI_Select_State_Ptr && EsdI_Select_State_Ptr->changed_by_press == 1)
        esys_select_state_toggle_selection(EsdI_Select_State_Ptr);
    if (esys_model_find(&Hux_Point)) esys_source_view();
}

/* ========================================================================
** Middle-button tool action
*/
static void middle_ruv_action(void) {
    // Neither the model nor its attribute object is tested here; esys_middle_click does that
    // before calling.
    EsdT_Model *m = EsdI_Model_Ptr;
    obj_attrlist_pubrefs_update(m->attr_obj);
    // The point is copied before the toolkit calls below, so the action gets the position of the
    // click even if Hux_Point moves meanwhile.
    HuxT_Point at = Hux_Point;
    // An action bound to the middle button is preferred and the default action is the fallback.
    // With neither, the function returns before the list is made, so there is nothing to free.
    const char *action = Hux_Env_Ruv_Object_Action_By_Shortcut_Get("esbase", "sw_middle");
    if (!action) action = Hux_Env_Ruv_Object_Action_By_Shortcut_Get("esbase", "<DEFAULT>");
    if (!action) return;
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) return;
    Obj_Object_Description_Create(m->attr_obj, "esbase", "esbase", list);
    Hux_Ruv_Action_Perform(Hux_Point_Pack(at.x, at.y), action, list); /* the toolkit's now */
}

extern "C" int esys_middle_click(void) {
    KEL_FN("esys_middle_click");
    if (EsdI_Model_Ptr && EsdI_Model_Ptr->attr_obj && esys_model_find(&Hux_Point))
        middle_ruv_action();
    return 0;
}

/* ========================================================================
** "Model Interface"
*/
struct Intf_State {
    // The model the dialog was opened on. OK writes to this one, even when another window has
    // become current since.
    EsdT_Model *model;
    EsdT_Env_State *env;
};

// Clears the environment's pointer only while it still names this dialog, so that the next request
// can open a new one, then frees the state that esys_dbox_attrib_hints allocated. The environment
// must still exist at this point, which is why esys_close destroys the dialog before freeing it.
static int intf_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    auto *state = static_cast<Intf_State *>(Hux_Dbox_State_Get(d));
    if (state && state->env && state->env->intf_dbox == d) state->env->intf_dbox = nullptr;
    Kel_Free_Memory(state);
    return 1;
}

extern "C" void esys_dbox_attrib_hints(void) {
    KEL_FN("esys_dbox_attrib_hints");
    EsdT_Env_State *env = EsdI_Env_State_Ptr;
    // One dialog for each environment: while intf_dbox is set, a further request does nothing.
    if (!env || env->intf_dbox) return;
    auto *state = static_cast<Intf_State *>(Kel_Alloc_Memory(sizeof(Intf_State)));
    if (!state) return;
    *state = Intf_State{env->model, env};
    HuxT_Bbox rect = {0, 0, 530, 254};
    HuxT_Dbox *d = Hux_Dbox_Create("Model Interface", &rect, 2065, state);
    if (!d) {
        // intf_destroy is not attached yet, so the state has to be freed by hand here.
        Kel_Free_Memory(state);
        return;
    }
    env->intf_dbox = d;
    // From here on the state belongs to the dialog and is freed through intf_destroy.
    Hux_Dbox_Action_Set(d, 6, intf_destroy);
    HuxT_Bbox lb = {10, 10, 75, 34}, ab = {85, 11, 520, 200}, cb = {350, 220, 430, 244},
              ob = {450, 220, 520, 244};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("l_comments", &lb, 0, "Comments:"));
    Hux_Dbox_Ctl_Add(
        d, Hux_Ctl_Edit_Area_Create("comments", &ab, 22, 2147483647, env->model->comments));
    HuxT_Control *cancel =
        Hux_Ctl_Button_Create("cancel", &cb, 0, "Cancel", esys_attr_edit_close_op);
    Hux_Ctl_Strings_Set(cancel, "Cancel Changes", nullptr, nullptr, nullptr);
    Hux_Dbox_Ctl_Add(d, cancel);
    HuxT_Control *ok = Hux_Ctl_Button_Create("ok", &ob, 0, "OK", esys_attr_edit_save_op);
    Hux_Ctl_Strings_Set(ok, "Accept Changes", nullptr, nullptr, nullptr);
    Hux_Dbox_Ctl_Add(d, ok);
    Hux_Dbox_Ctl_Default_Set(d, ok);
    Hux_Dbox_Show(d);
}

// Replaces the model's comment lines with those of the edit area, closes the dialog and marks the
// model changed.
extern "C" int esys_attr_edit_save_op(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    auto *state = static_cast<Intf_State *>(Hux_Dbox_State_Get(d));
    if (!state) return 1;
    auto *lines = static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "comments")));
    // Taken out of the state now, because destroying the dialog below frees the state while the
    // model is still needed for its flags.
    EsdT_Model *m = state->model;
    if (m->comments && lines) {
        Kel_Textlist_Lines_Dealloc(m->comments);
        for (int i = 0; i < Kel_Textlist_Count(lines); i++)
            Kel_Textlist_Append(m->comments, Kel_Textlist_Line_Get(lines, i));
    }
    Hux_Dbox_Destroy(d);
    /* The model held in the dialog is marked changed itself, whichever
    ** window is current and whatever the toolkit's unsave reaches. */
    m->saved = 0;
    m->backed_up = 0;
    Hux_Tool_Unsave();
    return 1;
}

// The edited text goes with the dialog; the model's comments and its saved flag are not touched.
extern "C" int esys_attr_edit_close_op(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}
