/*
 * Finds, compares and rewrites the timeline kept beside a scenario. The file is read into lines
 * without their endings, the same form as the lines played, so comparing and keeping both work on
 * plain vectors. Only keepTimeline writes.
 */
#include "ExpectedTimeline.h"

#include "LineDiff.h"
#include "ScenarioFiles.h"

#include "store/FileWriting.h"
#include "store/files/Utf8Path.h"

#include <filesystem>
#include <sstream>

namespace workbench {
namespace {

// The most lines of a diff shown: enough to see what changed, not a screenful of a rewrite.
constexpr std::size_t kMostDiffLines = 40;

std::string quoted(const std::string& line) {
    return "\"" + line + "\"";
}

} // namespace

std::optional<std::string> timelineFileBeside(const std::string& scenarioFile) {
    if (scenarioFile == "-") {
        return std::nullopt;
    }
    auto path = sim::files::pathOf(scenarioFile);
    // Only the last extension is replaced: "a/b.txt" gives "a/b.timeline", so scenarios that
    // differ in extension alone share one timeline.
    path.replace_extension(".timeline");
    return sim::files::textOf(path);
}

std::optional<ExpectedTimeline> expectedTimelineBeside(const std::string& scenarioFile) {
    const auto file = timelineFileBeside(scenarioFile);
    // Receives a failed lookup, which then counts as no timeline instead of throwing.
    std::error_code error;
    if (!file || !std::filesystem::exists(sim::files::pathOf(*file), error)) {
        return std::nullopt;
    }
    ExpectedTimeline expected{*file, {}};
    std::istringstream text(readTextFile(expected.file));
    for (std::string line; std::getline(text, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        expected.lines.push_back(std::move(line));
    }
    return expected;
}

std::optional<TimelineDifference> differences(const ExpectedTimeline& expected,
                                              const std::vector<std::string>& played) {
    // Counted from 1, with 0 for no difference, hence the line - 1 in each index below.
    const auto line = firstDifference(expected.lines, played);
    if (line == 0) {
        return std::nullopt;
    }
    // With 3 lines expected and 5 played, the first 3 alike, line is 4: past the expected end, so
    // only played[3] may be read. At most one of the two flags is true, since equal lists have
    // returned already.
    const bool expectedEnds = line > expected.lines.size();
    const bool playedEnds = line > played.size();
    const std::string what =
        expectedEnds ? "expected the timeline to end, but it played " + quoted(played[line - 1])
        : playedEnds ? "expected " + quoted(expected.lines[line - 1]) + ", but the timeline ended"
                     : "expected " + quoted(expected.lines[line - 1]) +
                           ", but the timeline played " + quoted(played[line - 1]);
    TimelineDifference difference{expected.file,
                                  line,
                                  {expected.file + ":" + std::to_string(line) + ": " + what,
                                   "--- " + expected.file, "+++ the timeline played"}};
    auto diff = unifiedDiff(expected.lines, played);
    if (diff.size() > kMostDiffLines) {
        // Counted before the cut: a diff of 100 lines keeps 40 and ends with "(60 more lines of
        // difference)".
        const auto more = diff.size() - kMostDiffLines;
        diff.resize(kMostDiffLines);
        diff.push_back("(" + std::to_string(more) + " more lines of difference)");
    }
    difference.lines.insert(difference.lines.end(), diff.begin(), diff.end());
    return difference;
}

TimelineKept keepTimeline(const std::string& timelineFile,
                          const std::optional<ExpectedTimeline>& before,
                          const std::vector<std::string>& played) {
    // A missing file is not an empty one: with nothing played and no file before, an empty file is
    // written and New returned.
    if (before && before->lines == played) {
        return TimelineKept::Unchanged;
    }
    std::string text;
    for (const auto& line : played) {
        text += line + "\n";
    }
    sim::writeFile(sim::files::pathOf(timelineFile), text);
    return before ? TimelineKept::Changed : TimelineKept::New;
}

} // namespace workbench
