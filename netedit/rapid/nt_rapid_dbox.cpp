/*
** The nine dialogs of rapid configuration as static description records,
** the one procedure that builds a dialog from a record, the relative
** layout rules that place every control from the toolkit's character
** width, the field readers and the plain popups' item lists.
*/
#include <stdio.h>
#include <string.h>

#include "rapid/nt_rapid.h"
#include "rapid/nt_swiz.h"

/* ========================================================================
** Description records
*/
#define NONE_HELP nullptr
// The division is right for a true array only; a pointer would compile and give a wrong count, so
// keep this macro for names such as bounds_pool whose size is visible.
#define COUNT(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))

namespace {
// Shared by the seven topology dialogs. The text is wider than an ordinary button caption, which
// is why its button gets 160 units from nt_rapid_modify_keywords_button instead of 80.
const char *const kSelect = "Select Models...";
const char *const kSelectHelp = "Select models to use";
const char *const kCancelHelp = "Cancel Operation";
} // namespace

/* The top dialog. */
static NtT_Rapid_Template_Button NtI_Rapid_TOP_Button[] = {
    {"ok", nullptr, "OK...", nt_rapid_top_ok, "Continue Configuration Process", "Invoke Operation"},
    {"random", nullptr, "Seed...", nt_rapid_top_random, NONE_HELP, "Specify Seed"},
    {"cancel", nullptr, "Cancel", nt_rapid_top_cancel, NONE_HELP, kCancelHelp}};
// The null in each row is the bounds slot. desc_bind fills it, so a record can't be built into a
// placed dialog until nt_rapid_bounds_calc has run.
static NtT_Rapid_Template_Label NtI_Rapid_TOP_Label[] = {
    {"l_config", nullptr, 2, "Configuration"}};
// The third member is called each time the dialog is created and must return a new list, because
// nt_rapid_dbox_create destroys that list afterwards.
static NtT_Rapid_Template_Popup_Enum NtI_Rapid_TOP_Popup_Enum[] = {
    {"p_type", nullptr, nt_rapid_top_tl_proc, "Specify Network Type", "Choose Type"}};

/* The seed dialog. */
static NtT_Rapid_Template_Button NtI_Rapid_Random_Button[] = {
    {"ok", nullptr, "OK", nt_rapid_random_ok, NONE_HELP, "Accept Seed"},
    {"random", nullptr, "Generate", nt_rapid_random_generate,
     "Automatically Provide a Random Value", "Invoke Operation"},
    {"cancel", nullptr, "Cancel", nt_rapid_random_cancel, NONE_HELP, "Cancel Seed"}};
// The leading and trailing blanks count towards the width. layout_seed measures the same 13
// characters from its own copy of the string, so change both together.
static NtT_Rapid_Template_Label NtI_Rapid_Random_Label[] = {
    {"l_seed", nullptr, 2, "        Seed "}};
// Initial values are text, not numbers, since they go straight into an edit field and are parsed
// when a reader such as nt_rapid_int_get asks for them.
static NtT_Rapid_Template_Field NtI_Rapid_Random_Field[] = {{"f_seed", nullptr, "1"}};

/* The ring dialog. */
static NtT_Rapid_Template_Button NtI_Rapid_Ring_Button[] = {
    {"ok", nullptr, "OK", nt_rapid_ring_ok, "Create Ring With Specified Parameters", "Create Ring"},
    {"cancel", nullptr, "Cancel", nt_rapid_ring_cancel, NONE_HELP, kCancelHelp},
    {"select_models", nullptr, kSelect, nt_rapid_select_models, NONE_HELP, kSelectHelp}};
// Names are the keys layout_ring uses to find a box, so renaming a row here means renaming it
// there too. The number is passed on as the label's style.
static NtT_Rapid_Template_Label NtI_Rapid_Ring_Label[] = {
    {"l_models", nullptr, 0, "MODELS"},       {"l_node_model", nullptr, 2, "Node Model"},
    {"l_link_model", nullptr, 2, "Link Model"}, {"l_number", nullptr, 2, "Number"},
    {"l_type", nullptr, 2, "Type"},           {"l_placement", nullptr, 0, "PLACEMENT"},
    {"l_center", nullptr, 0, "Center"},       {"l_x", nullptr, 2, "X "},
    {"l_y", nullptr, 2, "Y "},                {"l_radius", nullptr, 2, "Radius "}};
// The radius starts at 50 and the centre at 0, 0. Row order sets the order in which the fields are
// added to the dialog, while their position comes from layout_ring.
static NtT_Rapid_Template_Field NtI_Rapid_Ring_Field[] = {{"f_number", nullptr, "5"},
                                                          {"f_x", nullptr, "0"},
                                                          {"f_y", nullptr, "0"},
                                                          {"f_radius", nullptr, "50"}};
static NtT_Rapid_Template_Popup_Enum NtI_Rapid_Ring_Popup_Enum[] = {
    {"link_type", nullptr, nt_rapid_link_type_tl_proc_none, "Specify Link Type", "Choose Type"}};
// Building the control uses the name, box, initial entry, callback and help strings; the three
// integers play no part in nt_rapid_dbox_create. The names have blanks, which sets them apart from
// label names such as l_node_model in the shared look-up.
static NtT_Rapid_Template_Popup_Mft NtI_Rapid_Ring_Popup_Mft[] = {
    {"node model", nullptr, "NONE", 6, 49, 1, nullptr, NONE_HELP, "Specify Node Model"},
    {"link model", nullptr, "NONE", 50, 51, 1, nt_rapid_ring_link_model_select, NONE_HELP,
     "Specify Link Model"}};

/* The star dialog. */
static NtT_Rapid_Template_Button NtI_Rapid_Star_Button[] = {
    {"ok", nullptr, "OK", nt_rapid_star_ok, "Create Star with Specified Parameters", "Create Star"},
    {"cancel", nullptr, "Cancel", nt_rapid_star_cancel, NONE_HELP, kCancelHelp},
    {"select_models", nullptr, kSelect, nt_rapid_select_models, NONE_HELP, kSelectHelp}};
// "Periphery Node Model" is the longest text in the left column, and layout_star takes the width
// of that column from it. A longer label needs that measure changed as well.
static NtT_Rapid_Template_Label NtI_Rapid_Star_Label[] = {
    {"l_models", nullptr, 0, "MODELS"},
    {"l_cen_node_model", nullptr, 2, "Center Node Model"},
    {"l_per_node_model", nullptr, 2, "Periphery Node Model"},
    {"l_number", nullptr, 2, "Number"},
    {"l_link_model", nullptr, 2, "Link Model"},
    {"l_placement", nullptr, 0, "PLACEMENT"},
    {"l_center", nullptr, 0, "Center"},
    {"l_x", nullptr, 2, "X "},
    {"l_y", nullptr, 2, "Y "},
    {"l_radius", nullptr, 2, "Radius "}};
static NtT_Rapid_Template_Field NtI_Rapid_Star_Field[] = {{"f_number", nullptr, "5"},
                                                          {"f_x", nullptr, "0"},
                                                          {"f_y", nullptr, "0"},
                                                          {"f_radius", nullptr, "50"}};
// All three callbacks are null, so nt_rapid_dbox_create installs no selection action on these
// popups.
static NtT_Rapid_Template_Popup_Mft NtI_Rapid_Star_Popup_Mft[] = {
    {"cen node model", nullptr, "NONE", 6, 49, 1, nullptr, "Specify Center Node Model",
     "Choose Model"},
    {"per node model", nullptr, "NONE", 6, 49, 1, nullptr, "Specify Periphery Node Model",
     "Choose Model"},
    {"link model", nullptr, "NONE", 50, 51, 3, nullptr, "Specify Link Model", "Choose Model"}};

/* The bus dialog. */
static NtT_Rapid_Template_Button NtI_Rapid_Bus_Button[] = {
    {"ok", nullptr, "OK", nt_rapid_bus_ok, "Create Bus with Specified Parameters", "Create Bus"},
    {"cancel", nullptr, "Cancel", nt_rapid_bus_cancel, NONE_HELP, "Cancel Creation"},
    {"select_models", nullptr, kSelect, nt_rapid_select_models, NONE_HELP, kSelectHelp}};
