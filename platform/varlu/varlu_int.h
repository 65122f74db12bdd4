/*
** Internals of the topology import libraries: the topology source file
** (docs/topology-source-file.md) read into records, the submap tree and
** the intermediate model made of them.  Shared by both libraries, their
** tests and the fuzz target.
*/
#ifndef VARLU_INT_H
#define VARLU_INT_H

#include <stddef.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lineread.h"
#include "varlu.h"

#define VLIMPORTC_SOURCE_VERSION 1
#define VLIMPORTC_SOURCE_LINE_MAX 4096
#define VLIMPORTC_SOURCE_RECORDS_MAX 2000000
#define VLIMPORTC_SOURCE_SIZE_MAX (256u << 20)
#define VLIMPORTC_SOURCE_NAME_MAX 255
#define VLIMPORTC_SOURCE_DEPTH_MAX 100
#define VLIMPORTC_SOURCE_SUFFIX ".topo"

enum Vlimport_Rec_Type { VlimportC_Submap, VlimportC_Device, VlimportC_Card, VlimportC_Port,
                         VlimportC_Bus, VlimportC_Link };

/* One submap, device, card, port, bus or link of a source file. */
struct Vlimport_Record {
    Vlimport_Rec_Type type;
    int kind;        /* its entity's kind code */
    std::string id, name, icon;
    int parent = -1; /* the submap holding it, or the device or card holding a card or port;
                        -1 for the root */
    double x = 0, y = 0;
    int ends[2] = {-1, -1}; /* a link's ends */
    int depth = 0;          /* a submap's depth below the root */
    bool has_submaps = false;
    std::vector<std::pair<std::string, std::string>> characts;
};

/* A topology source file read whole. */
struct Vlimport_Source {
    std::string platform;                 /* "varqx" or "pelso" */
    std::vector<Vlimport_Record> records; /* in the file's order; the root first */
    lineread::Name_Index by_id;           /* the records by their ids */
    /* The index of the record of that id, or -1. */
    int find(std::string_view id) const {
        return by_id.find(id, [this](int i) -> const std::string & { return records[i].id; });
    }
};

/* The platform names of the libraries, by VLIMPORTC_PLATFORM_. */
const char *vlimport_platform_name(int platform);
/* Reads a topology source file's text into source: 1, or -1 with the reason
** in why ("line N: ...") and source left empty. */
int vlimport_source_read_text(const char *text, size_t size, Vlimport_Source &source,
                              std::string &why);
/* The path of a server's file in the source folder, or "" when the server
** name cannot name a file (empty, too long, holding '/', a control
** character, or starting with '.'). */
std::string vlimport_source_path(const char *server);
/* Reads the server's file for the platform: 1, 0 when there is no file, or
** -1 when it is refused (an error print naming the file and the reason). */
int vlimport_source_load(const char *server, int platform, Vlimport_Source &source);
/* The submap tree of a source (null when memory runs out). */
VlimportT_Tree_Element *vlimport_source_tree(const Vlimport_Source &source);
/* The index of the submap found by identifier, else by the dotted path of
** its parent (names with '.' read as '_', below the root) and its name; -1
** when there is none. */
int vlimport_source_submap_find(const Vlimport_Source &source, const char *parent_path,
                                const char *submap_id, const char *submap_name);
/* The model of the submap at index sm (see Vlimport_Convert). */
Gaw_Model *vlimport_source_convert(const Vlimport_Source &source, int sm, int icons_flag,
                                   int agg_level);

#endif /* VARLU_INT_H */
