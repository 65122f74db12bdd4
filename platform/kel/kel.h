/*
** The operating-system layer: memory, lists, text lists, strings, typed
** files, preferences, error print and the function stack.
**
** This is our own headless stand-in for the outside OS layer.  Every name
** the editors call has C linkage; the few KelX_ names at the end are the
** stand-in's own inspection and fault-injection hooks for tests and the
** host, not part of the layer the editors rely on.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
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
void Kel_Error_Print(int severity, const char *program, const char *text1, const char *text2,
                     const char *text3);
/* The error recovery handler: called after every error print, with its
** severity, while one is registered (none at start).  A caller that wants
** a failing operation to report and return unwinds nothing: it saves the
** handler, registers null around the operation and registers the saved
** one again. */
typedef void (*KelT_Error_Recov_Handler)(int severity);
KelT_Error_Recov_Handler Kel_Error_Recov_Handler_Get(void);
void Kel_Error_Reg_Recov_Handler(KelT_Error_Recov_Handler handler);

/* Rings the bell: recorded, never audible. */
void Kel_Ring(int count);
/* One ring of the bell (Kel_Ring(1)). */
void Kel_Beep(void);

/* The seeded random generator.  Deterministic on every platform: the
** state is one 64-bit word set from the seed; each draw advances it by the
** 64-bit linear congruential step x = x * 6364136223846793005 +
** 1442695040888963407 and takes the top 53 bits of the new state, so that
** Kel_Random_Number lies in [0, 1).  Kel_Random_Limit(n) is the integer
** part of one such number times n: 0 to n - 1 (0 for n below 1).  The
** generator starts as if seeded with 1. */
void Kel_Set_Random_Seed(int seed);
double Kel_Random_Number(void);
int Kel_Random_Limit(int limit);

/* ------------------------------------------------------------------------
** Memory
*/

/* A zero-filled block of size bytes, or null when memory runs out.  Free it
** with Kel_Free_Memory. */
void *Kel_Alloc_Memory(size_t size);
/* Asks the system for large pages under a large block (one of several
** megabytes) that is about to be filled, so that filling it takes a few
** page faults instead of one a page; a hint, with no effect on what the
** block holds or when the system gives none. */
/* ours */
void Kel_Memory_Large_Pages_Advise(void *block, size_t size);
/* ours */
void Kel_Free_Memory(void *block);

/* The small-record pool, for records made by the hundred thousand (a
** model's objects, sites, links): blocks are cut from chunks of 2 MB, so
** that making one costs no general allocator's search and freeing a whole
** model gives its pages back whole.  A chunk whose last block is freed
** waits for reuse and goes back to the system once it has waited
** KELC_POOL_KEEP_SECONDS, the next time the pool empties a chunk or reuses
** one.  A block of size bytes comes zero-filled like a Kel_Alloc_Memory
** block, or null when memory runs out (the failures of
** KelX_Alloc_Fail_After count it); sizes above KELC_POOL_SIZE_MAX are
** handed to the general allocator.  Free it with Kel_Pool_Free giving the
** size it was allocated with, never with Kel_Free_Memory; a block of
** Kel_Alloc_Memory never goes to Kel_Pool_Free.  Null does nothing.  One
** thread at a time, like the rest of this layer. */
#define KELC_POOL_SIZE_MAX 2048
#define KELC_POOL_KEEP_SECONDS 2.0
/* ours */
void *Kel_Pool_Alloc(size_t size);
/* ours */
void Kel_Pool_Free(void *block, size_t size);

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

/* An empty list, or null when memory runs out; only Kel_Ll_Destroy (or
** Kel_Textlist_Destroy for a text list) frees it. */
KelT_Ll_Desc *Kel_Ll_Create(void);
/* Frees the list itself; the elements are the caller's. Null does nothing. */
void Kel_Ll_Destroy(KelT_Ll_Desc *list);
/* ours */
int Kel_Ll_Count(const KelT_Ll_Desc *list);
/* The element at position n, or null when n is out of range. */
void *Kel_Ll_Position_N(const KelT_Ll_Desc *list, int n);
/* 1, or -1 when memory runs out (the list is then unchanged). */
int Kel_Ll_Append_Tail(KelT_Ll_Desc *list, void *element);
/* Makes room for count elements in all, so that appending up to them
** allocates nothing: 1, or -1 when memory runs out (the list unchanged). */
/* ours */
int Kel_Ll_Reserve(KelT_Ll_Desc *list, int count);
/* ours */
int Kel_Ll_Insert_Head(KelT_Ll_Desc *list, void *element);
/* Inserts before position pos (pos == count appends); -1 when out of range. */
/* ours */
int Kel_Ll_Insert_Position(KelT_Ll_Desc *list, void *element, int pos);
/* Removes the element at pos and returns it, or null when out of range. */
void *Kel_Ll_Delete_Position(KelT_Ll_Desc *list, int pos);
/* Removes the first occurrence of element: 1, or -1 when absent. */
int Kel_Ll_Delete_Element(KelT_Ll_Desc *list, const void *element);
/* Position of the first occurrence of element, or -1. */
/* ours */
int Kel_Ll_Position_Of(const KelT_Ll_Desc *list, const void *element);
/* A new list holding the same addresses, or null when memory runs out. */
KelT_Ll_Desc *Kel_Ll_Clone_Addresses(const KelT_Ll_Desc *list);
/* Appends the cells of src (the addresses, not what they point at) to
** dest; elem_size is taken for the callers' argument lists (-1: cells
** only) and not used.  1, or -1 when memory runs out (dest unchanged). */
int Kel_Ll_Clone_List(KelT_Ll_Desc *dest, const KelT_Ll_Desc *src, int elem_size);
/* Frees every element (Kel_Unimem_Free: a block of Kel_Alloc_Memory or a
** record of a category) and empties the list, which stays.  Null does
** nothing. */
void Kel_Ll_Dealloc(KelT_Ll_Desc *list);
/* Stable sort by the order procedure. */
void Kel_Ll_Sort(KelT_Ll_Desc *list, KelT_Order_Proc order);
/* Inserts the element before the first element it goes first of
** (order(element, e) positive), so that a list kept in that order stays
** so; equal elements keep the order they came in.  1, or -1. */
int Kel_Ll_Ordered_Insert(KelT_Ll_Desc *list, void *element, KelT_Order_Proc order);
/* The first element for which match(element, key) answers 0, or null. */
typedef int (*KelT_Ll_Match_Proc)(const void *element, const void *key);
void *Kel_Ll_Element_Search(const KelT_Ll_Desc *list, const void *key, KelT_Ll_Match_Proc match);
/* Empties the list without touching the elements. */
/* ours */
void Kel_Ll_Clear(KelT_Ll_Desc *list);

/* List-combination search.  levels is a list of lists; the search extends
** cand depth first with one element of each level in turn (the elements in
** list order, then an empty entry, a null element, as the level's last
** choice) and calls done(cand, state) after each extension:
**   KELC_BUILD_ANSWER (4)  stop: cand holds the answer and the search
**                          returns 1;
**   KELC_BUILD_DROP (2)    take the element out again and try the next
**                          one of the same level;
**   any other code (0, 3)  not an answer yet: go on with the next level;
**                          when none is left or none leads to an answer,
**                          take the element out and try the next one.
** Without an answer cand is left as it was given and the result is -1 (also
** for a null argument, no levels, or when memory runs out). */
#define KELC_BUILD_DROP 2
#define KELC_BUILD_ANSWER 4
typedef int (*KelT_Ll_Build_Done_Proc)(KelT_Ll_Desc *cand, void *state);
int Kel_Ll_Build_List(KelT_Ll_Desc *levels, KelT_Ll_Desc *cand, KelT_Ll_Build_Done_Proc done,
                      void *state);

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
/* ours */
int Kel_Fstack_Enter(const KelT_Fstack_Info *info, int *calls, int line);
/* ours */
void Kel_Fstack_Leave(int exit_depth);
/* The name of the function at depth d below the top (0 the innermost), or
** null when the stack is shallower. */
/* ours */
const char *Kel_Fstack_Name(int d);

/* ------------------------------------------------------------------------
** Memory categories: named pools of fixed-size records.  Register a
** category once (on first use) and allocate its records from it.
*/
typedef struct KelT_Catmem_Desc KelT_Catmem_Desc;

/* The category of that name for records of record_size bytes, created on
** the first call; later calls with the same name return the same category
** (the first record size stays).  Null when memory runs out. */
KelT_Catmem_Desc *Kel_Catmem_Register(const char *name, size_t record_size);
/* A zero-filled record of the category, or null when memory runs out (the
** caller reports "Insufficient memory to create object." or "Allocation
** failed.").  size 0 means the category's record size; a category shared
** by records of several sizes (the toolkit's) takes the size wanted. */
void *Kel_Catmem_Alloc(KelT_Catmem_Desc *cat, size_t size);
/* Frees a record of any category; a plain Kel_Alloc_Memory block is also
** accepted.  Null does nothing. */
void Kel_Unimem_Free(void *record);
/* The category's name and the number of its records now allocated. */
/* ours */
const char *Kel_Catmem_Name(const KelT_Catmem_Desc *cat);
/* ours */
int Kel_Catmem_Live_Count(const KelT_Catmem_Desc *cat);

/* ------------------------------------------------------------------------
** Text lists: a KelT_Ll_Desc whose elements are NUL-terminated lines that
** the list owns (copies made on insertion, freed on deletion and destroy).
** Destroy a text list with Kel_Textlist_Destroy, never Kel_Ll_Destroy.
*/
typedef KelT_Ll_Desc KelT_Textlist;

/* Order of two texts: 1 when a goes first, -1 when after, 0 equal. */
typedef int (*KelT_Str_Order_Proc)(const char *a, const char *b);

