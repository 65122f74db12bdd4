/*
** Model utilities: the animation history file (docs/animation-history-file.md),
** its writer and its reader, which refuses any byte it does not expect.
*/
#include "yarutl_ah.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "kel.h"

namespace {

// Turns an animation history record into bytes and back, refusing bad input with a worded reason.
// The layout is a 40-byte header, then per object a kind, a name length and the name, then per
// frame its time and one value per object. Writing runs through record_fault, Ah_History_Bytes and
// Kel_Tfile_Write; reading runs through Kel_Tfile_Read_Text and Ah_History_Read_Bytes, which moves
// a Reader over the bytes. The two directions check their limits in separate code, so a change to
// a limit or field must be made in both.
constexpr char kMagic[8] = {'N', 'M', 'E', 'A', 'N', 'I', 'M', 'H'};
// 8 bytes of magic, four 32-bit fields (16), the 8-byte duration and 8 more bytes make 40.
constexpr size_t kHeader = 40;
constexpr uint32_t kObjectsMax = 1u << 24;

// Shifting sends the lowest byte first whatever the host's byte order: 0x01020304 goes out as 04
// 03 02 01. Reader::u32 undoes exactly this.
void put32(std::string &b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(static_cast<char>(v >> (8 * i)));
}
void put64(std::string &b, uint64_t v) {
    for (int i = 0; i < 8; i++) b.push_back(static_cast<char>(v >> (8 * i)));
}
// The double's bit pattern is written, so a value comes back bit for bit.
void putf(std::string &b, double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    put64(b, v);
}

/* Why the record cannot be written (or read back), "" when it can. */
std::string record_fault(const AhT_History *h) {
    if (!h) return "no record";
    // The finite test is needed besides the comparison, since NaN <= 0 is false.
    if (!std::isfinite(h->duration) || h->duration <= 0) return "the duration is not above 0";
    if (h->object_count < 0 || static_cast<uint32_t>(h->object_count) > kObjectsMax)
        return "too many objects";
    if (h->frame_count < 0) return "a negative frame count";
    // An array may be null when its count is 0; values is needed only if there are both frames and
    // objects.
    if ((h->object_count && (!h->kinds || !h->names)) || (h->frame_count && !h->times) ||
        (h->frame_count && h->object_count && !h->values))
        return "missing arrays";
    for (int i = 0; i < h->object_count; i++) {
        if (h->kinds[i] != AHC_OBJECT_NODE && h->kinds[i] != AHC_OBJECT_LINK)
            return "object " + std::to_string(i) + " is of an unknown kind";
        // A null name counts as length 0, and the test below then stops before the name reaches
        // the UTF-8 check.
        size_t len = h->names[i] ? std::strlen(h->names[i]) : 0;
        if (len == 0 || len > AHC_NAME_MAX || Kel_Str_Utf8_Valid(h->names[i]) != 1)
            return "object " + std::to_string(i) + " has a bad name";
    }
    // Starting at -1 lets the first frame stand at time 0; after that an equal time is refused
    // too.
    double last = -1;
    for (int f = 0; f < h->frame_count; f++) {
        double t = h->times[f];
        if (!std::isfinite(t) || t <= last || t > h->duration)
            return "frame " + std::to_string(f) + " is not in time order within the duration";
        last = t;
        for (int i = 0; i < h->object_count; i++) {
            double v = h->values[static_cast<size_t>(f) * h->object_count + i];
            if (!std::isfinite(v) || v < 0)
                return "frame " + std::to_string(f) + " holds a value that is not a count";
        }
    }
    return "";
}

// u32 and f64 do not check bounds: the caller must first know that the bytes are there, through
// has or a size check. Since at never passes size, the subtraction in has cannot wrap.
struct Reader {
    const unsigned char *p;
    size_t size, at = 0;
    bool has(size_t n) const { return n <= size - at; }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++) v |= static_cast<uint32_t>(p[at + i]) << (8 * i);
        at += 4;
        return v;
    }
    double f64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; i++) v |= static_cast<uint64_t>(p[at + i]) << (8 * i);
        at += 8;
        double d;
        std::memcpy(&d, &v, 8);
        return d;
    }
};

