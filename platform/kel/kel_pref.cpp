/*
** Preferences of the OS layer stand-in: named values with defaults and
** their preferences file (format in docs/preferences-file.md).
*/
#include "kel_internal.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

/* The largest preferences file read: a file of a few hundred lines is
** what the editors write. */
constexpr size_t kel_pref_file_max = size_t{16} << 20;

// One preference in all its forms: which of i, d, text and list holds the current value depends on
// type. The struct is copied as a whole when a definition may have to be rolled back, so a new
// field must survive plain copying.
struct Kel_Pref {
    std::string name; /* as defined (ZorE_No_Snap), or the key */
    int type = KELC_PREF_TEXT;
    // Kept as text rather than as a parsed value, so that a reset runs it through the same parser
    // as a line of the file.
    std::string default_text; /* written form of the default */
    bool placeholder = false; /* an unknown key read from a file */
    bool changed = false;     /* set since the defaults: a new default waits */
    int i = 0;                /* int and boolean */
    double d = 0.0;
    // For a placeholder this is the value from the file with its escapes already undone.
    std::string text;
    // Copies of the struct share this list instead of duplicating it, so rolling back a definition
    // keeps the pointer callers may hold.
    std::shared_ptr<KelT_Textlist> list; /* one list for the preference's life */
    // The caller's variable, written through on publishing. Its real type follows type: int,
    // double, KelT_Textlist * or const char *. It must stay alive until the preference is unbound.
    void *bound = nullptr;
};

// Map nodes do not move when other entries are added, so a Kel_Pref pointer or a published text
// pointer survives later definitions.
std::map<std::string, Kel_Pref> kel_prefs; /* by key, so files come out sorted */

/* The key of a name: "ZorE_No_Snap" -> "no_snap"; a key stays itself. */
std::string kel_pref_key(const char *name) {
    std::string n = name ? name : "";
    size_t us = n.find('_');
    // A prefix counts only when it is all letters, starts with a capital and ends in 'E' right
    // before the first underscore. "no_snap" has 'o' there and stays whole, while
    // "KelE_Tfile_Backup_Count" becomes "tfile_backup_count". Names that differ only in their
    // prefix or in case therefore share one entry.
    if (us != std::string::npos && us >= 2 && n[us - 1] == 'E' &&
        std::isupper((unsigned char)n[0])) {
        bool letters = true;
        for (size_t k = 0; k < us; k++) letters = letters && std::isalpha((unsigned char)n[k]);
        if (letters) n = n.substr(us + 1);
    }
    for (char &c : n) c = (char)std::tolower((unsigned char)c);
    return n;
}

// Declared early because the lookup below needs it, while its definition needs kel_pref_define.
void kel_pref_defaults_once();

// Gives null for a name neither defined nor read from a file. The built-in definitions run first,
// so a lookup works without any set-up call.
Kel_Pref *kel_pref_find(const char *name) {
    kel_pref_defaults_once();
    auto it = kel_prefs.find(kel_pref_key(name));
    return it == kel_prefs.end() ? nullptr : &it->second;
}

/* ---- written forms ---- */

std::string kel_escape(const std::string &text, bool in_list) {
    std::string out;
    for (size_t k = 0; k < text.size(); k++) {
        char c = text[k];
        // Only blanks at the ends need an escape, since the reader trims there: " a b " is written
        // as "\sa b\s", its inner blank as it is.
        bool edge = k == 0 || k + 1 == text.size();
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r"; /* blanks the reader would trim */
        else if (c == '\v') out += "\\v";
        else if (c == '\f') out += "\\f";
        else if (c == ' ' && edge) out += "\\s";
        else if (c == ',' && in_list) out += "\\,";
        else out += c;
    }
    return out;
}

std::string kel_trim(const std::string &text) {
    size_t a = 0, b = text.size();
    while (a < b && std::isspace((unsigned char)text[a])) a++;
    while (b > a && std::isspace((unsigned char)text[b - 1])) b--;
    // For a text of blanks only, a has reached b and the result is empty.
    return text.substr(a, b - a);
}

