/*
 * Builds timeline lines by putting the caller's clock time, unchecked, before fixed text; joined
 * makes one list of several such groups.
 */
#include "TimelineLines.h"

namespace test {

std::string refusalAt(const std::string& time) {
    return time + " toast " + std::string(kRefusalToast);
}

Lines queueAt(const std::string& time) {
    return {time + " console queue", time + " host matchmaking"};
}

Lines freeplayAt(const std::string& time, std::string_view map) {
    // Operator + does not join a std::string and a string_view, hence the copy.
    const std::string mapName(map);
    return {time + " game start " + mapName + std::string(kFreeplayOptions),
            time + " host freeplay on " + mapName};
}

Lines disconnectAt(const std::string& time) {
    return {time + " console unreal_command disconnect", time + " host back to the menus"};
}

Lines joined(std::initializer_list<Lines> groups) {
    Lines lines;
    for (const auto& group : groups) {
        // Groups stay in the order given; nothing sorts them by time.
        lines.insert(lines.end(), group.begin(), group.end());
    }
    return lines;
}

} // namespace test
