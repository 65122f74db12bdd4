/*
** This is the implementation of the simulation sequence and its sets in
** the model utilities, and of the sequence file (typed-file kind 28,
** docs/simulation-sequence-file.md): its writer and its checked reader.
*/
#include "yarutl_seq.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "yarutl_json.h"

using namespace yarjson;

namespace {

constexpr const char *kProgram = "Model Utilities";
// model_text writes this text and model_in demands it back, so changing it or kVersion changes
// which files the reader accepts.
constexpr const char *kFormat = "nme-simulation-sequence";
constexpr int kVersion = 1;

void lists_free(ExT_Simset *set) {
    Kel_Textlist_Destroy(set->simattr_names);
    Kel_Textlist_Destroy(set->simattr_values);
    set->simattr_names = set->simattr_values = nullptr;
}

// Starting point for new sets, built from defaults, from a copy or from a file. It fills in the
// run count and both lists and leaves object to the caller; the later tests and frees of object
// count on Kel_Alloc_Memory handing back zeroed memory.
ExT_Simset *set_alloc() {
    auto *set = static_cast<ExT_Simset *>(Kel_Alloc_Memory(sizeof(ExT_Simset)));
    if (!set) return nullptr;
    set->run_count = 1;
    set->simattr_names = Kel_Textlist_Create();
    set->simattr_values = Kel_Textlist_Create();
    if (!set->simattr_names || !set->simattr_values) {
        lists_free(set);
        Kel_Free_Memory(set);
        return nullptr;
    }
    return set;
}

} // namespace

/* ========================================================================
** Sequences and sets
*/

extern "C" ExT_Model *ex_model_create(const char *name) {
    const char *n = name ? name : "unnamed";
    // The name field has room for KELC_TFILE_NAME_MAX characters and the terminator, so a name of
    // exactly that length fits and one a character longer is refused rather than cut.
    if (std::strlen(n) > KELC_TFILE_NAME_MAX) return nullptr;
    auto *m = static_cast<ExT_Model *>(Kel_Alloc_Memory(sizeof(ExT_Model)));
    if (!m) return nullptr;
    std::snprintf(m->name, sizeof m->name, "%s", n);
    m->saved = 1;
    m->backed_up = 1;
    m->simsets = Kel_Ll_Create();
    if (!m->simsets) {
        Kel_Free_Memory(m);
        return nullptr;
    }
    return m;
}

extern "C" void ex_model_empty(ExT_Model *model) {
    if (!model || !model->simsets) return;
    // The sets are freed while the list still holds their pointers, so positions do not shift
    // during the loop. The list itself is cleared afterwards and stays usable, which lets the file
    // reader empty a sequence and then fill it again.
    for (int i = 0; i < Kel_Ll_Count(model->simsets); i++) {
        auto *set = static_cast<ExT_Simset *>(Kel_Ll_Position_N(model->simsets, i));
        set->model = nullptr;
        ex_simset_destroy(set);
    }
    Kel_Ll_Clear(model->simsets);
    model->run_count = 0;
}

extern "C" void ex_model_destroy(ExT_Model *model) {
    if (!model) return;
    // Must come before the sets are freed: the hook receives a sequence that is still whole.
    if (model->exec_end) model->exec_end(model);
    ex_model_empty(model);
    Kel_Ll_Destroy(model->simsets);
    Kel_Free_Memory(model);
}

extern "C" ExT_Simset *ex_simset_create(void) {
    AttrT_Def *defs = obj_attr_def_array_get(EXC_SIMSET_TYPE_ID);
    int count = obj_attr_def_count_get(EXC_SIMSET_TYPE_ID);
    if (!defs || count <= 0) return nullptr;
    ExT_Simset *set = set_alloc();
    if (!set) return nullptr;
    // The set is named as the object's owner. When this fails, the ordinary destroy also serves
    // for the half-built set and frees the lists made by set_alloc.
    if (obj_object_create(set, defs, count, &set->object) != 1) {
        ex_simset_destroy(set);
        return nullptr;
    }
    return set;
}

extern "C" void ex_simset_destroy(ExT_Simset *set) {
    if (!set) return;
    obj_object_destroy(set->object);
    lists_free(set);
    Kel_Free_Memory(set);
}

extern "C" ExT_Simset *ex_simset_copy(const ExT_Simset *from) {
    if (!from) return nullptr;
    ExT_Simset *set = set_alloc();
    if (!set) return nullptr;
    set->x = from->x;
    set->y = from->y;
    set->run_count = from->run_count;
    // A source without an object gives a copy without one. The model pointer is deliberately left
    // out of the copied fields, since ex_objbase_simset_add refuses a set whose model is not null.
    if ((from->object && obj_object_copy(from->object, &set->object, set) != 1) ||
        Kel_Textlist_Transfer(set->simattr_names, from->simattr_names) != 1 ||
        Kel_Textlist_Transfer(set->simattr_values, from->simattr_values) != 1) {
        ex_simset_destroy(set);
        return nullptr;
    }
    return set;
}

