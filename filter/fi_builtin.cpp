/*
** The built-in filters: the dispatcher that binds an element's parameters
** and inputs and runs its kind's operation, the shared progress report,
** and the filters that work point by point.
*/
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fi_int.h"
#include "zor.h"

using fi::flip;
using fi::is_inf;
using fi::is_marker;
using fi::is_ordinary;
using fi::is_special;
using fi::result_alloc;

extern "C" {
// Indexed by kind number, in the same order as FiI_Builtin_Exec_Funcs: the two entries of 2 stand
// at positions 2 and 3, the sum and the product. The dispatcher's slots array holds two vectors,
// so a kind with three inputs would need that array enlarged as well.
const int FiI_Builtin_Num_Inputs[FiC_Builtin_Count] = {1, 1, 2, 2, 1, 1, 1, 1, 1, 1,
                                                       1, 1, 1, 1, 1, 1, 1, 1, 1};
// Shared by all runs: fi_builtin_execute sets it anew from the length of the first input before it
// calls an operation.
int FiI_Builtin_Update_Int = 1000000;
char FiI_Builtin_Exec_Msg[64];
}

/* ------------------------------------------------------------------------
** Shared pieces
*/
bool fi::result_alloc(VeT_Vector *ov, int n) {
    // On success the caller may write n ordinates and n abscissae directly, and may lower
    // ov->length afterwards if it used fewer points.
    if (Ve_Alloc_Entries(ov, n) != 1 || Ve_Time_Prepare(ov, 1) != 1) {
        // Both failures end here, so a vector whose ordinates were allocated but whose abscissae
        // were not is released too.
        Ve_Free(ov);
        /* The run goes on with an empty result, but never in silence. */
        std::string count = std::to_string(n);
        Kel_Error_Print(2, "Filter", "Insufficient memory for a result of", count.c_str(),
                        "points.");
        return false;
    }
    return true;
}

// Turns i of m points into a whole percentage, rounded down: 5 of 20 shows "25 per cent
// processed". An m of 0 shows 0 instead of dividing by it.
void fi::progress_report(int64_t i, int64_t m) {
    /* 64 bits: i * 100 leaves 32 bits past 21 million points. */
    std::snprintf(FiI_Builtin_Exec_Msg, sizeof FiI_Builtin_Exec_Msg, "%d per cent processed",
                  static_cast<int>(m > 0 ? i * 100 / m : 0));
    Hux_Indicator_Release(FiI_Builtin_Exec_Msg);
}

