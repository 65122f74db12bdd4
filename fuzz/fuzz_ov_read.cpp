/*
** libFuzzer target of the results-file reader: any bytes are written as an
** output vector file and opened.  A refused file must leave a reason in an
** error print; in a file that opens, a growth study's period must be a
** length, and every element is walked (names, paths, annotations,
** children; a path split at its last name joins again) and its vector
** built, which must hold as many entries as it says, and its points read
** alone, as a pass reading ahead reads them; nothing may crash,
** leak or read out of bounds.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "yarutl_ov.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string path = fuzz::work_dir() + "/input.ov";
    fuzz::file_put(path, data, size);
    OvT_File *f = Ov_File_Open_Path(path.c_str());
    if (!f) {
        if (KelX_Error_Count() == 0) abort();
    } else {
        /* A study's period reads as the reader checked it. */
        const double period = Ov_File_Trend_Time_Delta_Get(f);
        if (!(period >= 0 && std::isfinite(period)) || (Ov_File_Trend_Collated_Get(f) & ~1)) abort();
        OvT_Element *root = Ov_File_Root_Element_Get(f);
        int n = Ov_File_Element_Descendant_Count_Get(root);
        char path_text[65 * 512], annotation[OvC_Text_Max + 1];
        VeT_Vector v;
        Ve_Init(&v);
        for (int i = 0; i < n; i++) {
            OvT_Element *e = Ov_File_Element_Descendant_Get_At(root, i);
            if (!e || !Ov_File_Element_Descendant_Is(e, root)) abort();
            if (Ov_File_Element_Path_Determine(e, path_text, sizeof path_text) != 1) abort();
            if (Ov_File_Element_Find(f, path_text) == nullptr) abort();
            /* A path splits into its parent and last name and joins again
            ** (a path of empty names or brackets may split elsewhere). */
            const std::string whole = path_text;
            const bool plain = whole.find_first_of("[]") == std::string::npos && whole.find("..") == std::string::npos &&
                               (whole.empty() || (whole.front() != '.' && whole.back() != '.'));
            std::string parent(sizeof path_text, '\0'), child(sizeof path_text, '\0'), joined(sizeof path_text, '\0');
            if (Ov_File_Path_Parent_Path_Get(path_text, parent.data(), parent.size()) != 1 ||
                Ov_File_Path_Child_Name_Get(path_text, child.data(), child.size()) != 1 ||
                Ov_File_Path_Concatenate(parent.c_str(), child.c_str(), joined.data(), joined.size()) != 1 ||
                (plain && std::string(joined.c_str()) != whole))
                abort();
            Ov_File_Element_Annotation_Determine(e, annotation);
            Ov_File_Element_Valid_Vector_Has(e, 30);
            const int built = Ov_File_Element_Vector_Build(e, &v);
            if (built == 1 && v.length > 0 && !v.ordinates) abort();
            /* The points alone, read ahead as a pass reads them, are the
            ** whole build's. */
            const int count = Ov_File_Element_Point_Count_Get(e);
            if (count >= 0 && count <= 4096) {
                std::string y(sizeof(double) * size_t(count + 1), '\0'), x(y);
                double start = 0, step = 0;
                int explicit_x = 0;
                Ov_File_Read_Ahead_Set(f, 1);
                const int got = Ov_File_Element_Points_Read(e, reinterpret_cast<double *>(y.data()),
                                                            reinterpret_cast<double *>(x.data()), count, &start,
                                                            &step, &explicit_x);
                Ov_File_Read_Ahead_Set(f, 0);
                if (got >= 0 && (got != count || built != 1 || got != v.length)) abort();
            }
            Ve_Free(&v);
        }
        Ov_File_Close(f);
    }
    fuzz::clear_logs();
    return 0;
}
