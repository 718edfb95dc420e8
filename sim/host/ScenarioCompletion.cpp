// Completion of a line typed: what it can take next at the cursor, as the keywords' rows say.
#include "Scenario.h"

#include "sdk/ConsoleLine.h"

namespace sim {
namespace {

// The longest start that all the words share.
std::string commonStart(const std::vector<std::string>& words) {
    // Starts as the whole first word and is cut down by each word in turn, so "playlist=" and
    // "player" leave "play". The list must not be empty, as front() is read at once.
    std::string start = words.front();
    for (const auto& word : words) {
        std::size_t n = 0;
        while (n < start.size() && n < word.size() && start[n] == word[n]) {
            ++n;
        }
        start.resize(n);
    }
    return start;
}

} // namespace

// The first word picks the keyword's row, whose next function answers for the rest. No words yet
// offers every keyword; an unknown keyword offers nothing.
std::vector<std::string> scenarioCompletions(std::string_view lineBefore,
                                             const ScenarioKeyword::Sources& sources) {
    auto words = splitWords(lineBefore);
    if (words.empty()) {
        std::vector<std::string> keywords;
        for (const auto& entry : scenarioKeywords()) {
            keywords.emplace_back(entry.keyword);
        }
        return keywords;
    }
    const auto* entry = findScenarioKeyword(words.front());
    if (!entry) {
        return {};
    }
    // The next functions expect just the words after the keyword: gameNext reads its front() as
    // the kind of game.
    words.erase(words.begin());
    return entry->next(words, sources);
}

LineCompletion completeLine(std::string_view beforeCursor,
                            const ScenarioKeyword::Sources& sources) {
    return completeFrom(beforeCursor, [&](std::string_view lineBefore) {
        return scenarioCompletions(lineBefore, sources);
    });
}

LineCompletion completeFrom(std::string_view beforeCursor, const NextWords& next) {
    LineCompletion completion;
    const auto lastBlank = beforeCursor.find_last_of(' ');
    // For "game on" the last blank is at 4, so the word starts at 5: next is asked about "game ",
    // and "on" keeps "online" of its answers. Without a blank the word starts at 0.
    completion.wordStart = lastBlank == std::string_view::npos ? 0 : lastBlank + 1;
    const std::string_view word = beforeCursor.substr(completion.wordStart);
    for (auto& candidate : next(beforeCursor.substr(0, completion.wordStart))) {
        if (candidate.starts_with(word)) {
            completion.matches.push_back(std::move(candidate));
        }
    }
    // Must come before commonStart, which reads the first match.
    if (completion.matches.empty()) {
        return completion;
    }
    completion.insert = commonStart(completion.matches);
    // "playlist=" wants its value right after it, not a blank.
    if (completion.matches.size() == 1 && !completion.insert.ends_with('=')) {
        completion.insert += ' ';
    }
    return completion;
}

} // namespace sim