namespace {

/* A parameter's value; dflt when the object does not hold it. */
double param_get(ObjT_Object *obj, const char *name, double dflt) {
    // The default also stands for a null object and for a failed lookup, whatever the lookup may
    // have left in value.
    double value = dflt;
    if (obj == nullptr || obj_attr_get(nullptr, obj, name, &value) != 1) return dflt;
    return value;
}

/* The result starts as a copy of the input (its abscissa keeps its form). */
bool result_clone(const VeT_Vector *in, VeT_Vector *ov) {
    // Unlike result_alloc, a failed copy prints no message here; the caller sees false and leaves
    // the result empty.
    if (Ve_Clone(in, ov) != 1) {
        Ve_Free(ov);
        return false;
    }
    return true;
}

/* The result of the reciprocal of in: one or more points per input point,
** at most three. */
void reciprocal_into(const VeT_Vector *in, VeT_Vector *ov) {
    // Only a zero can give more than one point. It becomes an infinity with the sign of the
    // neighbouring values, and where the sign changes across it, an infinity on each side of an
    // undefined point. The inputs 2, 0, -4 give 0.5, plus infinity, undefined, minus infinity,
    // -0.25. Room for 3 * n points covers an input made of such zeros.
    int n = in->length;
    if (n == 0 || !result_alloc(ov, 3 * n)) return;
    const double *y = in->ordinates;
    double *oy = ov->ordinates, *ox = ov->abscissae;
    // k and last live outside the loop body, so they carry over from one range of points to the
    // next; the points must therefore be visited in ascending order.
    int k = 0;                   /* points written */
    double last = VeC_Undefined; /* ordinate of the last point written */
    fi::progress_loop(n, [&](int from, int to) {
        for (int j = from; j < to; j++) {
            double v = y[j], x = Ve_X(in, j);
            // Every point made from one input point shares its abscissa x, so a zero's three
            // points stand at the same place.
            auto put = [&](double value) {
                ox[k] = x;
                oy[k++] = value;
                last = value;
            };
            // The common case comes first: a nonzero value strictly between the infinities needs
            // none of the tests on neighbours below.
            if (v != 0.0 && v < VeC_Plus_Inf && v > -VeC_Plus_Inf) {
                put(1.0 / v);
                continue;
            }
            // The next ordinate helps to choose the sign of an infinity only if it is itself
            // ordinary and nonzero; otherwise next is 0 and is not consulted.
            bool next_usable = j + 1 < n && is_ordinary(y[j + 1]) && y[j + 1] != 0.0;
            double next = next_usable ? y[j + 1] : 0.0;
            if (is_marker(v)) {
                put(v);
            } else if (is_inf(v)) {
                put(0.0);
            } else if (v != 0.0) {
                // Reached by a value outside the range tested above that is neither a marker nor
                // an infinity.
                put(1.0 / v);
            } else if (is_ordinary(last) && last != 0.0) {
                // The approach side is known from the last point written. Its sign is that of the
                // input before the zero, since a reciprocal keeps the sign.
                bool up = last > 0;
                put(up ? VeC_Plus_Inf : VeC_Minus_Inf);
                if (next_usable) {
                    if ((next > 0) != up) {
                        put(VeC_Undefined);
                        put(next > 0 ? VeC_Plus_Inf : VeC_Minus_Inf);
                    }
                } else {
                    // With no usable value after the zero, the curve is broken here. The undefined
                    // point also becomes last, so a second zero in a row takes its sign from the
                    // value after it: 2, 0, 0, 4 gives 0.5, plus infinity, undefined, plus
                    // infinity, 0.25.
                    put(VeC_Undefined);
                }
            } else {
                // No usable value before the zero, as at the first point, so the sign comes from
                // the next value alone; with neither, the point is undefined.
                put(next_usable ? (next > 0 ? VeC_Plus_Inf : VeC_Minus_Inf) : VeC_Undefined);
            }
        }
    });
    // Cut back from the 3 * n points allocated to those written.
    ov->length = k;
}

/* The adder and the multiplier: the value of one aligned pair, neither
** being the end of data nor undefined nor not computed. */
double sum_value(double a, double b) {
    // Opposite infinities have no sum; otherwise an infinity absorbs the other operand, so plus
    // infinity and -5 give plus infinity.
    if (is_inf(a)) return is_inf(b) && b != a ? VeC_Undefined : a;
    if (is_inf(b)) return b;
    return a + b;
}

double prod_value(double a, double b) {
    // Infinity times zero has no value. A negative partner turns the sign, also when it is
    // infinite: two minus infinities give plus infinity.
    if (is_inf(a)) return b == 0.0 ? VeC_Undefined : (b < 0 ? flip(a) : a);
    if (is_inf(b)) return a == 0.0 ? VeC_Undefined : (a < 0 ? flip(b) : b);
    return a * b;
}

// Runs a two-input filter: both inputs are brought onto common abscissae, then combine is applied
// to each pair. An empty input does not empty the result, which is then a copy of the other input,
// for the product as well as for the sum.
template <class Combine> void pairwise(VeT_Vector **vp, VeT_Vector *ov, Combine combine) {
    const VeT_Vector *a = vp[0], *b = vp[1];
    if (a->length == 0) {
        result_clone(b, ov);
        return;
    }
    if (b->length == 0) {
        result_clone(a, ov);
        return;
    }
    // Working copies that belong to this function; each way out from here on has to free both.
    VeT_Vector aa, bb;
    Ve_Init(&aa);
    Ve_Init(&bb);
    // The extra point is for the closing end of data. An empty alignment must stop here, because
    // the end of the function reads the abscissa at m - 1.
    if (Ve_Allign(a, b, &aa, &bb) != 1 || aa.length == 0 || !result_alloc(ov, aa.length + 1)) {
        Ve_Free(&aa);
        Ve_Free(&bb);
        return;
    }
    int m = aa.length, k = 0;
    fi::progress_loop(m, [&](int from, int to) {
        for (int i = from; i < to; i++) {
            double x = aa.ordinates[i], y = bb.ordinates[i];
            // Pairs with an end of data are dropped without advancing k, so the result holds just
            // one such marker, the one appended after the loop.
            if (x == VeC_End_Of_Data || y == VeC_End_Of_Data) continue;
            ov->abscissae[k] = aa.abscissae[i];
            if (x == VeC_Undefined || x == VeC_Not_Computed) ov->ordinates[k++] = x;
            else if (y == VeC_Undefined || y == VeC_Not_Computed) ov->ordinates[k++] = y;
            else ov->ordinates[k++] = combine(x, y);
        }
    });
    ov->abscissae[k] = aa.abscissae[m - 1];
    ov->ordinates[k++] = VeC_End_Of_Data;
    ov->length = k;
    Ve_Free(&aa);
    Ve_Free(&bb);
}

/* A copy of the input whose ordinary ordinates go through f (the others
** stay), with progress. */
template <class F> void map_ordinary(const VeT_Vector *in, VeT_Vector *ov, F f) {
    // An empty input or a failed copy leaves the result empty, and f is never called.
    if (in->length == 0 || !result_clone(in, ov)) return;
    double *y = ov->ordinates;
    fi::progress_loop(ov->length, [&](int from, int to) {
        for (int i = from; i < to; i++)
            if (is_ordinary(y[i])) y[i] = f(y[i]);
    });
}

} // namespace

