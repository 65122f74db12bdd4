/*
** The header comments of the network model file: the lines of its
** top-level "comments" (docs/network-model-file.md), which the model keeps
** as its comment lines, so that the editor's next save writes them again.
** The OS layer adds lines to a file open for update through the procedure
** registered here for the kind (Kel_Tfile_Hdr_Comments_Add).
*/
#include <string.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "yarutl_net.h"

extern "C" int nt_model_file_comments_add(const char *text, size_t size,
                                          const KelT_Textlist *lines, char **out,
                                          size_t *out_size) {
    if (!out || !out_size) return -1;
    *out = nullptr;
    try {
        /* As deep as the model reader takes a file, no deeper: the parse and
        ** the dump below recurse by the depth. */
        if (!text || obj_json_depth_check(text, size, OBJC_JSON_DEPTH_MAX) != 1) return -1;
        /* A member named twice in one object is refused: the rewrite would
        ** keep only one of them, where the model reader reads both. */
        std::vector<std::set<std::string>> keys;
        bool twice = false;
        auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json &parsed) {
            using E = nlohmann::json::parse_event_t;
            if (event == E::object_start) keys.emplace_back();
            else if (event == E::object_end && !keys.empty()) keys.pop_back();
            else if (event == E::key && !keys.empty() &&
                     !keys.back().insert(parsed.get<std::string>()).second)
                twice = true;
            return true;
        };
        nlohmann::json doc = nlohmann::json::parse(text, text + size, watch, false);
        if (twice || doc.is_discarded() || !doc.is_object()) return -1;
        auto format = doc.find("format");
        if (format == doc.end() || !format->is_string() || *format != "nme-network-model")
            return -1;
        nlohmann::json &comments = doc["comments"];
        if (comments.is_null()) comments = nlohmann::json::array();
        if (!comments.is_array()) return -1;
        for (int i = 0; i < Kel_Textlist_Count(lines); i++)
            comments.push_back(Kel_Textlist_Line_Get(lines, i));
        std::string s = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
        auto *block = static_cast<char *>(Kel_Alloc_Memory(s.size() + 1));
        if (!block) return -1;
        memcpy(block, s.c_str(), s.size() + 1);
        *out = block;
        *out_size = s.size();
        return 1;
    } catch (const std::exception &) {
        return -1; /* out of memory */
    }
}

namespace {
const bool kRegistered = [] {
    Kel_Tfile_Hdr_Comments_Proc_Set(NTC_MODEL_FILE_KIND, nt_model_file_comments_add);
    return true;
}();
} // namespace
