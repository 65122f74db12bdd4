/*
** The busy indicator: texts a long operation shows while it runs.  The
** stand-in counts them and keeps the latest few for the driver.
*/
#include <deque>
#include <string>

#include "hux.h"
#include "hux_driver.h"

namespace {

constexpr size_t kIndicatorKept = 64;

struct Indicator_State {
    long long count = 0;
    std::deque<std::string> latest;
};

Indicator_State &indicator_state() {
    static Indicator_State state;
    return state;
}

} // namespace

extern "C" void Hux_Indicator_Release(const char *text) {
    Indicator_State &s = indicator_state();
    ++s.count;
    s.latest.push_back(text ? text : "");
    if (s.latest.size() > kIndicatorKept) s.latest.pop_front();
}

namespace hux::driver {

Indicator indicator() {
    const Indicator_State &s = indicator_state();
    return {s.count, std::vector<std::string>(s.latest.begin(), s.latest.end())};
}

void indicator_clear() { indicator_state() = Indicator_State{}; }

} // namespace hux::driver