/* ------------------------------------------------------------------------
** Pointwise filters
*/
extern "C" void fi_builtin_exec_gain(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    double k = param_get(obj, "gain", 1.0);
    if (in->length == 0 || !result_clone(in, ov)) return;
    double *y = ov->ordinates;
    int n = ov->length;
    // A gain that is itself a marker gives no value to multiply by, so the result keeps the
    // input's points with each ordinate undefined.
    if (is_marker(k)) {
        for (int i = 0; i < n; i++) y[i] = VeC_Undefined;
        return;
    }
    if (is_inf(k)) {
        for (int i = 0; i < n; i++) y[i] = y[i] == 0.0 ? VeC_Undefined : k;
        return;
    }
    /* What an infinity becomes under an ordinary gain. */
    double to_plus = k < 0 ? VeC_Minus_Inf : (k == 0 ? VeC_Undefined : VeC_Plus_Inf);
    // Both replacements are fixed before the loop, since they depend on the gain alone. A gain of
    // -2 swaps the two infinities; a gain of 0 makes both undefined.
    double to_minus = k < 0 ? VeC_Plus_Inf : (k == 0 ? VeC_Undefined : VeC_Minus_Inf);
    fi::progress_loop(n, [&](int from, int to) {
        for (int i = from; i < to; i++) {
            double v = y[i];
            if (v < VeC_Plus_Inf && v > -VeC_Plus_Inf) y[i] = v * k;
            else if (v == VeC_Plus_Inf) y[i] = to_plus;
            else if (v == VeC_Minus_Inf) y[i] = to_minus;
            else if (!is_marker(v)) y[i] = v * k;
        }
    });
}

extern "C" void fi_builtin_exec_recip(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    reciprocal_into(vp[0], ov);
}

extern "C" void fi_builtin_exec_sum(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    pairwise(vp, ov, sum_value);
}

extern "C" void fi_builtin_exec_prod(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    pairwise(vp, ov, prod_value);
}

extern "C" void fi_builtin_exec_exp(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    double p = param_get(obj, "exponent", 1.0);
    int n = in->length;
    // A marker as exponent yields an empty result, not a vector of undefined points.
    if (n == 0 || is_marker(p)) return;
    VeT_Vector recip;
    Ve_Init(&recip);
    const VeT_Vector *src = in;
    // A negative power is taken as the positive power of the reciprocal: with exponent -2, the
    // input 4 becomes 0.25 and then 0.0625. Minus infinity is replaced by name, not by negation.
    if (p < 0) {
        reciprocal_into(in, &recip);
        src = &recip;
        p = p == VeC_Minus_Inf ? VeC_Plus_Inf : -p;
    }
    // The reciprocal writes at least one point for each input point, so a shorter one means that
    // its allocation failed.
    if (src->length < n || !result_alloc(ov, n)) {
        Ve_Free(&recip);
        return;
    }
    /* -inf to a whole power: the sign follows the power's parity. */
    double minus_inf_value = VeC_Undefined;
    // The range is tested before the conversion because converting a double that does not fit an
    // int is undefined behaviour. Exponent 3 sends minus infinity to minus infinity, 2 sends it to
    // plus infinity, and 2.5 leaves it undefined.
    if (p >= -2147483648.0 && p <= 2147483647.0) {
        int whole = static_cast<int>(p);
        if (whole == p) minus_inf_value = whole % 2 == 0 ? VeC_Plus_Inf : VeC_Minus_Inf;
    }
    fi::progress_loop(n, [&](int from, int to) {
        for (int i = from; i < to; i++) {
            double y = src->ordinates[i], r;
            if (is_marker(y)) r = y;
            else if (p == 0.0) r = 1.0;
            else if (y == VeC_Plus_Inf) r = VeC_Plus_Inf;
            else if (y == VeC_Minus_Inf) r = minus_inf_value;
            else if (p == VeC_Plus_Inf) r = y > 0 ? VeC_Plus_Inf : (y == 0 ? 0.0 : VeC_Undefined);
            else {
                /* The OS layer's power: a value it cannot form (a negative
                ** base to a broken power, an overflow) is undefined. */
                r = Kel_Pow(y, p);
                if (!std::isfinite(r)) r = VeC_Undefined;
            }
            ov->abscissae[i] = Ve_X(src, i);
            ov->ordinates[i] = r;
        }
    });
    Ve_Free(&recip);
}

