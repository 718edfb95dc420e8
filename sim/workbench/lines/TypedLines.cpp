/*
 * Sorts a typed line into play, help, quit or refused, and builds the completions, help and error
 * sentences around it. One table, kTypedWords, feeds the recognition, the completion, the help
 * rows and the unknown-word sentence, so they agree on the shell's own words. readTypedLine only
 * decides; the caller plays the line or asks typedLineHelp for the text. That help tries topics
 * first, then the lines, and ends in a sentence for a word that is neither.
 */
#include "TypedLines.h"

#include "HelpTopics.h"
#include "LanguageHelp.h"
#include "host/Printable.h"

#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"
#include "sdk/ConsoleLine.h"
#include "sdk/NamedValues.h"
#include "sdk/NearestNames.h"

#include <algorithm>

namespace workbench {
namespace {

// Several words may share a meaning: typedWordOf maps both quit and exit to Quit, and wordsFor
// goes the other way, joining them in the order of this table.
constexpr sim::NamedValue<TypedWord> kTypedWords[] = {
    {"help", TypedWord::Help}, {"quit", TypedWord::Quit}, {"exit", TypedWord::Quit}};

// "quit or exit"
std::string wordsFor(TypedWord meaning) {
    std::string words;
    for (const auto& [word, value] : kTypedWords) {
        if (value == meaning) {
            words += (words.empty() ? "" : " or ") + std::string(word);
        }
    }
    return words;
}

} // namespace

std::vector<std::string> errorLines(const sim::ScenarioError& error) {
    // The message and each detail are escaped one by one, so they stay separate lines for the
    // caller to show.
    std::vector<std::string> lines{sim::printable(error.message())};
    for (const auto& detail : error.details()) {
        lines.push_back(sim::printable(detail));
    }
    return lines;
}

std::optional<TypedWord> typedWordOf(std::string_view word) {
    return sim::valueNamed(kTypedWords, word);
}

sim::LineCompletion completeTypedLine(sim::PluginHost& host, std::string_view beforeCursor) {
    return sim::completeFrom(beforeCursor, [&host](std::string_view lineBefore) {
        const auto typed = sim::splitWords(lineBefore);
        // Exactly one word, help, must stand before the cursor's word; with more words before it,
        // the line is completed as a scenario line.
        const bool afterHelp = typed.size() == 1 && typedWordOf(typed.front()) == TypedWord::Help;
        // After help the language is asked as if the line were empty, so it offers what it would
        // at the start of a line.
        auto words = sim::scenarioCompletions(afterHelp ? "" : lineBefore,
                                              sim::ScenarioPlayer::completionSources(host));
        // The shell's own words fit in both places: they can start a line, and help explains them
        // too.
        if (typed.empty() || afterHelp) {
            for (const auto& typedWord : kTypedWords) {
                words.emplace_back(typedWord.word);
            }
        }
        if (afterHelp) {
            for (const auto& topic : helpTopics()) {
                if (std::find(words.begin(), words.end(), topic.word) == words.end()) {
                    words.emplace_back(topic.word); // click is a keyword and a topic
                }
            }
        }
        return words;
    });
}

TypedLine readTypedLine(std::string_view line, const std::vector<std::string>& consoleWords) {
    try {
        // The length is checked before the line is split, so a line that is too long is refused
        // even if it starts with help or quit. The error becomes a Refused result and does not
        // reach the caller as an exception.
        sim::requireScenarioLineLength(line);
    } catch (const sim::ScenarioError& error) {
        return {TypedLine::Kind::Refused, error.message()};
    }
    const auto [word, rest] = sim::splitHead(line);
    const auto own = typedWordOf(word);
    if (own == TypedWord::Quit) {
        if (!rest.empty()) { // every other line refuses words it does not take, and so does this
            return {TypedLine::Kind::Refused,
                    std::string(word) + " takes nothing after it (\"" + std::string(rest) + "\")"};
        }
        return {TypedLine::Kind::Quit, {}};
    }
    if (own == TypedWord::Help) {
        return {TypedLine::Kind::Help, std::string(rest)};
    }
    // Blank lines, comments and scenario keywords give no sentence here and go on to Play.
    if (auto unknown = unknownWordSentence(word)) {
        // A variable or command typed as at the framework's console: the line meant is a
        // console line.
        if (std::find(consoleWords.begin(), consoleWords.end(), word) != consoleWords.end()) {
            // The suggestion is built from the whole typed line, trimmed, so it keeps whatever
            // followed the word.
            return {TypedLine::Kind::Refused,
                    std::string(word) +
                        " is a word of the host console, and a line for the "
                        "console starts with console: " +
                        sim::printable(sim::lineOf(
                            sim::instruction::Console{std::string(sim::trimBlanks(line))}))};
        }
        return {TypedLine::Kind::Refused, std::move(*unknown)};
    }
    // Only the first word has been checked by now; the line is handed on as typed, blanks
    // included.
    return {TypedLine::Kind::Play, std::string(line)};
}

std::optional<std::string> unknownWordSentence(std::string_view word) {
    // The empty test comes first because front() needs at least one character.
    if (word.empty() || word.front() == '#' || typedWordOf(word) ||
        sim::findScenarioKeyword(word)) {
        return std::nullopt;
    }
    std::string own;
    // known collects the words of both for the nearest-name hint, while own holds just the shell's
    // words for the sentence.
    auto known = sim::scenarioKeywordNames();
    for (const auto& typedWord : kTypedWords) {
        own += (own.empty() ? "" : ", ") + std::string(typedWord.word);
        known.emplace_back(typedWord.word);
    }
    return "unknown instruction \"" + sim::printable(word) + "\" (" + sim::scenarioKeywordList() +
           "; and the shell's own " + own + ")" + sim::didYouMean(word, known);
}

std::optional<std::vector<std::string>> lineHelp(std::string_view about, std::string_view keys,
                                                 const HelpLayout& layout) {
    // Comes out as "help [WORD] / quit / exit", the label of the first help row.
    std::string usage;
    for (const auto& [word, meaning] : kTypedWords) {
        usage += (usage.empty() ? "" : " / ") + std::string(word) +
                 (meaning == TypedWord::Help ? " [WORD]" : "");
    }
    // These rows go to languageHelp along with its own: first the shell's words, then one row for
    // each topic.
    std::vector<sim::ScenarioKeyword::Form> rows{{usage, "this text, or a line's / leave"}};
    for (const auto& topic : helpTopics()) {
        rows.push_back(
            {wordsFor(TypedWord::Help) + " " + std::string(topic.word), std::string(topic.about)});
    }
    if (auto help = languageHelp(about, rows, keys, layout)) {
        return help;
    }
    // Reached only when languageHelp has nothing for the word. Help, quit and exit share one
    // answer: "help [WORD] explains the lines; quit or exit leaves."
    if (typedWordOf(about)) {
        return paragraph(wordsFor(TypedWord::Help) + " [WORD] explains the lines; " +
                             wordsFor(TypedWord::Quit) + " leaves.",
                         layout.columns);
    }
    return std::nullopt;
}

std::string unknownHelpSentence(std::string_view about) {
    auto known = sim::scenarioKeywordNames();
    for (const auto& topic : helpTopics()) {
        known.emplace_back(topic.word);
    }
    return "no line starts with \"" + sim::printable(about) + "\", and no topic is named so" +
           sim::didYouMean(about, known) + " (" + wordsFor(TypedWord::Help) +
           " alone lists them all)";
}

std::vector<std::string> typedLineHelp(sim::PluginHost& host, std::string_view about,
                                       std::string_view keys, const HelpLayout& layout) {
    // Topics are asked first, so a word that is both a topic and a keyword, such as click, shows
    // the topic when topicHelp has an answer.
    if (auto topic = topicHelp(about, host, layout)) {
        return std::move(*topic);
    }
    if (auto help = lineHelp(about, keys, layout)) {
        return std::move(*help);
    }
    return paragraph(unknownHelpSentence(about), layout.columns);
}

} // namespace workbench
