#pragma once

#include <cstdint>
#include <string>

namespace sim {

// A toast as the plugin asked for it, all seven arguments.
struct ToastRecord {
    std::string title;
    std::string message;
    std::string texture;
    float seconds;
    std::uint8_t type;
    float width;
    float height;
};

} // namespace sim
