/*
** The topology source file of a server (docs/topology-source-file.md): its
** reader, the submap tree it gives and the intermediate model of one of
** its submaps.
*/
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "varlu_int.h"

namespace {

// Turns the text of a server's topology source file into a flat vector of records and builds both
// the submap tree and the model from it. Records refer to each other by index, and a reference may
// only point to a record defined on an earlier line. The tree builder and the model builder rely
// on this order to do their work in one forward pass, without checking for cycles. The loader
// forms the path, reads the file, parses it and compares the platform; a refusal at any of these
// steps leaves the source empty.
const char *const kPackage = "Topology Import Library";

/* The record keywords and their field counts (keyword included). */
struct Rec_Form {
    // The first field of a line selects the form, and the record reader then branches on its type.
    const char *keyword;
    Vlimport_Rec_Type type;
    // The counts include the keyword itself: "submap" with ID, PARENT, NAME, ICON, X and Y makes
    // 7, and the optional KIND makes 8.
    size_t min_fields, max_fields;
    // Quoted as it stands in the error for a wrong field count, so it has to change together with
    // the counts.
    const char *form;
};
// "platform" and "charact" have no entry here, because the reading loop handles them itself before
// it searches this table.
const Rec_Form kForms[] = {
    {"submap", VlimportC_Submap, 7, 8, "submap ID PARENT NAME ICON X Y [KIND]"},
    {"device", VlimportC_Device, 8, 8, "device ID SUBMAP KIND NAME ICON X Y"},
    {"card", VlimportC_Card, 4, 4, "card ID DEVICE NAME"},
    {"port", VlimportC_Port, 5, 5, "port ID OWNER KIND NAME"},
    {"bus", VlimportC_Bus, 6, 6, "bus ID SUBMAP NAME X Y"},
    {"link", VlimportC_Link, 7, 7, "link ID SUBMAP KIND NAME A B"},
};

/* A kind word of a record type: its code, or 0. */
int kind_of(Vlimport_Rec_Type type, std::string_view w) {
    // Callers take 0 as a refused word, which works only while the kind codes listed here are all
    // non-zero. Cards and buses have no kind word; their codes are set directly in record_read.
    switch (type) {
    case VlimportC_Submap:
        return w == "fixed" ? GawC_Fixed_Subnet
               : w == "mobile" ? GawC_Mobile_Subnet
               : w == "satellite" ? GawC_Satellite_Subnet : 0;
    case VlimportC_Device:
        return w == "fixed" ? GawC_Fixed_Node
               : w == "mobile" ? GawC_Mobile_Node
               : w == "satellite" ? GawC_Satellite_Node : 0;
    case VlimportC_Port:
        return w == "point" ? GawC_Pt_Port : w == "radio" ? GawC_Radio_Port
                                         : w == "bus" ? GawC_Bus_Port : 0;
    case VlimportC_Link: return w == "duplex" ? GawC_Duplex_Link : w == "tap" ? GawC_Tap_Link : 0;
    default: return 0;
    }
}

// The limit counts bytes, not characters, so a name with multi-byte characters reaches it earlier.
bool name_ok(std::string_view t) { return !t.empty() && t.size() <= VLIMPORTC_SOURCE_NAME_MAX; }

/* The submap holding record i (itself for a submap). */
int holder_submap(const Vlimport_Source &s, int i) {
    while (i >= 0 && s.records[i].type != VlimportC_Submap) i = s.records[i].parent;
    // A port climbs through its card, if it has one, and its device to the submap. The result is
    // -1 only when i was negative to begin with, since the chain of a device, card or port ends in
    // a submap.
    return i;
}

/* 1 when submap sm is inner or the same as submap top. */
bool submap_within(const Vlimport_Source &s, int sm, int top) {
    // Climbs from sm towards the root and gives up once it is above top's depth. With sm at depth
    // 3 and top at depth 1, the submaps at depths 3, 2 and 1 are compared; one at depth 0 could no
    // longer match.
    while (sm >= 0 && s.records[sm].depth >= s.records[top].depth) {
        if (sm == top) return true;
        sm = s.records[sm].parent;
    }
    return false;
}

/* 1 when a version field is a whole number above 1. */
bool version_newer(std::string_view field) {
    // The copy supplies the terminating null that a view into the line lacks. "2" counts as newer;
    // "0" and "x" do not, and get the plainer message that the version is not 1.
    const std::string text(field);
    return Kel_Str_Is_Integer_Strict(text.c_str()) && Kel_Str_To_Int(text.c_str()) > 1;
}

/* Reads one record (not a "charact") into r, the last of s's records
** (not yet indexed); "" or the reason. */
std::string record_read(const Vlimport_Source &s, const Rec_Form &form,
                        const std::vector<std::string_view> &f, Vlimport_Record &r) {
    // The size is 1 and not 0 because the caller has already appended r to the records.
    const bool first = s.records.size() == 1; /* no record before this one */
    // This check comes before any field is used; the fixed indexes below, such as f[6] for a link,
    // depend on it.
    if (f.size() < form.min_fields || f.size() > form.max_fields)
        return std::string("\"") + form.keyword + "\" takes the fields " + form.form;
    r.type = form.type;
    r.id = f[1];
    if (!name_ok(r.id)) return "an identifier of 1 to 255 bytes is wanted";
    // r is not indexed yet, so a match here is an earlier record and not r itself. For the same
    // reason a record naming itself as its parent is reported as not defined.
    if (s.find(r.id) >= 0) return "the identifier \"" + r.id + "\" is used twice";
    // Looks up an identifier and checks its type: the record's index, -1 when it is unknown, or -2
    // when it exists but has none of the wanted types. ref_error turns the two negative results
    // into different messages.
    auto ref = [&s](std::string_view id, std::initializer_list<Vlimport_Rec_Type> types) {
        const int at = s.find(id);
        if (at < 0) return -1;
        for (Vlimport_Rec_Type t : types)
            if (s.records[at].type == t) return at;
        return -2;
    };
    auto ref_error = [](int got, std::string_view id, const char *what) {
        return got == -1 ? "\"" + std::string(id) + "\" is not defined before this line"
                         : "\"" + std::string(id) + "\" is not " + what;
    };
    // Reads the fields at and at + 1 into x and y, and gives "" on success like record_read
    // itself.
    auto position = [&r, &f](size_t at) -> std::string {
        if (Gaw_Line_Reader::number(f[at], NTC_COORD_LIMIT, r.x) != 1 ||
            Gaw_Line_Reader::number(f[at + 1], NTC_COORD_LIMIT, r.y) != 1)
            return "a position is two numbers within " NTC_COORD_LIMIT_TEXT;
        return "";
    };
    std::string why;
    switch (form.type) {
    case VlimportC_Submap: {
        r.name = f[3], r.icon = f[4];
        // Without the eighth field the submap is fixed; a KIND field that is present must be one
        // of the known words.
        r.kind = f.size() == 8 ? kind_of(r.type, f[7]) : GawC_Fixed_Subnet;
        if (!r.kind) return "a submap's kind is fixed, mobile or satellite";
        if (f[2] == "-") {
            // Together with the opposite check in the other branch this makes record 0 the root
            // and the only record without a parent. The path search starts at index 0 because of
            // it.
            if (!first) return "only the first submap is the root (parent \"-\")";
            if (r.name.size() != 4) return "the root submap's name is four characters";
        } else {
            if (first) return "the first record is the root submap (parent \"-\")";
            int p = ref(f[2], {VlimportC_Submap});
            if (p < 0) return ref_error(p, f[2], "a submap");
            r.parent = p;
            // The root has depth 0, so a submap at depth 100 is accepted and one at 101 refused.
            // The limit also bounds the recursion that later destroys the tree.
            r.depth = s.records[p].depth + 1;
            if (r.depth > VLIMPORTC_SOURCE_DEPTH_MAX)
                return "submaps are nested deeper than " +
                       std::to_string(VLIMPORTC_SOURCE_DEPTH_MAX) + " levels";
        }
        if (!name_ok(r.name)) return "a name of 1 to 255 bytes is wanted";
        return position(5);
    }
    case VlimportC_Device:
    case VlimportC_Bus: {
        // Devices and buses both sit directly in a submap; only their kind and the positions of
        // their fields differ.
        int p = ref(f[2], {VlimportC_Submap});
        if (p < 0) return ref_error(p, f[2], "a submap");
        r.parent = p;
        if (form.type == VlimportC_Device) {
            r.kind = kind_of(r.type, f[3]);
            if (!r.kind) return "a device's kind is fixed, mobile or satellite";
            r.name = f[4], r.icon = f[5];
            why = position(6);
        } else {
            // The conversion looks for this code on a tap's second end to tell whether the bus is
            // still a bus in the model.
            r.kind = GawC_Bus_Link;
            r.name = f[3];
            why = position(4);
        }
        if (!why.empty()) return why;
        return name_ok(r.name) ? "" : "a name of 1 to 255 bytes is wanted";
    }
    case VlimportC_Card:
    case VlimportC_Port: {
        // Cards and ports share this lookup, so a card may be held by another card as well as by a
        // device.
        int p = ref(f[2], {VlimportC_Device, VlimportC_Card});
        if (p < 0) return ref_error(p, f[2], "a device or a card");
        r.parent = p;
        if (form.type == VlimportC_Card) {
            r.kind = GawC_Card;
            r.name = f[3];
        } else {
            r.kind = kind_of(r.type, f[3]);
            if (!r.kind) return "a port's kind is point, radio or bus";
            r.name = f[4];
        }
        return name_ok(r.name) ? "" : "a name of 1 to 255 bytes is wanted";
    }
    case VlimportC_Link: {
        int p = ref(f[2], {VlimportC_Submap});
        if (p < 0) return ref_error(p, f[2], "a submap");
        r.parent = p;
        r.kind = kind_of(r.type, f[3]);
        if (!r.kind) return "a link's kind is duplex or tap";
        r.name = f[4];
        if (!name_ok(r.name)) return "a name of 1 to 255 bytes is wanted";
        int a = ref(f[5], {VlimportC_Device, VlimportC_Port});
        if (a < 0) return ref_error(a, f[5], "a device or a port");
        // A tap runs from a device or port (A) to a bus (B), in that order; a duplex link takes a
        // device or port at both ends.
        int b = r.kind == GawC_Tap_Link ? ref(f[6], {VlimportC_Bus})
                                        : ref(f[6], {VlimportC_Device, VlimportC_Port});
        if (b < 0) return ref_error(b, f[6], r.kind == GawC_Tap_Link ? "a bus" : "a device or a port");
        if (a == b) return "a link joins two different ends";
        // The ends may lie at any depth below the link's submap, but not beside or above it. The
        // conversion depends on this: when the link is inside the converted submap, both its ends
        // are too, and have been handled before it.
        for (int end : {a, b})
            if (!submap_within(s, holder_submap(s, end), p))
                return "the end \"" + s.records[end].id + "\" lies outside the link's submap";
        r.ends[0] = a, r.ends[1] = b;
        return "";
    }
    }
    return "unknown record";
}

} // namespace

