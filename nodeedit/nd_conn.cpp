/*
** Node connections: the three palette tools, the path input and its
** completion, the end rules of each connection type, the port indexes a
** new stream or statistic wire takes, the free stream ports offered by the
** port enumerations, and the connection hit test.
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "nd_int.h"

/* ========================================================================
** Port indexes
*/
/* The pair statistic wire / source end is unlimited. */
static bool unlimited(int conn_type, int direction) {
    // Direction 0 is the source end and 1 the destination end. Any number of statistic wires may
    // leave a module, so that end has no port indexes to track.
    return conn_type == NdC_Conn_Statwire && direction == 0;
}

/* Ends of every type but packet streams are at their destination module. */
static int end_direction(int conn_type, int direction) {
    // For associations and statistic wires the direction passed in is replaced by 1; only a stream
    // is looked up at the end the caller named.
    return conn_type == NdC_Conn_Stream ? direction : 1;
}

// Stores the highest port index in use at this end. The unlimited end gives -1, as if no port were
// occupied, and a null result pointer makes the call do nothing.
extern "C" void nd_conn_last_occupied(int conn_type, int module_id, int direction,
                                      int *last_occ_ptr) {
    if (!last_occ_ptr) return;
    *last_occ_ptr = unlimited(conn_type, direction)
                        ? -1
                        : nd_index_port_last(NdI_Model_Ptr, conn_type, module_id,
                                             end_direction(conn_type, direction));
}

// Stores the lowest free port index. The unlimited end gives 0 however many wires already leave
// the module.
extern "C" void nd_conn_first_available(int conn_type, int module_id, int direction,
                                        int *index_ptr) {
    if (!index_ptr) return;
    *index_ptr = unlimited(conn_type, direction)
                     ? 0
                     : nd_index_port_first_free(NdI_Model_Ptr, conn_type, module_id,
                                                end_direction(conn_type, direction));
}

// Returns 1 when the port is free and 0 when it is taken, the reverse of nd_index_port_taken.
extern "C" int nd_conn_available(int conn_type, int module_id, int direction, int index) {
    if (unlimited(conn_type, direction)) return 1;
    return nd_index_port_taken(NdI_Model_Ptr, conn_type, module_id,
                               end_direction(conn_type, direction), index)
               ? 0
               : 1;
}

// This and the following five functions fix the connection type and leave the work to the three
// general ones above.
extern "C" void nd_stream_last_occupied(int module_id, int direction, int *last_occ_ptr) {
    nd_conn_last_occupied(NdC_Conn_Stream, module_id, direction, last_occ_ptr);
}
extern "C" void nd_stream_first_available(int module_id, int direction, int *index_ptr) {
    nd_conn_first_available(NdC_Conn_Stream, module_id, direction, index_ptr);
}
extern "C" int nd_stream_available(int module_id, int direction, int index) {
    return nd_conn_available(NdC_Conn_Stream, module_id, direction, index);
}
extern "C" void nd_stat_last_occupied(int module_id, int direction, int *last_occ_ptr) {
    nd_conn_last_occupied(NdC_Conn_Statwire, module_id, direction, last_occ_ptr);
}
extern "C" void nd_stat_first_available(int module_id, int direction, int *index_ptr) {
    nd_conn_first_available(NdC_Conn_Statwire, module_id, direction, index_ptr);
}
extern "C" int nd_stat_available(int module_id, int direction, int index) {
    return nd_conn_available(NdC_Conn_Statwire, module_id, direction, index);
}

// Refills the list with the free stream ports of a module, for its source end when strm_type is 0
// and its destination end otherwise. The old lines go first, so an unknown module or a fixed port
// leaves the list empty.
extern "C" void nd_stream_list_build(int module_id, int strm_type, KelT_Textlist *list_ptr,
                                     int extent) {
    if (!list_ptr) return;
    Kel_Textlist_Lines_Dealloc(list_ptr);
    NdT_Module *m = nd_index_module_by_id(NdI_Model_Ptr, module_id);
    if (!m) return;
    /* Their single port 0 is not offered for change. */
    if (strm_type == 0 &&
        (m->type == NdC_Module_Igen || m->type == NdC_Module_Cgen || m->type == NdC_Module_Ratx))
        return;
    if (strm_type != 0 && m->type == NdC_Module_Rarx) return;
    int last = -1;
    nd_stream_last_occupied(module_id, strm_type, &last);
    const char *word = strm_type == 0 ? "src stream" : "dest stream";
    // Free ports inside the used range are offered as well as those after it. With ports 0 and 2
    // taken, last is 2, and an extent of 1 offers [1] and [3].
    for (int i = 0; i <= last + extent; i++) {
        if (!nd_stream_available(module_id, strm_type, i)) continue;
        char text[64];
        snprintf(text, sizeof text, "%s [%d]", word, i);
        Kel_Textlist_Append(list_ptr, text);
    }
}

