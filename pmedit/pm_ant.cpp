/*
** This is the implementation of the antenna pattern editor (kind 1): an
** antenna's gain in dB over two angles, held as N phi planes, plane i at
** phi = i x 180 / N degrees holding 2N samples of gain over theta from 0
** to 360 - 180 / N.  One plane is shown as the graph; under it the whole
** pattern is a surface of the toolkit's three-dimensional view, and right
** of the surface two menus step through the planes ("phi plane ops.") and
** turn and scale the view ("3d view ops.").  The pattern is kept as a
** framed typed file of kind 17 (docs/antenna-pattern-file.md).
**
** Whatever replaces the planes (a read, a reset, a resolution change)
** closes the graph's window before it shows a plane again, so that one
** graph window is up at a time, and reopens the view's record for the new
** planes.  Every operation that reaches the planes checks that there are
** some: after memory ran out for the default pattern there are none.
*/
#include "pm_int.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
/* Degrees to radians, as the pattern's surface has always used it. */
constexpr double kDegToRad = 0.0174532922;
constexpr int kDefaultPlanes = 36;
constexpr int kDefaultAngle = 30;
constexpr int kViewColor = 63;

const char *const kViewMenuTitle = "3d view ops.";
const char *const kSliceMenuTitle = "phi plane ops.";
const char *const kPlaneMenuTitle = "phi plane";

std::string with_name(const char *format, const char *name) {
    char text[512];
    std::snprintf(text, sizeof text, format, name);
    return text;
}

std::string angle_entry(int angle) {
    char text[64];
    std::snprintf(text, sizeof text, "rot.angle : (%d)", angle);
    return text;
}

/* ------------------------------------------------------------------------
** The menus.  Each open menu has a state of its own holding its dialog;
** the state goes when the menu closes (its close procedure) or its dialog
** goes any other way (its destroy action), whichever comes first.
*/
struct Menu_State {
    PmT_Model *model;
    HuxT_Dbox *menu;
    int which;
};

std::vector<Menu_State *> &menus() {
    static std::vector<Menu_State *> open;
    return open;
}

Menu_State *menu_find(const PmT_Model *m, int which) {
    for (Menu_State *s : menus())
        if (s->model == m && s->which == which) return s;
    return nullptr;
}

/* Forgets and frees the state (false when it was gone already). */
bool menu_state_release(Menu_State *state) {
    auto &open = menus();
    auto it = std::find(open.begin(), open.end(), state);
    if (it == open.end()) return false;
    open.erase(it);
    delete state;
    return true;
}

int menu_destroy_action(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    for (Menu_State *s : menus())
        if (s->menu == dbox) {
            menu_state_release(s);
            break;
        }
    return 0;
}

/* The state of a live model's menu, or null. */
PmT_Model *menu_model(void *state) {
    auto *s = static_cast<Menu_State *>(state);
    auto &open = menus();
    if (std::find(open.begin(), open.end(), s) == open.end()) return nullptr;
    return pm_model_alive(s->model) ? s->model : nullptr;
}

/* Closes the model's menu of that kind, if it is up. */
void menu_close(const PmT_Model *m, int which) {
    if (Menu_State *s = menu_find(m, which)) {
        HuxT_Dbox *dbox = s->menu;
        menu_state_release(s);
        Hux_Dbox_Destroy(dbox);
    }
}

HuxT_Dbox *menu_open(PmT_Model *m, int which, int point, const std::vector<std::string> &entries,
                     const char *title, HuxT_List_Select_Proc select, HuxT_Client_Proc close,
                     int visible, int width) {
    menu_close(m, which);
    KelT_Textlist *lines = Kel_Textlist_Create();
    if (!lines) return nullptr;
    for (const std::string &e : entries) Kel_Textlist_Append(lines, e.c_str());
    auto *state = new Menu_State{m, nullptr, which};
    HuxT_Dbox *menu = Hux_Menu_Dbox_Create_Generic(point, lines, 1, visible, title, select, close,
                                                   state, nullptr, width);
    Kel_Textlist_Lines_Dealloc(lines);
    Kel_Textlist_Destroy(lines);
    if (!menu) {
        delete state;
        return nullptr;
    }
    state->menu = menu;
    menus().push_back(state);
    Hux_Dbox_Action_Set(menu, 6, menu_destroy_action);
    Hux_Dbox_Show(menu);
    return menu;
}