/* Undoes kel_escape on a trimmed raw text; false for a bad escape. */
bool kel_unescape(const std::string &raw, std::string &out) {
    out.clear();
    for (size_t k = 0; k < raw.size(); k++) {
        if (raw[k] != '\\') {
            out += raw[k];
            continue;
        }
        // Steps on to the character after the backslash; a backslash that ends the text has none
        // and makes the whole text unreadable. On failure out holds the part decoded so far, so
        // callers must not use it.
        if (++k == raw.size()) return false;
        switch (raw[k]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'v': out += '\v'; break;
        case 'f': out += '\f'; break;
        case 's': out += ' '; break;
        case ',': out += ','; break;
        default: return false;
        }
    }
    return true;
}

/* Splits a written text list at the commas that are not escaped. */
bool kel_parse_list(const std::string &raw, std::vector<std::string> &items) {
    items.clear();
    std::string t = kel_trim(raw);
    // A blank text is a list of no lines, not a list of one empty line.
    if (t.empty()) return true;
    std::string piece, line;
    // Runs one step past the end so that the last piece is stored like those before a comma:
    // "a,,b" gives three lines, the middle one empty.
    for (size_t k = 0; k <= t.size(); k++) {
        if (k == t.size() || t[k] == ',') {
            // Trimming comes before unescaping, so blanks around a comma vanish but a blank
            // written as "\s" stays.
            if (!kel_unescape(kel_trim(piece), line)) return false;
            items.push_back(line);
            piece.clear();
        } else {
            // Takes the backslash and the character after it together, so an escaped comma does
            // not split: "a\,b,c" gives the pieces "a\,b" and "c", which unescape to "a,b" and
            // "c".
            if (t[k] == '\\' && k + 1 < t.size()) piece += t[k++];
            piece += t[k];
        }
    }
    return true;
}

// Ignores case, and leaves v alone when the word is not one of the eight known ones.
bool kel_parse_bool(const std::string &t, int &v) {
    std::string s;
    for (char c : t) s += (char)std::tolower((unsigned char)c);
    if (s == "1" || s == "true" || s == "yes" || s == "on") return v = 1, true;
    if (s == "0" || s == "false" || s == "no" || s == "off") return v = 0, true;
    return false;
}

std::string kel_pref_written(const Kel_Pref &p) {
    char num[KELC_NUM_TEXT_SIZE];
    switch (p.type) {
    case KELC_PREF_INT: return Kel_Str_From_Int(p.i, num);
    case KELC_PREF_BOOLEAN: return p.i ? "true" : "false";
    case KELC_PREF_DOUBLE: return Kel_Str_From_Double(p.d, num);
    case KELC_PREF_TEXTLIST: {
        std::string out;
        for (int k = 0; k < Kel_Textlist_Count(p.list.get()); k++) {
            if (k) out += ",";
            // Commas inside a line are escaped here, so that the bare ones added between lines are
            // the only ones that split on reading.
            out += kel_escape(Kel_Textlist_Line_Get(p.list.get(), k), true);
        }
        return out;
    }
    // Placeholders come here too, as they keep the initial type KELC_PREF_TEXT; an unknown key
    // thus goes back to the file with its value.
    default: return kel_escape(p.text, false);
    }
}

/* Copies the value into the bound variable, when there is one. */
void kel_pref_publish(Kel_Pref &p) {
    if (!p.bound) return;
    switch (p.type) {
    case KELC_PREF_INT:
    case KELC_PREF_BOOLEAN: *(int *)p.bound = p.i; break;
    case KELC_PREF_DOUBLE: *(double *)p.bound = p.d; break;
    case KELC_PREF_TEXTLIST: *(KelT_Textlist **)p.bound = p.list.get(); break;
    // Hands out the string's own buffer, which a new value may move. Every change of text must
    // therefore be followed by a publish, or the bound pointer dangles.
    default: *(const char **)p.bound = p.text.c_str(); break;
    }
}

