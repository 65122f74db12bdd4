/*
** The external-tool interface (sunto): the functions through which a tool,
** started from the network editor as a tool action, reads and changes the
** network model being edited.
**
** This header is plain C and needs no other header of the system.  Tools
** name models and objects through two small records passed by value (the
** handles below); nothing of the model's own records shows through them.
**
** Conventions of this header:
**   - An operation that returns an int returns 1 for success and 0 for
**     failure; one that returns a handle returns the invalid handle on
**     failure (Ruv_Obj_Invalid, Ruv_Model_Invalid tell it).
**   - Refusals are printed through the operating-system layer's error
**     print, under the package text of the operation's family ("Ruv
**     Programmable Editor Interface / Model Subpackage", ...).
**   - Handles fetched from the model name records the model owns: they
**     stay usable while the object stays in the model.  A compound
**     attribute's value read by Ruv_Obj_Attr_Get and an attribute
**     description made by Ruv_Model_Create or Ruv_Model_Copy belong to
**     the tool until it releases them.
**   - Every operation checks an object handle before it reads what the
**     handle names: a handle of an object the interface never gave out,
**     of one gone since (destroyed, or deleted in the editor), of a type
**     its object is not, or of a model that does not hold it (a copy kept
**     from before an installation or a removal) is refused with "invalid
**     ruv object handle", and changes nothing.
**   - Every count and fetch pair walks in one order: ask for the count,
**     then fetch the indices 0 to count - 1.  Fetching the indices in
**     order costs one walk of the model in all, while nothing the walk
**     reads changes between two fetches.
**   - Everything runs on the host's GUI thread, inside a tool action.
*/
#ifndef RUV_H
#define RUV_H

#if defined(__GNUC__)
#define RUV_EXPORT __attribute__((visibility("default")))
#else
#define RUV_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The operating-system layer's lists, for the operations that take or
** fill one (a text list is a list of lines); opaque here. */
typedef struct KelT_Ll_Desc KelT_Ll_Desc;
typedef KelT_Ll_Desc KelT_Textlist;

/* ------------------------------------------------------------------------
** Handles
*/

/* Model types. */
enum {
    RuvC_Model_Nt = 0,        /* the network model being edited */
    RuvC_Model_Attr_Desc = 1, /* an attribute description, private or public */
    RuvC_Model_None = 2,      /* no model: an object installed in none */
    RuvC_Model_Invalid = 3    /* the invalid model handle (its pointer is null) */
};

/* A model: its record and its type (RuvC_Model_*), in this order. */
typedef struct RuvT_Model_Handle {
    void *mdl_ptr;
    int mdl_type;
} RuvT_Model_Handle;

/* Object types and metatypes.  A metatype groups the types below it; the
** parent of each is given on its right.  "An object of type T" means the
** object's type is T or lies below T. */
enum {
    RuvC_Obj_Mtype_All = 0,                 /* root: every object */
    RuvC_Obj_Mtype_Site = 1,                /* 0: nodes and subnets */
    RuvC_Obj_Mtype_Node = 2,                /* 1 */
    RuvC_Obj_Mtype_Subnet = 3,              /* 1 */
    RuvC_Obj_Mtype_Link = 4,                /* 0 */
    RuvC_Obj_Mtype_Annot = 5,               /* 0: annotations */
    RuvC_Obj_Mtype_Annot_Shape = 6,         /* 5 */
    RuvC_Obj_Type_Subnet_Fix = 7,           /* 3 */
    RuvC_Obj_Type_Subnet_Mob = 8,           /* 3 */
    RuvC_Obj_Type_Subnet_Sat = 9,           /* 3 */
    RuvC_Obj_Type_Node_Fix = 10,            /* 2 */
    RuvC_Obj_Type_Node_Mob = 11,            /* 2 */
    RuvC_Obj_Type_Node_Sat = 12,            /* 2 */
    RuvC_Obj_Type_Lksimp = 13,              /* 4: simplex point-to-point link */
    RuvC_Obj_Type_Lkdup = 14,               /* 4: duplex point-to-point link */
    RuvC_Obj_Type_Lkbus = 15,               /* 4: bus */
    RuvC_Obj_Type_Lktap = 16,               /* 4: bus tap */
    RuvC_Obj_Type_Annot_Line = 17,          /* 5 */
    RuvC_Obj_Type_Annot_Text = 18,          /* 5 */
    RuvC_Obj_Type_Annot_Shape_Rect = 19,    /* 6 */
    RuvC_Obj_Type_Annot_Shape_Ellipse = 20, /* 6 */
    RuvC_Obj_Type_Comp = 21,         /* 0: a compound attribute's value, the tool's own copy */
    RuvC_Obj_Mtype_Generic = 22,     /* 0: attribute objects that are no site, link or annotation */
    RuvC_Obj_Type_Generic_Copy = 23, /* 22: a tool's copy of a generic object */
    RuvC_Obj_Type_Comp_Child = 24,   /* 22: a row of a compound attribute's value */
    RuvC_Obj_Type_Invalid = 25       /* 0: the type of the invalid handle */
};

