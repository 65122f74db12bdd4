/*
** The one-text form of a calendar date, "Jan 14 19:40:30 1992": written
** from a count of seconds and read back, over the OS layer's date
** arithmetic of the two-text form.
*/
#include "kel.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

/* Splits text into at most max blank-separated words; the count, or
** max + 1 when there are more. */
int date_words(const char *text, std::string *words, int max) {
    int n = 0;
    const char *s = text;
    for (;;) {
        while (*s == ' ' || *s == '\t') s++;
        if (!*s) return n;
        const char *start = s;
        while (*s && *s != ' ' && *s != '\t') s++;
        if (n == max) return max + 1;
        words[n++].assign(start, static_cast<size_t>(s - start));
    }
}

} // namespace

extern "C" int Kel_Date_To_Str_No_Day(long long seconds, char *out) {
    if (!out) return -1;
    char full[KELC_DATE_TEXT_SIZE];
    if (Kel_Date_To_Str(seconds, full) != 1) {
        out[0] = '\0';
        return -1;
    }
    /* "hh:mm:ss Wdy Mon d yyyy" */
    char time[16], wday[8], mon[8];
    int day = 0, year = 0;
    if (std::sscanf(full, "%15s %7s %7s %d %d", time, wday, mon, &day, &year) != 5) {
        out[0] = '\0';
        return -1;
    }
    std::snprintf(out, KELC_DATE_TEXT_SIZE, "%s %d %s %d", mon, day, time, year);
    return 1;
}

extern "C" int Kel_Date_From_Single_String(const char *text, long long *seconds) {
    if (!text || std::strlen(text) >= KELC_DATE_TEXT_SIZE) return -1;
    std::string w[4]; /* month, day, time, year */
    if (date_words(text, w, 4) != 4) return -1;
    const std::string date = w[0] + " " + w[1] + " " + w[3];
    return Kel_Date_From_Strings(date.c_str(), w[2].c_str(), seconds);
}
