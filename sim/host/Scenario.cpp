// Reading scenario lines and files, each line by its keyword's row.
#include "Scenario.h"

#include "Printable.h"

#include "sdk/ConsoleLine.h"
#include "sdk/NearestNames.h"
#include "sdk/TextEncoding.h"

#include <charconv>

namespace sim {

std::optional<std::int32_t> readPlaylistId(std::string_view text) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The number must fill the whole text: from_chars stops at the "x" of "12x", so end falls
    // short. It takes no leading blank or plus sign, and reports 2147483648 as out of range.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
}

std::string playlistIdRule() {
    return "playlist must be a whole number from -2147483648 to 2147483647";
}

// Asks each row's writer in turn; a writer answers only for its own kind, so the first line that
// comes back is the right one.
std::string lineOf(const Action& action) {
    for (const auto& entry : scenarioKeywords()) {
        if (auto line = entry.write(action)) {
            return std::move(*line);
        }
    }
    return {}; // every kind has its row
}

Instruction instructionOf(Action action) {
    // The line is written before the action is moved into the result; the other way round it would
    // be read from a moved-from action.
    auto line = lineOf(action);
    return {std::move(line), std::move(action)};
}

bool isExpectedLine(const instruction::Expect& expect, const TimelineEntry& entry) {
    // The second comparison matches escaped text: a held byte 0x07 is shown as the four characters
    // \x07, and an expectation with those four is met.
    return entry.kind == expect.kind &&
           (entry.text == expect.text || printable(entry.text) == expect.text);
}

// Decides by a round trip, writing the line and reading it back: a text with a blank at its end
// comes back trimmed, compares unequal and gives nothing.
std::optional<instruction::Expect> expectationOf(const TimelineEntry& entry) {
    instruction::Expect expect{true, entry.kind, entry.text};
    try {
        const auto read = readScenarioLine(lineOf(expect));
        if (read && read->action == Action(expect)) {
            return expect;
        }
    } catch (const ScenarioError&) {
        // a text no line carries, such as an empty one
    }
    return std::nullopt;
}

std::vector<std::string> scenarioKeywordNames() {
    std::vector<std::string> names;
    for (const auto& entry : scenarioKeywords()) {
        names.emplace_back(entry.keyword);
    }
    return names;
}

std::string scenarioKeywordList() {
    std::string list;
    for (const auto& name : scenarioKeywordNames()) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

const ScenarioKeyword* findScenarioKeyword(std::string_view keyword) {
    for (const auto& entry : scenarioKeywords()) {
        if (entry.keyword == keyword) {
            return &entry;
        }
    }
    return nullptr;
}

void requireScenarioLineLength(std::string_view line) {
    if (line.size() > kLongestScenarioLine) {
        throw ScenarioError("the line is longer than " + std::to_string(kLongestScenarioLine) +
                            " bytes, the most a line may hold");
    }
}

std::optional<Instruction> readScenarioLine(std::string_view line) {
    // Measured before trimming and before the comment test, so blanks count towards the limit and
    // an overlong comment is refused too.
    requireScenarioLineLength(line);
    line = trimBlanks(line);
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const auto [keyword, rest] = splitHead(line);
    const auto* entry = findScenarioKeyword(keyword);
    if (!entry) {
        throw ScenarioError("unknown instruction \"" + std::string(keyword) + "\" (" +
                            scenarioKeywordList() + ")" +
                            didYouMean(keyword, scenarioKeywordNames()));
    }
    // The line number stays 0 here; readScenario fills it in, as only it knows the place in the
    // file.
    return Instruction{std::string(line), entry->read(rest), 0};
}

std::vector<Instruction> readScenario(std::string_view text, const std::string& fileName) {
    dropByteOrderMark(text);
    std::vector<Instruction> instructions;
    int lineNumber = 0;
    while (!text.empty()) {
        // Blank lines and comments are counted too, so that the numbers in errors match the file.
        ++lineNumber;
        // A line ends at LF, CR LF, or a CR alone (as old Mac editors end them).
        const auto end = text.find_first_of("\r\n");
        const auto line = text.substr(0, end);
        const bool crLf = end != std::string_view::npos && text.substr(end).starts_with("\r\n");
        // For "a\r\nb" end is 1 and three characters go, leaving "b". Taking the CR alone would
        // leave the LF to count as a line of its own.
        text =
            end == std::string_view::npos ? std::string_view{} : text.substr(end + (crLf ? 2 : 1));
        try {
            if (auto instruction = readScenarioLine(line)) {
                instruction->line = lineNumber;
                instructions.push_back(std::move(*instruction));
            }
        } catch (const ScenarioError& error) {
            throw error.inFile(fileName, lineNumber);
        }
    }
    return instructions;
}

} // namespace sim