/* ========================================================================
** Tree elements
*/
extern "C" VlimportT_Tree_Element *Vlimport_Tree_Element_Create(void) {
    auto *e = static_cast<VlimportT_Tree_Element *>(Kel_Alloc_Memory(sizeof(VlimportT_Tree_Element)));
    if (!e) return nullptr;
    // The pointers are nulled first because Kel_Str_Dyn_Replace works on the text a pointer
    // already holds, and the new memory must not be taken for one.
    e->name = e->icon_name = e->identifier = nullptr;
    Kel_Str_Dyn_Replace(&e->name, "");
    Kel_Str_Dyn_Replace(&e->icon_name, "");
    Kel_Str_Dyn_Replace(&e->identifier, "");
    e->children = Kel_Ll_Create();
    return e;
}

// Works from the leaves up: the child elements go first, then the list that names them, then the
// element's own texts and the element.
extern "C" void Vlimport_Tree_Element_Destroy(VlimportT_Tree_Element *root) {
    if (!root) return;
    if (root->children) {
        for (int i = 0; i < root->children->count; i++)
            Vlimport_Tree_Element_Destroy(
                static_cast<VlimportT_Tree_Element *>(Kel_Ll_Position_N(root->children, i)));
        Kel_Ll_Destroy(root->children);
    }
    Kel_Free_Memory(root->name);
    Kel_Free_Memory(root->icon_name);
    Kel_Free_Memory(root->identifier);
    Kel_Free_Memory(root);
}

