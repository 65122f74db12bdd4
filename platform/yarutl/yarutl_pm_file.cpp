/*
** This is the implementation of the file form of a sampled function
** (docs/parameter-function-file.md): its portable-table values written
** into an open file and read back, each refusal with its reason, and the
** modulation curve and density files of one function each, and the
** planes of an antenna pattern file.
*/
#include "yarutl_pm.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char *const kPackage = "yarutl";
// The first value of the file form, written and compared through this one constant. Changing it
// makes the reader refuse the files already written.
const char *const kTag = "parameter function";
// The writer stores this number and the reader takes 1 up to it. Raising it means that
// function_read must still understand the lower versions.
constexpr int kVersion = 1;

/* Why a function did not read, or "" when it did. */
struct Reader {
    // Borrowed: the caller opens and closes it.
    KelT_File *file;
    std::string why;

    // Returns false so that a reader can refuse and give its reason in one statement. The first
    // reason is kept, as the one nearest the cause.
    bool fail(const char *reason) {
        if (why.empty()) why = reason;
        return false;
    }
    bool integer(int *v, const char *what) {
        return Kel_File_Ptbl_Read_Int(file, v) == 1 || fail(what);
    }
    /* A double that must be a finite number. */
    bool number(double *v, const char *what) {
        // The finite test runs only after a successful read, so *v is not looked at when nothing
        // was stored in it.
        return (Kel_File_Ptbl_Read_Double(file, v) == 1 && std::isfinite(*v)) || fail(what);
    }
};

bool impulse_read(Reader &r, PmT_Function *f) {
    // Both numbers are read and checked in a local record, so a refused impulse allocates nothing
    // and adds nothing to the list.
    PmT_Impulse imp{};
    if (!r.number(&imp.x, "an impulse's abscissa is no finite number") ||
        !r.number(&imp.area, "an impulse's area is no finite number"))
        return false;
    if (!(imp.area > 0)) return r.fail("an impulse's area is not above 0");
    // The list is made with the first impulse, so a function without impulses keeps a null
    // pointer.
    if (!f->impulses && !(f->impulses = Kel_Ll_Create())) return r.fail("no memory");
    auto *rec = static_cast<PmT_Impulse *>(Kel_Alloc_Memory(sizeof(PmT_Impulse)));
    // A record that did not get into the list is freed here. The list and its earlier records
    // already belong to f and are released by pm_function_read_from_file.
    if (!rec || Kel_Ll_Append_Tail(f->impulses, rec) != 1) {
        Kel_Free_Memory(rec);
        return r.fail("no memory");
    }
    *rec = imp;
    return true;
}

// Reads the values in exactly the order pm_function_write_to_file puts them, so the two must
// change together. On false, f may be partly filled, and the caller releases its contents.
bool function_read(Reader &r, PmT_Function *f) {
    char tag[64];
    int version = 0;
    if (Kel_File_Ptbl_Read_String(r.file, tag, sizeof tag) != 1 || std::strcmp(tag, kTag) != 0)
        return r.fail("not a parameter function (its first line is not the tag)");
    if (!r.integer(&version, "no version")) return false;
    // A higher version is refused before anything else is read, since the layout after it is
    // unknown.
    if (version > kVersion) return r.fail("written by a later release (a newer version)");
    if (version < 1) return r.fail("an unknown version");
    if (Kel_File_Ptbl_Read_String(r.file, f->name, sizeof f->name) != 1)
        return r.fail("no name, or a name longer than 127 characters");
    if (!r.number(&f->x_min, "x_min is no finite number") ||
        !r.number(&f->x_spacing, "x_spacing is no finite number") ||
        !r.number(&f->y_min, "y_min is no finite number") ||
        !r.number(&f->y_max, "y_max is no finite number"))
        return false;
    if (!(f->x_spacing > 0)) return r.fail("x_spacing is not above 0");
    if (!(f->y_min < f->y_max)) return r.fail("y_min is not below y_max");
    int count = 0;
    double *values = nullptr;
    if (Kel_File_Ptbl_Read_Double_Array(r.file, &count, &values) != 1)
        return r.fail("the samples do not read (a count beyond the file, or a bad value)");
    // The array goes to f before it is checked, so that each refusal below leaves it where the
    // caller's cleanup finds it.
    f->values = values;
    f->num_samples = count;
    if (count < 1) return r.fail("no sample");
    if (count > PMC_FUNCTION_SAMPLES_MAX) return r.fail("more samples than a function holds");
    for (int i = 0; i < count; i++)
        if (!std::isfinite(values[i])) return r.fail("a sample is no finite number");
    int impulses = 0;
    if (!r.integer(&impulses, "no impulse count")) return false;
    // Without this test a negative count would skip the loop and pass as a function without
    // impulses.
    if (impulses < 0) return r.fail("a negative impulse count");
    /* Each impulse is read as it comes: a count the file does not hold
    ** ends at its end, having taken no more than the lines it has. */
    for (int i = 0; i < impulses; i++)
        if (!impulse_read(r, f)) return false;
    return true;
}