// A count of 0 still asks for one element, so a null array afterwards means that memory ran out.
AhT_History *history_alloc(int objects, int frames) {
    auto *h = static_cast<AhT_History *>(Kel_Alloc_Memory(sizeof(AhT_History)));
    if (!h) return nullptr;
    h->object_count = objects;
    h->frame_count = frames;
    h->kinds = static_cast<int *>(Kel_Alloc_Memory(sizeof(int) * (objects ? objects : 1)));
    h->names = static_cast<char **>(Kel_Alloc_Memory(sizeof(char *) * (objects ? objects : 1)));
    h->times = static_cast<double *>(Kel_Alloc_Memory(sizeof(double) * (frames ? frames : 1)));
    // Widened before multiplying, because 100000 frames of 50000 objects already exceed a 32-bit
    // int.
    size_t cells = static_cast<size_t>(frames) * objects;
    h->values = static_cast<double *>(Kel_Alloc_Memory(sizeof(double) * (cells ? cells : 1)));
    if (!h->kinds || !h->names || !h->times || !h->values) {
        // No names are filled yet, so a count of 0 keeps the destroy from walking the slots.
        h->object_count = 0;
        Ah_History_Destroy(h);
        return nullptr;
    }
    return h;
}

} // namespace

extern "C" void *Ah_History_Bytes(const AhT_History *h, size_t *size_out) {
    if (!record_fault(h).empty()) return nullptr;
    // The magic has no terminating zero, hence the explicit length.
    std::string b(kMagic, 8);
    put32(b, AHC_VERSION);
    put32(b, static_cast<uint32_t>(h->object_count));
    put32(b, static_cast<uint32_t>(h->frame_count));
    put32(b, 0);
    putf(b, h->duration);
    put64(b, 0);
    for (int i = 0; i < h->object_count; i++) {
        put32(b, static_cast<uint32_t>(h->kinds[i]));
        // The name goes out without its terminator; the length before it tells the reader where it
        // ends.
        size_t len = std::strlen(h->names[i]);
        put32(b, static_cast<uint32_t>(len));
        b.append(h->names[i], len);
    }
    for (int f = 0; f < h->frame_count; f++) {
        putf(b, h->times[f]);
        for (int i = 0; i < h->object_count; i++)
            putf(b, h->values[static_cast<size_t>(f) * h->object_count + i]);
    }
    void *out = Kel_Alloc_Memory(b.size());
    if (!out) return nullptr;
    std::memcpy(out, b.data(), b.size());
    if (size_out) *size_out = b.size();
    return out;
}

extern "C" int Ah_History_Write(const char *name, const AhT_History *h) {
    // Checked here for the wording of the reason, though Ah_History_Bytes checks again. With no
    // fault found, null bytes can only mean that memory ran out.
    std::string fault = record_fault(h);
    size_t size = 0;
    void *bytes = fault.empty() ? Ah_History_Bytes(h, &size) : nullptr;
    if (!bytes) {
        Kel_Error_Print(2, "yarutl", "Animation history cannot be written:", name ? name : "",
                        fault.empty() ? "memory ran out" : fault.c_str());
        return -1;
    }
    int rc = Kel_Tfile_Write(AHC_FILE_KIND, name, bytes, size, nullptr);
    Kel_Free_Memory(bytes);
    return rc == 1 ? 1 : -1;
}

