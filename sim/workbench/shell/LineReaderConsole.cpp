// Lines from the Windows console, read as UTF-16 text with the console's own line editing and
// history (arrows, Up, F7), Tab completing as cmd.exe's does: the read ends at a Tab, the line is
// completed and drawn again, and the next read starts from it; lines from a pipe or a file, as
// bytes.
//
// A gap, until it is filled: the history file is neither read nor added to (the console keeps
// the lines typed for as long as it is open, and takes none from a program), so this reader
// never calls the shared keep().
#include "LineReader.h"

#include "PipedLines.h"
#include "ProgramText.h"
#include "WideTextWindows.h"

#include <algorithm>
#include <cstdio>
#include <io.h>
#include <iostream>
#include <windows.h>

namespace workbench {
namespace {

HANDLE standardInput() {
    return GetStdHandle(STD_INPUT_HANDLE);
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Ctrl-C at the prompt drops the line typed, as in the shells of other systems, rather than
// ending the program: the console then ends the read, and the line is begun again.
BOOL WINAPI keepRunningOnInterrupt(DWORD event) {
    return event == CTRL_C_EVENT ? TRUE : FALSE;
}

// Ctrl-Z at the start of a line, then Enter: the end of the input, as every console program
// takes it.
constexpr wchar_t kEndOfInput = 0x1a;

enum class ConsoleRead { Line, Interrupted, Ended };

// The console's screen, written to directly to draw a completed line again.
class ConsoleScreen {
public:
    ConsoleScreen()
        : output_(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr)) {}
    ConsoleScreen(const ConsoleScreen&) = delete;
    ConsoleScreen& operator=(const ConsoleScreen&) = delete;
    ~ConsoleScreen() { CloseHandle(output_); }

    COORD cursor() const {
        CONSOLE_SCREEN_BUFFER_INFO screen{};
        GetConsoleScreenBufferInfo(output_, &screen);
        return screen.dwCursorPosition;
    }
    void write(std::wstring_view text) const {
        DWORD written = 0;
        WriteConsoleW(output_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    // Draws `text` from `start` over `shownBefore` characters drawn there, the cursor left at
    // its end.
    void redraw(COORD start, std::wstring_view text, std::size_t shownBefore) const {
        SetConsoleCursorPosition(output_, start);
        write(text);
        const COORD end = cursor();
        if (shownBefore > text.size()) {
            write(std::wstring(shownBefore - text.size(), L' '));
        }
        SetConsoleCursorPosition(output_, end);
    }

private:
    HANDLE output_;
};

// The line up to a Tab, completed: the word under the cursor as far as its matches agree, and the
// matches listed below with the prompt drawn again where they agree no further.
std::wstring completed(std::wstring_view beforeTab, const LineReader::Completer& complete,
                       const ConsoleScreen& screen, COORD& start, const char* prompt) {
    const std::string before = utf8Of(beforeTab);
    const auto completion = complete(before);
    std::string line = before.substr(0, completion.wordStart) + completion.insert;
    if (completion.insert.empty()) {
        line = before;
    }
    if (line == before && completion.matches.size() > 1) {
        std::string list = "\r\n";
        for (const auto& match : completion.matches) {
            list += match + "  ";
        }
        screen.write(wideOf(list + "\r\n" + prompt));
        start = screen.cursor();
        screen.write(beforeTab);
        return std::wstring(beforeTab);
    }
    const std::wstring wide = wideOf(line);
    screen.redraw(start, wide, beforeTab.size());
    return wide;
}

ConsoleRead readConsoleLine(std::wstring& line, const LineReader::Completer& complete,
                            const char* prompt) {
    line.clear();
    const ConsoleScreen screen;
    COORD start = screen.cursor(); // where the typing begins, after the prompt
    std::wstring typed;            // the line a read starts from, drawn already
    wchar_t buffer[1024];
    while (true) {
        DWORD got = 0;
        typed.resize(std::min(typed.size(), std::size(buffer) - 1));
        std::copy(typed.begin(), typed.end(), buffer);
        CONSOLE_READCONSOLE_CONTROL control{};
        control.nLength = sizeof control;
        control.nInitialChars = static_cast<ULONG>(typed.size());
        control.dwCtrlWakeupMask = 1u << L'\t';
        SetLastError(ERROR_SUCCESS);
        if (!ReadConsoleW(standardInput(), buffer, static_cast<DWORD>(std::size(buffer)), &got,
                          &control)) {
            return ConsoleRead::Ended;
        }
        if (got == 0) {
            return GetLastError() == ERROR_OPERATION_ABORTED ? ConsoleRead::Interrupted
                                                             : ConsoleRead::Ended;
        }
        const std::wstring_view read(buffer, got);
        if (const auto tab = read.find(L'\t');
            tab != std::wstring_view::npos && !read.ends_with(L'\n')) {
            typed = completed(read.substr(0, tab), complete, screen, start, prompt);
            continue;
        }
        line.append(read);
        if (line.ends_with(L'\n')) {
            line.pop_back();
            if (line.ends_with(L'\r')) {
                line.pop_back();
            }
            return !line.empty() && line.front() == kEndOfInput ? ConsoleRead::Ended
                                                                : ConsoleRead::Line;
        }
    }
}

} // namespace

// The console keeps the lines typed itself, for as long as it is open.
struct LineReader::Editor {
    explicit Editor(Completer toComplete) : completer(std::move(toComplete)) {
        SetConsoleCtrlHandler(keepRunningOnInterrupt, TRUE);
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor() { SetConsoleCtrlHandler(keepRunningOnInterrupt, FALSE); }

    Completer completer;
};

LineReader::LineReader(std::optional<std::filesystem::path> historyFile, Completer completer)
    : historyFile_(std::move(historyFile)),
      editor_(isConsole(standardInput()) ? std::make_unique<Editor>(std::move(completer))
                                         : nullptr) {}

LineReader::~LineReader() = default;

void LineReader::recall(const std::string&) {}

const char* LineReader::keysHelp() {
    return "Tab completes what a line can take next; Up and Down go through the lines typed; "
           "Ctrl-C abandons the line; Ctrl-Z then Enter leaves.";
}

bool LineReader::fromTerminal() const {
    return isConsole(standardInput());
}

// The console moves to the next row by itself once a row is full, so a line as wide as the
// console and its line end would leave an empty row: lines are kept a column narrower.
std::optional<int> LineReader::terminalColumns() {
    const auto columns = Utf8Console::outputColumns();
    return columns && *columns > 1 ? std::optional(*columns - 1) : columns;
}

std::optional<std::string> LineReader::read(const char* prompt) {
    if (!editor_) {
        // Lines from a pipe or a file: no prompt, as no one reads it.
        return readPipedLine(std::cin);
    }
    std::wstring line;
    while (true) {
        std::cout << prompt << std::flush;
        Utf8Console::settle();
        switch (readConsoleLine(line, editor_->completer, prompt)) {
        case ConsoleRead::Line:
            return utf8Of(line);
        case ConsoleRead::Interrupted:
            std::cout << "^C\n";
            break;
        case ConsoleRead::Ended:
            std::cout << '\n';
            return std::nullopt;
        }
    }
}

} // namespace workbench
