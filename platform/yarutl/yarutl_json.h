/*
** Shared internals of the model files of the model utilities: the JSON
** writer that writes a model straight into one text buffer, the checked
** readers over simdjson's On-Demand front end, and the attribute object
** encoding both the network and the node model file use
** (docs/network-model-file.md, "Attribute objects").  Not part of the
** public header.
**
** Writing: a Json_Out is given values in document order and produces the
** same bytes as an indented dump of the document would (members in byte
** order of their keys, which each writer keeps by hand; doubles in the
** shortest form that reads back the same; texts escaped as JSON requires,
** with U+FFFD for each byte that is not part of a UTF-8 sequence).
**
** Reading: each reader walks the document once, in the file's order, and
** fills the model as it goes; every value is checked for its JSON type
** (Bad_File with the reason), and anything the parser itself refuses ends
** the read as malformed (Malformed_File with the parser's text).
*/
#ifndef YARUTL_JSON_H
#define YARUTL_JSON_H

#include <simdjson.h>

#include <string.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "obj.h"

namespace yarjson {

namespace od = simdjson::ondemand;

/* ------------------------------------------------------------------------
** Writing
*/
class Json_Out {
public:
    /* indent: the character and count of one level (a tab, one space...). */
    Json_Out(char indent_char, int indent_width) : ch_(indent_char), width_(indent_width) {}

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    /* The next member's key (a constant of ours: written as it is; a
    ** literal's length is known where it is written). */
    void key(std::string_view k) {
        element();
        out_ += '"';
        out_.append(k);
        out_.append("\": ", 3);
        keyed_ = true;
    }
    /* A member: its key and value in one call. */
    void int_member(std::string_view k, long long v) {
        key(k);
        int_value(v);
    }
    void dbl_member(std::string_view k, double v) {
        key(k);
        dbl_value(v);
    }
    void str_member(std::string_view k, const char *v) {
        key(k);
        str_value(v);
    }
    void int_value(long long v);
    /* Non-finite doubles travel as the texts "nan", "inf", "-inf". */
    void dbl_value(double v);
    /* A text; null writes null.  A byte that is not part of a UTF-8
    ** sequence is written as U+FFFD: no text makes the writer fail. */
    void str_value(const char *s);
    void str_value(std::string_view s);
    void null_value() { raw("null"); }
    /* A value given as JSON text (valid JSON, the caller's word for it). */
    void json_value(std::string_view text) {
        element();
        out_.append(text);
    }
    void bool_value(bool b) { raw(b ? "true" : "false"); }

    std::string &text() { return out_; }

    /* Writing in pieces: once a sink is set, drain() hands the text
    ** written so far to it when it holds limit bytes or more (every time
    ** when all) and goes on with an empty text, so a large document never
    ** stands whole in memory.  The sink answers false when it failed;
    ** drain then answers false too and keeps nothing. */
    void sink_set(bool (*sink)(void *data, const char *text, size_t size), void *data,
                  size_t limit) {
        sink_ = sink;
        sink_data_ = data;
        limit_ = limit;
    }
    bool drain(bool all = false) {
        if (!sink_ || (!all && out_.size() < limit_)) return ok_;
        ok_ = ok_ && sink_(sink_data_, out_.data(), out_.size());
        out_.clear();
        return ok_;
    }

private:
    void raw(const char *s) {
        element();
        out_ += s;
    }
    /* Before a value: the separator and indentation an element takes,
    ** unless the value follows its key. */
    void element() {
        if (keyed_) {
            keyed_ = false;
            return;
        }
        if (levels_.empty()) return;
        if (levels_.back()) out_ += ',';
        out_ += '\n';
        levels_.back() = true;
        out_.append(static_cast<size_t>(levels_.size()) * width_, ch_);
    }
    void open(char c) {
        element();
        out_ += c;
        levels_.push_back(false);
    }
    void close(char c) {
        bool any = levels_.back();
        levels_.pop_back();
        if (any) {
            out_ += '\n';
            out_.append(static_cast<size_t>(levels_.size()) * width_, ch_);
        }
        out_ += c;
    }