/* ========================================================================
** End rules
*/
static NdT_Module *module_under(HuxT_Point *vpptr) { return nd_module_find(NdI_Model_Ptr, vpptr); }

// The module where the connection being drawn starts, as recorded by accept_src. It is null when
// no connection is in progress or the recorded id matches no module.
static NdT_Module *current_source() {
    return NdI_Current_Conn_Ptr
               ? nd_index_module_by_id(NdI_Model_Ptr, NdI_Current_Conn_Ptr->src_module_id)
               : nullptr;
}

// The validators answer 1 for an accepted module, -1 for a refused one and 0 for a point with no
// module. Accepting also records the module in the connection being drawn, which is how the
// destination validators learn the source.
static int accept_src(NdT_Module *m) {
    if (NdI_Current_Conn_Ptr) NdI_Current_Conn_Ptr->src_module_id = m->id;
    return 1;
}

static int accept_dest(NdT_Module *m) {
    if (NdI_Current_Conn_Ptr) NdI_Current_Conn_Ptr->dest_module_id = m->id;
    return 1;
}

// For module types limited to a single stream at this end: once port 0 is taken they accept no
// more.
static bool port0_free(const NdT_Module *m, int direction) {
    return nd_stream_available(m->id, direction, 0) == 1;
}

/* True when an association of the model has the module at either end. */
static bool associated(const NdT_Module *m) {
    // Scans the model's connection list, so an association still being drawn is not seen: it joins
    // the list only on completion.
    NdT_Model *model = NdI_Model_Ptr;
    for (int i = 0; model && i < model->connections->count; i++) {
        auto *c = static_cast<NdT_Connection *>(model->connections->items[i]);
        if (c->type == NdC_Conn_Assoc && (c->src_module_id == m->id || c->dest_module_id == m->id))
            return true;
    }
    return false;
}

extern "C" int nd_stream_src_valid(HuxT_Point *vpptr) {
    NdT_Module *m = module_under(vpptr);
    if (!m) return 0;
    // The two generators and the radio transmitter have one outgoing stream. The other two
    // transmitter types cannot start a stream at all; the remaining modules start as many as
    // wanted.
    switch (m->type) {
    case NdC_Module_Igen:
    case NdC_Module_Cgen:
    case NdC_Module_Ratx: return port0_free(m, 0) ? accept_src(m) : -1;
    case NdC_Module_Pttx:
    case NdC_Module_Butx: return -1;
    default: return accept_src(m);
    }
}

extern "C" int nd_stream_dest_valid(HuxT_Point *vpptr) {
    NdT_Module *m = module_under(vpptr);
    if (!m) return 0;
    NdT_Module *src = current_source();
    // Without a known source the type is -1, which matches no module type. The two radio cases
    // below then refuse, while the default case accepts.
    int src_type = src ? src->type : -1;
    switch (m->type) {
    case NdC_Module_Igen:
    case NdC_Module_Cgen:
    case NdC_Module_Ptrx:
    case NdC_Module_Burx: return -1;
    case NdC_Module_Rarx:
        // The radio chain is enforced from both sides: a radio transmitter leads only to an
        // antenna and an antenna only to a radio receiver, which takes a single stream. The
        // default case refuses both of them as sources.
        return src_type == NdC_Module_Antenna && port0_free(m, 1) ? accept_dest(m) : -1;
    case NdC_Module_Antenna: return src_type == NdC_Module_Ratx ? accept_dest(m) : -1;
    default: /* processor, queue, transmitters, external system */
        return src_type == NdC_Module_Ratx || src_type == NdC_Module_Antenna ? -1 : accept_dest(m);
    }
}

extern "C" int nd_stat_src_valid(HuxT_Point *vpptr) {
    NdT_Module *m = module_under(vpptr);
    if (!m) return 0;
    // Nothing but an antenna is refused, and no port is checked because this end is unlimited.
    return m->type == NdC_Module_Antenna ? -1 : accept_src(m);
}