void menu_close_proc(void *state) {
    KEL_FN("pm_ant_menu_close");
    menu_state_release(static_cast<Menu_State *>(state));
}

/* The "rot.angle (deg)>" prompt: the menu's model and area index travel
** in the toolkit's state. */
void pm_assign_rot_angle(void) {
    KEL_FN("pm_assign_rot_angle");
    HuxT_State *st = Hux_State_Ptr();
    if (!st) return;
    auto *m = static_cast<PmT_Model *>(st->client);
    const int area = static_cast<int>(reinterpret_cast<intptr_t>(st->word[1]));
    Hux_Dealloc_State();
    if (!pm_model_alive(m)) return;
    /* Not checked: a text that is no whole number gives what the OS layer's
    ** conversion gives. */
    m->rot3d_angle = Kel_Str_To_Int(Hux_String);
    if (HuxT_Dbox *menu = Hux_Dbox_Area_Index_To_Ptr(area))
        Hux_Menu_Dbox_Entry_Refresh(menu, 5, angle_entry(m->rot3d_angle).c_str());
}

/* A cancelled prompt gives its state back too. */
void pm_cancel_rot_angle(void) {
    KEL_FN("pm_cancel_rot_angle");
    if (Hux_State_Ptr()) Hux_Dealloc_State();
}

void pm_process_3d_menu(int row, const char *, void *state) {
    KEL_FN("pm_process_3d_menu");
    PmT_Model *m = menu_model(state);
    if (!m || !m->model_3d.open) return;
    Trel_Set_Model(&m->model_3d);
    switch (row) {
    case 0: Trel_Zoom_In(2.0); break;
    case 1: Trel_Zoom_Out(2.0); break;
    case 2: Trel_Rotate_X(m->rot3d_angle); break;
    case 3: Trel_Rotate_Y(m->rot3d_angle); break;
    case 4: Trel_Rotate_Z(m->rot3d_angle); break;
    case 5: {
        HuxT_Dbox *menu = static_cast<Menu_State *>(state)->menu;
        const int point = Hux_Dbox_Next_Point(menu);
        P = HuxT_Point{static_cast<short>(Hux_Point_X(point)), static_cast<short>(Hux_Point_Y(point))};
        HuxT_State *st = Hux_Alloc_State();
        if (!st) return;
        st->client = m;
        st->word[1] = reinterpret_cast<void *>(static_cast<intptr_t>(Hux_Dbox_Ptr_To_Area_Index(menu)));
        Hux_Prompt_Open("rot.angle (deg)>", point, "", pm_assign_rot_angle, pm_cancel_rot_angle,
                        Kel_Vnop, 1);
        break;
    }
    default: break;
    }
}

void pm_assign_slice(int row, const char *, void *state) {
    KEL_FN("pm_assign_slice");
    if (PmT_Model *m = menu_model(state)) pm_ant_3d_slice_set(m, row);
}

void pm_process_slice_menu(int row, const char *, void *state) {
    KEL_FN("pm_process_slice_menu");
    PmT_Model *m = menu_model(state);
    if (!m) return;
    if (row == 0) pm_inc_plane(m);
    else if (row == 1) pm_dec_plane(m);
    else if (row == 2 && m->phi_plane_array) {
        std::vector<std::string> entries;
        for (int i = 0; i < m->num_phi_planes; i++) {
            char angle[KELC_NUM_TEXT_SIZE];
            entries.push_back(std::string(Kel_Str_From_Double(i * (180.0 / m->num_phi_planes),
                                                              angle)) +
                              " deg.");
        }
        menu_open(m, PMC_ANT_MENU_PLANE, Hux_Dbox_Next_Point(static_cast<Menu_State *>(state)->menu),
                  entries, kPlaneMenuTitle, pm_assign_slice, menu_close_proc, 6, 25);
    }
}