extern "C" int ex_objbase_simset_add(ExT_Model *model, ExT_Simset *set) {
    if (!model || !set || set->model) return -1;
    if (Kel_Ll_Append_Tail(model->simsets, set) != 1) return -1;
    set->model = model;
    // The total is kept by adding here and subtracting on removal, so code that changes the run
    // count of a held set must adjust the total too. With a total of 5, adding a set of 3 gives 8;
    // if that set then went to 4 on its own, removing it would leave 4, not 5.
    model->run_count += set->run_count;
    return 1;
}

extern "C" int ex_objbase_simset_remove(ExT_Model *model, ExT_Simset *set) {
    if (!model || !set || set->model != model) return -1;
    if (Kel_Ll_Delete_Element(model->simsets, set) != 1) return -1;
    set->model = nullptr;
    model->run_count -= set->run_count;
    return 1;
}

extern "C" const char *ex_simset_name_get(const ExT_Simset *set) {
    char name[OBJC_TEXT_SIZE];
    static thread_local std::string kept; /* valid until the next call of the thread */
    if (!set || !set->object ||
        obj_attr_get(nullptr, const_cast<ObjT_Object *>(set->object), "name", name) != 1)
        return "";
    // The text moves from the local buffer to storage that outlives the call. A caller that needs
    // two names at once must copy the first before asking for the second.
    kept = name;
    return kept.c_str();
}

extern "C" ExT_Simset *ex_model_simset_find(const ExT_Model *model, const char *name) {
    for (int i = 0; model && name && i < Kel_Ll_Count(model->simsets); i++) {
        auto *set = static_cast<ExT_Simset *>(Kel_Ll_Position_N(model->simsets, i));
        if (std::strcmp(ex_simset_name_get(set), name) == 0) return set;
    }
    return nullptr;
}

/* ========================================================================
** The sequence file
*/

namespace {

void set_out(Json_Out &out, const ExT_Simset *set) {
    out.begin_object();
    out.key("object");
    attr_object_out(out, set->object);
    out.int_member("runs", set->run_count);
    out.key("simattrs");
    out.begin_array();
    // The parallel lists become an array of pairs: a name "rate" with the value "10" is written as
    // ["rate", "10"]. The names decide the length, and a name without a value line gets an empty
    // text, so the reader still finds two elements.
    for (int i = 0; i < Kel_Textlist_Count(set->simattr_names); i++) {
        out.begin_array();
        out.str_value(Kel_Textlist_Line_Get(set->simattr_names, i));
        const char *value = Kel_Textlist_Line_Get(set->simattr_values, i);
        out.str_value(value ? value : "");
        out.end_array();
    }
    out.end_array();
    out.int_member("x", set->x);
    out.int_member("y", set->y);
    out.end_object();
}

// Builds the whole file in memory, for both the disk writer and ex_model_file_text. Members go out
// in alphabetical order, here and in set_out.
std::string model_text(const ExT_Model *m) {
    Json_Out out(' ', 1);
    out.begin_object();
    out.str_member("format", kFormat);
    out.str_member("name", m->name);
    out.key("sets");
    out.begin_array();
    for (int i = 0; i < Kel_Ll_Count(m->simsets); i++)
        set_out(out, static_cast<const ExT_Simset *>(Kel_Ll_Position_N(m->simsets, i)));
    out.end_array();
    out.int_member("version", kVersion);
    out.end_object();
    out.text() += "\n";
    return std::move(out.text());
}

/* A set of the file: refused whole, with the reason, when a member is
** wrong; the caller frees it on any refusal.  Two sets may share a name:
** the runs of a traffic growth study are copies of one set. */
void set_in(od::value v, ExT_Simset *set) {
    static const char *const keys[] = {"object", "runs", "x", "y"};
    // simattrs is not among the required keys: a set without it keeps the empty lists from
    // set_alloc.
    Required req(keys);
    std::set<std::string> simattrs;
    for_each_member(as_object(v, "a simulation set is not an object"), [&](std::string_view k,
                                                                           od::value m) {
        req.seen(k);
        if (k == "object") {
            // A second object would overwrite the pointer and the first could no longer be freed.
            if (set->object) bad("a simulation set has two objects");
            // The object is stored in the set at once, so the caller's destroy reaches it if a
            // later member is refused.
            set->object = attr_object_make(set, EXC_SIMSET_TYPE_ID, m);
        } else if (k == "runs") set->run_count = (int)as_int64(m, "the run count", 0, EXC_RUNS_MAX);
        else if (k == "x") set->x = (short)as_int64(m, "the set's x", -32768, 32767);
        else if (k == "y") set->y = (short)as_int64(m, "the set's y", -32768, 32767);
        else if (k == "simattrs") {
            for_each_element(as_array(m, "the simulation attributes"), [&](od::value e) {
                od::array pair;
                // Exactly two elements get past this point, which keeps the index i within texts
                // below.
                if (!exact_array(e, 2, pair)) bad("a simulation attribute is not a name and a value");
                std::string texts[2];
                int i = 0;
                for_each_element(pair, [&](od::value t) {
                    texts[i++] = std::string(as_str(t, "a simulation attribute"));
                });
                if (texts[0].empty()) bad("a simulation attribute has no name");
                // Names are compared exactly and across the whole set: ["rate", "10"] followed by
                // ["rate", "20"] is refused, even though the values differ.
                if (!simattrs.insert(texts[0]).second)
                    bad("the simulation attribute \"" + texts[0] + "\" is set twice");
                // If the second append fails, the lists have unequal lengths, but the exception
                // makes the caller discard the set.
                if (Kel_Textlist_Append(set->simattr_names, texts[0].c_str()) != 1 ||
                    Kel_Textlist_Append(set->simattr_values, texts[1].c_str()) != 1)
                    bad("out of memory");
            });
        } else consume(m);
    });
    req.check();
}

void model_in(ExT_Model *m, Reader &reader) {
    // The header gets a pass of its own before any set is built; again() then supplies the top
    // object for the pass that reads the sets.
    header_check(reader.root("the file is not a JSON object"), kFormat, kVersion,
                 "not a simulation sequence file");
    od::object top = reader.again();
    static const char *const keys[] = {"sets"};
    Required req(keys);
    for_each_member(top, [&](std::string_view k, od::value v) {
        req.seen(k);
        if (k == "sets")
            for_each_element(as_array(v, "sets"), [&](od::value e) {
                ExT_Simset *set = set_alloc();
                if (!set) bad("out of memory");
                // Until it is added, the set is unknown to the sequence, so the ex_model_empty in
                // text_read would not free it. Once added, it is freed there.
                try {
                    set_in(e, set);
                } catch (...) {
                    ex_simset_destroy(set);
                    throw;
                }
                if (ex_objbase_simset_add(m, set) != 1) {
                    ex_simset_destroy(set);
                    bad("out of memory");
                }
            });
        else if (k == "name") (void)as_str(v, "name");
        else consume(v);
    });
    reader.finish();
    req.check();
}

// Common to both readers. The old sets go before parsing starts, and exceptions derived from
// std::exception become an error print and -1 here, because the callers are C entry points.
int text_read(ExT_Model *m, const char *text, size_t size, const char *source, bool padded) {
    if (!m) return -1;
    ex_model_empty(m);
    try {
        if (!text) bad("no text");
        Reader reader(text, size, padded);
        model_in(m, reader);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Simulation sequence file cannot be read:",
                        source ? source : "", e.what());
        // Drops the sets read before the failure: if the third set is bad, the first two go as
        // well, so a partly read sequence is not left behind.
        ex_model_empty(m);
        return -1;
    }
    m->saved = 1;
    m->backed_up = 1;
    return 1;
}

} // namespace

