/*
** The computations of the Graph Operations dialog: the mean of every group
** of a statistic's values that share one abscissa (the same time in
** several runs), with its confidence interval at the graph's level.
*/
#include <algorithm>
#include <numeric>
#include <vector>

#include "an_int.h"

void an_zoneops_calc_ci(AnT_Vector *vector, int level) {
    KEL_FN("an_zoneops_calc_ci");
    if (!vector) return;
    level = std::clamp(level, 0, KELC_CONFIDENCE_LEVELS - 1);
    const VeT_Vector &d = vector->data;
    struct Group {
        double x, mean, width;
    };
    std::vector<Group> groups;
    for (int i = 0; d.ordinates && i < d.length;) {
        const double t = Ve_X(&d, i);
        int j = i;
        while (j + 1 < d.length && Ve_X(&d, j + 1) == t) j++;
        int n = 0;
        double sum = 0, squares = 0;
        for (int k = i; k <= j; k++) {
            const double v = d.ordinates[k];
            if (!Ve_Is_Ordinary(v)) continue;
            n++;
            sum += v;
            squares += v * v;
        }
        Group g{t, d.ordinates[j], -1.0};
        if (n >= 2) {
            g.mean = sum / n;
            /* One pass over the values: equal values can leave it a hair
            ** below 0, which is 0. */
            const double variance = std::max(0.0, squares / (n - 1) - g.mean * g.mean * n / (n - 1));
            double bounds[2 * KELC_CONFIDENCE_LEVELS];
            if (Kel_Na_Confidence_Intvls(n, g.mean, variance, bounds) == 1)
                g.width = bounds[2 * level + 1] - bounds[2 * level];
        }
        groups.push_back(g);
        i = j + 1;
    }
    /* In abscissa order, each width staying with its group (a statistic
    ** out of time order gives its groups in the order met). */
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group &a, const Group &b) { return a.x < b.x; });
    const int count = static_cast<int>(groups.size());
    Kel_Unimem_Free(vector->ci_widths);
    vector->ci_widths = nullptr;
    vector->ci_computed = 0;
    VeT_Vector &ci = vector->ci_data;
    Ve_Free(&ci);
    if (count > 0) {
        auto *widths = static_cast<double *>(Kel_Catmem_Alloc(KelI_Obtype_Double, count * sizeof(double)));
        if (!widths || Ve_Alloc_Entries(&ci, count) != 1 || Ve_Time_Prepare(&ci, 1) != 1) {
            Kel_Unimem_Free(widths);
            Ve_Free(&ci);
            return;
        }
        for (int g = 0; g < count; g++) {
            ci.abscissae[g] = groups[g].x;
            ci.ordinates[g] = groups[g].mean;
            widths[g] = groups[g].width;
        }
        vector->ci_widths = widths;
        Ve_Set_Extrema(&ci);
    }
    vector->ci_computed = 1;
    vector->ci_level_computed = level;
}