// Shared by the function reader and by the check for trailing text, so both refusals carry the
// same heading. A null source prints as an empty name.
void refusal_print(const char *source, const std::string &why) {
    Kel_Error_Print(2, kPackage, "Parameter function does not read:", source ? source : "",
                    why.c_str());
}

} // namespace

/* The reader's rules, in its order and with its reasons. */
extern "C" const char *pm_function_write_refusal(const PmT_Function *f) {
    // A rule added to function_read must be added here as well, or a file could be written that
    // does not read back. The reasons are string literals, which the caller must not free.
    if (!f) return "no function";
    using std::isfinite;
    if (!isfinite(f->x_min)) return "x_min is no finite number";
    if (!isfinite(f->x_spacing)) return "x_spacing is no finite number";
    if (!isfinite(f->y_min)) return "y_min is no finite number";
    if (!isfinite(f->y_max)) return "y_max is no finite number";
    if (!(f->x_spacing > 0)) return "x_spacing is not above 0";
    if (!(f->y_min < f->y_max)) return "y_min is not below y_max";
    // Samples count only when the array exists, so a null values pointer gives "no sample"
    // whatever num_samples says.
    const int n = f->values ? f->num_samples : 0;
    if (n < 1) return "no sample";
    if (n > PMC_FUNCTION_SAMPLES_MAX) return "more samples than a function holds";
    for (int i = 0; i < n; i++)
        if (!isfinite(f->values[i])) return "a sample is no finite number";
    const KelT_Ll_Desc *imp = f->impulses;
    for (int i = 0; imp && i < imp->count; i++) {
        const auto *p = static_cast<const PmT_Impulse *>(imp->items[i]);
        if (!isfinite(p->x)) return "an impulse's abscissa is no finite number";
        if (!isfinite(p->area)) return "an impulse's area is no finite number";
        if (!(p->area > 0)) return "an impulse's area is not above 0";
    }
    return nullptr;
}

extern "C" int pm_function_write_to_file(KelT_File *file, const PmT_Function *f) {
    // The refusal is tested here too, for callers that write into a file they opened themselves.
    // It comes before the first value, so a refused function leaves the file's position alone.
    if (!file || !f || pm_function_write_refusal(f)) return -1;
    const int n = f->values ? f->num_samples : 0;
    const KelT_Ll_Desc *imp = f->impulses;
    // The order of this chain is the file form. It stops at the first write that fails, and the
    // impulse loop is then skipped through ok.
    bool ok = Kel_File_Ptbl_Write_String(file, kTag) == 1 &&
              Kel_File_Ptbl_Write_Int(file, kVersion) == 1 &&
              Kel_File_Ptbl_Write_String(file, f->name) == 1 &&
              Kel_File_Ptbl_Write_Double(file, f->x_min) == 1 &&
              Kel_File_Ptbl_Write_Double(file, f->x_spacing) == 1 &&
              Kel_File_Ptbl_Write_Double(file, f->y_min) == 1 &&
              Kel_File_Ptbl_Write_Double(file, f->y_max) == 1 &&
              Kel_File_Ptbl_Write_Double_Array(file, n, f->values) == 1 &&
              Kel_File_Ptbl_Write_Int(file, imp ? imp->count : 0) == 1;
    for (int i = 0; ok && imp && i < imp->count; i++) {
        const auto *p = static_cast<const PmT_Impulse *>(imp->items[i]);
        ok = Kel_File_Ptbl_Write_Double(file, p->x) == 1 &&
             Kel_File_Ptbl_Write_Double(file, p->area) == 1;
    }
    return ok ? 1 : -1;
}

extern "C" int pm_function_read_from_file(KelT_File *file, PmT_Function *f, const char *source) {
    if (!file || !f) return -1;
    // Cleared without releasing, so f must hold nothing on entry. The cleanup after a failure then
    // frees only what this read allocated.
    f->values = nullptr;
    f->num_samples = 0;
    f->impulses = nullptr;
    Reader r{file, ""};
    if (function_read(r, f)) return 1;
    pm_function_contents_free(f);
    refusal_print(source, r.why);
    return -1;
}