extern "C" int nd_stat_dest_valid(HuxT_Point *vpptr) {
    NdT_Module *m = module_under(vpptr);
    if (!m) return 0;
    switch (m->type) {
    case NdC_Module_Processor:
    case NdC_Module_Queue:
    case NdC_Module_Esys: return accept_dest(m);
    default: return -1;
    }
}

// A range test, so it relies on the enumerators from Pttx to Burx being consecutive with no other
// module type among them.
static bool assoc_kind(int type) { return type >= NdC_Module_Pttx && type <= NdC_Module_Burx; }

extern "C" int nd_assoc_src_valid(HuxT_Point *vpptr) {
    NdT_Module *m = module_under(vpptr);
    if (!m) return 0;
    // A module takes part in at most one association, at whichever end, so one that is already
    // paired is refused.
    return assoc_kind(m->type) && !associated(m) ? accept_src(m) : -1;
}

extern "C" int nd_assoc_dest_valid(HuxT_Point *vpptr) {
    NdT_Module *m = module_under(vpptr);
    if (!m) return 0;
    NdT_Module *src = current_source();
    // The source decides which partner is allowed, so without one no destination can be accepted.
    if (!src || !assoc_kind(m->type) || associated(m)) return -1;
    /* A transmitter pairs with the receiver of its family and back. */
    return nd_trx_partner_type(src->type) == m->type ? accept_dest(m) : -1;
}

/* ========================================================================
** Creation
*/
/* Frees a connection that never reached the model, and forgets it. */
static void connection_drop(NdT_Connection *c) {
    // Cleared before the free, because current_source and the accept functions follow this
    // pointer.
    if (NdI_Current_Conn_Ptr == c) NdI_Current_Conn_Ptr = nullptr;
    nd_connection_dealloc(c);
}

static void connection_create_abort(void) {
    // The connection is read from the state before the state is released. It was not added to the
    // model, so freeing it is all the undoing needed.
    HuxT_State *s = Hux_State_Ptr();
    auto *c = s ? static_cast<NdT_Connection *>(s->word[1]) : nullptr;
    Hux_Dealloc_State();
    Hux_Restore_Button();
    if (c) connection_drop(c);
}

// Allocates a connection and starts the path input for it. The connection is not in the model yet:
// nd_connection_create_path adds it or drops it, and connection_create_abort frees it when the
// input is cancelled. Returns 1 when the input has started and -1 otherwise.
extern "C" int nd_connection_create(int conn_type, AttrT_Def *attr_def_ptr, int attr_count,
                                    HuxT_Path_Valid_Proc src_valid, HuxT_Path_Valid_Proc dest_valid,
                                    int style1, int style2, int style3, int color) {
    KEL_FN("nd_connection_create");
    if (NdI_Model_Ptr &&
        yar_object_id_check(NdI_Model_Ptr->next_connection_id, "nd_connection_create:") != 1) {
        Hux_Restore_Button();
        return -1;
    }
    NdT_Connection *c = nd_connection_alloc(conn_type, -1, -1);
    if (!c) return -1;
    c->type = conn_type;
    /* The tool's definitions, when the object table has them, replace the
    ** model utilities' own set. */
    if (attr_def_ptr && attr_count > 0) {
        // The default attribute object is destroyed before its pointer is replaced, or it would
        // leak. If creating the new one fails, the pointer is null and the test below gives up.
        obj_object_destroy(c->attr_obj);
        c->attr_obj = nullptr;
        if (obj_object_create(c, attr_def_ptr, attr_count, &c->attr_obj) == -1)
            c->attr_obj = nullptr;
    }
    if (!c->attr_obj) {
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        nd_connection_dealloc(c);
        return -1;
    }
    HuxT_State *s = Hux_Alloc_State();
    if (!s) {
        nd_connection_dealloc(c);
        return -1;
    }
    // Both callbacks get the connection from this word, while the validators reach it through
    // NdI_Current_Conn_Ptr.
    s->word[1] = c;
    NdI_Current_Conn_Ptr = c;
    // Static, so that the address handed to Hux_Defpath stays good after this function returns.
    static HuxT_Point point; /* the toolkit's word */
    Hux_Defpath(nd_connection_create_path, color, 1.0, &c->path, 0, 1, src_valid, dest_valid, 0, 1,
                0, style1, style2, style3, 0, &point, connection_create_abort);
    return 1;
}

