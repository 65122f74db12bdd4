/*
** Stand-in for the part of the network import not built yet: the traffic
** import records each request.  This file is replaced whole by its
** sources.
*/
#include <map>
#include <string>

#include "kel.h"
#include "nt_import.h"

namespace {
std::map<std::string, int> &requests() {
    static std::map<std::string, int> counts;
    return counts;
}
} // namespace

extern "C" HuxT_Dbox *nt_import_qlt(Nt_Edge_Device_Array *, NtT_Model *,
                                    NtT_Edge_Devices_Cancel_Proc) {
    requests()["traffic import"]++;
    return nullptr;
}

extern "C" int nt_import_request_count(const char *what) {
    auto it = requests().find(what ? what : "");
    return it == requests().end() ? 0 : it->second;
}
