/*
** Stand-in for the service level agreement dialog until it is built: its
** entry records the request.
*/
#include "pj_int.h"

#include <map>
#include <string>

namespace {
std::map<std::string, int> &requests() {
    static std::map<std::string, int> counts;
    return counts;
}
} // namespace

extern "C" void Pj_Sla_Define(void) { requests()["sla define"]++; }

extern "C" int pj_iter_request_count(const char *what) {
    auto it = requests().find(what ? what : "");
    return it == requests().end() ? 0 : it->second;
}
