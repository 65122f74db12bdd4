/*
** Internals of the model data section shared by its sources
** (yarutl_mdata.cpp, yarutl_mdata_cache.cpp); not part of yarutl_mdata.h.
*/
#ifndef YARUTL_MDATA_INTERNAL_H
#define YARUTL_MDATA_INTERNAL_H

#include <stddef.h>

#include <string>
#include <vector>

namespace yarmdata {

/* An attribute a link of a link model offers, with the default the model
** gives it: a number, or a text when is_text. */
struct Link_Attr {
    std::string name;
    bool is_text;
    double number;
    std::string text;
};

/* Reads a link model text (kind 50) as the link model depot reads it,
** refusing what the depot refuses, and appends the attributes it offers
** to out: "" when it reads, else the depot's reason (out then unchanged). */
std::string link_model_attrs_read(const char *text, size_t size, std::vector<Link_Attr> *out);

} // namespace yarmdata

#endif /* YARUTL_MDATA_INTERNAL_H */