/* Sets p from a written form; false (p unchanged) when it does not read. */
bool kel_pref_parse_into(Kel_Pref &p, const std::string &written) {
    // Each case checks the text before it stores anything. The changed flag is left to the caller,
    // because defaults are set through here as well.
    std::string t = kel_trim(written), s;
    switch (p.type) {
    case KELC_PREF_INT:
        if (!Kel_Str_Is_Integer(t.c_str())) return false;
        p.i = Kel_Str_To_Int(t.c_str());
        break;
    case KELC_PREF_BOOLEAN: {
        int v;
        if (!kel_parse_bool(t, v)) return false;
        p.i = v;
        break;
    }
    case KELC_PREF_DOUBLE:
        if (!Kel_Str_Is_Double(t.c_str())) return false;
        p.d = Kel_Str_To_Double(t.c_str());
        break;
    case KELC_PREF_TEXTLIST: {
        std::vector<std::string> items;
        if (!kel_parse_list(t, items)) return false;
        // The lines are gathered in a separate list first, so a failed append leaves the current
        // value whole. The result is then transferred into the existing list, whose address
        // callers may hold, instead of replacing it.
        KelT_Textlist *fresh = Kel_Textlist_Create();
        for (size_t k = 0; fresh && k < items.size(); k++)
            if (Kel_Textlist_Append(fresh, items[k].c_str()) < 0) {
                Kel_Textlist_Destroy(fresh);
                fresh = nullptr;
            }
        // Null here means that either the creation or one of the appends failed; in the second
        // case the list is already destroyed.
        if (!fresh) return false;
        int ok = Kel_Textlist_Transfer(p.list.get(), fresh);
        Kel_Textlist_Destroy(fresh);
        if (ok < 0) return false;
        break;
    }
    default:
        if (!kel_unescape(t, s)) return false;
        p.text = s;
        break;
    }
    kel_pref_publish(p);
    return true;
}

// A range test, so it relies on the type constants lying without gaps between these two.
bool kel_type_ok(int type) { return type >= KELC_PREF_INT && type <= KELC_PREF_TEXTLIST; }

// Defines a preference or redefines an existing one. A value set earlier survives a redefinition
// of the same type; otherwise the new default is taken, and a value read from a file before the
// definition is then laid over it. Returns 1, or -1 when the definition is refused.
int kel_pref_define(const char *name, int type, const char *default_text, void *bound) {
    std::string key = kel_pref_key(name);
    if (key.empty() || !kel_type_ok(type)) {
        Kel_Error_Print(2, KelS_Program_Name, "Preferences: bad definition of", name ? name : "",
                        nullptr);
        return -1;
    }
    // Creates an empty entry when the key is new; the empty name tells the next line so.
    Kel_Pref &p = kel_prefs[key];
    bool fresh = p.name.empty();
    std::string kept = p.placeholder ? p.text : std::string(); /* a value read before */
    // The state to go back to when the default does not parse.
    Kel_Pref saved = p;
    p.name = name;
    p.type = type;
    p.default_text = default_text ? default_text : "";
    // A null bound keeps the earlier binding, so redefining does not unbind.
    if (bound) p.bound = bound;
    // A placeholder may carry the flag, when its key was read twice, but its value is a raw text,
    // not yet one of this type.
    p.changed = saved.changed && !saved.placeholder && saved.type == type;
    // Made for every type, so that a later redefinition as a text list finds its list ready.
    if (!p.list.get()) p.list.reset(Kel_Textlist_Create(), Kel_Textlist_Destroy);
    if (!p.list) {
        p = saved;
        return -1;
    }
    if ((fresh || saved.type != type || saved.placeholder || !saved.changed) &&
        !kel_pref_parse_into(p, p.default_text)) {
        Kel_Error_Print(2, KelS_Program_Name, "Preferences: bad default of", name,
                        p.default_text.c_str());
        // A new entry is removed altogether, so that a failed definition leaves no half-made
        // preference to be found or written.
        if (fresh) kel_prefs.erase(key);
        else p = saved;
        return -1;
    }
    // The stored text was unescaped when read, so it is escaped again for the parser: " x" goes in
    // as "\sx" and keeps its blank through the trim. If it does not fit the type, the default set
    // above stays and the definition still succeeds.
    if (saved.placeholder && !kel_pref_parse_into(p, kel_escape(kept, false)))
        Kel_Error_Print(2, KelS_Program_Name, "Preferences: stored value does not fit", name,
                        kept.c_str());
    p.placeholder = false;
    // Needed when the earlier value was kept and nothing was parsed: with 7 set before, a newly
    // bound variable gets its 7 here.
    kel_pref_publish(p);
    return 1;
}

