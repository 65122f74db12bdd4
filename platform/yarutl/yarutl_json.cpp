/*
** Model utilities: the JSON writer and the checked On-Demand readers the
** model files share, and the attribute object encoding of the network and
** node model files (see yarutl_json.h).
*/
#include "yarutl_json.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <nlohmann/json.hpp> /* the shortest round-trip form of a double */

namespace yarjson {

static const char *const kProgram = "yarutl";

/* ========================================================================
** Writing
*/
void Json_Out::int_value(long long v) {
    element();
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v); /* as "%lld" writes it */
    (void)ec;                                                 /* 24 digits always suffice */
    out_.append(buf, static_cast<size_t>(end - buf));
}

void Json_Out::dbl_value(double v) {
    if (isnan(v)) return str_value("nan");
    if (isinf(v)) return str_value(v > 0 ? "inf" : "-inf");
    element();
    char buf[64];
    char *end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, static_cast<size_t>(end - buf));
}

/* s with U+FFFD in place of each byte that does not begin a UTF-8
** sequence (some byte is known not to). */
static std::string utf8_repaired(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 8);
    size_t i = 0;
    while (i < s.size()) {
        size_t k = 1;
        while (k <= 4 && i + k <= s.size() && !simdjson::validate_utf8(s.data() + i, k)) k++;
        if (k > 4 || i + k > s.size()) {
            out += "\xEF\xBF\xBD";
            i++;
            continue;
        }
        out.append(s.data() + i, k);
        i += k;
    }
    return out;
}

void Json_Out::str_value(std::string_view s) {
    /* A text that is not UTF-8 (the object library refuses them, but
    ** records are filled in other ways too) is written with U+FFFD for its
    ** bad bytes rather than failing the save. */
    if (!simdjson::validate_utf8(s.data(), s.size())) {
        std::string good = utf8_repaired(s);
        return str_value(std::string_view(good));
    }
    element();
    out_ += '"';
    size_t run = 0; /* start of the bytes not yet copied */
    for (size_t i = 0; i < s.size(); i++) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out_.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default: {
            char esc[8];
            snprintf(esc, sizeof esc, "\\u%04x", c);
            out_ += esc;
        }
        }
    }
    out_.append(s.data() + run, s.size() - run);
    out_ += '"';
}

void Json_Out::str_value(const char *s) {
    if (!s) return null_value();
    str_value(std::string_view(s));
}

char *text_block(const std::string &text, size_t *size_out) {
    char *buf = static_cast<char *>(Kel_Alloc_Memory(text.size() + 1));
    if (!buf) return nullptr;
    memcpy(buf, text.data(), text.size() + 1);
    if (size_out) *size_out = text.size();
    return buf;
}

/* ========================================================================
** Reading
*/
void bad(const std::string &why) { throw Bad_File(why); }

void malformed(simdjson::error_code e) { throw Malformed_File(simdjson::error_message(e)); }

/* The notes of this thread's reads: how many were printed, and how many
** of the next ones are not (they were printed by a read made again). */
static thread_local struct {
    long printed = 0;
    long muted = 0;
} g_notes;

void note(const char *what, const char *name, const char *outcome) {
    if (g_notes.muted > 0) {
        g_notes.muted--;
        return;
    }
    g_notes.printed++;
    Kel_Error_Print(1, kProgram, what, name, outcome);
}

long notes_printed() { return g_notes.printed; }

void notes_mute(long n) { g_notes.muted = n > 0 ? n : 0; }

/* A type fault is ours to name; anything else the parser refused. */
static void type_check(simdjson::error_code e, const char *what, const char *fault) {
    if (e == simdjson::SUCCESS) return;
    if (e == simdjson::INCORRECT_TYPE) bad(std::string(what) + fault);
    malformed(e);
}

/* The plain integers of the files, read from their text in place: tok is
** a value's text up to the next structural character.  An integer of at
** most 18 digits; false for anything else, which goes through the parser
** (the plain decimals are read so by as_dbl). */
static bool is_digit(char c) { return c >= '0' && c <= '9'; }
/* Whether the number's text ends at p: a token runs up to the next
** structural character, and what follows white space would be a token of
** its own, so only the byte right after the digits tells. */
static bool tail_blank(const char *p, const char *e) {
    return p == e || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r';
}
static bool plain_int(std::string_view tok, long long &out) {
    const char *p = tok.data(), *e = p + tok.size();
    bool neg = p < e && *p == '-';
    p += neg;
    if (p == e || !is_digit(*p) || (*p == '0' && p + 1 < e && is_digit(p[1]))) return false;
    long long v = 0;
    const char *first = p;
    for (; p < e && is_digit(*p); p++) {
        if (p - first == 18) return false; /* may not fit: the parser decides */
        v = v * 10 + (*p - '0');
    }
    if (!tail_blank(p, e)) return false;
    out = neg ? -v : v;
    return true;
}
long long as_int64(od::value v, const char *what, long long lo, long long hi) {
    long long plain = 0;
    if (plain_int(v.raw_json_token(), plain)) {
        if (plain < lo || plain > hi) bad(std::string(what) + " is out of range");
        return plain;
    }
    int64_t x = 0;
    simdjson::error_code e = v.get_int64().get(x);
    if (e == simdjson::NUMBER_OUT_OF_RANGE) bad(std::string(what) + " is out of range");
    if (e == simdjson::INCORRECT_TYPE) {
        /* A number with a fraction or exponent is not an integer; a number
        ** that does not parse at all is malformed. */
        od::json_type t;
        if (v.type().get(t) == simdjson::SUCCESS && t == od::json_type::number) {
            double d;
            if (auto e2 = v.get_double().get(d)) malformed(e2);
        }
    }
    type_check(e, what, " is not an integer");
    if (x < lo || x > hi) bad(std::string(what) + " is out of range");
    return x;
}

int as_int_general(od::value v, const char *what) {
    return static_cast<int>(as_int64(v, what, INT32_MIN, INT32_MAX));
}