/* The two menus right of the view, placed from its display box. */
void menus_open(PmT_Model *m) {
    if (m->ed_mode != PMC_KIND_ANTENNA) return;
    const HuxT_Bbox &box = m->model_3d.display_box;
    menu_open(m, PMC_ANT_MENU_VIEW, Hux_Point_Pack(box.x2 + 20, box.y1),
              {"zoom in", "zoom out", "rotate x", "rotate y", "rotate z", angle_entry(m->rot3d_angle)},
              kViewMenuTitle, pm_process_3d_menu, menu_close_proc, 6, 13);
    menu_open(m, PMC_ANT_MENU_SLICE, Hux_Point_Pack(box.x2 + 225, box.y1),
              {"increase plane", "decrease plane", "set plane"}, kSliceMenuTitle,
              pm_process_slice_menu, menu_close_proc, 3, 13);
}

/* ------------------------------------------------------------------------
** Planes
*/
/* The planes and what is made of them freed: the graph's window first,
** the surface's points and record, the "phi plane" menu of the old
** planes. */
void planes_release(PmT_Model *m) {
    pm_graph_close(m);
    menu_close(m, PMC_ANT_MENU_PLANE);
    Kel_Free_Memory(m->points_3d);
    m->points_3d = nullptr;
    Trel_Free_Model(&m->model_3d);
    pm_mem_plane_array_free(m->phi_plane_array, m->num_phi_planes);
    m->phi_plane_array = nullptr;
    m->num_phi_planes = 0;
    m->current_plane = 0;
    m->Function_Ptr = nullptr;
}

/* Everything the antenna editor holds: its menus and planes. */
void release(PmT_Model *m) {
    menu_close(m, PMC_ANT_MENU_VIEW);
    menu_close(m, PMC_ANT_MENU_SLICE);
    planes_release(m);
}

std::string plane_label(const PmT_Model *m, int plane_index) {
    char text[128];
    std::snprintf(text, sizeof text, "gain (theta) (db) | phi = %g (deg)",
                  plane_index * 180.0 / m->num_phi_planes);
    return text;
}

/* The default pattern, the surface and its view drawn. */
int default_pattern(PmT_Model *m) {
    if (pm_ant_3d_init(m) != 1) return -1;
    pm_ant_3d_gfx_init(m);
    pm_ant_draw_3d_view(m);
    return 1;
}

int smooth(PmT_Model *m) { return m->phi_plane_array ? pm_pdf_mod_smooth(m) : -1; }

BimT_Model *to_db(PmT_Model *m) {
    return m->phi_plane_array ? bim_pat_model_to_db(m->num_phi_planes, m->phi_plane_array)
                              : nullptr;
}

void view_draw(PmT_Model *m) {
    pm_ant_3d_set_view_area(m);
    pm_ant_draw_3d_view(m);
}

int write_and_update(void *model) { return eds_write_and_update(PmI_Kind_Ant.editor, model); }

} // namespace

const PmT_Kind PmI_Kind_Ant = {
    .mode = PMC_KIND_ANTENNA,
    .editor = pm_editor(PMC_PAT_FILE_KIND, "Antenna Pattern"),
    .stores = 1,
    .read = pm_ant_3d_read,
    .write = pm_ant_3d_write,
    .model_write = pm_ant_3d_model_write,
    .clear = pm_ant_3d_clear,
    .normalize = pm_ant_3d_normalize,
    .smooth = smooth,
    .to_db = to_db,
    .graph = 1,
    .full_turn = 1,
    .edits = 1,
    .ord_floor = -kInf,
    .ord_ceiling = kInf,
    .res_label = "Number Of Phi Planes:",
    .resample = pm_ant_3d_resample,
    .view_draw = view_draw,
    .release = release,
};

HuxT_Dbox *pm_ant_3d_menu_of(const PmT_Model *m, int which) {
    Menu_State *s = menu_find(m, which);
    return s ? s->menu : nullptr;
}

