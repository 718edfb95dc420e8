/*
 * Adds the shell's own words to the scenario language: it recognises them, completes them,
 * explains them and lists them when a word is unknown. Recognition, completion, the error sentence
 * and the usage line all walk one table, so a word added there reaches each of them. The scenario
 * keywords themselves come from the host library and are merged in at each call.
 */
#include "ShellWords.h"

#include "LanguageHelp.h"
#include "Printable.h"

#include "host/ScenarioPlayer.h"
#include "sdk/ConsoleLine.h"
#include "sdk/NamedValues.h"

namespace workbench {
namespace {

// The order here is the order shown to the user. Words may share a meaning, as quit and exit do,
// and wordsFor then joins them.
constexpr sim::NamedValue<ShellWord> kShellWords[] = {
    {"help", ShellWord::Help}, {"quit", ShellWord::Quit}, {"exit", ShellWord::Quit}};

// "quit or exit"
std::string wordsFor(ShellWord meaning) {
    std::string words;
    for (const auto& [word, value] : kShellWords) {
        if (value == meaning) {
            words += (words.empty() ? "" : " or ") + std::string(word);
        }
    }
    return words;
}

} // namespace

std::optional<ShellWord> shellWordOf(std::string_view word) {
    return sim::valueNamed(kShellWords, word);
}

sim::LineCompletion completeShellLine(sim::PluginHost& host, std::string_view beforeCursor) {
    return sim::completeFrom(beforeCursor, [&host](std::string_view lineBefore) {
        const auto typed = sim::splitWords(lineBefore);
        // True only when help is the single word before the cursor; a second word ends it.
        const bool afterHelp = typed.size() == 1 && shellWordOf(typed.front()) == ShellWord::Help;
        // What can follow help is what can start a line, so the lookup is given an empty line in
        // that case. "help" before the cursor thus offers the scenario's line starts, and the
        // shell's words are added below.
        auto words = sim::scenarioCompletions(afterHelp ? "" : lineBefore,
                                              sim::ScenarioPlayer::completionSources(host));
        if (typed.empty() || afterHelp) {
            for (const auto& shellWord : kShellWords) {
                words.emplace_back(shellWord.word);
            }
        }
        return words;
    });
}

std::optional<std::string> unknownWordSentence(std::string_view word) {
    // The empty test must come first, because front() needs at least one character. Blank lines,
    // comments starting with # and words known to either vocabulary produce no sentence.
    if (word.empty() || word.front() == '#' || shellWordOf(word) ||
        sim::findScenarioKeyword(word)) {
        return std::nullopt;
    }
    std::string own;
    for (const auto& shellWord : kShellWords) {
        // With the present table this builds "help, quit, exit".
        own += (own.empty() ? "" : ", ") + std::string(shellWord.word);
    }
    return "unknown instruction \"" + printable(word) + "\" (" + sim::scenarioKeywordList() +
           "; and the shell's own " + own + ")";
}

std::vector<std::string> shellHelp(std::string_view about, std::string_view keys,
                                   const HelpLayout& layout) {
    std::string usage;
    // Builds "help [WORD] / quit / exit" from the present table; only words that mean Help get the
    // argument.
    for (const auto& [word, meaning] : kShellWords) {
        usage += (usage.empty() ? "" : " / ") + std::string(word) +
                 (meaning == ShellWord::Help ? " [WORD]" : "");
    }
    // The general help is tried first. When it has nothing for the word, one of the shell's own
    // words gets a short explanation, and anything else gets a sentence that repeats the word in
    // printable form and points to help.
    if (auto help = languageHelp(about, {{usage, "this text / leave"}}, keys, layout)) {
        return std::move(*help);
    }
    if (shellWordOf(about)) {
        return paragraph(wordsFor(ShellWord::Help) + " [WORD] explains the lines; " +
                             wordsFor(ShellWord::Quit) + " leaves.",
                         layout.columns);
    }
    return paragraph("no line starts with \"" + printable(about) + "\"; type " +
                         wordsFor(ShellWord::Help) + " for them all",
                     layout.columns);
}

} // namespace workbench
