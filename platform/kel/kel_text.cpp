/*
** Text lists of the OS layer stand-in: linked lists of lines that the list
** owns, and the word wrap of their lines.
*/
#include "kel_internal.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

/* ========================================================================
** The list's own operations
*/
extern "C" KelT_Textlist *Kel_Textlist_Create(void) { return Kel_Ll_Create(); }

// Frees the lines and then empties the list, but leaves the descriptor with its owner, so
// kel_textlist_swap_in can reuse it afterwards.
extern "C" void Kel_Textlist_Lines_Dealloc(KelT_Textlist *tlist) {
    if (!tlist) return;
    for (int i = 0; i < tlist->count; i++) Kel_Free_Memory(tlist->items[i]);
    Kel_Ll_Clear(tlist);
}

extern "C" void Kel_Textlist_Destroy(KelT_Textlist *tlist) {
    Kel_Textlist_Lines_Dealloc(tlist);
    Kel_Ll_Destroy(tlist);
}

extern "C" int Kel_Textlist_Count(const KelT_Textlist *tlist) { return Kel_Ll_Count(tlist); }

// The pointer returned is the list's own line, not a copy: setting or deleting that line, or
// deallocating the lines, ends its life.
extern "C" const char *Kel_Textlist_Line_Get(const KelT_Textlist *tlist, int n) {
    return (const char *)Kel_Ll_Position_N(tlist, n);
}

/* The one insertion behind every insert and append: 1 or -1 (unchanged). */
extern "C" int Kel_Textlist_Insert_Position(KelT_Textlist *tlist, const char *line, int pos) {
    // A position equal to the count is allowed and means the end: a list of three lines takes 0 to
    // 3.
    if (!tlist || pos < 0 || pos > tlist->count) return -1;
    char *copy = kel_strdup(line);
    if (!copy) return -1;
    // Until the insertion succeeds nobody else owns the copy, so a failure has to free it here.
    if (Kel_Ll_Insert_Position(tlist, copy, pos) < 0) {
        Kel_Free_Memory(copy);
        return -1;
    }
    return 1;
}

extern "C" int Kel_Textlist_Append(KelT_Textlist *tlist, const char *line) {
    // The null check must come here, because the count is read before the insertion can refuse a
    // null list.
    return tlist ? Kel_Textlist_Insert_Position(tlist, line, tlist->count) : -1;
}

extern "C" int Kel_Textlist_Insert_Head(KelT_Textlist *tlist, const char *line) {
    return Kel_Textlist_Insert_Position(tlist, line, 0);
}

extern "C" int Kel_Textlist_Append_Head(KelT_Textlist *tlist, const char *line) {
    return Kel_Textlist_Insert_Head(tlist, line);
}

extern "C" int Kel_Textlist_Line_Find(const KelT_Textlist *tlist, const char *text) {
    for (int i = 0; i < Kel_Ll_Count(tlist); i++)
        if (Kel_String_Equal((const char *)tlist->items[i], text)) return i;
    return -1;
}

extern "C" int Kel_Textlist_Line_Find_Case_Insens(const KelT_Textlist *tlist, const char *text) {
    for (int i = 0; i < Kel_Ll_Count(tlist); i++)
        if (Kel_String_Order_Case_Insens((const char *)tlist->items[i], text) == 0) return i;
    return -1;
}

// Returns 1 both when the line was already there and when it was added, so the result does not
// tell the two apart.
extern "C" int Kel_Textlist_Append_Unique(KelT_Textlist *tlist, const char *line) {
    if (!tlist) return -1;
    return Kel_Textlist_Line_Find(tlist, line) >= 0 ? 1 : Kel_Textlist_Append(tlist, line);
}

// The order procedure answers above zero when its first text belongs before its second, and
// Kel_Textlist_Sort reads it the same way. The list must already be in that order, since the
// search stops at the first line that belongs after the new one. Inserting "b" into "a", "c"
// passes "a" and stops at position 1; a line that compares equal goes after those already there.
extern "C" int Kel_Textlist_Insert_Ordered(KelT_Textlist *tlist, const char *line,
                                           KelT_Str_Order_Proc order) {
    if (!tlist || !order) return -1;
    int pos = 0;
    while (pos < tlist->count && order((const char *)tlist->items[pos], line) >= 0) pos++;
    return Kel_Textlist_Insert_Position(tlist, line, pos);
}

extern "C" int Kel_Textlist_Line_Set(KelT_Textlist *tlist, int pos, const char *line) {
    if (!tlist || pos < 0 || pos >= tlist->count) return -1;
    // The copy is made before the old line is freed, so running out of memory leaves the list
    // unchanged, and line may even be the text being replaced.
    char *copy = kel_strdup(line);
    if (!copy) return -1;
    Kel_Free_Memory(tlist->items[pos]);
    tlist->items[pos] = copy;
    return 1;
}

