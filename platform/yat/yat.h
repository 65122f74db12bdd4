/*
** Packet fields: a packet of the asynchronous command interface is a byte
** buffer whose fields are read (and, by senders and tests, written) by
** byte offset, field name and type code.
**
** Our own headless stand-in.  Fields are stored in the host's byte order
** at the offsets given; the name only labels the field in error prints.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YAT_H
#define YAT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Field type codes. */
#define YATC_INTEGER 1 /* 4 bytes */
#define YATC_DOUBLE 2  /* 8 bytes */
#define YATC_TEXT 3    /* 256 bytes, NUL-terminated within them */
#define YATC_TEXT_SIZE 256

/* A packet handle, passed by value: the bytes and their number.  The
** bytes belong to whoever made the handle (Yat_Packet_Create's handles
** are freed with Yat_Packet_Destroy). */
typedef struct YatT_Packet {
    unsigned char *data;
    int size;
    int reserved[2];
} YatT_Packet;

/* A zero-filled packet of size bytes; data is null (size 0) when memory
** runs out or size is negative. */
/* ours */
YatT_Packet Yat_Packet_Create(int size);
/* ours */
void Yat_Packet_Destroy(YatT_Packet *packet); /* frees the bytes, zeroes it */
/* A handle over bytes the caller keeps. */
/* ours */
YatT_Packet Yat_Packet_Wrap(unsigned char *data, int size);

/* Size in bytes of a field type, or 0 for an unknown code. */
/* ours */
int Yat_Field_Size(int type);

/* Reads the field of that type at offset into value (int *, double *, or
** char[YATC_TEXT_SIZE], always NUL-terminated).  1, or -1 when the field
** runs outside the packet or the type is unknown (value untouched). */
int Yat_Packet_Field_Get(YatT_Packet packet, int offset, const char *name, int type, void *value);
/* Writes a field: value is an int *, a double * or a text (at most 255
** characters are kept).  1 or -1 as for reading. */
/* ours */
int Yat_Packet_Field_Set(YatT_Packet packet, int offset, const char *name, int type,
                         const void *value);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YAT_H */
