#pragma once

#include "LanguageHelp.h"

#include "host/PluginHost.h"
#include "host/Scenario.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// The lines typed at the shell's prompt and the window's input line: the scenario language, and
// beside it words of their own, help [WORD], which explains the lines, and quit or exit.
enum class TypedWord { Help, Quit };

// What a typed line is, decided here for both places that take them, which only show it.
struct TypedLine {
    enum class Kind { Play, Help, Quit, Refused };
    Kind kind = Kind::Play;
    // Play: the line; Help: what help is asked about; Refused: why, in a sentence.
    std::string text;
};
// A line that starts with one of `consoleWords` (the host console's variables and commands), as
// the framework's console takes it, is refused with the console line it means.
TypedLine readTypedLine(std::string_view line, const std::vector<std::string>& consoleWords = {});

// A scenario error as the shell, the window and standard error show it, printable: its message,
// then the lines that go with it.
std::vector<std::string> errorLines(const sim::ScenarioError& error);

// The shell's word a line starts with, if it starts with one.
std::optional<TypedWord> typedWordOf(std::string_view word);

// The sentence for a line whose first word neither the shell nor the scenario language knows,
// naming the words of both; nothing for a known word, a blank line or a comment.
std::optional<std::string> unknownWordSentence(std::string_view word);

// How the word under the cursor completes: the scenario language's words, and the shell's own at
// the start of a line and after help.
sim::LineCompletion completeTypedLine(sim::PluginHost& host, std::string_view beforeCursor);

// The help on the lines for `about` (all of them when empty, and the topics; or a line's
// keyword, or a word of the shell's), laid out as asked; `keys` says what the keys do where the
// lines are typed. Nothing if `about` is none of these.
std::optional<std::vector<std::string>> lineHelp(std::string_view about, std::string_view keys,
                                                 const HelpLayout& layout);
// What is said of help asked about what is neither a line's word nor a topic.
std::string unknownHelpSentence(std::string_view about);
// The help for `about`: a topic, asked of the host; else as lineHelp, or the sentence for what
// is neither.
std::vector<std::string> typedLineHelp(sim::PluginHost& host, std::string_view about,
                                       std::string_view keys, const HelpLayout& layout);

} // namespace workbench