extern "C" void fi_builtin_exec_log(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    int n = in->length;
    if (n == 0 || !result_alloc(ov, n)) return;
    fi::progress_loop(n, [&](int from, int to) {
        for (int i = from; i < to; i++) {
            double y = in->ordinates[i];
            ov->abscissae[i] = Ve_X(in, i);
            // Markers are passed on before the sign test, so that they are not taken for numbers.
            // Zero and negative values have no logarithm and become undefined; 1000 gives 3.
            if (is_marker(y) || y == VeC_Plus_Inf) ov->ordinates[i] = y;
            else if (y <= 0) ov->ordinates[i] = VeC_Undefined;
            else ov->ordinates[i] = std::log10(y);
        }
    });
}

extern "C" void fi_builtin_exec_delay(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    double d = param_get(obj, "delay", 0.0);
    if (in->length == 0 || is_special(d) || !result_clone(in, ov)) return;
    // The copy keeps the input's form of abscissa, so the abscissae are prepared before the loop
    // changes them in place. A delay of 0.5 moves a point from 2 to 2.5 and leaves its ordinate
    // alone.
    if (Ve_Time_Prepare(ov, 0) != 1) {
        Ve_Free(ov);
        return;
    }
    double *x = ov->abscissae;
    fi::progress_loop(ov->length, [&](int from, int to) {
        for (int i = from; i < to; i++) x[i] += d;
    });
}

extern "C" void fi_builtin_exec_window(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    double lo = param_get(obj, "min_time", 0.0), hi = param_get(obj, "max_time", 1e100);
    if (in->length == 0) return;
    // Bounds given in the wrong order are exchanged: 8 and 3 select the same window as 3 and 8.
    if (lo > hi) std::swap(lo, hi);
    if (Ve_Truncate_MinMax(in, ov, lo, hi) != 1) Ve_Free(ov);
}

extern "C" void fi_builtin_exec_shift(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov) {
    double d = param_get(obj, "shift", 0.0);
    // A special shift gives an empty result. With an ordinary one, infinities and markers in the
    // input stay as they are.
    if (is_special(d)) return;
    map_ordinary(vp[0], ov, [d](double y) { return y + d; });
}

extern "C" void fi_builtin_exec_limit(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    double lo = param_get(obj, "min_val", -2e100), hi = param_get(obj, "max_val", 1e100);
    if (in->length == 0 || is_marker(lo) || is_marker(hi) || !result_clone(in, ov)) return;
    double *y = ov->ordinates;
    // Markers are skipped but infinities are clamped: with limits 0 and 10, -3 becomes 0 and plus
    // infinity becomes 10.
    fi::progress_loop(ov->length, [&](int from, int to) {
        for (int i = from; i < to; i++) {
            if (is_marker(y[i])) continue;
            if (y[i] < lo) y[i] = lo;
            else if (y[i] > hi) y[i] = hi;
        }
    });
}

extern "C" void fi_builtin_exec_value(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    double v = param_get(obj, "value", 0.0);
    double t = ZorE_Value_Notch_Filter_Tolerance;
    int kept = 0;
    // Counts the points that survive, to size the result exactly. The copying pass below must use
    // the same test, or k could run past the allocation. A point exactly at the tolerance is
    // dropped.
    for (int i = 0; i < in->length; i++) kept += std::fabs(in->ordinates[i] - v) > t;
    if (kept == 0 || !result_alloc(ov, kept)) return;
    int k = 0;
    for (int i = 0; i < in->length; i++)
        if (std::fabs(in->ordinates[i] - v) > t) {
            ov->abscissae[k] = Ve_X(in, i);
            ov->ordinates[k++] = in->ordinates[i];
        }
}