/* ========================================================================
** Planes: the default pattern, showing one, stepping
*/
int pm_ant_3d_init(PmT_Model *m) {
    KEL_FN("pm_ant_3d_init");
    const int n = kDefaultPlanes;
    PmT_Function *planes = pm_function_array_alloc(n);
    if (!planes) return -1;
    for (int k = 0; k < n; k++)
        if (pm_function_init(&planes[k], 0.0, -20.0, 30.0, 180.0 / n, 2 * n) != 1) {
            pm_mem_plane_array_free(planes, k);
            return -1;
        }
    m->phi_plane_array = planes;
    m->num_phi_planes = n;
    pm_ant_3d_plane_install(m, n / 2);
    pm_function_draw(m);
    m->rot3d_angle = kDefaultAngle;
    if (HuxT_Dbox *menu = pm_ant_3d_menu_of(m, PMC_ANT_MENU_VIEW))
        Hux_Menu_Dbox_Entry_Refresh(menu, 5, angle_entry(m->rot3d_angle).c_str());
    return 1;
}

int pm_ant_3d_plane_install(PmT_Model *m, int plane_index) {
    KEL_FN("pm_ant_3d_plane_install");
    if (!m->phi_plane_array || plane_index < 0 || plane_index >= m->num_phi_planes) return -1;
    pm_graph_close(m); /* one graph window at a time */
    PmT_Function *f = &m->phi_plane_array[plane_index];
    m->Function_Ptr = f;
    m->current_plane = plane_index;
    m->Abc_Lb = 0.0;
    m->Abc_Ub = 360.0;
    m->Ord_Lb = f->y_min;
    m->Ord_Ub = f->y_max;
    const int box[4] = {0, 0, Hux_Tool_Width(), (Hux_Tool_Height() - 20) / 2};
    pm_panel_init(m, box, "theta (deg)", plane_label(m, plane_index).c_str(),
                  "Antenna Pattern Table");
    if (m->panel && m->panel->window)
        Hux_Dbox_Help_Card_Set(m->panel->window, "edit_antenna_panel");
    if (pm_vector_sync(m, f) != 1) return -1;
    m->Ord_Ub = f->y_max;
    pm_graph_bounds_set(m);
    pm_unbind(m);
    return 1;
}

namespace {

void plane_step(PmT_Model *m, int to) {
    if (m->phi_plane_array) {
        Hux_Sensarea_Init_Move_Suppress();
        pm_ant_3d_plane_install(m, to);
        pm_function_draw(m);
    }
    Hux_Restore_Button();
}

} // namespace

void pm_inc_plane(PmT_Model *m) {
    KEL_FN("pm_inc_plane");
    const int n = m->num_phi_planes;
    plane_step(m, n > 0 ? (m->current_plane + 1) % n : 0);
}

void pm_dec_plane(PmT_Model *m) {
    KEL_FN("pm_dec_plane");
    const int n = m->num_phi_planes;
    plane_step(m, m->current_plane > 0 ? m->current_plane - 1 : n - 1);
}

void pm_ant_3d_slice_set(PmT_Model *m, int plane_index) {
    if (m->phi_plane_array && plane_index >= 0 && plane_index < m->num_phi_planes) {
        pm_ant_3d_plane_install(m, plane_index);
        pm_function_draw(m);
    }
    menu_close(m, PMC_ANT_MENU_PLANE);
}

/* ========================================================================
** The surface
*/
int pm_transform_pattern(PmT_Model *m, double *min_gain, double *max_gain) {
    KEL_FN("pm_transform_pattern");
    const int n = m->num_phi_planes;
    const PmT_Function *planes = m->phi_plane_array;
    const int cols = 2 * n;
    if (!planes || n < 1) {
        Kel_Free_Memory(m->points_3d);
        m->points_3d = nullptr;
        return -1;
    }
    /* Whatever changes the planes' count frees the buffer (a read, a reset,
    ** a resolution change): one that is there is of these planes, and is
    ** filled anew. */
    if (!m->points_3d) {
        m->points_3d = static_cast<double(*)[3]>(
            Kel_Alloc_Memory(sizeof(double[3]) * static_cast<size_t>(n) * cols));
        if (!m->points_3d) return -1;
    }
    double(*points)[3] = m->points_3d;
    double lo = planes[0].y_min, hi = planes[0].y_max;
    for (int i = 1; i < n; i++) {
        lo = std::min(lo, planes[i].y_min);
        hi = std::max(hi, planes[i].y_max);
    }
    /* theta comes from the sample's index, not from the plane's abscissa;
    ** the angles' sines and cosines are those of each plane and each
    ** sample, the same for every point that shares one. */
    std::vector<double> sin_t(static_cast<size_t>(cols)), cos_t(static_cast<size_t>(cols));
    for (int j = 0; j < cols; j++) {
        const double theta = j * 360.0 / cols * kDegToRad;
        sin_t[j] = std::sin(theta);
        cos_t[j] = std::cos(theta);
    }
    for (int i = 0; i < n; i++) {
        const double phi = i * 180.0 / n * kDegToRad;
        const double sp = std::sin(phi), cp = std::cos(phi);
        const PmT_Function &f = planes[i];
        const int have = f.values ? std::min(f.num_samples, cols) : 0;
        double(*row)[3] = points + static_cast<size_t>(i) * cols;
        for (int j = 0; j < cols; j++) {
            const double r = (j < have ? f.values[j] : lo) - lo;
            if (r < 0) {
                row[j][0] = row[j][1] = row[j][2] = 0.0;
                continue;
            }
            row[j][0] = r * sp * cos_t[j];
            row[j][1] = -r * sp * sin_t[j];
            row[j][2] = r * cp;
        }
    }
    *min_gain = lo;
    *max_gain = hi;
    return 1;
}