double as_dbl_general(od::value v, const char *what) {
    od::json_type t = ok(v.type());
    if (t == od::json_type::number) return ok(v.get_double());
    if (t == od::json_type::string) {
        std::string_view s = ok(v.get_string());
        if (s == "nan") return NAN;
        if (s == "inf") return INFINITY;
        if (s == "-inf") return -INFINITY;
    } else {
        consume(v);
    }
    bad(std::string(what) + " is not a number");
}

std::string_view as_str(od::value v, const char *what) {
    std::string_view s;
    type_check(v.get_string().get(s), what, " is not a text");
    return s;
}

void depth_check(od::value v) {
    if (v.current_depth() > OBJC_JSON_DEPTH_MAX) bad(kTooDeep);
}

od::array as_array(od::value v, const char *what) {
    depth_check(v);
    od::array a;
    type_check(v.get_array().get(a), what, " is not an array");
    return a;
}

od::object as_object(od::value v, const char *what) {
    depth_check(v);
    od::object o;
    simdjson::error_code e = v.get_object().get(o);
    if (e == simdjson::INCORRECT_TYPE) bad(what);
    if (e) malformed(e);
    return o;
}

bool take_null(od::value v) {
    if (ok(v.type()) != od::json_type::null) return false;
    if (!ok(v.is_null())) malformed(simdjson::N_ATOM_ERROR);
    return true;
}

bool Later_Object::keeps(od::value v) {
    std::string_view tok = v.raw_json_token(); /* "{" and the white space after it */
    if (tok.empty() || tok[0] != '{') return true; /* no object: nothing is started */
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const char *p = tok.data() + tok.size(); /* the next token (the text is padded) */
    if (*p == '}') return true;
    if (*p != '"') return false;
    /* A key (the parser found every text closed), then its colon. */
    for (p++; *p != '"'; p++)
        if (*p == '\\') p++;
    for (p++; blank(*p); p++) {
    }
    return *p == ':';
}

std::string_view escaped_key_of(od::field &f) { return ok(f.unescaped_key()); }

/* Checks a scalar the way its reader would; false for an object or an
** array, which the caller walks. */
static bool scalar_consumed(od::value v, od::json_type t) {
    switch (t) {
    case od::json_type::object:
    case od::json_type::array: return false;
    case od::json_type::number: ok(v.get_double()); break;
    case od::json_type::string: ok(v.get_string()); break;
    case od::json_type::boolean: ok(v.get_bool()); break;
    case od::json_type::null: take_null(v); break;
    }
    return true;
}

void consume(od::value v) {
    if (scalar_consumed(v, ok(v.type()))) return;
    /* The containers open around the value walked, each at the member or
    ** element the walk is in, on a stack of our own: a text of any depth
    ** costs no more of the thread's stack than a flat one, and the bound
    ** is met before the parser's own limits are. */
    struct Open {
        simdjson::simdjson_result<od::object_iterator> field, fields_end;
        simdjson::simdjson_result<od::array_iterator> element, elements_end;
        bool is_object;
    };
    std::vector<Open> open;
    auto enter = [&](od::value c) {
        depth_check(c);
        Open o{};
        od::object obj;
        simdjson::error_code e = c.get_object().get(obj);
        if (e == simdjson::SUCCESS) {
            o.is_object = true;
            o.field = obj.begin();
            o.fields_end = obj.end();
        } else if (e == simdjson::INCORRECT_TYPE) {
            od::array a = ok(c.get_array());
            o.is_object = false;
            o.element = a.begin();
            o.elements_end = a.end();
        } else {
            malformed(e);
        }
        open.push_back(o);
    };
    enter(v);
    /* The innermost container hands out its next member; a container
    ** member is entered, and its holder steps past it once it is closed. */
    while (!open.empty()) {
        Open &o = open.back();
        od::value next;
        if (o.is_object ? !(o.field != o.fields_end) : !(o.element != o.elements_end)) {
            open.pop_back();
            if (!open.empty()) {
                Open &up = open.back();
                if (up.is_object) ++up.field;
                else ++up.element;
            }
            continue;
        }
        if (o.is_object) {
            od::field f = ok(*o.field);
            next = f.value();
        } else {
            next = ok(*o.element);
        }
        if (scalar_consumed(next, ok(next.type()))) {
            if (o.is_object) ++o.field;
            else ++o.element;
            continue;
        }
        enter(next);
    }
}

/* An array that was started cannot be taken as a value again: a wrong
** count consumes its elements (count_elements leaves it at its start). */
void point_out(Json_Out &out, int x, int y) {
    out.begin_array();
    out.int_value(x);
    out.int_value(y);
    out.end_array();
}

void point_in(od::value v, const char *what, short *x, short *y) {
    od::array a;
    if (!exact_array(v, 2, a)) bad(std::string(what) + " is not a point");
    short xy[2];
    int i = 0;
    for_each_element(
        a, [&](od::value n) { xy[i++] = static_cast<short>(as_int64(n, what, -32768, 32767)); });
    *x = xy[0];
    *y = xy[1];
}

bool exact_array(od::value v, size_t n, od::array &a) {
    depth_check(v);
    if (v.get_array().get(a) != simdjson::SUCCESS) {
        consume(v);
        return false;
    }
    if (ok(a.count_elements()) == n) return true;
    for_each_element(a, [](od::value e) { consume(e); });
    return false;
}

static_assert(KELC_TFILE_READ_PADDING >= simdjson::SIMDJSON_PADDING,
              "typed-file blocks carry the padding the parser reads ahead into");

void Reader::start() {
    parser_.text_size = size_;
    simdjson::error_code e =
        parser_.parser
            ->iterate(simdjson::padded_string_view(base_, size_, size_ + simdjson::SIMDJSON_PADDING))
            .get(doc_);
    if (e) malformed(e);
}

od::object Reader::root(const char *not_object) {
    od::json_type t = ok(doc_.type());
    if (t == od::json_type::object) return ok(doc_.get_object());
    /* JSON of another shape, unless it is no JSON at all. */
    switch (t) {
    case od::json_type::array:
        for_each_element(ok(doc_.get_array()), [](od::value e) { consume(e); });
        break;
    case od::json_type::number: ok(doc_.get_double()); break;
    case od::json_type::string: ok(doc_.get_string()); break;
    case od::json_type::boolean: ok(doc_.get_bool()); break;
    default:
        if (!ok(doc_.is_null())) malformed(simdjson::N_ATOM_ERROR);
        break;
    }
    finish();
    bad(not_object);
}