/* An object: its record, the model that holds it (null and
** RuvC_Model_None for an object installed in none), and its object type,
** in this order.  The invalid object handle is {null, null,
** RuvC_Model_None, RuvC_Obj_Type_Invalid}. */
typedef struct RuvT_Obj_Handle {
    void *obj_ptr;
    void *mdl_ptr;
    int mdl_type;
    int obj_type;
} RuvT_Obj_Handle;

/* Attribute types (RuvC_Attr_Type_Invalid: none valid). */
enum {
    RuvC_Attr_Type_Int = 0,
    RuvC_Attr_Type_Double = 1,
    RuvC_Attr_Type_String = 2,
    RuvC_Attr_Type_Tlist = 3,
    RuvC_Attr_Type_Comp = 4,
    RuvC_Attr_Type_Toggle = 5,
    RuvC_Attr_Type_Tfile = 6,
    RuvC_Attr_Type_Invalid = 7
};

/* Directions of an association. */
enum { RuvC_Topo_Assoc_Dir_In = 0, RuvC_Topo_Assoc_Dir_Out = 1 };

/* ------------------------------------------------------------------------
** The frame
*/

/* The handle's object type, unchecked. */
RUV_EXPORT int Ruv_Obj_Type_Get(RuvT_Obj_Handle obj_hndl);
/* 1 when the two handles name the same object (their object pointers are
** equal; nothing else is compared), else 0. */
RUV_EXPORT int Ruv_Obj_Equal(RuvT_Obj_Handle obj_hndl_a, RuvT_Obj_Handle obj_hndl_b);
/* 1 when the handle is of type RuvC_Obj_Type_Invalid or names no object:
** none, or none the interface gave out and still alive (see above). */
RUV_EXPORT int Ruv_Obj_Invalid(RuvT_Obj_Handle obj_hndl);
/* The interface's initialisation entry: it needs none, and does nothing. */
RUV_EXPORT void Ruv_Api_Init(void);

/* ------------------------------------------------------------------------
** Models and attribute descriptions
*/

/* RuvC_Model_Nt: the network model being edited, or (quietly) the invalid
** handle when there is none; another type is refused. */
RUV_EXPORT RuvT_Model_Handle Ruv_Model_Current_Get(int mdl_type);
/* Does nothing: the model being edited is not changed by a tool. */
RUV_EXPORT void Ruv_Model_Current_Set(RuvT_Model_Handle mdl_hndl);
/* Reads nothing: says how to read a public attribute description and
** returns the invalid handle; the status place is not written. */
RUV_EXPORT RuvT_Model_Handle Ruv_Model_Read(int mdl_type, const char *mdl_name, int *status);
/* An attribute description: made public under the name and stored (a
** typed file of kind 52), 1; 0 when the store is refused, the description
** then private again.  The tool still destroys the handle. */
RUV_EXPORT int Ruv_Model_Write(RuvT_Model_Handle mdl_hndl, const char *mdl_name);
/* RuvC_Model_Attr_Desc: a new private blank attribute description, the
** tool's; RuvC_Model_Invalid: the invalid handle. */
RUV_EXPORT RuvT_Model_Handle Ruv_Model_Create(int mdl_type);
/* Releases an attribute description. */
RUV_EXPORT void Ruv_Model_Destroy(RuvT_Model_Handle mdl_hndl);
/* A new independent copy of an attribute description, the tool's. */
RUV_EXPORT RuvT_Model_Handle Ruv_Model_Copy(RuvT_Model_Handle mdl_hndl);
/* Write nothing and change nothing: they say which operations do. */
RUV_EXPORT void Ruv_Model_Name_Get(RuvT_Model_Handle mdl_hndl, char *mdl_name);
RUV_EXPORT void Ruv_Model_Name_Set(RuvT_Model_Handle mdl_hndl, const char *mdl_name);
/* 1 when the handle is of type RuvC_Model_Invalid, else 0. */
RUV_EXPORT int Ruv_Model_Invalid(RuvT_Model_Handle mdl_hndl);
/* The selected sites, links and annotations of the network model: their
** number, and the index-th of them (sites in list order, then links, then
** annotations), an invalid object handle when there is none. */
RUV_EXPORT int Ruv_Model_Selected_Count_Get(RuvT_Model_Handle mdl_hndl);
RUV_EXPORT RuvT_Obj_Handle Ruv_Model_Selected_Get(RuvT_Model_Handle mdl_hndl, int index);
/* Redraws the editor's window when the handle is the model being edited. */
RUV_EXPORT void Ruv_Model_Redraw(RuvT_Model_Handle mdl_hndl);

/* ------------------------------------------------------------------------
** Topology
*/

