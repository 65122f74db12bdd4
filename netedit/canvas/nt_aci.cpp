/*
** Command packets of the asynchronous command interface: the host hands a
** packet to nt_aci_cmd_handler with the window's environment.  NT_DISP_SET
** shows a subnet with a given grid, unit and visible area; NT_ATTR_SET sets
** attributes of an object named by its hierarchical name.  Refusals go to
** the error print; nothing goes to a message box.
*/
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"

// Carries out host commands that arrive as byte packets with fixed field offsets. The handler
// reads the command number and passes the packet and the environment's model to one of two paths.
// The display path finds a subnet by name, makes it current, checks the grid settings and then
// appends a new map view whose scale fits the requested area. The attribute path finds an object
// by name, walks an array of tuples and sets each one that passes its checks. Both paths mark the
// model as changed through the same helper, and both read packet bytes only through the
// bounds-checked field getter.
static const char kPkg[] = "Network Editor / Asynchronous Coomand Interface";

/* Packet layout. */
enum {
    kOffCommand = 4,
    kOffName = 540,   /* "subnet" or "object name" */
    // Offsets 796 and 800 have two uses, because the commands differ after the name: option then
    // division for the display command, tuple count then first tuple for the attribute command.
    kOffOption = 796, /* "grid display option" or "tuple count" */
    kOffDivision = 800,
    kOffUnits = 808,
    kOffColor = 1064,
    kOffCx = 1072,
    kOffCy = 1080,
    kOffSx = 1088,
    kOffSy = 1096,
    kOffTuples = 800,
    // Within a tuple the name is at 0, the type at 256 and the value at 260. The second tuple of a
    // packet therefore starts at 800 + 516 = 1316, with its type at 1572 and its value at 1576.
    kTupleSize = 516,
    kTupleType = 256,
    kTupleValue = 260
};

/* ========================================================================
** Reports and fields
*/
static void report(const char *text1, const char *text2 = nullptr) {
    Kel_Error_Print(3, kPkg, text1, text2, nullptr);
}

/* A message of a printf format, cut at 1,199 bytes, far beyond any name a
** packet holds.  fmt and trace let the compiler check each format against
** its arguments. */
static std::string vfmt(const char *f, va_list args) {
    char buf[1200];
    vsnprintf(buf, sizeof buf, f, args);
    return buf;
}

__attribute__((format(printf, 1, 2))) static std::string fmt(const char *f, ...) {
    va_list args;
    va_start(args, f);
    std::string text = vfmt(f, args);
    va_end(args);
    return text;
}

__attribute__((format(printf, 1, 2))) static void trace(const char *f, ...) {
    va_list args;
    va_start(args, f);
    std::string text = vfmt(f, args);
    va_end(args);
    Hux_Aci_Trace_Str(text.c_str());
}

/* Reads a field; false after an error print when the packet is too short. */
static bool field(YatT_Packet p, int offset, const char *name, int type, void *out) {
    if (Yat_Packet_Field_Get(p, offset, name, type, out) == 1) return true;
    // The temporary string lives until the end of the full statement, so its c_str() stays valid
    // for the whole call. Keeping that pointer in a variable for later use would leave it
    // dangling.
    report(fmt("Packet too short for field (%s).", name).c_str());
    return false;
}

static void flush() {
    // Does nothing when no device table is installed or the device has no flush procedure.
    if (QelS_Device_Procs && QelS_Device_Procs->flush) QelS_Device_Procs->flush();
}

/* The model's changes are to be saved before a quit. */
static void model_changed(NtT_Model *m) {
    m->saved = 0;
    m->backed_up = 0;
}

/* ========================================================================
** Dispatch
*/
extern "C" void nt_aci_cmd_handler(YatT_Packet packet, NtT_Env_State *env) {
    KEL_FN("nt_aci_cmd_handler");
    int command = 0;
    // The tests run left to right, so env->model is read only once env is known to be set. A
    // missing environment or model returns silently; a short packet has already been reported by
    // field().
    if (!env || !env->model || !field(packet, kOffCommand, "command", YATC_INTEGER, &command))
        return;
    if (command == NT_DISP_SET) {
        trace("Yat_Aci: Received 'NT_DISP_SET' command");
        nt_aci_cmd_display_set(packet, env->model);
    } else if (command == NT_ATTR_SET) {
        trace("Yat_Aci: Received 'NT_ATTR_SET' command");
        nt_aci_cmd_attr_set(packet, env->model);
    } else {
        report(fmt("Received invalid command (%d)", command).c_str());
    }
}

