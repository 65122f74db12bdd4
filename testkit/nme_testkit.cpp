/*
** The test kit's base: temporary directories and readers.
*/
#include "nme_testkit.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace tk {

Temp_Dir::Temp_Dir(const std::string &tag) {
    static std::atomic<unsigned> serial{0};
    fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 1000; attempt++) {
        fs::path p = base / (tag + "_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
        if (ec) break; /* not a name clash: give up */
    }
    throw std::runtime_error("cannot create a temporary directory for " + tag);
}

Temp_Dir::~Temp_Dir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

int text_states_destroyed = 0;

void *text_state_read(const KelT_Pstate_Id *, KelT_Pstate_Block *block) {
    int n = 0;
    if (Kel_Pstate_Block_String_Size_Read(block, &n) != 1) return nullptr;
    char *text = static_cast<char *>(malloc(static_cast<size_t>(n) + 1));
    if (text && Kel_Pstate_Block_String_Read(block, text) != 1) {
        free(text);
        return nullptr;
    }
    return text;
}

int text_state_write(const KelT_Pstate_Id *, void *state, KelT_Pstate_Block *block) {
    Kel_Pstate_Block_String_Write(block, static_cast<const char *>(state));
    return 1;
}

void *text_state_copy(const KelT_Pstate_Id *, void *state) {
    return strdup(static_cast<const char *>(state));
}

void text_state_destroy(const KelT_Pstate_Id *, void *state) {
    text_states_destroyed++;
    free(state);
}

std::vector<std::string> lines(const KelT_Textlist *tl) {
    std::vector<std::string> out;
    for (int i = 0; tl && i < Kel_Textlist_Count(tl); i++)
        out.emplace_back(Kel_Textlist_Line_Get(tl, i));
    return out;
}

std::string errors_text() {
    std::string out;
    for (int i = KelX_Error_Dropped(); i < KelX_Error_Count(); i++)
        out += std::string(KelX_Error_Text(i)) + "\n";
    return out;
}

std::string file_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string doc_example(const std::string &document) {
    std::ifstream in(std::string(NME_SOURCE_DIR) + "/docs/" + document);
    std::string line, block, blanks;
    bool under = false;
    while (std::getline(in, line)) {
        if (!under) {
            under = line.rfind("## Example", 0) == 0;
            continue;
        }
        if (line.rfind("    ", 0) == 0) {
            block += blanks + line.substr(4) + "\n";
            blanks.clear();
        } else if (line.empty()) {
            if (!block.empty()) blanks += "\n"; /* kept when the block goes on */
        } else if (!block.empty() || line.rfind("#", 0) == 0) {
            break; /* the block's end, or the next heading without one */
        }
    }
    return block;
}

/* What a sanitizer build exports beside the library's own names:
** AddressSanitizer's indicators beside exported data, and the type
** information of function types that clang's function check shares
** between libraries. */
static bool sanitizer_added(const char *name) {
    return strncmp(name, "__odr_asan", 10) == 0 || strncmp(name, "_ZTIF", 5) == 0 ||
           strncmp(name, "_ZTSF", 5) == 0;
}

std::set<std::string> exported_names(const std::string &file) {
    std::set<std::string> names;
    std::string cmd = "nm -D --defined-only '" + std::string(NME_BINARY_DIR) + "/lib/" + file + "'";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return names;
    char line[512];
    while (fgets(line, sizeof line, p)) {
        char addr[64], kind[8], name[400];
        if (sscanf(line, "%63s %7s %399s", addr, kind, name) == 3 && !sanitizer_added(name))
            names.insert(name);
    }
    pclose(p);
    return names;
}

namespace {

/* The names each declaring macro of the editor skeleton (edskel_decl.h)
** declares, as the suffixes it pastes after the prefix: "EDS_PRINT_COVER_DECL"
** gives {"_cover_print"}. */
std::map<std::string, std::vector<std::string>> skeleton_decl_macros() {
    std::string s = file_text(std::string(NME_SOURCE_DIR) + "/edskel/edskel_decl.h");
    std::map<std::string, std::vector<std::string>> macros;
    const std::regex define(R"(#define\s+(EDS_\w+_DECL)\(EXPORT,\s*prefix[^)]*\)((?:[^\n]*\\\n)*[^\n]*))");
    const std::regex paste(R"(prefix##(\w+)\s*\()");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), define); it != std::sregex_iterator();
         ++it) {
        std::string body = (*it)[2].str();
        auto &suffixes = macros[(*it)[1].str()];
        for (auto p = std::sregex_iterator(body.begin(), body.end(), paste);
             p != std::sregex_iterator(); ++p)
            suffixes.push_back((*p)[1].str());
    }
    return macros;
}

} // namespace

std::set<std::string> declared_names(const std::string &header, const std::string &macro) {
    std::string s = file_text(std::string(NME_SOURCE_DIR) + "/" + header);
    std::set<std::string> names;
    const std::regex decl("(^|\\n)" + macro +
                          R"(\s+(extern\s+)?[^;(]*?\b([A-Za-z_]\w*)\s*(\(|;|\[))");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), decl); it != std::sregex_iterator();
         ++it)
        names.insert((*it)[3].str());
    /* A run of skeleton entry points declared by one of its macros. */
    const std::regex run("(^|\\n)(EDS_\\w+_DECL)\\(\\s*" + macro + R"(\s*,\s*(\w+))");
    const auto macros = skeleton_decl_macros();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), run); it != std::sregex_iterator();
         ++it) {
        auto found = macros.find((*it)[2].str());
        if (found == macros.end()) continue;
        for (const std::string &suffix : found->second) names.insert((*it)[3].str() + suffix);
    }
    return names;
}

bool file_put(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace tk
