/*
** grid: a sample external tool on the subnets, the links' consistency
** marks and the file of the network model being edited, written against
** the external-tool interface's header (ruv.h); the text lists it hands
** over are the OS layer's, so it links libkel.so too.
**
** Run on the bundled model "campus" saved under a name of its own
** (examples/tools.zor): it reads the grid of the subnet west, sets a grid
** step, a dashed grid and a colour, changes west's unit to metres (the top
** subnet refuses any unit but degrees), zooms west onto a corner of its
** view and reads back what the view shows, tries a background map that
** is not there, marks the first link inconsistent with lines of its own,
** adds two comment lines to the model's file, registers a procedure
** called whenever a network model is loaded, drives a progress bar whose
** end moves, and keeps a count where a later tool finds it.  Every line it
** prints begins with "grid:".
*/
#include <stdio.h>
#include <string.h>

#include "ruv.h"

/* The OS layer's text lists, as kel.h declares them. */
KelT_Textlist *Kel_Textlist_Create(void);
int Kel_Textlist_Append(KelT_Textlist *tlist, const char *line);
void Kel_Textlist_Destroy(KelT_Textlist *tlist);

static int loads = 0;

static void on_load(RuvT_Model_Handle model, void *state) {
    int *count = (int *)state;
    (*count)++;
    printf("grid: a network model was loaded (%d so far): %d objects\n", *count,
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_All));
    fflush(stdout);
}

static void show_grid(RuvT_Obj_Handle subnet, const char *name) {
    double step = 0, res = 0;
    int style = 0, color = 0, unit = 0;
    Ruv_Nt_Subnet_Grid_Properties_Get(subnet, RuvC_Nt_Grid_Division_Op, &step);
    Ruv_Nt_Subnet_Grid_Properties_Get(subnet, RuvC_Nt_Grid_Resolution_Op, &res);
    Ruv_Nt_Subnet_Grid_Properties_Get(subnet, RuvC_Nt_Grid_Draw_Style_Op, &style);
    Ruv_Nt_Subnet_Grid_Properties_Get(subnet, RuvC_Nt_Grid_Color_Op, &color);
    Ruv_Nt_Subnet_Grid_Properties_Get(subnet, RuvC_Nt_Grid_Units_Op, &unit);
    printf("grid: %s: step %g, resolution %g, style %d, colour %d, unit %d\n", name, step, res,
           style - RuvC_Nt_Grid_Style_Disabled, color - RuvC_Nt_Grid_Color_First,
           unit - RuvC_Nt_Grid_Unit_Degrees);
}

static void subnets(RuvT_Model_Handle model) {
    RuvT_Obj_Handle top = Ruv_Topo_Top_Get(model);
    RuvT_Obj_Handle west = Ruv_Topo_Child_Get_By_Name(top, RuvC_Obj_Mtype_Subnet, "west");
    double ulx, uly, lrx, lry;
    const char *map;
    if (Ruv_Obj_Invalid(west)) {
        printf("grid: no subnet west\n");
        return;
    }
    show_grid(west, "west");
    Ruv_Nt_Subnet_Grid_Properties_Set(west, RuvC_Nt_Grid_Division_Op, 5.0);
    Ruv_Nt_Subnet_Grid_Properties_Set(west, RuvC_Nt_Grid_Draw_Style_Op, RuvC_Nt_Grid_Style_Dashed);
    Ruv_Nt_Subnet_Grid_Properties_Set(west, RuvC_Nt_Grid_Color_Op, RuvC_Nt_Grid_Color_First + 12);
    printf("grid: top to metres: %d\n",
           Ruv_Nt_Subnet_Grid_Properties_Set(top, RuvC_Nt_Grid_Units_Op, RuvC_Nt_Grid_Unit_Meters));
    printf("grid: west to metres: %d\n",
           Ruv_Nt_Subnet_Grid_Properties_Set(west, RuvC_Nt_Grid_Units_Op, RuvC_Nt_Grid_Unit_Meters));
    printf("grid: resolution 0: %d\n",
           Ruv_Nt_Subnet_Grid_Properties_Set(west, RuvC_Nt_Grid_Resolution_Op, 0.0));
    show_grid(west, "west");
    if (Ruv_Nt_Subnet_View_Coords_Get(west, &ulx, &uly, &lrx, &lry) == 1) {
        double w = (lrx - ulx) / 4, h = (lry - uly) / 4;
        printf("grid: zoom onto a quarter: %d\n",
               Ruv_Nt_Subnet_View_Coords_Set(west, ulx, uly, ulx + w, uly + h));
        Ruv_Nt_Subnet_View_Coords_Get(west, &ulx, &uly, &lrx, &lry);
        printf("grid: west now shows %.0f wide, %.0f high\n", lrx - ulx, lry - uly);
    }
    printf("grid: map \"nowhere\": %d\n", Ruv_Nt_Subnet_Map_Set(top, "nowhere"));
    map = Ruv_Nt_Subnet_Map_Get(top);
    printf("grid: top's map: %s\n", map ? map : "(none)");
}

static void marks(RuvT_Model_Handle model) {
    RuvT_Obj_Handle link = Ruv_Topo_Object_Get(model, RuvC_Obj_Mtype_Link, 0);
    KelT_Textlist *why;
    char name[512];
    if (Ruv_Obj_Invalid(link)) {
        printf("grid: no link to mark\n");
        return;
    }
    why = Kel_Textlist_Create();
    if (why == NULL) return;
    Kel_Textlist_Append(why, "grid: no spare capacity");
    Kel_Textlist_Append(why, "grid: checked by the sample tool");
    Ruv_Nt_Link_Consistency_Error_Msg_Set(link, why);
    Kel_Textlist_Destroy(why);
    if (Ruv_Obj_Attr_Get(link, "name", name) != 1) strcpy(name, "?");
    printf("grid: link %s marked: %d\n", name, Ruv_Nt_Link_Consistency_Get(link));
    Ruv_Nt_Link_Consistency_Update_Display();
}

static void file_comments(RuvT_Model_Handle model) {
    KelT_Textlist *lines = Kel_Textlist_Create();
    if (lines == NULL) return;
    Kel_Textlist_Append(lines, "grid: west is drawn in metres");
    Kel_Textlist_Append(lines, "grid: the first link is marked");
    printf("grid: comments added: %d\n", Ruv_Nt_Comments_Add(model, lines));
    Kel_Textlist_Destroy(lines);
}

static void progress_and_pointers(void) {
    static int count = 0;
    void *found = NULL;
    int i;
    Ruv_Progress_Bar_Start("grid", 15);
    for (i = 0; i < 15; i++) Ruv_Progress_Bar_Advance(1);
    Ruv_Progress_Bar_End_Change(20);
    for (i = 0; i < 5; i++) Ruv_Progress_Bar_Advance(1);
    Ruv_Progress_Bar_End();
    count = 20;
    printf("grid: pointer kept: %d\n", Ruv_State_Pointer_Register("grid.count", &count));
    if (Ruv_State_Pointer_Get("grid.count", &found) == 1)
        printf("grid: pointer found: %d\n", *(int *)found);
}

/* The tool's entry: void, without arguments, as a tool action runs it. */
void grid(void) {
    RuvT_Model_Handle model = Ruv_Model_Current_Get(RuvC_Model_Nt);
    if (Ruv_Model_Invalid(model)) {
        printf("grid: no network model is being edited\n");
        return;
    }
    subnets(model);
    marks(model);
    file_comments(model);
    Ruv_Nt_Load_Callback_Register(on_load, "grid", &loads);
    progress_and_pointers();
    Ruv_Model_Redraw(model);
    fflush(stdout);
}