// Several texts carry trailing blanks, so the letters stand off from the field on the right. "Bus
// " and "Tap  " are both five characters long, which lets layout_bus measure one for both.
static NtT_Rapid_Template_Label NtI_Rapid_Bus_Label[] = {
    {"l_models", nullptr, 0, "MODELS"},        {"l_node_model", nullptr, 2, "Node Model"},
    {"l_link_model", nullptr, 2, "Link Model"}, {"l_number", nullptr, 2, "Number"},
    {"l_tap_model", nullptr, 2, "Tap Model"},  {"l_placement", nullptr, 0, "PLACEMENT"},
    {"l_head", nullptr, 0, "Head of bus"},     {"l_size", nullptr, 0, "    Size"},
    {"l_x", nullptr, 2, "X  "},                {"l_y", nullptr, 2, "Y  "},
    {"l_bus_len", nullptr, 2, "Bus  "},        {"l_tap_len", nullptr, 2, "Tap  "}};
static NtT_Rapid_Template_Field NtI_Rapid_Bus_Field[] = {{"f_number", nullptr, "5"},
                                                         {"f_x", nullptr, "0"},
                                                         {"f_y", nullptr, "0"},
                                                         {"f_bus_len", nullptr, "50"},
                                                         {"f_tap_len", nullptr, "50"}};
// The two orientation boxes have a callback and style 1; the four side boxes have style 0 and no
// callback. layout_bus puts c_top and c_bot under c_horiz, and c_left and c_right under c_vert.
static NtT_Rapid_Template_Checkbox NtI_Rapid_Bus_Checkbox[] = {
    {"c_horiz", nullptr, 1, "Horizontal", nt_rapid_bus_horiz_select,
     "Place Bus with Horizonal Orientation", "Pick Orientation"},
    {"c_vert", nullptr, 1, "Vertical", nt_rapid_bus_vert_select,
     "Place Bus with Vertical Orientation", "Pick Orientation"},
    {"c_top", nullptr, 0, "Top of bus", nullptr, "Place Nodes above Bus", "Choose Option"},
    {"c_bot", nullptr, 0, "Bottom of bus", nullptr, "Place Nodes below Bus", "Choose Option"},
    {"c_left", nullptr, 0, "Left of bus", nullptr, "Place Nodes to left of Bus", "Choose Option"},
    {"c_right", nullptr, 0, "Right of bus", nullptr, "Place Nodes to right of Bus",
     "Choose Option"}};
static NtT_Rapid_Template_Popup_Mft NtI_Rapid_Bus_Popup_Mft[] = {
    {"node model", nullptr, "NONE", 6, 49, 1, nullptr, "Specify Node Mode", "Choose Model"},
    {"link model", nullptr, "NONE", 50, 51, 5, nullptr, "Specify Link Mode", "Choose Model"},
    {"tap model", nullptr, "NONE", 50, 51, 4, nullptr, "Specify Tap Mode", "Choose Model"}};

/* The tree dialog. */
static NtT_Rapid_Template_Button NtI_Rapid_Tree_Button[] = {
    {"ok", nullptr, "OK", nt_rapid_tree_ok, "Create Tree with Specified Parameters", "Create Tree"},
    {"cancel", nullptr, "Cancel", nt_rapid_tree_cancel, NONE_HELP, kCancelHelp},
    {"select_models", nullptr, kSelect, nt_rapid_select_models, NONE_HELP, kSelectHelp}};
// "Intermediate Node Model", with 23 characters, sets the left column of layout_tree. The two
// headings l_splits and l_size start with blanks to shift their text inside a box that begins at a
// label's left edge.
static NtT_Rapid_Template_Label NtI_Rapid_Tree_Label[] = {
    {"l_models", nullptr, 0, "MODELS"},
    {"l_node_model", nullptr, 2, "Intermediate Node Model"},
    {"l_leaf_node_model", nullptr, 2, "Leaf Node Model"},
    {"l_link_model", nullptr, 2, "Link Model"},
    {"l_splits", nullptr, 0, "  Splits per Level"},
    {"l_levels", nullptr, 2, "Levels"},
    {"l_min", nullptr, 2, "Min "},
    {"l_max", nullptr, 2, "Max "},
    {"l_placement", nullptr, 0, "PLACEMENT"},
    {"l_root", nullptr, 0, "Center of Tree"},
    {"l_size", nullptr, 0, "  Size"},
    {"l_x", nullptr, 2, "X "},
    {"l_y", nullptr, 2, "Y "},
    {"l_width", nullptr, 2, "Width "},
    {"l_height", nullptr, 2, "Height "}};
// The order is levels, then splits, then placement. Minimum and maximum both start at 4, so an
// untouched dialog describes an even split at each level.
static NtT_Rapid_Template_Field NtI_Rapid_Tree_Field[] = {
    {"f_levels", nullptr, "3"}, {"f_min", nullptr, "4"},    {"f_max", nullptr, "4"},
    {"f_x", nullptr, "0"},      {"f_y", nullptr, "0"},      {"f_width", nullptr, "50"},
    {"f_height", nullptr, "50"}};
static NtT_Rapid_Template_Popup_Mft NtI_Rapid_Tree_Popup_Mft[] = {
    {"node model", nullptr, "NONE", 6, 49, 1, nullptr, "Specify Node Model", "Choose Model"},
    {"leaf node model", nullptr, "NONE", 6, 49, 1, nullptr, "Specify Leaf Node Model",
     "Choose Model"},
    {"link model", nullptr, "NONE", 50, 51, 3, nullptr, "Specify Link Model", "Choose Model"}};

/* The full mesh dialog. */
static NtT_Rapid_Template_Button NtI_Rapid_Full_Button[] = {
    {"ok", nullptr, "OK", nt_rapid_full_ok, "Create a Full Mesh with the Specified Parameters",
     "Create Mesh"},
    {"cancel", nullptr, "Cancel", nt_rapid_full_cancel, NONE_HELP, kCancelHelp},
    {"select_models", nullptr, kSelect, nt_rapid_select_models, NONE_HELP, kSelectHelp}};
static NtT_Rapid_Template_Label NtI_Rapid_Full_Label[] = {
    {"l_models", nullptr, 0, "MODELS"},       {"l_node_model", nullptr, 2, "Node Model"},
    {"l_link_model", nullptr, 2, "Link Model"}, {"l_number", nullptr, 2, "Number"},
    {"l_placement", nullptr, 0, "PLACEMENT"}, {"l_center", nullptr, 0, "Center"},
    {"l_x", nullptr, 2, "X "},                {"l_y", nullptr, 2, "Y "},
    {"l_radius", nullptr, 2, "Radius "}};
static NtT_Rapid_Template_Field NtI_Rapid_Full_Field[] = {{"f_number", nullptr, "5"},
                                                          {"f_x", nullptr, "0"},
                                                          {"f_y", nullptr, "0"},
                                                          {"f_radius", nullptr, "50"}};
static NtT_Rapid_Template_Popup_Mft NtI_Rapid_Full_Popup_Mft[] = {
    {"node model", nullptr, "NONE", 6, 49, 1, nullptr, "Specify Node Model", "Choose Model"},
    {"link model", nullptr, "NONE", 50, 51, 3, nullptr, "Specify Link Model", "Choose Model"}};

/* The randomized mesh dialog. */
static NtT_Rapid_Template_Button NtI_Rapid_Rand_Button[] = {
    {"ok", nullptr, "OK", nt_rapid_rand_ok, "Create a Random Mesh with the Specified Parameters",
     "Create Mesh"},
    {"cancel", nullptr, "Cancel", nt_rapid_rand_cancel, NONE_HELP, kCancelHelp},
    {"select_models", nullptr, kSelect, nt_rapid_select_models, NONE_HELP, kSelectHelp}};