extern "C" int pm_function_read(int kind, const char *name, PmT_Function *f, int lock_flag,
                                int *lock) {
    if (!name || !f) return -1;
    // The read overwrites f->name with the name stored in the file. If name points there, the
    // messages, the final name and the lock would otherwise use the wrong text.
    const std::string chosen = name; /* it may be the function's own name */
    if (Kel_Tfile_Exists(kind, chosen.c_str()) != 1) {
        Kel_Error_Print(2, kPackage, "Parameter function file not found:", chosen.c_str(),
                        nullptr);
        return -1;
    }
    KelT_File *file = Kel_Tfile_Open(KELC_TFILE_READ, kind, chosen.c_str(), nullptr, 0);
    if (!file) return -1;
    int rc = pm_function_read_from_file(file, f, chosen.c_str());
    char rest[8];
    // Only a result of 0 counts as the end of the file. The text itself is not used, so a few
    // bytes are enough.
    if (rc == 1 && Kel_File_Read_Line(file, rest, sizeof rest) != 0) {
        // The function itself was read successfully, so its contents have to be released here.
        pm_function_contents_free(f);
        refusal_print(chosen.c_str(), "text after the function");
        rc = -1;
    }
    Kel_File_Close(file);
    if (rc != 1) return -1;
    // The name the file was opened by replaces the one stored inside it, cut to 127 characters if
    // longer.
    std::snprintf(f->name, sizeof f->name, "%s", chosen.c_str());
    // The lock is tried only after the whole file was accepted, so a failed read leaves *lock
    // alone. Failing to get it does not fail the read: *lock becomes 0 and f stays filled.
    if (lock_flag == 1 && lock && Kel_Tfile_Lock(kind, chosen.c_str(), lock) != 1) *lock = 0;
    return 1;
}

extern "C" int pm_function_write(int kind, const char *name, const PmT_Function *f, int options,
                                 int *lock) {
    (void)options;
    if (!name || !f) return -1;
    /* Refused before the file is opened: what the reader would refuse is
    ** never written, and the old file stays as it was. */
    if (const char *why = pm_function_write_refusal(f)) {
        Kel_Error_Print(2, kPackage, "Parameter function not written:", name, why);
        return -1;
    }
    KelT_File *file = Kel_Tfile_Open(KELC_TFILE_WRITE, kind, name, lock, 0);
    if (!file) return -1;
    if (pm_function_write_to_file(file, f) != 1) {
        // Aborted rather than closed, because closing is the step that completes a write and would
        // put a partial function in place of the old file.
        Kel_File_Abort(file);
        Kel_Error_Print(2, kPackage, "Parameter function not written:", name, nullptr);
        return -1;
    }
    // The write can still fail at the close, so its result decides the return value.
    return Kel_File_Close(file) == 1 ? 1 : -1;
}

extern "C" int pm_pat_model_read_from_file(KelT_File *file, int *num_planes,
                                           PmT_Function **planes) {
    if (!num_planes || !planes) return -1;
    *num_planes = 0;
    *planes = nullptr;
    if (!file) return -1;
    // Returns -1 so that each refusal is a single return statement.
    auto refuse = [](const std::string &why) {
        Kel_Error_Print(2, kPackage, "Antenna pattern does not read:", why.c_str(), nullptr);
        return -1;
    };
    int n = 0;
    if (Kel_File_Ptbl_Read_Int(file, &n) != 1) return refuse("no plane count");
    if (n < 1) return refuse("a plane count below 1");
    // Bounded before the allocation, so a damaged count cannot ask for a huge array.
    if (n > PMC_PAT_PLANES_MAX) return refuse("more planes than a pattern holds");
    // The records come zero-filled, so all n can be released even when reading stops at an early
    // plane.
    PmT_Function *array = pm_function_array_alloc(n);
    if (!array) return refuse("no memory");
    // For N = 4 this is 45: each plane must hold 8 samples, at 0 to 315 degrees. The comparison
    // below is exact, so a file's spacing must be the very double that this division gives.
    const double spacing = 180.0 / n;
    std::string why;
    // Stops at the first plane with a reason. A plane that does not read has then been reported
    // twice: in detail under its "plane i" source, and once more for the pattern.
    for (int i = 0; i < n && why.empty(); i++) {
        const std::string source = "plane " + std::to_string(i);
        PmT_Function &f = array[i];
        if (pm_function_read_from_file(file, &f, source.c_str()) != 1)
            why = source + " does not read";
        else if (f.num_samples != 2 * n)
            why = source + " does not hold twice as many samples as there are planes";
        else if (f.x_min != 0.0)
            why = source + " does not start at 0";
        else if (f.x_spacing != spacing)
            why = source + " is not spaced 180 / N";
    }
    char rest[8];
    // Looked at only when all planes passed, since after a failure the file's position is
    // somewhere inside a plane.
    if (why.empty() && Kel_File_Read_Line(file, rest, sizeof rest) != 0)
        why = "text after the last plane";
    if (!why.empty()) {
        // The outputs are still 0 and null here. They are set only once nothing more can fail, and
        // the caller then owns the array and frees it with pm_mem_plane_array_free.
        pm_mem_plane_array_free(array, n);
        return refuse(why);
    }
    *num_planes = n;
    *planes = array;
    return 1;
}