void Reader::finish() {
    /* Past the top-level value the document has no location left. */
    const char *at = nullptr;
    if (doc_.current_location().get(at) == simdjson::SUCCESS) malformed(simdjson::TRAILING_CONTENT);
}

void Reader::release_behind() {
    /* A margin behind the walk's place, so that the element it is in can
    ** still be looked at again; whole pages only, from the first page
    ** that starts inside the text. */
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    constexpr size_t kMargin = 1 << 16;
    const char *at = nullptr;
    if (!disposable_ || !base_ || doc_.current_location().get(at) != simdjson::SUCCESS) return;
    auto start = reinterpret_cast<uintptr_t>(base_);
    uintptr_t first = (start + page - 1) & ~(page - 1);
    auto here = reinterpret_cast<uintptr_t>(at);
    if (here < first + released_ + kMargin + 16 * page) return; /* not worth a call yet */
    uintptr_t end = (here - kMargin) & ~(page - 1);
    uintptr_t from = first + released_;
    if (end <= from) return;
    if (madvise(reinterpret_cast<void *>(from), end - from, MADV_DONTNEED) == 0)
        released_ = end - first;
}

od::object Reader::again() {
    /* A walk that met an error has let go of its parser, and a rewind
    ** would use it: the document is begun afresh instead. */
    start();
    return ok(doc_.get_object());
}