KelT_Textlist *Kel_Textlist_Create(void);
/* Frees every line and the list.  Null does nothing. */
void Kel_Textlist_Destroy(KelT_Textlist *tlist);
/* Frees every line; the list stays, empty. */
void Kel_Textlist_Lines_Dealloc(KelT_Textlist *tlist);
/* ours */
int Kel_Textlist_Count(const KelT_Textlist *tlist);
/* The line at position n (from 0), or null out of range.  The text stays
** the list's. */
const char *Kel_Textlist_Line_Get(const KelT_Textlist *tlist, int n);
/* Each stores a copy of line (null counts as ""): 1, or -1 when memory
** runs out (the list is then unchanged). */
int Kel_Textlist_Append(KelT_Textlist *tlist, const char *line);
/* ours */
int Kel_Textlist_Insert_Head(KelT_Textlist *tlist, const char *line);
/* The same: the line becomes the first. */
int Kel_Textlist_Append_Head(KelT_Textlist *tlist, const char *line);
/* ours */
int Kel_Textlist_Insert_Position(KelT_Textlist *tlist, const char *line, int pos);
/* Appends unless an equal line is already there: 1 either way, -1 when
** memory runs out. */
int Kel_Textlist_Append_Unique(KelT_Textlist *tlist, const char *line);
/* Inserts before the first line that order puts after it, so equal lines
** keep their order of insertion: 1 or -1. */
/* ours */
int Kel_Textlist_Insert_Ordered(KelT_Textlist *tlist, const char *line, KelT_Str_Order_Proc order);
/* Replaces the line at pos by a copy of line: 1, or -1 (unchanged). */
/* ours */
int Kel_Textlist_Line_Set(KelT_Textlist *tlist, int pos, const char *line);
/* Removes and frees the line at pos: 1, or -1 out of range. */
/* ours */
int Kel_Textlist_Delete_Position(KelT_Textlist *tlist, int pos);
/* Position of the first line equal to text (exactly, or ignoring ASCII
** case), or -1. */
int Kel_Textlist_Line_Find(const KelT_Textlist *tlist, const char *text);
/* ours */
int Kel_Textlist_Line_Find_Case_Insens(const KelT_Textlist *tlist, const char *text);
/* Appends the lines of a block up to (not including) the line ".END", or
** up to a null entry, whichever comes first: 1, or -1 when memory runs out
** (the lines appended so far are taken out again). */
int Kel_Textlist_Block_Append(KelT_Textlist *tlist, const char *const *block);
/* Makes dest hold copies of the lines of src (dest's old lines are freed;
** src is unchanged; null src empties dest): 1, or -1 when memory runs out
** (dest is then unchanged). */
int Kel_Textlist_Transfer(KelT_Textlist *dest, const KelT_Textlist *src);
/* A new list with copies of the lines, or null. */
KelT_Textlist *Kel_Textlist_Copy(const KelT_Textlist *tlist);
/* Stable sort of the lines. */
/* ours */
void Kel_Textlist_Sort(KelT_Textlist *tlist, KelT_Str_Order_Proc order);

/* Tab procedures of the word wrap: copy inline into outline, which has room
** for four times the length of inline plus one. */
typedef void (*KelT_Tab_Proc)(char *inline_text, char *outline);

#define KELC_WRAP_PARAGRAPHS 1 /* a "\n" in a line ends a paragraph and is dropped */
#define KELC_WRAP_KEEP_LEAD 2  /* leading blanks of a paragraph are kept */
#define KELC_WRAP_TABS 4       /* lines pass through expand / compress */

/* Wraps the lines from first_line on, in place, to at most width columns
** (width below 1 counts as 1), breaking at blanks; the blank where a line
** breaks is dropped.  A word longer than width is cut at width when
** split_long_words is 1, else kept whole on a line of its own.  With
** KELC_WRAP_TABS each paragraph is expanded before (expand, when given)
** and every wrapped piece compressed after (compress, when given); an
** expanded tab is the byte 1 followed by bytes 2 and is never cut.  An
** empty paragraph gives one empty line.  reserved1..4 are accepted for the
** callers' argument lists and not used.  1, or -1 when memory runs out
** (the list is then unchanged). */
int Kel_Textlist_Wordwrap_Inplace(KelT_Textlist *tlist, int first_line, int width,
                                  int split_long_words, int reserved1, KelT_Tab_Proc expand,
                                  KelT_Tab_Proc compress, int reserved2, int reserved3,
                                  int reserved4, int options);

/* ------------------------------------------------------------------------
** Strings.  A null text counts as "" everywhere here.
*/

/* 1 when the texts are equal byte for byte, else 0. */
int Kel_String_Equal(const char *a, const char *b);
/* Replaces the dynamic text in *slot (Kel_Alloc_Memory, may be null) by a
** copy of text (null: none): 1, or -1 when memory runs out (the slot is
** then unchanged). */
int Kel_Str_Dyn_Replace(char **slot, const char *text);
/* Byte order: 1 when a sorts first, -1 when after, 0 when equal. */
int Kel_String_Order(const char *a, const char *b);
/* The same, ignoring ASCII case (texts equal but for case answer 0). */
int Kel_String_Order_Case_Insens(const char *a, const char *b);
/* strcmp-like, normalised: -1 when a sorts before b, 1 after, 0 equal.
** Note the sign is the opposite of Kel_String_Order's. */
int Kel_Compare_String(const char *a, const char *b);
/* Position of the first occurrence of sub in text, or -1 (an empty sub is
** found at 0). */
int Kel_String_Find(const char *text, const char *sub);
/* How many times the byte c occurs in text. */
int Kel_String_Char_Occurences(const char *text, char c);
/* A new text list of the pieces of text between occurrences of sep (an
** empty text gives one empty piece; an empty sep gives the whole text), or
** null when memory runs out. */
KelT_Textlist *Kel_String_To_List(const char *text, const char *sep);
/* 1 when two file names name the same file (exact on this platform). */
int Kel_Filename_Equal(const char *a, const char *b);
/* 1 when text is well-formed UTF-8 (no overlong forms, no surrogates, no
** code point past U+10FFFF), else 0.  The stand-in's own, not a name of
** the OS layer: the model files store their texts as UTF-8, and their
** readers and writers and the object library check with it. */
/* ours */
int Kel_Str_Utf8_Valid(const char *text);

/* The bare name within a C declarator: the first identifier (a letter or
** '_', then letters, digits and '_') of text, so "*buf[10]" gives "buf",
** into out (out_size bytes, always terminated): 1, or 0 when text holds
** no identifier (out is then ""). */
int Kel_Extract_Sub_String(const char *text, char *out, size_t out_size);

/* Dotted fields.  text is split at the FIRST occurrence of sep into head
** and tail, so head + sep + tail == text; without sep the head is the whole
** text and the tail is empty.  Strip_Tail_Field removes the LAST sep and
** what follows ("a.b.v" -> "a.b"); without sep it is the whole text.
** Results go into out (out_size bytes, always terminated): 1 when sep was
** found, 0 when not, -1 when out is too small (out then holds as much as
** fits). */
int Kel_Str_Head_Field(const char *text, const char *sep, char *out, size_t out_size);
int Kel_Str_Tail_Field(const char *text, const char *sep, char *out, size_t out_size);
int Kel_Str_Strip_Tail_Field(const char *text, const char *sep, char *out, size_t out_size);

/* ------------------------------------------------------------------------
** Numbers.  The number syntax is decimal: an optional sign, digits with an
** optional point (at least one digit on either side), an optional exponent
** "e"/"E" with optional sign and digits.  No hexadecimal, "inf" or "nan";
** a value outside the range of a double is no number.
*/
#define KELC_NUM_TEXT_SIZE 32 /* room for any text written below */

/* 1 when text is a number with blanks allowed before and after, else 0. */
int Kel_Str_Is_Double(const char *text);
/* 1 when the whole text is a number, with no blank at all, else 0. */
int Kel_Str_Is_Double_Strict(const char *text);
/* 1 when text is an optional sign and digits, blanks allowed around, and
** the value fits an int; else 0. */
int Kel_Str_Is_Integer(const char *text);
/* 1 when the whole text is an optional sign and digits, with no blank at
** all, and the value fits an int; else 0. */
int Kel_Str_Is_Integer_Strict(const char *text);
/* 1 when the whole text is a hexadecimal number written "0x1f" (or "0X")
** or "1fh" (or "H"), with at least one digit and no blank; else 0. */
int Kel_Str_Is_Hexidecimal_Strict(const char *text);
/* 1 when the whole text is one or more of the digits 0 and 1; else 0. */
int Kel_Str_Is_Binary_Strict(const char *text);
/* The integer at the start of text (after blanks), clamped to the int
** range; 0 when the text does not start with one. */
int Kel_Str_To_Int(const char *text);
/* The number at the start of text (after blanks); 0.0 when none. */
double Kel_Str_To_Double(const char *text);
/* Write the shortest text that reads back as the same value into out (at
** least KELC_NUM_TEXT_SIZE bytes); return out. */
char *Kel_Str_From_Double(double value, char *out);
char *Kel_Str_From_Int(int value, char *out);
/* The number text of value in the syntax above, as Kel_Str_From_Double
** writes it, into out (at least KELC_NUM_TEXT_SIZE bytes): 1, or -1 for a
** value that is not finite (no number text has it; out is then ""). */
int Kel_Strict_Str_From_Double(double value, char *out);

double Kel_Round_Double(double value); /* nearest integer, halves away from 0 */
double Kel_Pow(double base, double exponent);
/* The decimal order of magnitude of value: the integer e with 10^e <=
** |value| < 10^(e+1); 0 for 0 and for a value that is not finite. */
int Kel_Mag_Ord(double value);
double Kel_Min_Double(double a, double b);
double Kel_Max_Double(double a, double b);
double Kel_Abs_Val(double value);
/* Truncates value toward zero to digits significant digits (digits >= 1):
** *mantissa is an integral value of at most that many digits and value is
** about *mantissa * 10^*power ("123.456" with 5: 12345 and -2).  Zero gives
** 0 and 0.  1, or -1 for a non-finite value or digits < 1. */
int Kel_Na_Dbl_Signif_Truncate(double value, int digits, double *mantissa, int *power);
double Kel_Na_Pt_Distance(double x0, double y0, double x1, double y1);
/* The offset (dx, dy) from P (x0, y0) to its perpendicular foot on the line
** through A and B: 1 when the foot lies on the segment AB (ends included),
** 0 when beyond it or A equals B (the offset is then still the one to the
** line's foot, or 0, 0). */
int Kel_Na_Pt_Line_Normal(double x0, double y0, double ax, double ay, double bx, double by,
                          double *dx, double *dy);

/* ------------------------------------------------------------------------
** Axis marks, number and time texts, dates and clipping geometry, as the
** drawing of graphs uses them.  Every rule here is this layer's own.
*/

/* The special values of results data (1e100 plus infinity, -2e100 minus
** infinity, 2e100 undefined, 3 * 1e100 not computed, 4e100 end of data)
** are written by name: "+inf", "-inf", "undefined", "not computed",
** "end of data". */
#define KELC_NA_TEXT_SIZE 64 /* room for any number text written below */

/* Rounds value toward minus infinity: the largest integer not above it
** (4.0 gives 4, 4.2 gives 4, -0.5 gives -1). */
double Kel_Round_Double_Inf(double value);

