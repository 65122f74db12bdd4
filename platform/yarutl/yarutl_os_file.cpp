/*
** Model utilities, output scalar file: the reader of the scalar results of
** a simulation's runs, one block of named values per run
** (docs/output-scalar-file.md), into a scalar data set.
*/
#include "yarutl_os.h"

#include "yarutl_text_file.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

// Turns the text of an output scalar file into a data set: the name is checked, the model
// directories are searched in order, and the first match is read whole and parsed line by line.
// The parser carries the current block and the names seen so far from line to line, so a value
// goes to the block opened last. Its result is a reason, empty on success, which the reader turns
// into an error print and an emptied data set. Both lists of the data set must exist before
// parsing, since the parser appends to them directly.
const char *const kPackage = "os";
/* One line per value: a large run stays well within this. */
constexpr size_t kFileMax = 256u << 20;
const char *const kHeader = "output scalar file 1";

std::string word(const std::string &line, size_t &pos) { return yarutl::text_word(line, pos); }

/* Reads the whole text into data (empty): "" when it reads, else the
** reason (data then holds what was read so far). */
std::string parse(const std::string &text, OsT_Dataset &data) {
    std::unordered_set<std::string> names;
    bool header = false;
    KelT_Ll_Desc *block = nullptr;
    std::string why = yarutl::text_lines(text, [&](const std::string &line, int,
                                                   const std::string &at) -> std::string {
        size_t p = 0;
        std::string kw = word(line, p);
        // Skipped before the header test, so blank lines and # lines may stand above the header.
        if (kw.empty() || kw[0] == '#') return "";
        if (!header) {
            // The whole line is compared, not its first words. The prefix tested next is 19
            // characters long, so "output scalar file 2" is reported as version "2".
            if (line != kHeader) {
                if (line.rfind("output scalar file ", 0) == 0)
                    return at + "version \"" + line.substr(19) +
                           "\" is not known (this reader reads version 1)";
                return at + "the file must begin with \"" + kHeader + "\"";
            }
            header = true;
            return "";
        }
        if (kw == "block") {
            if (!word(line, p).empty()) return at + "block takes nothing after it";
            block = Kel_Ll_Create();
            if (!block) return "out of memory";
            // Appended while still empty, so the data set already owns the block if a later line
            // is refused.
            if (Kel_Ll_Append_Tail(data.blocks, block) != 1) {
                Kel_Ll_Destroy(block);
                return "out of memory";
            }
        } else if (kw == "value") {
            if (!block) return at + "a value before the first block";
            std::string number = word(line, p);
            std::string name = yarutl::text_rest(line, p);
            if (!Kel_Str_Is_Double_Strict(number.c_str()))
                return at + "the value \"" + number + "\" is not a number";
            const double value = Kel_Str_To_Double(number.c_str());
            // Checked after the conversion: a well-formed number such as 1e999 is beyond the range
            // of a double.
            if (!std::isfinite(value)) return at + "the value is not finite";
            if (name.empty()) return at + "the value has no scalar name";
            if (name.size() > OsC_Name_Max)
                return at + "the scalar name is longer than " + std::to_string(OsC_Name_Max) +
                       " bytes";
            if (Os_Block_Record_Append(block, name.c_str(), value) != 1) return "out of memory";
            // The set spans the whole file, not one block: a scalar with values in three blocks
            // gets three records but one entry in scalar_names.
            if (names.insert(name).second &&
                Kel_Textlist_Append(data.scalar_names, name.c_str()) != 1)
                return "out of memory";
        } else {
            return at + "unknown keyword \"" + kw + "\" (block, value)";
        }
        return "";
    });
    if (!why.empty()) return why;
    // Reached when the text holds nothing but blank and # lines. A header with no blocks after it
    // is accepted and gives empty lists.
    if (!header) return std::string("the file is empty (it must begin with \"") + kHeader + "\")";
    return "";
}

int os_read(OsT_Dataset *dataset, const std::string &path) {
    auto refuse = [&](const std::string &why) {
        Os_Dataset_Free(dataset);
        Kel_Error_Print(2, kPackage, "Output scalar file does not read:", path.c_str(), why.c_str());
        return -1;
    };
    std::string text;
    const std::string why = yarutl::text_file_read(path, kFileMax, text);
    if (!why.empty()) return refuse(why);
    dataset->blocks = Kel_Ll_Create();
    dataset->scalar_names = Kel_Textlist_Create();
    if (!dataset->blocks || !dataset->scalar_names) return refuse("out of memory");
    const std::string parsed = parse(text, *dataset);
    if (!parsed.empty()) return refuse(parsed);
    return 1;
}

} // namespace

extern "C" int Os_Dataset_Read(OsT_Dataset *dataset, const char *name) {
    if (!dataset) return -1;
    // Emptied before the name is checked, so a refused name leaves no old results behind.
    Os_Dataset_Free(dataset);
    if (!name || Kel_Tfile_Name_Valid(name) != 1) {
        Kel_Error_Print(2, kPackage, "Output scalar file does not read:", name ? name : "(none)",
                        "not a model file name");
        return -1;
    }
    /* The first model directory that holds the file (or anything of its
    ** name: a folder or a FIFO is refused by the read, saying so). */
    for (int d = 0; d < Kel_Tfile_Dir_Count(); d++) {
        std::string path = std::string(Kel_Tfile_Dir_Get(d)) + "/" + name + OsC_Suffix;
        // The search ends at the first path that exists, even when it then fails to read; later
        // directories are no fallback.
        if (::access(path.c_str(), F_OK) == 0) return os_read(dataset, path);
    }
    Kel_Error_Print(2, kPackage, "Output scalar file does not read:", name,
                    "no such file in the model directories");
    return -1;
}
