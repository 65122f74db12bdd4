/*
** Model utilities, output vector section: the reader of results files
** (header, element table and names checked at open; each element's
** arrays read when its vector is built, straight into the vector) and
** their writer.  The format: docs/output-vector-file.md.
*/
#include "yarutl_ov.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Reads and writes binary results files: a header, a table of fixed-size element records forming a
// tree, a string area, then arrays of doubles. Opening checks the header, texts and records and
// links the tree; arrays are read when a vector or its points are asked for, from the open
// descriptor or from a detached copy in memory. The writer gathers elements and cloned vectors and
// lays them out in one buffer, with the array offsets counted ahead. Collation joins both halves,
// copying several files' trees under one root. Elements belong to their file and end with it.
const char *const kPackage = "ov";
constexpr int kFileKind = 29;
constexpr char kMagic[8] = {'O', 'V', 'E', 'C', 'F', 'I', 'L', 'E'};
constexpr uint32_t kVersion = 1;
// Byte places in the header: magic 0, version 8, element count 12, table offset 16, string area
// offset 24 and size 32, start date 40, start time 48. A text is stored as a 32-bit offset into
// the string area followed by a 32-bit length.
constexpr size_t kHeaderSize = 64;
/* Version 2 adds the growth study's period to the header: a file of a
** collated study, or one that names its period, is written in it. */
constexpr uint32_t kVersionStudy = 2;
// The study flags (byte 56) and period unit (byte 60) lie within the first 64 bytes; the period
// length at byte 64 is what needs the longer header.
constexpr size_t kHeaderSizeStudy = 80;
constexpr uint32_t kStudyCollated = 1;
// Byte places in a record: parent 0, type 4, name 8, annotation 16, dictionary name 24, entry
// count 32, series bits 36, six 32-bit fields from 40, six doubles from 64, array offset 112.
// element_take and writer_bytes both spell these places out as numbers, so a change to the layout
// must be made in both.
constexpr size_t kElementSize = 128;
// Stored as the parent of the root. Being the largest 32-bit value, it also fails the test that a
// parent comes before its child.
constexpr uint32_t kNoParent = 0xFFFFFFFFu;
/* Elements nest at most this deep below the root: hierarchical names of
** subnets, nodes, modules, groups, statistics and tags. */
constexpr int kDepthMax = 64;
/* Series bits of an element: explicit abscissae, compliance series,
** summary series. */
constexpr uint32_t kSeriesX = 1, kSeriesCompliance = 2, kSeriesSummary = 4;

/* ------------------------------------------------------------------------
** Little-endian fields
*/
uint32_t get_u32(const unsigned char *p) {
    // Each byte is widened before its shift, since a plain int shifted by 24 could run into the
    // sign bit. Bytes 01 02 00 00 give 1 + 2 * 256 = 513 on a host of either byte order, and p
    // needs no alignment.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t get_u64(const unsigned char *p) { return get_u32(p) | uint64_t(get_u32(p + 4)) << 32; }
int32_t get_i32(const unsigned char *p) { return static_cast<int32_t>(get_u32(p)); }
double get_f64(const unsigned char *p) { return std::bit_cast<double>(get_u64(p)); }

void put_u32(std::string &b, size_t at, uint32_t v) {
    // Overwrites bytes in place and does not grow b, so b must already reach at + 4.
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<char>(v >> (8 * i));
}
void put_u64(std::string &b, size_t at, uint64_t v) {
    put_u32(b, at, static_cast<uint32_t>(v));
    put_u32(b, at + 4, static_cast<uint32_t>(v >> 32));
}
void put_f64(std::string &b, size_t at, double v) { put_u64(b, at, std::bit_cast<uint64_t>(v)); }

/* Doubles as stored (little-endian) into host order, in place. */
void doubles_from_file(double *a, size_t n) {
    // A little-endian host already has the right bytes. Elsewhere the eight bytes of a value are
    // read before the result is stored over them, which is what lets this work in place.
    if constexpr (std::endian::native == std::endian::little) return;
    for (size_t i = 0; i < n; i++) a[i] = std::bit_cast<double>(get_u64(reinterpret_cast<unsigned char *>(a + i)));
}

/* A rolling hash of paths: the hash of "a.b" follows from that of "a". */
constexpr uint64_t kHashBase = 1099511628211ull;
struct Hash_Part {
    uint64_t hash = 0, power = 1; /* of the text, and kHashBase^length */
};
// Each byte enters as c + 1, so that a leading zero byte still counts, and the arithmetic wraps
// modulo 2^64. The text "a" (byte 97) gives hash 98 and power kHashBase.
Hash_Part hash_text(std::string_view s) {
    Hash_Part h;
    for (unsigned char c : s) {
        h.hash = h.hash * kHashBase + c + 1;
        h.power *= kHashBase;
    }
    return h;
}
// Moves head up by the length of tail and adds the hash of tail. The hash 98 of "a" joined with
// ".b" gives 98 * kHashBase^2 + 47 * kHashBase + 99, exactly what hashing "a.b" in one go gives. A
// head of 0 stands for the empty text.
uint64_t hash_join(uint64_t head, std::string_view tail) {
    Hash_Part t = hash_text(tail);
    return head * t.power + t.hash;
}

// The vector fields of one element record. offset is the byte place of the first array in the
// file; the others follow it without gaps.
struct Vector_Info {
    uint32_t count = 0, series = 0;
    int32_t time_units = 0, vector_type = 0, draw_style = 0, stored[2] = {0, 0}, thresh_kind = 0;
    double upper = VeC_Unset, lower = VeC_Unset, thresh_value = 0, compliance = 0, start = 0,
           step = 0;
    uint64_t offset = 0;
    std::string dict;
};

// Counts the arrays stored for a vector: the ordinates, one more for abscissae, two for compliance
// (totals and violations) and three for the summary. Explicit abscissae with a summary make 1 + 1
// + 3 = 5; the most is 7.
size_t series_count(uint32_t series) {
    return 1 + ((series & kSeriesX) ? 1 : 0) + ((series & kSeriesCompliance) ? 2 : 0) +
           ((series & kSeriesSummary) ? 3 : 0);
}

/* The source record a build attaches: the element it came from. */
struct Vector_Source {
    uint32_t element;
};

} // namespace

// A node of the tree, held by value in its file's elements vector. The file, parent and child
// pointers own nothing and point into that file, so the vector must not be resized once elements
// are linked.
struct OvT_Element {
    OvT_File *file;
    uint32_t index;
    int type;
    int depth;
    OvT_Element *parent;
    std::string name, annotation;
    bool has_vector;
    Vector_Info vec;
    // Hash of the dotted path below the root. The root has 0, because its name takes no part in
    // paths.
    uint64_t path_hash;
    std::vector<OvT_Element *> children;
    std::unique_ptr<std::vector<OvT_Element *>> descendants; /* made on first use */
};