/* ========================================================================
** The source file
*/
const char *vlimport_platform_name(int platform) {
    // Any value other than the pelso code gives "varqx".
    return platform == VLIMPORTC_PLATFORM_PELSO ? "pelso" : "varqx";
}

// Takes one line at a time: first the header, then the platform line, then records and
// characteristics in file order. The first reason put in why ends the loop, and the source is then
// emptied, so a caller does not see a partly read one.
int vlimport_source_read_text(const char *text, size_t size, Vlimport_Source &s, std::string &why) {
    KEL_FN("vlimport_source_read_text");
    s = Vlimport_Source();
    Gaw_Line_Reader lines(text, size, VLIMPORTC_SOURCE_LINE_MAX);
    std::vector<std::string_view> f; /* the fields of a line, as views */
    /* Room for a record a line, so that neither the records nor their
    ** index grow as they are read. */
    const size_t lines_in = text ? static_cast<size_t>(std::count(text, text + size, '\n')) + 1 : 0;
    // Capped at the record limit, so a file with many more lines than that does not reserve room
    // for records that would be refused anyway.
    const size_t room = std::min<size_t>(lines_in, VLIMPORTC_SOURCE_RECORDS_MAX);
    s.records.reserve(room);
    s.by_id.reserve(room);
    bool header = false;
    size_t count = 0; /* records and characteristics */
    int rc;
    why.clear();
    while (why.empty() && (rc = lines.next(f, why)) == 1) {
        const std::string_view key = f[0];
        if (!header) {
            if (f.size() != 3 || key != "topology" || f[1] != "source")
                why = lines.at("the file does not start with \"topology source 1\"");
            else if (f[2] != "1")
                why = lines.at(version_newer(f[2])
                                   ? "version " + std::string(f[2]) + " is newer than this reader's (1)"
                                   : "the version \"" + std::string(f[2]) + "\" is not 1");
            // Set even when the header is wrong; why then ends the loop, and the message about an
            // empty file is left for input that gave no line at all.
            header = true;
            continue;
        }
        // The platform line is counted as well, so at most 1,999,999 lines remain for records and
        // characteristics in an accepted file.
        if (++count > VLIMPORTC_SOURCE_RECORDS_MAX) {
            why = lines.at("more than " + std::to_string(VLIMPORTC_SOURCE_RECORDS_MAX) + " records");
            break;
        }
        if (key == "platform") {
            if (f.size() != 2 || (f[1] != "varqx" && f[1] != "pelso"))
                why = lines.at("\"platform\" is varqx or pelso");
            else if (!s.platform.empty()) why = lines.at("a second \"platform\" line");
            else s.platform = f[1];
            continue;
        }
        // Records and characteristics must follow the platform line, while the platform line
        // itself need only come after the header.
        if (s.platform.empty()) {
            why = lines.at("a record before the \"platform\" line");
            break;
        }
        if (key == "charact") {
            if (f.size() != 4) {
                why = lines.at("\"charact\" takes the fields charact OWNER NAME VALUE");
                break;
            }
            // The owner may be a record of any type and need not be the one just before; a
            // characteristic can follow its owner at any distance.
            const int owner = s.find(f[1]);
            if (owner < 0) {
                why = lines.at("\"" + std::string(f[1]) + "\" is not defined before this line");
                break;
            }
            if (f[2].empty()) {
                why = lines.at("a characteristic's name is not empty");
                break;
            }
            // Names are unique within one owner, found by a search through those it already has.
            // An empty value is accepted, an empty name is not.
            auto &cs = s.records[owner].characts;
            for (const auto &c : cs)
                if (c.first == f[2])
                    why = lines.at("the characteristic \"" + std::string(f[2]) + "\" of \"" +
                                   std::string(f[1]) + "\" is given twice");
            if (why.empty()) cs.emplace_back(f[2], f[3]);
            continue;
        }
        const Rec_Form *form = nullptr;
        for (const Rec_Form &k : kForms)
            if (key == k.keyword) form = &k;
        if (!form) {
            why = lines.at("unknown record \"" + std::string(key) + "\"");
            break;
        }
        /* Read in place at the end; a refused record goes with the rest. */
        Vlimport_Record &r = s.records.emplace_back();
        std::string reason = record_read(s, *form, f, r);
        if (!reason.empty()) {
            why = lines.at(reason);
            break;
        }
        // Known only once a child turns up, which is always after its parent. The conversion needs
        // it at agg_level 1 to recognise a submap without submaps.
        if (r.type == VlimportC_Submap && r.parent >= 0) s.records[r.parent].has_submaps = true;
        const int at = static_cast<int>(s.records.size()) - 1;
        // Indexed only after record_read accepted it, since that function's duplicate check would
        // otherwise find the record itself. The index holds positions and fetches the identifiers
        // through the function given.
        s.by_id.insert(r.id, at, [&s](int i) -> const std::string & { return s.records[i].id; });
    }
    if (why.empty() && !header) why = "the file is empty";
    if (why.empty() && s.platform.empty()) why = "it names no platform";
    if (why.empty() && s.records.empty()) why = "it holds no root submap";
    if (!why.empty()) {
        s = Vlimport_Source();
        return -1;
    }
    return 1;
}

