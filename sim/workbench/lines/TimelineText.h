#pragma once

#include "sdk/Timeline.h"

#include <span>
#include <string>
#include <vector>

namespace workbench {

// The timeline as the workbench writes it: an entry's line, escaped as text shown on a console
// is (printable). What run prints, what a NAME.timeline kept beside a scenario holds, and what
// test compares with it are this one text, so every timeline run writes can pass.
std::string timelineLineOf(const sim::TimelineEntry& entry);
std::vector<std::string> timelineLinesOf(std::span<const sim::TimelineEntry> entries);

} // namespace workbench