/* Axis marks of a range: a step of 1, 2 or 5 times a power of ten, the
** smallest such that the range rounded outward to multiples of it,
** [floor(low / step) * step, ceil(high / step) * step], has at most target
** intervals.  A target below 1 takes the layer's own count,
** KELC_MARK_TARGET_DEFAULT.  low and high are swapped when out of order; a
** range of one value v is first widened to v - d .. v + d with d = |v| / 10
** (1 for 0).  A multiple of a step below 1 is computed as an integer over a
** power of ten, so 0.1 * 3 is written 0.3.  1, or -1 for a bound that is
** not finite (the outputs are then 0, 1 and 1).  A range wider than the
** double range, or one that no step brings to so few intervals (a range
** around 0 with a target of 1), keeps its bounds, with step (high - low) /
** target. */
#define KELC_MARK_TARGET_DEFAULT 10
int Kel_Segment_Mark_Core(double low, double high, double *rounded_low, double *rounded_high,
                          double *step, int target);
/* The range a user's bounds stand for: low and high rounded outward to the
** marks Kel_Segment_Mark_Core gives with a target of
** KELC_SEGMENT_MARK_TARGET intervals, fine enough that a range whose ends
** lie on those marks comes back unchanged (0 to 360 in steps of 5, -10 to
** 40 in steps of 0.5, 0 to 5 in steps of 0.05), while 0 to 37.3 becomes 0
** to 37.5.  1, or -1 as Kel_Segment_Mark_Core. */
#define KELC_SEGMENT_MARK_TARGET 100
int Kel_Segment_Mark(double low, double high, double *rounded_low, double *rounded_high,
                     double *step);

/* The confidence intervals of a mean: count values of that mean and sample
** variance give in bounds (2 x KELC_CONFIDENCE_LEVELS doubles) the lower
** and upper bound at 80, 90, 95, 98 and 99 percent, in that order: mean
** -+ t x sqrt(variance / count), t the two-sided Student t quantile with
** count - 1 degrees of freedom (Boost.Math).  A variance below 0 (the
** rounding of equal values) counts as 0.  1; -1 with every lower bound 0
** and upper bound -1 for fewer than two values or a mean or variance that
** is not finite. */
#define KELC_CONFIDENCE_LEVELS 5
int Kel_Na_Confidence_Intvls(int count, double mean, double variance, double *bounds);

/* Elapsed-time format codes of time texts (Kel_Na_Time_Str_Format):
** 0 chosen from the visible width, 1 seconds, 2 minutes, 3 hours, 4 days,
** 5 months (the value counts months). */
#define KELC_TIME_FMT_AUTO 0
#define KELC_TIME_FMT_SECONDS 1
#define KELC_TIME_FMT_MINUTES 2
#define KELC_TIME_FMT_HOURS 3
#define KELC_TIME_FMT_DAYS 4
#define KELC_TIME_FMT_MONTHS 5

/* Axis marks of a range of seconds: the smallest step of the ladder 1, 2,
** 5, 10, 15, 30 seconds, 1, 2, 5, 10, 15, 30 minutes, 1, 2, 3, 6, 12 hours,
** then 1, 2, 5 times a power of ten days, whose outward rounding (as
** Kel_Segment_Mark_Core) has at most KELC_TIME_MARK_TARGET intervals; a
** range that takes a step below one second is marked by
** Kel_Segment_Mark_Core with that target.  *format (when not null) becomes
** the unit of the step: seconds below a minute, minutes below an hour,
** hours below a day, else days.  1, or -1 as Kel_Segment_Mark_Core. */
#define KELC_TIME_MARK_TARGET 8
int Kel_Segment_Time_Mark(double low, double high, double *rounded_low, double *rounded_high,
                          double *step, int *format);

/* The common factor of the labels of a range: 10^(3k) for the largest
** magnitude m of low and high when m lies outside [1e-3, 1e6) (1e6 to
** 999e6 give 1e6, 0.0005 gives 1e-6), else 1; 1 also for 0 and for a
** bound that is not finite.  scaled_low and scaled_high get the bounds
** over the factor.  1, or -1 for a bound that is not finite. */
int Kel_Common_Factor(double low, double high, double *scaled_low, double *scaled_high,
                      double *factor);

/* The digits that write every multiple of step between low and high:
** *int_digits the digits of the integer part of the larger magnitude (at
** least 1) plus 1 for a minus sign when either bound is negative, and
** *frac_digits the fewest decimals (at most 6) that write step exactly to
** 1e-9 of its size.  A step that is 0, negative or not finite counts as
** (high - low) / 8, or 1.  A magnitude of 1e15 or more, or a bound that is
** not finite, recommends the exponent form: 0 integer digits and 6
** decimals.  mode is accepted for the callers' argument lists and does not
** change the result.  1, or -1 for a bound that is not finite. */
int Kel_Na_Format_Recommend_Based_On_Range(double low, double high, double step, int mode,
                                           int *int_digits, int *frac_digits);

/* Writes value into out (KELC_NA_TEXT_SIZE bytes): a special value by its
** name; with int_digits above 0 in fixed form with frac_digits decimals
** (0 to 15), or in exponent form ("%.*e") when the magnitude is 1e15 or
** more; with int_digits 0 in exponent form with frac_digits decimals.  A
** value that rounds to zero is written without a sign.  The last three
** arguments are accepted for the callers' argument lists and do not change
** the text.  Returns out. */
char *Kel_Na_Double_To_String(double value, int int_digits, int frac_digits, int reserved1,
                              int reserved2, int reserved3, char *out);

/* Number formats fitted to a column of values: a state takes the values
** one by one (special values and what is not finite are passed over) and
** recommends the digits for Kel_Na_Double_To_String so that every value of
** the column reads in at most 14 characters, right-aligned: the integer
** digits of the largest magnitude (plus 1 for a minus sign), and at least
** min_frac_digits decimals, more (up to 6) while the smallest nonzero
** magnitude would show fewer than 3 significant digits, as many as fit.
** A column that does not fit in fixed form (a magnitude of 1e12 or more)
** gets the exponent form: 0 integer digits and 6 decimals.  A state that
** took no value recommends 1 integer digit and min_frac_digits decimals.
** Create gives null when memory runs out; Destroy takes null. */
/* ours: the record and the rule */
typedef struct KelT_Na_Format_State KelT_Na_Format_State;
KelT_Na_Format_State *Kel_Na_Format_State_Create(void);
void Kel_Na_Format_State_Update(KelT_Na_Format_State *state, double value);
/* reserved1 and reserved2 are accepted for the callers' argument lists.
** 1, or -1 for a null state (digits then 0 and 6). */
int Kel_Na_Format_Recommend(const KelT_Na_Format_State *state, int min_frac_digits, int reserved1,
                            int reserved2, int *int_digits, int *frac_digits);
/* ours */
void Kel_Na_Format_State_Destroy(KelT_Na_Format_State *state);
#define KELC_NA_FORMAT_WIDTH 14

/* An elapsed time as text, into out (KELC_NA_TEXT_SIZE bytes): the value
** in the unit of the format code, written "%.6g" and followed by "s", "m",
** "h", "d" or "mo" (90 seconds in minutes: "1.5m").  Code 0 takes the unit
** from the visible width: seconds below 120, minutes below 7200, hours
** below 172800, else days; a code out of range counts as 0.  The data
** width is accepted for the callers' argument lists.  A special value is
** written by name.  Returns out. */
char *Kel_Na_Time_Str_Format(double value, double data_width, double visible_width, int code,
                             char *out);
/* Reads back what Kel_Na_Time_Str_Format writes: a number followed by
** "s", "m", "h", "d" or "mo", or by nothing for seconds, blanks allowed
** around it; the value it stands for (seconds; months for "mo", as the
** format writes them), or the undefined value 2e100 for any other text. */
double Kel_Na_Time_Str_Parse(const char *text);

/* Calendar dates in UTC.  A date text is "<month> <day> <year>" (month the
** English name or its first three letters, any case; day valid for that
** month; year 1 to 9999), a time text "<hours>:<minutes>:<seconds>" (0 to
** 23, 0 to 59, 0 to 59); blanks around the words are allowed, anything
** else is refused.  *seconds gets the seconds since 00:00:00 Jan 1 1970
** (negative before it): 1, or -1 for a text refused (*seconds unchanged). */
#define KELC_DATE_TEXT_SIZE 40
int Kel_Date_From_Strings(const char *date, const char *time, long long *seconds);
/* The calendar text of a count of seconds into out (KELC_DATE_TEXT_SIZE
** bytes): "%02d:%02d:%02d %s %s %d %d", hours, minutes, seconds, the
** weekday ("Thu"), the month ("Dec"), the day and the year, as in
** "23:00:00 Thu Dec 31 1998".  1, or -1 (out "") for a count outside the
** years 1 to 9999. */
int Kel_Date_To_Str(long long seconds, char *out);

/* Dates in one text, as the traffic selection fields show and read them:
** "<month> <day> <hh>:<mm>:<ss> <year>", as in "Jan 14 19:40:30 1992"
** (kel_date_text.cpp).  Kel_Date_To_Str_No_Day writes that form of a
** count of seconds into out (KELC_DATE_TEXT_SIZE bytes): 1, or -1 (out
** "") outside the years 1 to 9999.  Kel_Date_From_Single_String reads it
** back: four words, blank-separated, each as Kel_Date_From_Strings reads
** its parts (month name or its first three letters, any case), nothing
** else; *seconds gets the count: 1, or -1 for a text refused (*seconds
** unchanged; a text longer than KELC_DATE_TEXT_SIZE is refused). */
int Kel_Date_To_Str_No_Day(long long seconds, char *out);
int Kel_Date_From_Single_String(const char *text, long long *seconds);

/* Where the segment seg {x0, y0, x1, y1} crosses the border of the box
** {x0, y0, x1, y1} (x0 <= x1, y0 <= y1, edges included): the part of the
** segment inside the box runs from parameter t0 to t1 along it; a crossing
** is an end of that part that is not an end of the segment.  *count gets
** 0, 1 or 2; the crossings go to p1 then p2 ({x, y}) in the order of the
** segment.  A segment wholly inside, or missing the box, has none; a
** segment touching a corner has one; a segment with a coordinate that is
** not finite has none.  Returns *count. */
int Kel_Na_Line_Box_Intersect(const double box[4], const double seg[4], double p1[2], double p2[2],
                              int *count);
/* 1 when the segments a and b {x0, y0, x1, y1} share a point, with the
** first such point along a in *x, *y (segments on one line that overlap
** share the start of their overlap); 0 otherwise (*x, *y unchanged). */
int Kel_Na_Line_Segment_Intersect(const double a[4], const double b[4], double *x, double *y);

/* Do-nothing procedures handed where a callback is required; callers cast
** them to the procedure type wanted.  Kel_Nop answers 0. */
int Kel_Nop(void);
void Kel_Vnop(void);

