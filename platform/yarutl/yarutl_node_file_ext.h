/*
** Model utilities, node section, inside only: the node editor's part of a
** node model file (from version 2 on): promoted statistics, the core
** assignment names and the self-description.  It travels as the JSON
** text of the file's "editor" member, so any reader of the rest of the
** file hands that member's text here and any writer puts this text there.
*/
#ifndef YARUTL_NODE_FILE_EXT_H
#define YARUTL_NODE_FILE_EXT_H

#include <stddef.h>

#include <string>

#include <nlohmann/json.hpp>

#include "yarutl_node.h"
#include "yarutl_stat.h"

namespace yarnode {

/* The format version written (5: the model attributes; 4: compound
** values with their rows); versions 4 to 2 (assignments as names only in
** 2 and 3) are read too, and files of version 1 have no editor part and
** read as a model without promoted statistics, assignments,
** self-description or model attributes. */
constexpr int kEditorPartVersion = 5;

/* The "editor" member of the model as JSON text; a byte of a text that is
** not UTF-8 is written as U+FFFD. */
std::string editor_part_text(NdT_Model *model);

/* Fills the model's promoted statistics, assignments and self-description
** from the JSON text of an "editor" member (replacing what the model had).
** Throws std::runtime_error naming the fault for a malformed part; the
** model's other content is untouched and the caller frees the model. */
void editor_part_read(NdT_Model *model, const char *text, size_t size);

/* A self-description base (priority, requirements, assignments) as the
** JSON object the node and link model files keep it in, and back: the
** read appends to b's lists and throws std::runtime_error naming the fault
** for a malformed object (what it appended stays b's). */
nlohmann::json selfdesc_base_out(const SelfdescT_Base *b);
void selfdesc_base_in(const nlohmann::json &j, SelfdescT_Base *b);

} // namespace yarnode

#endif /* YARUTL_NODE_FILE_EXT_H */
