#pragma once

#include "VirtualClock.h"
#include "pluginsdk/ApiExport.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// What happened, in order: "<seconds> <kind> <text>", one line each. The kinds are a contract
// that tools and tests read:
//   >        the scenario line being played
//   console  a line the plugin ran on the host console
//   game     a line the plugin sent to the game console
//   toast    "TITLE | MESSAGE"
//   cvar     "NAME VALUE" when a registered variable's value changed
//   host     what the host or the game does or says of its own
class BRENWICKE_SDK_API Timeline {
public:
    using Sink = std::function<void(const std::string& line)>;

    explicit Timeline(const Millis& clock) : clock_(clock) {}

    void record(std::string_view kind, std::string_view text);

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

    // Also hands every new line to `sink` as it is recorded (the workbench prints them live).
    void setSink(Sink sink) { sink_ = std::move(sink); }

private:
    const Millis& clock_;
    std::vector<std::string> lines_;
    Sink sink_;
};

} // namespace sim
