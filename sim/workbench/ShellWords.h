#pragma once

#include "LanguageHelp.h"

#include "host/PluginHost.h"
#include "host/Scenario.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// The words of the shell's own beside the scenario language, as the shell and the window's
// input line both take them: help [WORD] explains the lines, quit or exit leaves.
enum class ShellWord { Help, Quit };

// The shell's word a line starts with, if it starts with one.
std::optional<ShellWord> shellWordOf(std::string_view word);

// The sentence for a line whose first word neither the shell nor the scenario language knows,
// naming the words of both; nothing for a known word, a blank line or a comment.
std::optional<std::string> unknownWordSentence(std::string_view word);

// How the word under the cursor completes: the scenario language's words, and the shell's own at
// the start of a line and after help.
sim::LineCompletion completeShellLine(sim::PluginHost& host, std::string_view beforeCursor);

// The help for `about` (everything when empty), laid out as asked; `keys` says what the keys do
// where the lines are typed.
std::vector<std::string> shellHelp(std::string_view about, std::string_view keys,
                                   const HelpLayout& layout);

} // namespace workbench
