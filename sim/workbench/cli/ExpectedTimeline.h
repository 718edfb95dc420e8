#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace workbench {

// A scenario's whole expected timeline, kept beside it as NAME.timeline: the file passes only
// when its timeline is that, line for line.
struct ExpectedTimeline {
    std::string file;
    std::vector<std::string> lines;
};

// The name of the timeline kept beside a scenario file; nothing for standard input.
std::optional<std::string> timelineFileBeside(const std::string& scenarioFile);

// The timeline kept beside the scenario file named, if there is one (standard input has none).
// Throws InputError when it is there but cannot be read.
std::optional<ExpectedTimeline> expectedTimelineBeside(const std::string& scenarioFile);

// How the timeline played differs from the one expected: what differed first, at its line of
// the expected file, then a unified diff of the two.
struct TimelineDifference {
    std::string file;
    std::size_t line;               // counted from 1; one past the end when the one played goes on
    std::vector<std::string> lines; // "FILE:LINE: expected ..., but ...", then the diff
};
std::optional<TimelineDifference> differences(const ExpectedTimeline& expected,
                                              const std::vector<std::string>& played);

// Keeps the timeline played as the one expected beside the scenario file, replacing the old one
// whole, only when its lines differ. Throws sim::FileError when it cannot be written.
enum class TimelineKept { Unchanged, Changed, New };
TimelineKept keepTimeline(const std::string& timelineFile,
                          const std::optional<ExpectedTimeline>& before,
                          const std::vector<std::string>& played);

} // namespace workbench
