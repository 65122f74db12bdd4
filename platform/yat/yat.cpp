/*
** Packet fields stand-in: reading and writing typed fields of a packet's
** bytes by offset.
*/
#include "yat.h"

#include <stdlib.h>
#include <string.h>

// The returned handle owns its bytes, and every copy of it shares them, so only one copy may go to
// Yat_Packet_Destroy.
extern "C" YatT_Packet Yat_Packet_Create(int size) {
    YatT_Packet p = {};
    if (size < 0) return p;
    // One byte is asked for even when size is 0, so a null data means failure and not an empty
    // packet.
    p.data = static_cast<unsigned char *>(calloc(size > 0 ? size : 1, 1));
    p.size = p.data ? size : 0;
    return p;
}

extern "C" void Yat_Packet_Destroy(YatT_Packet *packet) {
    if (!packet) return;
    free(packet->data);
    *packet = YatT_Packet{};
}

extern "C" YatT_Packet Yat_Packet_Wrap(unsigned char *data, int size) {
    YatT_Packet p = {};
    if (!data || size < 0) return p;
    p.data = data;
    p.size = size;
    return p;
}

extern "C" int Yat_Field_Size(int type) {
    switch (type) {
    case YATC_INTEGER: return 4;
    case YATC_DOUBLE: return 8;
    case YATC_TEXT: return YATC_TEXT_SIZE;
    default: return 0;
    }
}

/* True when [offset, offset + size) lies in the packet; no overflow. */
static bool field_fits(const YatT_Packet &p, int offset, int size) {
    // Comparing with p.size - offset avoids the sum offset + size, which could overflow. In a
    // 10-byte packet a 4-byte field fits at offset 6 (4 <= 4) but not at 7 (4 > 3). An unknown
    // type arrives here as size 0 and is refused.
    return p.data && size > 0 && offset >= 0 && offset <= p.size && size <= p.size - offset;
}

extern "C" int Yat_Packet_Field_Get(YatT_Packet packet, int offset, const char *, int type,
                                    void *value) {
    int size = Yat_Field_Size(type);
    if (!value || !field_fits(packet, offset, size)) return -1;
    const unsigned char *at = packet.data + offset;
    if (type == YATC_TEXT) {
        char *out = static_cast<char *>(value);
        memcpy(out, at, YATC_TEXT_SIZE - 1);
        out[YATC_TEXT_SIZE - 1] = '\0';
    } else {
        // A byte copy is needed because the offset may not be aligned for an int or a double.
        memcpy(value, at, size);
    }
    return 1;
}

extern "C" int Yat_Packet_Field_Set(YatT_Packet packet, int offset, const char *, int type,
                                    const void *value) {
    int size = Yat_Field_Size(type);
    if (!value || !field_fits(packet, offset, size)) return -1;
    unsigned char *at = packet.data + offset;
    if (type == YATC_TEXT) {
        // Clearing the whole field first removes the tail of a longer former text and leaves the
        // last byte NUL, as at most 255 are copied over it.
        memset(at, 0, YATC_TEXT_SIZE);
        size_t n = strnlen(static_cast<const char *>(value), YATC_TEXT_SIZE - 1);
        memcpy(at, value, n);
    } else {
        memcpy(at, value, size);
    }
    return 1;
}
