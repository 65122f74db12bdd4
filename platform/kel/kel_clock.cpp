/*
** The wall clock as the editors read it: the current date, its text, the
** length of a time in words and the local host's name, over a clock that
** tests and the host may fix (KelX_Clock_Set) so that what is logged with
** a date compares exactly.
*/
#include "kel.h"

#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace {

bool clock_fixed = false;
long long clock_seconds = 0;
long long clock_step = 0;
bool clock_failing = false;
std::string host_override;
bool host_overridden = false;
char time_text[KELC_DATE_TEXT_SIZE];
char host_text[256];

/* The seconds of the clock now: the fixed clock (then stepped), or the
** system's. */
bool clock_now(long long *seconds) {
    if (clock_failing) return false;
    if (clock_fixed) {
        *seconds = clock_seconds;
        clock_seconds += clock_step;
        return true;
    }
    struct timespec ts;
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return false;
    *seconds = static_cast<long long>(ts.tv_sec);
    return true;
}

void unit_append(std::string &out, long long count, const char *unit, int *parts) {
    if (count == 0) return;
    if (!out.empty()) out += ", ";
    out += std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
    (*parts)++;
}

} // namespace

extern "C" const char *Kel_Time_String(void) {
    long long now = 0;
    if (!clock_now(&now) || Kel_Date_To_Str(now, time_text) != 1) return nullptr;
    return time_text;
}

extern "C" int Kel_Date_Current_Get(long long *seconds) {
    long long now = 0;
    const bool ok = clock_now(&now);
    if (seconds) *seconds = ok ? now : 0;
    return ok ? 1 : -1;
}

extern "C" int Kel_Date_Time_Length_To_English_Convert(long long seconds, char *out, size_t size) {
    if (!out || size == 0) return -1;
    out[0] = '\0';
    if (seconds < 0) return -1;
    const long long days = seconds / 86400, hours = seconds / 3600 % 24,
                    minutes = seconds / 60 % 60, secs = seconds % 60;
    std::string text;
    int parts = 0;
    unit_append(text, days, "day", &parts);
    unit_append(text, hours, "hour", &parts);
    unit_append(text, minutes, "minute", &parts);
    unit_append(text, secs, "second", &parts);
    if (parts == 0) text = "0 seconds";
    else if (parts > 1) {
        /* the last ", " reads " and " */
        const size_t last = text.rfind(", ");
        text.replace(last, 2, " and ");
    }
    if (text.size() + 1 > size) return -1;
    memcpy(out, text.c_str(), text.size() + 1);
    return 1;
}

extern "C" const char *Kel_Host_Name(void) {
    if (host_overridden) {
        snprintf(host_text, sizeof host_text, "%s", host_override.c_str());
        return host_text;
    }
    if (gethostname(host_text, sizeof host_text - 1) != 0) return nullptr;
    host_text[sizeof host_text - 1] = '\0';
    return host_text;
}

extern "C" void KelX_Clock_Set(long long seconds, long long step) {
    clock_fixed = true;
    clock_seconds = seconds;
    clock_step = step;
}

extern "C" void KelX_Clock_Release(void) { clock_fixed = false; }

extern "C" void KelX_Clock_Fail_Set(int on) { clock_failing = on != 0; }

extern "C" void KelX_Host_Name_Set(const char *name) {
    host_overridden = name != nullptr;
    host_override = name ? name : "";
}