/* The preferences the editors read, with their defaults. */
struct Kel_Builtin {
    const char *name;
    int type;
    const char *default_text;
};
const Kel_Builtin kel_builtins[] = {
    {"ZorE_Use_Metric", KELC_PREF_BOOLEAN, "false"},
    {"ZorE_No_Snap", KELC_PREF_BOOLEAN, "false"},
    {"ZorE_Use_Startup_Wizard", KELC_PREF_BOOLEAN, "true"},
    {"ZorE_Use_Scenario_Prompt", KELC_PREF_BOOLEAN, "true"},
    {"ZorE_Spreadsheet_Prog", KELC_PREF_TEXT, ""},
    {"ZorE_Verbose_Report", KELC_PREF_BOOLEAN, "false"},
    {"ZorE_Doc_Header_1", KELC_PREF_TEXT, ""},
    {"ZorE_Doc_Header_2", KELC_PREF_TEXT, ""},
    {"ZorE_Use_Network_Editor_Warning", KELC_PREF_BOOLEAN, "false"},
    {"NtE_Readonly", KELC_PREF_BOOLEAN, "false"},
    {"NtE_Apply_All_Aliases", KELC_PREF_BOOLEAN, "false"},
    {"NtE_Apply_All_QADBs", KELC_PREF_BOOLEAN, "false"},
    {"NtE_Self_Desc_Validate", KELC_PREF_BOOLEAN, "false"},
    {"ZorE_Import_Help_Flag", KELC_PREF_BOOLEAN, "true"},
    {"VlimportE_Topology_Source_Dir", KELC_PREF_TEXT, ""},
    {"NtE_Editable_Attributes", KELC_PREF_TEXTLIST, ""},
    {"NtE_Network_Keywords", KELC_PREF_TEXTLIST, ""},
    {"NtE_Tooltip_Site_Attributes", KELC_PREF_TEXTLIST, "name,model"},
    {"NtE_Tooltip_Link_Attributes", KELC_PREF_TEXTLIST, "name,model"},
    {"NtE_Tooltip_Annot_Attributes", KELC_PREF_TEXTLIST, "name"},
    {"NtE_Tooltip_Object_Update", KELC_PREF_BOOLEAN, "true"},
    {"NtE_Traffic_Archive_Path", KELC_PREF_TEXT, ""},
    {"NtE_Vex_Servers", KELC_PREF_TEXTLIST, ""},
    {"NtE_Netscout_Servers", KELC_PREF_TEXTLIST, ""},
    {"VexE_Server_Root", KELC_PREF_TEXT, ""}, /* ours: the folder of the traffic servers' folders */
};

void kel_pref_defaults_once() {
    static bool done = false;
    if (done) return;
    // Set before the definitions run, so that a call arriving back here meanwhile returns at once.
    done = true;
    for (const Kel_Builtin &b : kel_builtins)
        kel_pref_define(b.name, b.type, b.default_text, nullptr);
    // Bound to the global, which is overwritten with 3 on the first use of the preferences and
    // follows later changes.
    kel_pref_define("KelE_Tfile_Backup_Count", KELC_PREF_INT, "3", &KelE_Tfile_Backup_Count);
}

