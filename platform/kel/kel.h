/*
** The operating-system layer: memory, lists, text lists, strings, typed
** files, preferences, error print and the function stack.
**
** This is our own headless stand-in for the outside OS layer.  Every name
** the editors call has C linkage; the few KelX_ names at the end are the
** stand-in's own inspection and fault-injection hooks for tests and the
** host, not part of the layer the editors rely on.
*/
#ifndef KEL_H
#define KEL_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Error print and the bell
*/

/* The program name shown in every error print. */
extern const char *KelS_Program_Name;

/* Prints an internal error on standard error and records it.  Severity is
** the caller's (1 note, 2 error, 3 fatal by habit); program names the
** package; any of the three texts may be null. */
void Kel_Error_Print(int severity, const char *program, const char *text1,
                     const char *text2, const char *text3);

/* Rings the bell: recorded, never audible. */
void Kel_Ring(int count);

/* ------------------------------------------------------------------------
** Memory
*/

/* A zero-filled block of size bytes, or null when memory runs out.  Free it
** with Kel_Free_Memory. */
void *Kel_Alloc_Memory(size_t size);
void Kel_Free_Memory(void *block);

/* ------------------------------------------------------------------------
** Linked lists: the element count comes first; elements are addressed by
** position from 0.  The list holds addresses and never owns the elements.
*/
typedef struct KelT_Ll_Desc {
    int count;    /* number of elements; read it directly */
    int capacity; /* kept by the list */
    void **items; /* kept by the list */
} KelT_Ll_Desc;

/* Order procedure of a sort: 1 when a goes first, -1 when after, 0 equal. */
typedef int (*KelT_Order_Proc)(const void *a, const void *b);

KelT_Ll_Desc *Kel_Ll_Create(void);
/* Frees the list itself; the elements are the caller's. Null does nothing. */
void Kel_Ll_Destroy(KelT_Ll_Desc *list);
int Kel_Ll_Count(const KelT_Ll_Desc *list);
/* The element at position n, or null when n is out of range. */
void *Kel_Ll_Position_N(const KelT_Ll_Desc *list, int n);
/* 1, or -1 when memory runs out (the list is then unchanged). */
int Kel_Ll_Append_Tail(KelT_Ll_Desc *list, void *element);
int Kel_Ll_Insert_Head(KelT_Ll_Desc *list, void *element);
/* Inserts before position pos (pos == count appends); -1 when out of range. */
int Kel_Ll_Insert_Position(KelT_Ll_Desc *list, void *element, int pos);
/* Removes the element at pos and returns it, or null when out of range. */
void *Kel_Ll_Delete_Position(KelT_Ll_Desc *list, int pos);
/* Removes the first occurrence of element: 1, or -1 when absent. */
int Kel_Ll_Delete_Element(KelT_Ll_Desc *list, const void *element);
/* Position of the first occurrence of element, or -1. */
int Kel_Ll_Position_Of(const KelT_Ll_Desc *list, const void *element);
/* A new list holding the same addresses, or null when memory runs out. */
KelT_Ll_Desc *Kel_Ll_Clone_Addresses(const KelT_Ll_Desc *list);
/* Stable sort by the order procedure. */
void Kel_Ll_Sort(KelT_Ll_Desc *list, KelT_Order_Proc order);
/* Empties the list without touching the elements. */
void Kel_Ll_Clear(KelT_Ll_Desc *list);

/* ------------------------------------------------------------------------
** Function stack.  Every entry point, published function and attribute
** handler opens with KEL_FN("name"), a guard that enters the stack and
** leaves it on every return.
*/
#define KELC_FSTACK_SIZE 1024

typedef struct KelT_Fstack_Info {
    const char *name;   /* the function's name */
    const char *params; /* its parameter list, as text */
} KelT_Fstack_Info;

typedef struct KelT_Fstack_Rec {
    const KelT_Fstack_Info *info; /* static information of the function */
    int calls;                    /* per-function call count at entry */
    int line;                     /* current source line */
    int exit_depth;               /* depth expected when the function leaves */
} KelT_Fstack_Rec;

extern KelT_Fstack_Rec KelI_Fstack[KELC_FSTACK_SIZE];
extern int KelI_Fstack_Depth;
extern const char *KelS_Fstack_Std_Err_String;
extern const char *KelS_Fstack_Abnml_Err_String;

/* Ends the program with the status; tests may catch it (KelX_End_Hook_Set). */
void Kel_End_Program(int status);

/* Enter and leave one frame; the guard below calls them.  Leave checks the
** depth against what enter stored and ends the program when they differ. */
int Kel_Fstack_Enter(const KelT_Fstack_Info *info, int *calls, int line);
void Kel_Fstack_Leave(int exit_depth);
/* The name of the function at depth d below the top (0 the innermost), or
** null when the stack is shallower. */
const char *Kel_Fstack_Name(int d);

/* ------------------------------------------------------------------------
** Stand-in inspection hooks (tests and the host only)
*/

/* Recorded error prints, oldest first: the texts joined by " | ". */
int KelX_Error_Count(void);
const char *KelX_Error_Text(int index);
int KelX_Error_Severity(int index);
void KelX_Errors_Clear(void);
/* Called as each error print happens (the host prints them); null clears. */
void KelX_Error_Hook_Set(void (*hook)(int severity, const char *text));
/* Whether error prints also go to standard error (1 by default). */
void KelX_Error_Echo_Set(int on);

int KelX_Ring_Count(void);

/* Makes the n-th allocation from now fail (1 the next one); 0 turns it off. */
void KelX_Alloc_Fail_After(int n);

/* Replaces program end (for tests of the function stack); null restores exit. */
void KelX_End_Hook_Set(void (*hook)(int status));

#ifdef __cplusplus
} /* extern "C" */

namespace kel {
/* One frame of the function stack for the lifetime of the guard. */
class Fstack_Guard {
  public:
    Fstack_Guard(const KelT_Fstack_Info *info, int *calls, int line)
        : exit_depth_(Kel_Fstack_Enter(info, calls, line)) {}
    ~Fstack_Guard() { Kel_Fstack_Leave(exit_depth_); }
    Fstack_Guard(const Fstack_Guard &) = delete;
    Fstack_Guard &operator=(const Fstack_Guard &) = delete;

  private:
    int exit_depth_;
};
} /* namespace kel */

#define KEL_FN(fname)                                                       \
    static const KelT_Fstack_Info kel_fn_info_ = {fname, ""};               \
    static int kel_fn_calls_ = 0;                                           \
    kel::Fstack_Guard kel_fn_guard_(&kel_fn_info_, &kel_fn_calls_, __LINE__)
#endif

#endif /* KEL_H */
