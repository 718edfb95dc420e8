/*
 * Converts virtual time between whole milliseconds and seconds.
 */
#include "VirtualClock.h"

#include <cmath>
#include <cstdio>

namespace sim {

std::string formatSeconds(Millis ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    return text;
}

Millis secondsToMillis(double seconds) {
    // The negated comparison also sends NaN to 0, where `seconds <= 0.0` would let it through to
    // llround.
    if (!(seconds > 0.0)) {
        return 0;
    }
    return static_cast<Millis>(std::llround(seconds * 1000.0));
}

} // namespace sim