/* The top-level subnet, the subnet that holds an object. */
RUV_EXPORT RuvT_Obj_Handle Ruv_Topo_Top_Get(RuvT_Model_Handle mdl_hndl);
RUV_EXPORT RuvT_Obj_Handle Ruv_Topo_Parent_Get(RuvT_Obj_Handle child_obj_hndl);
/* The children of a subnet of a type (sites in list order, then links,
** then annotations, those of nested subnets not among them), or the rows
** of a compound attribute's value (types RuvC_Obj_Mtype_All,
** RuvC_Obj_Mtype_Generic, RuvC_Obj_Type_Generic_Copy or
** RuvC_Obj_Type_Comp_Child), each as a RuvC_Obj_Type_Comp_Child handle. */
RUV_EXPORT int Ruv_Topo_Child_Count_Get(RuvT_Obj_Handle parent_obj_hndl, int child_type_to_find);
RUV_EXPORT RuvT_Obj_Handle Ruv_Topo_Child_Get(RuvT_Obj_Handle parent_obj_hndl,
                                              int child_type_to_find, int child_index);
/* The child of that type whose "name" is the name (exact, case-sensitive):
** of a subnet the first, of a compound the last of those so named. */
RUV_EXPORT RuvT_Obj_Handle Ruv_Topo_Child_Get_By_Name(RuvT_Obj_Handle parent_obj_hndl,
                                                      int child_type_to_find,
                                                      const char *child_name_to_find);
/* Every object of the model of a type: sites, links, annotations. */
RUV_EXPORT int Ruv_Topo_Object_Count_Get(RuvT_Model_Handle mdl_hndl, int obj_mtype);
RUV_EXPORT RuvT_Obj_Handle Ruv_Topo_Object_Get(RuvT_Model_Handle mdl_hndl, int obj_mtype,
                                               int obj_index);
/* The links attached to a site in a direction with the objects at their
** far ends, or the far ends of a link, each once: a simplex link goes In
** to its destination and Out to its source, a duplex link both ways to
** both ends, a bus both ways to its taps, a tap both ways to its node and
** its bus. */
RUV_EXPORT int Ruv_Topo_Assoc_Count_Get(RuvT_Obj_Handle reference_obj_hndl, int dir,
                                        int assoc_mtype);
RUV_EXPORT RuvT_Obj_Handle Ruv_Topo_Assoc_Get(RuvT_Obj_Handle reference_obj_hndl, int dir,
                                              int assoc_mtype, int assoc_obj_index);
/* The links of a type that lead from the source to the destination (fixed
** nodes and subnets only). */
RUV_EXPORT int Ruv_Topo_Connect_Count_Get(RuvT_Obj_Handle src_node_hndl,
                                          RuvT_Obj_Handle dest_node_hndl, int connect_mtype);
RUV_EXPORT RuvT_Obj_Handle Ruv_Topo_Connect_Get(RuvT_Obj_Handle src_node_hndl,
                                                RuvT_Obj_Handle dest_node_hndl, int connect_mtype,
                                                int connect_index);

/* ------------------------------------------------------------------------
** Attributes of objects
**
** The value of an attribute passes in the form of its type:
**   type                  Ruv_Obj_Attr_Get's place   Ruv_Obj_Attr_Set's argument
**   Int, Toggle           int *                      int
**   Double                double *                   double (write 2.0, not 2: an int
**                                                    passed for a double is undefined)
**   String, Tfile         char [512]                 const char *
**   Tlist                 KelT_Textlist *: emptied,  const KelT_Textlist *: copied, the
**                         then given copies of the   tool keeps its list
**                         lines
**   Comp                  RuvT_Obj_Handle *: a copy  RuvT_Obj_Handle by value, of type
**                         of the value, the tool's   RuvC_Obj_Type_Comp (the tool keeps it)
**                         (type RuvC_Obj_Type_Comp)
** Sites and links are brought up to date before any attribute but
** "model" and "name" is read or set.  A set, a symbol set and a promoted
** status set on an object in the model mark the model changed; reads
** never do.
*/

/* 1 when the object has the attribute, else 0. */
RUV_EXPORT int Ruv_Obj_Attr_Exists(RuvT_Obj_Handle obj_hndl, const char *attr_name);
RUV_EXPORT int Ruv_Obj_Attr_Get(RuvT_Obj_Handle obj_hndl, const char *attr_name, void *value);
RUV_EXPORT int Ruv_Obj_Attr_Set(RuvT_Obj_Handle obj_hndl, const char *attr_name, ...);
/* By the name of a symbol of the attribute's symbol map (the place holds
** 512 characters); the set fails when the value is none of its symbols. */
RUV_EXPORT int Ruv_Obj_Attr_Symbol_Set(RuvT_Obj_Handle obj_hndl, const char *attr_name,
                                       const char *symbol_name);
RUV_EXPORT int Ruv_Obj_Attr_Symbol_Get(RuvT_Obj_Handle obj_hndl, const char *attr_name,
                                       char *symbol_name);
/* 1 when the attribute is promoted, else 0; and its change (promoted 0:
** explicitly not promoted). */
RUV_EXPORT int Ruv_Obj_Attr_Promoted_Status_Get(RuvT_Obj_Handle obj_hndl, const char *attr_name);
RUV_EXPORT int Ruv_Obj_Attr_Promoted_Status_Set(RuvT_Obj_Handle obj_hndl, const char *attr_name,
                                                int promoted);