/* ========================================================================
** NT_DISP_SET
*/
namespace {
/* The display settings of a packet, checked. */
struct Display {
    // The unit stays -1 until grid_read resolves the unit name to an index. The centre and span
    // are not filled there; the display command reads them after the unit has been applied.
    int option = 0, color = 0, unit = -1;
    double division = 0, cx = 0, cy = 0, sx = 0, sy = 0;
    char units[YATC_TEXT_SIZE] = "";
};

/* Reads and checks the grid settings (in the order the refusals are
** reported); false after the report. */
bool grid_read(YatT_Packet p, Display &d) {
    // All four fields are read before any value is judged, so a packet that is too short is
    // reported as such even if an earlier field also holds a bad value.
    if (!field(p, kOffOption, "grid display option", YATC_INTEGER, &d.option) ||
        !field(p, kOffDivision, "grid division", YATC_DOUBLE, &d.division) ||
        !field(p, kOffColor, "grid color", YATC_INTEGER, &d.color) ||
        !field(p, kOffUnits, "units", YATC_TEXT, d.units))
        return false;
    /* A negative colour indexes no colour either. */
    if (d.color >= 64 || d.color < 0) {
        report(fmt("Invalid color (%d)", d.color).c_str());
        return false;
    }
    // Accepts 0, 1 and 2 only.
    if (d.option < 0 || d.option > 2) {
        report(fmt("Invalid grid display option (%d)", d.option).c_str());
        return false;
    }
    // The negated comparison also refuses NaN, for which every ordering test is false; isfinite
    // then refuses infinity.
    if (!(d.division > 0.0) || !isfinite(d.division)) {
        report(fmt("Invalid grid division value (%g). Value must be greater than 0.0", d.division)
                   .c_str());
        return false;
    }
    d.unit = nt_unit_name_to_index(d.units);
    if (d.unit < 0) {
        report(fmt("Invalid type of units (%s) specified.", d.units).c_str());
        return false;
    }
    return true;
}

void area_invalid() {
    report("View coordinates are invalid for the specified subnet.", "Zoom operation aborted.");
}

/* Shows the area of the packet in the (current) subnet with a new view;
** false after a report. */
bool area_show(NtT_Model *m, NtT_Site *sub, const Display &d) {
    NtT_Subnet_Data *e = sub->subnet_data;
    // In degrees min_y is the upper edge of the extent and holds the larger number, so every
    // vertical test below is mirrored. With cy 10 and sy 4, ya is 12 and yb 8 in degrees, but 8
    // and 12 in other units.
    bool deg = e->unit == NtC_Unit_Degrees; /* y grows up the canvas */
    double x1 = d.cx - d.sx / 2, x2 = d.cx + d.sx / 2;
    double ya = deg ? d.cy + d.sy / 2 : d.cy - d.sy / 2; /* upper edge */
    double yb = deg ? d.cy - d.sy / 2 : d.cy + d.sy / 2; /* lower edge */
    // Must come before the range tests: a NaN edge makes each of those comparisons false and would
    // pass as inside the extent.
    if (!isfinite(x1) || !isfinite(x2) || !isfinite(ya) || !isfinite(yb)) {
        area_invalid();
        return false;
    }
    // Refuses only an area wholly beyond the extent. One that just touches an edge passes here, is
    // clamped to zero width or height below and is refused then.
    bool outside = x2 < e->min_x || x1 > e->max_x ||
                   (deg ? ya < e->max_y || yb > e->min_y : ya > e->max_y || yb < e->min_y);
    if (outside) {
        area_invalid();
        return false;
    }
    // Moves an edge to the extent and reports it, but the command goes on with the smaller area.
    // For an extent of 0 to 100, a centre of 90 with span 40 gives 70 to 110, cut to 70 to 100.
    auto clamp = [](double &v, double to, const char *what) {
        v = to;
        report(fmt("%s coordinate being restricted to subnet's extent (%g).", what, to).c_str());
    };
    if (x1 < e->min_x) clamp(x1, e->min_x, "Minimum X");
    if (x2 > e->max_x) clamp(x2, e->max_x, "Maximum X");
    if (deg ? ya > e->min_y : ya < e->min_y) clamp(ya, e->min_y, "Minimum Y");
    if (deg ? yb < e->max_y : yb > e->max_y) clamp(yb, e->max_y, "Maximum Y");
    double w = x2 - x1, h = fabs(ya - yb);
    if (!(w > 0) || h == 0) { /* a negative span shows nothing either */
        area_invalid();
        return false;
    }
    if (m->pixel_bbox[2] <= m->pixel_bbox[0] || m->pixel_bbox[3] <= m->pixel_bbox[1])
        nt_map_zone_define(m); /* never drawn yet: no scale without a canvas */
    double W = m->pixel_bbox[2] - m->pixel_bbox[0], H = m->pixel_bbox[3] - m->pixel_bbox[1];
    // Checked again because defining the map zone may still leave an empty canvas, and both sizes
    // serve as dividends and the scale as a divisor below.
    if (!(W > 0) || !(H > 0)) {
        area_invalid();
        return false;
    }
    // rx and ry are pixels per unit along each axis. The smaller becomes the scale, so the whole
    // area fits, and the spare room on the other axis is split evenly on both sides. An 800 by 400
    // canvas and a 100 by 100 area give 8 and 4: the scale is 4, 200 units are visible across, and
    // left moves back by 50.
    double rx = W / w, ry = H / h, res, left = x1, upper = ya, vis_w, vis_h;
    if (rx < ry) {
        res = rx;
        double extra = (H / rx - h) / 2;
        // Centring may not push the top of the view past the extent's upper edge, which is a cap
        // in degrees and a floor otherwise. The left edge is held at min_x in the same way.
        upper = deg ? fmin(ya + extra, e->min_y) : fmax(ya - extra, e->min_y);
    } else {
        res = ry;
        left = fmax(x1 - (W / ry - w) / 2, e->min_x);
    }
    vis_w = W / res;
    vis_h = H / res;
    trace("Yat_Aci: Setting display with x_center (%f) y_center (%f), and x span (%f) y span "
          "(%f).",
          d.cx, d.cy, vis_w, vis_h);
    NtT_Map_View *v = nt_map_view_alloc();
    if (!v) {
        report("Insufficient memory to create object.");
        return false;
    }
    nt_map_view_init(v, left, upper, d.division, res, d.option, d.color, 0, 0);
    // Until the append succeeds the view belongs to this function, which must release it on
    // failure; afterwards the subnet's view list holds it.
    if (Kel_Ll_Append_Tail(e->bkg_desc.views, v) != 1) {
        nt_map_view_dealloc(v);
        report("Insufficient memory to create object.");
        return false;
    }
    Hux_Reset_Scroll_Bars();
    Hux_Reset();
    return true;
}
} // namespace