    std::string out_;
    bool (*sink_)(void *data, const char *text, size_t size) = nullptr;
    void *sink_data_ = nullptr;
    size_t limit_ = 0;
    bool ok_ = true;
    std::vector<bool> levels_; /* per open level: an element written yet */
    char ch_;
    int width_;
    bool keyed_ = false;
};

/* ------------------------------------------------------------------------
** Reading
*/
/* A copy of text as a Kel_Alloc_Memory block, NUL-terminated, its length
** in *size_out (when not null); null when memory runs out. */
char *text_block(const std::string &text, size_t *size_out);

/* A read fault: the reason for the error print. */
struct Bad_File : std::runtime_error {
    using std::runtime_error::runtime_error;
};
/* The parser's own refusal: the text is the parser's. */
struct Malformed_File : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/* A read on a guess met what only a read in order may do (a note to
** print): nothing of the guess is kept (attr_object_guess). */
struct Guess_Refused {};

[[noreturn]] void bad(const std::string &why);
/* A note of the reader (an error print of severity 1: what was skipped or
** dropped, name, what became of it), counted; notes_mute(n) leaves the
** next n unprinted, for a read made again after n were printed. */
void note(const char *what, const char *name, const char *outcome);
long notes_printed();
void notes_mute(long n);
[[noreturn]] void malformed(simdjson::error_code e);

/* The value of a result, or Malformed_File. */
template <class T> T ok(simdjson::simdjson_result<T> &&r) {
    T v;
    if (auto e = std::move(r).get(v)) malformed(e);
    return v;
}

/* Checked values; what names the value in the reason.  Integers in
** [lo, hi], else "<what> is out of range". */
long long as_int64(od::value v, const char *what, long long lo, long long hi);
int as_int_general(od::value v, const char *what);
/* An int: the short non-negative integers the files are full of (ids,
** kinds, flags: at most nine digits, no sign, no leading zero, the number
** ending the token or followed by white space) are read from their text
** in place; anything else goes through as_int64. */
inline int as_int(od::value v, const char *what) {
    std::string_view tok = v.raw_json_token();
    const char *p = tok.data();
    size_t n = tok.size(), i = 1;
    unsigned x = n ? static_cast<unsigned>(p[0] - '0') : 10;
    if (x <= 9) {
        for (; i < n && i < 10; i++) {
            unsigned d = static_cast<unsigned>(p[i] - '0');
            if (d > 9) break;
            x = x * 10 + d;
        }
        bool ends = i == n || p[i] == ' ' || p[i] == '\n' || p[i] == '\t' || p[i] == '\r';
        if (ends && i <= 9 && (p[0] != '0' || i == 1)) return static_cast<int>(x);
    }
    return as_int_general(v, what);
}
/* A number, or one of the texts "nan", "inf", "-inf". */
double as_dbl_general(od::value v, const char *what);
/* The same, with the plain decimals the writer writes (an optional minus,
** at most 15 digits, a fraction of at most 22 of them, no exponent, the
** number ending the token or followed by white space) read from their
** text in place: exact as the parser reads them, since the digits and the
** power of ten are exact doubles and one division rounds as it does. */
inline double as_dbl(od::value v, const char *what) {
    static constexpr double kTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::string_view tok = v.raw_json_token();
    const char *p = tok.data(), *e = p + tok.size();
    bool neg = p < e && *p == '-';
    p += neg;
    auto digit = [&](const char *q) { return q < e && static_cast<unsigned>(*q - '0') <= 9; };
    if (digit(p) && !(*p == '0' && digit(p + 1))) {
        uint64_t m = 0;
        int digits = 0, frac = 0;
        for (; digit(p); p++, digits++) m = m * 10 + static_cast<uint64_t>(*p - '0');
        bool fraction_ok = true;
        if (p < e && *p == '.') {
            p++;
            fraction_ok = digit(p);
            for (; digit(p); p++, digits++, frac++) m = m * 10 + static_cast<uint64_t>(*p - '0');
        }
        bool ends = p == e || *p == ' ' || *p == '\n' || *p == '\t' || *p == '\r';
        if (fraction_ok && ends && digits <= 15 && frac <= 22) {
            double d = frac ? static_cast<double>(m) / kTen[frac] : static_cast<double>(m);
            return neg ? -d : d;
        }
    }
    return as_dbl_general(v, what);
}
std::string_view as_str(od::value v, const char *what);
/* The same, for a text copied or compared at once: one written without
** escapes, as nearly all are, is given where it stands in the file's
** text, whose bytes the parser's first pass has checked already (UTF-8,
** no bare control characters); any other through as_str.  The view lives
** only as long as that text: the reader's padded copy goes with the
** Reader, and Reader::release_behind hands back the pages the walk has
** left well behind. */
inline std::string_view as_str_now(od::value v, const char *what) {
    static_assert(std::endian::native == std::endian::little,
                  "the scan below takes the first match as the lowest byte");
    std::string_view tok = v.raw_json_token();
    if (tok.size() >= 2 && tok[0] == '"') {
        /* Eight bytes at a time: the token ends at or before the end of
        ** the text, and the text is padded. */
        const char *p = tok.data() + 1, *e = tok.data() + tok.size();
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
        for (const char *q = p; q < e; q += 8) {
            uint64_t w;
            memcpy(&w, q, sizeof w);
            uint64_t quote = w ^ (kOnes * '"'), slash = w ^ (kOnes * '\\');
            uint64_t hit = ((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash);
            hit &= kHighs;
            if (!hit) continue;
            const char *at = q + __builtin_ctzll(hit) / 8;
            if (*at == '"' && at < e) return std::string_view(p, static_cast<size_t>(at - p));
            break;
        }
    }
    return as_str(v, what);
}
/* The reason of a text nested deeper than OBJC_JSON_DEPTH_MAX; every
** object and array a reader enters (as_array, as_object, consume) is
** checked against it first. */
inline constexpr const char *kTooDeep = "nested too deeply";
/* Refuses (Bad_File kTooDeep) a value that would open a container beyond
** the bound. */
void depth_check(od::value v);
od::array as_array(od::value v, const char *what);
od::object as_object(od::value v, const char *what = "an object was expected");
/* Whether the value is JSON null (consumed then). */
bool take_null(od::value v);

/* A member's key unescaped, through the parser. */
std::string_view escaped_key_of(od::field &f);
/* A member's key as stored (unescaped): keys are short and seldom
** escaped, so the key is read in place up to its quote. */
inline std::string_view key_of(od::field &f) {
    const char *p = f.key().raw();
    for (const char *q = p;; q++) {
        if (*q == '"') return std::string_view(p, static_cast<size_t>(q - p));
        if (*q == '\\') return escaped_key_of(f);
    }
}
/* Checks a value the reader does not use, so that nothing malformed
** passes unread. */
void consume(od::value v);
/* The value as an array of exactly n elements: true with a set to it, or
** false with the value (array or not) checked as consume does. */
bool exact_array(od::value v, size_t n, od::array &a);

/* Whether the member key k is the literal lit: a compare of known length
** the compiler makes in place. */
template <size_t N> inline bool key_is(std::string_view k, const char (&lit)[N]) {
    return k.size() == N - 1 && memcmp(k.data(), lit, N - 1) == 0;
}

/* Whether the key whose text starts at p (the field's key().raw(), past
** its opening quote) is written as the literal lit, with no escapes: a
** compare of known length in place.  A key written with escapes is not,
** whatever it stands for: key_of tells those. */
template <size_t N> inline bool raw_key_is(const char *p, const char (&lit)[N]) {
    return memcmp(p, lit, N - 1) == 0 && p[N - 1] == '"';
}

/* Calls f(key, value) for every member of the object, in file order. */
template <class F> void for_each_member(od::object obj, F f) {
    for (auto r : obj) {
        od::field field = ok(std::move(r));
        std::string_view k = key_of(field);
        f(k, field.value());
    }
}
/* Calls f(value) for every element of the array. */
template <class F> void for_each_element(od::array a, F f) {
    for (auto r : a) f(ok(std::move(r)));
}

/* A member of a record whose object is read after the record's other
** members (the kind that chooses how to read it may follow it): the
** object started where it stands, and read later from its start without
** walking the record's members again; or why the value is no object. */
struct Later_Object {
    od::object obj;
    simdjson::error_code err = simdjson::SUCCESS;

    Later_Object() = default;
    /* Whether v can be kept so: an object that opens as objects do (its
    ** end, or a key and its colon), or no object at all.  The walk skips
    ** a started object as it skips one not started only then; any other
    ** value is left as it is, for the record to be walked again. */
    static bool keeps(od::value v);
    explicit Later_Object(od::value v) { err = v.get_object().get(obj); }
    /* The object from its start, or what as_object(v, what) throws. */
    od::object take(const char *what = "an object was expected") {
        if (err == simdjson::INCORRECT_TYPE) bad(what);
        if (err) malformed(err);
        ok(obj.reset());
        return obj;
    }
};

/* Marks of the required members of a record as they are seen (keys: a
** static array of at most 32); check() refuses the first one not seen
** ("member \"x\" is missing"). */
struct Required {
    template <size_t N> explicit Required(const char *const (&keys)[N]) : keys_(keys), n_(N) {
        static_assert(N <= 32);
    }
    void seen(std::string_view k) {
        for (size_t i = 0; i < n_; i++)
            if (same(k, keys_[i])) mask_ |= 1u << i;
    }
    /* The i-th key seen, for a caller that knows which key it read. */
    void seen(size_t i) { mask_ |= 1u << i; }
    void check() const {
        for (size_t i = 0; i < n_; i++)
            if (!(mask_ & (1u << i))) bad(std::string("member \"") + keys_[i] + "\" is missing");
    }

private:
    /* k is key, compared a character at a time: most keys differ in
    ** their first. */
    static bool same(std::string_view k, const char *key) {
        for (size_t i = 0; i < k.size(); i++)
            if (key[i] == '\0' || key[i] != k[i]) return false;
        return key[k.size()] == '\0';
    }
    const char *const *keys_;
    size_t n_;
    unsigned mask_ = 0;
};

/* The required "format" and "version" members of a model file's top
** object, read before anything else so that a foreign or newer file is
** named as such whatever else it holds: the format must be format (else
** Bad_File wrong_format) and the version from 1 to version ("written by a
** later release"; "version N is unknown" below 1).  Returns the version. */
int header_check(od::object top, const char *format, int version, const char *wrong_format);

/* A canvas point as [x, y], and its reading: two 16-bit integers, else
** Bad_File ("<what> is not a point", or out of range). */
void point_out(Json_Out &out, int x, int y);
void point_in(od::value v, const char *what, short *x, short *y);

/* Parses text (any bytes) for one read: the document over the text, or
** over a padded copy of it unless padded says the text is followed by
** KELC_TFILE_READ_PADDING readable bytes (a block of Kel_Tfile_Read_Text);
** root() gives the top-level object or throws (Bad_File not_object when
** the document is JSON of another shape). */
class Object_Patterns;

class Reader {
public:
    Reader(const char *text, size_t size, bool padded);
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;
    od::object root(const char *not_object);
    /* The end of the text walked (readable up to its padding). */
    const char *end() const { return base_ + size_; }
    /* The document must end after the top-level value. */
    void finish();
    /* Back to the start of the document, to walk it again. */
    od::object again();
    /* Hands the pages of text the walk has left well behind back to the
    ** system (they read as zeros after), so that the text does not stay
    ** whole beside the model being built.  Only for a text nobody reads
    ** again: the reader's own copy, or a block its caller frees after the
    ** read (disposable); the walk must not go back (no again() after). */
    void release_behind();

    Reader(const char *text, size_t size, bool padded, bool disposable)
        : Reader(text, size, padded) {
        disposable_ = disposable || !padded;
    }

private:
    void start();
    /* The objects of this read are made from these (attr_object_make);
    ** the read it began inside of gets its own back at the end, also when
    ** the text is refused before the walk (a member, so that its end runs
    ** when the constructor throws). */
    struct Patterns_Scope {
        explicit Patterns_Scope(Object_Patterns *mine);
        ~Patterns_Scope();
        Patterns_Scope(const Patterns_Scope &) = delete;
        Patterns_Scope &operator=(const Patterns_Scope &) = delete;
        Object_Patterns *outer;
    };
    std::unique_ptr<Object_Patterns> patterns_;
    Patterns_Scope scope_;
    /* The parser of this read: the thread's kept parser for the outermost
    ** read, one of its own for a read begun inside another. */
    struct Parser_Lease {
        Parser_Lease();
        ~Parser_Lease();
        Parser_Lease(const Parser_Lease &) = delete;
        Parser_Lease &operator=(const Parser_Lease &) = delete;
        od::parser *parser = nullptr;
        std::unique_ptr<od::parser> own;
        size_t text_size = 0; /* of the text it parses */
    };
    Parser_Lease parser_;
    struct Free_Block {
        void operator()(char *p) const { free(p); }
    };
    std::unique_ptr<char, Free_Block> copy_; /* the padded copy of an unpadded text */
    od::document doc_;
    const char *base_ = nullptr; /* the text walked */
    size_t size_ = 0;
    size_t released_ = 0;        /* bytes of it handed back, from the first whole page */
    bool disposable_ = false;
};

/* ------------------------------------------------------------------------
** Attribute objects and client state blocks
*/
/* Writes obj as {"attrs": [...], "ext": [...], "states": [...]}. */
void attr_object_out(Json_Out &out, ObjT_Object *obj);
/* Fills obj from an attribute object of a file: unknown attribute names
** are noted in the error print and skipped. */
void attr_object_in(ObjT_Object *obj, od::value v);
/* A new attribute object of an object table row, filled from the file. */
ObjT_Object *attr_object_make(void *owner, int type_id, od::value v);
/* The same from a member read after its record's others. */
ObjT_Object *attr_object_make(void *owner, int type_id, Later_Object &later);
/* The same for a member read before the record's member that says which
** definitions (type_id, guessed from the records before) is read: throws
** Guess_Refused instead of noting anything, so that a failed guess (any
** Bad_File or Guess_Refused, the walk left where it was; a Malformed_File
** may have ended the walk) leaves nothing behind but the object's place
** in the walk, to be read again from its start (later.take()). */
ObjT_Object *attr_object_guess(void *owner, int type_id, Later_Object &later);

/* A text list as an array of texts (a null line as ""), and its lines
** read into list (appended; what names the member in a reason). */
void text_list_out(Json_Out &out, const KelT_Textlist *list);
void text_list_in(od::value a, const char *what, KelT_Textlist *list);

/* The stored client states, as entries {"client", "data", "slot"}:
** state_of(slot) gives each slot's state or null. */
void states_out(Json_Out &out, void *(*state_of)(int slot, void *data), void *data);
/* Reads an array of such entries; put(slot, block, data) takes each block
** over and says false when the slot already holds one. */
void states_in(od::value a, const char *what,
               bool (*put)(int slot, KelT_Pstate_Block *block, void *data), void *data);

} // namespace yarjson

#endif /* YARUTL_JSON_H */