void pm_ant_3d_set_view_area(PmT_Model *m) {
    int left = 10, bottom = (Hux_Tool_Height() - 20) / 2 - 10, right = Hux_Tool_Width() - 10;
    if (m->panel) {
        left = m->panel->stored_rect.left;
        right = m->panel->stored_rect.right;
        bottom = m->panel->stored_rect.bottom;
    }
    const int top = bottom + 10;
    const int side = std::max(0, std::min((right - left) / 2, Hux_Tool_Height() - top - 10));
    const HuxT_Rect square = {static_cast<short>(left), static_cast<short>(top),
                              static_cast<short>(side), static_cast<short>(side)};
    rect_to_bbox(&square, &m->model_3d.display_box);
    Trel_Set_Display_Area(&m->model_3d, &m->model_3d.display_box);
}

void pm_ant_draw_3d_view(PmT_Model *m) {
    KEL_FN("pm_ant_draw_3d_view");
    if (!m->model_3d.open) return;
    double lo = 0, hi = 0;
    if (pm_transform_pattern(m, &lo, &hi) != 1) return;
    const double d = hi - lo;
    const int n = m->num_phi_planes, cols = 2 * n;
    Trel_Set_Model(&m->model_3d);
    Trel_Set_View_Volume(d, -d, d, -d, d, -d);
    Trel_Reset_Model();
    for (int k = 0; k < n * cols; k++) Trel_Add_Point(m->points_3d[k]);
    for (int i = 0; i + 1 < n; i++)
        for (int j = 0; j < cols; j++) {
            const int next = (j + 1) % cols;
            Trel_Add_Polygon(i * cols + j, i * cols + next, (i + 1) * cols + next,
                             (i + 1) * cols + j);
        }
    Trel_Refresh();
}

void pm_ant_3d_gfx_init(PmT_Model *m) {
    KEL_FN("pm_ant_3d_gfx_init");
    Trel_Init();
    TrelT_Model &v = m->model_3d;
    if (!m->phi_plane_array || Trel_Open_Model(&v, m->num_phi_planes, 2 * m->num_phi_planes) != 1)
        return;
    pm_ant_3d_set_view_area(m);
    const double axes[6][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}};
    std::memcpy(v.axes, axes, sizeof axes);
    const char *labels[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; a++) std::strncpy(v.axis_labels[a], labels[a], TRELC_LABEL_SIZE);
    Trel_Set_Model_Color(&v, kViewColor);
    v.flag = 1;
}

/* ========================================================================
** Normalising, clearing and the resolution change
*/
void pm_ant_3d_normalize(PmT_Model *m) {
    KEL_FN("pm_ant_3d_normalize");
    const int n = m->num_phi_planes;
    if (!m->phi_plane_array) return;
    double sum = 0;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < m->phi_plane_array[i].num_samples; j++)
            sum += m->phi_plane_array[i].values[j];
    const double mean = sum / (2.0 * n * n);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < m->phi_plane_array[i].num_samples; j++)
            m->phi_plane_array[i].values[j] -= mean;
    if (m->trace && m->Function_Ptr) {
        VeT_Vector &d = m->trace->data;
        const int count = std::min(d.length, m->Function_Ptr->num_samples);
        if (d.ordinates) std::memcpy(d.ordinates, m->Function_Ptr->values, sizeof(double) * count);
        Ve_Set_Extrema(&d);
    }
    pm_function_draw(m);
    pm_ant_draw_3d_view(m);
}