std::string vlimport_source_path(const char *server) {
    if (!server || !*server || strlen(server) > VLIMPORTC_SOURCE_NAME_MAX || server[0] == '.')
        return "";
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // be refused as control characters. With '/' excluded, the name stays a single file name in
    // the folder.
    for (const char *p = server; *p; p++)
        if (*p == '/' || static_cast<unsigned char>(*p) < 0x20 || *p == 0x7f) return "";
    const char *dir = Kel_Pref_Text(VLIMPORTC_SOURCE_DIR_PREF);
    std::string folder = dir && *dir ? dir : ".";
    // With the preference unset, the server "hq" gives "./hq.topo".
    return folder + "/" + server + VLIMPORTC_SOURCE_SUFFIX;
}

int vlimport_source_load(const char *server, int platform, Vlimport_Source &s) {
    KEL_FN("vlimport_source_load");
    s = Vlimport_Source();
    std::string path = vlimport_source_path(server);
    if (path.empty()) {
        Kel_Error_Print(2, kPackage, "Not a topology server name:", server ? server : "(none)",
                        nullptr);
        return -1;
    }
    /* A FIFO or a device is refused before its open could wait or its
    ** reads go on for ever, a larger file before a byte of it is read. */
    char refused[256] = "";
    size_t size = 0;
    char *block = Kel_File_Read_Regular(path.c_str(), VLIMPORTC_SOURCE_SIZE_MAX, &size, refused,
                                        sizeof refused);
    // errno is tested straight after the read, before another call can change it. A missing file
    // is not an error and prints nothing, unlike the refusals below.
    if (!block && errno == ENOENT) return 0; /* no file: the server is not responding */
    std::string text, why = block ? "" : refused;
    if (block) text.assign(block, size);
    Kel_Free_Memory(block);
    // The platform is compared only after the text was read in full. The records keep their own
    // copies of the texts, so this buffer can go when the function returns.
    if (why.empty() && vlimport_source_read_text(text.data(), text.size(), s, why) == 1 &&
        s.platform != vlimport_platform_name(platform))
        why = "it is a source of the platform " + s.platform + ", not " +
              vlimport_platform_name(platform);
    // All refusals after the path check meet here. The source has to be emptied again because a
    // file of the other platform was read successfully and has filled it.
    if (!why.empty()) {
        s = Vlimport_Source();
        Kel_Error_Print(2, kPackage, "Refused the topology source file", path.c_str(), why.c_str());
        return -1;
    }
    return 1;
}

