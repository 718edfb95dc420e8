/*
 * Keeps a log of timed entries in the order they are recorded, and hands it out as entries or as
 * printable lines. record() stamps each entry with the current clock_ and passes it to the sink,
 * if one is set. Readers take an index to start from, so a caller can ask for just what came after
 * a point it remembers.
 */
#include "Timeline.h"

#include <algorithm>

namespace sim {

std::string_view nameOf(TimelineKind kind) {
    switch (kind) {
    case TimelineKind::Played:
        return ">";
    case TimelineKind::Console:
        return "console";
    case TimelineKind::Game:
        return "game";
    case TimelineKind::Toast:
        return "toast";
    case TimelineKind::Cvar:
        return "cvar";
    case TimelineKind::Host:
        return "host";
    }
    return "?";
}

std::string TimelineEntry::line() const {
    std::string line = formatSeconds(at);
    line += ' ';
    line += nameOf(kind);
    line += ' ';
    line += text;
    return line;
}

void Timeline::record(TimelineKind kind, std::string_view text) {
    entries_.push_back({clock_, kind, std::string(text)});
    if (sink_) {
        // Called after the entry is stored, so the sink sees it already in the timeline.
        sink_(entries_.back());
    }
}

std::span<const TimelineEntry> Timeline::entriesSince(std::size_t index) const {
    // An index past the end is clamped and gives an empty span, where subspan alone would be
    // undefined. The span views entries_ itself, so use it before the next record().
    return std::span(entries_).subspan(std::min(index, entries_.size()));
}

// Returns copies, which stay valid while recording goes on.
std::vector<TimelineEntry> Timeline::entriesOfKinds(std::initializer_list<TimelineKind> kinds,
                                                    std::size_t index) const {
    std::vector<TimelineEntry> chosen;
    for (const auto& entry : entriesSince(index)) {
        if (std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end()) {
            chosen.push_back(entry);
        }
    }
    return chosen;
}

std::vector<std::string> Timeline::lines() const {
    return linesOf(entries_);
}

std::vector<std::string> linesOf(std::span<const TimelineEntry> entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const auto& entry : entries) {
        lines.push_back(entry.line());
    }
    return lines;
}

} // namespace sim