/* ========================================================================
** Attribute values
**
** An object is written as the array of its attributes that differ from
** their definition's default (in value or flags), then its user
** attributes; an attribute absent from the file keeps its default.
*/
namespace {

bool text_equal(const char *a, const char *b) {
    if (!a || !b) return a == b;
    return a == b || strcmp(a, b) == 0;
}

bool lines_equal(const KelT_Ll_Desc *a, const KelT_Ll_Desc *b) {
    int na = a ? a->count : 0, nb = b ? b->count : 0;
    if (na != nb) return false;
    for (int i = 0; i < na; i++)
        if (!text_equal(static_cast<const char *>(a->items[i]),
                        static_cast<const char *>(b->items[i])))
            return false;
    return true;
}

bool value_is_default(const ObjT_Attr &attr) {
    const ObjT_Attr_Props *props = attr.def ? attr.def->props : nullptr;
    if (!props) return false;
    const ObjT_Attr_Value &v = attr.value, &d = props->value;
    if (v.flags != d.flags) return false;
    switch (props->type) {
    case AttrC_Integer:
    case AttrC_Toggle:
    case AttrC_Color: return v.ival == d.ival;
    case AttrC_Double: return memcmp(&v.dval, &d.dval, sizeof(double)) == 0;
    case AttrC_Symbolic_Double:
        return memcmp(&v.dval, &d.dval, sizeof(double)) == 0 && text_equal(v.text, d.text);
    case AttrC_Offered: return v.ival == d.ival && text_equal(v.text, d.text);
    case AttrC_String:
    case AttrC_Distrib_Args:
    case AttrC_Typed_File:
    case AttrC_Icon_Name: return text_equal(v.text, d.text);
    case AttrC_Text_List: return lines_equal(v.lines, d.lines);
    default: return false;
    }
}

int attr_type(const ObjT_Attr &a) {
    return a.def && a.def->props ? a.def->props->type : a.value.type;
}

void value_out(Json_Out &out, ObjT_Attr &attr, int type) {
    const ObjT_Attr_Value &v = attr.value;
    switch (type) {
    case AttrC_Integer:
    case AttrC_Toggle:
    case AttrC_Color: return out.int_value(v.ival);
    case AttrC_Double: return out.dbl_value(v.dval);
    case AttrC_Symbolic_Double:
        if (!v.text) return out.dbl_value(v.dval);
        out.begin_object();
        out.dbl_member("d", v.dval);
        out.str_member("s", v.text);
        return out.end_object();
    case AttrC_Offered: return v.text ? out.str_value(v.text) : out.int_value(v.ival);
    case AttrC_String:
    case AttrC_Distrib_Args:
    case AttrC_Typed_File:
    case AttrC_Icon_Name: return out.str_value(v.text);
    case AttrC_Text_List:
        out.begin_array();
        for (int i = 0; v.lines && i < v.lines->count; i++) {
            const char *line = static_cast<const char *>(v.lines->items[i]);
            out.str_value(line ? line : "");
        }
        return out.end_array();
    case AttrC_Compound: {
        int count = 0;
        ObjT_Object *comp = obj_comp_attr_obj_ptr_get(&attr);
        if (comp) obj_attr_get(nullptr, comp, "count", &count);
        out.begin_object();
        out.int_member("count", count);
        out.key("rows");
        out.begin_array();
        for (int i = 0; i < count; i++) {
            ObjT_Object *row = obj_comp_attr_row_get(&attr, i);
            if (row) {
                attr_object_out(out, row);
            } else {
                out.begin_object();
                out.end_object();
            }
        }
        out.end_array();
        return out.end_object();
    }
    default: return out.null_value();
    }
}

bool attr_stored(const ObjT_Attr &attr, int type) {
    if (type == AttrC_Action || type == AttrC_Extended || type == AttrC_Row_List) return false;
    if (type == AttrC_Compound) return true;
    if (attr.object == nullptr && attr.def->props && &attr == attr.def->props->shared)
        return false; /* the definition's own record: the default */
    return !value_is_default(attr);
}

void *object_state_of(int slot, void *obj) {
    return Obj_Object_Client_State_Access(static_cast<ObjT_Object *>(obj), Kel_Pstate_ID_Nth(slot));
}

/* The built-in attributes attr_by_name gave of one object (the one
** attr_object_make reads, not its compound rows), as bits by position. */
struct Set_Marks {
    const ObjT_Object *obj = nullptr;
    uint64_t bits = 0;
    size_t texts = 0; /* bytes of the texts stored into obj (with their NULs) */
    void mark(const ObjT_Object *o, int position) {
        if (o == obj && position < 64) bits |= uint64_t{1} << position;
    }
};

/* What the reading of attribute entries keeps on this thread: the marks of
** the object being made, and the position the k-th entry of the last
** object of the same definitions named (with its name's length), since
** the objects of a file come in runs naming the same attributes in the
** same order.  Reached once per attribute object, not per entry. */
struct Entry_State {
    Object_Patterns *patterns = nullptr; /* of the read under way (the innermost Reader) */
    Set_Marks set;
    bool guess = false; /* reading on a guess (attr_object_guess): no notes */
    const AttrT_Def *pred_defs = nullptr;
    struct Guess {
        int position;
        size_t length;
    } pred[64];
};
thread_local Entry_State g_entry;

/* The built-in attribute called name, or (through compound rows and user
** attributes) any attribute so named; null for none.  The k-th attribute
** entry of an object usually names what the k-th entry of the previous
** object of the same definitions named, so that is tried first. */
ObjT_Attr *attr_by_name(Entry_State &st, ObjT_Object *obj, std::string_view name, int k);

/* The guess for the k-th entry of obj: the name, its length and position
** that entry of the last object of the same definitions named; null for
** none. */
const char *name_guess(const Entry_State &st, const ObjT_Object *obj, int k, size_t *length,
                       int *position) {
    if (k >= 64 || obj->defs != st.pred_defs) return nullptr;
    Entry_State::Guess g = st.pred[k];
    if (g.position < 0 || g.position >= obj->count) return nullptr;
    *length = g.length;
    *position = g.position;
    return obj->defs[g.position].name;
}

/* The guessed attribute at position, taken: marked set, its own record. */
ObjT_Attr *guess_take(Entry_State &st, ObjT_Object *obj, int position) {
    st.set.mark(obj, position);
    return obj_attr_nth_own(obj, position);
}

/* The same for the name's JSON token, when it is the name guessed and
** written as it stands; null for any other (attr_by_name then). */
ObjT_Attr *attr_by_token(Entry_State &st, ObjT_Object *obj, std::string_view tok, int k) {
    size_t len = 0;
    int at = -1;
    const char *known = name_guess(st, obj, k, &len, &at);
    if (!known || tok.size() < len + 2 || tok[0] != '"' || tok[len + 1] != '"') return nullptr;
    /* A name ending in a backslash would match the escaped quote after it. */
    if (memcmp(known, tok.data() + 1, len) != 0 || known[len] != '\0' ||
        (len > 0 && known[len - 1] == '\\'))
        return nullptr;
    return guess_take(st, obj, at);
}

ObjT_Attr *attr_by_name(Entry_State &st, ObjT_Object *obj, std::string_view name, int k) {
    size_t len = 0;
    int guessed = -1;
    const char *known = name_guess(st, obj, k, &len, &guessed);
    if (known && len == name.size() && memcmp(known, name.data(), len) == 0 && known[len] == '\0')
        return guess_take(st, obj, guessed);
    std::string n(name);
    ObjT_Attr *attr = nullptr;
    if (obj_attr_obtain_by_name(obj, n.c_str(), &attr) != 1) return nullptr;
    int at = attr->def ? attr->def->position : -1;
    if (at >= 0 && at < obj->count && obj->attrs[at] == attr) st.set.mark(obj, at);
    if (k < 64 && at >= 0 && at < obj->count && obj->attrs[at] == attr) {
        if (obj->defs != st.pred_defs) {
            st.pred_defs = obj->defs;
            for (Entry_State::Guess &g : st.pred) g = {-1, 0};
        }
        st.pred[k] = {at, name.size()};
    }
    return attr;
}

/* A text copy of a value read from the file, or out of memory. */
char *text_dup(std::string_view s) {
    char *t = static_cast<char *>(malloc(s.size() + 1));
    if (!t) bad("out of memory");
    memcpy(t, s.data(), s.size());
    t[s.size()] = '\0';
    return t;
}

/* The member key of a small object, wherever it stands in it. */
od::value member_any(od::object &o, const char *key) {
    od::value v;
    simdjson::error_code e = o.find_field_unordered(key).get(v);
    if (e == simdjson::NO_SUCH_FIELD) bad(std::string("member \"") + key + "\" is missing");
    if (e) malformed(e);
    return v;
}

[[noreturn]] void value_refused(const char *name) {
    std::string why = "attribute \"";
    why += name;
    why += "\" refused its stored value";
    bad(why);
}

/* Stores a value read from the file into attr, then its flags. */
void value_in(ObjT_Object *obj, ObjT_Attr *attr, int type, od::value v, int flags) {
    ObjT_Attr_Value val{}; /* empty, as obj_attr_value_init leaves it */
    struct Reset { /* the value is freed on every way out but the store */
        ObjT_Attr_Value *v;
        ~Reset() {
            if (v) obj_attr_value_reset(v);
        }
    } reset{&val};
    const char *name = attr->def->name;
    switch (type) {
    case AttrC_Integer:
    case AttrC_Toggle:
    case AttrC_Color: val.ival = as_int(v, name); break;
    case AttrC_Double: val.dval = as_dbl(v, name); break;
    case AttrC_Symbolic_Double:
        if (ok(v.type()) == od::json_type::object) {
            od::object o = ok(v.get_object());
            val.dval = as_dbl(member_any(o, "d"), name);
            val.text = text_dup(as_str_now(member_any(o, "s"), name));
        } else {
            val.dval = as_dbl(v, name);
        }
        break;
    case AttrC_Offered:
        if (ok(v.type()) == od::json_type::string) val.text = text_dup(ok(v.get_string()));
        else val.ival = as_int(v, name);
        break;
    case AttrC_String:
    case AttrC_Distrib_Args:
    case AttrC_Typed_File:
    case AttrC_Icon_Name:
        if (!take_null(v)) {
            /* Into the room the object was made with, while it lasts. */
            std::string_view text = as_str_now(v, name);
            int err = ObjC_Err_None;
            if (obj_attr_text_store_read(&err, obj, attr, text.data(), text.size(), flags) != 1) {
                if (err == ObjC_Err_No_Value) bad("out of memory");
                value_refused(name);
            }
            /* What the next object of the kind makes room for: the texts of
            ** its built-in attributes (a user attribute's record is never in
            ** the block), as stored. */
            bool builtin = attr->def >= obj->defs && attr->def < obj->defs + obj->count;
            if (g_entry.set.obj == obj && builtin)
                g_entry.set.texts += strnlen(text.data(), text.size()) + 1;
            return;
        }
        break;
    case AttrC_Text_List: {
        val.lines = obj_text_list_create();
        if (!val.lines) bad("out of memory");
        for_each_element(as_array(v, name), [&](od::value line) {
            std::string text(as_str_now(line, name));
            if (obj_text_list_append(val.lines, text.c_str()) != 1) bad("out of memory");
        });
        break;
    }
    case AttrC_Compound: {
        ObjT_Object *comp = obj_comp_attr_obj_ptr_get(attr);
        od::object o = as_object(v);
        int count = as_int(member_any(o, "count"), "count");
        od::array rows = as_array(member_any(o, "rows"), "rows");
        size_t n = ok(rows.count_elements());
        if (count < 0 || static_cast<size_t>(count) != n)
            bad(std::string("compound \"") + name + "\" has a wrong row count");
        if (!comp || obj_attr_set_int(comp, "count", 0, count) != 1 ||
            obj_comp_attr_update(attr) != 1)
            bad(std::string("compound \"") + name + "\" cannot hold its rows");
        int i = 0;
        for_each_element(rows, [&](od::value row_v) {
            ObjT_Object *row = obj_comp_attr_row_get(attr, i++);
            if (!row) bad(std::string("compound \"") + name + "\" cannot hold its rows");
            attr_object_in(row, row_v);
        });
        attr->value.flags = flags;
        return;
    }
    default: bad(std::string("attribute \"") + name + "\" cannot hold a stored value");
    }
    reset.v = nullptr; /* the store takes the value over, or frees it */
    if (obj_attr_value_store_read(obj, attr, &val, flags) != 1)
        value_refused(name);
}

/* One entry of "attrs": {"f": flags, "n": name, "v": value}.  The members
** are told by their keys as the writer writes them, in its order; a key
** out of that order, another key or one written with escapes is told
** through its unescaped text, with the same effect. */
void attr_entry_in(Entry_State &st, ObjT_Object *obj, od::value ev, int k) {
    od::object e = as_object(ev);
    ObjT_Attr *attr = nullptr;
    bool named = false, skipped = false, late = false, done = false;
    bool have_flags = false;
    int flags = 0;
    auto name_in = [&](od::value v) {
        named = true;
        if ((attr = attr_by_token(st, obj, v.raw_json_token(), k)) && attr->def) return;
        std::string_view name = as_str_now(v, "attribute name");
        attr = attr_by_name(st, obj, name, k);
        if (!attr || !attr->def) {
            /* A file of another release may carry attributes the
            ** definitions no longer have: noted and skipped. */
            if (st.guess) throw Guess_Refused();
            std::string n(name);
            note("Network model file: unknown attribute", n.c_str(), "(skipped)");
            skipped = true;
        }
    };
    auto value_now = [&](od::value v) {
        if (!skipped) value_in(obj, attr, attr_type(*attr), v, flags);
        else consume(v);
        done = true;
    };
    int next = 0; /* the member the writer writes next: "f", "n", "v", none */
    for (auto r : e) {
        od::field field = ok(std::move(r));
        const char *raw = field.key().raw();
        od::value v = field.value();
        if (next == 0 && raw_key_is(raw, "f")) {
            flags = as_int(v, "f");
            have_flags = true;
            next = 1;
        } else if (next == 1 && raw_key_is(raw, "n")) {
            name_in(v);
            next = 2;
        } else if (next == 2 && raw_key_is(raw, "v")) {
            value_now(v); /* the flags and the name are known */
            next = 3;
        } else {
            next = 3;
            std::string_view key = key_of(field);
            if (key_is(key, "n")) {
                name_in(v);
            } else if (key_is(key, "f")) {
                flags = as_int(v, "f");
                have_flags = true;
            } else if (key_is(key, "v")) {
                if (named && have_flags) value_now(v);
                else late = true; /* read once the name and flags are known */
            } else {
                consume(v);
            }
        }
    }
    if (!named) bad("member \"n\" is missing");
    if (skipped || done) return;
    if (!have_flags) bad("member \"f\" is missing");
    if (!late) bad("member \"v\" is missing");
    ok(e.reset());
    value_in(obj, attr, attr_type(*attr), member_any(e, "v"), flags);
}

/* One entry of "ext": {"f", "n", "t", "v"}; a promoted one needs no "v". */
void ext_entry_in(ObjT_Object *obj, od::value ev) {
    od::object e = as_object(ev);
    std::string name;
    bool named = false, typed = false, have_flags = false, late = false, done = false;
    int type = 0, flags = 0;
    ObjT_Attr *attr = nullptr;
    auto make = [&] {
        if (type < AttrC_Integer || type > AttrC_Text_List || type == AttrC_Row_List ||
            type == AttrC_Action)
            bad("user attribute \"" + name + "\" has an unknown type");
        if (obj_ext_attr_add(obj, name.c_str(), type, &attr) != 1 || !attr)
            bad("user attribute \"" + name + "\" cannot be added");
    };
    for_each_member(e, [&](std::string_view key, od::value v) {
        if (key_is(key, "n")) {
            name = as_str_now(v, "user attribute name");
            named = true;
        } else if (key_is(key, "t")) {
            type = as_int(v, "t");
            typed = true;
        } else if (key_is(key, "f")) {
            flags = as_int(v, "f");
            have_flags = true;
        } else if (key_is(key, "v") && named && typed && have_flags && !(flags & ObjC_Value_Promoted)) {
            make();
            value_in(obj, attr, type, v, flags);
            done = true;
        } else if (key_is(key, "v")) {
            late = true;
        } else {
            consume(v);
        }
    });
    if (done) return;
    if (!named) bad("member \"n\" is missing");
    if (!typed) bad("member \"t\" is missing");
    make();
    if (!have_flags) bad("member \"f\" is missing");
    if (flags & ObjC_Value_Promoted) {
        attr->value.flags = flags;
        return;
    }
    if (!late) bad("member \"v\" is missing");
    ok(e.reset());
    value_in(obj, attr, type, member_any(e, "v"), flags);
}

bool object_block_put(int slot, KelT_Pstate_Block *block, void *data) {
    auto *obj = static_cast<ObjT_Object *>(data);
    if (Obj_Object_State_Block_Get(obj, slot)) {
        Kel_Pstate_Block_Destroy(block);
        return false;
    }
    if (Obj_Object_State_Block_Set(obj, slot, block) != 1) bad("out of memory");
    return true;
}

/* ------------------------------------------------------------------------
** Client state blocks: one per slot, the typed values a client's write
** procedure put in it; the file carries each as its client's type name and
** the block's bytes (the OS layer's layout, kel.h) in base 64.  A block is
** not looked into here: its values are checked as the client reads them.
*/
const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string b64_encode(const unsigned char *p, size_t n) {
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    for (size_t i = 0; i < n; i += 3) {
        unsigned v = p[i] << 16 | (i + 1 < n ? p[i + 1] << 8 : 0) | (i + 2 < n ? p[i + 2] : 0);
        out += kB64[v >> 18 & 63];
        out += kB64[v >> 12 & 63];
        out += i + 1 < n ? kB64[v >> 6 & 63] : '=';
        out += i + 2 < n ? kB64[v & 63] : '=';
    }
    return out;
}

/* The bytes of a base 64 text into out (its room kept from call to call). */
void b64_decode(std::string_view s, std::string &out) {
    static const auto values = [] {
        std::array<signed char, 256> v;
        v.fill(-1);
        for (int i = 0; i < 64; i++) v[static_cast<unsigned char>(kB64[i])] = static_cast<signed char>(i);
        return v;
    }();
    if (s.size() % 4) bad("a client state block is not base 64");
    out.clear();
    for (size_t i = 0; i < s.size(); i += 4) {
        unsigned v = 0;
        int pad = 0;
        for (int k = 0; k < 4; k++) {
            char c = s[i + k];
            int d = values[static_cast<unsigned char>(c)];
            if (c == '=' && i + 4 == s.size() && k >= 2) {
                pad++;
                v <<= 6;
            } else if (d >= 0 && !pad) {
                v = v << 6 | static_cast<unsigned>(d);
            } else {
                bad("a client state block is not base 64");
            }
        }
        out += static_cast<char>(v >> 16 & 255);
        if (pad < 2) out += static_cast<char>(v >> 8 & 255);
        if (pad < 1) out += static_cast<char>(v & 255);
    }
}

/* The blocks the clients' write procedures make of the states state_of
** gives, as they go to the file. */
struct State_Entry {
    std::string client, data;
    int slot;
};

std::vector<State_Entry> states_collect(void *(*state_of)(int slot, void *data), void *data) {
    std::vector<State_Entry> entries;
    for (int i = 0, n = Kel_Pstate_ID_Count(); i < n; i++) {
        void *state = state_of(i, data);
        if (!state) continue;
        const KelT_Pstate_Id *id = Kel_Pstate_ID_Nth(i);
        KelT_Pstate_Block *block = Kel_Pstate_Block_From_State(id, state);
        if (!block) continue; /* the client keeps nothing on file */
        entries.push_back(
            {id->type_name ? id->type_name : "",
             b64_encode(static_cast<const unsigned char *>(Kel_Pstate_Block_Data(block)),
                        Kel_Pstate_Block_Size(block)),
             i});
        Kel_Pstate_Block_Destroy(block);
    }
    return entries;
}

void states_write(Json_Out &out, const std::vector<State_Entry> &entries) {
    out.begin_array();
    for (const State_Entry &e : entries) {
        out.begin_object();
        out.str_member("client", e.client.c_str());
        out.str_member("data", e.data.c_str());
        out.int_member("slot", e.slot);
        out.end_object();
    }
    out.end_array();
}

} // namespace

