/*
** Model utilities, enumeration dictionary section: the dictionary record,
** the reader of dictionary files and the mapping of enumerated data
** through a dictionary.
*/
#include "yarutl_ovd.h"

#include "yarutl_text_file.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Turns a small line-based text file into a dictionary of integer keys, ordinates and symbols,
// answers lookups on it and rewrites the ordinates of a vector through it. Both read entry points
// end in ovd_read, which empties the model, parses the whole text into a Parsed and only then lets
// model_fill copy the result into the model, so a refused file leaves nothing half read. Reading
// and parsing report failure as a reason string, "" meaning success, and ovd_read prints it. Entry
// pointers returned by the queries point into the model and die when it is read again or
// destroyed.
const char *const kPackage = "dictionary";
/* A dictionary file is small: one line per entry. */
constexpr size_t kFileMax = 16u << 20;

// The block belongs to the caller, who must check for null; model_empty later releases such blocks
// with Kel_Free_Memory.
char *text_copy(const std::string &text) {
    char *copy = static_cast<char *>(Kel_Alloc_Memory(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Visits only the first count entries, so count must cover just the slots whose symbol has been
// set. The record itself stays and can be filled again.
void model_empty(OvdT_Model *m) {
    for (int i = 0; i < m->count; i++) Kel_Free_Memory(m->entries[i].symbol);
    Kel_Free_Memory(m->entries);
    Kel_Free_Memory(m->name);
    m->name = nullptr;
    m->entries = nullptr;
    m->count = 0;
    m->def_draw_style = -1;
}

std::string word(const std::string &line, size_t &pos) { return yarutl::text_word(line, pos); }

// Leaves *out as it was when the word is refused.
bool int_of(const std::string &w, int *out) {
    if (!Kel_Str_Is_Integer_Strict(w.c_str())) return false;
    *out = Kel_Str_To_Int(w.c_str());
    return true;
}

// The two vectors run in parallel: symbols[i] is the text of entries[i], whose own symbol pointer
// stays null during parsing. Both must grow together.
struct Parsed {
    int style = -1;
    std::vector<OvdT_Entry> entries; /* symbols as indexes into texts */
    std::vector<std::string> symbols;
};

/* Parses the whole text: "" when it reads, else the reason. */
std::string parse(const std::string &text, Parsed &out) {
    // Both maps hold the line number of the first use, so that a duplicate can be reported with
    // the place it clashes with.
    std::unordered_map<int, int> key_line;
    std::unordered_map<std::string, int> symbol_line;
    bool header = false, style_seen = false;
    std::string why = yarutl::text_lines(text, [&](const std::string &line, int no,
                                                   const std::string &at) -> std::string {
        size_t p = 0;
        std::string kw = word(line, p);
        // Blank lines and comments are dropped before the header test, so they may also stand
        // above the header.
        if (kw.empty() || kw[0] == '#') return "";
        if (!header) {
            if (line != "enumeration dictionary 1") {
                // The prefix is 23 characters long, so substr(23) is what follows it: "enumeration
                // dictionary 2" reports version "2".
                if (line.rfind("enumeration dictionary ", 0) == 0)
                    return at + "version \"" + line.substr(23) +
                           "\" is not known (this reader reads version 1)";
                return at + "the file must begin with \"enumeration dictionary 1\"";
            }
            header = true;
            return "";
        }
        if (kw == "draw_style") {
            int s;
            if (style_seen) return at + "draw_style given twice";
            // The second call to word goes on where the first stopped and must find nothing:
            // "draw_style 2" is taken, "draw_style 2 3" is refused.
            if (!int_of(word(line, p), &s) || !word(line, p).empty())
                return at + "draw_style takes one integer";
            out.style = s;
            style_seen = true;
        } else if (kw == "entry") {
            // Tested before the entry is added, so the 65536th still fits and the 65537th is
            // refused.
            if (out.entries.size() >= OvdC_Entries_Max)
                return at + "more than " + std::to_string(OvdC_Entries_Max) + " entries";
            OvdT_Entry e{};
            // The initialisers run left to right and each moves p on, so their order is the column
            // order. In "entry 3 1.5 0 up" the key is 3, the ordinate 1.5, the line kind 0 and the
            // remaining "up" the symbol.
            std::string key = word(line, p), ord = word(line, p), kind = word(line, p);
            std::string symbol = yarutl::text_rest(line, p);
            if (!int_of(key, &e.key)) return at + "the key \"" + key + "\" is not an integer";
            if (!Kel_Str_Is_Double_Strict(ord.c_str()))
                return at + "the ordinate \"" + ord + "\" is not a number";
            e.ordinate = Kel_Str_To_Double(ord.c_str());
            // Keeps out infinities and NaN; a NaN ordinate could not be found by
            // Ovd_Model_Entry_By_Ordinate_Get, since it equals nothing.
            if (!std::isfinite(e.ordinate)) return at + "the ordinate is not finite";
            if (!int_of(kind, &e.line_kind))
                return at + "the line kind \"" + kind + "\" is not an integer";
            if (symbol.empty()) return at + "the entry has no symbol";
            if (symbol.size() > OvdC_Symbol_Max)
                return at + "the symbol is longer than " + std::to_string(OvdC_Symbol_Max) +
                       " bytes";
            // emplace leaves an existing element alone and hands it back, which supplies the line
            // of the first use. Keys clash by integer value, not by spelling.
            auto k = key_line.emplace(e.key, no);
            if (!k.second)
                return at + "key " + key + " given twice (first at line " +
                       std::to_string(k.first->second) + ")";
            // Unique symbols keep the lookup by symbol unambiguous. Ordinates are not checked this
            // way, so several entries may share one.
            auto y = symbol_line.emplace(symbol, no);
            if (!y.second)
                return at + "symbol \"" + symbol + "\" given twice (first at line " +
                       std::to_string(y.first->second) + ")";
            out.entries.push_back(e);
            out.symbols.push_back(symbol);
        } else {
            return at + "unknown keyword \"" + kw + "\" (draw_style, entry)";
        }
        return "";
    });
    if (!why.empty()) return why;
    // A file with the header and nothing else passes and gives a dictionary without entries.
    if (!header) return "the file is empty (it must begin with \"enumeration dictionary 1\")";
    return "";
}

} // namespace

/* ------------------------------------------------------------------------
** The record
*/
extern "C" OvdT_Model *Ovd_Model_Create(void) {
    auto *m = static_cast<OvdT_Model *>(Kel_Alloc_Memory(sizeof(OvdT_Model)));
    if (m) m->def_draw_style = -1;
    return m;
}

extern "C" void Ovd_Model_Destroy(OvdT_Model *model) {
    if (!model) return;
    model_empty(model);
    Kel_Free_Memory(model);
}

/* to (empty) takes copies of the name and entries of from: false when
** memory runs out (to then empty). */
static bool model_fill(OvdT_Model *to, const char *name, int style,
                       const std::vector<OvdT_Entry> &entries,
                       const std::vector<std::string> &symbols) {
    // The pointers in to are overwritten without being freed, which is why it has to be empty on
    // entry.
    to->def_draw_style = style;
    to->name = text_copy(name ? name : "");
    if (!entries.empty())
        to->entries = static_cast<OvdT_Entry *>(Kel_Alloc_Memory(entries.size() * sizeof(OvdT_Entry)));
    if (!to->name || (!entries.empty() && !to->entries)) {
        model_empty(to);
        return false;
    }
    for (size_t i = 0; i < entries.size(); i++) {
        // The assignment also brings over the source's symbol pointer. The next line must replace
        // it before anything can call model_empty, or the model would free a symbol it does not
        // own.
        to->entries[i] = entries[i];
        to->entries[i].symbol = text_copy(symbols[i]);
        // Raised before the null check so that model_empty sees the slots filled so far: if the
        // third copy fails, count is 3 and slots 0 to 2 are visited, not the unset ones after
        // them.
        to->count = static_cast<int>(i + 1);
        if (!to->entries[i].symbol) {
            model_empty(to);
            return false;
        }
    }
    return true;
}

extern "C" OvdT_Model *Ovd_Model_Copy(const OvdT_Model *model) {
    if (!model) return nullptr;
    OvdT_Model *copy = Ovd_Model_Create();
    if (!copy) return nullptr;
    // Goes through vectors so that a copy and a file read share model_fill and its clean-up.
    std::vector<OvdT_Entry> entries(model->entries, model->entries + model->count);
    std::vector<std::string> symbols;
    for (int i = 0; i < model->count; i++) symbols.emplace_back(model->entries[i].symbol);
    if (!model_fill(copy, model->name, model->def_draw_style, entries, symbols)) {
        Ovd_Model_Destroy(copy);
        return nullptr;
    }
    return copy;
}

/* ------------------------------------------------------------------------
** The reader
*/
static int ovd_read(OvdT_Model *model, const std::string &path, const char *name) {
    // Emptied before the file is opened, so each refusal below can return at once with the model
    // empty.
    model_empty(model);
    auto refuse = [&](const std::string &why) {
        Kel_Error_Print(2, kPackage, "Enumeration dictionary file does not read:", path.c_str(),
                        why.c_str());
        return -1;
    };
    std::string text;
    std::string why = yarutl::text_file_read(path, kFileMax, text);
    if (!why.empty()) return refuse(why);
    Parsed parsed;
    why = parse(text, parsed);
    if (!why.empty()) return refuse(why);
    if (!model_fill(model, name, parsed.style, parsed.entries, parsed.symbols))
        return refuse("out of memory");
    return 1;
}

extern "C" int Ovd_Model_Read_File(OvdT_Model *model, const char *name, int) {
    if (!model) return -1;
    if (!name || Kel_Tfile_Name_Valid(name) != 1) {
        model_empty(model);
        return -1;
    }
    /* The first model directory that holds the file (or anything of its
    ** name: a folder or a FIFO is refused by the read, saying so). */
    for (int d = 0; d < Kel_Tfile_Dir_Count(); d++) {
        std::string path = std::string(Kel_Tfile_Dir_Get(d)) + "/" + name + OvdC_Suffix;
        // The first existing path decides: if reading it fails, later directories are not tried.
        if (::access(path.c_str(), F_OK) == 0) return ovd_read(model, path, name);
    }
    model_empty(model);
    Kel_Error_Print(2, kPackage, "Enumeration dictionary file does not read:", name,
                    "no such file in the model directories");
    return -1;
}

extern "C" int Ovd_Model_Read_Path(OvdT_Model *model, const char *path) {
    if (!model || !path) return -1;
    char base[KELC_TFILE_NAME_MAX + 1] = "";
    Kel_File_Base_Name_Get(path, base, sizeof base);
    // No directory search here: the path is opened as given, and only its base name becomes the
    // model's name.
    return ovd_read(model, path, base);
}

/* ------------------------------------------------------------------------
** Queries
*/
extern "C" int Ovd_Model_Def_Draw_Style_Get(const OvdT_Model *model) {
    return model ? model->def_draw_style : -1;
}
extern "C" int Ovd_Model_Size_Get(const OvdT_Model *model) { return model ? model->count : 0; }

extern "C" const OvdT_Entry *Ovd_Model_Entry_Get(const OvdT_Model *model, int n) {
    return model && n >= 0 && n < model->count ? &model->entries[n] : nullptr;
}

// Scans in file order; a null model ends the loop at its first test.
extern "C" const OvdT_Entry *Ovd_Model_Entry_Find(const OvdT_Model *model, int key) {
    for (int i = 0; model && i < model->count; i++)
        if (model->entries[i].key == key) return &model->entries[i];
    return nullptr;
}

extern "C" const OvdT_Entry *Ovd_Model_Entry_By_Rep_Get(const OvdT_Model *model,
                                                        const char *symbol) {
    for (int i = 0; model && symbol && i < model->count; i++)
        if (std::strcmp(model->entries[i].symbol, symbol) == 0) return &model->entries[i];
    return nullptr;
}

// Compares exactly, without tolerance: a computed 0.1 + 0.2 does not find an entry at 0.3. Where
// entries share an ordinate, the first in file order is returned.
extern "C" const OvdT_Entry *Ovd_Model_Entry_By_Ordinate_Get(const OvdT_Model *model,
                                                             double ordinate) {
    for (int i = 0; model && i < model->count; i++)
        if (model->entries[i].ordinate == ordinate) return &model->entries[i];
    return nullptr;
}

extern "C" const char *Ovd_Entry_Label_Get(const OvdT_Entry *entry) {
    return entry ? entry->symbol : "";
}
extern "C" const char *ovd_entry_string_rep_get(const OvdT_Entry *entry) {
    return Ovd_Entry_Label_Get(entry);
}

/* ------------------------------------------------------------------------
** Mapping
*/
extern "C" int Ve_Enum_Vector_Convert(const VeT_Vector *data, VeT_Vector *display,
                                      const OvdT_Model *model) {
    // The work is done on a clone written over display, so the source has to be a different
    // record.
    if (data == display) return -1;
    if (Ve_Clone(data, display) != 1) return -1;
    /* A key looked up by halving would need a sorted copy; dictionaries
    ** are small, the data large: one map built once. */
    std::unordered_map<int, double> ordinate_of;
    // emplace keeps the first entry of a key, as Ovd_Model_Entry_Find does. A null model leaves
    // the map empty, and each ordinary ordinate then becomes undefined.
    for (int i = 0; model && i < model->count; i++)
        ordinate_of.emplace(model->entries[i].key, model->entries[i].ordinate);
    for (int i = 0; i < display->length; i++) {
        double v = display->ordinates[i];
        if (!Ve_Is_Ordinary(v)) continue;
        // Truncation goes towards zero: 2.9 looks up key 2 and -0.5 key 0.
        double t = std::trunc(v);
        // The range is tested before the cast because converting a double beyond int is undefined
        // behaviour; 3000000000.0 therefore counts as a key without an entry. The negated form
        // sends a NaN the same way.
        auto it = !(t >= INT_MIN && t <= INT_MAX) ? ordinate_of.end()
                                                  : ordinate_of.find(static_cast<int>(t));
        display->ordinates[i] = it == ordinate_of.end() ? VeC_Undefined : it->second;
    }
    display->vector_type = VeC_Type_Enumerated;
    // Has to follow the loop, since the extrema must describe the mapped ordinates and not the
    // keys.
    Ve_Set_Extrema(display);
    return 1;
}