extern "C" void fi_builtin_exec_abscissa(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    int n = in->length;
    // One point more than the input, for the end of data that repeats the last abscissa.
    if (n == 0 || !result_alloc(ov, n + 1)) return;
    fi::progress_loop(n, [&](int from, int to) {
        for (int i = from; i < to; i++) {
            double x = Ve_X(in, i);
            ov->abscissae[i] = x;
            ov->ordinates[i] = x;
        }
    });
    ov->abscissae[n] = Ve_X(in, n - 1);
    ov->ordinates[n] = VeC_End_Of_Data;
}

/* ------------------------------------------------------------------------
** Parameters and the dispatcher
*/
extern "C" int fi_elem_type_from_name(const char *name) {
    // Null and unknown names both give the macro kind, so this value does not show that such a
    // macro exists. "mean" is accepted as another name for "average".
    if (name == nullptr) return FiC_Macro_Kind;
    if (std::strcmp(name, "mean") == 0) name = "average";
    for (int k = 0; k < FiC_Builtin_Count; k++)
        if (std::strcmp(name, FiI_Builtin_Names[k]) == 0) return k;
    return FiC_Macro_Kind;
}

extern "C" int fi_builtin_params_set(ObjT_Object *obj, int type) {
    if (type < 0 || type >= FiC_Builtin_Count) return -1;
    /* The object library fills the parameter definitions with the object
    ** table; asking for one of their rows makes sure it has. */
    static const bool built = obj_attr_def_array_get(6) != nullptr;
    (void)built;
    const FiT_Builtin_Param_Desc &desc = FiI_Builtin_Params[type];
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (list == nullptr) return -1;
    int result = 1;
    // A row that cannot be copied is dropped and turns the result to -1, but the loop goes on and
    // the object still receives the other rows.
    for (int i = 0; i < desc.count; i++) {
        AttrT_Def *copy = obj_attr_def_create(0);
        if (copy == nullptr || obj_attr_def_transfer(&desc.defs[i], copy, 0) < 0 ||
            Kel_Ll_Append_Tail(list, copy) < 0) {
            obj_attr_def_destroy(copy);
            result = -1;
        }
    }
    if (obj_object_update(obj, list, nullptr, 0, 0) < 0) result = -1;
    // The list holds copies made above, not the shared table rows, so they are destroyed here
    // whether or not the update succeeded.
    for (int i = 0; i < list->count; i++)
        obj_attr_def_destroy(static_cast<AttrT_Def *>(list->items[i]));
    Kel_Ll_Destroy(list);
    return result;
}

namespace {

int dispatch_fail(const char *text) {
    Hux_Msg(3, text, "Try recompiling filter model.", "Execution failed.");
    return -1;
}

} // namespace