extern "C" void nt_aci_cmd_display_set(YatT_Packet packet, NtT_Model *model) {
    KEL_FN("nt_aci_cmd_display_set");
    char name[YATC_TEXT_SIZE];
    if (!model || !field(packet, kOffName, "subnet", YATC_TEXT, name)) return;
    char missing[1024] = "";
    NtT_Site *sub = nt_tree_full_name_parse(model, name, missing);
    if (!sub) {
        report(fmt("Unable to locate subnet (%s) in hierarchial name (%s)", missing, name).c_str());
        return;
    }
    // The subnet_data test matters as much as the type, since the view list, the unit and the
    // extent are all read through that pointer later.
    if (!NT_SITE_IS_SUBNET(sub->type) || !sub->subnet_data) {
        report(fmt("Name (%s) does not identify a subnet.", name).c_str());
        return;
    }
    trace("Yat_Aci: Found subnet (%s)", name);
    NtT_Map_View *in_use = nt_current_map_view(model);
    // Stores the scroll bar positions in the view still in use. This has to happen before another
    // subnet is installed, while the bars still belong to that view.
    if (in_use) Hux_Get_Scroll_Bars(&in_use->sbar_x, &in_use->sbar_y);
    // Decided before the install and kept, because the hide before it and the show at the end must
    // run as a pair.
    bool switched = sub->id != model->current_subnet;
    if (switched) {
        nt_obj_attr_dboxes_hide(sub);
        Nt_Model_Subnet_Install(model, sub->id);
    }
    // From here on a refusal does not undo the earlier steps: the subnet stays switched, its older
    // views stay dropped and the model stays marked as changed, even if the grid or area is then
    // rejected.
    nt_map_views_drop_to(sub->subnet_data, 1);
    model_changed(model); /* the subnet shown and its views are saved */
    Display d;
    bool ok = grid_read(packet, d);
    // The unit is applied before the area is shown, because area_show reads the subnet's unit to
    // decide which way y runs.
    if (ok && nt_map_grid_unit_set_core(model, d.unit) != 1) {
        report(fmt("Unable to change subnet's units to (%s).", d.units).c_str());
        ok = false;
    }
    ok = ok && field(packet, kOffCx, "center, x coordinate", YATC_DOUBLE, &d.cx) &&
         field(packet, kOffCy, "center, y coordinate", YATC_DOUBLE, &d.cy) &&
         field(packet, kOffSx, "span, x coordinate", YATC_DOUBLE, &d.sx) &&
         field(packet, kOffSy, "span, y coordinate", YATC_DOUBLE, &d.sy);
    if (ok) area_show(model, sub, d);
    // Runs whether or not the settings were accepted, so dialogs hidden for the switch are not
    // left hidden after a refusal.
    if (switched) nt_obj_attr_dboxes_show(sub);
    flush();
}

