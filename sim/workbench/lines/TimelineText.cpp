/*
 * Turns timeline entries into printable lines, one for each entry in the order given, the list
 * form calling the single one so both escape alike.
 */
#include "TimelineText.h"

#include "host/Printable.h"

namespace workbench {

std::string timelineLineOf(const sim::TimelineEntry& entry) {
    return sim::printable(entry.line());
}

std::vector<std::string> timelineLinesOf(std::span<const sim::TimelineEntry> entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const auto& entry : entries) {
        lines.push_back(timelineLineOf(entry));
    }
    return lines;
}

} // namespace workbench
