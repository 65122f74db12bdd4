/*
** This is the implementation of the link model editor (kind 6): a link
** model (PmT_Link_Model of the model utilities: keywords, comments, the
** icon of each link type it supports, documentation, model attributes, the
** attribute interface and a self-description), kept as a file of typed-file
** kind 50 (docs/link-model-file.md).  It has no graph: its view is the link
** model edit dialog (pm_lnk_dbox.cpp), which works on copies that a save,
** a disk store and code generation move into the link model first.
**
** A write refreshes what other editors read of the file: the link model
** depot forgets the name (the skeleton's write, with the depot in the
** kind's EdsT_Editor), and the self-description database is told it is
** out of date once for each file that was new to it or whose
** self-description was accepted since (the link-read flag).
*/
#include "pm_int.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "cavo.h"
#include "selfdesc_dbox.h"
#include "zor.h"

namespace {

PmT_Env_State *env_of_model(const PmT_Model *m) {
    return m && PmI_Env_State_Ptr && PmI_Env_State_Ptr->model == m ? PmI_Env_State_Ptr : nullptr;
}

/* The writer of backups and of the disk store: the link model as it is,
** what is only in the edit dialog left out. */
int model_write(void *pmptr) {
    auto *m = static_cast<PmT_Model *>(pmptr);
    if (!m || !m->link_model) return -1;
    return pm_lnk_model_write(m->link_model, m->name, &m->locked);
}

/* The edit dialog's copies into the link model: 1, or -1 when its values
** do not validate (the dialog said so).  Without a dialog there is
** nothing to move. */
int prepare(PmT_Env_State *env) {
    if (!env || !env->link_dbox) return 1;
    return pm_lnk_pr_attr_edit_save(env->link_dbox);
}

BimT_Model *to_db(PmT_Model *m) { return bim_lnk_model_to_db(m->link_model); }

/* What the link model editor holds besides the link model: its edit
** dialog and its model attribute dialog, closed when the model goes and
** before it is read or emptied (closing every dialog of the tool leaves
** them to their owner). */
void release(PmT_Model *m) {
    if (m->link_model && m->link_model->model_attr_dbox) {
        HuxT_Dbox *d = m->link_model->model_attr_dbox;
        m->link_model->model_attr_dbox = nullptr;
        Hux_Dbox_Destroy(d);
    }
    if (PmT_Env_State *env = pm_env_of(m); env && env->link_dbox) Hux_Dbox_Destroy(env->link_dbox);
}

EdsT_Editor link_editor() {
    EdsT_Editor e = pm_editor(NTC_LINK_MODEL_FILE_KIND, "Link Model");
    e.depot = &YarI_Link_Model_Depot;
    e.write_file = model_write;
    return e;
}

/* The model attribute dialog's answers, for the link model it was opened
** on while that model lives. */
PmT_Model *attrs_owner(void *state) {
    auto *m = static_cast<PmT_Model *>(state);
    return pm_model_alive(m) && m->ed_mode == PMC_KIND_LINK ? m : nullptr;
}

/* The list the dialog hands back becomes the model attributes, and the
** edit dialog shows them at once: true.  A list holding a number the file
** would not keep (a bound or a default that is no number) is refused with
** a message, the model attributes as they were: false. */
bool attrs_store(PmT_Model *m, KelT_Ll_Desc *attr_list) {
    PmT_Link_Model *lm = m->link_model;
    lm->model_attr_dbox = nullptr;
    if (!attr_list || attr_list == lm->model_attrs) return true;
    /* The new list holds the old one's definitions and the added ones. */
    char why[OBJC_TEXT_SIZE];
    if (pm_lnk_model_attrs_check(attr_list, why) != 1) {
        for (int i = 0; i < attr_list->count; i++)
            if (Kel_Ll_Position_Of(lm->model_attrs, attr_list->items[i]) < 0)
                obj_attr_def_destroy(static_cast<AttrT_Def *>(attr_list->items[i]));
        Kel_Ll_Destroy(attr_list);
        std::string line = why; /* "a bound of attribute (rate) ...": a sentence */
        line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
        Hux_Msg(2, (line + ".").c_str(), "The model attributes are not changed.", nullptr);
        return false;
    }
    Kel_Ll_Destroy(lm->model_attrs);
    lm->model_attrs = attr_list;
    pm_lnk_dbox_attrs_refresh(pm_env_of(m));
    return true;
}

/* The link model's model attribute dialog, one at a time; a new model
** attribute may take no name the interface shows nor one of a link's. */
void attrs_open(void) {
    PmT_Model *m = Pmptr;
    PmT_Env_State *env = PmI_Env_State_Ptr;
    PmT_Link_Model *lm = m ? m->link_model : nullptr;
    if (!lm || !env) return;
    if (lm->model_attr_dbox) {
        Hux_Msg(1, "The model attr. dialog box is already open", nullptr, nullptr);
        return;
    }
    obj_attrdlist_pubrefs_update(lm->model_attrs);
    KelT_Textlist *names = Kel_Textlist_Create();
    for (int i = 0; names && i < lm->intf_descs->count; i++)
        Kel_Textlist_Append_Unique(names,
                                   static_cast<ObjT_Attr_Intf_Desc *>(lm->intf_descs->items[i])->attr_name);
    if (names) nt_attr_inst_attrs_names_get(240, names);
    if (!env->attr_dboxes) env->attr_dboxes = Kel_Ll_Create();
    mdl_attr_dbox_setup_invalid_list(env->attr_dboxes, names); /* takes names */
    lm->model_attr_dbox =
        mdl_attrs_edit_dbox_open(lm->model_attrs, env->attr_dboxes, pm_lnk_edit_mdl_attrs_ok,
                                 pm_lnk_edit_mdl_attrs_cancel, m);
}

/* A failed read leaves the model empty, "unnamed" and saved, so that a
** Save asks a name rather than write the empty model over the file. */
int read_file(const char *mdl_name) { return pm_lnk_read_confirm(mdl_name); }

int write_file(const char *mdl_name, void *state) { return pm_lnk_write_confirm(mdl_name, state); }

} // namespace

