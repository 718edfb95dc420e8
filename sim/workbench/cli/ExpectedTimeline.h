#pragma once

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

// The timeline kept beside the scenario file named, if there is one (standard input has none).
// Throws InputError when it is there but cannot be read.
std::optional<ExpectedTimeline> expectedTimelineBeside(const std::string& scenarioFile);

// Where the timeline held differs from the one expected: the first line that differs, with both
// texts; nothing when they are the same.
std::vector<std::string> differences(const ExpectedTimeline& expected,
                                     const std::vector<std::string>& held);

} // namespace workbench