extern "C" int Kel_Textlist_Delete_Position(KelT_Textlist *tlist, int pos) {
    // The removal hands back the line's pointer, and with it the duty to free it.
    void *line = Kel_Ll_Delete_Position(tlist, pos);
    if (!line) return -1;
    Kel_Free_Memory(line);
    return 1;
}

// The block ends at a null pointer or at the text ".END", which is not appended itself. A null
// block adds nothing and still returns 1.
extern "C" int Kel_Textlist_Block_Append(KelT_Textlist *tlist, const char *const *block) {
    if (!tlist) return -1;
    // The old count marks where a rollback stops: if the third text fails on a list that had two
    // lines, the count goes from four back to two.
    int first = tlist->count;
    for (int i = 0; block && block[i] && std::strcmp(block[i], ".END") != 0; i++) {
        if (Kel_Textlist_Append(tlist, block[i]) < 0) {
            while (tlist->count > first) Kel_Textlist_Delete_Position(tlist, tlist->count - 1);
            return -1;
        }
    }
    return 1;
}

extern "C" KelT_Textlist *Kel_Textlist_Copy(const KelT_Textlist *tlist) {
    KelT_Textlist *copy = Kel_Textlist_Create();
    if (!copy) return nullptr;
    if (Kel_Ll_Reserve(copy, Kel_Ll_Count(tlist)) != 1) {
        // No line has been copied yet, so destroying the bare list is enough; after the first
        // append it takes Kel_Textlist_Destroy.
        Kel_Ll_Destroy(copy);
        return nullptr;
    }
    for (int i = 0; i < Kel_Ll_Count(tlist); i++) {
        if (Kel_Textlist_Append(copy, (const char *)tlist->items[i]) < 0) {
            Kel_Textlist_Destroy(copy);
            return nullptr;
        }
    }
    return copy;
}

/* Puts the lines of src (a list of ours) into dest in place of its own,
** freeing dest's old lines and src's descriptor. */
static void kel_textlist_swap_in(KelT_Textlist *dest, KelT_Textlist *src) {
    Kel_Textlist_Lines_Dealloc(dest);
    // The fields are swapped and not the pointers, so callers holding dest keep a valid
    // descriptor.
    std::swap(dest->count, src->count);
    std::swap(dest->capacity, src->capacity);
    std::swap(dest->items, src->items);
    Kel_Ll_Destroy(src); /* now holds dest's old (empty) storage */
}

extern "C" int Kel_Textlist_Transfer(KelT_Textlist *dest, const KelT_Textlist *src) {
    if (!dest) return -1;
    if (dest == src) return 1;
    // All copying is done before dest is touched, so a failure leaves its old lines in place.
    KelT_Textlist *copy = Kel_Textlist_Copy(src);
    if (!copy) return -1;
    kel_textlist_swap_in(dest, copy);
    return 1;
}

extern "C" void Kel_Textlist_Sort(KelT_Textlist *tlist, KelT_Str_Order_Proc order) {
    if (!tlist || tlist->count < 2 || !order) return;
    // Stable, so lines that compare equal keep their sequence. A procedure with strcmp's signs
    // would sort downwards.
    std::stable_sort(tlist->items, tlist->items + tlist->count, [order](void *a, void *b) {
        return order((const char *)a, (const char *)b) > 0;
    });
}

/* ========================================================================
** Word wrap
*/

/* The expanded-tab marker bytes the tab procedures use. */
static const char KEL_TAB_START = 1, KEL_TAB_FILL = 2;

/* Length of the unit that starts at i: a whole tab marker, else one byte. */
static size_t kel_wrap_unit(const std::string &s, size_t i) {
    // A start byte followed by two fill bytes is a unit of 3, which a break never divides; a fill
    // byte with no start before it counts as 1.
    size_t j = i + 1;
    if (s[i] == KEL_TAB_START)
        while (j < s.size() && s[j] == KEL_TAB_FILL) j++;
    return j - i;
}

