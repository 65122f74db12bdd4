/*
** state: a sample external tool that keeps state of its own with the
** network model being edited, with the active project and with a node,
** written against the external-tool interface's header (ruv.h) alone.
**
** Its state is an int, a double and a text.  state_register registers the
** type "sample state" with the tool's four procedures; the host runs it
** before any tool runs (`tool_load state state_register`), and a second
** registration, attempted once the phase is over, is refused.  state_set
** attaches a state to the network model, to the active project (when a
** project window is open) and to the host h1 of the subnet west, and shows
** what the interface refuses; the editor's save then writes them with the
** model and the project.  state_show, run once the model has been opened
** again, prints the states kept.  Every line it prints begins with
** "state:".
*/
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ruv.h"

typedef struct Sample_State {
    int count;
    double weight;
    char *note;
} Sample_State;

static Sample_State *state_new(int count, double weight, const char *note) {
    Sample_State *s = (Sample_State *)malloc(sizeof *s);
    if (!s) return NULL;
    s->count = count;
    s->weight = weight;
    s->note = (char *)malloc(strlen(note) + 1);
    if (!s->note) {
        free(s);
        return NULL;
    }
    strcpy(s->note, note);
    return s;
}

/* The tool's four procedures. */
static void *state_copy(void *state) {
    const Sample_State *s = (const Sample_State *)state;
    return state_new(s->count, s->weight, s->note);
}

static void state_destroy(void *state) {
    Sample_State *s = (Sample_State *)state;
    if (!s) return;
    free(s->note);
    free(s);
}

/* The values go in order, and come back in the same order. */
static int state_write(void *state, RuvT_State_Block_Handle block) {
    const Sample_State *s = (const Sample_State *)state;
    Ruv_State_Block_Int_Write(block, s->count);
    Ruv_State_Block_Double_Write(block, s->weight);
    Ruv_State_Block_String_Write(block, s->note);
    return 1;
}

static void *state_read(RuvT_State_Block_Handle block) {
    int count = 0, length = 0;
    double weight = 0;
    char *note;
    Sample_State *s;
    if (!Ruv_State_Block_Int_Read(block, &count) || !Ruv_State_Block_Double_Read(block, &weight) ||
        !Ruv_State_Block_String_Size_Read(block, &length))
        return NULL;
    note = (char *)malloc((size_t)length + 1); /* the text and its terminating 0 */
    if (!note) return NULL;
    if (!Ruv_State_Block_String_Read(block, note)) {
        free(note);
        return NULL;
    }
    s = state_new(count, weight, note);
    free(note);
    return s;
}

static void show(const char *holder, void *state) {
    const Sample_State *s = (const Sample_State *)state;
    if (s) printf("state: %s: %d, %g, \"%s\"\n", holder, s->count, s->weight, s->note);
    else printf("state: %s: none\n", holder);
}

/* The host h1 of the subnet west. */
static RuvT_Obj_Handle host_h1(RuvT_Model_Handle model) {
    RuvT_Obj_Handle west =
        Ruv_Topo_Child_Get_By_Name(Ruv_Topo_Top_Get(model), RuvC_Obj_Mtype_Subnet, "west");
    return Ruv_Topo_Child_Get_By_Name(west, RuvC_Obj_Mtype_Node, "h1");
}

void state_register(void) {
    RuvT_Client_Id id = Ruv_Client_State_Handlers_Register("sample state", state_copy,
                                                           state_destroy, state_read, state_write);
    if (id.type_num == -1) printf("state: \"sample state\" not registered\n");
    else printf("state: \"sample state\" registered\n");
    fflush(stdout);
}

/* A state a holder refused stays the tool's: it is destroyed here. */
static int kept(int set, Sample_State *state) {
    if (set != 1) state_destroy(state);
    return set;
}

void state_set(void) {
    RuvT_Client_Id id = Ruv_Client_State_By_Name_Get("sample state");
    RuvT_Model_Handle model = Ruv_Model_Current_Get(RuvC_Model_Nt);
    Sample_State *net, *node, *project;
    RuvT_Obj_Handle h1 = host_h1(model);
    int set;

    if (id.type_num == -1) {
        printf("state: \"sample state\" is not registered\n");
        return;
    }
    net = state_new(7, 2.5, "ab");
    node = state_new(3, 0.125, "host h1");
    project = state_new(12, 1e6, "campus");
    /* Registrations are over once a tool has run. */
    if (Ruv_Client_State_Handlers_Register("late state", state_copy, state_destroy, state_read,
                                           state_write)
            .type_num == -1)
        printf("state: \"late state\" refused after the initialisation phase\n");

    set = kept(Ruv_Model_Network_State_Set(model, id, net), net);
    printf("state: network set %d\n", set);
    /* The state attached already is refused, and kept. */
    if (set == 1)
        printf("state: network set again %d\n", Ruv_Model_Network_State_Set(model, id, net));
    if (Ruv_Obj_Invalid(h1)) printf("state: no host h1\n");
    printf("state: node h1 set %d\n", kept(Ruv_Obj_Client_State_Set(h1, id, node), node));
    if (kept(Ruv_Model_Project_State_Set(id, project), project) != 1)
        printf("state: no project state\n");
    else
        printf("state: project set 1\n");
    show("network", Ruv_Model_Network_State_Access(model, id));
    show("node h1", Ruv_Obj_Client_State_Access(h1, id));
    fflush(stdout);
}

void state_show(void) {
    RuvT_Client_Id id = Ruv_Client_State_By_Name_Get("sample state");
    RuvT_Model_Handle model = Ruv_Model_Current_Get(RuvC_Model_Nt);
    show("network", Ruv_Model_Network_State_Access(model, id));
    show("node h1", Ruv_Obj_Client_State_Access(host_h1(model), id));
    show("project", Ruv_Model_Project_State_Access(id));
    fflush(stdout);
}