/* ------------------------------------------------------------------------
** Objects: made, installed, taken out, copied, destroyed
**
** A tool makes an object of a concrete type (RuvC_Obj_Type_Subnet_Fix to
** RuvC_Obj_Type_Annot_Shape_Ellipse) that belongs to no model, may set its
** attributes, and installs it: a site, bus or annotation into a subnet, a
** point-to-point link or a tap between two installed objects of one
** subnet.  An object installed without a name gets a new one: a site or
** bus its kind's template and the next index ("node_3", "bus_0"), a link
** its ends' names ("a <-> b", then "a <-> b 2"), an annotation its kind's.
** The installations take the address of the tool's handle and give it the
** model; a refused one prints why and leaves the handle as it was.
** What the window shows of a change is drawn at once.
*/

/* A new object of the type, or the invalid handle (a metatype, a compound
** or generic type, or the invalid type). */
RUV_EXPORT RuvT_Obj_Handle Ruv_Obj_Create(int obj_type);
/* Installs the site, bus or annotation into the subnet. */
RUV_EXPORT void Ruv_Obj_Install(RuvT_Obj_Handle parent_obj_hndl, RuvT_Obj_Handle *obj_hndl_ptr);
/* Installs a simplex or duplex link from the source site to the
** destination site, or a tap between a bus and a site (either way round),
** in the source's subnet: its path runs from end to end around the points
** the tool gave it (a tap from the bus's nearest point to the site). */
RUV_EXPORT void Ruv_Obj_Install_Connect(RuvT_Obj_Handle src_obj_hndl,
                                        RuvT_Obj_Handle dest_obj_hndl,
                                        RuvT_Obj_Handle *link_obj_hndl_ptr);
/* Takes the object out of the model and gives it back to the tool: a
** node takes the links that end at it with it (destroyed), a bus its
** taps, a subnet is emptied first (everything in it destroyed) and, when
** shown, gives the window to its parent. */
RUV_EXPORT void Ruv_Obj_Uninstall(RuvT_Obj_Handle *obj_hndl_ptr);
/* A new uninstalled copy of the object (not of a subnet's contents). */
RUV_EXPORT RuvT_Obj_Handle Ruv_Obj_Copy(RuvT_Obj_Handle obj_hndl);
/* Uninstalls the object when installed, then frees it; the handle must
** not be used again.  An object that cannot be taken out (the top-level
** subnet) is kept. */
RUV_EXPORT void Ruv_Obj_Destroy(RuvT_Obj_Handle obj_hndl);

/* ------------------------------------------------------------------------
** Selection and paths
*/
/* Selects a site, link or annotation (selected not 0) or deselects it: 1,
** 0 for other objects.  A site's or link's word keeps the value given. */
RUV_EXPORT int Ruv_Obj_Selected_Status_Set(RuvT_Obj_Handle obj_hndl, int selected);
RUV_EXPORT int Ruv_Obj_Selected_Status_Get(RuvT_Obj_Handle obj_hndl);
/* The points of a link's or line annotation's path, 0-based: read one
** (places left alone when there is none), insert one before a position
** (the count appends), delete one (a position outside the path does
** nothing), count them (0 for other objects).  A bus's taps follow its
** path. */
RUV_EXPORT void Ruv_Obj_Path_Point_Position_N_Get(RuvT_Obj_Handle obj_hndl, int position,
                                                  double *x, double *y);
RUV_EXPORT void Ruv_Obj_Path_Point_Position_N_Insert(RuvT_Obj_Handle obj_hndl, int position,
                                                     double x, double y);
RUV_EXPORT void Ruv_Obj_Path_Point_Position_N_Delete(RuvT_Obj_Handle obj_hndl, int position);
RUV_EXPORT int Ruv_Obj_Path_Num_Points_Get(RuvT_Obj_Handle obj_hndl);

/* ------------------------------------------------------------------------
** The subnet shown
*/
/* The subnet the network editor shows. */
RUV_EXPORT RuvT_Obj_Handle Ruv_Nt_Subnet_Current_Get(RuvT_Model_Handle mdl_hndl);
/* Shows an installed subnet: 1, or 0 after a message. */
RUV_EXPORT int Ruv_Nt_Subnet_Current_Set(RuvT_Obj_Handle subnet_obj_hndl);

/* ------------------------------------------------------------------------
** Subnets: background map, grid, the area the view shows
**
** Each takes a subnet handle (of an installed subnet or of one in no
** model).  A change to the subnet the window shows is redrawn; a change
** to a subnet of the model marks the model changed.
*/
/* Grid operation codes, and the values they pass: a double for the
** division (the grid step, above 0) and the resolution (pixels a unit of
** the subnet), an int code for the others. */
enum {
    RuvC_Nt_Grid_Division_Op = 1234,
    RuvC_Nt_Grid_Draw_Style_Op = 1235,
    RuvC_Nt_Grid_Color_Op = 1236,
    RuvC_Nt_Grid_Resolution_Op = 1237,
    RuvC_Nt_Grid_Units_Op = 1238
};
typedef int RuvT_Nt_Grid_Draw_Style;
enum {
    RuvC_Nt_Grid_Style_Disabled = 2345,
    RuvC_Nt_Grid_Style_Solid = 2346,
    RuvC_Nt_Grid_Style_Dashed = 2347
};
/* Colours: the first plus the index of the graphics layer's colour (0 to 63). */
typedef int RuvT_Nt_Grid_Draw_Color;
enum { RuvC_Nt_Grid_Color_First = 3456, RuvC_Nt_Grid_Color_Last = 3519 };
typedef int RuvT_Nt_Grid_Unit;
enum {
    RuvC_Nt_Grid_Unit_Degrees = 4567,
    RuvC_Nt_Grid_Unit_Meters = 4568,
    RuvC_Nt_Grid_Unit_Kilometers = 4569,
    RuvC_Nt_Grid_Unit_Feet = 4570,
    RuvC_Nt_Grid_Unit_Miles = 4571
};

