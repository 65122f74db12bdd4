/*
** The characteristic dictionary of a topology platform (typed file kind
** 71, docs/characteristic-dictionary-file.md): its reader and its look-ups.
*/
#include "gaw.h"

namespace {
const char *const kPackage = "Gaw";
}

// The result of read is dropped here, so a failed load shows only as status 0 and empty tables.
Gaw_Dict::Gaw_Dict(const char *name) { read(name); }

void Gaw_Dict::clear() {
    status_ = 0;
    platform_.clear();
    characts_.clear();
    values_.clear();
}

// Loads the named file by handing its whole text to read_text. Earlier contents are gone even when
// the file can't be read, since clear runs first. Returns 1, or -1 after printing an error.
int Gaw_Dict::read(const char *name) {
    KEL_FN("Gaw_Dict::read");
    clear();
    size_t size = 0;
    char *text = name ? Kel_Tfile_Read_Text(GAWC_DICT_FILE_KIND, name, &size) : nullptr;
    if (!text) {
        Kel_Error_Print(2, kPackage, "Unable to read the characteristic dictionary",
                        name ? name : "(no name)", nullptr);
        return -1;
    }
    std::string source = std::string(name) + Kel_Tfile_Suffix(GAWC_DICT_FILE_KIND);
    int rc = read_text(text, size, source.c_str());
    Kel_Free_Memory(text);
    return rc;
}

// Parses the text record by record: the header, one "platform" line, then entries of both kinds in
// any order. The load is all or nothing: a refusal puts its reason in why and leaves the loop, and
// the end turns a non-empty why into an empty dictionary, status 0 and -1. why_out is written only
// on refusal.
int Gaw_Dict::read_text(const char *text, size_t size, const char *source, std::string *why_out) {
    KEL_FN("Gaw_Dict::read_text");
    clear();
    Gaw_Line_Reader lines(text, size, GAWC_DICT_LINE_MAX);
    std::vector<std::string> f;
    std::string why;
    bool header = false;
    int rc;
    while ((rc = lines.next(f, why)) == 1) {
        const std::string &key = f[0];
        if (!header) {
            if (f.size() != 3 || key != "characteristic" || f[1] != "dictionary") {
                why = lines.at("the file does not start with \"characteristic dictionary 1\"");
                break;
            }
            if (f[2] != "1") {
                // The version is compared as text: "2" is reported as newer, while "0", "01" and
                // "x" are reported as not 1.
                why = lines.at(Kel_Str_Is_Integer_Strict(f[2].c_str()) && Kel_Str_To_Int(f[2].c_str()) > 1
                                   ? "version " + f[2] + " is newer than this reader's (1)"
                                   : "the version \"" + f[2] + "\" is not 1");
                break;
            }
            header = true;
        } else if (key == "platform") {
            if (f.size() != 2 || f[1].empty()) {
                why = lines.at("\"platform\" takes one name");
                break;
            }
            if (!platform_.empty()) {
                why = lines.at("a second \"platform\" line");
                break;
            }
            platform_ = f[1];
        } else if (key == "charact" || key == "value") {
            size_t want = key == "charact" ? 3 : 4;
            if (f.size() != want) {
                why = lines.at(key == "charact"
                                   ? "\"charact\" takes the platform's name and the system's name"
                                   : "\"value\" takes a characteristic, the platform's value and "
                                     "the system's value");
                break;
            }
            if (platform_.empty()) {
                why = lines.at("an entry before the \"platform\" line");
                break;
            }
            // f[want - 1] is the system's side of either record: f[2] for "charact", f[3] for
            // "value". Only "value" has a field in between, hence the extra test of f[2].
            if (f[1].empty() || f[want - 1].empty() || (key == "value" && f[2].empty())) {
                why = lines.at("an empty name or value");
                break;
            }
            if (num_entries() >= GAWC_DICT_ENTRIES_MAX) {
                why = lines.at("more than " + std::to_string(GAWC_DICT_ENTRIES_MAX) + " entries");
                break;
            }
            // emplace leaves an existing entry alone and reports false, which is how a repeated
            // name is caught. A value's key joins characteristic and platform value with a
            // newline; value_translate builds the same form, so the two must change together.
            bool added = key == "charact"
                             ? characts_.emplace(f[1], f[2]).second
                             : values_.emplace(f[1] + '\n' + f[2], f[3]).second;
            if (!added) {
                why = lines.at(key == "charact"
                                   ? "the characteristic \"" + f[1] + "\" is named twice"
                                   : "the value \"" + f[2] + "\" of \"" + f[1] +
                                         "\" is named twice");
                break;
            }
        } else {
            why = lines.at("unknown record \"" + key + "\"");
            break;
        }
    }
    // rc is not consulted after the loop: why alone marks a failure, and the first reason found is
    // kept.
    if (why.empty() && !header) why = "the file is empty";
    if (why.empty() && platform_.empty()) why = "it names no platform";
    if (!why.empty()) {
        clear();
        Kel_Error_Print(2, kPackage, "Refused the characteristic dictionary", source ? source : "",
                        why.c_str());
        if (why_out) *why_out = why;
        return -1;
    }
    status_ = 1;
    return 1;
}

// Returns null when the name has no entry, so a caller can keep its own. The text belongs to the
// table and is gone after the next read.
const char *Gaw_Dict::charact_translate(const char *platform_charact) const {
    if (!platform_charact) return nullptr;
    auto it = characts_.find(platform_charact);
    return it == characts_.end() ? nullptr : it->second.c_str();
}

const char *Gaw_Dict::value_translate(const char *charact, const char *platform_value) const {
    if (!charact || !platform_value) return nullptr;
    if (values_.empty()) return nullptr;
    /* One key a thread, its room kept: a translation of every entity's
    ** characteristics makes no text a look-up. */
    static thread_local std::string key;
    key.assign(charact);
    key += '\n';
    key += platform_value;
    // The result points into values_, not into key, so a later look-up leaves it intact.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : it->second.c_str();
}