void text_list_out(Json_Out &out, const KelT_Textlist *list) {
    out.begin_array();
    for (int i = 0, n = list ? Kel_Textlist_Count(list) : 0; i < n; i++) {
        const char *line = Kel_Textlist_Line_Get(list, i);
        out.str_value(line ? line : "");
    }
    out.end_array();
}

void text_list_in(od::value a, const char *what, KelT_Textlist *list) {
    for_each_element(as_array(a, what), [&](od::value line) {
        std::string text(as_str_now(line, what));
        if (Kel_Textlist_Append(list, text.c_str()) != 1) bad("out of memory");
    });
}

void attr_object_out(Json_Out &out, ObjT_Object *obj) {
    out.begin_object();
    if (!obj) return out.end_object();
    out.key("attrs");
    out.begin_array();
    for (int i = 0; i < obj->count; i++) {
        ObjT_Attr &a = *obj->attrs[i];
        int type = attr_type(a);
        if (!a.def || !attr_stored(a, type)) continue;
        out.begin_object();
        out.int_member("f", a.value.flags);
        out.str_member("n", a.def->name);
        out.key("v");
        value_out(out, a, type);
        out.end_object();
    }
    out.end_array();
    int next = obj_ext_attr_count(obj);
    if (next > 0) {
        out.key("ext");
        out.begin_array();
        for (int i = 0; i < next; i++) {
            ObjT_Attr *a = obj_ext_attr_nth(obj, i);
            if (!a || !a->def) continue;
            int type = attr_type(*a);
            out.begin_object();
            out.int_member("f", a->value.flags);
            out.str_member("n", a->def->name);
            out.int_member("t", type);
            out.key("v");
            value_out(out, *a, type);
            out.end_object();
        }
        out.end_array();
    }
    if (obj->impl) { /* an object without extra data keeps no client state */
        std::vector<State_Entry> states = states_collect(object_state_of, obj);
        if (!states.empty()) {
            out.key("states");
            states_write(out, states);
        }
    }
    out.end_object();
}