// The format must take exactly one int: "instat [%d]" with 2 stores "instat [2]".
static void int_text_set(ObjT_Object *obj, const char *attr, const char *format, int n) {
    char text[64];
    snprintf(text, sizeof text, format, n);
    obj_attr_set_str(obj, attr, 0, text);
}

// The name of the compound attribute that holds a module's parts, or null for types without one.
// stat_defaults uses the null to choose the statistics of the module as a whole.
extern "C" const char *nd_submodule_word(int type) {
    switch (type) {
    case NdC_Module_Queue:
    case NdC_Module_Esys: return "subqueue";
    case NdC_Module_Pttx:
    case NdC_Module_Ptrx:
    case NdC_Module_Butx:
    case NdC_Module_Burx:
    case NdC_Module_Ratx:
    case NdC_Module_Rarx: return "channel";
    default: return nullptr;
    }
}

/* A statistic wire's "submodule" and "src stat" by its source module. */
static void stat_defaults(NdT_Connection *c, NdT_Module *src) {
    // With no source module nothing is stored and the connection keeps the attribute values it was
    // created with.
    if (!src) return;
    const char *const *stats = nullptr;
    ObjT_Attr *submod = nullptr;
    const char *word = nd_submodule_word(src->type);
    if (!word) {
        stats = NdI_Module_Stat_Table[src->type];
    } else {
        stats = NdI_Submod_Stat_Table[src->type];
        // When the attribute cannot be obtained, submod is null and the flag tests below are
        // skipped, which gives "channel [0]" and the first statistic of the table.
        if (obj_attr_obtain_by_name(src->attr_obj, word, &submod) != 1) submod = nullptr;
        /* Bit 0: the compound carries no value at this module. */
        if (strcmp(word, "channel") == 0)
            obj_attr_set_str(c->attr_obj, "submodule", 0,
                             submod && (submod->value.flags & 1) ? "NONE" : "channel [0]");
    }
    // A type without a table entry leaves "src stat" unset here. Otherwise the first statistic is
    // the default, unless the compound has no value to take it from.
    if (stats)
        obj_attr_set_str(c->attr_obj, "src stat", 0,
                         submod && (submod->value.flags & 1) ? "NONE" : stats[0]);
}

