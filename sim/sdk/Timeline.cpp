#include "Timeline.h"

namespace sim {

void Timeline::record(std::string_view kind, std::string_view text) {
    std::string line = formatSeconds(clock_);
    line += ' ';
    line += kind;
    line += ' ';
    line += text;
    if (sink_) {
        sink_(line);
    }
    lines_.push_back(std::move(line));
}

} // namespace sim
