/*
** The header comments of the network model file: the lines of its
** top-level "comments" (docs/network-model-file.md), which the model keeps
** as its comment lines, so that the editor's next save writes them again.
** The OS layer adds lines to a file open for update through the procedure
** registered here for the kind (Kel_Tfile_Hdr_Comments_Add).
*/
#include <string.h>

#include <nlohmann/json.hpp>
#include <string>

#include "yarutl_net.h"

namespace {

/* The text of a network model file with the lines added at the end of its
** comments; -1 for a text that is no network model file. */
int model_comments_add(const char *text, size_t size, const KelT_Textlist *lines, char **out,
                       size_t *out_size) {
    *out = nullptr;
    try {
        /* As deep as the model reader takes a file, no deeper: the parse and
        ** the dump below recurse by the depth. */
        if (!text || obj_json_depth_check(text, size, OBJC_JSON_DEPTH_MAX) != 1) return -1;
        nlohmann::json doc = nlohmann::json::parse(text, text + size, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return -1;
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

const bool kRegistered = [] {
    Kel_Tfile_Hdr_Comments_Proc_Set(NTC_MODEL_FILE_KIND, model_comments_add);
    return true;
}();

} // namespace
