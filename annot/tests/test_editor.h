/*
** A small test editor for the annotation library: it keeps a list of
** annotations, registers the eleven callbacks and offers three mappings
** between model units and the canvas.
*/
#ifndef ANNOT_TEST_EDITOR_H
#define ANNOT_TEST_EDITOR_H

#include "annot.h"

#include <climits>
#include <string>
#include <vector>

namespace annot_test {

enum class Mapping {
    Ordinary,    /* canvas = model / scale */
    Reverse_Y,   /* canvas y = flip_height - model y / scale (model y up) */
    Display_Only /* the probe editor's set: adopts nothing, every name taken */
};

struct Editor {
    Mapping mapping = Mapping::Ordinary;
    double scale_x = 1.0; /* model units per pixel */
    double scale_y = 1.0;
    int flip_height = 600; /* Reverse_Y: the canvas y of model y 0 */
    int current_id = 0;    /* parent shown */
    int parent_shift = 0;  /* canvas x offset per unit of parent id */
    HuxT_Bbox work = {0, 0, 799, 599};
    HuxT_Point org = {0, 0};
    HuxT_Dbox *palette = nullptr; /* the palette slot */
    int reported_index = INT_MIN; /* forces new_name_obj_proc's answer */
    std::vector<AnnotT_Obj *> annots;

    int slot = -1; /* its own adoption procedure */

    Editor();
    ~Editor();
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;
    /* Registers this editor's callbacks (it becomes the current editor). */
    void install();
    /* An annotation made through the model utilities and adopted here. */
    AnnotT_Obj *add_shape(double x, double y, double w, double h, int shape = 0, int fill = 1,
                          int id = 0);
    AnnotT_Obj *add_text(double x, double y, double w, double h, const std::string &text,
                         int id = 0);
    AnnotT_Obj *add_line(const std::vector<std::pair<double, double>> &points, int id = 0);
    std::string name_of(const AnnotT_Obj *a) const;
};

/* Makes the object library read the annotation definitions (once). */
void definitions_install();

double attr_dbl(AnnotT_Obj *a, const char *name);
int attr_int(AnnotT_Obj *a, const char *name);
std::string attr_str(AnnotT_Obj *a, const char *name);
/* Stores "text" lines with the handlers (as the text dialog would). */
int text_set(AnnotT_Obj *a, const std::string &lines_nl, int mode = 15);

} // namespace annot_test

#endif