void pm_ant_3d_clear(PmT_Model *m) {
    KEL_FN("pm_ant_3d_clear");
    planes_release(m);
    pm_graph_work_free(m);
    default_pattern(m);
}

int pm_ant_3d_resample(PmT_Model *m, int n) {
    KEL_FN("pm_ant_3d_resample");
    const int n0 = m->num_phi_planes;
    PmT_Function *old = m->phi_plane_array;
    auto fail = [](const char *line1, const char *line2) {
        Hux_Restore_Button();
        Kel_Ring(1);
        Hux_Msg(2, line1, line2, "");
        return -1;
    };
    if (!old || n0 < 1) {
        Hux_Restore_Button();
        return -1;
    }
    if (n > PMC_PAT_PLANES_MAX) return fail("Resolution change failed.", "At most 1800 phi planes.");
    PmT_Function *planes = pm_function_array_alloc(n);
    if (!planes) return fail("Resolution change failed.", "Not enough memory available.");
    const PmT_Model kept = *m;
    /* The source plane and sample of each new one, as the angles truncate:
    ** in integers, so that an angle that falls exactly on an old plane or
    ** sample takes it (in floating point 14 -> 14 would take plane 10 for
    ** plane 11). */
    for (int i = 0; i < n; i++) {
        const PmT_Function &src = old[static_cast<long long>(i) * n0 / n];
        if (pm_function_init(&planes[i], 0.0, src.y_min, src.y_max, 180.0 / n, 2 * n) != 1) {
            pm_mem_plane_array_free(planes, i);
            return fail("Resolution change failed.", "Not enough memory available.");
        }
        for (int j = 0; j < 2 * n; j++) {
            const long long at = static_cast<long long>(j) * n0 / n;
            planes[i].values[j] = at < src.num_samples ? src.values[at] : 0.0;
        }
    }
    const int current = static_cast<int>(static_cast<long long>(m->current_plane) * n / n0);
    m->phi_plane_array = planes;
    m->num_phi_planes = n;
    m->current_plane = current;
    m->Function_Ptr = &planes[current];
    if (pm_vector_sync(m, m->Function_Ptr) != 1) {
        pm_mem_plane_array_free(planes, n);
        *m = kept;
        pm_vector_sync(m, m->Function_Ptr); /* the old plane back in the graph */
        return fail("Resolution change failed.", "Not enough memory available.");
    }
    if (m->trace) Kel_Str_Dyn_Replace(&m->trace->vert_label, plane_label(m, current).c_str());
    pm_mem_plane_array_free(old, n0);
    menu_close(m, PMC_ANT_MENU_PLANE); /* it lists the old planes */
    Trel_Free_Model(&m->model_3d);
    Kel_Free_Memory(m->points_3d);
    m->points_3d = nullptr;
    pm_ant_3d_gfx_init(m);
    return 1;
}

/* ========================================================================
** Initialisation, reading and writing
*/
extern "C" int pm_ant_3d_init_env(void) {
    KEL_FN("pm_ant_3d_init_env");
    if (!pm_init_common(PMC_KIND_ANTENNA)) return -1;
    PmT_Model *m = Pmptr;
    if (default_pattern(m) != 1) return -1;
    menus_open(m);
    Hux_Tool_Active_Tfile_Type_Set(PMC_PAT_FILE_KIND);
    m->saved = 1;
    m->backed_up = 1;
    pm_draw_header(m);
    return 1;
}