/* Wraps one paragraph into pieces of at most width columns. */
static void kel_wrap_paragraph(const std::string &para, size_t width, bool split_long,
                               bool keep_lead, std::vector<std::string> &out) {
    size_t i = 0;
    if (!keep_lead)
        while (i < para.size() && para[i] == ' ') i++;
    // An empty paragraph still yields one empty piece, so blank lines survive the wrap.
    if (i >= para.size()) {
        out.emplace_back();
        return;
    }
    bool first = true;
    while (i < para.size()) {
        if (!first)
            while (i < para.size() && para[i] == ' ') i++; /* the blank(s) at a break */
        if (i >= para.size()) break;
        first = false;
        /* Take whole units while they fit; remember the last blank. */
        size_t end = i, last_blank = std::string::npos;
        while (end < para.size()) {
            size_t u = kel_wrap_unit(para, end);
            // Width is counted in bytes and must be at least 1, which the caller ensures.
            if (end + u - i > width) break;
            if (para[end] == ' ') last_blank = end;
            end += u;
        }
        // The line stopped inside a word, so it goes back to the last blank: "aaa bbb ccc" at
        // width 6 stops after "aaa bb" and yields "aaa". At width 7 the stop falls on a blank and
        // "aaa bbb" stays whole.
        if (end < para.size() && para[end] != ' ') {
            // A blank at i itself is no use as a break: end would equal i and the loop would never
            // advance.
            if (last_blank != std::string::npos && last_blank > i) {
                end = last_blank;
            } else if (!split_long || end == i) {
                /* A word longer than the line: keep it whole (or, when not
                ** even its first unit fits, take that unit alone). */
                if (!split_long)
                    while (end < para.size() && para[end] != ' ') end += kel_wrap_unit(para, end);
                else end += kel_wrap_unit(para, end);
            }
        }
        // Blanks before a break are trimmed, but those at the very end of the paragraph stay.
        size_t cut = end;
        while (cut > i && para[cut - 1] == ' ' && cut < para.size()) cut--;
        out.push_back(para.substr(i, cut - i));
        i = end;
    }
}

/* Runs a tab procedure on text into a buffer of the promised size. */
static std::string kel_tab_apply(KelT_Tab_Proc proc, const std::string &text) {
    std::vector<char> in(text.begin(), text.end());
    in.push_back('\0');
    std::vector<char> out(text.size() * 4 + 1, '\0');
    proc(in.data(), out.data());
    return std::string(out.data());
}

extern "C" int Kel_Textlist_Wordwrap_Inplace(KelT_Textlist *tlist, int first_line, int width,
                                             int split_long_words, int reserved1,
                                             KelT_Tab_Proc expand, KelT_Tab_Proc compress,
                                             int reserved2, int reserved3, int reserved4,
                                             int options) {
    (void)reserved1, (void)reserved2, (void)reserved3, (void)reserved4;
    if (!tlist) return -1;
    if (first_line < 0) first_line = 0;
    size_t w = width < 1 ? 1 : (size_t)width;
    bool tabs = options & KELC_WRAP_TABS;
    std::vector<std::string> lines;
    for (int n = first_line; n < tlist->count; n++) {
        std::string line = (const char *)tlist->items[n];
        std::vector<std::string> paras;
        if (options & KELC_WRAP_PARAGRAPHS) {
            size_t start = 0, nl;
            while ((nl = line.find('\n', start)) != std::string::npos) {
                paras.push_back(line.substr(start, nl - start));
                start = nl + 1;
            }
            // A final line end opens no further paragraph: "a\nb\n" gives two, while an empty line
            // still gives one.
            if (start < line.size() || paras.empty()) paras.push_back(line.substr(start));
        } else {
            paras.push_back(line);
        }
        // Tabs are expanded before the wrap, so that they take up their columns, and compressed
        // again piece by piece. Only the value 1 of split_long_words allows splitting a long word.
        for (const std::string &p : paras) {
            std::vector<std::string> pieces;
            kel_wrap_paragraph(tabs && expand ? kel_tab_apply(expand, p) : p, w,
                               split_long_words == 1, options & KELC_WRAP_KEEP_LEAD, pieces);
            for (std::string &piece : pieces)
                lines.push_back(tabs && compress ? kel_tab_apply(compress, piece) : piece);
        }
    }
    /* Build the new list first, so a failure leaves the old one. */
    KelT_Textlist *result = Kel_Textlist_Create();
    bool ok = result != nullptr;
    for (int n = 0; ok && n < first_line && n < tlist->count; n++)
        ok = Kel_Textlist_Append(result, (const char *)tlist->items[n]) > 0;
    for (size_t k = 0; ok && k < lines.size(); k++)
        ok = Kel_Textlist_Append(result, lines[k].c_str()) > 0;
    if (!ok) {
        Kel_Textlist_Destroy(result);
        return -1;
    }
    // Every line is now a new copy, even those before first_line, so line pointers fetched earlier
    // are no longer valid.
    kel_textlist_swap_in(tlist, result);
    return 1;
}