/* ------------------------------------------------------------------------
** Time and process
*/
/* Seconds since the epoch, with sub-second part; every call answers more
** than the call before (strictly increasing, also within one clock tick). */
double Kel_Current_Time(void);
int Kel_Process_Id(void);

/* Processes.  The program is looked up on PATH unless it holds a '/'; it
** gets argc arguments of argv as its own argument vector (after its name),
** each passed as it is: no shell sees them.  flags are recorded only.
** Every child's environment is ours with KEL_ADMIN_DIR set to the
** administration directory in use (KelE_Env_Admin_Dir), so that a program
** built on this layer finds the same one, and KEL_MODEL_DIRS (ours) to the
** model directories in use, in order, joined by ':'. */
/* Runs the program and waits for it: its exit status (0 or more; a program
** ended by a signal gives 128 + the signal), or -1 when it could not be
** started. */
int Kel_Process_Launch_Wait(const char *prog, int argc, const char *const *argv, int flags);
/* The same with the program's standard output and error written to the
** file out_path (created or emptied, mode 0600); -1 also when that file
** cannot be made. */
/* ours */
int Kel_Process_Launch_Wait_Output(const char *prog, int argc, const char *const *argv,
                                   const char *out_path);
/* A path as an argument that no program reads as an option: a relative
** path gets "./" in front ("" gives "./"), one starting with '/' or '.'
** stays.  Into out: 1, or -1 when it does not fit. */
/* ours */
int Kel_Process_Path_Arg(const char *path, char *out, size_t size);

/* The completion procedure of a program started without waiting: its
** data and the program's exit status (as Kel_Process_Launch_Wait gives it). */
typedef void (*KelT_Process_Done_Proc)(void *data, int exit_status);
/* Starts the program without waiting: its process id, or -1 when it could
** not be started (then done never runs).  When done is not null it runs
** once, with data and the exit status, when the host's event loop
** collects the ended program (Kel_Process_Completions_Run), never inside
** this call; a program without one is reaped quietly when it ends. */
int Kel_Process_Launch(const char *prog, int argc, const char *const *argv,
                       KelT_Process_Done_Proc done, void *data, int flags);
/* A done procedure that does nothing, for a program nobody waits for. */
void Kel_Process_Null_Handler(void *data, int exit_status);
/* The same with the program's standard output and error written to the
** file out_path (created or emptied, mode 0600), which the caller removes;
** -1 also when that file cannot be made.  The program ends with the
** process that started it: when that process ends, however it ends (a
** kill too), the program is sent SIGTERM (a simulation run of a host that
** is gone has nobody to report to). */
/* ours */
int Kel_Process_Launch_Output(const char *prog, int argc, const char *const *argv,
                              const char *out_path, KelT_Process_Done_Proc done, void *data);
/* Queues done(data, exit_status) to run at the next collection, as if a
** program had ended with that status (a run that could not start reports
** so from the event loop too); it counts as pending until then.  1, or -1
** for a null done. */
/* ours */
int Kel_Process_Post(KelT_Process_Done_Proc done, void *data, int exit_status);
/* Forgets every pending completion whose data is data: its program, when
** it runs, is ended (SIGTERM, then SIGKILL after a second) and reaped, and
** its completion never runs.  The number forgotten. */
/* ours */
int Kel_Process_Cancel(void *data);
/* The event loop's collection of ended programs: runs the completion
** procedure of every program started with one that has ended (and of every
** posted one), in the order they were started; with wait 1 it first waits
** for all of them to end.  The number of completions run. */
/* ours */
int Kel_Process_Completions_Run(int wait);
/* Collects as programs end, each completion as soon as its program has
** ended, until none is pending (also those that completions start): the
** host's wait.  The number of completions run. */
/* ours */
int Kel_Process_Wait_All(void);
/* How many programs started with a completion procedure have not had it
** run yet. */
/* ours */
int Kel_Process_Pending_Count(void);

/* The first error line of a C compiler's message file: the number of the
** first line of the form "<file>:<line>:" (the line number digits right
** after the first colon, followed by a colon), or 0 when the file holds
** none or cannot be read. */
int kel_parse_compile_errors(const char *path);

/* The administration directory: where the OS layer and its clients keep
** temporary files ($KEL_ADMIN_DIR when a program of the layer started this
** one, else $TMPDIR, else "/tmp", unless set). */
extern const char *KelE_Env_Admin_Dir;

/* The system directory, where the system's own files lie ("<dir>/etc/..."),
** and its program directory "<dir>/bin", where the outside programs the
** editors start are.  This stand-in takes the folder above the running
** program's own folder (the build tree for a program built here).  The
** program directory's text is valid until the next call. */
const char *Kel_Sys_Dir_Get(void);
const char *Kel_Sys_Bin_Dir_Get(void);

/* Where the environment database came from (4: the environment file of
** KelI_Env_File_Path, named on the command line; 0 here until set) and
** that file's path ("" until set).  Programs that start other programs of
** the system hand them the same file. */
extern int KelI_Env_Envdb_Source;
extern const char *KelI_Env_File_Path;

/* Environment files: lines "key value" (or "key = value"); blank lines and
** lines starting with '#' are skipped; a value in double quotes loses
** them.  A key may occur more than once: every pair is listed in file
** order. */
typedef struct KelT_File KelT_File;
typedef struct KelT_Env_Pair {
    char *key;
    char *value;
} KelT_Env_Pair;
/* Appends a KelT_Env_Pair * for each pair of the open file to pairs; path
** and name are named in an error print.  1, or -1 (a line without a key,
** a read failure, no memory: the pairs read so far stay listed). */
int kel_env_file_parse(KelT_File *file, const char *path, const char *name, KelT_Ll_Desc *pairs);
/* Frees every pair of the list and empties it. */
void Kel_Env_Pair_Dealloc(KelT_Ll_Desc *pairs);

/* ------------------------------------------------------------------------
** Typed files.  Every model lives in a model directory as one file named
** by the model name and the suffix of its typed-file kind:
**
**    4 network model ".nt.m"        5 project ".prj"
**    6 node model ".nd.m"           8 generated C source ".pr.c"
**    9 process model ".pr.m"       12 external source file ".ex.c"
**   16 alias script ".als"         17 antenna pattern ".pa.m"
**   19 probability density function ".pd.m"
**   20 simulation form of a density ".pd.s" (ours)
**   21 modulation curve ".md.m"    23 orbit ".orb.m"
**   24 trajectory ".trj.m"
**   25 results of a packet trace calculation ".pdfcalc"
**   27 probe model ".pb.m"
**   28 simulation sequence ".seq"  29 period results ".ov"
**   30 scalar results ".os"        31 filter model ".fl.m"
**   32 analysis configuration ".an.m"
**   34 generated model-access source ".zor.c"
**   37 interface control information format ".ic.m"
**   39 background map ".map"       40 animation history ".ah"
**   46 compiled filter ".fl.x"
**   49 derived node model ".nd.d"  50 link model ".lk.m"
**   51 derived link model ".lk.d"  52 public attribute description ".ad.m"
**   56 custom model list ".cml"
**   57 external system definition ".esd.m"
**   58 external system simulator description ".esys.m"
**   60 packet conversion method ".pkcv.m"
**   62 field conversion method ".fdcv.m"
**   64 packet format ".pk.m"       65 generated C++ source ".pr.cpp"
**   69 import question and answer database ".qadb"
**   70 self-description database ".sddb"
**   71 characteristic dictionary of a topology platform ".chdict"
**   76 traffic import model ".wyt"
**   78 comma-separated packet trace ".csv"
**   79 edge device file ".ef"      80 report probe model ".rpb.m"
**   81 service level probe model ".slapb.m"
**   83 import log ".ilog"
**
** No suffix ends with another one, so a listing of one kind never picks up
** files of another.  The model directories are searched in order; new
** files and every write go to the first one.  Default: the current
** directory.
**
** A model name must be 1 to KELC_TFILE_NAME_MAX bytes, hold no '/' and no
** NUL, and not be "." or "..": any other name is refused with an error
** print and -1 (or null), so outside input never picks a path outside the
** model directories.
**
** Writes are atomic: the text goes to a temporary file in the same
** directory, which is flushed to disk and renamed over the old file; on any
** failure the temporary file is removed and the old file is untouched.
** The temporary file is named ".<file name>.tmp.<pid>.<count>"; each
** open and write first removes from its directory the temporary files of
** processes that no longer run (a process killed during a save), never one
** of a process that runs (a folder is looked through at most every half
** minute, but at once when a killed holder's lock file is found).
**
** Locks are held within this process (all editors of one host share them):
** a lock word is 0 when the holder holds no lock, else the holder's token.
** Other processes see them through a lock file beside the model file,
** ".<file name>.lock", locked by the system while its holder lives and
** holding one line "<pid> <host name>" of the process that took it (a
** file of an older release is empty: it names no holder).  Each open of
** a typed file (any mode) and each lock of one first removes the lock
** file of that model when no live process holds it, and then the
** temporary files of processes that are gone from its directory: a save
** killed half-way leaves neither behind for long.  A lock file whose
** line names another host is left alone (whether its process lives
** cannot be told from here).
**
** Only a regular file is read: a folder, a FIFO or a device of a model's
** name is found (Kel_Tfile_Exists answers 1, so that nothing takes the
** model for a new one) and refused when it is opened, with an error print
** naming the file and why, and so is a file larger than its kind's
** reader takes (Kel_Tfile_Read_Max), before a byte of it is read.
*/
#define KELC_TFILE_NAME_MAX 127 /* longest model name; records keep 128 bytes */
#define KELC_TFILE_READ 1       /* Kel_Tfile_Open modes */
#define KELC_TFILE_WRITE 2
#define KELC_TFILE_UPDATE 3 /* an existing file changed in place, by its lock's holder */
#define KELC_TFILE_APPEND 4 /* written on after what it holds; created when missing */

