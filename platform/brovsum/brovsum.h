/*
** Trace summaries (brovsum): the host names of a packet trace that a
** protocol analyser saved as comma-separated text, and the probability
** density of one side of a client-server conversation in it, written as a
** density model.  This is our own stand-in of the outside library,
** headless and deterministic.
**
** The trace (typed file kind 78) is the analyser's CSV export as it is:
** a header row naming the columns, then one row a packet in time order
** (docs/packet-trace-csv.md).  Its reader refuses a bad row by its line
** number, with an error print "Packet trace cannot be read:" / the file /
** "line N: <reason>", and reads nothing of a trace it refuses.
**
** A conversation between a client and a server is the packets from one to
** the other, in row order; other packets do not count.  A run of packets in
** one direction is one message: a request (client to server) or a response
** (server to client), its size the sum of its packets' lengths.  A server's
** response generation time runs from the last packet of a request to the
** first packet of the response after it; a client's request generation
** time from the last packet of a response to the first packet of the next
** request.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before them.
*/
#ifndef BROVSUM_H
#define BROVSUM_H

#include <stddef.h>

#include "kel.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ORVC_TRACE_FILE_KIND 78
/* ours: the room of the text buffer given to Orv_Snifftrace_Hostnames_Get
** and of a model name Orv_Trace_Pdf_Type_Gdf_Filename_Convert writes */
#define ORVC_TEXT_SIZE 512
/* ours: the longest line a trace holds, without its line end */
#define ORVC_TRACE_LINE_MAX 65536

/* The quantity a density describes. */
typedef int OrvT_Trace_Pdf_Type;
#define ORVC_PDF_SERVER_RESPONSE_TIME 0
#define ORVC_PDF_CLIENT_REQUEST_TIME 1
#define ORVC_PDF_SERVER_RESPONSE_SIZE 2
#define ORVC_PDF_CLIENT_REQUEST_SIZE 3

/* The calculation methods: a single impulse at the samples' mean; a
** histogram of the samples over their range (a continuous density); an
** impulse at each distinct sample of its share of the samples. */
#define ORVC_PDF_METHOD_AVERAGE 0
#define ORVC_PDF_METHOD_CONTINUOUS 1
#define ORVC_PDF_METHOD_EXACT 2

/* The results of Orv_Snifftrace_Pdf_Calc. */
/* ours */
#define ORVC_PDF_CALC_DONE 0
/* ours: the trace does not read (no density written) */
#define ORVC_PDF_CALC_TRACE_REFUSED 1
/* ours: no sample of the quantity between the two hosts (none written) */
#define ORVC_PDF_CALC_NO_SAMPLES 2
/* ours: the density was computed but its model could not be written */
#define ORVC_PDF_CALC_NOT_WRITTEN 3

/* A new text list of the host names of the trace at path (every Source and
** Destination), each once, in the order they first appear; null when the
** trace does not read, with the reason in text (ORVC_TEXT_SIZE bytes; ""
** on success) and the error print above. */
KelT_Textlist *Orv_Snifftrace_Hostnames_Get(const char *path, char *text);
/* Computes the density of the quantity (another type counts as 0) by the
** method (another method counts as 0) from the conversation between client
** and server in the trace at path, writes it as the density model pdf_name
** (typed file kind 19, with its simulation form beside it) and appends the
** result lines to results: the trace's file name, the hosts, the quantity
** and the method, what was read, the samples' count, least,
** greatest, mean and standard deviation, and the model written.  One of
** the ORVC_PDF_CALC_ results; the lines say why for each but the first. */
int Orv_Snifftrace_Pdf_Calc(const char *path, OrvT_Trace_Pdf_Type type, int method,
                            const char *client, const char *server, const char *pdf_name,
                            KelT_Textlist *results);
/* The model name of the density of that quantity named name: name followed
** by the quantity's suffix ("_srv_resp_time", "_clnt_req_time",
** "_srv_resp_size", "_clnt_req_size"; not twice when name ends with it),
** name cut at a character boundary so that the whole is at most
** KELC_TFILE_NAME_MAX bytes, into out (ORVC_TEXT_SIZE bytes).  A null name
** counts as "". */
void Orv_Trace_Pdf_Type_Gdf_Filename_Convert(const char *name, OrvT_Trace_Pdf_Type type,
                                             char *out);

/* The reader over a trace held in memory, as the file's reader reads it:
** the host names as Orv_Snifftrace_Hostnames_Get gives them (source names
** the trace in the error print), and the samples of a quantity between two
** hosts into *samples (a new Kel_Alloc_Memory array of *count doubles, null
** for none): 1, or -1 with the reason in text when the trace does not
** read. */
/* ours */
KelT_Textlist *Orv_Snifftrace_Buffer_Hostnames_Get(const char *data, size_t size,
                                                   const char *source, char *text);
/* ours */
int Orv_Snifftrace_Buffer_Samples_Get(const char *data, size_t size, const char *source,
                                      OrvT_Trace_Pdf_Type type, const char *client,
                                      const char *server, double **samples, int *count,
                                      char *text);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* BROVSUM_H */