/* The preference of a setter, checked for type; null with an error print. */
Kel_Pref *kel_pref_for_set(const char *name, int type) {
    Kel_Pref *p = kel_pref_find(name);
    auto intlike = [](int t) { return t == KELC_PREF_INT || t == KELC_PREF_BOOLEAN; };
    // Integers and booleans share the field i and may be set through each other's setters; other
    // types must match exactly.
    if (p && (p->type == type || (intlike(p->type) && intlike(type)))) return p;
    Kel_Error_Print(2, KelS_Program_Name,
                    p ? "Preferences: value of the wrong type for" : "Preferences: no preference",
                    name ? name : "", nullptr);
    return nullptr;
}

} // namespace

/* ========================================================================
** Definition and getters
*/
extern "C" int Kel_Pref_Define(const char *name, int type, const char *default_text, void *bound) {
    // The built-ins go first, so a caller's definition of the same name overrides the built-in one
    // and not the other way round.
    kel_pref_defaults_once();
    return kel_pref_define(name, type, default_text, bound);
}

// To be called before the bound variable goes away, since every later change would still write to
// it. The value itself stays.
extern "C" void Kel_Pref_Unbind(const char *name) {
    if (Kel_Pref *p = kel_pref_find(name)) p->bound = nullptr;
}

// Gives 0 for an unknown name; a key only read from a file counts as a text.
extern "C" int Kel_Pref_Type(const char *name) {
    Kel_Pref *p = kel_pref_find(name);
    return p ? p->type : 0;
}

// An unknown name or another type quietly gives 0, so a caller that must tell this from a stored 0
// asks for the type first.
extern "C" int Kel_Pref_Int(const char *name) {
    Kel_Pref *p = kel_pref_find(name);
    return p && (p->type == KELC_PREF_INT || p->type == KELC_PREF_BOOLEAN) ? p->i : 0;
}

extern "C" int Kel_Pref_Bool(const char *name) { return Kel_Pref_Int(name) != 0 ? 1 : 0; }

extern "C" double Kel_Pref_Double(const char *name) {
    Kel_Pref *p = kel_pref_find(name);
    return p && p->type == KELC_PREF_DOUBLE ? p->d : 0.0;
}

// The pointer belongs to the preference and holds only until its text is next changed or its entry
// removed.
extern "C" const char *Kel_Pref_Text(const char *name) {
    Kel_Pref *p = kel_pref_find(name);
    return p && p->type == KELC_PREF_TEXT ? p->text.c_str() : "";
}

// The live list, not a copy: later changes of the preference show through the same pointer.
extern "C" const KelT_Textlist *Kel_Pref_Textlist(const char *name) {
    Kel_Pref *p = kel_pref_find(name);
    return p && p->type == KELC_PREF_TEXTLIST ? p->list.get() : nullptr;
}

/* ========================================================================
** Setters
*/
extern "C" int Kel_Pref_Int_Set(const char *name, int value) {
    Kel_Pref *p = kel_pref_for_set(name, KELC_PREF_INT);
    if (!p) return -1;
    // A boolean is stored as 0 or 1 whatever comes in, so 5 becomes 1.
    p->i = p->type == KELC_PREF_BOOLEAN ? value != 0 : value;
    p->changed = true;
    kel_pref_publish(*p);
    return 1;
}

extern "C" int Kel_Pref_Bool_Set(const char *name, int value) {
    return Kel_Pref_Int_Set(name, value != 0);
}

extern "C" int Kel_Pref_Double_Set(const char *name, double value) {
    Kel_Pref *p = kel_pref_for_set(name, KELC_PREF_DOUBLE);
    if (!p) return -1;
    p->d = value;
    p->changed = true;
    kel_pref_publish(*p);
    return 1;
}