// This record has two l_min/l_max rows beyond the ring's labels, and the heading l_conns above
// them. "Minimum " and "Maximum " are eight characters, which fits the width layout_rand measures
// from "PLACEMENT".
static NtT_Rapid_Template_Label NtI_Rapid_Rand_Label[] = {
    {"l_models", nullptr, 0, "MODELS"},
    {"l_node_model", nullptr, 2, "Node Model"},
    {"l_link_model", nullptr, 2, "Link Model"},
    {"l_number", nullptr, 2, "Number"},
    {"l_type", nullptr, 2, "Type"},
    {"l_placement", nullptr, 0, "PLACEMENT"},
    {"l_center", nullptr, 0, "Center"},
    {"l_x", nullptr, 2, "X "},
    {"l_y", nullptr, 2, "Y "},
    {"l_radius", nullptr, 2, "Radius "},
    {"l_conns", nullptr, 0, "Number of Connections per Node"},
    {"l_min", nullptr, 2, "Minimum "},
    {"l_max", nullptr, 2, "Maximum "}};
static NtT_Rapid_Template_Field NtI_Rapid_Rand_Field[] = {
    {"f_number", nullptr, "5"}, {"f_x", nullptr, "0"},   {"f_y", nullptr, "0"},
    {"f_radius", nullptr, "50"}, {"f_min", nullptr, "50"}, {"f_max", nullptr, "50"}};
static NtT_Rapid_Template_Popup_Enum NtI_Rapid_Rand_Popup_Enum[] = {
    {"link_type", nullptr, nt_rapid_link_type_tl_proc_none, "Specify Link Type", "Choose Type"}};
// The link model popup has a callback and the node model popup has none, as in the ring dialog,
// which has a link_type popup too.
static NtT_Rapid_Template_Popup_Mft NtI_Rapid_Rand_Popup_Mft[] = {
    {"node model", nullptr, "NONE", 6, 49, 1, nullptr, "Specify Node Model", "Choose Model"},
    {"link model", nullptr, "NONE", 50, 51, 1, nt_rapid_rand_link_model_select,
     "Specify Link Model", "Choose Model"}};

/* The unconnected net dialog. */
static NtT_Rapid_Template_Button NtI_Rapid_Unco_Button[] = {
    {"ok", nullptr, "OK", nt_rapid_unco_ok,
     "Create Unconnected Network with the Specified Parameters", "Create Network"},
    {"cancel", nullptr, "Cancel", nt_rapid_unco_cancel, NONE_HELP, kCancelHelp},
    {"select_models", nullptr, kSelect, nt_rapid_select_models, NONE_HELP, kSelectHelp}};
// The placement here is given by the top left corner plus a width and height, so layout_unco uses
// size_row and not circle_row.
static NtT_Rapid_Template_Label NtI_Rapid_Unco_Label[] = {
    {"l_models", nullptr, 0, "MODELS"},       {"l_node_model", nullptr, 2, "Node Model"},
    {"l_node_type", nullptr, 2, "Node Type"}, {"l_number", nullptr, 2, "Number"},
    {"l_placement", nullptr, 0, "PLACEMENT"}, {"l_topleft", nullptr, 0, "Top Left"},
    {"l_size", nullptr, 0, "  Size"},         {"l_x", nullptr, 2, "X "},
    {"l_y", nullptr, 2, "Y "},                {"l_width", nullptr, 2, "Width "},
    {"l_height", nullptr, 2, "Height "}};
static NtT_Rapid_Template_Field NtI_Rapid_Unco_Field[] = {{"f_number", nullptr, "5"},
                                                          {"f_x", nullptr, "0"},
                                                          {"f_y", nullptr, "0"},
                                                          {"f_width", nullptr, "50"},
                                                          {"f_height", nullptr, "50"}};
static NtT_Rapid_Template_Popup_Enum NtI_Rapid_Unco_Popup_Enum[] = {
    {"node_type", nullptr, nt_rapid_link_type_tl_proc_none, "Specify Node Type", "Choose Type"}};
static NtT_Rapid_Template_Popup_Mft NtI_Rapid_Unco_Popup_Mft[] = {
    {"node model", nullptr, "NONE", 6, 49, 0, nt_rapid_unco_node_model_select,
     "Specify Node Model", "Choose Model"}};

// Pointers come first and the counts follow in the same order, so each count is derived from its
// own array and can't drift when a row is added. The {10, 10, 110, 110} box is handed to
// Hux_Dbox_Create; the layout functions place controls and don't change it.
#define RECORD(title, b, l, f, c, p, m, draw, style)                                              \
    {title,    b,        l,        f,        c,        p,        m,                               \
     COUNT_OR_0(b), COUNT_OR_0(l), COUNT_OR_0(f), COUNT_OR_0(c), COUNT_OR_0(p), COUNT_OR_0(m),   \
     draw,     {10, 10, 110, 110}, style, NTC_RAPID_HELP_CARD}
// The macro may be defined after RECORD because it is expanded where RECORD is used. decltype of a
// plain array name keeps its length, for instance NtT_Rapid_Template_Button[3], where a function
// argument would decay to a pointer.
#define COUNT_OR_0(a) ArrayCount<decltype(a)>::value

namespace {
// This general case serves whatever is not an array, which here means the type of nullptr. A count
// of 0 keeps the loops over that kind of control from touching the null pointer.
template <typename T> struct ArrayCount {
    static constexpr int value = 0;
};
// Matches when decltype yields a reference, as it does for a parenthesised name, so extra brackets
// around a macro argument don't turn the count into 0.
template <typename T, size_t N> struct ArrayCount<T (&)[N]> {
    static constexpr int value = static_cast<int>(N);
};
// Matches a plain array name, the form the records below use. NtI_Rapid_Bus_Checkbox, for example,
// gives 6.
template <typename T, size_t N> struct ArrayCount<T[N]> {
    static constexpr int value = static_cast<int>(N);
};
} // namespace
// This must stay nullptr: it both initialises the record's pointer and selects the ArrayCount case
// that gives 0.
#define NO_ARRAY nullptr

// The top dialog has no edit fields, checkboxes or model popups, so three of its six counts are 0.
NtT_Rapid_Template_Dbox NtI_Rapid_TOP_Dbox =
    RECORD("Rapid Configuration", NtI_Rapid_TOP_Button, NtI_Rapid_TOP_Label, NO_ARRAY, NO_ARRAY,
           NtI_Rapid_TOP_Popup_Enum, NO_ARRAY, nt_rapid_top_draw_hndl, 0x11);
// The one record with style 0x15; the other eight use 0x11.
NtT_Rapid_Template_Dbox NtI_Rapid_Random_Dbox =
    RECORD("Rapid Configuration:  Seed Selection", NtI_Rapid_Random_Button, NtI_Rapid_Random_Label,
           NtI_Rapid_Random_Field, NO_ARRAY, NO_ARRAY, NO_ARRAY, nt_rapid_random_draw_hndl, 0x15);
NtT_Rapid_Template_Dbox NtI_Rapid_Ring_Dbox =
    RECORD("Rapid Configuration: Ring", NtI_Rapid_Ring_Button, NtI_Rapid_Ring_Label,
           NtI_Rapid_Ring_Field, NO_ARRAY, NtI_Rapid_Ring_Popup_Enum, NtI_Rapid_Ring_Popup_Mft,
           nt_rapid_ring_draw_hndl, 0x11);
NtT_Rapid_Template_Dbox NtI_Rapid_Star_Dbox =
    RECORD("Rapid Configuration: Star", NtI_Rapid_Star_Button, NtI_Rapid_Star_Label,
           NtI_Rapid_Star_Field, NO_ARRAY, NO_ARRAY, NtI_Rapid_Star_Popup_Mft,
           nt_rapid_star_draw_hndl, 0x11);
// The one record with checkboxes, so the checkbox loops in desc_bind, the name look-up and
// nt_rapid_dbox_create do work just for this dialog.
NtT_Rapid_Template_Dbox NtI_Rapid_Bus_Dbox =
    RECORD("Rapid Configuration: Bus", NtI_Rapid_Bus_Button, NtI_Rapid_Bus_Label,
           NtI_Rapid_Bus_Field, NtI_Rapid_Bus_Checkbox, NO_ARRAY, NtI_Rapid_Bus_Popup_Mft,
           nt_rapid_bus_draw_hndl, 0x11);