/* The suffix of a kind (".nt.m"), or null for an unknown kind. */
/* ours */
const char *Kel_Tfile_Suffix(int kind);
/* The most bytes a file of the kind may hold to be read: KELC_FILE_READ_MAX
** for the kinds read whole, KELC_FILE_READ_MAX_PARTS for those read a part
** at a time (the output vector file, kind 29, and the packet trace, kind
** 78); 0 for an unknown kind. */
/* ours */
#define KELC_FILE_READ_MAX ((size_t)1 << 30)
/* ours */
#define KELC_FILE_READ_MAX_PARTS ((size_t)1 << 36)
/* ours */
size_t Kel_Tfile_Read_Max(int kind);
/* Sets the model directories, first the one written to (null or count 0
** restores the current directory): 1, or -1 (unchanged) for an empty
** directory name or when memory runs out. */
/* ours */
int Kel_Tfile_Dirs_Set(int count, const char *const *dirs);
/* ours */
int Kel_Tfile_Dir_Count(void);
/* A count of the typed files this process changed (written, copied,
** moved or removed): what a caller keeps of what it read from them may be
** stale once the count has moved.  Changes of other processes are not
** counted. */
/* ours */
long Kel_Tfile_Change_Count(void);
/* ours */
const char *Kel_Tfile_Dir_Get(int n);
/* 1 when name is a valid model name, else an error print and -1.  The _N
** form checks len bytes that may hold a NUL (outside input with a length). */
/* ours */
int Kel_Tfile_Name_Valid(const char *name);
/* ours */
int Kel_Tfile_Name_Valid_N(const char *name, size_t len);
/* The path of the existing file of that kind and name (first directory
** that has it) into path: 1, or -1 when absent, invalid or too long. */
/* ours */
int Kel_Tfile_Path_Get(int kind, const char *name, char *path, size_t path_size);
/* 1 when the file exists, else 0 (also for an invalid name, quietly). */
int Kel_Tfile_Exists(int kind, const char *name);
/* 1 when the file exists, else -1; options: 0 quiet, 1 an error print when
** it does not. */
int Kel_Tfile_Check(int kind, const char *name, int options);
/* A new text list of the names of all files of the kind in all model
** directories, each once, in Kel_String_Order; null for an unknown kind or
** when memory runs out.  The filtered form keeps the names for which
** filter answers 1. */
KelT_Textlist *Kel_Tfile_Name_List(int kind);
typedef int (*KelT_Tfile_Filter_Proc)(int kind, const char *name, void *data);
/* ours */
KelT_Textlist *Kel_Tfile_Name_List_Filtered(int kind, KelT_Tfile_Filter_Proc filter, void *data);
/* The names of the files of the kind for which filter(kind, name) answers
** 1 (every name when filter is null), as Kel_Tfile_Name_List gives them: a
** new list the caller frees, or null. */
KelT_Textlist *Kel_Tfile_Filtered_Name_List_Get(int kind, int (*filter)(int kind, const char *name));
/* Bracket a scan over name lists: the layer does not reorder its lists of
** recently used names meanwhile.  This stand-in keeps no such order; it
** counts the brackets only (KelX_Tfile_Reorder_Depth). */
void Kel_Tfile_Reorder_Off(void);
void Kel_Tfile_Reorder_On(void);
/* Deletes the file: 1, or -1 when absent, invalid or locked. */
/* ours */
int Kel_Tfile_Delete(int kind, const char *name);

/* An open typed file or plain file. */
typedef struct KelT_File KelT_File;

/* Opens the typed file for reading (KELC_TFILE_READ), writing
** (KELC_TFILE_WRITE), appending (KELC_TFILE_APPEND: a write that starts
** with what the file holds, its position at the end, committed as a write
** is, so that a failed append leaves the file as it was) or updating
** (KELC_TFILE_UPDATE).  A write goes to a
** temporary file until Kel_File_Close commits it; it is refused while
** another holder locks the file (lock_word: the writer's lock word, or
** null).  An update is of an existing file whose lock *lock_word holds:
** its header is changed (Kel_Tfile_Hdr_Comments_Add) and
** Kel_Tfile_Update_Close writes it whole in place of the old one, while
** Kel_Tfile_Close (or Kel_File_Close) leaves the file as it was.
** options: 0.  The file, or null with an error print. */
KelT_File *Kel_Tfile_Open(int mode, int kind, const char *name, int *lock_word, int options);
/* The path of an open file (the file read, or the file a write or an
** update replaces); "" for null. */
const char *Kel_File_Path(KelT_File *file);
/* Adds the lines to the header comments of a typed file open for update.
** Each kind keeps its comments in a form of its own: the model utilities
** register the procedure that rewrites a file's text of the kind with the
** lines added (1 with a new Kel_Alloc_Memory text in *out, or -1 for a
** text it does not read).  1, or -1 for a file not open for update, a
** kind without a procedure or a text the procedure refuses (the file's
** text then unchanged). */
int Kel_Tfile_Hdr_Comments_Add(KelT_File *file, int kind, const KelT_Textlist *lines);
typedef int (*KelT_Tfile_Hdr_Comments_Proc)(const char *text, size_t size,
                                            const KelT_Textlist *lines, char **out,
                                            size_t *out_size);
/* ours */
void Kel_Tfile_Hdr_Comments_Proc_Set(int kind, KelT_Tfile_Hdr_Comments_Proc proc);
/* Opens a plain file by path for reading; null with an error print (also
** for a folder, a FIFO or a device: only regular files are read, of at
** most KELC_FILE_READ_MAX bytes). */
/* ours */
KelT_File *Kel_File_Open_Path(const char *path);
/* Closes the file.  For a write: flush, sync, rename over the old file;
** 1, or -1 with an error print when anything failed on the way (then the
** temporary file is gone and the old file untouched).  Null gives -1. */
int Kel_File_Close(KelT_File *file);
/* Closes without committing: a write is discarded. */
/* ours */
void Kel_File_Abort(KelT_File *file);
/* Writes size bytes: 1, or -1 (the file then fails at close). */
/* ours */
int Kel_File_Write(KelT_File *file, const void *data, size_t size);
/* Writes one line of a value: format "@|" takes an int, "%|" a double (as
** Kel_Str_From_Double writes it), "$|" a text (without "\n").  The line is
** the value's text followed by "\n"; "$||" writes the text and two line
** ends, "$" the text alone (the line goes on with the next print).  1, or -1 with an error print (also
** for an unknown format or a text holding "\n"); after a failed print the
** whole write fails at close, so no file with a missing line is saved. */
int Kel_File_Print(KelT_File *file, const char *format, ...);
/* Reads one line written by Kel_File_Print: "@|" into an int *, "%|" into a
** double *, "$|" into a char * with its size_t size after it.  1, 0 at the
** end of the file, -1 with an error print for a line that does not read. */
/* ours */
int Kel_File_Scan(KelT_File *file, const char *format, ...);
/* Reads the next line without its "\n" into buf: 1, 0 at the end, -1 when
** the line does not fit (the rest of it is skipped, by the next read: a
** caller that stops there has read no more than the buffer holds). */
int Kel_File_Read_Line(KelT_File *file, char *buf, size_t size);
/* Writes text (null counts as "") and a line end "\n" as one line: 1, or
** -1 (also for a text holding "\n"; the file then fails at close). */
int Kel_File_Write_Line(KelT_File *file, const char *text);
/* Moves an open file to byte position pos from its start: 1, or -1.  A
** write moved back writes over what it wrote before. */
int Kel_File_Seek(KelT_File *file, long pos);

/* The whole file as a new Kel_Alloc_Memory block, NUL-terminated, its
** length in *size_out (when not null); null with an error print (also for
** a file larger than Kel_Tfile_Read_Max of its kind, refused unread).  The
** block holds KELC_TFILE_READ_PADDING zero bytes after the text (our own
** addition: a parser that reads ahead in blocks may read them). */
#define KELC_TFILE_READ_PADDING 64
/* ours */
char *Kel_Tfile_Read_Text(int kind, const char *name, size_t *size_out);
/* Writes the whole file atomically: 1, or -1 with an error print (the old
** file untouched). */
/* ours */
int Kel_Tfile_Write(int kind, const char *name, const void *data, size_t size, int *lock_word);

/* Locks the file for the holder of *lock_word: 1 (the word now holds the
** token), or -1 when another holder has it or the name is invalid.  Locking
** again what the word already holds answers 1.  The file need not exist. */
/* ours */
int Kel_Tfile_Lock(int kind, const char *name, int *lock_word);
/* Releases the lock that *lock_word holds on the file and sets the word to
** 0: 1, or -1 when the word does not hold that lock (nothing changes). */
int Kel_Tfile_Unlock(int kind, const char *name, int *lock_word);
/* 1 when any holder locks the file, else 0. */
/* ours */
int Kel_Tfile_Locked(int kind, const char *name);

/* Write procedure of a model: writes the model under its name; 1 or -1. */
typedef int (*KelT_Tfile_Write_Proc)(void *model);

/* Save under a chosen name: refused (-1, nothing changed) for an invalid
** name or one another holder locks.  Otherwise the chosen name is copied
** into name_field (KELC_TFILE_NAME_MAX + 1 bytes), write_proc(model) runs;
** when it fails the old name is put back and -1 returned.  On success the
** lock moves from the old name to the chosen one (when *lock_word held the
** old one or none) and 1 is returned.  unsaved is the caller's saved state,
** for its record; the write happens either way. */
int Kel_Tfile_Write_Protect(int kind, const char *chosen_name, char *name_field, void *model,
                            KelT_Tfile_Write_Proc write_proc, int *lock_word, int unsaved);
/* Backup: runs write_proc(model) with every write of that kind and name
** going to the backup file (model file path + ".bkup") instead, so the
** model file itself stays as it is.  1, or -1. */
int Kel_Tfile_Memory_Backup(int kind, const char *name, void *model,
                            KelT_Tfile_Write_Proc write_proc, int *lock_word);

/* The typed-file frame (docs/typed-file-frame.md): a header of three
** portable-table values that opens a typed file of a kind kept framed, the
** frame's tag "typed file", its version and the file's kind.  Opened with
** the option KELC_TFILE_FRAMED, Kel_Tfile_Open writes the header of a
** write and reads and checks the header of a read, so that the caller
** writes and reads the body only; a file whose header does not read (no
** frame, a later version, another kind) is not opened: null, with an error
** print naming the file and the reason.  A framed write is closed by
** Kel_Tfile_Update_Close. */
/* ours */
#define KELC_TFILE_FRAMED 0x1
/* ours */
#define KELC_TFILE_FRAME_VERSION 1
/* ours */
#define KELC_TFILE_FRAME_TAG "typed file"
/* The typed-file header of a kind, for a caller that writes the frame
** itself (where it seeks back and writes it again once the body is
** written): Kel_Tfile_Hdr_Create gives a new header of the kind (null when
** memory runs out; freed by Kel_Tfile_Hdr_Destroy), Kel_Tfile_Hdr_Write
** writes it at the file's position (1, or -1), and Kel_Tfile_File_Start
** reads and checks the header of a file opened without the option: 1,
** the file then at its body, or -1 with the error print a framed open
** gives ("Typed file: the frame does not read:", the file, the reason). */
typedef struct KelT_Tfile_Hdr KelT_Tfile_Hdr;
KelT_Tfile_Hdr *Kel_Tfile_Hdr_Create(int kind);
int Kel_Tfile_Hdr_Write(KelT_File *file, const KelT_Tfile_Hdr *hdr);
/* ours */
void Kel_Tfile_Hdr_Destroy(KelT_Tfile_Hdr *hdr);
int Kel_Tfile_File_Start(KelT_File *file, int kind);
/* Closes a typed file, committing a write (as Kel_File_Close), and with
** update 1 tells the layer that the file changed (Kel_Tfile_Update).  A
** framed file closed as another kind than it was opened as is not
** committed.  1, or -1 with an error print (a write then leaves the old
** file as it was); null gives -1. */
int Kel_Tfile_Update_Close(KelT_File *file, int kind, int update);