extern "C" char *ex_model_file_text(const ExT_Model *model, size_t *size_out) {
    if (!model) return nullptr;
    try {
        return text_block(model_text(model), size_out);
    } catch (const std::exception &) {
        return nullptr;
    }
}

extern "C" int ex_model_file_text_read(ExT_Model *model, const char *text, size_t size,
                                       const char *source) {
    // Passes false for padded, as the caller's buffer carries no promise about memory beyond size.
    return text_read(model, text, size, source, false);
}

extern "C" int ex_model_write_file(void *model) {
    auto *m = static_cast<ExT_Model *>(model);
    if (!m) return -1;
    std::string text;
    try {
        // The text is complete before Kel_Tfile_Write is called, so a failure to build it leaves
        // the file on disk untouched.
        text = model_text(m);
    } catch (const std::exception &e) {
        Kel_Error_Print(2, kProgram, "Simulation sequence file cannot be written:", m->name,
                        e.what());
        return -1;
    }
    return Kel_Tfile_Write(EXC_SEQ_FILE_KIND, m->name, text.data(), text.size(), &m->lock) == 1
               ? 1
               : -1;
}

extern "C" int ex_model_read_file(ExT_Model *model, const char *name, int lock_flag) {
    if (!model || !name) return -1;
    std::string chosen = name; /* name may be the model's own name field */
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(EXC_SEQ_FILE_KIND, chosen.c_str(), &size);
    if (!text) {
        ex_model_empty(model);
        return -1;
    }
    int rc = text_read(model, text, size, chosen.c_str(), true);
    Kel_Free_Memory(text);
    if (rc != 1) return -1;
    // The name changes after the sets have been read, so a refused file leaves the old one in
    // place.
    std::snprintf(model->name, sizeof model->name, "%s", chosen.c_str());
    // Failing to get the lock does not fail the read: the sets stay, the lock word becomes 0 and
    // the result is still 1. A caller that needs the lock must look at the lock word.
    if (lock_flag == 1 && Kel_Tfile_Lock(EXC_SEQ_FILE_KIND, model->name, &model->lock) != 1)
        model->lock = 0;
    return 1;
}