NtT_Rapid_Template_Dbox NtI_Rapid_Tree_Dbox =
    RECORD("Rapid Configuration: Tree", NtI_Rapid_Tree_Button, NtI_Rapid_Tree_Label,
           NtI_Rapid_Tree_Field, NO_ARRAY, NO_ARRAY, NtI_Rapid_Tree_Popup_Mft,
           nt_rapid_tree_draw_hndl, 0x11);
NtT_Rapid_Template_Dbox NtI_Rapid_Full_Dbox =
    RECORD("Rapid Configuration: Full Mesh", NtI_Rapid_Full_Button, NtI_Rapid_Full_Label,
           NtI_Rapid_Full_Field, NO_ARRAY, NO_ARRAY, NtI_Rapid_Full_Popup_Mft,
           nt_rapid_full_draw_hndl, 0x11);
NtT_Rapid_Template_Dbox NtI_Rapid_Rand_Dbox =
    RECORD("Rapid Configuration: Randomized Mesh", NtI_Rapid_Rand_Button, NtI_Rapid_Rand_Label,
           NtI_Rapid_Rand_Field, NO_ARRAY, NtI_Rapid_Rand_Popup_Enum, NtI_Rapid_Rand_Popup_Mft,
           nt_rapid_rand_draw_hndl, 0x11);
NtT_Rapid_Template_Dbox NtI_Rapid_Unco_Dbox =
    RECORD("Rapid Configuration: Unconnected", NtI_Rapid_Unco_Button, NtI_Rapid_Unco_Label,
           NtI_Rapid_Unco_Field, NO_ARRAY, NtI_Rapid_Unco_Popup_Enum, NtI_Rapid_Unco_Popup_Mft,
           nt_rapid_unco_draw_hndl, 0x11);

// The position in this table is the dialog's index. The same index picks its row in
// nti_rapid_grooves, and the draw procedures have it as a literal, so reordering entries means
// changing nt_rapid_bounds_calc and those procedures as well.
NtT_Rapid_Template_Dbox *const NtI_Rapid_Dbox_Table[9] = {
    &NtI_Rapid_TOP_Dbox,  &NtI_Rapid_Random_Dbox, &NtI_Rapid_Ring_Dbox,
    &NtI_Rapid_Star_Dbox, &NtI_Rapid_Bus_Dbox,    &NtI_Rapid_Tree_Dbox,
    &NtI_Rapid_Full_Dbox, &NtI_Rapid_Rand_Dbox,   &NtI_Rapid_Unco_Dbox};

// nt_rapid_top_tl_proc reads up to the first entry with no characters, so new names go before the
// last entry and the array size grows with them. The blanks after "Bus" are part of the menu text.
const char *const NtI_Rapid_Type_String_List[8] = {
    "Bus  ", "Mesh, Full", "Mesh, Randomized", "Ring", "Star", "Tree", "Unconnected Net", ""};

// For each dialog index, [0] is the height of the line above PLACEMENT and [1] that of the line
// above the buttons. Rows 0 and 1 stay zero, because the top and seed dialogs draw no lines.
int nti_rapid_grooves[9][2];

/* ========================================================================
** Bounds storage and look-up
*/
namespace {
/* One box per control of the nine records, handed out on the first
** layout. */
HuxT_Bbox bounds_pool[192];
// Counts boxes handed out and never goes down. The nine records hold 171 controls (5, 5, 20, 20,
// 29, 28, 18, 25 and 21 in table order), which leaves 21 boxes spare for new ones.
int bounds_used = 0;

// A slot that already has a box keeps it, so repeated layouts reuse the same memory. With the pool
// used up the slot stays null, and the layout rules write through it without a test, so the pool
// must grow with the records.
void bounds_bind(HuxT_Bbox **slot) {
    if (!*slot && bounds_used < COUNT(bounds_pool)) *slot = &bounds_pool[bounds_used++];
}

// Covers all six kinds of control. A new kind of array in the record needs a loop here, or its
// boxes stay null.
void desc_bind(NtT_Rapid_Template_Dbox *d) {
    for (int i = 0; i < d->button_count; i++) bounds_bind(&d->buttons[i].bounds);
    for (int i = 0; i < d->label_count; i++) bounds_bind(&d->labels[i].bounds);
    for (int i = 0; i < d->field_count; i++) bounds_bind(&d->fields[i].bounds);
    for (int i = 0; i < d->checkbox_count; i++) bounds_bind(&d->checkboxes[i].bounds);
    for (int i = 0; i < d->popup_count; i++) bounds_bind(&d->popups[i].bounds);
    for (int i = 0; i < d->model_popup_count; i++) bounds_bind(&d->model_popups[i].bounds);
}

// Works for any record type that has a name and a bounds member. The first match ends the search,
// so a second item of the same name in one array is never reached.
template <typename T> HuxT_Bbox *find_in(T *items, int count, const char *name) {
    for (int i = 0; i < count; i++)
        if (strcmp(items[i].name, name) == 0) return items[i].bounds;
    // Null therefore means either an unknown name or an item that has not been bound yet.
    return nullptr;
}
} // namespace

// Searches the arrays one after another and returns the first box found, so a name must be unique
// across all kinds of control in a dialog, not just within its own array. With a count of 0 an
// array is skipped.
extern "C" HuxT_Bbox *nt_rapid_desc_bounds(NtT_Rapid_Template_Dbox *d, const char *name) {
    HuxT_Bbox *b = find_in(d->buttons, d->button_count, name);
    if (!b) b = find_in(d->labels, d->label_count, name);
    if (!b) b = find_in(d->fields, d->field_count, name);
    if (!b) b = find_in(d->checkboxes, d->checkbox_count, name);
    if (!b) b = find_in(d->popups, d->popup_count, name);
    if (!b) b = find_in(d->model_popups, d->model_popup_count, name);
    return b;
}

/* ========================================================================
** Layout rules
*/
static inline int mid(const HuxT_Bbox *r) { return (r->y1 + r->y2) / 2; }
// Takes left, top, right, bottom in the member order x1, y1, x2, y2. Vertical values grow
// downwards, so "below" in the rules means adding.
static inline void put(HuxT_Bbox *b, int l, int t, int r, int bt) { *b = {l, t, r, bt}; }