/* Typed files opened by kind and name: the forms the filter code calls.
** Open_Read gives null, quietly, when the file does not exist (and with an
** error print when it cannot be read); Open_Write writes atomically as
** Kel_Tfile_Open does, with no lock; Close is Kel_File_Close. */
KelT_File *Kel_Tfile_Open_Read(int kind, const char *name);
KelT_File *Kel_Tfile_Open_Write(int kind, const char *name);
int Kel_Tfile_Close(KelT_File *file);
/* Tells the layer that the file of that kind and name was used; this
** stand-in records nothing.  1. */
int Kel_Tfile_Update(int kind, const char *name);

/* Portable-table values: one value a line, so that a file reads the same
** on any machine.  An integer is "i " and its decimal digits; a text is
** "s " and the text with each backslash written "\\" and each line end
** "\n" (docs/portable-table-values.md).  Each write: 1, or -1 (the file
** then fails at close).  Each read: 1, or -1 at the end of the file or
** for a line that is not a value of the kind asked (an integer outside the
** int range, a text longer than size - 1 bytes, a bad escape). */
int Kel_File_Ptbl_Write_Int(KelT_File *file, int value);
int Kel_File_Ptbl_Read_Int(KelT_File *file, int *value);
int Kel_File_Ptbl_Write_String(KelT_File *file, const char *text);
int Kel_File_Ptbl_Read_String(KelT_File *file, char *buf, size_t size);
/* A double is "d " and its shortest text that reads back to the same bits
** (std::to_chars), so every value, the special values of results data
** included, comes back exactly; "inf", "-inf" and "nan" stand for what is
** not a finite number. */
/* ours */
int Kel_File_Ptbl_Write_Double(KelT_File *file, double value);
int Kel_File_Ptbl_Read_Double(KelT_File *file, double *value);
/* A text that may be absent: a null text is written "n", any other as
** Kel_File_Ptbl_Write_String writes it. */
/* ours */
int Kel_File_Ptbl_Write_Text(KelT_File *file, const char *text);
/* Reads a text written either way into a new Kel_Alloc_Memory text in
** *text, or null for an absent one: 1; -1 (with *text null) at the end of
** the file, for a line of another kind or a bad escape, or when memory
** runs out. */
int Kel_File_Ptbl_Alloc_Read_String(KelT_File *file, char **text);
/* A double array is "a " and its count, then that many lines each holding
** one double's text (as after "d ").  The read gives the count in *count
** and the values in a new Kel_Alloc_Memory block in *values (plain
** memory: a results vector may keep it as its array), null for a count of
** 0: 1.  -1, with *count 0 and *values null, for a negative count, a
** count larger than the lines the rest of the file could hold (refused
** before anything is allocated), a value that does not read, the end of
** the file, or when memory runs out. */
/* ours */
int Kel_File_Ptbl_Write_Double_Array(KelT_File *file, int count, const double *values);
int Kel_File_Ptbl_Read_Double_Array(KelT_File *file, int *count, double **values);

/* Typed files of portable-table values kept in several releases.  The
** first line of such a file names the release that wrote it: "r ", the
** release number, ".0" and the release letter ("r 6.0H").  A release word
** packs the letter's character code in its low 16 bits and the number in
** its high 16 bits (KELC_RELEASE('H', 6)). */
#define KELC_RELEASE(letter, number) ((int)(((unsigned)(number) << 16) | (unsigned)(letter)))
/* A reader of one release: reads the body from file and gives what it
** made, or null after setting *status to 2.  A converter takes what the
** reader (or the converter before it) gave and gives it in the next
** release's form, or null after setting *status to 2.  state is the
** caller's. */
typedef void *(*KelT_Tfile_Reader)(KelT_File *file, int *status, void *state);
typedef void *(*KelT_Tfile_Converter)(void *data, int *status, void *state);
/* One row of a table of releases, oldest first; the last row's converter
** is null. */
typedef struct KelT_Tfile_Convert_Entry {
    int release;
    KelT_Tfile_Reader reader;
    KelT_Tfile_Converter converter;
} KelT_Tfile_Convert_Entry;
/* Writes the release line; first in the file.  1, or -1. */
/* ours */
int Kel_Tfile_Release_Write(KelT_File *file, int release);
/* Reads the release line of an open file, runs the reader of that
** release's row, then the converters of that row and of every later row
** in order, each on what the one before gave, and returns the last
** result.  *status is set to 1 before a file of the last row's release
** is read and to 0 before one of an earlier release is; the readers and
** converters may set it to 2.  Null, with *status 2 and an error print
** naming the file, for a missing or bad release line, a release the table
** does not hold (one later than its last row is told as written by a
** later release), or when a reader or converter gives null. */
void *Kel_Tfile_Read(KelT_File *file, int count, const KelT_Tfile_Convert_Entry *table,
                     int *status, void *state);

/* Opens a typed file (mode KELC_TFILE_READ) and, when lock_intent is 1,
** locks it for a new holder: *lock_result receives the new lock word, or
** 0 when the file could not be locked (another holder has it); then
** *other_holder is 1, else 0.  options: 0.  The file, or null with an
** error print (nothing locked) when it cannot be opened. */
KelT_File *Kel_Tfile_Open_Status(int mode, int kind, const char *name, int lock_intent,
                                 int *lock_result, int *other_holder, int options);

/* ------------------------------------------------------------------------
** Typed files: the layer's own operations on whole files (paths, copies,
** moves, removal, forced unlock, owners, modification times, revisions).
** Each checks kind and name as the calls above do (an error print and -1
** for an unknown kind or an invalid name).
*/
/* Room for any path these calls write. */
#define KELC_TFILE_PATH_SIZE 4096
/* 1 when name is a valid model name, else 0: the rule of
** Kel_Tfile_Name_Valid, quietly (no error print). */
int Kel_Valid_Name(const char *name);
/* The path of the existing typed file into path (size bytes): 1, or -1
** when there is none (quietly) or it does not fit. */
int Kel_Tfile_Path(int kind, const char *name, char *path, size_t size);
/* The same into path, KELC_TFILE_PATH_SIZE bytes. */
int Kel_Tfile_Full_Path(int kind, const char *name, char *path);
/* The path a typed file of that kind and name has in the folder dir (no
** file need be there) into out: 1, or -1 (an unknown kind, an invalid
** name, a path that does not fit). */
int Kel_Tfile_Compose_Path(int kind, const char *name, const char *dir, char *out, size_t size);
/* dir + "/" + name into out: 1, or -1 when it does not fit.  The folder is
** made when dir is the administration directory (KelE_Env_Admin_Dir) and
** it is missing: the layer keeps its administration folders ("bk" for
** revision backups and the like) there. */
int Kel_File_Path_Construct(const char *dir, const char *name, char *out, size_t size);
/* Removes the typed file: 1, or -1 when there is none.  A lock this
** process holds on it stays held (locks need no file); the file goes. */
int Kel_Tfile_Remove(int kind, const char *name);
/* Copies the typed file from into a file of the same kind named to in the
** first model directory, written whole and renamed over what was there:
** 1, or -1 with an error print when from does not exist, is no regular
** file or one larger than its kind's reader takes (Kel_Tfile_Read_Max), to
** is locked, or the write fails (to then stays as it was). */
int Kel_Tfile_Copy(int kind, const char *from, const char *to);
/* Renames the typed file from to to within its model directory, replacing
** a file of that name; a lock held on from moves to to.  1, or -1 with an
** error print when from does not exist, to is locked or the rename fails
** (both then stay as they were).  Moving a name onto itself answers 1. */
int Kel_Tfile_Move(int kind, const char *from, const char *to);
/* Releases whatever lock this process holds on the file, whichever of its
** holders took it: 1 when one was released, 0 when none was held.  A lock
** another process holds is not this process's to release. */
int Kel_Tfile_Unlock_Forced(int kind, const char *name);
/* Records that the typed file belongs to the owner (a file of owner_kind
** named owner_name), replacing an earlier owner: 1, or -1.  The record is
** kept for the life of the process (the file need not exist yet). */
int Kel_Tfile_Update_Assoc(int kind, const char *name, int owner_kind, const char *owner_name);
/* The owner recorded for the file: 1 with its kind and name, or 0 when
** none is recorded. */
/* ours */
int Kel_Tfile_Assoc_Get(int kind, const char *name, int *owner_kind, char *owner_name,
                        size_t size);
/* The file's last modification time in seconds since the epoch, to the
** nanosecond the file system keeps, into *stamp: 1, or -1 when the file
** does not exist (quietly). */
int Kel_Tfile_Modification_Timestamp_Get(int kind, const char *name, double *stamp);
/* The file's last modification time in whole seconds since the epoch, or
** -1 when there is no such file (quietly). */
long Kel_Tfile_Mod_Date_Get(int kind, const char *name);

/* Revisions.  Files of the kinds that own others (the project file, kind
** 5) carry a revision: a count of the editing sessions that wrote them.
** The first write a session commits raises it by one; its later writes
** keep it.  A session is the running process (KelX_Tfile_Session_New
** starts another, for tests).  The revision is kept in a small file
** beside the typed file, ".<file name>.rev".
** Kel_Tfile_Revision answers the revision this session writes: the
** present one once this session has written the file, else the one its
** first write will make.  -1 when the file does not exist or its kind
** keeps no revisions.  Kel_Tfile_Remove and Kel_Tfile_Move take the
** revision with the file. */
int Kel_Tfile_Revision(int kind, const char *name);
/* How many revisions' backups a project keeps (a preference,
** "tfile_backup_count", default 3). */
extern int KelE_Tfile_Backup_Count;
/* ours */
void KelX_Tfile_Session_New(void);

/* Names of the files of several kinds whose names start with prefix, in
** one listing of each model directory: a new text list of the names (each
** once, whatever kinds it has, in Kel_String_Order), or null for an
** unknown kind or when memory runs out. */
/* ours */
KelT_Textlist *Kel_Tfile_Name_List_Prefixed(const int *kinds, int count, const char *prefix);