int header_check(od::object top, const char *format, int version, const char *wrong_format) {
    static const char *const keys[] = {"format", "version"};
    Required req(keys);
    std::string_view f;
    int v = 0;
    for_each_member(top, [&](std::string_view k, od::value m) {
        req.seen(k);
        if (key_is(k, "format")) f = as_str(m, "format");
        else if (key_is(k, "version")) v = as_int(m, "version");
    });
    req.check();
    if (f != format) bad(wrong_format);
    if (v > version) bad("written by a later release");
    if (v < 1) bad("version " + std::to_string(v) + " is unknown"); /* versions count from 1 */
    return v;
}

static const char *const kNotAttrObject = "an attribute object was expected";

static void attr_object_members_in(Entry_State &st, ObjT_Object *obj, od::object o) {
    for_each_member(o, [&](std::string_view key, od::value m) {
        if (key_is(key, "attrs")) {
            int k = 0;
            for_each_element(as_array(m, "attrs"),
                             [&](od::value e) { attr_entry_in(st, obj, e, k++); });
        } else if (key_is(key, "ext")) {
            for_each_element(as_array(m, "ext"), [&](od::value e) { ext_entry_in(obj, e); });
        } else if (key_is(key, "states")) {
            states_in(m, "states", object_block_put, obj);
        } else {
            consume(m);
        }
    });
}

