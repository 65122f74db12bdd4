/*
** ring: a sample external tool that builds a network, written against the
** external-tool interface's header (ruv.h) alone and linked only with
** libsunto.so.
**
** Run on the network model being edited (the host's `tool ring ring`,
** examples/tools.zor), it places eight fixed nodes on a circle in the
** subnet shown and joins each to the next with a duplex link of the link
** model "ethernet", lays a bus below the ring with taps from two of the
** nodes, writes a text annotation, selects the first node and moves the
** bus's middle point (its taps follow), and finally takes the last node
** out of the ring (its links go with it) and puts it into a new subnet
** beside the ring.  Every line it prints begins with "ring:".
*/
#include <stdio.h>
#include <string.h>

#include "ruv.h"

#define RING_NODES 8
#define RING_RADIUS 20.0

/* The circle's eight points, a step of 45 degrees apart, on the unit circle. */
#define RING_H 0.70710678118654752440
static const double ring_cos[RING_NODES] = {1.0, RING_H, 0.0, -RING_H, -1.0, -RING_H, 0.0, RING_H};
static const double ring_sin[RING_NODES] = {0.0, RING_H, 1.0, RING_H, 0.0, -RING_H, -1.0, -RING_H};

static const char *name_of(RuvT_Obj_Handle obj, char *buf) {
    if (Ruv_Obj_Attr_Get(obj, "name", buf) != 1) strcpy(buf, "?");
    return buf;
}

/* A new object of the type, placed at (x, y) when it is a site. */
static RuvT_Obj_Handle make(int type, double x, double y) {
    RuvT_Obj_Handle obj = Ruv_Obj_Create(type);
    if (type >= RuvC_Obj_Type_Subnet_Fix && type <= RuvC_Obj_Type_Node_Sat) {
        Ruv_Obj_Attr_Set(obj, "x position", x);
        Ruv_Obj_Attr_Set(obj, "y position", y);
    }
    return obj;
}

/* An installation took when the handle holds a model. */
static int took(RuvT_Obj_Handle obj, const char *what) {
    char name[512];
    if (obj.mdl_type == RuvC_Model_None) {
        printf("ring: %s was refused\n", what);
        return 0;
    }
    printf("ring: %s %s\n", what, name_of(obj, name));
    return 1;
}

static RuvT_Obj_Handle link_between(int type, RuvT_Obj_Handle a, RuvT_Obj_Handle b) {
    RuvT_Obj_Handle link = Ruv_Obj_Create(type);
    if (type != RuvC_Obj_Type_Lktap) Ruv_Obj_Attr_Set(link, "model", "ethernet");
    Ruv_Obj_Install_Connect(a, b, &link);
    return link;
}

/* The tool's entry: void, without arguments, as a tool action runs it. */
void ring(void) {
    RuvT_Model_Handle model = Ruv_Model_Current_Get(RuvC_Model_Nt);
    RuvT_Obj_Handle subnet, nodes[RING_NODES], bus, note, box, last;
    double cx = 0.0, cy = 0.0, x, y;
    char name[512];
    int i;
    if (Ruv_Model_Invalid(model)) {
        printf("ring: no network model is being edited\n");
        return;
    }
    /* The ring's centre (cx, cy) is the shown subnet's origin. */
    subnet = Ruv_Nt_Subnet_Current_Get(model);

    /* Eight nodes on the circle, named by the editor (node_0 ...). */
    for (i = 0; i < RING_NODES; i++) {
        nodes[i] = make(RuvC_Obj_Type_Node_Fix, cx + RING_RADIUS * ring_cos[i],
                        cy + RING_RADIUS * ring_sin[i]);
        Ruv_Obj_Attr_Set(nodes[i], "model", "router");
        Ruv_Obj_Install(subnet, &nodes[i]);
        took(nodes[i], "node");
    }
    /* Each to the next, named after their ends ("node_0 <-> node_1"). */
    for (i = 0; i < RING_NODES; i++)
        took(link_between(RuvC_Obj_Type_Lkdup, nodes[i], nodes[(i + 1) % RING_NODES]), "link");

    /* A bus below the ring, with taps from the two lowest nodes. */
    bus = Ruv_Obj_Create(RuvC_Obj_Type_Lkbus);
    Ruv_Obj_Path_Point_Position_N_Insert(bus, 0, cx - 30.0, cy - 30.0);
    Ruv_Obj_Path_Point_Position_N_Insert(bus, 1, cx, cy - 30.0);
    Ruv_Obj_Path_Point_Position_N_Insert(bus, 2, cx + 30.0, cy - 30.0);
    Ruv_Obj_Install(subnet, &bus);
    took(bus, "bus");
    took(link_between(RuvC_Obj_Type_Lktap, nodes[5], bus), "tap");
    took(link_between(RuvC_Obj_Type_Lktap, bus, nodes[7]), "tap");

    /* A note beside the ring and a box around it. */
    note = Ruv_Obj_Create(RuvC_Obj_Type_Annot_Text);
    Ruv_Obj_Attr_Set(note, "name", "ring_note");
    Ruv_Obj_Install(subnet, &note);
    took(note, "annotation");
    box = Ruv_Obj_Create(RuvC_Obj_Type_Annot_Shape_Rect);
    Ruv_Obj_Install(subnet, &box);
    took(box, "annotation");

    /* The first node selected; the bus's middle point moved down, which
    ** takes the taps' bus ends along. */
    Ruv_Obj_Selected_Status_Set(nodes[0], 1);
    Ruv_Obj_Path_Point_Position_N_Delete(bus, 1);
    Ruv_Obj_Path_Point_Position_N_Insert(bus, 1, cx, cy - 40.0);
    for (i = 0; i < Ruv_Model_Selected_Count_Get(model); i++)
        printf("ring: selected %s\n", name_of(Ruv_Model_Selected_Get(model, i), name));
    {
        RuvT_Obj_Handle tap = Ruv_Topo_Assoc_Get(bus, RuvC_Topo_Assoc_Dir_Out, RuvC_Obj_Type_Lktap, 0);
        Ruv_Obj_Path_Point_Position_N_Get(tap, 0, &x, &y);
        printf("ring: %s meets the bus at %g %g\n", name_of(tap, name), x, y);
    }

    /* The last node out of the ring (its links and its tap go with it),
    ** then into a new subnet beside the ring. */
    last = nodes[RING_NODES - 1];
    Ruv_Obj_Uninstall(&last);
    printf("ring: %s taken out, %d links left\n", name_of(last, name),
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_Link));
    {
        RuvT_Obj_Handle spur = make(RuvC_Obj_Type_Subnet_Fix, cx + 60.0, cy);
        Ruv_Obj_Attr_Set(spur, "name", "spur");
        Ruv_Obj_Install(subnet, &spur);
        took(spur, "subnet");
        Ruv_Obj_Install(spur, &last);
        took(last, "moved");
    }
    printf("ring: %d objects: %d sites, %d links, %d annotations\n",
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_All),
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_Site),
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_Link),
           Ruv_Topo_Object_Count_Get(model, RuvC_Obj_Mtype_Annot));
    Ruv_Model_Redraw(model);
    fflush(stdout);
}