/* Loads the background map of the name and shows it under the subnet:
** 1; 0 when it cannot be loaded (the subnet's "map" is then "none" and
** it shows none) or the handle is refused.  A subnet in no model takes
** the map from the cache of maps. */
RUV_EXPORT int Ruv_Nt_Subnet_Map_Set(RuvT_Obj_Handle subnet_obj_hndl, const char *map_name);
/* The subnet's "map", or null for "none" (any case) or a refused handle.
** The text is overwritten by the next call. */
RUV_EXPORT const char *Ruv_Nt_Subnet_Map_Get(RuvT_Obj_Handle subnet_obj_hndl);
/* Writes the property of the view in use (the unit from the subnet) into
** the place: a double * or an int * by the code.  A subnet without a view
** gives 0 for all but the unit. */
RUV_EXPORT int Ruv_Nt_Subnet_Grid_Properties_Get(RuvT_Obj_Handle subnet_obj_hndl, int op_code,
                                                 void *value);
/* Sets one property of an installed subnet's view in use (a double or an
** int after the code, by the code): a resolution keeps the view's centre;
** a unit converts what the subnet holds, as the editor's unit change does
** (refused as it refuses: the top subnet, degrees inside a subnet that is
** not in degrees).  1, or 0 with nothing changed. */
RUV_EXPORT int Ruv_Nt_Subnet_Grid_Properties_Set(RuvT_Obj_Handle subnet_obj_hndl, int op_code,
                                                 ...);
/* The upper-left and lower-right corners of the area the view shows, in
** the subnet's coordinates (in degrees the lower-right lies below, y
** smaller). */
RUV_EXPORT int Ruv_Nt_Subnet_View_Coords_Get(RuvT_Obj_Handle subnet_obj_hndl, double *ul_x,
                                             double *ul_y, double *lr_x, double *lr_y);
/* Zooms the view to show that whole area: a new view, pushed on the
** subnet's views, at the smaller of the resolutions that fit each axis to
** the window. */
RUV_EXPORT int Ruv_Nt_Subnet_View_Coords_Set(RuvT_Obj_Handle subnet_obj_hndl, double ul_x,
                                             double ul_y, double lr_x, double lr_y);
/* Destroys everything inside the subnet. */
RUV_EXPORT int Ruv_Nt_Subnet_Clear(RuvT_Obj_Handle subnet_obj_hndl);

/* ------------------------------------------------------------------------
** Link consistency marks
**
** A tool that checks links by its own rules marks a link inconsistent
** (the editor then shows it as an incorrect link) and gives it the lines
** that explain why.  Marks are not drawn by themselves: call
** Ruv_Nt_Link_Consistency_Update_Display once done.  Each refuses a handle
** that is not a link ("object is not a link").
*/
/* state not 0: inconsistent, the link's text one line " "; 0: consistent
** (no text). */
RUV_EXPORT int Ruv_Nt_Link_Consistency_Set(RuvT_Obj_Handle link_obj_hndl, int state);
/* 1 when the link is inconsistent (holds a text), else 0. */
RUV_EXPORT int Ruv_Nt_Link_Consistency_Get(RuvT_Obj_Handle link_obj_hndl);
/* Marks the link inconsistent with a copy of the lines (the tool keeps
** its list). */
RUV_EXPORT int Ruv_Nt_Link_Consistency_Error_Msg_Set(RuvT_Obj_Handle link_obj_hndl,
                                                     const KelT_Textlist *msg_tlist);
/* The link's lines (the link's own: read them before the next change,
** never free them), or null for a consistent link or a refused handle. */
RUV_EXPORT KelT_Textlist *Ruv_Nt_Link_Consistency_Error_Msg_Get(RuvT_Obj_Handle link_obj_hndl);
RUV_EXPORT void Ruv_Nt_Link_Consistency_Update_Display(void);

/* ------------------------------------------------------------------------
** Progress bar, global state pointers, windows over the canvas
*/
RUV_EXPORT void Ruv_Progress_Bar_Start(const char *title, int max);
RUV_EXPORT void Ruv_Progress_Bar_Advance(int delta);
/* Changes the maximum of the open bar. */
RUV_EXPORT void Ruv_Progress_Bar_End_Change(int max);
RUV_EXPORT void Ruv_Progress_Bar_End(void);
/* Named pointers that tools run one after another in the same process
** share: the registry never reads or frees them.  Names are unique:
** registering a name again gives 0 and keeps the first pointer. */
RUV_EXPORT int Ruv_State_Pointer_Register(const char *name, void *ptr);
/* 1 when a pointer of the name was removed, else 0. */
RUV_EXPORT int Ruv_State_Pointer_Deregister(const char *name);
/* 1 with the pointer of the name in the place; 0 (the place untouched)
** when none is registered. */
RUV_EXPORT int Ruv_State_Pointer_Get(const char *name, void **ptr_place);
/* Hide every window over the canvas, and show them again. */
RUV_EXPORT void Ruv_State_Dialogs_Hide(void);
RUV_EXPORT void Ruv_State_Dialogs_Show(void);

