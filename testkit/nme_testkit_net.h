/*
** The test kit's network layer (library nme_testkit_net): small object
** tables of the network sets, builders of sites and links in a network
** model, node model files, and the toolkit's recorded messages.  It needs
** the model utilities, the object library and the toolkit, not an editor,
** so the model utilities' own tests use it too.
*/
#ifndef NME_TESTKIT_NET_H
#define NME_TESTKIT_NET_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit.h"
#include "obj.h"
#include "yarutl.h"

namespace tk {

/* The small object tables: the site sets 34-36 and 39-41 and the link sets
** 33, 37, 38 and 42 of 43 rows, the other rows empty (modules then use the
** model utilities' own sets).
**   Plain: sites with threshold, priority, condition and doc file, links
**     with a data rate of 1024 by default; names default to one letter of
**     the kind, icons to the kind's icon.
**   Transceivers: links that carry their transceivers as texts and an
**     unspecified data rate by default, a doc file and a tooltip. */
enum class Net_Table { Plain, Transceivers };

/* Makes the table the object library's (built once per process). */
void net_table_install(Net_Table table = Net_Table::Plain);

/* A new attribute object of the installed table's row, owned by owner. */
ObjT_Object *object(void *owner, int type_id);
/* What makes a site's or link's attribute object. */
using Object_Maker = ObjT_Object *(*)(void *owner, int type_id);

/* A path point of a link. */
using Point = std::pair<double, double>;

/* Adds a site of the kind named name at (x, y) to the subnet parent_id (a
** subnet: of span xs by ys, in its parent's unit); null when refused. */
NtT_Site *add_site(NtT_Model *m, int type, const char *name, int parent_id = 0, double x = 0,
                   double y = 0, double xs = 10, double ys = 10, Object_Maker make = object);

/* Adds a point-to-point link (simplex or duplex) from a to b, a bus, or a
** tap (a the tapped node, bus the bus) to the subnet parent_id, along the
** path points; null when refused. */
NtT_Link *add_link(NtT_Model *m, int type, const char *name, NtT_Site *a, NtT_Site *b,
                   int parent_id = 0, NtT_Link *bus = nullptr,
                   const std::vector<Point> &path = {{1.5, -2.25}}, Object_Maker make = object);
NtT_Link *add_link(NtT_Model *m, int type, const char *name, NtT_Site *a, NtT_Site *b,
                   int parent_id, NtT_Link *bus, const std::vector<NtT_Coord> &path,
                   Object_Maker make = object);

/* Replaces a link's path by the points; the points of a link's path. */
void path_set(NtT_Link *l, const std::vector<Point> &pts);
void path_set(NtT_Link *l, const std::vector<NtT_Coord> &pts);
std::vector<Point> points(const NtT_Link *l);

/* The object's name as the network editor shows it. */
std::string name_of(ObjT_Object *obj);
/* An attribute's value in its text form ("" when there is none). */
std::string attr_text(ObjT_Object *obj, const char *name);

/* One module of a node model file. */
struct Module {
    int type;
    const char *name;
    double rate;
    const char *formats = "ip";
    bool rate_promoted = false;
};

/* What a node model file holds besides its modules. */
struct Node_Model {
    std::vector<Module> modules;
    std::vector<std::pair<int, int>> assocs; /* associations, module index pairs */
    /* Model data texts: fixed_icon, mobile_icon, sat_icon, doc_file, tooltip. */
    std::vector<std::pair<const char *, const char *>> data;
    std::vector<const char *> processes;
    std::vector<const char *> keywords;
};

/* Writes the node model file called name into the first model directory
** and drops the depot's copy; false when a part was refused. */
bool node_model_write(const char *name, const Node_Model &nd);

/* The toolkit's message boxes, each as "line | line"; the last ("" when
** none was shown). */
std::vector<std::string> messages();
std::string last_message();

/* An editor's object ids running out: with the counter set to each of
** nexts in turn, add (whether it added an object) must add exactly while
** an id is left, leave the counter at the highest int, say "no object id
** left" in an error print when it refuses, and show no message box that
** speaks of memory.  What went wrong, or "" when nothing did. */
std::string ids_run_out_fault(int *counter, const std::vector<int> &nexts,
                              const std::function<bool()> &add);
/* One family of an editor's objects for it: the counter, the next ids to
** try and how one object is added. */
struct Ids_Case {
    const char *what;
    int *counter;
    std::vector<int> nexts;
    std::function<bool()> add;
};
/* The faults of each case in turn, each line after its what. */
std::string ids_run_out_faults(const std::vector<Ids_Case> &cases);

} // namespace tk

#endif /* NME_TESTKIT_NET_H */
