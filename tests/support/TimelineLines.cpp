#include "TimelineLines.h"

namespace test {

std::string refusalAt(const std::string& time) {
    return time + " toast " + kRefusalToast;
}

Lines queueAt(const std::string& time) {
    return {time + " console queue", time + " host matchmaking"};
}

Lines freeplayAt(const std::string& time, const std::string& map) {
    return {time + " game start " + map + kFreeplayOptions, time + " host freeplay on " + map};
}

Lines disconnectAt(const std::string& time) {
    return {time + " console unreal_command disconnect", time + " host back to the menus"};
}

Lines joined(std::initializer_list<Lines> groups) {
    Lines lines;
    for (const auto& group : groups) {
        lines.insert(lines.end(), group.begin(), group.end());
    }
    return lines;
}

} // namespace test