/* ------------------------------------------------------------------------
** The session log: a file of the administration directory, "session.log",
** that every process of the layer appends to, one entry a call: a line
** "<date> <time> [<pid>]" and the text's lines, each indented by a tab
** ("\n" in the text starts a new line).  flags: 0.  Failing to write is
** not fatal: the entry is lost with an error print, and the caller goes on.
*/
void Kel_Session_Log_Write(const char *text, int flags);
/* The log file's path (valid until the next call). */
/* ours */
const char *Kel_Session_Log_Path(void);
/* Called with each text written to the log (the host prints them); null
** clears. */
/* ours */
void KelX_Session_Log_Hook_Set(void (*hook)(const char *text));

/* The memory category of double records handed between libraries. */
extern KelT_Catmem_Desc *KelI_Obtype_Double;

/* Plain files by path (a file the user picked). */
/* 1 when path names an existing regular file, else -1. */
int Kel_File_Verify(const char *path);
/* The part of path after its last '/' into out: 1, or -1 when it does not
** fit. */
int Kel_File_Base_Name_Get(const char *path, char *out, size_t out_size);
/* 1 when path names an existing folder, else 0. */
int Kel_File_Is_Dir(const char *path);
/* Opens a plain file by path: mode 2 writes it (through a temporary file
** beside it, renamed over it by Kel_File_Close: the old file stays as it
** was when the write fails or is aborted), any other mode reads it.  The
** file, or null with an error print. */
KelT_File *Kel_File_Open(const char *path, int mode);
/* The path of a file of that name in the temporary directory
** (KelE_Env_Admin_Dir) into out: 1, or -1 when it does not fit. */
int Kel_File_Temp_Pathname_Get(const char *name, char *out, size_t out_size);
/* Opens the file of that name in the temporary directory as Kel_File_Open
** opens a path (mode 2 writes it through a temporary file renamed over it
** at Kel_File_Close).  Null, with an error print when the open failed, also
** for an empty name or one holding "/". */
KelT_File *Kel_File_Temp_Open(const char *name, int mode);
/* Opens the file at path to read it, as every reader of a file by path
** does: only a regular file of at most max_size bytes, judged on the
** opened file before a byte is read, and the open never waits (a FIFO
** without a writer, a device).  The descriptor (closed on exec; the
** caller closes it), its size in *size_out when not null; or -1 with the
** reason in why (why_size bytes, "it is a FIFO, not a regular file", "it
** is 2147483648 bytes long, more than the 1073741824 its reader takes",
** "it cannot be opened: No such file or directory") and errno ENOENT when
** there is no file; when why is null the reason goes to an error print
** "File cannot be read:" with the path. */
/* ours */
int Kel_File_Open_Regular(const char *path, size_t max_size, size_t *size_out, char *why,
                          size_t why_size);
/* Reads such a file whole, as Kel_Tfile_Read_Text does: a new
** Kel_Alloc_Memory block, NUL-terminated with KELC_TFILE_READ_PADDING zero
** bytes after the text, its length in *size_out when not null; or null
** with the reason as Kel_File_Open_Regular gives it (also for a read that
** fails or a file that grows past max_size while it is read, and when
** memory runs out). */
/* ours */
char *Kel_File_Read_Regular(const char *path, size_t max_size, size_t *size_out, char *why,
                            size_t why_size);
/* Creates an empty file at path only when nothing is there (an exclusive
** create): 1 created, 0 when the path exists, -1 for any other failure. */
/* ours */
int Kel_File_Create_New(const char *path);
/* Copies the plain file from to the path to, as a whole: written beside
** it and renamed over it, so that a failed copy leaves to as it was.  1, or
** -1 with an error print when from cannot be read (it is no regular file,
** say) or to cannot be written. */
int Kel_File_Copy(const char *from, const char *to);

/* ------------------------------------------------------------------------
** Preferences: named values with defaults, kept in a preferences file of
** "key = value" lines (the format is in docs/preferences-file.md).  A
** preference is found by its name (ZorE_No_Snap) or by its key, the name
** without its "<Prefix>E_" and in lower case ("no_snap"); the file holds
** keys.
*/
#define KELC_PREF_INT 1
#define KELC_PREF_DOUBLE 2
#define KELC_PREF_TEXT 3
#define KELC_PREF_BOOLEAN 4
#define KELC_PREF_TEXTLIST 5

/* Defines (or redefines the default of) a preference; a value not set
** since the defaults takes the new default.  default_text is read
** as for Kel_Pref_Set_From_Text.  bound, when not null, is a variable the
** value is kept in: int * (int, boolean), double *, const char ** (text;
** the text stays ours), KelT_Textlist ** (text list; ours).  1, or -1 for a
** bad type or default.  The preferences the editors read are defined at
** load time. */
/* ours */
int Kel_Pref_Define(const char *name, int type, const char *default_text, void *bound);
/* Forgets the bound variable of a preference (one that goes out of scope). */
/* ours */
void Kel_Pref_Unbind(const char *name);
/* The type of a preference, or 0 when there is none of that name or key. */
/* ours */
int Kel_Pref_Type(const char *name);
/* Getters: the value, or 0 / 0.0 / "" / null when undefined (no print). */
/* ours */
int Kel_Pref_Int(const char *name);
/* ours */
double Kel_Pref_Double(const char *name);
/* ours */
const char *Kel_Pref_Text(const char *name);
/* ours */
int Kel_Pref_Bool(const char *name);
/* ours */
const KelT_Textlist *Kel_Pref_Textlist(const char *name);
/* Setters: 1, or -1 with an error print when undefined or of another type
** (an int preference also takes Kel_Pref_Bool_Set's 0 / 1). */
/* ours */
int Kel_Pref_Int_Set(const char *name, int value);
/* ours */
int Kel_Pref_Double_Set(const char *name, double value);
/* ours */
int Kel_Pref_Text_Set(const char *name, const char *value);
/* ours */
int Kel_Pref_Bool_Set(const char *name, int value);
/* ours */
int Kel_Pref_Textlist_Set(const char *name, const KelT_Textlist *value);
/* Sets any preference from its written form (as in the file): 1, or -1
** with an error print (the value unchanged).  Booleans read "1"/"0",
** "true"/"false", "yes"/"no", "on"/"off". */
/* ours */
int Kel_Pref_Set_From_Text(const char *name, const char *text);
/* The written form of the value into out: 1, or -1 when undefined or it
** does not fit. */
/* ours */
int Kel_Pref_Get_As_Text(const char *name, char *out, size_t out_size);
/* Stores the value at value_address (typed as for Kel_Pref_Define's bound;
** for a text the address of its first character; for a text list the
** list) under the preference: 1, or -1 with an error print. */
int Kel_Env_Attr_Value_Change(const char *name, const void *value_address);
/* Every preference back to its default. */
/* ours */
void Kel_Pref_Reset_Defaults(void);
/* Reads a preferences file: known keys take their value, unknown keys are
** kept as texts (so a write loses nothing).  A malformed line or value gets
** an error print naming the file and line and is skipped; the rest is read.
** 1, or -1 when the file cannot be read or any line was bad.  A missing
** file is no error when missing_ok is 1. */
/* ours */
int Kel_Pref_Read(const char *path, int missing_ok);
/* Writes every preference to the file, atomically: 1, or -1. */
/* ours */
int Kel_Pref_Write(const char *path);

/* ------------------------------------------------------------------------
** Persistent state handlers: clients keep a private state per model,
** project or attribute object, one slot each.  The model utilities turn a
** client's state into a block through its write procedure when they write
** the file, and a block back into a state through its read procedure.
**
** A block holds typed values (integers, doubles, texts) in the order they
** were written; reads take them back in that order, each read only of a
** value of its own type.  The bytes of a block, as the files keep them:
** per value a tag byte and its payload, little-endian --
**   'i' (0x69) and 4 bytes, a two's complement integer;
**   'd' (0x64) and 8 bytes, an IEEE 754 double;
**   's' (0x73), 4 bytes of length n (unsigned), then n bytes of text,
**       none of them 0 (no terminating byte is stored).
** A read that meets a value of another type, a value cut short by the
** block's end or a text holding a 0 byte fails (0) and leaves the block
** where it stood, so that a malformed block read from a file never makes
** a read pass its end.
*/
typedef struct KelT_Pstate_Id KelT_Pstate_Id;
typedef struct KelT_Pstate_Block KelT_Pstate_Block;
typedef void *(*KelT_Pstate_Copy_Proc)(const KelT_Pstate_Id *id, void *state);
typedef void (*KelT_Pstate_Destroy_Proc)(const KelT_Pstate_Id *id, void *state);
/* The state rebuilt from the block's values (read in order), or null. */
typedef void *(*KelT_Pstate_Read_Proc)(const KelT_Pstate_Id *id, KelT_Pstate_Block *block);
/* Writes the state's values into the given empty block: 1, or -1 when the
** state is not to be kept on file. */
typedef int (*KelT_Pstate_Write_Proc)(const KelT_Pstate_Id *id, void *state,
                                      KelT_Pstate_Block *block);

struct KelT_Pstate_Id {
    int slot;              /* index in every pointers array */
    int type;              /* type number, slot + 1 */
    const char *type_name; /* the registered name (ours) */
    KelT_Pstate_Copy_Proc copy;
    KelT_Pstate_Destroy_Proc destroy;
    KelT_Pstate_Read_Proc read;
    KelT_Pstate_Write_Proc write;
    void *client_data; /* the registering client's, never read or freed here */
};

#define KELC_PSTATE_MAX_IDS 64 /* every pointers array has this many slots */

/* Registers a client type with its procedures and client data: its
** identifier (lives until the end of the program), or null when
** KELC_PSTATE_MAX_IDS are registered or memory runs out.  A type name
** registered before gives the first identifier again (its procedures and
** client data stay): look a name up first (kel_client_state_id_find) to
** tell the two apart. */
const KelT_Pstate_Id *Kel_Pstate_Handlers_Register(const char *type_name,
                                                   KelT_Pstate_Copy_Proc copy,
                                                   KelT_Pstate_Destroy_Proc destroy,
                                                   KelT_Pstate_Read_Proc read,
                                                   KelT_Pstate_Write_Proc write,
                                                   void *client_data);
/* The identifier registered under the name, or null. */
const KelT_Pstate_Id *kel_client_state_id_find(const char *type_name);
int Kel_Pstate_ID_Count(void);
/* The n-th registered identifier (slot n), or null. */
const KelT_Pstate_Id *Kel_Pstate_ID_Nth(int n);
/* A zero-filled array of KELC_PSTATE_MAX_IDS state pointers, so that every
** slot ever registered fits; free with Kel_Free_Memory.  Null when memory
** runs out. */
void **Kel_Pstate_Pointers_Array_Alloc(void);