int pm_ant_3d_read(const char *mdl_name) {
    KEL_FN("pm_ant_3d_read");
    PmT_Model *m = Pmptr;
    if (!m || !mdl_name) return -1;
    const std::string name = mdl_name; /* it may be the model's own name */
    Kel_Tfile_Unlock(PMC_PAT_FILE_KIND, m->name, &m->locked);
    std::snprintf(m->name, sizeof m->name, "%s", name.c_str());
    planes_release(m);
    KelT_File *file = Kel_Tfile_Open(KELC_TFILE_READ, PMC_PAT_FILE_KIND, name.c_str(), nullptr,
                                     KELC_TFILE_FRAMED);
    /* A file that is there but does not read leaves the default pattern
    ** unnamed: a save must not write it over the file. */
    const bool there = Kel_Tfile_Exists(PMC_PAT_FILE_KIND, name.c_str()) == 1;
    int n = 0;
    PmT_Function *planes = nullptr;
    const bool opened = file != nullptr;
    const bool read = opened && pm_pat_model_read_from_file(file, &n, &planes) == 1;
    if (opened) Kel_Tfile_Close(file);
    if (!read) {
        if (!opened && !there)
            Hux_Msg(2, "Unable to open antenna pattern file", name.c_str(), " ");
        else Hux_Msg(2, "Unable to read antenna pattern file", name.c_str(), " ");
        if (there) std::snprintf(m->name, sizeof m->name, "unnamed");
        if (default_pattern(m) == 1) pm_draw_header(m);
        return -1;
    }
    m->phi_plane_array = planes;
    m->num_phi_planes = n;
    pm_draw_header(m);
    if (Kel_Tfile_Lock(PMC_PAT_FILE_KIND, m->name, &m->locked) != 1) m->locked = 0;
    if (m->locked == 0) {
        Kel_Ring(1);
        Hux_Msg(1, with_name("Antenna pattern (%s) is read-only.", m->name).c_str(), nullptr,
                nullptr);
    }
    pm_ant_3d_gfx_init(m);
    pm_ant_3d_plane_install(m, n / 2);
    pm_function_draw(m);
    pm_ant_draw_3d_view(m);
    m->saved = 1;
    m->backed_up = 1;
    return 1;
}

/* A print that fails, or the close, makes the write fail: the old file
** then stays as it was.  A plane the reader would refuse (a gain that is
** no number) is said before the file is opened. */
int pm_ant_3d_model_write(void *pmptr) {
    KEL_FN("pm_ant_3d_model_write");
    auto *m = static_cast<PmT_Model *>(pmptr);
    if (!m || !m->phi_plane_array) return -1;
    for (int i = 0; i < m->num_phi_planes; i++)
        if (const char *why = pm_function_write_refusal(&m->phi_plane_array[i])) {
            const std::string plane = "plane " + std::to_string(i) + ": " + why;
            Kel_Error_Print(2, KelS_Program_Name, "Antenna pattern not written:", m->name,
                            plane.c_str());
            return -1;
        }
    KelT_File *file = Kel_Tfile_Open(KELC_TFILE_WRITE, PMC_PAT_FILE_KIND, m->name, &m->locked,
                                     KELC_TFILE_FRAMED);
    if (!file) return -1;
    bool ok = Kel_File_Ptbl_Write_Int(file, m->num_phi_planes) == 1;
    for (int i = 0; ok && i < m->num_phi_planes; i++)
        ok = pm_function_write_to_file(file, &m->phi_plane_array[i]) == 1;
    if (!ok) {
        Kel_File_Abort(file);
        return -1;
    }
    return Kel_Tfile_Update_Close(file, PMC_PAT_FILE_KIND, 1) == 1 ? 1 : -1;
}

/* Only a write that succeeded makes the model saved. */
int pm_ant_3d_write(const char *mdl_name, void *) {
    KEL_FN("pm_ant_3d_write");
    return eds_write_confirm(PmI_Kind_Ant.editor, mdl_name, write_and_update);
}

/* ========================================================================
** Quitting
*/
static void pm_ant_3d_quit_core(void) {
    KEL_FN("pm_ant_3d_quit_core");
    pm_quit_core_of(PmI_Kind_Ant);
}

extern "C" void pm_ant_3d_quit(void) {
    KEL_FN("pm_ant_3d_quit");
    pm_quit_of(PmI_Kind_Ant, pm_ant_3d_quit_core);
}

extern "C" int pm_ant_3d_quit_check(void) {
    KEL_FN("pm_ant_3d_quit_check");
    return pm_quit_check_of(PmI_Kind_Ant);
}
