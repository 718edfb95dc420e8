#include "ExpectedTimeline.h"

#include "Printable.h"
#include "ScenarioFiles.h"

#include "sdk/files/Utf8Path.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace workbench {

std::optional<ExpectedTimeline> expectedTimelineBeside(const std::string& scenarioFile) {
    if (scenarioFile == "-") {
        return std::nullopt;
    }
    auto path = sim::files::pathOf(scenarioFile);
    path.replace_extension(".timeline");
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return std::nullopt;
    }
    ExpectedTimeline expected{sim::files::textOf(path), {}};
    std::istringstream text(readTextFile(expected.file));
    for (std::string line; std::getline(text, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        expected.lines.push_back(std::move(line));
    }
    return expected;
}

std::vector<std::string> differences(const ExpectedTimeline& expected,
                                     const std::vector<std::string>& held) {
    const auto [wanted, found] =
        std::mismatch(expected.lines.begin(), expected.lines.end(), held.begin(), held.end());
    if (wanted == expected.lines.end() && found == held.end()) {
        return {};
    }
    const auto line = std::to_string(wanted - expected.lines.begin() + 1);
    const auto shown = [](const auto& at, const auto& end) {
        return at == end ? std::string("(the timeline ends)") : printable(*at);
    };
    return {expected.file + ":" + line + ": the timeline differs from the one expected here:",
            "  expected: " + shown(wanted, expected.lines.end()),
            "  held:     " + shown(found, held.end())};
}

} // namespace workbench