/* ------------------------------------------------------------------------
** Attribute descriptions and extended attributes
**
** A description handle (RuvC_Model_Attr_Desc) holds a description of its
** own; it is public while it also names a stored description (loaded by
** Ruv_Obj_Extended_Attr_Desc_Public_Load or written by Ruv_Model_Write),
** and any change through these operations makes it private, so that the
** stored description changes only through a write.  Values pass in the
** form of the description's type:
**   type            Basic_Set's default   Basic_Get's place      symbol map value element
**   Int, Toggle     int                   int *                  int * (get: new, the tool's)
**   Double          double                double *               double * (get: new)
**   String, Tfile   const char *          char [512]             char * (get: new)
**   Tlist           const KelT_Textlist * KelT_Textlist *:       KelT_Textlist * (get: new)
**                                         emptied, then filled
**   Comp            RuvT_Obj_Handle of a  RuvT_Obj_Handle *: a     RuvT_Obj_Handle * (get: a new
**                   compound object       new compound object    handle of a new compound
**                   (type Comp)                                  object)
** What the tool gets is the tool's to free (Kel_Free_Memory, text lists
** with Kel_Textlist_Destroy, handles with Ruv_Model_Destroy, compound
** objects with Ruv_Obj_Destroy, which stand on copies of the description's
** parts and outlive it); what it passes is copied (a compound object's
** values go into the description's own shape, attribute by attribute of
** the same names).  Ruv_Obj_Extended_Attr_Desc_Set and
** Ruv_Obj_Extended_Attr_Add move the description out of the handle,
** which is left holding a blank one and stays the tool's to destroy.
*/
/* Kinds of a bound of a numeric description's range. */
enum {
    RuvC_Attr_Bound_Inclusive = 0,
    RuvC_Attr_Bound_Exclusive = 1,
    RuvC_Attr_Bound_Unbounded = 2
};
/* A new handle holding a copy of the description of the object's
** attribute; the invalid handle for none. */
RUV_EXPORT RuvT_Model_Handle Ruv_Obj_Attr_Desc_Get(RuvT_Obj_Handle obj_hndl, const char *attr_name);
/* Moves the description into an attribute the tool added to the object
** (which then holds its default).  0 for a built-in attribute: those
** share their description with every object of the type. */
RUV_EXPORT int Ruv_Obj_Extended_Attr_Desc_Set(RuvT_Obj_Handle obj_hndl, const char *attr_name,
                                              RuvT_Model_Handle attr_desc_hndl);
/* Removes an attribute the tool added; 0, quietly, for a name the object
** has no such attribute of (built-in attributes stay). */
RUV_EXPORT int Ruv_Obj_Extended_Attr_Remove(RuvT_Obj_Handle obj_hndl, const char *attr_name);
/* Adds an attribute of the name to the object, with the description
** (moved out of the handle); it holds the description's default.  0 for a
** name the object has. */
RUV_EXPORT int Ruv_Obj_Extended_Attr_Add(RuvT_Obj_Handle obj_hndl, const char *attr_name,
                                         RuvT_Model_Handle attr_desc_hndl);
/* The description's type (RuvC_Attr_Type_Invalid for a refused handle),
** and its change (the default goes, but a number stays a number). */
RUV_EXPORT int Ruv_Obj_Attr_Desc_Type_Get(RuvT_Model_Handle attr_desc_hndl);
RUV_EXPORT void Ruv_Obj_Extended_Attr_Desc_Type_Set(RuvT_Model_Handle attr_desc_hndl,
                                                    int attr_type);
/* The default of a Comp description as a new compound object of the
** tool's (Ruv_Obj_Destroy), as Ruv_Obj_Attr_Desc_Basic_Get gives it; the
** invalid handle for a description of another type. */
RUV_EXPORT RuvT_Obj_Handle Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(RuvT_Model_Handle attr_desc_hndl);
/* The comment lines (copied) and the default (form by type). */
RUV_EXPORT void Ruv_Obj_Extended_Attr_Desc_Basic_Set(RuvT_Model_Handle attr_desc_hndl,
                                                     const KelT_Textlist *comments, ...);
/* The comment lines into the list (emptied first) and the default into
** the place; either may be null.  A default that names a symbol reads as
** the symbol's value. */
RUV_EXPORT void Ruv_Obj_Attr_Desc_Basic_Get(RuvT_Model_Handle attr_desc_hndl,
                                            KelT_Textlist *comments, void *value);
