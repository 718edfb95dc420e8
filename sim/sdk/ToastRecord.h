#pragma once

#include "VirtualClock.h"

#include <cstdint>
#include <string>

namespace sim {

// A toast as the plugin asked for it, all seven arguments, and when the host showed it.
struct ToastRecord {
    std::string title;
    std::string message;
    std::string texture;
    float seconds;
    std::uint8_t type;
    float width;
    float height;
    Millis shownAt = 0;
};

} // namespace sim