const PmT_Kind PmI_Kind_Lnk = {
    .mode = PMC_KIND_LINK,
    .editor = link_editor(),
    .stores = 1,
    .read = read_file,
    .write = write_file,
    .model_write = model_write,
    .prepare = prepare,
    .clear = pm_lnk_clear,
    .to_db = to_db,
    .attrs_open = attrs_open,
    .release = release,
};

/* ========================================================================
** The model attribute dialog's answers
*/
void pm_lnk_edit_mdl_attrs_ok(void *state_ptr, KelT_Ll_Desc *attr_list) {
    KEL_FN("pm_lnk_edit_mdl_attrs_ok");
    PmT_Model *m = attrs_owner(state_ptr);
    if (!m) return Kel_Ll_Destroy(attr_list); /* its definitions went with the model */
    if (attrs_store(m, attr_list)) pm_model_changed(m);
}

void pm_lnk_edit_mdl_attrs_cancel(void *state_ptr, KelT_Ll_Desc *attr_list) {
    KEL_FN("pm_lnk_edit_mdl_attrs_cancel");
    PmT_Model *m = attrs_owner(state_ptr);
    if (!m) return Kel_Ll_Destroy(attr_list);
    attrs_store(m, attr_list);
}

/* ========================================================================
** Start, read, write, clear
*/
extern "C" int pm_lnk_init_env(void) {
    KEL_FN("pm_lnk_init_env");
    if (!pm_init_common(PMC_KIND_LINK)) return 1;
    PmT_Model *m = Pmptr;
    pm_lnk_dbox_attrib_hints();
    Hux_Restore_Button();
    Hux_Tool_Active_Tfile_Type_Set(NTC_LINK_MODEL_FILE_KIND);
    m->saved = 1;
    m->backed_up = 1;
    pm_draw_header(m);
    return 1;
}

int pm_lnk_read_confirm(const char *name) {
    KEL_FN("pm_lnk_read_confirm");
    PmT_Model *m = Pmptr;
    if (!m || !name || m->ed_mode != PMC_KIND_LINK) return -1;
    const std::string chosen = name; /* it may be the model's own name */
    Kel_Tfile_Unlock(NTC_LINK_MODEL_FILE_KIND, m->name, &m->locked);
    release(m); /* the dialogs on the old contents */
    pm_lnk_model_contents_dealloc(m->link_model);
    Hux_Close_All_Areas(0);
    const int rc = pm_lnk_model_read(m->link_model, chosen.c_str(), &m->locked);
    if (rc == 1) {
        std::snprintf(m->name, sizeof m->name, "%s", chosen.c_str());
        if (m->locked == 0) {
            char line[PMC_NAME_SIZE + 64];
            std::snprintf(line, sizeof line, "Link model (%s) is read-only.", m->name);
            Kel_Ring(1);
            Hux_Msg(1, line, nullptr, nullptr);
        }
        m->link_read = 1;
    } else {
        std::snprintf(m->name, sizeof m->name, "unnamed");
        m->locked = 0;
        m->new_file = 1;
    }
    m->saved = 1;
    m->backed_up = 1;
    Hux_Restore_Button();
    pm_lnk_dbox_attrib_hints();
    pm_draw_header(m);
    return rc == 1 ? 1 : -1;
}