/* ========================================================================
** NT_ATTR_SET
*/
extern "C" int nt_aci_obj_yat_set_type_compat(int attr_type, int packet_type) {
    KEL_FN("nt_aci_obj_yat_set_type_compat");
    // Packet type 0 carries an integer, 1 a double, and 2 and 3 text. Type 3 suits every listed
    // kind except a colour, which takes only an integer; an integer attribute does not take a
    // double. An unlisted kind, including the -1 passed for an attribute without properties,
    // matches nothing.
    switch (attr_type) {
    case AttrC_Integer: return packet_type == 0 || packet_type == 3;
    case AttrC_Double:
    case AttrC_Symbolic_Double: return packet_type == 1 || packet_type == 3;
    case AttrC_Toggle:
    case AttrC_String:
    case AttrC_Typed_File:
    case AttrC_Icon_Name:
    case AttrC_Offered: return packet_type == 2 || packet_type == 3;
    case AttrC_Color: return packet_type == 0;
    case AttrC_Compound: return packet_type == 3;
    default: return 0;
    }
}

/* The attribute named on obj, or, for "<compound>.count", the "count"
** attribute of that compound (*compound then set).  Null after a report
** (when asked for) when there is none. */
static ObjT_Attr *tuple_attr(ObjT_Object *obj, const char *obj_name, const std::string &name,
                             bool tell, ObjT_Attr **compound) {
    *compound = nullptr;
    static const std::string suffix = ".count";
    // The name must be longer than the suffix, so ".count" alone is looked up as an ordinary
    // attribute. "ports.count" gives the base "ports".
    bool count_form = name.size() > suffix.size() &&
                      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    ObjT_Attr *attr = nullptr;
    if (!count_form) {
        if (obj_attr_obtain_by_name(obj, name.c_str(), &attr) == 1 && attr) return attr;
        if (tell)
            report(fmt("Failed to find attribute (%s) on object (%s).", name.c_str(), obj_name)
                       .c_str());
        return nullptr;
    }
    std::string base = name.substr(0, name.size() - suffix.size());
    ObjT_Attr *comp = nullptr;
    // The definition and its properties are tested before the type is read through them. A base
    // attribute that exists but is not a compound is reported as not found.
    if (obj_attr_obtain_by_name(obj, base.c_str(), &comp) != 1 || !comp || !comp->def ||
        !comp->def->props || comp->def->props->type != AttrC_Compound) {
        if (tell)
            report(fmt("Failed to find attribute (%s) on object (%s).", name.c_str(), obj_name)
                       .c_str());
        return nullptr;
    }
    ObjT_Object *cobj = obj_comp_attr_obj_ptr_get(comp);
    if (!cobj || obj_attr_obtain_by_name(cobj, "count", &attr) != 1 || !attr) {
        if (tell)
            report(fmt("Internal problem with compound object for attribute (%s) on object (%s).",
                       name.c_str(), obj_name)
                       .c_str());
        return nullptr;
    }
    *compound = comp;
    return attr;
}

/* Sets one tuple's value on attr; the object library's answer. */
static int tuple_value_set(YatT_Packet p, int at, int ptype, ObjT_Attr *attr, bool *bad_type) {
    *bad_type = false;
    int status = 0;
    if (ptype == 0 || ptype == 1) {
        ObjT_Attr_Value val;
        obj_attr_value_init(&val);
        if (ptype == 0) {
            if (Yat_Packet_Field_Get(p, at + kTupleValue, "attribute value", YATC_INTEGER,
                                     &val.ival) != 1)
                return -1;
            // Fills both members, so an integer from the packet is present in the value in either
            // form.
            val.dval = val.ival;
        } else if (Yat_Packet_Field_Get(p, at + kTupleValue, "attribute value", YATC_DOUBLE,
                                        &val.dval) != 1) {
            return -1;
        }
        // Uses the attribute's own object, not the one named in the packet: for a
        // "<compound>.count" name the attribute was found on the compound's inner object.
        int rc = obj_attr_value_set_from_val(&status, attr->object, attr, 15, &val);
        obj_attr_value_reset(&val);
        return rc;
    }
    if (ptype == 2 || ptype == 3) {
        char text[YATC_TEXT_SIZE];
        if (Yat_Packet_Field_Get(p, at + kTupleValue, "attribute value", YATC_TEXT, text) != 1)
            return -1;
        return obj_attr_value_set_from_text(&status, attr->object, attr, 15, text);
    }
    *bad_type = true;
    return -1;
}