void attr_object_in(ObjT_Object *obj, od::value v) {
    attr_object_members_in(g_entry, obj, as_object(v, kNotAttrObject));
}

/* ------------------------------------------------------------------------
** Object patterns
**
** The objects of a file come in runs of one kind with the same attributes
** set.  Within a read, each object of a kind is made like a pattern, an
** object of the kind at its defaults holding records of its own for what
** the objects before set, so that the new object has those records in its
** own block instead of one allocation each when the file sets them.  A
** pattern follows what its objects set once two in a row set the same
** other attributes.
*/
class Object_Patterns {
public:
    Object_Patterns() = default;
    Object_Patterns(const Object_Patterns &) = delete;
    Object_Patterns &operator=(const Object_Patterns &) = delete;
    ~Object_Patterns() {
        for (Pattern &p : kinds_) obj_object_destroy(p.object);
    }

    /* A new object of the definitions, owned by owner; null when memory
    ** runs out. */
    ObjT_Object *make(void *owner, AttrT_Def *defs, int count) {
        ObjT_Object *obj = nullptr;
        Pattern *p = find(defs, count);
        ObjT_Object *like = p ? p->object : nullptr;
        if (obj_object_create_like_room(owner, defs, count, like, like ? p->room : 0, &obj) != 1)
            return nullptr;
        return obj;
    }

    /* The built-in attributes (bits by position) an object of the
    ** definitions, made by make, set when it was read, and the bytes of the
    ** texts it stored: the next one is made with room for as much and a
    ** little more (names grow by a digit now and then). */
    void learn(AttrT_Def *defs, int count, uint64_t set, size_t texts) {
        if (count > 64) return;
        Pattern *p = find(defs, count);
        if (!p) {
            kinds_.push_back({defs, count, 0, ~set, nullptr, 0});
            p = &kinds_.back();
        }
        p->room = texts ? texts + kRoomSlack : 0;
        bool follow = set != p->set && set == p->last;
        p->last = set;
        if (!follow) return;
        obj_object_destroy(p->object);
        p->object = nullptr;
        p->set = set;
        if (set == 0 || obj_object_create(nullptr, defs, count, &p->object) != 1) return;
        for (int i = 0; i < count; i++)
            if ((set >> i & 1) && !obj_attr_nth_own(p->object, i)) {
                obj_object_destroy(p->object); /* out of memory: no pattern */
                p->object = nullptr;
                p->set = 0;
                return;
            }
    }

private:
    struct Pattern {
        AttrT_Def *defs;
        int count;
        uint64_t set;        /* what the pattern holds records of */
        uint64_t last;       /* what the last object of the kind set */
        ObjT_Object *object; /* null: objects are made afresh */
        size_t room;         /* text room an object is made with */
    };
    static constexpr size_t kRoomSlack = 4;
    Pattern *find(const AttrT_Def *defs, int count) {
        for (Pattern &p : kinds_)
            if (p.defs == defs && p.count == count) return &p;
        return nullptr;
    }
    std::vector<Pattern> kinds_;
};

/* A new object of the row's definitions filled by fill(obj), made from
** the patterns of the read under way (if any) in st, this thread's. */
template <class Fill>
static ObjT_Object *object_make(Entry_State &st, void *owner, int type_id, Fill fill) {
    AttrT_Def *defs = obj_attr_def_array_get(type_id);
    int count = obj_attr_def_count_get(type_id);
    if (!defs || count <= 0)
        bad("no attribute definitions for object type " + std::to_string(type_id));
    ObjT_Object *obj = nullptr;
    if (st.patterns) obj = st.patterns->make(owner, defs, count);
    else if (obj_object_create(owner, defs, count, &obj) != 1) obj = nullptr;
    if (!obj) bad("out of memory");
    Set_Marks outer = st.set; /* an object read inside a compound row's */
    st.set = {obj, 0};
    try {
        fill(obj);
    } catch (...) {
        st.set = outer;
        obj_object_destroy(obj);
        throw;
    }
    uint64_t set = st.set.bits;
    size_t texts = st.set.texts;
    st.set = outer;
    if (st.patterns) st.patterns->learn(defs, count, set, texts);
    return obj;
}

ObjT_Object *attr_object_make(void *owner, int type_id, od::value v) {
    return object_make(g_entry, owner, type_id, [&](ObjT_Object *obj) { attr_object_in(obj, v); });
}

/* The same from a member read after its record's others. */
static ObjT_Object *later_object_make(Entry_State &st, void *owner, int type_id,
                                      Later_Object &later) {
    return object_make(st, owner, type_id, [&](ObjT_Object *obj) {
        attr_object_members_in(st, obj, later.take(kNotAttrObject));
    });
}