// Starts a row at the left margin of 10. With t = 10 and w = 85 the box is 10, 10, 95, 34; the
// height of 24 is shared by labels, popups, buttons and checkboxes.
extern "C" void nt_rapid_first_label(HuxT_Bbox *b, int t, int w) { put(b, 10, t, 10 + w, t + 24); }
// Copies both side edges of r, so one width set on the first label carries down the whole column.
// A box ending at 58 is followed by one at 68 to 92.
extern "C" void nt_rapid_below_label(HuxT_Bbox *b, const HuxT_Bbox *r) {
    put(b, r->x1, r->y2 + 10, r->x2, r->y2 + 34);
}
// Leaves no gap, for a first row directly under its heading: a heading at 10 to 34 gives 34 to 58.
extern "C" void nt_rapid_below_label_short(HuxT_Bbox *b, const HuxT_Bbox *r) {
    put(b, r->x1, r->y2, r->x2, r->y2 + 24);
}
// Keeps the left edge of r but takes its own width, for rows whose label is narrower or wider than
// the heading above. The gap is 4.
extern "C" void nt_rapid_below_label_size_short(HuxT_Bbox *b, const HuxT_Bbox *r, int w) {
    put(b, r->x1, r->y2 + 4, r->x1 + w, r->y2 + 28);
}
// Centres on r, so a label of 24 and a field of 22 line up by their middles. Beside a box at 34 to
// 58 the middle is 46 and the result is again 34 to 58.
extern "C" void nt_rapid_right_label(HuxT_Bbox *b, const HuxT_Bbox *r, int w) {
    put(b, r->x2 + 5, mid(r) - 12, r->x2 + 5 + w, mid(r) + 12);
}
// Fixes the right edge 5 units left of r and lets the width run leftwards, for rows built from the
// right edge of the dialog.
extern "C" void nt_rapid_left_label(HuxT_Bbox *b, const HuxT_Bbox *r, int w) {
    put(b, r->x1 - 5 - w, mid(r) - 12, r->x1 - 5, mid(r) + 12);
}
// Ends 4 units above r with the same left edge. It needs r placed first, so headings set this way
// come after the row they stand over.
extern "C" void nt_rapid_above_label_short(HuxT_Bbox *b, const HuxT_Bbox *r, int w) {
    put(b, r->x1, r->y1 - 28, r->x1 + w, r->y1 - 4);
}
// A gap of 5 and a fixed width of 60; the height of 22 is two less than a label's.
extern "C" void nt_rapid_right_field(HuxT_Bbox *b, const HuxT_Bbox *r) {
    put(b, r->x2 + 5, mid(r) - 11, r->x2 + 65, mid(r) + 11);
}
// Twice the width of the plain field, 120, which matches the width of a popup so that one can
// stand under the other.
extern "C" void nt_rapid_right_field_wide(HuxT_Bbox *b, const HuxT_Bbox *r) {
    put(b, r->x2 + 5, mid(r) - 11, r->x2 + 125, mid(r) + 11);
}
// The box r supplies just the vertical middle; the horizontal place comes from e, the right edge
// shared by the dialog's rows.
extern "C" void nt_rapid_last_field(HuxT_Bbox *b, const HuxT_Bbox *r, int e) {
    put(b, e - 60, mid(r) - 11, e, mid(r) + 11);
}
extern "C" void nt_rapid_left_field(HuxT_Bbox *b, const HuxT_Bbox *r) {
    put(b, r->x1 - 65, mid(r) - 11, r->x1 - 5, mid(r) + 11);
}
// Takes both side edges from r, which may also be a field: under f_number at 35 to 57 the popup
// gets 67 to 91 and the field's width.
extern "C" void nt_rapid_below_popup(HuxT_Bbox *b, const HuxT_Bbox *r) {
    put(b, r->x1, r->y2 + 10, r->x2, r->y2 + 34);
}
// A popup is 120 wide whatever its entries are, so a longer model name does not move the rest of
// the row.
extern "C" void nt_rapid_right_popup(HuxT_Bbox *b, const HuxT_Bbox *r) {
    put(b, r->x2 + 4, mid(r) - 12, r->x2 + 124, mid(r) + 12);
}
// Buttons are 80 wide and are placed from the right edge inwards, so this one must be set before
// those to its left.
extern "C" void nt_rapid_last_button(HuxT_Bbox *b, int t, int e) { put(b, e - 80, t, e, t + 24); }
extern "C" void nt_rapid_left_button(HuxT_Bbox *b, const HuxT_Bbox *r) {
    put(b, r->x1 - 90, r->y1, r->x1 - 10, r->y2);
}
// Same gap of 10 as the ordinary left button, but 160 wide.
extern "C" void nt_rapid_modify_keywords_button(HuxT_Bbox *b, const HuxT_Bbox *r) {
    put(b, r->x1 - 170, r->y1, r->x1 - 10, r->y2);
}
extern "C" void nt_rapid_below_ckbox(HuxT_Bbox *b, const HuxT_Bbox *r, int w) {
    put(b, r->x1, r->y2 + 8, r->x1 + w, r->y2 + 32);
}
// Moves the left edge in by 8 and leaves the right edge at r->x1 + w, so the box is w - 8 wide.
// With r->x1 = 10 and w = 208 it spans 18 to 218.
extern "C" void nt_rapid_below_ckbox_indent(HuxT_Bbox *b, const HuxT_Bbox *r, int w) {
    put(b, r->x1 + 8, r->y2 + 8, r->x1 + w, r->y2 + 32);
}
extern "C" void nt_rapid_right_ckbox(HuxT_Bbox *b, const HuxT_Bbox *r, int w) {
    put(b, r->x2 + 4, mid(r) - 12, r->x2 + 4 + w, mid(r) + 12);
}