extern "C" int nt_aci_object_attrs_set(YatT_Packet packet, int first_offset, int tuple_count,
                                       ObjT_Object *obj, const char *obj_name, int options) {
    KEL_FN("nt_aci_object_attrs_set");
    int result = 0;
    const char *oname = obj_name ? obj_name : "";
    /* The count comes from outside and places every tuple: it must fit the
    ** packet before anything is set. */
    long long end = first_offset + static_cast<long long>(tuple_count) * kTupleSize;
    // The end is computed in long long so that a huge count cannot wrap round and appear to fit.
    // Two tuples from offset 800 end at 1832, so the packet must hold at least that many bytes.
    if (!obj || tuple_count < 0 || first_offset < 0 || end > packet.size) {
        report(fmt("Invalid tuple count (%d) for a packet of %d bytes.", tuple_count, packet.size)
                   .c_str(),
               "No attribute set.");
        return 0;
    }
    // Each tuple stands alone: one that fails is skipped and the rest are still tried, so a packet
    // can be applied in part.
    for (int i = 0; i < tuple_count; i++) {
        int at = first_offset + kTupleSize * i;
        char name[YATC_TEXT_SIZE];
        int ptype = -1;
        if (Yat_Packet_Field_Get(packet, at, "attribute name", YATC_TEXT, name) != 1 ||
            Yat_Packet_Field_Get(packet, at + kTupleType, "attribute type", YATC_INTEGER, &ptype) !=
                1)
            continue;
        ObjT_Attr *compound = nullptr;
        // Bit 0 of options decides whether a missing attribute is reported. Without it the tuple
        // is passed over silently.
        ObjT_Attr *attr = tuple_attr(obj, oname, name, options & 1, &compound);
        if (!attr) continue;
        int atype = attr->def && attr->def->props ? attr->def->props->type : -1;
        if (!nt_aci_obj_yat_set_type_compat(atype, ptype)) {
            report(
                fmt("Incompatible type specified for attribute (%s) on object (%s).", name, oname)
                    .c_str());
            continue;
        }
        trace("Yat_Aci: Attempting to set attribute (%s)", name);
        bool bad_type = false;
        int rc = tuple_value_set(packet, at, ptype, attr, &bad_type);
        if (bad_type) {
            report(fmt("Invalid type specified in packet for attribute (%s)", name).c_str());
            continue;
        }
        if (rc != 1) {
            report(fmt("Invalid value for attribute (%s).", name).c_str());
            continue;
        }
        // One successful tuple is enough for a result of 1; the return value does not say that all
        // were set.
        result = 1;
        obj_attr_assigned_intended(attr);
        // Setting a count also marks the compound itself and its "list" attribute as assigned,
        // since the value set lies inside them.
        if (compound) {
            obj_attr_assigned_intended(compound);
            ObjT_Attr *list = nullptr;
            ObjT_Object *cobj = obj_comp_attr_obj_ptr_get(compound);
            if (cobj && obj_attr_obtain_by_name(cobj, "list", &list) == 1 && list)
                obj_attr_assigned_intended(list);
        }
    }
    flush();
    return result;
}

extern "C" void nt_aci_cmd_attr_set(YatT_Packet packet, NtT_Model *model) {
    KEL_FN("nt_aci_cmd_attr_set");
    char name[YATC_TEXT_SIZE];
    if (!model || !field(packet, kOffName, "object name", YATC_TEXT, name)) return;
    int levels = 0;
    ObjT_Object *obj = nt_tree_full_name_obj_find(model, name, &levels, 1);
    if (!obj) return;
    trace("Yat_Aci: Found object (%s)", name);
    int count = 0;
    if (!field(packet, kOffOption, "tuple count", YATC_INTEGER, &count)) return;
    // When no tuple took effect the model is left unmarked.
    if (nt_aci_object_attrs_set(packet, kOffTuples, count, obj, name, 1) != 1) return;
    model_changed(model);
    // A positive level count means the name may run through compound attributes. Those found along
    // it are marked as assigned too, so the change to the inner object is also recorded on the
    // attributes that enclose it.
    if (levels <= 0) return;
    KelT_Ll_Desc *comps = Kel_Ll_Create();
    if (comps && nt_tree_full_name_comp_attrs_find(model, name, comps) > 0)
        for (int i = 0; i < comps->count; i++)
            obj_attr_assigned_intended(static_cast<ObjT_Attr *>(comps->items[i]));
    Kel_Ll_Destroy(comps);
}
