/*
** The test kit's results vectors (header only, for the tests of the
** libraries that link the vector stand-in): the special values, point
** lists with their comparison and print, and vectors made from them.
*/
#ifndef NME_TESTKIT_VE_H
#define NME_TESTKIT_VE_H

#include <ostream>
#include <utility>
#include <vector>

#include "ve.h"

namespace tk {

constexpr double PINF = VeC_Plus_Inf;
constexpr double MINF = VeC_Minus_Inf;
constexpr double UNDEF = VeC_Undefined;
constexpr double EOD = VeC_End_Of_Data;
inline const double NC = VeC_Not_Computed;

struct Pts {
    std::vector<double> x, y;
    bool operator==(const Pts &o) const { return x == o.x && y == o.y; }
};

inline std::ostream &operator<<(std::ostream &os, const Pts &p) {
    os << "{";
    for (size_t i = 0; i < p.y.size(); i++) os << (i ? ", " : "") << "(" << p.x[i] << ", " << p.y[i] << ")";
    return os << "}";
}

/* Points at abscissae 0, 1, 2, ... */
inline Pts at_index(std::vector<double> y) {
    Pts p;
    for (size_t i = 0; i < y.size(); i++) p.x.push_back(static_cast<double>(i));
    p.y = std::move(y);
    return p;
}

/* vec (its points released first) holds the points with explicit
** abscissae, its extrema set. */
inline void vec_fill(VeT_Vector *vec, const Pts &p) {
    Ve_Free(vec);
    if (!p.y.empty()) {
        Ve_Alloc_Entries(vec, static_cast<int>(p.y.size()));
        Ve_Time_Prepare(vec, 1);
        for (size_t i = 0; i < p.y.size(); i++) {
            vec->abscissae[i] = p.x[i];
            vec->ordinates[i] = p.y[i];
        }
    }
    Ve_Set_Extrema(vec);
}

/* A new vector record holding the points. */
inline VeT_Vector *vec_of(const Pts &p) {
    VeT_Vector *v = Ve_Create();
    vec_fill(v, p);
    return v;
}

inline Pts points_of(const VeT_Vector *v) {
    Pts p;
    for (int i = 0; i < v->length; i++) {
        p.x.push_back(Ve_X(v, i));
        p.y.push_back(v->ordinates[i]);
    }
    return p;
}

} // namespace tk

#endif /* NME_TESTKIT_VE_H */