ObjT_Object *attr_object_make(void *owner, int type_id, Later_Object &later) {
    return later_object_make(g_entry, owner, type_id, later);
}

ObjT_Object *attr_object_guess(void *owner, int type_id, Later_Object &later) {
    Entry_State &st = g_entry;
    struct Guessing {
        Entry_State &st;
        bool outer;
        explicit Guessing(Entry_State &s) : st(s), outer(s.guess) { st.guess = true; }
        ~Guessing() { st.guess = outer; }
    } on(st);
    return later_object_make(st, owner, type_id, later);
}

/* The parser's buffers, the structural index (four bytes for every
** structural character of the text, about one byte a byte of a model
** file) and the unescaped texts, are as large as the largest text it
** read.  Pages fresh from the system cost a fault each, and over a large
** model file those faults cost about as much as the first pass of the
** parse itself.  So the outermost read of a thread keeps its parser for
** the next one, and at the end of a read hands the pages it wrote back
** lazily (MADV_FREE): the system takes them back whenever it needs the
** memory, and until then the next read writes over them without a fault.
** A read begun while another is under way on the thread has a parser of
** its own, freed with it. */
namespace {

/* simdjson gives no way of handing its buffers' pages back short of freeing
** them; its two members are reached through explicit instantiations, where
** access is not checked. */
template <typename Tag, typename Tag::type Member> struct Reach {
    friend typename Tag::type reached(Tag) { return Member; }
};
struct Parser_Stage1 {
    using type = std::unique_ptr<simdjson::internal::dom_parser_implementation> od::parser::*;
    friend type reached(Parser_Stage1);
};
struct Parser_Texts {
    using type = std::unique_ptr<uint8_t[]> od::parser::*;
    friend type reached(Parser_Texts);
};
template struct Reach<Parser_Stage1, &od::parser::implementation>;
template struct Reach<Parser_Texts, &od::parser::string_buf>;

/* The whole pages of [p, p + size) handed back lazily. */
void pages_lazy_free(const void *p, size_t size) {
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
    uintptr_t to = (reinterpret_cast<uintptr_t>(p) + size) & ~(page - 1);
    if (p && to > from) madvise(reinterpret_cast<void *>(from), to - from, MADV_FREE);
}

/* The pages the read of a text of size bytes wrote: both buffers hold at
** least capacity() entries; the structural index is written up to the
** count of the text, the unescaped texts (each shorter than it stands in
** the text, with its quotes) up to about its size, twice for what a read
** walks again.  Advising only those keeps a small read after a large one
** from paying for the large one's pages. */
void parser_pages_lazy_free(od::parser &p, size_t size) {
    size_t cap = p.capacity();
    const auto &stage1 = p.*reached(Parser_Stage1{});
    if (stage1)
        pages_lazy_free(stage1->structural_indexes.get(),
                        sizeof(uint32_t) * std::min<size_t>(stage1->n_structural_indexes + 1, cap));
    pages_lazy_free((p.*reached(Parser_Texts{})).get(),
                    std::min(cap, 2 * size + simdjson::SIMDJSON_PADDING));
}

struct Kept_Parser {
    std::unique_ptr<od::parser> parser;
    bool busy = false;
};
thread_local Kept_Parser g_kept;

} // namespace

Reader::Parser_Lease::Parser_Lease() {
    if (g_kept.busy) {
        own = std::make_unique<od::parser>();
        parser = own.get();
        return;
    }
    if (!g_kept.parser) g_kept.parser = std::make_unique<od::parser>();
    parser = g_kept.parser.get();
    g_kept.busy = true;
}

Reader::Parser_Lease::~Parser_Lease() {
    if (own) return;
    parser_pages_lazy_free(*parser, text_size);
    g_kept.busy = false;
}

Reader::Patterns_Scope::Patterns_Scope(Object_Patterns *mine) : outer(g_entry.patterns) {
    g_entry.patterns = mine;
}

Reader::Patterns_Scope::~Patterns_Scope() { g_entry.patterns = outer; }

Reader::Reader(const char *text, size_t size, bool padded)
    : patterns_(std::make_unique<Object_Patterns>()), scope_(patterns_.get()) {
    if (!padded) {
        copy_.reset(static_cast<char *>(malloc(size + simdjson::SIMDJSON_PADDING)));
        if (!copy_) bad("out of memory");
        Kel_Memory_Large_Pages_Advise(copy_.get(), size);
        memcpy(copy_.get(), text, size);
        memset(copy_.get() + size, 0, simdjson::SIMDJSON_PADDING);
        text = copy_.get();
    }
    base_ = text;
    size_ = size;
    start();
}

Reader::~Reader() = default;

void states_out(Json_Out &out, void *(*state_of)(int slot, void *data), void *data) {
    states_write(out, states_collect(state_of, data));
}

/* Stored blocks are matched to the registered clients by type name: the
** slot numbers of another run of the program may differ. */
void states_in(od::value a, const char *what,
               bool (*put)(int slot, KelT_Pstate_Block *block, void *data), void *data) {
    for_each_element(as_array(a, what), [&](od::value ev) {
        od::object e = as_object(ev);
        std::string client;
        static thread_local std::string bytes; /* its room serves every entry */
        static const char *const keys[] = {"client", "data"};
        Required req(keys);
        for_each_member(e, [&](std::string_view key, od::value v) {
            req.seen(key);
            if (key_is(key, "client")) client = as_str(v, "client");
            else if (key_is(key, "data")) b64_decode(as_str(v, "data"), bytes);
            else consume(v);
        });
        req.check();
        const KelT_Pstate_Id *id = kel_client_state_id_find(client.c_str());
        int slot = id ? id->slot : -1;
        if (slot < 0) {
            if (g_entry.guess) throw Guess_Refused();
            note("Model file: no client registered as", client.c_str(),
                 "(its state is dropped)");
            return;
        }
        KelT_Pstate_Block *block = Kel_Pstate_Block_Create(bytes.data(), bytes.size());
        if (!block) bad("out of memory");
        if (!put(slot, block, data)) bad("two states are stored for client " + client);
    });
}

} // namespace yarjson