/* ========================================================================
** Placement of every control
*/
namespace {
// Ties a record to the character width so that B("name") reads as the control's box. An unknown
// name gives null, which the rules dereference, so each name used in a layout function must exist
// in its record.
struct Layout {
    NtT_Rapid_Template_Dbox *d;
    // Width of one character as reported by Hux_Char_Area; all text widths in the layouts are
    // multiples of it.
    int cw;
    HuxT_Bbox *operator()(const char *name) const { return nt_rapid_desc_bounds(d, name); }
    // Counts characters without looking at their shape: "Node Model" with cw = 8 gives 80. Callers
    // add a few units as margin.
    int W(const char *s) const { return static_cast<int>(strlen(s)) * cw; }
};

/* The row of buttons of a topology dialog: "ok" at top t, right edge e,
** "cancel" and "select_models" to its left. */
void buttons_row(const Layout &B, int t, int e) {
    // The order matters because each button is placed from the one before. The row takes 80 + 10 +
    // 80 + 10 + 160 = 340 units, so select_models starts at e - 340.
    nt_rapid_last_button(B("ok"), t, e);
    nt_rapid_left_button(B("cancel"), B("ok"));
    nt_rapid_modify_keywords_button(B("select_models"), B("cancel"));
}

/* The centre row of the circle dialogs under the reference label: X, Y and
** the radius field at the right edge e. */
void circle_row(const Layout &B, const HuxT_Bbox *under, int e) {
    // Each call reads a box that an earlier one has set, so the sequence from l_x to f_y can't be
    // rearranged.
    nt_rapid_below_label_size_short(B("l_x"), under, B.W("X ") + 10);
    nt_rapid_right_field(B("f_x"), B("l_x"));
    nt_rapid_right_label(B("l_y"), B("f_x"), B.W("X ") + 10);
    nt_rapid_right_field(B("f_y"), B("l_y"));
    // The radius goes in from the right: the field first, pinned to e on the line of l_x, then its
    // label against the field.
    nt_rapid_last_field(B("f_radius"), B("l_x"), e);
    nt_rapid_left_label(B("l_radius"), B("f_radius"), B.W("Radius ") + 5);
}

/* The row under the reference label: X and Y fields, then two fields
** placed from the right edge e leftwards (far, then near), each with its
** label on its left, and the heading above the near label. */
struct Size_Row {
    // The two text members are used for measuring only; the caption itself comes from the label
    // record. "Far" is the pair at the right edge e, "near" the one to its left.
    const char *far_field, *far_label, *far_text, *near_field, *near_label, *near_text;
};
void size_row(const Layout &B, const HuxT_Bbox *under, int e, const Size_Row &r) {
    // The X and Y half runs left to right, as in circle_row; the second half starts again from e
    // and runs right to left.
    nt_rapid_below_label_size_short(B("l_x"), under, B.W("X ") + 10);
    nt_rapid_right_field(B("f_x"), B("l_x"));
    nt_rapid_right_label(B("l_y"), B("f_x"), B.W("X ") + 10);
    nt_rapid_right_field(B("f_y"), B("l_y"));
    // Four steps that each lean on the previous box: far field, far label, near field, near label.
    // Equal text lengths for both labels give the two pairs equal widths.
    nt_rapid_last_field(B(r.far_field), B("f_y"), e);
    nt_rapid_left_label(B(r.far_label), B(r.far_field), B.W(r.far_text) + 5);
    nt_rapid_left_field(B(r.near_field), B(r.far_label));
    nt_rapid_left_label(B(r.near_label), B(r.near_field), B.W(r.near_text) + 5);
    // Comes last because the heading starts at the near label's left edge, known just now, and
    // stretches to e over both pairs.
    nt_rapid_above_label_short(B("l_size"), B(r.near_label), e - B(r.near_label)->x1);
}

/* The MODELS band of two popups in a column and the number beside the
** first (label width from its text). */
void models_band(const Layout &B, const char *width_text, const char *number_text) {
    // The width given here is inherited by l_node_model and l_link_model, which keeps the popup
    // column straight. With cw = 8 and "Node Model" the labels span 10 to 95 and the popups 99 to
    // 219.
    nt_rapid_first_label(B("l_models"), 10, B.W(width_text) + 5);
    nt_rapid_below_label_short(B("l_node_model"), B("l_models"));
    nt_rapid_right_popup(B("node model"), B("l_node_model"));
    nt_rapid_below_label(B("l_link_model"), B("l_node_model"));
    nt_rapid_below_popup(B("link model"), B("node model"));
    // Stands beside the first popup row. number_text is the longest text planned for this second
    // label column, since a label put under l_number takes over its width.
    nt_rapid_right_label(B("l_number"), B("node model"), B.W(number_text) + 20);
    nt_rapid_right_field_wide(B("f_number"), B("l_number"));
}

// The right edge of 270 is fixed: three buttons of 80 with gaps of 10 then start exactly at the
// margin, 270 - 80 - 90 - 90 = 10. No groove heights are kept for this dialog.
void layout_top(const Layout &B) {
    nt_rapid_first_label(B("l_config"), 10, B.W("Configuration") + 5);
    nt_rapid_right_popup(B("p_type"), B("l_config"));
    nt_rapid_last_button(B("ok"), B("p_type")->y2 + 10, 270);
    nt_rapid_left_button(B("cancel"), B("ok"));
    nt_rapid_left_button(B("random"), B("cancel"));
}

// The field is 22 high and centred on the label, so it ends at 33 and the buttons start at 43. The
// row uses the same edge of 270 as the top dialog.
void layout_seed(const Layout &B) {
    nt_rapid_first_label(B("l_seed"), 10, B.W("        Seed ") + 5);
    nt_rapid_right_field_wide(B("f_seed"), B("l_seed"));
    nt_rapid_last_button(B("ok"), B("f_seed")->y2 + 10, 270);
    nt_rapid_left_button(B("cancel"), B("ok"));
    nt_rapid_left_button(B("random"), B("cancel"));
}

/* Ring and randomized mesh share the MODELS band. */
void models_band_typed(const Layout &B) {
    // l_type takes its width from l_number and link_type its width from f_number, so the second
    // column stays aligned. models_band must run first to set both.
    models_band(B, "Node Model", "Number");
    nt_rapid_below_label(B("l_type"), B("l_number"));
    nt_rapid_below_popup(B("link_type"), B("f_number"));
}

// Heights follow one after another: link_type ends at 91, the first groove is at 101, PLACEMENT
// starts at 111, Center at 135, the X row at 163, the second groove is at 197 and the buttons
// start at 207.
void layout_ring(const Layout &B, int g[2]) {
    models_band_typed(B);
    // The right end of the second column becomes the right edge for the radius field and the
    // buttons, so it must be read after the band is placed.
    int e = B("link_type")->x2;
    // The groove lies 10 below the band and the next heading 20 below it, so the line falls in the
    // middle of the gap.
    g[0] = B("link_type")->y2 + 10;
    nt_rapid_first_label(B("l_placement"), B("link_type")->y2 + 20, B.W("PLACEMENT") + 14);
    nt_rapid_below_label_short(B("l_center"), B("l_placement"));
    circle_row(B, B("l_center"), e);
    g[1] = B("l_radius")->y2 + 10;
    buttons_row(B, B("l_radius")->y2 + 20, e);
}

// There are two node models, so the band has three rows and does not use models_band. The number
// stands beside the second row, and f_number gives the right edge.
void layout_star(const Layout &B, int g[2]) {
    nt_rapid_first_label(B("l_models"), 10, B.W("Periphery Node Model") + 5);
    nt_rapid_below_label_short(B("l_cen_node_model"), B("l_models"));
    nt_rapid_right_popup(B("cen node model"), B("l_cen_node_model"));
    nt_rapid_below_label(B("l_per_node_model"), B("l_cen_node_model"));
    nt_rapid_below_popup(B("per node model"), B("cen node model"));
    nt_rapid_right_label(B("l_number"), B("per node model"), B.W("Number") + 20);
    nt_rapid_right_field_wide(B("f_number"), B("l_number"));
    nt_rapid_below_label(B("l_link_model"), B("l_per_node_model"));
    nt_rapid_below_popup(B("link model"), B("per node model"));
    int e = B("f_number")->x2;
    // Measured from the link model popup because that is the lowest row of this band.
    g[0] = B("link model")->y2 + 10;
    nt_rapid_first_label(B("l_placement"), B("link model")->y2 + 20, B.W("PLACEMENT") + 14);
    nt_rapid_below_label_short(B("l_center"), B("l_placement"));
    circle_row(B, B("l_center"), e);
    g[1] = B("l_radius")->y2 + 10;
    buttons_row(B, B("l_radius")->y2 + 20, e);
}

void layout_bus(const Layout &B, int g[2]) {
    // The second column is measured with "Tap Model", not "Number", since l_tap_model sits below
    // l_number and inherits its width.
    models_band(B, "Node Model", "Tap Model");
    nt_rapid_below_label(B("l_tap_model"), B("l_number"));
    nt_rapid_below_popup(B("tap model"), B("f_number"));
    int e = B("tap model")->x2;
    // This is the width of a checkbox, not of a character. Two boxes, the margin of 10 and the gap
    // of 4 end at 14 + 2 * cw, at least 11 short of e. With e = 441 each is 208 wide.
    int cw = (e - 25) / 2;
    g[0] = B("tap model")->y2 + 10;
    nt_rapid_first_label(B("l_placement"), B("tap model")->y2 + 20, B.W("PLACEMENT") + 14);
    nt_rapid_below_ckbox(B("c_horiz"), B("l_placement"), cw);
    nt_rapid_right_ckbox(B("c_vert"), B("c_horiz"), cw);
    // The side boxes are indented under their orientation. c_bot starts at the indented edge but
    // has the full width, so with cw = 208 it reaches from 18 to 226 and still ends before c_left
    // at 230.
    nt_rapid_below_ckbox_indent(B("c_top"), B("c_horiz"), cw);
    nt_rapid_below_ckbox(B("c_bot"), B("c_top"), cw);
    nt_rapid_below_ckbox_indent(B("c_left"), B("c_vert"), cw);
    nt_rapid_below_ckbox(B("c_right"), B("c_left"), cw);
    // Both checkbox columns have the same heights, so the bottom of c_bot stands for both.
    nt_rapid_first_label(B("l_head"), B("c_bot")->y2 + 13, B.W("PLACEMENT") + 14);
    // "Tap  " measures both labels; "Bus  " has the same length, so the two label boxes come out
    // equal.
    size_row(B, B("l_head"), e,
             {"f_tap_len", "l_tap_len", "Tap  ", "f_bus_len", "l_bus_len", "Tap  "});
    g[1] = B("l_bus_len")->y2 + 10;
    buttons_row(B, B("l_bus_len")->y2 + 20, e);
}

// The link model goes to the right of the first row instead of under the node models, so its
// popup, not a number field, sets the right edge e.
void layout_tree(const Layout &B, int g[2]) {
    nt_rapid_first_label(B("l_models"), 10, B.W("Intermediate Node Model") + 5);
    nt_rapid_below_label_short(B("l_node_model"), B("l_models"));
    nt_rapid_right_popup(B("node model"), B("l_node_model"));
    nt_rapid_below_label(B("l_leaf_node_model"), B("l_node_model"));
    nt_rapid_right_popup(B("leaf node model"), B("l_leaf_node_model"));
    nt_rapid_right_label(B("l_link_model"), B("node model"), B.W("Link Model") + 20);
    nt_rapid_right_popup(B("link model"), B("l_link_model"));
    int e = B("link model")->x2;
    g[0] = B("leaf node model")->y2 + 10;
    nt_rapid_first_label(B("l_placement"), B("leaf node model")->y2 + 20,
                         B.W("PLACEMENT") + 14);
    // "LEVELS" is there to be counted: it has the six characters of the caption "Levels".
    nt_rapid_below_label_size_short(B("l_levels"), B("l_placement"), B.W("LEVELS") + 5);
    nt_rapid_right_field(B("f_levels"), B("l_levels"));
    // From here the row is built from the right edge: f_max, l_max, f_min, l_min. f_levels
    // supplies just the line they stand on.
    nt_rapid_last_field(B("f_max"), B("f_levels"), e);
    // The label width grows with the dialog. With cw = 8 the edge e is 552, so (552 - 205) / 5
    // gives 69; l_min then starts at 279, clear of f_levels, which ends at 128.
    nt_rapid_left_label(B("l_max"), B("f_max"), (e - 205) / 5);
    nt_rapid_left_field(B("f_min"), B("l_max"));
    nt_rapid_left_label(B("l_min"), B("f_min"), (e - 205) / 5);
    // Needs l_min in place, as the heading covers the stretch from that label's left edge to e.
    nt_rapid_above_label_short(B("l_splits"), B("l_min"), e - B("l_min")->x1);
    nt_rapid_below_label_size_short(B("l_root"), B("l_levels"), B.W("Center of Tree") + 10);
    // Both labels are measured with "Height ", so the box for the width label is one character
    // wider than its text and the pairs match.
    size_row(B, B("l_root"), e,
             {"f_height", "l_height", "Height ", "f_width", "l_width", "Height "});
    g[1] = B("l_width")->y2 + 10;
    buttons_row(B, B("l_width")->y2 + 20, e);
}

// With no type popup in the second column, f_number gives the right edge and the link model popup
// is the lowest row.
void layout_full(const Layout &B, int g[2]) {
    models_band(B, "Node Model", "Number");
    int e = B("f_number")->x2;
    g[0] = B("link model")->y2 + 10;
    nt_rapid_first_label(B("l_placement"), B("link model")->y2 + 20, B.W("PLACEMENT") + 14);
    nt_rapid_below_label_short(B("l_center"), B("l_placement"));
    circle_row(B, B("l_center"), e);
    g[1] = B("l_radius")->y2 + 10;
    buttons_row(B, B("l_radius")->y2 + 20, e);
}

void layout_rand(const Layout &B, int g[2]) {
    models_band_typed(B);
    int e = B("link_type")->x2;
    g[0] = B("link_type")->y2 + 10;
    nt_rapid_first_label(B("l_placement"), B("link_type")->y2 + 20, B.W("PLACEMENT") + 14);
    // A width of e - 10 from the margin of 10 makes the heading reach exactly to e.
    nt_rapid_below_label_size_short(B("l_conns"), B("l_placement"), e - 10);
    // Unlike the tree's split fields, this pair runs left to right from the margin, and its place
    // does not depend on e.
    nt_rapid_below_label_size_short(B("l_min"), B("l_conns"), B.W("PLACEMENT") + 14);
    nt_rapid_right_field(B("f_min"), B("l_min"));
    nt_rapid_right_label(B("l_max"), B("f_min"), B.W("PLACEMENT") + 14);
    nt_rapid_right_field(B("f_max"), B("l_max"));
    // The connection rows lie between PLACEMENT and Center, so the centre hangs from l_min here
    // and everything below moves down with it.
    nt_rapid_below_label(B("l_center"), B("l_min"));
    circle_row(B, B("l_center"), e);
    g[1] = B("l_radius")->y2 + 10;
    buttons_row(B, B("l_radius")->y2 + 20, e);
}

void layout_unco(const Layout &B, int g[2]) {
    nt_rapid_first_label(B("l_models"), 10, B.W("Node Model") + 5);
    nt_rapid_below_label_short(B("l_node_model"), B("l_models"));
    nt_rapid_right_popup(B("node model"), B("l_node_model"));
    nt_rapid_below_label(B("l_node_type"), B("l_node_model"));
    nt_rapid_right_popup(B("node_type"), B("l_node_type"));
    HuxT_Bbox *num = B("l_number");
    nt_rapid_right_label(num, B("node model"), B.W("Number") + 20);
    // The label moves 35 to the right before f_number is placed, so the field, and with it e and
    // the button row, follows. With cw = 8 the label goes from 224..292 to 259..327 and the field
    // ends at 452.
    num->x1 += 35;
    num->x2 += 35;
    nt_rapid_right_field_wide(B("f_number"), num);
    int e = B("f_number")->x2;
    g[0] = B("l_node_type")->y2 + 10;
    nt_rapid_first_label(B("l_placement"), B("l_node_type")->y2 + 20, B.W("PLACEMENT") + 14);
    nt_rapid_below_label_short(B("l_topleft"), B("l_placement"));
    // Each label is measured with its own text here, so the height label is one character wider
    // than the width label.
    size_row(B, B("l_topleft"), e,
             {"f_height", "l_height", "Height ", "f_width", "l_width", "Width "});
    g[1] = B("l_width")->y2 + 10;
    buttons_row(B, B("l_width")->y2 + 20, e);
}
} // namespace

