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

} // namespace lineread

#endif /* LINEREAD_H */