extern "C" int Kel_Pref_Text_Set(const char *name, const char *value) {
    Kel_Pref *p = kel_pref_for_set(name, KELC_PREF_TEXT);
    if (!p) return -1;
    p->text = value ? value : "";
    p->changed = true;
    kel_pref_publish(*p);
    return 1;
}

extern "C" int Kel_Pref_Textlist_Set(const char *name, const KelT_Textlist *value) {
    Kel_Pref *p = kel_pref_for_set(name, KELC_PREF_TEXTLIST);
    if (!p || Kel_Textlist_Transfer(p->list.get(), value) < 0) return -1;
    p->changed = true;
    kel_pref_publish(*p);
    return 1;
}

// Takes the written form for any type, escapes included, so a literal backslash has to be doubled.
// Publishing is done by the parser.
extern "C" int Kel_Pref_Set_From_Text(const char *name, const char *text) {
    Kel_Pref *p = kel_pref_find(name);
    if (!p) {
        Kel_Error_Print(2, KelS_Program_Name, "Preferences: no preference", name ? name : "",
                        nullptr);
        return -1;
    }
    if (!kel_pref_parse_into(*p, text ? text : "")) {
        Kel_Error_Print(2, KelS_Program_Name, "Preferences: value does not read for", name,
                        text ? text : "");
        return -1;
    }
    p->changed = true;
    return 1;
}

extern "C" int Kel_Pref_Get_As_Text(const char *name, char *out, size_t out_size) {
    Kel_Pref *p = kel_pref_find(name);
    if (!p) return -1;
    return kel_copy_out(kel_pref_written(*p), out, out_size);
}

/* Names handed to Kel_Env_Attr_Value_Change, for KelX_Env_Attr_Change_*. */
static std::vector<std::string> &kel_env_attr_changes() {
    // A local static, so it exists from the first call on, whatever the order in which files are
    // initialised.
    static std::vector<std::string> names;
    return names;
}

extern "C" int KelX_Env_Attr_Change_Count(void) {
    return static_cast<int>(kel_env_attr_changes().size());
}
extern "C" const char *KelX_Env_Attr_Change_Name(int index) {
    auto &v = kel_env_attr_changes();
    return index >= 0 && index < static_cast<int>(v.size()) ? v[index].c_str() : nullptr;
}
extern "C" void KelX_Env_Attr_Changes_Clear(void) { kel_env_attr_changes().clear(); }

extern "C" int Kel_Env_Attr_Value_Change(const char *name, const void *value_address) {
    auto &changes = kel_env_attr_changes();
    // Drops the oldest name at the limit, which shifts the indexes of the rest down by one.
    if (changes.size() >= KELC_ERRORS_KEPT) changes.erase(changes.begin());
    // Noted before the lookup, so names that turn out to be unknown are counted too.
    changes.emplace_back(name ? name : "");
    Kel_Pref *p = kel_pref_find(name);
    if (!p || !value_address) {
        Kel_Error_Print(2, KelS_Program_Name, "Preferences: no preference", name ? name : "",
                        nullptr);
        return -1;
    }
    // Numbers are read from the address given, but for lists and texts the address is itself the
    // list or the characters, not a pointer to a pointer.
    switch (p->type) {
    case KELC_PREF_INT:
    case KELC_PREF_BOOLEAN: return Kel_Pref_Int_Set(name, *(const int *)value_address);
    case KELC_PREF_DOUBLE: return Kel_Pref_Double_Set(name, *(const double *)value_address);
    case KELC_PREF_TEXTLIST:
        return Kel_Pref_Textlist_Set(name, (const KelT_Textlist *)value_address);
    default: return Kel_Pref_Text_Set(name, (const char *)value_address);
    }
}

// Bound variables get the defaults too, through the parser. Placeholders have no default and keep
// their text.
extern "C" void Kel_Pref_Reset_Defaults(void) {
    kel_pref_defaults_once();
    for (auto &[key, p] : kel_prefs)
        if (!p.placeholder) kel_pref_parse_into(p, p.default_text), p.changed = false;
}