VlimportT_Tree_Element *vlimport_source_tree(const Vlimport_Source &s) {
    KEL_FN("vlimport_source_tree");
    // Indexed like the records, with null for those that are not submaps. A parent precedes its
    // children, so its element exists by the time a child is appended, and the children keep the
    // file's order.
    std::vector<VlimportT_Tree_Element *> made(s.records.size(), nullptr);
    VlimportT_Tree_Element *root = nullptr;
    for (size_t i = 0; i < s.records.size(); i++) {
        const Vlimport_Record &r = s.records[i];
        if (r.type != VlimportC_Submap) continue;
        VlimportT_Tree_Element *e = Vlimport_Tree_Element_Create();
        if (!e) break;
        Kel_Str_Dyn_Replace(&e->name, r.name.c_str());
        Kel_Str_Dyn_Replace(&e->icon_name, r.icon.c_str());
        Kel_Str_Dyn_Replace(&e->identifier, r.id.c_str());
        made[i] = e;
        if (r.parent < 0) root = e;
        else Kel_Ll_Append_Tail(made[r.parent]->children, e);
    }
    return root;
}

int vlimport_source_submap_find(const Vlimport_Source &s, const char *parent_path,
                                const char *submap_id, const char *submap_name) {
    // An identifier that is unknown or belongs to something other than a submap is not final; the
    // search goes on by path and name.
    if (submap_id && *submap_id) {
        const int at = s.find(submap_id);
        if (at >= 0 && s.records[at].type == VlimportC_Submap) return at;
    }
    if (s.records.empty() || !submap_name) return -1;
    /* The parent's path from the root, one name a part. */
    std::vector<std::string> parts;
    std::string path = parent_path ? parent_path : "";
    // "east.lab" gives the parts "east" and "lab", and an empty path gives none, which makes the
    // root the parent. A trailing dot adds an empty part that matches no submap, since names are
    // not empty.
    for (size_t start = 0; !path.empty();) {
        size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? dot : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Searches the direct children of one submap; of two with the same name the first in the file
    // wins.
    auto child = [&s](int parent, const std::string &name, bool dotted) {
        for (size_t i = 0; i < s.records.size(); i++) {
            const Vlimport_Record &r = s.records[i];
            if (r.type != VlimportC_Submap || r.parent != parent) continue;
            std::string n = r.name;
            if (dotted)
                for (char &c : n)
                    if (c == '.') c = '_';
            if (n == name) return static_cast<int>(i);
        }
        return -1;
    };
    // The root is the starting point and is not named in the path. For the path "east.lab_1" and
    // the name "core.2", this goes from the root to "east", then to a child called "lab_1" or
    // "lab.1", and there wants a child called exactly "core.2".
    int at = 0;
    for (const std::string &p : parts)
        if ((at = child(at, p, true)) < 0) return -1;
    return child(at, submap_name, false);
}

Gaw_Model *vlimport_source_convert(const Vlimport_Source &s, int sm, int icons_flag,
                                   int agg_level) {
    KEL_FN("vlimport_source_convert");
    if (sm < 0 || sm >= static_cast<int>(s.records.size()) ||
        s.records[sm].type != VlimportC_Submap)
        return nullptr;
    const size_t n = s.records.size();
    /* within: the record lies in the converted submap; agg: the aggregated
    ** submap (a node of the model) that takes it in, else -1; made: its
    ** entity, or the aggregate's. */
    std::vector<char> within(n, 0);
    std::vector<int> agg(n, -1);
    std::vector<Gaw_Entity *> made(n, nullptr);
    std::vector<int> agg_devices(n, 0);
    auto *model = new Gaw_Model;
    auto icon = [icons_flag](const std::string &i) { return icons_flag ? i.c_str() : ""; };
    auto characts = [](Gaw_Entity *e, const Vlimport_Record &r) {
        for (const auto &c : r.characts) e->set_charact(c.first.c_str(), c.second.c_str());
    };
    // Only the converted submap is marked beforehand; everything else is reached through its
    // parent. It gets no entity of its own and is never aggregated, even when it has no submaps.
    within[sm] = 1;
    for (size_t i = 0; i < n; i++) {
        const Vlimport_Record &r = s.records[i];
        // One forward pass is enough, because the parent's mark was decided earlier. Records
        // outside the converted submap drop out here, the root included when it is not the one
        // converted.
        if (static_cast<int>(i) == sm || r.parent < 0 || !within[r.parent]) continue;
        within[i] = 1;
        // What lies directly in the converted submap has no parent entity and stands at the top of
        // the model.
        Gaw_Entity *parent = r.parent == sm ? nullptr : made[r.parent];
        int inner = agg[r.parent];
        if (r.type == VlimportC_Submap) {
            // Take a root holding A and C, with B inside A, and convert the root. At level 1, B
            // and C become nodes and A stays a subnet; at level 2, A and C become nodes and the
            // contents of B go into A.
            bool whole = agg_level == 2 ? r.parent == sm : agg_level == 1 && !r.has_submaps;
            // A submap inside an aggregate gets no entity and its made entry stays null. Its
            // contents find the aggregate through agg, so the outermost one takes in all levels
            // below it.
            if (inner >= 0) agg[i] = inner;
            else if (whole) {
                agg[i] = static_cast<int>(i);
                // The node is fixed even when the submap was a mobile or satellite one.
                Gaw_Entity *e = model->add_entity(GawC_Fixed_Node, r.id.c_str(), r.name.c_str(), parent);
                e->set_icon_name(icon(r.icon));
                e->set_position(r.x, r.y);
                characts(e, r);
                e->set_charact("lan aggregation", agg_level == 2 ? "subnet" : "segment");
                made[i] = e;
            } else {
                Gaw_Entity *e = model->add_entity(r.kind, r.id.c_str(), r.name.c_str(), parent);
                e->set_icon_name(icon(r.icon));
                e->set_position(r.x, r.y);
                characts(e, r);
                made[i] = e;
            }
            continue;
        }
        if (inner >= 0) { /* taken into an aggregate */
            agg[i] = inner;
            // Devices, ports and buses in an aggregate stand for its node from here on, so a link
            // from outside to one of them ends at that node.
            made[i] = made[inner];
            if (r.type == VlimportC_Device) agg_devices[inner]++;
            continue;
        }
        if (r.type == VlimportC_Link) {
            Gaw_Entity *a = made[r.ends[0]], *b = made[r.ends[1]];
            // The ends are compared as entities, since two different records may by now share one
            // aggregate node.
            if (!a || !b || a == b) continue; /* both ends in one aggregate */
            int kind = r.kind;
            // A tap needs a bus at its second end. When the bus was taken into an aggregate that
            // end is a node, so the link becomes a duplex one.
            if (kind == GawC_Tap_Link && b->get_kind_code() != GawC_Bus_Link) kind = GawC_Duplex_Link;
            Gaw_Entity *e = model->add_entity(kind, r.id.c_str(), r.name.c_str(), parent);
            model->link_ends_set(e, a, b);
            characts(e, r);
            made[i] = e;
            continue;
        }
        Gaw_Entity *e = model->add_entity(r.kind, r.id.c_str(), r.name.c_str(), parent);
        e->set_icon_name(icon(r.icon));
        e->set_position(r.x, r.y);
        characts(e, r);
        made[i] = e;
    }
    // Only an aggregate has its own index in agg. The count is written after the pass, when all
    // devices are known: 3 directly in the submap and 2 in one nested inside it give "5".
    for (size_t i = 0; i < n; i++)
        if (agg[i] == static_cast<int>(i))
            made[i]->set_charact("device count", std::to_string(agg_devices[i]).c_str());
    return model;
}
