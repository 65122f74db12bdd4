/*
** Attribute definition tables, node section: the name tables by which the
** node editor titles its modules and connections and finds the rows of a
** module kind's compound attribute.
*/
#include "attr_node.h"

extern "C" {

const char *const NdI_Module_Name_Table[NdC_Module_Kind_Count] = {
    "processor",
    "queue",
    "ideal generator",
    "clocked generator",
    "pt-to-pt transmitter",
    "pt-to-pt receiver",
    "bus transmitter",
    "bus receiver",
    "radio transmitter",
    "radio receiver",
    "antenna",
    "esys entity",
};

const char *const NdI_Submodule_Name_Table[NdC_Module_Kind_Count] = {
    "",        "subqueue", "",        "",        "channel", "channel",
    "channel", "channel",  "channel", "channel", "",        "",
};

const int NdI_Submodule_Attr_Count_Table[NdC_Module_Kind_Count] = {
    0,
    NdC_Subq_Attr_Count,
    0,
    0,
    NdC_Pttxch_Attr_Count,
    NdC_Ptrxch_Attr_Count,
    NdC_Butxch_Attr_Count,
    NdC_Burxch_Attr_Count,
    NdC_Ratxch_Attr_Count,
    NdC_Rarxch_Attr_Count,
    0,
    0,
};

/* The external system module (kind 11) has subqueues too, yet its entries
** are those of a kind without rows. */
AttrT_Def *const NdI_Submodule_Attr_Def_Table[NdC_Module_Kind_Count] = {
    nullptr,
    NdI_Subq_Attr_Def,
    nullptr,
    nullptr,
    NdI_Pttxch_Attr_Def,
    NdI_Ptrxch_Attr_Def,
    NdI_Butxch_Attr_Def,
    NdI_Burxch_Attr_Def,
    NdI_Ratxch_Attr_Def,
    NdI_Rarxch_Attr_Def,
    nullptr,
    nullptr,
};

const char *const NdI_Connection_Name_Table[NdC_Connection_Kind_Count + 1] = {
    "packet stream",
    "statistic wire",
    "logical tx/rx association",
    nullptr,
};

AttrT_Def *const NdI_Connection_Attr_Def_Table[NdC_Connection_Kind_Count + 1] = {
    NdI_Strm_Attr_Def,
    NdI_Stat_Attr_Def,
    NdI_Assoc_Attr_Def,
    nullptr,
};

const int NdI_Connection_Attr_Count_Table[NdC_Connection_Kind_Count] = {
    NdC_Strm_Attr_Count,
    NdC_Stat_Attr_Count,
    NdC_Assoc_Attr_Count,
};

} // extern "C"