/* A block holding a copy of size bytes in the layout above (null data and
** 0 make an empty block), read from its first value; null when memory runs
** out.  Every block gets a number of its own, never 0. */
/* ours */
KelT_Pstate_Block *Kel_Pstate_Block_Create(const void *data, size_t size);
/* ours */
const void *Kel_Pstate_Block_Data(const KelT_Pstate_Block *block);
/* ours */
size_t Kel_Pstate_Block_Size(const KelT_Pstate_Block *block);
/* The block's number (0 for null). */
/* ours */
int Kel_Pstate_Block_Number(const KelT_Pstate_Block *block);
void Kel_Pstate_Block_Destroy(KelT_Pstate_Block *block);

/* Typed values, appended in order.  A write that runs out of memory marks
** the block failed (Kel_Pstate_Block_From_State then gives no block); a
** null text is not written. */
void Kel_Pstate_Block_Int_Write(KelT_Pstate_Block *block, int value);
void Kel_Pstate_Block_Double_Write(KelT_Pstate_Block *block, double value);
void Kel_Pstate_Block_String_Write(KelT_Pstate_Block *block, const char *text);
/* Reads the next value into the place and moves past it: 1, or 0 (the
** block where it stood) when the next value is not of the type, is cut
** short or malformed, or none is left.  String_Size_Read gives the length
** of the next text without moving (the text's bytes, without the 0 that
** String_Read puts after them: the buffer must hold length + 1 bytes). */
int Kel_Pstate_Block_Int_Read(KelT_Pstate_Block *block, int *value);
int Kel_Pstate_Block_Double_Read(KelT_Pstate_Block *block, double *value);
int Kel_Pstate_Block_String_Size_Read(KelT_Pstate_Block *block, int *length);
int Kel_Pstate_Block_String_Read(KelT_Pstate_Block *block, char *buffer);

/* What the model utilities call when they write and read a file: the
** block the type's write procedure fills from the state (null when the
** type has no write procedure, the procedure gave -1 or memory ran out,
** which is printed), and the state the type's read procedure makes of the
** block, read from its first value (null when it has none). */
/* ours */
KelT_Pstate_Block *Kel_Pstate_Block_From_State(const KelT_Pstate_Id *id, void *state);
/* ours */
void *Kel_Pstate_Block_To_State(const KelT_Pstate_Id *id, KelT_Pstate_Block *block);

/* ------------------------------------------------------------------------
** The wall clock and the host (kel_clock.cpp).  The clock is the system's
** unless a test or the host fixed it (KelX_Clock_Set below).
*/
/* The current date and time as Kel_Date_To_Str writes it ("23:00:00 Thu
** Dec 31 1998", UTC), in the layer's buffer that the next call overwrites;
** null when the clock cannot be read. */
const char *Kel_Time_String(void);
/* The current date, seconds since 00:00:00 Jan 1 1970 UTC, into *seconds:
** 1, or -1 when the clock cannot be read (*seconds 0). */
int Kel_Date_Current_Get(long long *seconds);
/* A length of time in words into out (size bytes): the days, hours,
** minutes and seconds it holds, each unit left out when 0, the last two
** joined by " and ", the others by ", " ("1 hour, 2 minutes and 1
** second"; "0 seconds" for 0).  1, or -1 (out "") for a negative length
** or a text longer than out. */
int Kel_Date_Time_Length_To_English_Convert(long long seconds, char *out, size_t size);
/* The local host's name (the layer's buffer), or null when the system
** does not give it. */
const char *Kel_Host_Name(void);

/* ------------------------------------------------------------------------
** Shared objects loaded at run time (kel_dl.cpp): a library the program
** finds by path and the addresses of its entry points by name.
*/
/* Loads the shared object at path (a library already loaded is shared, and
** counted): its handle, or null with an error print naming the path and the
** loader's reason.  A null or empty path is refused the same way. */
void *Kel_Dl_Shobj_Load(const char *path);
/* The address of the entry point name of a loaded object, or null (no
** print: a caller that needs it says what it missed). */
void *Kel_Dl_Sym_Get(void *handle, const char *name);
/* Gives back one load of the object: 1, or -1 (null or an unknown handle,
** with an error print).  Addresses taken from it are invalid once its last
** load is given back. */
/* ours */
int Kel_Dl_Shobj_Unload(void *handle);

/* ------------------------------------------------------------------------
** Stand-in inspection hooks (tests and the host only)
*/

/* Recorded error prints: the texts joined by " | ", with their severity and
** program.  Each print is numbered from 0 in order since the last clear;
** only the latest KELC_ERRORS_KEPT are kept, so a long run stays bounded.
** KelX_Error_Count is the number of prints since the clear, KelX_Error_Dropped
** how many of the oldest are no longer kept: indices from Dropped to Count - 1
** are readable, the others give null (0 for the severity). */
#define KELC_ERRORS_KEPT 1000
/* ours */
int KelX_Error_Count(void);
/* ours */
int KelX_Error_Dropped(void);
/* ours */
const char *KelX_Error_Text(int index);
/* ours */
const char *KelX_Error_Program(int index); /* "" when the print named none */
/* ours */
int KelX_Error_Severity(int index);
/* ours */
void KelX_Errors_Clear(void);
/* Makes dir the system directory (null or "": the running program's, as
** at start). */
/* ours */
void KelX_Sys_Dir_Set(const char *dir);
/* Called as each error print happens (the host prints them), with the
** severity, the program (may be null) and the joined texts; null clears. */
/* ours */
void KelX_Error_Hook_Set(void (*hook)(int severity, const char *program, const char *text));
/* Whether error prints also go to standard error (1 by default). */
/* ours */
void KelX_Error_Echo_Set(int on);

/* Bells rung so far (a ring of count 0 or less counts one). */
/* ours */
int KelX_Ring_Count(void);
/* Called as each bell rings, with the count the caller gave; null clears. */
/* ours */
void KelX_Ring_Hook_Set(void (*hook)(int count));

/* Makes the n-th allocation from now fail (1 the next one); 0 turns it off. */
/* ours */
void KelX_Alloc_Fail_After(int n);

/* The small-record pool: blocks now handed out (of every size), chunks now
** mapped (the kept empty one included), and how many blocks of size bytes
** one chunk holds (0 above KELC_POOL_SIZE_MAX). */
/* ours */
long KelX_Pool_Live_Count(void);
/* ours */
int KelX_Pool_Chunk_Count(void);
/* ours */
int KelX_Pool_Blocks_Per_Chunk(size_t size);
/* With on set, blocks of every size are taken one by one from the general
** allocator instead of the chunks: the default in AddressSanitizer builds,
** so that the sanitizer checks each pooled record as it checks any block;
** off there, the chunks are used with their free room poisoned.  Blocks
** already handed out go back where they came from.  Returns the setting
** it replaced. */
/* ours */
int KelX_Pool_Direct_Set(int on);
/* Sets how long an empty chunk waits for reuse before it is unmapped (0:
** not at all) and unmaps those that have waited that long; returns the
** time it replaced. */
/* ours */
double KelX_Pool_Keep_Seconds_Set(double seconds);

/* Replaces program end (for tests of the function stack); null restores exit. */
/* ours */
void KelX_End_Hook_Set(void (*hook)(int status));

/* Makes the next Kel_Random_Limit answer r whatever its limit (tests that
** fix a draw); the generator is not advanced then.  One-shot; -1 turns it
** off. */
/* ours */
void KelX_Random_Limit_Next(int r);
/* Makes the next typed-file write fail once bytes bytes went to its
** temporary file (0: before the first byte); -1 turns it off.  One-shot. */
/* ours */
void KelX_Tfile_Write_Fail_After(long bytes);
/* Typed-file and plain-file writes that failed since the program started
** (a refused name, a file locked by another editor, a file that could not
** be created, written or renamed into place), and what the latest one
** said: the name or path and the reason ("" before any).  The host reads
** them around each command, so that a save that failed stops its script. */
/* ours */
long KelX_Write_Failure_Count(void);
/* ours */
const char *KelX_Write_Failure_Text(void);
/* Reorder brackets now open (Off calls not yet closed by On). */
/* ours */
int KelX_Tfile_Reorder_Depth(void);
/* Forgets every lock (between tests). */
/* ours */
void KelX_Tfile_Locks_Clear(void);
/* Forgets the unknown keys that preferences files brought in (between
** tests); defined preferences keep their values. */
/* ours */
void KelX_Pref_Unknown_Forget(void);
/* The preferences made persistent through Kel_Env_Attr_Value_Change since
** the last clear, by the name the caller gave, oldest first (the latest
** KELC_ERRORS_KEPT are kept). */
/* ours */
int KelX_Env_Attr_Change_Count(void);
/* ours */
const char *KelX_Env_Attr_Change_Name(int index); /* null out of range */
/* ours */
void KelX_Env_Attr_Changes_Clear(void);

/* The clock fixed at seconds (since the epoch, UTC): every read of it
** answers the fixed time, then moves it on by step seconds.  Release gives
** the system's clock back; Fail_Set(1) makes every read fail until
** Fail_Set(0).  The host name answers name until null gives the system's
** back. */
/* ours */
void KelX_Clock_Set(long long seconds, long long step);
/* ours */
void KelX_Clock_Release(void);
/* ours */
void KelX_Clock_Fail_Set(int on);
/* ours */
void KelX_Host_Name_Set(const char *name);

#ifdef __cplusplus
} /* extern "C" */

namespace kel {
/* One frame of the function stack for the lifetime of the guard.  Entering
** writes the frame and raises the depth inline; leaving only compares the
** depth and lowers it, and calls Kel_Fstack_Leave (which reports and ends
** the program) when a frame above was not left. */
class Fstack_Guard {
public:
    Fstack_Guard(const KelT_Fstack_Info *info, int *calls, int line) {
        int depth = KelI_Fstack_Depth;
        KelT_Fstack_Rec *rec = &KelI_Fstack[static_cast<unsigned>(depth) % KELC_FSTACK_SIZE];
        rec->info = info;
        rec->calls = ++*calls;
        rec->line = line;
        rec->exit_depth = depth;
        KelI_Fstack_Depth = depth + 1;
        exit_depth_ = depth;
    }
    ~Fstack_Guard() {
        if (__builtin_expect(KelI_Fstack_Depth != exit_depth_ + 1, 0))
            Kel_Fstack_Leave(exit_depth_);
        else KelI_Fstack_Depth = exit_depth_;
    }
    Fstack_Guard(const Fstack_Guard &) = delete;
    Fstack_Guard &operator=(const Fstack_Guard &) = delete;

private:
    int exit_depth_;
};
} /* namespace kel */

#define KEL_FN(fname)                                                                              \
    static const KelT_Fstack_Info kel_fn_info_ = {fname, ""};                                      \
    static int kel_fn_calls_ = 0;                                                                  \
    kel::Fstack_Guard kel_fn_guard_(&kel_fn_info_, &kel_fn_calls_, __LINE__)
#endif

#endif /* KEL_H */
