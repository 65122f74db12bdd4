/*
** census: a sample external tool, written against the external-tool
** interface's header (ruv.h) alone and linked only with libsunto.so.
**
** Run on the network model being edited (the host's `tool census census`,
** or a tool action bound to a middle click, examples/tools.zor), it counts
** the objects of every type, lists the children of every subnet, the links
** and far ends associated with every node and the links that connect each
** node to those ends, and then moves every fixed node a step to the right
** through its "x position" attribute.  Every line it prints begins with
** "census:".
*/
#include <stdio.h>
#include <string.h>

#include "ruv.h"

/* How far a fixed node moves, in the units of its subnet. */
#define CENSUS_STEP 0.5

/* Names of the object types 7 to 20. */
static const char *const type_names[21] = {
    "", "", "", "", "", "", "",
    "fixed subnet", "mobile subnet", "satellite subnet",
    "fixed node", "mobile node", "satellite node",
    "simplex link", "duplex link", "bus", "bus tap",
    "line", "text", "rectangle", "ellipse"};

static const char *name_of(RuvT_Obj_Handle obj, char *buf) {
    if (Ruv_Obj_Attr_Get(obj, "name", buf) != 1) strcpy(buf, "?");
    return buf;
}

static void count_types(RuvT_Model_Handle model) {
    int type;
    printf("census: %d objects: %d sites, %d links, %d annotations\n",
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_All),
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_Site),
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_Link),
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_Annot));
    for (type = RuvC_Obj_Type_Subnet_Fix; type <= RuvC_Obj_Type_Annot_Shape_Ellipse; type++) {
        int count = Ruv_Topo_Object_Count_Get(model, type);
        if (count > 0) printf("census:   %s: %d\n", type_names[type], count);
    }
}

static void list_children(RuvT_Model_Handle model) {
    int i, j, subnets = Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_Subnet);
    char name[512];
    for (i = 0; i < subnets; i++) {
        RuvT_Obj_Handle subnet = Ruv_Topo_Object_Get(model, RuvC_Obj_Mtype_Subnet, i);
        int children = Ruv_Topo_Child_Count_Get(subnet, RuvC_Obj_Mtype_All);
        printf("census: subnet %s holds %d:", name_of(subnet, name), children);
        for (j = 0; j < children; j++)
            printf(" %s", name_of(Ruv_Topo_Child_Get(subnet, RuvC_Obj_Mtype_All, j), name));
        printf("\n");
    }
}

/* The links that leave a node, with their far ends, and for each far node
** the number of links that lead to it from this one. */
static void list_links(RuvT_Model_Handle model) {
    int i, j, nodes = Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_Node);
    char name[512], other[512];
    for (i = 0; i < nodes; i++) {
        RuvT_Obj_Handle node = Ruv_Topo_Object_Get(model, RuvC_Obj_Mtype_Node, i);
        int reached = Ruv_Topo_Assoc_Count_Get(node, RuvC_Topo_Assoc_Dir_Out, RuvC_Obj_Mtype_All);
        if (reached == 0) continue;
        printf("census: %s reaches", name_of(node, name));
        for (j = 0; j < reached; j++) {
            RuvT_Obj_Handle o = Ruv_Topo_Assoc_Get(node, RuvC_Topo_Assoc_Dir_Out, RuvC_Obj_Mtype_All, j);
            printf(" %s", name_of(o, other));
        }
        printf("\n");
        for (j = 0; j < reached; j++) {
            RuvT_Obj_Handle far = Ruv_Topo_Assoc_Get(node, RuvC_Topo_Assoc_Dir_Out, RuvC_Obj_Mtype_Node, j);
            if (Ruv_Obj_Invalid(far) || Ruv_Obj_Equal(far, node)) continue;
            printf("census:   %s -> %s: %d link(s)\n", name, name_of(far, other),
                   Ruv_Topo_Connect_Count_Get(node, far, RuvC_Obj_Mtype_Link));
        }
    }
}

/* A node whose subnet refuses the new place stays where it is. */
static void move_fixed_nodes(RuvT_Model_Handle model) {
    int i, moved = 0, nodes = Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Type_Node_Fix);
    char name[512];
    for (i = 0; i < nodes; i++) {
        RuvT_Obj_Handle node = Ruv_Topo_Object_Get(model, RuvC_Obj_Type_Node_Fix, i);
        double x = 0.0;
        if (Ruv_Obj_Attr_Get(node, "x position", &x) == 1 &&
            Ruv_Obj_Attr_Set(node, "x position", x + CENSUS_STEP) == 1)
            moved++;
        else
            printf("census:   %s stays at x %g\n", name_of(node, name), x);
    }
    printf("census: moved %d of %d fixed nodes %g to the right\n", moved, nodes, CENSUS_STEP);
}

/* The tool's entry: void, without arguments, as a tool action runs it. */
void census(void) {
    RuvT_Model_Handle model = Ruv_Model_Current_Get(RuvC_Model_Nt);
    if (Ruv_Model_Invalid(model)) {
        printf("census: no network model is being edited\n");
        return;
    }
    count_types(model);
    list_children(model);
    list_links(model);
    move_fixed_nodes(model);
    Ruv_Model_Redraw(model);
    fflush(stdout);
}
