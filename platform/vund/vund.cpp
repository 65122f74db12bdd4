/*
** Orbit conversion stand-in: reads the ephemeris points of an STK orbit
** file and writes them as an orbit file of our own format (docs/orbit-file.md).
*/
#include "vund.h"

#include <stdio.h>

#include <string>
#include <vector>

#include "kel.h"

namespace {

struct Point {
    double t, x, y, z;
};

const char *const kPackage = "STK orbit conversion";

/* The point of a line that begins with four numbers; false for a header
** or comment line. */
bool point_parse(const char *line, Point *p) {
    char word[4][128];
    if (sscanf(line, "%127s %127s %127s %127s", word[0], word[1], word[2], word[3]) != 4)
        return false;
    double *v[] = {&p->t, &p->x, &p->y, &p->z};
    for (int i = 0; i < 4; i++) {
        if (!Kel_Str_Is_Double_Strict(word[i])) return false;
        *v[i] = Kel_Str_To_Double(word[i]);
    }
    return true;
}

} // namespace

extern "C" int Orb_Stk_Orbit_File_To_Telvo_Convert(const char *stk_path, const char *orbit_name) {
    if (!stk_path || !orbit_name || Kel_Tfile_Name_Valid(orbit_name) != 1) return -1;
    KelT_File *in = Kel_File_Open_Path(stk_path);
    if (!in) return -1; /* the open printed why */
    std::vector<Point> points;
    char line[4096];
    int r;
    while ((r = Kel_File_Read_Line(in, line, sizeof line)) != 0) {
        Point p;
        if (r == 1 && point_parse(line, &p)) points.push_back(p);
    }
    Kel_File_Abort(in);
    if (points.empty()) {
        Kel_Error_Print(2, kPackage, "No ephemeris point in STK file", stk_path, nullptr);
        return -1;
    }
    char base[1024];
    if (Kel_File_Base_Name_Get(stk_path, base, sizeof base) != 1) base[0] = '\0';
    std::string text =
        "orbit 1\nsource " + std::string(base) + "\npoints " + std::to_string(points.size()) + "\n";
    for (const Point &p : points) {
        char num[4][KELC_NUM_TEXT_SIZE];
        text += std::string(Kel_Str_From_Double(p.t, num[0])) + " " +
                Kel_Str_From_Double(p.x, num[1]) + " " + Kel_Str_From_Double(p.y, num[2]) + " " +
                Kel_Str_From_Double(p.z, num[3]) + "\n";
    }
    if (Kel_Tfile_Write(VUNDC_ORBIT_FILE_KIND, orbit_name, text.data(), text.size(), nullptr) != 1)
        return -1; /* the write printed why; an old file stays */
    return 1;
}
