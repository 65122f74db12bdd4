/*
** Attribute value records: initialising, copying and freeing them,
** defaults, conversion from and to text, limits, presentation and the
** generic data structures a value may carry.
*/
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "obj_internal.h"

// A record around data this library does not know, handled through the two procedures. With
// holders at 0, obj_gen_DS_copy makes a new record; once shared, it returns the same record and
// counts one more holder.
struct ObjT_Gen_DS {
    void *data;
    ObjT_Gen_DS_Destroy_Proc destroy;
    ObjT_Gen_DS_Copy_Proc copy;
    long holders; /* of a shared record (obj_gen_DS_share); 0: not shared */
};

namespace obj {

char *text_dup(const char *text) {
    if (text == nullptr) return nullptr;
    size_t n = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(Kel_Alloc_Memory(n));
    if (copy != nullptr) std::memcpy(copy, text, n);
    return copy;
}

void text_free(char *text) { Kel_Free_Memory(text); }

void text_copy_out(char *out, const char *text) {
    // out must have room for OBJC_TEXT_SIZE bytes. At most OBJC_TEXT_SIZE - 1 are taken, which
    // leaves room for the final zero; a null text gives an empty one.
    if (out == nullptr) return;
    /* Cut to the buffer as a print would, without the print's cost. */
    size_t n = text != nullptr ? strnlen(text, OBJC_TEXT_SIZE - 1) : 0;
    // memmove, because text may lie inside out.
    if (n) std::memmove(out, text, n);
    out[n] = '\0';
}

namespace {

/* Shortest "%g" form that reads back as the same double. */
void double_format(double v, char *out) {
    // 0.1 is done at 15 digits, while 0.1 + 0.2 needs 17 and comes out as 0.30000000000000004. At
    // 17 digits any finite double reads back. A NaN equals nothing, so the loop runs out and
    // leaves the last form in out.
    for (int prec = 15; prec <= 17; ++prec) {
        std::snprintf(out, OBJC_TEXT_SIZE, "%.*g", prec, v);
        if (std::strtod(out, nullptr) == v) return;
    }
}

/* Whole-text integer; false for anything else or out of int range. */
bool parse_int(const char *text, int *out) {
    if (text == nullptr || *text == '\0') return false;
    // strtol reports overflow only through errno and does not clear it, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char *end = nullptr;
    long v = std::strtol(text, &end, 10);
    while (*end == ' ') ++end;
    // The int range is tested separately because long can be wider than int. Trailing blanks have
    // been skipped, so "12 " reads as 12 and "12a" is refused.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

/* Whole-text double (finite); false for anything else. */
bool parse_double(const char *text, double *out) {
    if (text == nullptr || *text == '\0') return false;
    errno = 0;
    char *end = nullptr;
    double v = std::strtod(text, &end);
    while (*end == ' ') ++end;
    // end == text means no number was found. "1e999" is refused as out of range, and "inf" and
    // "nan" as not finite.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

/* Splits text at '\n' into a new text list; null when memory runs out. */
KelT_Textlist *lines_from_text(const char *text) {
    KelT_Textlist *list = Kel_Textlist_Create();
    if (list == nullptr) return nullptr;
    std::string cur;
    for (const char *p = text;; ++p) {
        if (*p == '\n' || *p == '\0') {
            // "a\nb\n" gives two lines and "a\n\n" gives "a" and an empty line, while an empty
            // text gives one empty line. The test p != text also keeps p[-1] from reading before
            // the start.
            if (*p == '\0' && cur.empty() && p != text && p[-1] == '\n')
                break; /* a final newline ends the last line */
            if (Kel_Textlist_Append(list, cur.c_str()) < 0) {
                Kel_Textlist_Destroy(list);
                return nullptr;
            }
            cur.clear();
            if (*p == '\0') break;
        } else {
            cur += *p;
        }
    }
    return list;
}

/* Whether v keeps to one limit (side -1 low, 1 high); sets the refusal
** text when not. */
bool limit_holds(double v, double limit, int kind, int side) {
    // Turning the distance by side lets one test serve both limits. With a high limit of 100 and a
    // value of 100, d is 0: an inclusive limit holds, an exclusive one refuses with "Value must be
    // less than 100."
    double d = side < 0 ? v - limit : limit - v; /* > 0 inside */
    if (kind == AttrC_Limit_None || (kind == AttrC_Limit_Inclusive && d >= 0) ||
        (kind == AttrC_Limit_Exclusive && d > 0))
        return true;
    static const char *const words[2][2] = {{"at least", "greater than"}, {"at most", "less than"}};
    char text[OBJC_TEXT_SIZE];
    char msg[OBJC_TEXT_SIZE + 64];
    double_format(limit, text);
    std::snprintf(msg, sizeof msg, "Value must be %s %s.",
                  words[side < 0 ? 0 : 1][kind == AttrC_Limit_Inclusive ? 0 : 1], text);
    obj_attr_error_string_set(msg);
    return false;
}

} // namespace

// The value must hold nothing on entry, since its pointers are overwritten without being freed.
// Returns -1 only when a text or a list cannot be allocated.
int value_default_set(ObjT_Attr_Value *value, const AttrT_Def *def) {
    const ObjT_Attr_Props *p = def->props;
    const AttrT_Static_Def *sd = def->sdef;
    double dflt = sd != nullptr ? sd->default_value : AttrC_None_Dbl;
    value->type = p->type;
    value->flags = ObjC_Value_Own;
    switch (def_value_kind(def)) {
    case 'i':
        // The static definition's number goes before the default text. The text is tried as an
        // offered name, then as an integer, and 0 is the last resort.
        if (dflt != AttrC_None_Dbl) value->ival = static_cast<int>(dflt);
        else if (p->default_text == nullptr ||
                 (obj_attr_symbol_to_value(def, p->default_text, &value->ival) < 0 &&
                  !parse_int(p->default_text, &value->ival)))
            value->ival = 0;
        break;
    case 'd':
        /* AttrC_None_Dbl stays as it is: the exact double "no default". */
        value->dval = dflt;
        // Passing null for the result only asks whether the text is an offered name. If so, the
        // name is kept as text, which marks the value as symbolic.
        if (p->type == AttrC_Symbolic_Double && p->default_text != nullptr &&
            obj_attr_symbol_to_value(def, p->default_text, nullptr) > 0)
            value->text = text_dup(p->default_text);
        break;
    case 't':
        value->text = text_dup(p->default_text != nullptr ? p->default_text : "");
        if (value->text == nullptr) return -1;
        break;
    case 'l':
        value->lines =
            p->default_text != nullptr ? lines_from_text(p->default_text) : Kel_Textlist_Create();
        if (value->lines == nullptr) return -1;
        break;
    default: break;
    }
    return 1;
}

// Start from an empty value: pointers are overwritten without being freed, and a text left over in
// a double would make it pass for symbolic. Limits are not checked here; value_within_limits does
// that.
int value_from_text(ObjT_Attr_Value *value, const AttrT_Def *def, const char *text) {
    if (text == nullptr) return ObjC_Err_Bad_Text;
    value->type = def_type(def);
    switch (def_value_kind(def)) {
    case 'i':
        // Offered names are tried first, so a name that looks like a number gives the value
        // assigned to it.
        if (obj_attr_symbol_to_value(def, text, &value->ival) > 0 || parse_int(text, &value->ival))
            return ObjC_Err_None;
        obj_attr_error_string_set("Value must be an integer or one of the offered names.");
        return ObjC_Err_Bad_Text;
    case 'd': {
        int sym = 0;
        if (def->props->type == AttrC_Symbolic_Double &&
            obj_attr_symbol_to_value(def, text, &sym) > 0) {
            // Both forms are kept: value_to_text then writes the name instead of the number, and
            // value_within_limits skips the check.
            value->dval = sym;
            value->text = text_dup(text);
            return value->text != nullptr ? ObjC_Err_None : ObjC_Err_No_Value;
        }
        if (parse_double(text, &value->dval)) return ObjC_Err_None;
        obj_attr_error_string_set("Value must be a number.");
        return ObjC_Err_Bad_Text;
    }
    case 't':
        value->text = text_dup(text);
        return value->text != nullptr ? ObjC_Err_None : ObjC_Err_No_Value;
    case 'l':
        value->lines = lines_from_text(text);
        return value->lines != nullptr ? ObjC_Err_None : ObjC_Err_No_Value;
    default:
        obj_attr_error_string_set("This attribute takes no value text.");
        return ObjC_Err_Bad_Text;
    }
}

int value_to_text(const ObjT_Attr_Value *value, const AttrT_Def *def, char *out) {
    // Clearing out first means a refusal leaves an empty text rather than old content.
    text_copy_out(out, "");
    if ((value->flags & ObjC_Value_Promoted) != 0) return -1;
    switch (def_value_kind(def)) {
    case 'i': {
        // The symbol is preferred, so an integer with an offered name is written as that name and
        // reads back through it.
        const char *sym = obj_attr_value_to_symbol(def, value->ival);
        if (sym != nullptr) text_copy_out(out, sym);
        else std::snprintf(out, OBJC_TEXT_SIZE, "%d", value->ival);
        return 1;
    }
    case 'd':
        if (value->text != nullptr) text_copy_out(out, value->text);
        else double_format(value->dval, out);
        return 1;
    case 't': text_copy_out(out, value->text); return 1;
    case 'l': {
        std::string all;
        for (int i = 0; value->lines != nullptr && i < value->lines->count; ++i) {
            if (i > 0) all += '\n';
            all += static_cast<const char *>(value->lines->items[i]);
        }
        // The joined lines are cut to OBJC_TEXT_SIZE - 1 bytes, so a long list may lose its end.
        text_copy_out(out, all.c_str());
        return 1;
    }
    default: return -1;
    }
}

bool value_within_limits(const ObjT_Attr_Value *value, const AttrT_Def *def) {
    const ObjT_Attr_Props *p = def->props;
    char kind = def_value_kind(def);
    if (kind != 'i' && kind != 'd') return true;
    if (kind == 'd' && value->text != nullptr)
        return true; /* a symbolic value has no number to check */
    double v = kind == 'i' ? value->ival : value->dval;
    // The low limit is tested first and a failure stops there, so the error text speaks of one
    // limit only.
    return limit_holds(v, p->low_limit, p->low_limit_kind, -1) &&
           limit_holds(v, p->high_limit, p->high_limit_kind, 1);
}

} // namespace obj

using namespace obj;

extern "C" {

// For a record whose content is not yet meaningful. On a value that holds something it would lose
// the pointers, where obj_attr_value_reset frees them.
void obj_attr_value_init(ObjT_Attr_Value *value) {
    KEL_FN("obj_attr_value_init");
    if (value != nullptr) std::memset(value, 0, sizeof *value);
}

// Frees everything the value owns: text, lines, object, each row object with the row list, and the
// aspec.
void obj_attr_value_reset(ObjT_Attr_Value *value) {
    KEL_FN("obj_attr_value_reset");
    if (value == nullptr) return;
    /* Most values hold one of these or none: each is tested here rather
    ** than in the call (values are reset several times a store). */
    if (value->text != nullptr) text_free(value->text);
    if (value->lines != nullptr) Kel_Textlist_Destroy(value->lines);
    if (value->object != nullptr) obj_object_destroy(value->object);
    if (value->rows != nullptr) {
        for (int i = 0; i < value->rows->count; ++i)
            obj_object_destroy(static_cast<ObjT_Object *>(value->rows->items[i]));
        Kel_Ll_Destroy(value->rows);
    }
    if (value->aspec != nullptr) obj_gen_DS_destroy(value->aspec);
    // Zeroing drops the freed pointers along with type and flags, so a second reset finds nothing
    // to free.
    std::memset(value, 0, sizeof *value);
}

// The copy is built in a local record and moved to dst only when complete, so on failure dst keeps
// its old value. dst must be initialised, because its old content is freed.
int obj_attr_value_copy(ObjT_Attr_Value *dst, const ObjT_Attr_Value *src) {
    KEL_FN("obj_attr_value_copy");
    if (dst == nullptr || src == nullptr || dst == src) return -1;
    ObjT_Attr_Value copy;
    std::memset(&copy, 0, sizeof copy);
    copy.flags = src->flags;
    copy.type = src->type;
    copy.ival = src->ival;
    copy.dval = src->dval;
    bool ok = true;
    // After the first failure ok skips the remaining members. They stay null from the memset, so
    // the reset below frees just what was made.
    if (src->text != nullptr) ok = (copy.text = text_dup(src->text)) != nullptr;
    if (ok && src->lines != nullptr) ok = (copy.lines = Kel_Textlist_Copy(src->lines)) != nullptr;
    // The copied object gets the same owner as its source, and so does each row below.
    if (ok && src->object != nullptr)
        ok = obj_object_copy(src->object, &copy.object, src->object->owner) > 0;
    if (ok && src->rows != nullptr) {
        ok = (copy.rows = Kel_Ll_Create()) != nullptr;
        for (int i = 0; ok && i < src->rows->count; ++i) {
            ObjT_Object *row = nullptr;
            auto *srow = static_cast<ObjT_Object *>(src->rows->items[i]);
            ok = obj_object_copy(srow, &row, srow->owner) > 0;
            if (ok && Kel_Ll_Append_Tail(copy.rows, row) < 0) {
                // The row is not in the list yet, so the reset below would not reach it.
                obj_object_destroy(row);
                ok = false;
            }
        }
    }
    if (ok && src->aspec != nullptr) ok = (copy.aspec = obj_gen_DS_copy(src->aspec)) != nullptr;
    if (!ok) {
        obj_attr_value_reset(&copy);
        return -1;
    }
    // The assignment hands the pointers to dst, so the local record must not be reset afterwards.
    obj_attr_value_reset(dst);
    *dst = copy;
    return 1;
}

// The value takes ds over and destroys its previous one; null just removes it.
void obj_value_aspec_set(ObjT_Attr_Value *value, ObjT_Gen_DS *ds) {
    KEL_FN("obj_value_aspec_set");
    // Setting the record already held must do nothing, or it would be destroyed and then kept.
    if (value == nullptr || value->aspec == ds) return;
    obj_gen_DS_destroy(value->aspec);
    value->aspec = ds;
}

void obj_attr_aspec_set(ObjT_Attr *attr, ObjT_Gen_DS *ds) {
    KEL_FN("obj_attr_aspec_set");
    if (attr != nullptr) obj_value_aspec_set(&attr->value, ds);
}

ObjT_Gen_DS *obj_attr_aspec_get(const ObjT_Attr *attr) {
    KEL_FN("obj_attr_aspec_get");
    return attr != nullptr ? attr->value.aspec : nullptr;
}

void obj_attr_value_present(const ObjT_Attr_Value *value, const AttrT_Def *def, char *out) {
    KEL_FN("obj_attr_value_present");
    if (out == nullptr) return;
    text_copy_out(out, "");
    if (value == nullptr || def == nullptr || def->props == nullptr) return;
    if (def_value_kind(def) == 'l') {
        /* A text list shows as its first line. */
        if (value->lines != nullptr && value->lines->count > 0)
            text_copy_out(out, static_cast<const char *>(value->lines->items[0]));
        return;
    }
    // The result can be ignored: when there is no text to show, out is left empty.
    value_to_text(value, def, out);
}

/* ---- Generic data structures ------------------------------------------ */

ObjT_Gen_DS *obj_gen_DS_create(void) {
    KEL_FN("obj_gen_DS_create");
    return static_cast<ObjT_Gen_DS *>(Kel_Pool_Alloc(sizeof(ObjT_Gen_DS)));
}

void obj_gen_DS_handlers_set(ObjT_Gen_DS *ds, ObjT_Gen_DS_Destroy_Proc destroy,
                             ObjT_Gen_DS_Copy_Proc copy) {
    KEL_FN("obj_gen_DS_handlers_set");
    // With several holders a change would reach all of them, so the call is ignored.
    // obj_gen_DS_install does the same, and the data offered is then not taken over.
    if (ds == nullptr || ds->holders > 1) return;
    ds->destroy = destroy;
    ds->copy = copy;
}

void obj_gen_DS_install(ObjT_Gen_DS *ds, void *data) {
    KEL_FN("obj_gen_DS_install");
    if (ds == nullptr || ds->data == data || ds->holders > 1) return;
    // The old data goes through the destroy procedure set at this moment, so changing handlers
    // before installing also changes how the old data is freed.
    if (ds->data != nullptr && ds->destroy != nullptr) ds->destroy(ds->data);
    ds->data = data;
}

void *obj_gen_DS_get(const ObjT_Gen_DS *ds) {
    KEL_FN("obj_gen_DS_get");
    return ds != nullptr ? ds->data : nullptr;
}

ObjT_Gen_DS *obj_gen_DS_copy(const ObjT_Gen_DS *ds) {
    KEL_FN("obj_gen_DS_copy");
    if (ds == nullptr) return nullptr;
    // After obj_gen_DS_share holders is 1. A copy returns the same pointer with 2, the first
    // destroy takes it back to 1 and the second frees data and record.
    if (ds->holders > 0) {
        auto *shared = const_cast<ObjT_Gen_DS *>(ds);
        ++shared->holders;
        return shared;
    }
    ObjT_Gen_DS *copy = obj_gen_DS_create();
    if (copy == nullptr) return nullptr;
    copy->destroy = ds->destroy;
    copy->copy = ds->copy;
    if (ds->data != nullptr) {
        if (ds->copy != nullptr) {
            copy->data = ds->copy(ds->data);
            if (copy->data == nullptr) {
                // Only the record is freed, as the copy procedure gave no data to go with it.
                Kel_Pool_Free(copy, sizeof(ObjT_Gen_DS));
                return nullptr;
            }
        } else {
            /* Without a copy procedure both share the data: then neither
            ** may destroy it. */
            copy->data = ds->data;
            copy->destroy = nullptr;
        }
    }
    return copy;
}

void obj_gen_DS_destroy(ObjT_Gen_DS *ds) {
    KEL_FN("obj_gen_DS_destroy");
    if (ds == nullptr) return;
    // While others hold the record, a destroy only gives up one hold. At 1 or 0 the caller is the
    // last, and the data goes before the record that points to it.
    if (ds->holders > 1) {
        --ds->holders;
        return;
    }
    if (ds->data != nullptr && ds->destroy != nullptr) ds->destroy(ds->data);
    Kel_Pool_Free(ds, sizeof(ObjT_Gen_DS));
}

void obj_gen_DS_share(ObjT_Gen_DS *ds) {
    KEL_FN("obj_gen_DS_share");
    // Only an unshared record changes, so calling this again does not reset the count of the
    // present holders.
    if (ds != nullptr && ds->holders == 0) ds->holders = 1;
}

} // extern "C"