/* The range of an Int or Double description: each bound a kind
** (RuvC_Attr_Bound_*) and a number. */
RUV_EXPORT void Ruv_Obj_Extended_Attr_Desc_Range_Set(RuvT_Model_Handle attr_desc_hndl, int low_kind,
                                                     double low, int high_kind, double high);
RUV_EXPORT void Ruv_Obj_Attr_Desc_Range_Get(RuvT_Model_Handle attr_desc_hndl, int *low_kind,
                                            double *low, int *high_kind, double *high);
/* The symbol map: names and values (elements by type) in the same order.
** Set replaces the map; lists of different lengths keep the old one. */
RUV_EXPORT void Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(RuvT_Model_Handle attr_desc_hndl,
                                                          const KelT_Textlist *names,
                                                          const KelT_Ll_Desc *values);
/* Appends each name and a new value element to the tool's lists. */
RUV_EXPORT void Ruv_Obj_Attr_Desc_Symbol_Map_Get(RuvT_Model_Handle attr_desc_hndl,
                                                 KelT_Textlist *names, KelT_Ll_Desc *values);
/* The parts of a compound description (type Comp): the count's
** description (an Int one) and the sub-attributes' descriptions (the
** list holds pointers to their handles) under the names, in order; the
** descriptions move out of their handles, which are left blank.  Names
** must be unique and not empty; nothing moves on a refusal.  The default
** and the symbol map go with the old parts: the default becomes the new
** parts' own (the count's default and as many rows at theirs). */
RUV_EXPORT void Ruv_Obj_Extended_Comp_Attr_Desc_Set(RuvT_Model_Handle attr_desc_hndl,
                                                    RuvT_Model_Handle count_desc_hndl,
                                                    const KelT_Ll_Desc *sub_desc_hndl_ptrs,
                                                    const KelT_Textlist *sub_names);
/* A new handle on a copy of the count's description into the place; for
** each sub-attribute a new handle (a RuvT_Model_Handle the tool frees with
** Kel_Free_Memory after Ruv_Model_Destroy) appended to the list and its
** name to the names. */
RUV_EXPORT void Ruv_Obj_Comp_Attr_Desc_Get(RuvT_Model_Handle attr_desc_hndl,
                                           RuvT_Model_Handle *count_desc_hndl_ptr,
                                           KelT_Ll_Desc *sub_desc_hndl_ptrs,
                                           KelT_Textlist *sub_names);
/* A new handle on the public description of the name (stored by
** Ruv_Model_Write), or the invalid handle, quietly, for none. */
RUV_EXPORT RuvT_Model_Handle Ruv_Obj_Extended_Attr_Desc_Public_Load(const char *name);
/* The public description's name into the buffer (512 characters), ""
** for a private one. */
RUV_EXPORT void Ruv_Obj_Attr_Desc_Public_Name_Get(RuvT_Model_Handle attr_desc_hndl, char *name);

/* ------------------------------------------------------------------------
** The network model's file comments, keywords, load callbacks, node
** aliases
*/
/* Adds the lines to the comments of the model's file header, on disk and
** in the model, so the next save keeps them.  Refused for a model or file
** opened read-only (the editor holds no lock on it). */
RUV_EXPORT int Ruv_Nt_Comments_Add(RuvT_Model_Handle mdl_hndl, const KelT_Textlist *comments);
/* The model's keywords copied into the tool's list (emptied first), and
** the list's made the model's (copied; the model is not marked changed). */
RUV_EXPORT int Ruv_Nt_Model_Keywords_Get(RuvT_Model_Handle mdl_hndl, KelT_Textlist *keywords);
RUV_EXPORT int Ruv_Nt_Model_Keywords_Set(RuvT_Model_Handle mdl_hndl,
                                         const KelT_Textlist *keywords);
/* A tool's procedure called whenever a network model has been loaded into
** the editor, with the handle of the model being edited and the tool's
** state. */
typedef void (*RuvT_Nt_Load_Callback)(RuvT_Model_Handle mdl_hndl, void *state);
/* Registers the procedure under the name; one registered under the same
** (non-empty) name before is replaced, its state dropped. */
RUV_EXPORT void Ruv_Nt_Load_Callback_Register(RuvT_Nt_Load_Callback proc, const char *name,
                                              void *state);
/* Removes the procedure of the name, its state into the place: 1, or 0
** for none (and for the empty name). */
RUV_EXPORT int Ruv_Nt_Load_Callback_Deregister(const char *name, void **state_place);
/* The node's aliases: set from a copy of the tool's list, and read (the
** node's own list: read it, never free it). */
RUV_EXPORT int Ruv_Nt_Node_Aliases_Set(RuvT_Obj_Handle node_hndl, const KelT_Textlist *aliases);
RUV_EXPORT KelT_Textlist *Ruv_Nt_Node_Aliases_Get(RuvT_Obj_Handle node_hndl);

