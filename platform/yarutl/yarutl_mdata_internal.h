/*
** Internals of the model data section shared by its sources
** (yarutl_mdata.cpp, yarutl_mdata_cache.cpp, yarutl_pm_link.cpp); not part
** of yarutl_mdata.h.
*/
#ifndef YARUTL_MDATA_INTERNAL_H
#define YARUTL_MDATA_INTERNAL_H

#include <stddef.h>

#include <string>
#include <vector>

#include "yarutl_mdata.h"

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

/* Reads a link model text (kind 50) as the depot does; with model_attrs
** and intf_descs (both or neither) also its model attributes and interface
** descriptions, new lists the caller takes.  The record (freed with
** link_model_destroy), or null with the reason in *why. */
NtT_Link_Model *link_model_text_read(const char *text, size_t size, std::string *why,
                                     KelT_Ll_Desc **model_attrs = nullptr,
                                     KelT_Ll_Desc **intf_descs = nullptr);
void link_model_destroy(NtT_Link_Model *m);

/* Why a link model's interface does not take its assignments: the first
** one that names a row of the interface (a built-in link attribute the
** object library promotes, or a model attribute, under the names the
** interface descriptions give) and is not promoted, with a value of
** another kind than the row's or beyond its limits, as the link model
** editor's save checks them (a compound's rows bound to the row on a
** copy); "" when the interface takes them all.  An assignment that names
** no row is not looked at here. */
std::string link_assignments_refusal(const KelT_Ll_Desc *model_attrs,
                                     const KelT_Ll_Desc *intf_descs,
                                     const KelT_Ll_Desc *assignments);

} // namespace yarmdata

#endif /* YARUTL_MDATA_INTERNAL_H */
