#pragma once

#include "ShellHistory.h"

#include "host/Scenario.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// Reads the lines a person types. On a terminal of Linux: with line editing, a history kept in a
// file between runs and completion; any text the locale can hold is taken (UTF-8 where it names
// no character set). Ctrl-C leaves the line typed on screen, ended by ^C, and starts a fresh one;
// Ctrl-Z stops the program and fg draws the line again, as does a change of the terminal's size;
// Ctrl-D at an empty line ends the input. At a Windows console: the line edited by the program
// itself from the keys pressed, the same history file and completion, any text typed arriving
// whole; Ctrl-C drops the line, Ctrl-Z then Enter ends the input. From a pipe or a file: plain
// lines, as bytes.
class LineReader {
public:
    // How the word under the cursor completes, given the line up to the cursor.
    using Completer = std::function<sim::LineCompletion(std::string_view beforeCursor)>;

    // The history (ShellHistory) keeps lines typed at a terminal; piped input is never kept.

    // No history file: nothing is kept between runs.
    LineReader(std::optional<std::filesystem::path> historyFile, Completer completer);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader();

    // The next line, or nothing at the end of the input.
    std::optional<std::string> read(const char* prompt);
    // Whether the lines come from a person at a terminal rather than a pipe or a file.
    bool fromTerminal() const;
    // Whether Ctrl-C was pressed while a line played, since this was last asked (so that a wait
    // the line makes can end at once).
    bool takeInterruption();
    // What the keys do where the lines are typed, for help.
    static const char* keysHelp();

    // What the reader does while it waits at a terminal for the next key.
    struct WhileWaiting {
        // How long until there is something to do; nothing: the reader waits for keys alone.
        std::function<std::optional<std::chrono::milliseconds>()> due;
        // Does it, calling `makeRoom` before it writes anything: the prompt and the line being
        // typed then leave the screen, and are drawn again below what it wrote.
        std::function<void(const std::function<void()>& makeRoom)> act;
    };
    void whileWaiting(WhileWaiting whileWaiting);

    // The line editor's state while lines are read: its own to each platform.
    struct Editor;

private:
    // The lines of the history file, for the editor to recall; none if it cannot be read (said).
    std::vector<std::string> historyLines();
    // Whether a line typed goes into the history: typed at a terminal, not blank, not too long.
    bool worthKeeping(const std::string& line) const;
    // A line typed: kept in the history if worth it, then handed on.
    std::string keep(std::string line);
    // Hands a line kept to the editor's own memory, for Up and Down: the platform's.
    void recall(const std::string& line);
    // Adds a line to the history file shared with the user's other shells.
    void share(const std::string& line);
    // Says why the history file is not used, and uses it no more: lines stay in memory.
    void sayHistoryNotKept(const std::string& why);

    std::optional<std::filesystem::path> historyFile_;
    std::unique_ptr<Editor> editor_;
};

} // namespace workbench