// Takes over the contents of both lists on every path, so the caller must not use them afterwards.
// It returns 1 with outv_ptr filled, or -1 with outv_ptr untouched. The order matters: the
// parameter definitions are set first, then the given values, then the check for values still
// unset.
extern "C" int fi_builtin_execute(ObjT_Object *obj_ptr, int type, KelT_Ll_Desc *inv_ll_ptr,
                                  KelT_Ll_Desc *param_ll_ptr, FiT_Exec_Outv *outv_ptr) {
    KEL_FN("fi_builtin_execute");
    if (type < 0 || type >= FiC_Builtin_Count) {
        fi_exec_param_list_free(param_ll_ptr);
        fi_exec_invec_list_free(inv_ll_ptr);
        return dispatch_fail("Mismatch in number of inputs to submodel.");
    }
    fi_builtin_params_set(obj_ptr, type);

    /* Each parameter cell is applied and released in turn. */
    while (param_ll_ptr->count > 0) {
        // The cell leaves the list before it is used, so the list release on the error path below
        // cannot free it a second time.
        auto *cell = static_cast<FiT_Exec_Param *>(Kel_Ll_Delete_Position(param_ll_ptr, 0));
        // The status is kept so that the cell can be freed before the outcome is examined. Later
        // failures release only the inputs, the parameter list being empty by then.
        int status = obj_attr_set(nullptr, obj_ptr, cell->name, 0, cell->value);
        Kel_Free_Memory(cell->name);
        Kel_Free_Memory(cell);
        if (status != 1) {
            fi_exec_param_list_free(param_ll_ptr);
            fi_exec_invec_list_free(inv_ll_ptr);
            return dispatch_fail("Parameter name mismatch occurred.");
        }
    }

    KelT_Ll_Desc *promoted = Kel_Ll_Create();
    // Only the number of parameters still without a value is needed; the definitions collected
    // with it are released at once.
    int unset = promoted ? obj_attrdef_promoted_get(obj_ptr, promoted, nullptr, nullptr) : 0;
    for (int i = 0; promoted && i < promoted->count; i++)
        obj_attr_def_free_contents(static_cast<AttrT_Def *>(promoted->items[i]));
    Kel_Ll_Destroy(promoted);
    if (unset > 0) {
        fi_exec_invec_list_free(inv_ll_ptr);
        return dispatch_fail("Required parameters remain unset.");
    }

    int inputs = FiI_Builtin_Num_Inputs[type];
    if (inv_ll_ptr->count != inputs) {
        fi_exec_invec_list_free(inv_ll_ptr);
        return dispatch_fail("Mismatch in number of inputs to submodel.");
    }
    // The count matches, each number is in range and none may repeat, so after the loop every slot
    // the operation reads is filled. For a sum, "input 0" and "input 1" pass in either order,
    // while "input 0" twice is refused.
    VeT_Vector *slots[2] = {nullptr, nullptr};
    for (int i = 0; i < inv_ll_ptr->count; i++) {
        auto *cell = static_cast<FiT_Exec_Inv *>(inv_ll_ptr->items[i]);
        int number = -1;
        /* A number outside the kind's inputs would leave a slot empty that
        ** the operation reads: refused like a name without a number. */
        if (std::sscanf(cell->name, "input %d", &number) != 1 || number < 0 || number >= inputs) {
            fi_exec_invec_list_free(inv_ll_ptr);
            return dispatch_fail("Mismatch in submodel input name.");
        }
        if (slots[number] != nullptr) {
            fi_exec_invec_list_free(inv_ll_ptr);
            return dispatch_fail("Multiple specifications of a single input.");
        }
        // The slot only borrows the vector, which still belongs to the cell in the input list.
        slots[number] = cell->vec->vector;
    }

    VeT_Vector *result = Ve_Create();
    FiT_Exec_Vec *shared = result ? fi_exec_vec_create(result) : nullptr;
    if (shared == nullptr) {
        Ve_Destroy(result);
        fi_exec_invec_list_free(inv_ll_ptr);
        Kel_Error_Print(2, "Filter", "Insufficient memory to create object.", nullptr, nullptr);
        return -1;
    }
    // A tenth of the first input's length, so 5000 points give 500. Up to 100 points the interval
    // is far longer than the input.
    FiI_Builtin_Update_Int = slots[0]->length <= 100 ? 1000000 : slots[0]->length / 10;
    // Operations return nothing: one that runs out of memory leaves the result empty, and the run
    // still counts as a success.
    FiI_Builtin_Exec_Funcs[type](obj_ptr, slots, result);
    // Not earlier, because the operation reads the input vectors through slots.
    fi_exec_invec_list_free(inv_ll_ptr);

    outv_ptr->dest_elem_id = -1;
    outv_ptr->vec = shared;
    Ve_Set_Extrema(result);
    return 1;
}

extern "C" {
// The position is the kind number that fi_elem_type_from_name returns, so the order must agree
// with FiI_Builtin_Names, FiI_Builtin_Params and FiI_Builtin_Num_Inputs; a new kind needs an entry
// at the same place in each.
const FiT_Builtin_Exec_Func FiI_Builtin_Exec_Funcs[FiC_Builtin_Count] = {
    fi_builtin_exec_gain,     fi_builtin_exec_recip,   fi_builtin_exec_sum,
    fi_builtin_exec_prod,     fi_builtin_exec_exp,     fi_builtin_exec_log,
    fi_builtin_exec_avg_time, fi_builtin_exec_avg_mov, fi_builtin_exec_deriv,
    fi_builtin_exec_integ,    fi_builtin_exec_delay,   fi_builtin_exec_window,
    fi_builtin_exec_shift,    fi_builtin_exec_limit,   fi_builtin_exec_glitch,
    fi_builtin_exec_value,    fi_builtin_exec_mean,    fi_builtin_exec_abscissa,
    fi_builtin_exec_summation};
}