// Must run before the first nt_rapid_dbox_create, since that passes the boxes on to the controls.
// It may run again: the boxes are kept and overwritten with positions for the current character
// width.
extern "C" void nt_rapid_bounds_calc(void) {
    KEL_FN("nt_rapid_bounds_calc");
    HuxT_Area area{};
    int descent = 0;
    Hux_Char_Area(1, &area, &descent);
    int cw = area.width;
    // Binding all records comes first, because the layouts write through the boxes at once.
    for (NtT_Rapid_Template_Dbox *d : NtI_Rapid_Dbox_Table) desc_bind(d);
    layout_top({&NtI_Rapid_TOP_Dbox, cw});
    layout_seed({&NtI_Rapid_Random_Dbox, cw});
    // The row number is the dialog's position in NtI_Rapid_Dbox_Table and has to agree with the
    // one in its draw procedure.
    layout_ring({&NtI_Rapid_Ring_Dbox, cw}, nti_rapid_grooves[2]);
    layout_star({&NtI_Rapid_Star_Dbox, cw}, nti_rapid_grooves[3]);
    layout_bus({&NtI_Rapid_Bus_Dbox, cw}, nti_rapid_grooves[4]);
    layout_tree({&NtI_Rapid_Tree_Dbox, cw}, nti_rapid_grooves[5]);
    layout_full({&NtI_Rapid_Full_Dbox, cw}, nti_rapid_grooves[6]);
    layout_rand({&NtI_Rapid_Rand_Dbox, cw}, nti_rapid_grooves[7]);
    layout_unco({&NtI_Rapid_Unco_Dbox, cw}, nti_rapid_grooves[8]);
}

/* ========================================================================
** Dialog creation
*/
namespace {
/* The subnet id the dialog holds goes with the dialog, however it ends. */
int state_free(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    // The memory is the int allocated in nt_rapid_dbox_create. Setting the state to null
    // afterwards leaves no pointer to freed memory in the dialog.
    Kel_Free_Memory(Hux_Dbox_State_Get(d));
    Hux_Dbox_State_Set(d, nullptr);
    return 1;
}

// Turns missing help into empty strings, so records may use NONE_HELP while nt_swiz_ctl_add is
// never given null for either text. The control itself is passed on unchecked.
HuxT_Control *add(HuxT_Dbox *d, HuxT_Control *ctl, const char *help, const char *action) {
    return nt_swiz_ctl_add(d, ctl, help ? help : "", action ? action : "");
}
} // namespace