// Afterwards a write no longer carries the unknown keys along.
extern "C" void KelX_Pref_Unknown_Forget(void) {
    std::erase_if(kel_prefs, [](const auto &entry) { return entry.second.placeholder; });
}

/* ========================================================================
** The preferences file
*/
/* True when a file's key names a preference the file can hold: its own key
** (the name without its prefix) is not empty, holds no blank and does not
** begin with '#', so that the line written for it reads back as the same
** key. */
static bool kel_pref_key_ok(const std::string &key) {
    // The prefix goes first because the file holds the bare key: "ZorE_" would leave nothing
    // before the '=', and "ZorE_#x" would come back as a comment.
    std::string own = kel_pref_key(key.c_str());
    if (own.empty() || own[0] == '#') return false;
    for (char c : own)
        if (std::isspace((unsigned char)c)) return false;
    return true;
}

// Returns 1 when every line was read, -1 when the file or some line was not. A bad line is
// reported and skipped, and the values of the others stay in force.
extern "C" int Kel_Pref_Read(const char *path, int missing_ok) {
    kel_pref_defaults_once();
    std::string file = path ? path : "";
    char why[256] = "";
    size_t size = 0;
    char *block = Kel_File_Read_Regular(file.c_str(), kel_pref_file_max, &size, why, sizeof why);
    if (!block) {
        // Only a file that does not exist is excused, and only for a missing_ok of exactly 1.
        // errno must be tested before any other call can change it.
        if (missing_ok == 1 && errno == ENOENT) return 1;
        Kel_Error_Print(2, KelS_Program_Name, "Preferences: cannot read", file.c_str(), why);
        return -1;
    }
    // Copied with its size, so that a NUL byte stays in the text and can be found below; the block
    // can then be freed at once.
    std::istringstream in(std::string(block, size));
    Kel_Free_Memory(block);
    int result = 1, number = 0;
    std::string line;
    while (std::getline(in, line)) {
        // Counts blank and comment lines as well, so the number in an error print matches the
        // file.
        number++;
        std::string t = kel_trim(line);
        if (t.empty() || t[0] == '#') continue;
        size_t eq = t.find('=');
        // A line without '=' gets an empty key, which the key check refuses. Only the first '='
        // splits: "a = b=c" has the value "b=c".
        std::string key = eq == std::string::npos ? std::string() : kel_trim(t.substr(0, eq));
        /* A NUL byte would cut the value short where it is read as a C
        ** string ("12<NUL>9" read as 12): such a line does not read. */
        bool bad = !kel_pref_key_ok(key) || t.find('\0') != std::string::npos;
        std::string value = bad ? std::string() : kel_trim(t.substr(eq + 1));
        if (!bad) {
            Kel_Pref *p = kel_pref_find(key.c_str());
            if (p) {
                bad = !kel_pref_parse_into(*p, value);
                if (!bad) p->changed = true;
            } else { /* kept as a text, so a later write loses nothing */
                Kel_Pref fresh;
                fresh.name = key;
                fresh.placeholder = true;
                bad = !kel_unescape(value, fresh.text);
                // Stored only once the value has been unescaped, so a bad line leaves no entry
                // behind.
                if (!bad) kel_prefs[kel_pref_key(key.c_str())] = fresh;
            }
        }
        if (bad) {
            std::string where = file + ":" + std::to_string(number);
            Kel_Error_Print(2, KelS_Program_Name, "Preferences: line skipped:", where.c_str(),
                            line.c_str());
            result = -1;
        }
    }
    return result;
}

extern "C" int Kel_Pref_Write(const char *path) {
    kel_pref_defaults_once();
    std::string text = "# Preferences: one \"key = value\" line each.\n";
    // Every preference is written, those still at their default included, and a later read marks
    // them all as changed. Line breaks inside values are escaped, so each entry stays on one line.
    for (const auto &[key, p] : kel_prefs) text += key + " = " + kel_pref_written(p) + "\n";
    return kel_write_file_atomic(path ? path : "", text);
}