int pm_lnk_model_write_and_update_cache(void *pmptr) {
    KEL_FN("pm_lnk_model_write_and_update_cache");
    return eds_write_and_update(PmI_Kind_Lnk.editor, pmptr);
}

/* Values that do not validate stop the save: the dialog said why, and the
** model stays unsaved with its file untouched. */
int pm_lnk_write_confirm(const char *name, void *) {
    KEL_FN("pm_lnk_write_confirm");
    PmT_Model *m = Pmptr;
    if (!m || !name) return -1;
    if (prepare(env_of_model(m)) != 1) {
        Hux_Restore_Button();
        return -1;
    }
    return eds_write_confirm(PmI_Kind_Lnk.editor, name, pm_lnk_model_write_and_update_cache);
}

static void pm_lnk_model_clear_confirm(PmT_Model *m) {
    KEL_FN("pm_lnk_model_clear_confirm");
    release(m);
    Hux_Close_All_Areas(0);
    pm_lnk_model_reset(m->link_model);
    Hux_Reset();
    Hux_Restore_Button();
    m->saved = 1;
    m->backed_up = 1;
    m->link_read = 0;
}

void pm_lnk_clear(PmT_Model *m) {
    KEL_FN("pm_lnk_clear");
    if (!m || m->ed_mode != PMC_KIND_LINK) return;
    pm_lnk_model_clear_confirm(m);
    pm_lnk_dbox_attrib_hints();
}

/* ========================================================================
** Self-description
*/
namespace {

int pm_dbox_accept(SelfdescT_Base *selfdesc_ptr, HuxT_Dbox *, void *accept_state_ptr, int) {
    KEL_FN("pm_dbox_accept");
    auto *m = static_cast<PmT_Model *>(accept_state_ptr);
    if (!pm_model_alive(m) || m->ed_mode != PMC_KIND_LINK || !m->link_model ||
        !m->link_model->selfdesc)
        return -1;
    if (Selfdesc_Base_Transfer(m->link_model->selfdesc, selfdesc_ptr) != 1) return -1;
    pm_model_changed(m);
    return 1;
}

void pm_dbox_selfdesc_created(HuxT_Dbox *, void *) {}

/* On a copy, editable, with the priority and without Inherit; a second
** one may open beside the first.  Its answer goes to the model it was
** opened on (closed meanwhile: refused). */
void pm_dbox_selfdesc(PmT_Model *m) {
    SelfdescT_Base *copy = Selfdesc_Base_Copy(m->link_model->selfdesc);
    if (!copy) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to open the self-description.", nullptr);
        return;
    }
    /* The dialog works on a copy of its own of what it is given. */
    Selfdesc_Dbox_Selfdesc_Editdbox_Open(m->name, m, pm_dbox_accept, nullptr,
                                         pm_dbox_selfdesc_created, copy, nullptr, SELFDESCC_PRIORITY);
    Selfdesc_Base_Destroy(copy);
}

} // namespace

extern "C" void pm_lnk_selfdesc_open(void) {
    KEL_FN("pm_lnk_selfdesc_open");
    if (!Pmptr || Pmptr->ed_mode != PMC_KIND_LINK) return;
    pm_dbox_selfdesc(Pmptr);
    Hux_Restore_Button();
}

/* ========================================================================
** Quitting
*/
static void pm_lnk_quit_core(void) {
    KEL_FN("pm_lnk_quit_core");
    PmT_Model *m = Pmptr;
    if (!m) return;
    Kel_Tfile_Unlock(NTC_LINK_MODEL_FILE_KIND, m->name, &m->locked);
    release(m);
    Hux_Close_All_Areas(0);
    pm_lnk_model_reset(m->link_model);
    zor_tool_close(PmI_Env_State_Ptr);
}

extern "C" void pm_lnk_quit(void) {
    KEL_FN("pm_lnk_quit");
    eds_quit(PmI_Kind_Lnk.editor, pm_lnk_quit_core, pm_lnk_model_write_and_update_cache);
}

extern "C" int pm_lnk_quit_check(void) {
    KEL_FN("pm_lnk_quit_check");
    return pm_quit_check_of(PmI_Kind_Lnk);
}