// An open results file with its checked tree. Its bytes come from fd or, once that is -1, from
// detached; read_at makes the choice, so the callers above it need not know which.
struct OvT_File {
    std::string name, path;
    int fd = -1;               /* -1 once detached */
    std::string detached;      /* the whole file once detached */
    struct stat st {};         /* the file as opened */
    std::string strings;       /* the string area */
    std::string start_date, start_time;
    int collated = 0, period_unit = 0;
    double period_length = 0;
    std::vector<OvT_Element> elements;
    std::unordered_multimap<uint64_t, OvT_Element *> by_path; /* made on first find */
    /* While a pass over many statistics reads ahead (Ov_File_Read_Ahead_Set),
    ** its small reads come out of the last block read (their vectors lie
    ** one after the other): one read a block, not one a vector.  Outside a
    ** pass every read goes to the file, so a file changed in place reads
    ** as it is now.  Like the index above it is made as the file is read,
    ** so a file is read by one thread at a time. */
    bool read_ahead = false;
    // Mutable because reads take the file as const and still have to refill the block.
    mutable std::vector<char> window;
    mutable uint64_t window_at = 0;
};

namespace {

/* ------------------------------------------------------------------------
** Reading
*/
bool pread_all(int fd, char *p, size_t size, uint64_t offset) {
    // pread may return less than asked, so the loop goes on from where it stopped and repeats an
    // interrupted call. Reaching the end of the file early counts as a failure. A size of 0
    // succeeds without a system call.
    while (size > 0) {
        ssize_t got = ::pread(fd, p, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        size -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

/* Reads below this size go through the file's block of kWindow bytes. */
constexpr size_t kWindowRead = 16u << 10, kWindow = 256u << 10;

bool read_at(const OvT_File *f, void *to, size_t size, uint64_t offset) {
    if (f->fd < 0) {
        // Compared by subtraction, as offset + size could wrap around. The first test makes sure
        // that the subtraction itself does not.
        if (offset > f->detached.size() || size > f->detached.size() - offset) return false;
        std::memcpy(to, f->detached.data() + offset, size);
        return true;
    }
    const uint64_t file_size = static_cast<uint64_t>(f->st.st_size);
    // A piece that runs past the size recorded at open also takes the direct way, which keeps
    // file_size - offset below from wrapping and leaves the failure to pread.
    if (!f->read_ahead || size == 0 || size > kWindowRead || offset > file_size || size > file_size - offset)
        return pread_all(f->fd, static_cast<char *>(to), size, offset);
    // An empty window can hold no piece, since size is above 0 here; window_at therefore need not
    // be reset when a block fails to read.
    if (offset < f->window_at || offset + size > f->window_at + f->window.size()) {
        // The block starts at the wanted piece and stops at the end of the file: at offset 900,000
        // of a 1,000,000-byte file it is 100,000 bytes, not 262,144. It is at least as long as the
        // piece, which is at most 16 KiB and fits in the rest of the file.
        const size_t block = static_cast<size_t>(std::min<uint64_t>(kWindow, file_size - offset));
        f->window.resize(block);
        if (!pread_all(f->fd, f->window.data(), block, offset)) {
            f->window.clear(); /* the piece alone, as it would be read without the block */
            return pread_all(f->fd, static_cast<char *>(to), size, offset);
        }
        f->window_at = offset;
    }
    std::memcpy(to, f->window.data() + (offset - f->window_at), size);
    return true;
}

/* A text of the string area: false when it lies outside, is too long or
** holds a NUL or bad UTF-8; why names the fault. */
bool string_get(const OvT_File *f, const unsigned char *at, const char *what, std::string *out,
                std::string &why) {
    uint32_t off = get_u32(at), len = get_u32(at + 4);
    if (len > OvC_Text_Max) {
        why = std::string(what) + " is longer than " + std::to_string(OvC_Text_Max) + " bytes";
        return false;
    }
    if (off > f->strings.size() || len > f->strings.size() - off) {
        why = std::string(what) + " lies outside the string area";
        return false;
    }
    std::string_view s(f->strings.data() + off, len);
    // Must come before the UTF-8 check, which gets a C string and would see just the part before a
    // NUL.
    if (s.find('\0') != std::string_view::npos) {
        why = std::string(what) + " holds a NUL byte";
        return false;
    }
    out->assign(s);
    if (!Kel_Str_Utf8_Valid(out->c_str())) {
        why = std::string(what) + " is not UTF-8";
        return false;
    }
    return true;
}

/* Checks and takes one element record; "" or the reason. */
std::string element_take(OvT_File *f, uint32_t i, const unsigned char *r, uint64_t file_size) {
    // Records must be taken in index order: the depth and path hash of the parent are read here
    // and have to be final by then.
    OvT_Element &e = f->elements[i];
    e.file = f;
    e.index = i;
    uint32_t parent = get_u32(r);
    e.type = get_i32(r + 4);
    std::string why;
    if (i == 0) {
        if (parent != kNoParent) return "the root has a parent";
        if (e.type != OvC_Elem_Root) return "the first element is not the root (type 1)";
        e.parent = nullptr;
        e.depth = 0;
    } else {
        if (e.type < OvC_Elem_Object || e.type > OvC_Elem_Report)
            return "unknown type " + std::to_string(e.type) + " (2 to 5)";
        // Because a parent has a smaller index than its child, following parent links always ends
        // at element 0. The upward walks over the tree rely on this to finish.
        if (parent >= i)
            return "its parent " + (parent == kNoParent ? std::string("(none)") : std::to_string(parent)) +
                   " does not come before it (a second root, a cycle or elements out of order)";
        e.parent = &f->elements[parent];
        e.depth = e.parent->depth + 1;
        if (e.depth > kDepthMax)
            return "it lies deeper than " + std::to_string(kDepthMax) + " levels";
    }
    if (!string_get(f, r + 8, "the name", &e.name, why) ||
        !string_get(f, r + 16, "the annotation", &e.annotation, why) ||
        !string_get(f, r + 24, "the dictionary name", &e.vec.dict, why))
        return why;
    if (i > 0 && e.name.empty()) return "the name is empty";
    Vector_Info &v = e.vec;
    v.count = get_u32(r + 32);
    v.series = get_u32(r + 36);
    v.time_units = get_i32(r + 40);
    v.vector_type = get_i32(r + 44);
    v.draw_style = get_i32(r + 48);
    v.stored[0] = get_i32(r + 52);
    v.stored[1] = get_i32(r + 56);
    v.thresh_kind = get_i32(r + 60);
    v.upper = get_f64(r + 64);
    v.lower = get_f64(r + 72);
    v.thresh_value = get_f64(r + 80);
    v.compliance = get_f64(r + 88);
    v.start = get_f64(r + 96);
    v.step = get_f64(r + 104);
    v.offset = get_u64(r + 112);
    for (double d : {v.upper, v.lower, v.thresh_value, v.compliance, v.start, v.step})
        if (!std::isfinite(d)) return "a figure of its vector is not a finite number";
    if (v.series & ~(kSeriesX | kSeriesCompliance | kSeriesSummary))
        return "unknown series bits " + std::to_string(v.series);
    if (v.vector_type < VeC_Type_Standard || v.vector_type > VeC_Type_Summary)
        return "unknown vector type " + std::to_string(v.vector_type) + " (0 to 2)";
    if (v.vector_type == VeC_Type_Summary && !(v.series & kSeriesSummary))
        return "a summary vector without its summary series";
    if (v.thresh_kind < VeC_Thresh_None || v.thresh_kind > VeC_Thresh_Le)
        return "unknown threshold kind " + std::to_string(v.thresh_kind) + " (0 to 4)";
    // Counts are handed out as int by the functions that read points and build vectors.
    if (v.count > INT32_MAX) return "more entries than a vector holds";
    e.has_vector = e.type == OvC_Elem_Statistic || e.type == OvC_Elem_Report;
    if (!e.has_vector && (v.count != 0 || v.series != 0))
        return "an element of type " + std::to_string(e.type) + " holds a vector";
    if (e.has_vector && v.count > 0) {
        // Computed in 64 bits: the largest case, 2147483647 * 8 * 7, is about 1.2e11 and cannot
        // overflow. For 100 entries with abscissae, 100 * 8 * 2 = 1600 bytes must lie between the
        // offset and the end of the file.
        uint64_t bytes = uint64_t(v.count) * 8u * series_count(v.series);
        if (v.offset > file_size || bytes > file_size - v.offset)
            return "its " + std::to_string(v.count) + " entries lie beyond the end of the file";
    }
    // A child of the root starts its path with no dot before it; a deeper element adds "." and its
    // name to the parent's hash. The result equals the hash of the full path text, which is what a
    // lookup computes.
    e.path_hash = !e.parent ? 0
                  : e.parent->parent ? hash_join(hash_join(e.parent->path_hash, "."), e.name)
                                     : hash_join(0, e.name);
    // Records arrive in index order, so children stay in file order.
    if (e.parent) e.parent->children.push_back(&e);
    return "";
}

/* Opens and checks; "" or the reason (f then holds what it got). */
std::string file_read(OvT_File *f) {
    /* A FIFO or a device is refused before its open could wait or its
    ** reads go on for ever. */
    char refused[256];
    f->fd = Kel_File_Open_Regular(f->path.c_str(), Kel_Tfile_Read_Max(kFileKind), nullptr,
                                  refused, sizeof refused);
    if (f->fd < 0) return refused;
    if (::fstat(f->fd, &f->st) != 0) return std::strerror(errno);
    const uint64_t size = static_cast<uint64_t>(f->st.st_size);
    // The first 64 bytes are read before the version is known; the other 16 are fetched once it
    // turns out to be 2.
    unsigned char h[kHeaderSizeStudy] = {};
    if (size < kHeaderSize || !read_at(f, h, kHeaderSize, 0))
        return "shorter than its 64-byte header";
    if (std::memcmp(h, kMagic, sizeof kMagic) != 0) return "not an output vector file (no OVECFILE)";
    uint32_t version = get_u32(h + 8);
    if (version != kVersion && version != kVersionStudy)
        return "version " + std::to_string(version) +
               " is not known (this reader reads versions 1 and 2)";
    const size_t header = version == kVersionStudy ? kHeaderSizeStudy : kHeaderSize;
    if (version == kVersionStudy) {
        if (size < header || !read_at(f, h + kHeaderSize, header - kHeaderSize, kHeaderSize))
            return "shorter than its 80-byte header";
        const uint32_t flags = get_u32(h + 56);
        if (flags & ~kStudyCollated) return "unknown study flags " + std::to_string(flags);
        const double length = get_f64(h + 64);
        if (!std::isfinite(length) || length < 0)
            return "the study's period length is not a finite number of at least 0";
        f->collated = (flags & kStudyCollated) ? 1 : 0;
        f->period_unit = static_cast<int32_t>(get_u32(h + 60));
        f->period_length = length;
    }
    uint32_t count = get_u32(h + 12);
    uint64_t table = get_u64(h + 16), strings = get_u64(h + 24), strings_size = get_u64(h + 32);
    if (count == 0) return "no elements (a file holds at least its root)";
    // The table has one allowed place, so what remains after the header is the room for records.
    // The header is known to fit by now, so size - header cannot wrap. Three elements need 3 * 128
    // = 384 bytes, hence a version 1 file of at least 448.
    if (table != header) return "the element table does not follow the header";
    if (uint64_t(count) * kElementSize > size - header)
        return "its " + std::to_string(count) + " elements need " +
               std::to_string(uint64_t(count) * kElementSize) + " bytes past the header, the file holds " +
               std::to_string(size - header);
    if (strings > size || strings_size > size - strings) return "the string area lies beyond the end of the file";
    // The size was just held against the file's own, so a damaged header cannot ask for more
    // memory than the file is long. The strings are loaded ahead of the elements, whose names are
    // looked up in them.
    f->strings.resize(strings_size);
    if (!read_at(f, f->strings.data(), strings_size, strings)) return "read error";
    std::string why;
    if (!string_get(f, h + 40, "the start date", &f->start_date, why) ||
        !string_get(f, h + 48, "the start time", &f->start_time, why))
        return why;
    std::vector<unsigned char> records(size_t(count) * kElementSize);
    if (!read_at(f, records.data(), records.size(), table)) return "read error";
    // Sized once for the whole table: element_take stores pointers into this vector, and growing
    // it later would leave them dangling.
    f->elements.resize(count);
    for (uint32_t i = 0; i < count; i++) {
        why = element_take(f, i, records.data() + size_t(i) * kElementSize, size);
        if (!why.empty()) return "element " + std::to_string(i) + ": " + why;
    }
    return "";
}

void refuse(const std::string &name, const std::string &why) {
    Kel_Error_Print(2, kPackage, "Output vector file does not read:", name.c_str(), why.c_str());
}

/* 1 when the element's path is exactly path. */
bool path_is(const OvT_Element *e, std::string_view path) {
    // Compares from the last name back to the root, because a name may itself hold dots and the
    // text alone does not say where to split. The path "a.b" fits both an element "b" below "a"
    // and a top-level element named "a.b". The root fits the empty path.
    while (e && e->parent) {
        std::string_view n = e->name;
        if (path.size() < n.size() || path.substr(path.size() - n.size()) != n) return false;
        path.remove_suffix(n.size());
        e = e->parent;
        if (e->parent) {
            if (path.empty() || path.back() != '.') return false;
            path.remove_suffix(1);
        }
    }
    return path.empty();
}

void descendants_make(const OvT_Element *e) {
    auto list = std::make_unique<std::vector<OvT_Element *>>();
    // The stack is filled in reverse so that the first child is popped first. This gives parents
    // before their children, siblings in file order: with A (holding A1 and A2) and B, the list is
    // A, A1, A2, B.
    std::vector<OvT_Element *> stack(e->children.rbegin(), e->children.rend());
    while (!stack.empty()) {
        OvT_Element *c = stack.back();
        stack.pop_back();
        list->push_back(c);
        stack.insert(stack.end(), c->children.rbegin(), c->children.rend());
    }
    // The list is a cache kept behind a const element. It is moved in when complete, so an
    // allocation failure on the way leaves the element without a list rather than with part of
    // one.
    const_cast<OvT_Element *>(e)->descendants = std::move(list);
}

} // namespace

/* ------------------------------------------------------------------------
** Files
*/
extern "C" OvT_File *Ov_File_Open_Path(const char *path) {
    if (!path) return nullptr;
    auto *f = new (std::nothrow) OvT_File;
    if (!f) return nullptr;
    f->name = f->path = path;
    std::string why;
    // Loading allocates by the sizes found in the file. A failed allocation becomes an ordinary
    // reason here instead of an exception passing through the C interface.
    try {
        why = file_read(f);
    } catch (const std::bad_alloc &) {
        why = "out of memory";
    }
    if (!why.empty()) {
        refuse(f->name, why);
        // Closes the descriptor too, if loading got as far as opening it.
        Ov_File_Close(f);
        return nullptr;
    }
    return f;
}

extern "C" OvT_File *Ov_File_Open(const char *name) {
    char path[4096];
    if (!name || Kel_Tfile_Path_Get(kFileKind, name, path, sizeof path) != 1) {
        refuse(name ? name : "(none)", "no such results file in the model directories");
        return nullptr;
    }
    OvT_File *f = Ov_File_Open_Path(path);
    // Set after opening, so errors printed while opening show the full path and later ones show
    // the model name.
    if (f) f->name = name;
    return f;
}

extern "C" void Ov_File_Close(OvT_File *file) {
    if (!file) return;
    if (file->fd >= 0) ::close(file->fd);
    delete file;
}

extern "C" int Ov_File_Exists(const char *name) { return Kel_Tfile_Exists(kFileKind, name) == 1; }
extern "C" const char *Ov_File_Name_Get(const OvT_File *file) { return file ? file->name.c_str() : ""; }

extern "C" const char *Ov_File_Start_Date_Get(const OvT_File *file) {
    return file ? file->start_date.c_str() : "";
}
extern "C" const char *Ov_File_Start_Time_Get(const OvT_File *file) {
    return file ? file->start_time.c_str() : "";
}
extern "C" int Ov_File_Trend_Collated_Get(const OvT_File *file) {
    return file ? file->collated : 0;
}
extern "C" int Ov_File_Trend_Time_Units_Get(const OvT_File *file) {
    return file ? file->period_unit : 0;
}
extern "C" double Ov_File_Trend_Time_Delta_Get(const OvT_File *file) {
    return file ? file->period_length : 0.0;
}

extern "C" int Ov_File_Changed(const OvT_File *file) {
    // A detached file no longer reads from the disk, so changes there do not concern it.
    if (!file || file->fd < 0) return 0;
    struct stat now {};
    // A path that can no longer be examined counts as changed.
    if (::stat(file->path.c_str(), &now) != 0) return 1;
    // Device and inode show a file that was replaced under the same path; size and modification
    // time show one rewritten in place.
    return now.st_dev != file->st.st_dev || now.st_ino != file->st.st_ino ||
           now.st_size != file->st.st_size || now.st_mtim.tv_sec != file->st.st_mtim.tv_sec ||
           now.st_mtim.tv_nsec != file->st.st_mtim.tv_nsec;
}

extern "C" int Ov_File_Detach(OvT_File *file) {
    if (!file) return -1;
    if (file->fd < 0) return 1;
    std::string all;
    try {
        all.resize(static_cast<size_t>(file->st.st_size));
    } catch (const std::bad_alloc &) {
        return -1;
    }
    // fd is still open here, so this reads the file itself. When it fails, the file stays attached
    // and usable as before.
    if (!read_at(file, all.data(), all.size(), 0)) return -1;
    // The copy must be in place before fd becomes -1, as read_at turns to it on that sign alone.
    file->detached = std::move(all);
    ::close(file->fd);
    file->fd = -1;
    return 1;
}

/* ------------------------------------------------------------------------
** Elements
*/
extern "C" OvT_Element *Ov_File_Root_Element_Get(OvT_File *file) {
    return file && !file->elements.empty() ? &file->elements[0] : nullptr;
}

extern "C" OvT_Element *Ov_File_Element_Find(OvT_File *file, const char *path) {
    if (!file || !path) return nullptr;
    // The index is built once, on the first lookup, and holds pointers into elements. Several
    // elements may share a key, through equal paths or colliding hashes.
    if (file->by_path.empty())
        for (OvT_Element &e : file->elements) file->by_path.emplace(e.path_hash, &e);
    std::string_view p(path);
    // Joining to a head of 0 hashes the path as it stands, in the form the elements carry. An
    // empty path gives 0 and so finds the root.
    auto range = file->by_path.equal_range(hash_join(0, p));
    OvT_Element *found = nullptr; /* the first in file order */
    // A hash match is only a candidate, so the path is compared in full. The lowest index is
    // picked explicitly because the order within a multimap range is not file order.
    for (auto it = range.first; it != range.second; ++it)
        if (path_is(it->second, p) && (!found || it->second->index < found->index)) found = it->second;
    return found;
}

extern "C" int Ov_File_Element_Type_Get(const OvT_Element *e) { return e ? e->type : 0; }

extern "C" const char *Ov_File_Element_Name_Get(const OvT_Element *e) { return e ? e->name.c_str() : ""; }

extern "C" OvT_Element *Ov_File_Element_Parent_Get(const OvT_Element *e) { return e ? e->parent : nullptr; }
extern "C" OvT_File *Ov_File_Element_File_Get(const OvT_Element *e) { return e ? e->file : nullptr; }
extern "C" int Ov_File_Element_Child_Count_Get(const OvT_Element *e) {
    return e ? static_cast<int>(e->children.size()) : 0;
}
extern "C" OvT_Element *Ov_File_Element_Child_Get_At(const OvT_Element *e, int i) {
    return e && i >= 0 && static_cast<size_t>(i) < e->children.size() ? e->children[size_t(i)] : nullptr;
}
extern "C" int Ov_File_Element_Descendant_Count_Get(const OvT_Element *e) {
    if (!e) return 0;
    if (!e->descendants) descendants_make(e);
    return static_cast<int>(e->descendants->size());
}
extern "C" OvT_Element *Ov_File_Element_Descendant_Get_At(const OvT_Element *e, int i) {
    // A null element has a count of 0, so it fails this test before e is followed. The call also
    // makes the list that the next line uses.
    if (i < 0 || i >= Ov_File_Element_Descendant_Count_Get(e)) return nullptr;
    return (*e->descendants)[size_t(i)];
}
extern "C" int Ov_File_Element_Is_Leaf(const OvT_Element *e) { return e && e->children.empty(); }
extern "C" int Ov_File_Element_Descendant_Is(const OvT_Element *e, const OvT_Element *ancestor) {
    if (!e || !ancestor) return 0;
    // Starts at the parent, so an element is not its own descendant.
    for (const OvT_Element *p = e->parent; p; p = p->parent)
        if (p == ancestor) return 1;
    return 0;
}
extern "C" int Ov_File_Element_Time_Units_Get(const OvT_Element *e) {
    return e && e->has_vector ? e->vec.time_units : 0;
}

extern "C" int Ov_File_Element_Annotation_Determine(const OvT_Element *e, char *annotation) {
    if (annotation) annotation[0] = '\0';
    if (!e || e->annotation.empty() || !annotation) return 0;
    // No buffer size is passed: the caller must provide OvC_Text_Max + 1 bytes. Loading refuses
    // longer annotations, which is what bounds this copy.
    std::memcpy(annotation, e->annotation.data(), e->annotation.size());
    annotation[e->annotation.size()] = '\0';
    return 1;
}

extern "C" int Ov_File_Element_Path_Determine(const OvT_Element *e, char *path, size_t size) {
    if (!path || size == 0) return -1;
    path[0] = '\0';
    if (!e) return -1;
    size_t need = 0;
    // Adds up the names and one dot for each element whose parent is not the root. The names
    // "net", "n1" and "load" need 3 + 1 + 2 + 1 + 4 = 11 bytes, plus the closing NUL. The root
    // needs 0 and gives an empty path.
    for (const OvT_Element *p = e; p->parent; p = p->parent) need += p->name.size() + (p->parent->parent ? 1 : 0);
    if (need + 1 > size) return -1;
    path[need] = '\0';
    size_t at = need;
    // The walk goes from the element upward, so the text is filled from its end toward its start
    // and at arrives at 0.
    for (const OvT_Element *p = e; p->parent; p = p->parent) {
        at -= p->name.size();
        std::memcpy(path + at, p->name.data(), p->name.size());
        if (p->parent->parent) path[--at] = '.';
    }
    return 1;
}

/* Paths: the names joined by "."; a "." within brackets belongs to the
** name ("n1 [a.b]"). */
namespace {
/* The position of the "." before the last name, or npos. */
size_t path_last_dot(const char *path) {
    // Goes through the whole path and keeps the last dot outside brackets: "net.n1 [a.b]" gives 3,
    // "n1 [a.b]" gives none. A closing bracket without an opening one is ignored, so depth does
    // not go below 0.
    size_t dot = std::string::npos;
    int depth = 0;
    for (size_t i = 0; path[i]; i++) {
        if (path[i] == '[') depth++;
        else if (path[i] == ']' && depth > 0) depth--;
        else if (path[i] == '.' && depth == 0) dot = i;
    }
    return dot;
}
int path_out(const std::string &text, char *out, size_t size) {
    if (!out || size == 0) return -1;
    // One byte more than the text is needed for its NUL. A text that does not fit is not cut
    // short: the caller gets an empty one and -1.
    if (text.size() + 1 > size) {
        out[0] = '\0';
        return -1;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 1;
}
} // namespace

extern "C" int Ov_File_Path_Parent_Path_Get(const char *path, char *parent, size_t size) {
    // The call empties the caller's buffer; the comma then makes the result -1 whatever path_out
    // returned.
    if (!path) return path_out("", parent, size), -1;
    size_t dot = path_last_dot(path);
    // Takes the first dot bytes, so "net.n1 [a.b]" gives "net". A path of a single name has an
    // empty parent, which is a success.
    return path_out(dot == std::string::npos ? "" : std::string(path, dot), parent, size);
}

extern "C" int Ov_File_Path_Child_Name_Get(const char *path, char *name, size_t size) {
    if (!path) return path_out("", name, size), -1;
    size_t dot = path_last_dot(path);
    // Without a dot the whole path is the name; otherwise the name starts one byte after the dot.
    return path_out(dot == std::string::npos ? path : path + dot + 1, name, size);
}

extern "C" int Ov_File_Path_Concatenate(const char *parent, const char *child, char *path, size_t size) {
    std::string p = parent ? parent : "", c = child ? child : "";
    // An empty part adds no dot: "" with "a" gives "a", and "a" with "" gives "a" as well.
    return path_out(p.empty() ? c : c.empty() ? p : p + "." + c, path, size);
}

namespace {
/* One series of n values at offset into a, in host order and checked:
** null, or the reason. */
const char *series_read(const OvT_File *f, double *a, size_t n, uint64_t offset) {
    // The bytes must be in host order before the bit test below, which is why the conversion
    // stands between the two.
    if (!read_at(f, a, n * sizeof(double), offset)) return "read error";
    doubles_from_file(a, n);
    /* NaN and the infinities have every exponent bit set: the bits are
    ** tested without a branch, several values at a time. */
    uint64_t special = 0;
    for (size_t i = 0; i < n; i++) {
        uint64_t bits;
        std::memcpy(&bits, a + i, sizeof bits);
        // Bits 52 to 62 are the exponent. If it is 0x7ff, adding 1 makes 0x800 and the shift by 11
        // leaves 1; a smaller exponent gives at most 0x7ff and leaves 0. The sign bit is masked
        // off, so negative infinity is caught too.
        special |= (((bits >> 52) & 0x7ff) + 1) >> 11;
    }
    return special ? "a value of its vector is not a finite number" : nullptr;
}
} // namespace

extern "C" void Ov_File_Read_Ahead_Set(OvT_File *file, int on) {
    if (!file) return;
    file->read_ahead = on != 0;
    if (!file->read_ahead) {
        // Dropping the block makes a later pass start from the file again. clear alone would keep
        // the memory reserved, hence the shrink request.
        file->window.clear();
        file->window.shrink_to_fit();
        file->window_at = 0;
    }
}

extern "C" int Ov_File_Element_Point_Count_Get(const OvT_Element *e) {
    return e && e->has_vector ? static_cast<int>(e->vec.count) : -1;
}

extern "C" int Ov_File_Element_Points_Read(const OvT_Element *e, double *y, double *x, int room,
                                           double *start, double *step, int *explicit_x) {
    if (!e || !e->has_vector || !y || !start || !step || !explicit_x) return -1;
    const Vector_Info &v = e->vec;
    // Compliance and summary series have no place in this call's two arrays, so such a vector gets
    // its own result, -2, and the caller can tell it from an error.
    if (v.series & ~kSeriesX) return -2;
    const int n = static_cast<int>(v.count);
    const bool has_x = (v.series & kSeriesX) != 0;
    // room counts values, not bytes, and applies to y and, when the abscissae are explicit, to x.
    if (n > room || (has_x && !x)) return -1;
    const size_t count = static_cast<size_t>(n);
    const char *why = n == 0 ? nullptr : series_read(e->file, y, count, v.offset);
    // The abscissae follow directly on the ordinates: with 10 values they start 80 bytes after the
    // offset. If this read fails, y has already been overwritten although the result is -1.
    if (!why && has_x && n > 0) why = series_read(e->file, x, count, v.offset + count * sizeof(double));
    if (why) {
        refuse(e->file->name, "element " + std::to_string(e->index) + ": " + why);
        return -1;
    }
    *explicit_x = has_x;
    *start = has_x ? 0 : v.start;
    *step = has_x ? 0 : v.step;
    return n;
}

extern "C" int Ov_File_Element_Vector_Build(const OvT_Element *e, VeT_Vector *vec) {
    if (!vec) return -1;
    // Emptied before anything can fail, so vec must already be an initialised vector, and what it
    // held is gone even when the build returns -1.
    Ve_Free(vec);
    if (!e || !e->has_vector) return -1;
    const Vector_Info &v = e->vec;
    const OvT_File *f = e->file;
    const int n = static_cast<int>(v.count);
    // Shared way out: empties the half-built vector and returns -1. A null why marks the failures
    // for which no message is printed here.
    auto fail = [&](const char *why) {
        if (why) refuse(f->name, "element " + std::to_string(e->index) + ": " + why);
        Ve_Free(vec);
        return -1;
    };
    if (Ve_Alloc_Entries(vec, n) != 1) return fail(nullptr);
    if ((v.series & kSeriesX) && Ve_Time_Prepare(vec, 1) != 1) return fail(nullptr);
    if ((v.series & kSeriesCompliance) && n > 0 && Ve_Alloc_Bucket_Summary(vec) != 1) return fail(nullptr);
    if ((v.series & kSeriesSummary) && n > 0 && Ve_Alloc_Summary(vec) != 1) return fail(nullptr);
    if (!(v.series & kSeriesX)) {
        vec->start = v.start;
        vec->step = v.step;
    }
    /* The arrays in file order: ordinates, abscissae, totals, violations,
    ** minimum, maximum, standard deviation. */
    double *arrays[] = {vec->ordinates, vec->abscissae, vec->thresh_totals, vec->thresh_violations,
                        vec->sum_min, vec->sum_max, vec->sum_stddev};
    uint64_t at = v.offset;
    const size_t bytes = size_t(n) * sizeof(double);
    // Arrays that were not allocated are null and take no room in the file, so at moves on only
    // past those that were read. With 10 entries, compliance series and no abscissae, the
    // ordinates lie at the offset, the totals 80 bytes later and the violations 160 bytes later.
    for (double *a : arrays) {
        if (!a || n == 0) continue;
        if (const char *why = series_read(f, a, size_t(n), at)) return fail(why);
        at += bytes;
    }
    vec->time_units = v.time_units;
    vec->vector_type = v.vector_type;
    vec->draw_style = v.draw_style;
    vec->stored_words[0] = v.stored[0];
    vec->stored_words[1] = v.stored[1];
    vec->upper_bound = v.upper;
    vec->lower_bound = v.lower;
    vec->thresh_kind = v.thresh_kind;
    vec->thresh_value = v.thresh_value;
    vec->compliance_pct = v.compliance;
    if (!v.dict.empty() && Kel_Str_Dyn_Replace(&vec->dict_name, v.dict.c_str()) != 1)
        return fail(nullptr);
    // The vector keeps this pointer after the call, so the record needs memory of its own and not
    // a local variable.
    auto *src = static_cast<Vector_Source *>(Kel_Alloc_Memory(sizeof(Vector_Source)));
    if (!src) return fail(nullptr);
    src->element = e->index;
    vec->source = src;
    // Keeps at most VeC_Name_Size - 1 bytes, which leaves room for the NUL copied with them.
    std::string dump(e->name.substr(0, VeC_Name_Size - 1));
    std::memcpy(vec->name, dump.c_str(), dump.size() + 1);
    Ve_Set_Extrema(vec);
    return 1;
}

extern "C" int Ov_File_Vector_Build(OvT_File *file, const char *path, VeT_Vector *vec) {
    OvT_Element *e = Ov_File_Element_Find(file, path);
    if (!e) {
        // An unknown path empties vec as well, matching what a failed build leaves.
        if (vec) Ve_Free(vec);
        return -1;
    }
    return Ov_File_Element_Vector_Build(e, vec);
}

extern "C" int Ov_File_Element_Valid_Vector_Has(const OvT_Element *e, int mask) {
    if (!e || !e->has_vector || e->vec.count == 0) return 0;
    // Only the ordinates are read; they come first in the vector's data, so its offset is theirs.
    // A failed read gives 0, the same as a vector without entries.
    std::vector<double> y(e->vec.count);
    if (!read_at(e->file, y.data(), y.size() * sizeof(double), e->vec.offset)) return 0;
    doubles_from_file(y.data(), y.size());
    int bits = 0;
    for (size_t i = 0; i < y.size(); i++) {
        double d = y[i];
        // The last entry is treated apart: an ordinary value, or one of no listed kind, sets no
        // bit there. A vector of one ordinary value therefore gives 0, and one of two gives 2. The
        // infinite, undefined and not computed markers count in the last place too.
        bool last = i + 1 == y.size();
        if (Ve_Is_Ordinary(d)) bits |= last ? 0 : 2;
        else if (d == VeC_Plus_Inf || d == VeC_Minus_Inf) bits |= 4;
        else if (d == VeC_Undefined || d == VeC_Not_Computed) bits |= 8;
        else if (!last) bits |= 16;
    }
    return bits & mask;
}

/* ------------------------------------------------------------------------
** The writer
*/
struct OvT_Writer {
    // One element waiting to be written. vec is initialised by the first Ov_Writer_Vector_Set, so
    // it may be used only when has_vector is true.
    struct Elem {
        uint32_t parent;
        int type;
        std::string name, annotation;
        bool has_vector = false;
        VeT_Vector vec;
    };
    std::string start_date, start_time;
    bool study = false; /* the study's period is written (version 2) */
    int collated = 0, period_unit = 0;
    double period_length = 0;
    std::vector<Elem> elems;
    // Vectors are freed here and not by a destructor of Elem: growing elems relocates its entries,
    // and an entry that freed its vector on the way would take the arrays from its successor.
    ~OvT_Writer() {
        for (Elem &e : elems)
            if (e.has_vector) Ve_Free(&e.vec);
    }
};

namespace {

// Holds texts to the length and encoding the reader demands. Null is refused, so callers test an
// optional text for null first.
bool text_ok(const char *t) {
    return t && std::strlen(t) <= OvC_Text_Max && Kel_Str_Utf8_Valid(t);
}

/* The arrays of a vector in file order and its series bits. */
uint32_t vector_arrays(const VeT_Vector &v, const double *arrays[7]) {
    // Compliance and summary arrays go in as complete groups: a vector with sum_min but no sum_max
    // gets neither the bit nor the pointers. For a vector with ordinates, the non-null slots thus
    // number what series_count gives for the returned bits.
    uint32_t series = v.abscissae ? kSeriesX : 0;
    const double *none[7] = {v.ordinates, v.abscissae, nullptr, nullptr, nullptr, nullptr, nullptr};
    std::copy(none, none + 7, arrays);
    if (v.thresh_totals && v.thresh_violations) {
        series |= kSeriesCompliance;
        arrays[2] = v.thresh_totals;
        arrays[3] = v.thresh_violations;
    }
    if (v.sum_min && v.sum_max && v.sum_stddev) {
        series |= kSeriesSummary;
        arrays[4] = v.sum_min;
        arrays[5] = v.sum_max;
        arrays[6] = v.sum_stddev;
    }
    return series;
}

/* The whole file in one buffer: the header and element table, the string
** area, then the arrays.  Throws std::bad_alloc when memory runs out. */
std::string writer_bytes(const OvT_Writer *w) {
    const size_t count = w->elems.size();
    const size_t header = w->study ? kHeaderSizeStudy : kHeaderSize;
    // The header and table get their full size at once, as the put functions write into existing
    // bytes. Fields not written below stay zero.
    std::string strings, out(header + count * kElementSize, '\0');
    // Stores a text as its place relative to the string area, so it can be written before that
    // area's own place is known. It must run before the string size goes into the header. An empty
    // text becomes a length of 0.
    auto text_ref = [&strings, &out](size_t at, std::string_view t) {
        put_u32(out, at, static_cast<uint32_t>(strings.size()));
        put_u32(out, at + 4, static_cast<uint32_t>(t.size()));
        strings.append(t);
    };
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    put_u32(out, 8, w->study ? kVersionStudy : kVersion);
    put_u32(out, 12, static_cast<uint32_t>(count));
    put_u64(out, 16, header);
    if (w->study) {
        put_u32(out, 56, w->collated ? kStudyCollated : 0);
        put_u32(out, 60, static_cast<uint32_t>(w->period_unit));
        put_f64(out, 64, w->period_length);
    }
    text_ref(40, w->start_date);
    text_ref(48, w->start_time);
    for (size_t i = 0; i < count; i++) {
        const auto &e = w->elems[i];
        const size_t r = header + i * kElementSize;
        put_u32(out, r, i == 0 ? kNoParent : e.parent);
        put_u32(out, r + 4, static_cast<uint32_t>(e.type));
        text_ref(r + 8, i == 0 ? "" : e.name);
        text_ref(r + 16, e.annotation);
        text_ref(r + 24, e.has_vector && e.vec.dict_name ? e.vec.dict_name : "");
    }
    // out holds just the header and table here, so its size is where the strings will start. A
    // version 1 file with the root and one statistic "load" of 3 points, no other texts and no
    // abscissae, has its strings at 64 + 2 * 128 = 320, its array at 324 and ends at 348.
    const uint64_t strings_at = out.size();
    put_u64(out, 24, strings_at);
    put_u64(out, 32, strings.size());
    /* The records' vector fields, each array's place counted ahead. */
    uint64_t at = strings_at + strings.size();
    for (size_t i = 0; i < count; i++) {
        const auto &e = w->elems[i];
        if (!e.has_vector) continue;
        const VeT_Vector &v = e.vec;
        const double *arrays[7];
        const uint32_t series = vector_arrays(v, arrays);
        const size_t r = header + i * kElementSize;
        put_u32(out, r + 32, static_cast<uint32_t>(v.length));
        put_u32(out, r + 36, series);
        const int32_t words[] = {v.time_units, v.vector_type, v.draw_style, v.stored_words[0],
                                 v.stored_words[1], v.thresh_kind};
        for (int k = 0; k < 6; k++) put_u32(out, r + 40 + 4 * size_t(k), static_cast<uint32_t>(words[k]));
        // The order must match the reader's fields from byte 64 on. With explicit abscissae, start
        // and step are written as 0.
        const double figures[] = {v.upper_bound, v.lower_bound, v.thresh_value, v.compliance_pct,
                                  v.abscissae ? 0.0 : v.start, v.abscissae ? 0.0 : v.step};
        for (int k = 0; k < 6; k++) put_f64(out, r + 64 + 8 * size_t(k), figures[k]);
        put_u64(out, r + 112, v.length > 0 ? at : 0);
        // The next vector starts where this one's arrays end; an empty vector takes no room and
        // stores offset 0.
        if (v.length > 0) at += uint64_t(v.length) * 8u * series_count(series);
    }
    // at has now reached the size of the finished file, so appending the strings and arrays needs
    // no further growth.
    out.reserve(at);
    out.append(strings);
    // Must visit the vectors and arrays in the same order as the counting loop above. A difference
    // would shift the data away from the offsets already stored.
    for (size_t i = 0; i < count; i++) {
        const auto &e = w->elems[i];
        if (!e.has_vector || e.vec.length <= 0) continue;
        const double *arrays[7];
        vector_arrays(e.vec, arrays);
        const size_t n = size_t(e.vec.length);
        for (const double *a : arrays) {
            if (!a) continue;
            const size_t was = out.size();
            out.resize(was + n * sizeof(double));
            if constexpr (std::endian::native == std::endian::little)
                std::memcpy(out.data() + was, a, n * sizeof(double));
            else
                for (size_t k = 0; k < n; k++) put_f64(out, was + k * 8, a[k]);
        }
    }
    return out;
}

} // namespace

extern "C" OvT_Writer *Ov_Writer_Create(const char *start_date, const char *start_time) {
    if ((start_date && !text_ok(start_date)) || (start_time && !text_ok(start_time))) return nullptr;
    auto *w = new (std::nothrow) OvT_Writer;
    if (!w) return nullptr;
    w->start_date = start_date ? start_date : "";
    w->start_time = start_time ? start_time : "";
    // The root is element 0 from the start, so parent 0 is valid for the first element added and
    // the indices handed out begin at 1.
    w->elems.push_back({kNoParent, OvC_Elem_Root, "", "", false, {}});
    return w;
}

extern "C" void Ov_Writer_Destroy(OvT_Writer *writer) { delete writer; }

extern "C" int Ov_Writer_Element_Add(OvT_Writer *w, int parent, int type, const char *name,
                                     const char *annotation) {
    if (!w || parent < 0 || static_cast<size_t>(parent) >= w->elems.size() || type < OvC_Elem_Object ||
        type > OvC_Elem_Report || !text_ok(name) || !*name || (annotation && !text_ok(annotation)))
        return -1;
    int depth = 1;
    // Counts the steps up to the root, so an element directly below it has depth 1. The walk ends
    // because a parent must already be in elems when its child is added, which gives it the
    // smaller index.
    for (uint32_t p = uint32_t(parent); p != 0; p = w->elems[p].parent) depth++;
    // The depth limit is the one the reader applies, and the element limit keeps the returned
    // index within int.
    if (depth > kDepthMax || w->elems.size() >= INT32_MAX) return -1;
    w->elems.push_back({uint32_t(parent), type, name, annotation ? annotation : "", false, {}});
    return static_cast<int>(w->elems.size() - 1);
}

extern "C" int Ov_Writer_Vector_Set(OvT_Writer *w, int element, const VeT_Vector *vec) {
    // Element 0, the root, cannot carry a vector; nor, by the type test below, can elements other
    // than statistics and reports.
    if (!w || !vec || element <= 0 || static_cast<size_t>(element) >= w->elems.size()) return -1;
    auto &e = w->elems[size_t(element)];
    if (e.type != OvC_Elem_Statistic && e.type != OvC_Elem_Report) return -1;
    if (vec->dict_name && !text_ok(vec->dict_name)) return -1;
    if (!e.has_vector) Ve_Init(&e.vec);
    // The writer works from its own clone, so the caller can reuse vec for the next element, as
    // tree_copy does.
    if (Ve_Clone(vec, &e.vec) != 1) return -1;
    e.has_vector = true;
    return 1;
}

extern "C" int Ov_Writer_Trend_Set(OvT_Writer *w, int collated, int period_unit,
                                   double period_length) {
    if (!w || !std::isfinite(period_length) || period_length < 0) return -1;
    // Calling this is enough to choose the version 2 header, even with collated 0 and a length of
    // 0.
    w->study = true;
    w->collated = collated ? 1 : 0;
    w->period_unit = period_unit;
    w->period_length = period_length;
    return 1;
}

extern "C" int Ov_Writer_Write(OvT_Writer *w, const char *name) {
    if (!w) return -1;
    std::string bytes;
    try {
        // The bytes are complete before any output file is touched, so running out of memory here
        // leaves an existing file alone.
        bytes = writer_bytes(w);
    } catch (const std::bad_alloc &) {
        refuse(name ? name : "", "out of memory while writing");
        return -1;
    }
    return Kel_Tfile_Write(kFileKind, name, bytes.data(), bytes.size(), nullptr);
}

extern "C" int Ov_Writer_Write_Path(OvT_Writer *w, const char *path) {
    if (!w || !path) return -1;
    std::string bytes;
    try {
        bytes = writer_bytes(w);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    KelT_File *f = Kel_File_Open(path, 2);
    if (!f) return -1;
    if (Kel_File_Write(f, bytes.data(), bytes.size()) != 1) {
        // After a failed write the file is aborted rather than closed. The result of the close is
        // passed on below, so a failure there is not lost.
        Kel_File_Abort(f);
        return -1;
    }
    return Kel_File_Close(f);
}

namespace {
/* Copies the elements below from (of an open file) under parent of the
** writer: true, or false (with the reader's print) when a vector does not
** read or the writer refuses an element. */
bool tree_copy(OvT_Writer *w, int parent, const OvT_Element *from, VeT_Vector *vec) {
    for (const OvT_Element *c : from->children) {
        int at = Ov_Writer_Element_Add(w, parent, c->type, c->name.c_str(),
                                       c->annotation.empty() ? nullptr : c->annotation.c_str());
        if (at < 0) return false;
        // The one vec serves the whole recursion: a build empties it first, and the writer has its
        // clone before the next build starts.
        if (c->has_vector && (Ov_File_Element_Vector_Build(c, vec) != 1 ||
                              Ov_Writer_Vector_Set(w, at, vec) != 1))
            return false;
        // The depth is bounded, since the element just added was already held to the writer's
        // nesting limit.
        if (!tree_copy(w, at, c, vec)) return false;
    }
    return true;
}
} // namespace

extern "C" int Ov_File_Collate_Files(const char *base_name, const KelT_Textlist *file_list,
                                     double period_length, int period_unit) {
    const char *const kCannot = "Summary results cannot be written:";
    if (!base_name || Kel_Tfile_Name_Valid(base_name) != 1 || !file_list) {
        Kel_Error_Print(2, "Model Utilities", kCannot, base_name ? base_name : "",
                        "no valid name or no files");
        return -1;
    }
    OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
    VeT_Vector *vec = Ve_Create();
    bool ok = w && vec && Ov_Writer_Trend_Set(w, 1, period_unit, period_length) == 1;
    // The files of a collation are named after the study: for base name "load" they start with
    // "load-".
    const std::string prefix = std::string(base_name) + "-";
    for (int i = 0; ok && i < Kel_Textlist_Count(file_list); i++) {
        const char *name = static_cast<const char *>(Kel_Ll_Position_N(file_list, i));
        std::string n = name ? name : "";
        // The length test also refuses the bare prefix, which would leave an empty element name.
        // From "load-6mo" the part "6mo" remains and names the period's element.
        if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) {
            Kel_Error_Print(2, "Model Utilities", kCannot, base_name,
                            ("\"" + n + "\" is not one of its periods' files").c_str());
            ok = false;
            break;
        }
        OvT_File *f = Ov_File_Open(n.c_str());
        if (!f) {
            ok = false;
            break;
        }
        // The period's element takes the place of the file's root, so the copied tree sits one
        // level deeper than in its own file. Elements at depth 64 there would need 65 here and are
        // refused.
        int at = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, n.c_str() + prefix.size(), nullptr);
        ok = at >= 0 && tree_copy(w, at, Ov_File_Root_Element_Get(f), vec);
        // Closed whether or not the copy worked; the writer keeps copies of its own, so nothing in
        // it points back into the file.
        Ov_File_Close(f);
    }
    // Reached for writing only when each listed file was copied. An earlier failure writes
    // nothing, so no partial collation appears.
    ok = ok && Ov_Writer_Write(w, base_name) == 1;
    Ve_Destroy(vec);
    Ov_Writer_Destroy(w);
    return ok ? 1 : -1;
}

extern "C" void Ov_File_Collate_Suffix_Build(int period_unit, double period_length, int i, char *out) {
    if (!out) return;
    out[0] = 0;
    // Other units, a negative index or a length that is not finite leave out as the empty text set
    // above.
    if ((period_unit != 0 && period_unit != 1) || i < 0 || !std::isfinite(period_length)) return;
    // The product is rounded to a whole number, halves away from zero: unit 1 with length 3 and i
    // = 2 gives "6mo", unit 0 with length 0.5 and i = 3 gives "2s". out must have room for
    // OvC_Text_Max + 1 bytes.
    std::snprintf(out, OvC_Text_Max + 1, "%lld%s", std::llround(period_length * i),
                  period_unit == 0 ? "s" : "mo");
}