// Finishes a connection once its path has been entered: it settles the path, picks a name and
// ports, stores them and adds the connection to the model. Every way out after the early checks
// either leaves the connection in the model or frees it through connection_drop.
extern "C" void nd_connection_create_path(HuxT_Path *pathptr) {
    KEL_FN("nd_connection_create_path");
    HuxT_State *s = Hux_State_Ptr();
    // The word is fetched before the state is released on the next line.
    auto *c = s ? static_cast<NdT_Connection *>(s->word[1]) : nullptr;
    Hux_Dealloc_State();
    NdT_Model *m = NdI_Model_Ptr;
    if (!c || !m) return;
    /* The toolkit leaves its rubber band drawn: it comes off here. */
    Hux_Draw_Longpath(pathptr, 6);
    // The count includes both end points, so fewer than 3 means no intermediate point, and a path
    // back to the same module would have nothing to show between its ends.
    if (c->src_module_id == c->dest_module_id && Hux_Path_Point_Count(pathptr) < 3) {
        Hux_Msg(2, "Loop-back connections must have at least",
                "one intermediate point. Operation canceled.", nullptr);
        Hux_Path_Points_Dealloc(pathptr);
        Hux_Restore_Button();
        connection_drop(c); /* nothing of it stays behind */
        return;
    }
    Hux_Defpath_Project(pathptr, nd_module_project, m, 1, 1, c->src_module_id, c->dest_module_id,
                        0);
    if (!pathptr->points) pathptr->points = Kel_Ll_Create();
    // Drawn again with the settled path. The failure exits below repeat this same call to take it
    // off the canvas before the connection is freed.
    Hux_Draw_Longpath(pathptr, 6);
    /* Every question to the model's indexes first, then the stores: a
    ** store would make the next question rebuild them. */
    char name[OBJC_TEXT_SIZE];
    nd_connection_new_name(c, name);
    int src = 0, dest = 0, in = 0;
    NdT_Module *src_module = nullptr;
    if (c->type == NdC_Conn_Stream) {
        // Direction 0 asks at the source module and 1 at the destination module. Each end gets the
        // lowest free index there, so the two numbers may differ.
        nd_stream_first_available(c->src_module_id, 0, &src);
        nd_stream_first_available(c->dest_module_id, 1, &dest);
    } else if (c->type == NdC_Conn_Statwire) {
        src_module = nd_index_module_by_id(m, c->src_module_id);
        nd_stat_first_available(c->dest_module_id, 1, &in);
    }
    obj_attr_set_str(c->attr_obj, "name", 0, name);
    if (c->type == NdC_Conn_Stream) {
        int_text_set(c->attr_obj, "src stream", "%d", src);
        int_text_set(c->attr_obj, "dest stream", "%d", dest);
    } else if (c->type == NdC_Conn_Statwire) {
        stat_defaults(c, src_module);
        int_text_set(c->attr_obj, "dest stat", "instat [%d]", in);
    }
    // The path input lasted for a while since the tool's first check, so the counter is tested
    // again right before the id is taken.
    if (yar_object_id_check(m->next_connection_id, "nd_connection_create:") != 1) {
        Hux_Draw_Longpath(pathptr, 6);
        connection_drop(c);
        return;
    }
    c->id = m->next_connection_id;
    if (Kel_Ll_Append_Tail(m->connections, c) != 1) {
        Hux_Draw_Longpath(pathptr, 6);
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        connection_drop(c);
        return;
    }
    // Advanced only after the append has succeeded, so a dropped connection uses up no id.
    m->next_connection_id++;
    nd_index_conn_added(m, c);
    m->saved = 0;
    m->backed_up = 0;
    // In create mode 1 the same tool starts over, ready for another connection; otherwise the
    // palette button is released.
    if (Hux_Create_Mode() == 1) {
        if (c->type == NdC_Conn_Stream) nd_stream_create();
        else if (c->type == NdC_Conn_Statwire) nd_statwire_create();
        else nd_assoc_create();
    } else {
        Hux_Restore_Button();
    }
}

/* One palette tool: its type, object table row, validators, style words
** and colour index. */
struct Conn_Tool {
    int type;
    // Selects both the definition array and its count, so the two cannot get out of step.
    int row;
    // Called during the path input for the first and the last module; see accept_src for the
    // values they return.
    HuxT_Path_Valid_Proc src, dest;
    int style[3];
    int color_index;
};

// The colour index is turned into a displayable colour at each start of the tool, not stored in
// it.
static void tool_run(const Conn_Tool &t) {
    int color = Hux_Color_Fg_Recommend(t.color_index);
    nd_connection_create(t.type, obj_attr_def_array_get(t.row), obj_attr_def_count_get(t.row),
                         t.src, t.dest, t.style[0], t.style[1], t.style[2], color);
    Hux_Depress_Button();
}

extern "C" void nd_stream_create(void) {
    KEL_FN("nd_stream_create");
    tool_run({NdC_Conn_Stream, 30, nd_stream_src_valid, nd_stream_dest_valid, {0, 0, 1}, 3});
}

extern "C" void nd_statwire_create(void) {
    KEL_FN("nd_statwire_create");
    tool_run({NdC_Conn_Statwire, 29, nd_stat_src_valid, nd_stat_dest_valid, {1, 0, 1}, 48});
}

extern "C" void nd_assoc_create(void) {
    KEL_FN("nd_assoc_create");
    tool_run({NdC_Conn_Assoc, 12, nd_assoc_src_valid, nd_assoc_dest_valid, {2, 1, 1}, 56});
}

/* ========================================================================
** Hit test
*/
extern "C" NdT_Connection *nd_connection_find(NdT_Model *ndmptr, HuxT_Point *vpptr) {
    // Connections are tried in list order, so where several paths cross the one added first is
    // returned. A null model, list or point finds nothing.
    for (int i = 0; vpptr && ndmptr && ndmptr->connections && i < ndmptr->connections->count; i++) {
        auto *c = static_cast<NdT_Connection *>(ndmptr->connections->items[i]);
        // The hit segment is required by the call but not needed here; only the connection is
        // reported.
        int segment = -1;
        if (Hux_Path_Hit(&c->path, vpptr, &segment)) return c;
    }
    return nullptr;
}