/* ------------------------------------------------------------------------
** Persistent client state: a tool's own state kept with the network model,
** with the active project and with single sites and links, saved with the
** model or project file and read back with it.  Messages go under the
** package text "RUV Pstate".
*/
/* A registered client state type: its type number and the operating-system
** layer's registration record, in this order; type number -1 and a null
** record on failure. */
typedef struct RuvT_Client_Id {
    int type_num;
    void *pstate_id_ptr;
} RuvT_Client_Id;
/* The block a tool's read or write procedure works on: its number and the
** block, in this order; valid only inside that call. */
typedef struct RuvT_State_Block_Handle {
    int block_num;
    void *block_ptr;
} RuvT_State_Block_Handle;
/* The tool's procedures of a type: a new copy of a state; the end of a
** state; a state rebuilt from a block (null for none); the state's values
** written into a block (1 to keep it on file, anything else keeps none). */
typedef void *(*RuvT_Client_State_Copy_Create_Proc)(void *state_ptr);
typedef void (*RuvT_Client_State_Destroy_Proc)(void *state_ptr);
typedef void *(*RuvT_Client_State_Read_Proc)(RuvT_State_Block_Handle block_handle);
typedef int (*RuvT_Client_State_Write_Proc)(void *state_ptr, RuvT_State_Block_Handle block_handle);

/* Registers the type under the name with its procedures, while the host's
** initialisation phase of the interface lasts (a tool's registration run
** by the host before its first tool run); refused after it and for a name
** registered before. */
RUV_EXPORT RuvT_Client_Id Ruv_Client_State_Handlers_Register(
    const char *client_state_type, RuvT_Client_State_Copy_Create_Proc copy_create_proc,
    RuvT_Client_State_Destroy_Proc destroy_proc, RuvT_Client_State_Read_Proc read_proc,
    RuvT_Client_State_Write_Proc write_proc);
/* The type registered under the name through this interface, or the
** failure value (silently). */
RUV_EXPORT RuvT_Client_Id Ruv_Client_State_By_Name_Get(const char *client_state_type);

/* On each holder: Set attaches the state (the holder owns it; a state of
** the type attached before is destroyed through the type's destroy
** procedure, on the network model and the project; setting the attached
** state again is refused and destroys nothing), Access gives the attached
** state and leaves it (nor changes a saved flag), Get detaches it and
** gives it back to the tool (null when none).  Set and Get mark what they
** change as not saved: the network model for its own states and those of
** its sites and links, the project (and its current models) for the
** project's; a Get on the network model does so even when no state was
** attached. */
RUV_EXPORT int Ruv_Model_Network_State_Set(RuvT_Model_Handle model_hndl, RuvT_Client_Id client_ID,
                                           void *client_state_ptr);
RUV_EXPORT void *Ruv_Model_Network_State_Access(RuvT_Model_Handle model_hndl,
                                                RuvT_Client_Id client_ID);
RUV_EXPORT void *Ruv_Model_Network_State_Get(RuvT_Model_Handle model_hndl,
                                             RuvT_Client_Id client_ID);
/* The active project's (refused when there is none). */
RUV_EXPORT int Ruv_Model_Project_State_Set(RuvT_Client_Id client_ID, void *client_state_ptr);
RUV_EXPORT void *Ruv_Model_Project_State_Access(RuvT_Client_Id client_ID);
RUV_EXPORT void *Ruv_Model_Project_State_Get(RuvT_Client_Id client_ID);
/* A site's or a link's, installed or not. */
RUV_EXPORT int Ruv_Obj_Client_State_Set(RuvT_Obj_Handle obj_hndl, RuvT_Client_Id client_ID,
                                        void *client_state_ptr);
RUV_EXPORT void *Ruv_Obj_Client_State_Access(RuvT_Obj_Handle obj_hndl, RuvT_Client_Id client_ID);
RUV_EXPORT void *Ruv_Obj_Client_State_Get(RuvT_Obj_Handle obj_hndl, RuvT_Client_Id client_ID);

/* Inside the type's write procedure: the state's values, appended to the
** block in order (a null text writes nothing). */
RUV_EXPORT void Ruv_State_Block_Int_Write(RuvT_State_Block_Handle block_handle, int int_val);
RUV_EXPORT void Ruv_State_Block_Double_Write(RuvT_State_Block_Handle block_handle,
                                             double dbl_val);
RUV_EXPORT void Ruv_State_Block_String_Write(RuvT_State_Block_Handle block_handle,
                                             const char *str_ptr);
/* Inside the type's read procedure: the values in the order they were
** written, each read of its own type only: 1 with the value in the place,
** or 0 (nothing read) when the next value is of another type, none is
** left or the block is malformed.  String_Size_Read gives the length of
** the next text (its bytes, without the terminating 0) and stays before
** it; String_Read then writes the text and its terminating 0, so the
** buffer must hold length + 1 bytes. */
RUV_EXPORT int Ruv_State_Block_Int_Read(RuvT_State_Block_Handle block_handle, int *int_ptr);
RUV_EXPORT int Ruv_State_Block_Double_Read(RuvT_State_Block_Handle block_handle, double *dbl_ptr);
RUV_EXPORT int Ruv_State_Block_String_Size_Read(RuvT_State_Block_Handle block_handle,
                                                int *string_size_ptr);
RUV_EXPORT int Ruv_State_Block_String_Read(RuvT_State_Block_Handle block_handle,
                                           char *string_buf);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* RUV_H */
