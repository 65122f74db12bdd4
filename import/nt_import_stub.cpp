/*
** Stand-in for the network import until it is built: the two entries that
** start a topology import, and the traffic import.  The topology entries
** keep the rule that one platform serves a run of the program and record
** each start they accept; the import dialog does not exist yet, so an
** accepted start opens nothing.  The traffic import records the request.
** This file is replaced whole by the import's sources.
*/
#include <stdio.h>

#include <map>
#include <string>

#include "kel.h"
#include "nt_import.h"

namespace {
int platform_of_run = 0; /* 0 none yet, 1 first platform, 2 second */
int starts = 0;

const char *const kPackage = "Network Import";
const char *const kPlatformNames[3] = {"", "Orvane QXV", "NetView"};

std::map<std::string, int> &requests() {
    static std::map<std::string, int> counts;
    return counts;
}

/* Starts the import from platform (1 or 2), or refuses it after the other
** platform's import in this run. */
void import_start(int platform) {
    KEL_FN("nt_import_start");
    if (platform_of_run != 0 && platform_of_run != platform) {
        char first[128], second[128];
        snprintf(first, sizeof first, "An import from %s cannot follow an import from %s.",
                 kPlatformNames[platform], kPlatformNames[platform_of_run]);
        snprintf(second, sizeof second, "Restart the application to import from %s.",
                 kPlatformNames[platform]);
        Kel_Error_Print(2, kPackage, first, second, nullptr);
        return;
    }
    platform_of_run = platform;
    starts++;
}
} // namespace

extern "C" void nt_import(void) { import_start(1); }
extern "C" void nt_pelso_import(void) { import_start(2); }
extern "C" int nt_import_platform_get(void) { return platform_of_run; }
extern "C" int nt_import_start_count(void) { return starts; }

extern "C" HuxT_Dbox *nt_import_qlt(Nt_Edge_Device_Array *, NtT_Model *,
                                    NtT_Edge_Devices_Cancel_Proc) {
    requests()["traffic import"]++;
    return nullptr;
}

extern "C" int nt_import_request_count(const char *what) {
    auto it = requests().find(what ? what : "");
    return it == requests().end() ? 0 : it->second;
}