// Works in two passes over one Reader: the objects go into a record without frames, because where
// the frames begin is known only after the last name. Once the remaining size confirms the frame
// count, a full-sized record takes over the names and receives the frames. Each refusal after an
// allocation frees the record first.
extern "C" AhT_History *Ah_History_Read_Bytes(const void *bytes, size_t size, const char *source) {
    const char *src = source ? source : "";
    auto refuse = [&](const std::string &why) -> AhT_History * {
        Kel_Error_Print(2, "yarutl", "Animation history does not read:", src, why.c_str());
        return nullptr;
    };
    if (!bytes || size < kHeader) return refuse("it is shorter than its header");
    Reader r{static_cast<const unsigned char *>(bytes), size};
    if (std::memcmp(bytes, kMagic, 8) != 0) return refuse("it is no animation history");
    r.at = 8;
    uint32_t version = r.u32();
    if (version != AHC_VERSION)
        return refuse("its version " + std::to_string(version) + " is not 1");
    uint32_t objects = r.u32(), frames = r.u32();
    r.u32(); /* reserved */
    double duration = r.f64();
    r.at = kHeader;
    if (objects > kObjectsMax) return refuse("its object count is too large");
    if (!std::isfinite(duration) || duration <= 0) return refuse("its duration is not above 0");
    /* The smallest object is 9 bytes: the count must fit before the frames. */
    if (objects > (size - kHeader) / 9) return refuse("its objects reach beyond the file");
    AhT_History *h = history_alloc(static_cast<int>(objects), 0);
    if (!h) return refuse("memory ran out");
    h->duration = duration;
    // A refusal in this loop destroys a partly filled record, so slots not yet read must hold
    // null.
    for (uint32_t i = 0; i < objects; i++) {
        if (!r.has(8)) {
            Ah_History_Destroy(h);
            return refuse("object " + std::to_string(i) + " reaches beyond the file");
        }
        uint32_t kind = r.u32(), len = r.u32();
        std::string why;
        if (kind != AHC_OBJECT_NODE && kind != AHC_OBJECT_LINK) why = "is of an unknown kind";
        else if (len == 0 || len > AHC_NAME_MAX) why = "has a name of a bad length";
        else if (!r.has(len)) why = "reaches beyond the file";
        if (why.empty()) {
            std::string name(reinterpret_cast<const char *>(r.p + r.at), len);
            r.at += len;
            // The zero byte is searched for first because c_str() carries no length: the three
            // bytes a, 0, b would be checked as just "a".
            if (name.find('\0') != std::string::npos || Kel_Str_Utf8_Valid(name.c_str()) != 1)
                why = "has a name that is not UTF-8 text";
            else if (!(h->names[i] = static_cast<char *>(Kel_Alloc_Memory(len + 1))))
                why = "cannot be held: memory ran out";
            else std::memcpy(h->names[i], name.c_str(), len + 1);
        }
        if (!why.empty()) {
            Ah_History_Destroy(h);
            return refuse("object " + std::to_string(i) + " " + why);
        }
        h->kinds[i] = static_cast<int>(kind);
    }
    // One time and one value per object, 8 bytes each. With 2 objects a frame takes 24 bytes, so
    // 72 remaining bytes match a frame count of 3 and no other.
    size_t frame_bytes = (static_cast<size_t>(objects) + 1) * 8;
    if ((size - r.at) % frame_bytes != 0 || (size - r.at) / frame_bytes != frames ||
        frames > static_cast<uint32_t>(INT32_MAX)) {
        Ah_History_Destroy(h);
        return refuse("its frames do not fill the rest of the file");
    }
    AhT_History *full = history_alloc(static_cast<int>(objects), static_cast<int>(frames));
    if (!full) {
        Ah_History_Destroy(h);
        return refuse("memory ran out");
    }
    full->duration = duration;
    for (uint32_t i = 0; i < objects; i++) {
        full->kinds[i] = h->kinds[i];
        full->names[i] = h->names[i];
        // The name now belongs to full; without this null, destroying h would free it under the
        // new record.
        h->names[i] = nullptr;
    }
    Ah_History_Destroy(h);
    double last = -1;
    // The exact size match above covers every read in this loop, so has is not asked again.
    for (uint32_t f = 0; f < frames; f++) {
        double t = r.f64();
        if (!std::isfinite(t) || t <= last || t > duration) {
            Ah_History_Destroy(full);
            return refuse("frame " + std::to_string(f) + " is not in time order within the duration");
        }
        full->times[f] = last = t;
        for (uint32_t i = 0; i < objects; i++) {
            double v = r.f64();
            if (!std::isfinite(v) || v < 0) {
                Ah_History_Destroy(full);
                return refuse("frame " + std::to_string(f) + " holds a value that is not a count");
            }
            // Values lie frame by frame: with 3 objects, frame 2 and object 1 land at index 7.
            full->values[static_cast<size_t>(f) * objects + i] = v;
        }
    }
    return full;
}

extern "C" AhT_History *Ah_History_Read(const char *name) {
    size_t size = 0;
    char *bytes = Kel_Tfile_Read_Text(AHC_FILE_KIND, name, &size);
    if (!bytes) {
        Kel_Error_Print(2, "yarutl", "Animation history does not read:", name ? name : "",
                        "the file cannot be read");
        return nullptr;
    }
    // A refusal is printed inside this call, so a null result needs no second message here.
    AhT_History *h = Ah_History_Read_Bytes(bytes, size, name);
    Kel_Free_Memory(bytes);
    return h;
}

extern "C" void Ah_History_Destroy(AhT_History *h) {
    if (!h) return;
    // The strings go before the array that points to them, and object_count must still match the
    // slots in names.
    if (h->names)
        for (int i = 0; i < h->object_count; i++) Kel_Free_Memory(h->names[i]);
    Kel_Free_Memory(h->kinds);
    Kel_Free_Memory(h->names);
    Kel_Free_Memory(h->times);
    Kel_Free_Memory(h->values);
    Kel_Free_Memory(h);
}
