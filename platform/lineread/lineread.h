/*
** The bounded line reader of our line-based files, shared by the stand-ins
** that read them (the traffic archive library's archive file, the topology
** import models' characteristic dictionary and the import libraries'
** topology source files).  A static library of ours with hidden
** visibility: none of its names leaves a library that links it.
**
** Conventions of this header:
** - A line is what lies before a line feed, without a carriage return just
**   before it; the last line needs no line feed, and a text that ends in
**   one has no empty line after it.  Lines count from 1; before the first
**   line is read the count is 0.
** - A refusal is a reason, which "line N: " puts in front of (at).
** - Views returned point into the text the reader was given, which must
**   outlive them.
*/
#ifndef LINEREAD_H
#define LINEREAD_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace lineread {

/* "line N: " and the reason. */
std::string at(int line, std::string_view reason);

/* The reason a line longer than line_max bytes is refused. */
std::string too_long(size_t line_max);

/* Splits a line into its blank-separated fields (blanks: spaces and tabs).
** A field is a word without blanks, double quotes or control characters,
** or a text in double quotes, in which \" and \\ stand for a quote and a
** backslash and no control character stands, not even a tab.  "" with the fields, or the
** reason the line is refused (fields then hold nothing useful). */
std::string words_split(std::string_view line, std::vector<std::string> &fields);
/* The same as views: of the line, but for a quoted text holding an escape,
** whose text goes into unescaped (emptied first); the views stay good while
** the line and unescaped do. */
std::string words_split(std::string_view line, std::vector<std::string_view> &fields,
                        std::string &unescaped);

/* Splits a line at every tab: one field more than the line has tabs, each
** a view into the line. */
void tabs_split(std::string_view line, std::vector<std::string_view> &fields);

/* The lines of a text in memory, one after the other. */
class Reader {
public:
    /* A null text reads as empty.  pos and line resume a reader that an
    ** earlier one left there (a byte offset after a line feed, and the
    ** count of lines read up to it). */
    Reader(const char *text, size_t size, size_t pos = 0, int line = 0)
        : text_(text ? text : ""), size_(text ? size : 0), pos_(pos < size_ ? pos : size_),
          line_(line) {}

    /* The next line: true with it, or false at the end of the text. */
    bool next(std::string_view &out);

    /* The next record of blank-separated fields (words_split), skipping
    ** blank lines and lines whose first non-blank is '#': 1 with its
    ** fields, 0 at the end (fields empty), or -1 with the refusal in why
    ** ("line N: ..."): a line longer than line_max bytes (a skipped one
    ** too), a NUL byte in a skipped line, or what words_split refuses. */
    int next_words(size_t line_max, std::vector<std::string> &fields, std::string &why);
    /* The same as views (words_split's), good until unescaped changes. */
    int next_words(size_t line_max, std::vector<std::string_view> &fields, std::string &unescaped,
                   std::string &why);

    /* The count of lines read. */
    int line() const { return line_; }
    /* The byte offset of the next line. */
    size_t pos() const { return pos_; }
    /* What is left to read. */
    std::string_view rest() const { return std::string_view(text_ + pos_, size_ - pos_); }
    /* "line N: " and the reason, for the line last read. */
    std::string at(std::string_view reason) const { return lineread::at(line_, reason); }

private:
    const char *text_;
    size_t size_, pos_;
    int line_;
};

/* An index of the names of a reader's records, in one array: open
** addressing over slots of a name's hash and its record's number, so that
** an index of a million names makes no allocation a name and holds none of
** their texts.  The records keep their names: a look-up asks
** name_of(number) for the name of a candidate, so a record's name must stay
** where it is while the index is used.  Numbers are 0 to INT32_MAX - 1.
** A failed allocation throws std::bad_alloc, the index as it was. */
class Name_Index {
public:
    /* Room for n names without growing. */
    void reserve(size_t n) {
        size_t cap = 16;
        while (cap < 2 * n) cap *= 2;
        if (cap > slots_.size()) grow(cap);
    }
    size_t size() const { return used_; }
    void clear() {
        slots_.clear();
        used_ = 0;
    }
    /* The number of name, or -1. */
    template <class Name_Of> int find(std::string_view name, Name_Of name_of) const {
        if (slots_.empty()) return -1;
        const uint32_t h = hash_of(name);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot &s = slots_[i];
            if (s.number < 0) return -1;
            if (s.hash == h && std::string_view(name_of(s.number)) == name) return s.number;
        }
    }
    /* Enters name with number unless it is there: number, or the number
    ** the name has. */
    template <class Name_Of> int insert(std::string_view name, int number, Name_Of name_of) {
        if (2 * (used_ + 1) > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
        const uint32_t h = hash_of(name);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot &s = slots_[i];
            if (s.number < 0) {
                s = Slot{h, number};
                used_++;
                return number;
            }
            if (s.hash == h && std::string_view(name_of(s.number)) == name) return s.number;
        }
    }

private:
    struct Slot {
        uint32_t hash = 0;
        int32_t number = -1; /* -1: a free slot */
    };
    /* FNV-1a, its high half folded in: names are short and alike. */
    static uint32_t hash_of(std::string_view name) {
        uint64_t h = 14695981039346656037ull;
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        return static_cast<uint32_t>(h ^ (h >> 32));
    }
    /* Places every name again in cap slots (a power of two), from the
    ** hashes kept: no name is read. */
    void grow(size_t cap) {
        std::vector<Slot> old(cap);
        old.swap(slots_);
        const size_t mask = cap - 1;
        for (const Slot &s : old) {
            if (s.number < 0) continue;
            size_t i = s.hash & mask;
            while (slots_[i].number >= 0) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_; /* a power of two of them, at most half used */
    size_t used_ = 0;
};

} // namespace lineread

#endif /* LINEREAD_H */