// Builds the dialog, then adds controls in the order buttons, labels, fields, checkboxes, list
// popups, model popups. Returns null when the state or the dialog can't be made; otherwise the
// dialog owns the state until state_free runs.
extern "C" HuxT_Dbox *nt_rapid_dbox_create(NtT_Rapid_Template_Dbox *desc) {
    KEL_FN("nt_rapid_dbox_create");
    auto *state = static_cast<int *>(Kel_Alloc_Memory(sizeof(int)));
    // The value -1 marks that no subnet id has been stored yet.
    if (state) *state = -1;
    HuxT_Dbox *d = state ? Hux_Dbox_Create(desc->title, &desc->bounds, desc->style, state) : nullptr;
    if (!d) {
        // No dialog exists on this path, so state_free can't run and the int must be released
        // here. This covers a failed allocation as well, where state is null.
        Kel_Free_Memory(state);
        Kel_Error_Print(1, NTC_RAPID_PACKAGE, "Dialog box could not be created.", "", "");
        return nullptr;
    }
    Hux_Dbox_Action_Set(d, 4, desc->draw_proc);
    // Ties the life of the state to the dialog; without this action the int would leak each time a
    // dialog goes away.
    Hux_Dbox_Action_Set(d, 6, state_free);
    Hux_Dbox_Title_Set(d, desc->title);
    Hux_Dbox_Help_Card_Set(d, desc->help_card);
    Hux_Dbox_State_Set(d, state);
    for (int i = 0; i < desc->button_count; i++) {
        const NtT_Rapid_Template_Button &b = desc->buttons[i];
        HuxT_Control *c = add(d, Hux_Ctl_Button_Create(b.name, b.bounds, 0, b.label, b.proc),
                              b.help_text, b.help_action);
        // The first button of a record becomes the default, which is why each record lists "ok"
        // first.
        if (i == 0 && c) Hux_Dbox_Ctl_Default_Set(d, c);
    }
    for (int i = 0; i < desc->label_count; i++) {
        const NtT_Rapid_Template_Label &l = desc->labels[i];
        // Label and field records carry no help texts, so these two kinds are added directly and
        // not through add.
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create(l.name, l.bounds, l.style, l.text));
    }
    for (int i = 0; i < desc->field_count; i++) {
        const NtT_Rapid_Template_Field &f = desc->fields[i];
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Edit_Field_Create(f.name, f.bounds, 0, f.initial));
    }
    for (int i = 0; i < desc->checkbox_count; i++) {
        const NtT_Rapid_Template_Checkbox &c = desc->checkboxes[i];
        HuxT_Control *box = Hux_Ctl_Checkbox_Create(c.name, c.bounds, c.style, c.label, 0);
        // Boxes without a callback get no action; their state is read later through
        // nt_rapid_ckbox_get.
        if (box && c.proc) Hux_Ctl_Action_Set(box, 0, c.proc);
        add(d, box, c.help_text, c.help_action);
    }
    for (int i = 0; i < desc->popup_count; i++) {
        const NtT_Rapid_Template_Popup_Enum &p = desc->popups[i];
        // The procedure is called without a test, so each list popup in a record must name one.
        KelT_Textlist *items = p.items_proc();
        add(d, Hux_Ctl_Popup_Menu_Create(p.name, p.bounds, 0, items, 0, 0), p.help_text,
            p.help_action);
        // The list belongs to this function, not to the procedure that made it, so such a
        // procedure must not return a shared or static list.
        Kel_Textlist_Destroy(items);
    }
    for (int i = 0; i < desc->model_popup_count; i++) {
        const NtT_Rapid_Template_Popup_Mft &p = desc->model_popups[i];
        // A model popup opens with a single entry, the record's initial text, which is "NONE" in
        // all records here.
        KelT_Textlist *items = Kel_Textlist_Create();
        Kel_Textlist_Append(items, p.initial);
        HuxT_Control *pop = Hux_Ctl_Popup_Menu_Create(p.name, p.bounds, 0, items, 0, 0);
        if (pop && p.proc) Hux_Ctl_Action_Set(pop, 0, p.proc);
        add(d, pop, p.help_text, p.help_action);
        Kel_Textlist_Destroy(items);
    }
    return d;
}

/* ========================================================================
** Field readers
*/
extern "C" int nt_rapid_popup_str_get(HuxT_Dbox *dp, const char *ctl_name, char *retval) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dp, ctl_name);
    const char *t = c ? Hux_Ctl_Popup_Current_Text(c) : nullptr;
    snprintf(retval, NTC_RAPID_FIELD_BUFFER, "%s", t ? t : "");
    return 1;
}

namespace {
/* The field's text into buf (NTC_RAPID_FIELD_BUFFER bytes); false when the
** field is missing or its text does not fit. */
bool field_text(HuxT_Dbox *dp, const char *ctl_name, char *buf) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dp, ctl_name);
    const char *t = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
    // A missing control and one without data both read as empty text, which is passed on for the
    // callers' number checks to judge.
    if (!t) t = "";
    // The comparison includes equality to leave room for the terminating zero, which makes the
    // strcpy below fit.
    if (strlen(t) >= NTC_RAPID_FIELD_BUFFER) return false;
    strcpy(buf, t);
    return true;
}

void reader_message(const char *format, const char *title) {
    // A null title is the caller's way to read a field without a message box on failure.
    if (!title) return;
    // The 64 extra bytes hold the fixed words of the format around the title; snprintf cuts
    // whatever is longer. The format must contain exactly one %s.
    char line[NTC_RAPID_FIELD_BUFFER + 64];
    snprintf(line, sizeof line, format, title);
    Hux_Msg(2, line, "Operation canceled.", "");
}
} // namespace

// Returns 1 with the number in *retval, or -1 after telling the user. On failure *retval is left
// untouched, so the caller must test the result before using it.
extern "C" int nt_rapid_int_get(HuxT_Dbox *dp, const char *ctl_name, int *retval,
                                const char *title) {
    char buf[NTC_RAPID_FIELD_BUFFER];
    if (!field_text(dp, ctl_name, buf) || !Kel_Str_Is_Integer(buf)) {
        reader_message("Invalid %s. Integer expected.", title);
        return -1;
    }
    *retval = Kel_Str_To_Int(buf);
    return 1;
}

// Same contract as nt_rapid_int_get: 1 on success, -1 with *retval unchanged, and no message when
// title is null.
extern "C" int nt_rapid_double_get(HuxT_Dbox *dp, const char *ctl_name, double *retval,
                                   const char *title) {
    char buf[NTC_RAPID_FIELD_BUFFER];
    if (!field_text(dp, ctl_name, buf) || !Kel_Str_Is_Double(buf)) {
        reader_message("Invalid %s. Floating-point number expected.", title);
        return -1;
    }
    *retval = Kel_Str_To_Double(buf);
    return 1;
}

extern "C" int nt_rapid_ckbox_get(HuxT_Dbox *dp, const char *ctl_name) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dp, ctl_name);
    // The control's data pointer is used as a number, and any non-zero value counts as checked.
    // The && binds before the ?:, so a missing control gives 0 and looks like an unchecked box.
    return c && reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)) ? 1 : 0;
}

extern "C" KelT_Textlist *nt_rapid_top_tl_proc(void) {
    KelT_Textlist *l = Kel_Textlist_Create();
    // Stops at the first entry with no characters, so the list length is not repeated here. If the
    // list can't be created the loop is skipped and null is returned.
    for (int i = 0; l && NtI_Rapid_Type_String_List[i][0]; i++)
        Kel_Textlist_Append(l, NtI_Rapid_Type_String_List[i]);
    return l;
}

// Supplies the starting content of the ring and randomized mesh link types and also of the node
// type popup in the unconnected dialog. Each call makes a new list, as the caller destroys it.
extern "C" KelT_Textlist *nt_rapid_link_type_tl_proc_none(void) {
    KelT_Textlist *l = Kel_Textlist_Create();
    if (l) Kel_Textlist_Append(l, "NONE");
    return l;
}

/* ========================================================================
** Draw procedures
*/
namespace {
// Reads heights stored by nt_rapid_bounds_calc, so a new layout changes the lines at the next draw
// without touching the dialog.
int grooves_draw(HuxT_Dbox *, int index) {
    Hux_Dbox_Draw_Horiz_Groove(nti_rapid_grooves[index][0]);
    Hux_Dbox_Draw_Horiz_Groove(nti_rapid_grooves[index][1]);
    return 1;
}
} // namespace

// The top and seed dialogs have no bands to separate; the procedure exists because each record
// names a draw action.
extern "C" int nt_rapid_top_draw_hndl(HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 1; }
extern "C" int nt_rapid_random_draw_hndl(HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 1; }
// Index 2 is the ring's place in NtI_Rapid_Dbox_Table; the procedures below go on in table order
// up to 8.
extern "C" int nt_rapid_ring_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *) {
    return grooves_draw(dp, 2);
}
extern "C" int nt_rapid_star_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *) {
    return grooves_draw(dp, 3);
}
extern "C" int nt_rapid_bus_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *) {
    return grooves_draw(dp, 4);
}
extern "C" int nt_rapid_tree_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *) {
    return grooves_draw(dp, 5);
}
extern "C" int nt_rapid_full_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *) {
    return grooves_draw(dp, 6);
}
extern "C" int nt_rapid_rand_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *) {
    return grooves_draw(dp, 7);
}
extern "C" int nt_rapid_unco_draw_hndl(HuxT_Dbox *dp, HuxT_Dbox_Event_Record *) {
    return grooves_draw(dp, 8);
}
