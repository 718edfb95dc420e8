// Lines from the Windows console, read as UTF-16 text with the console's own line editing and
// history (arrows, Up, F7); lines from a pipe or a file, as bytes.
//
// Gaps, until they are filled: the completer is not asked (Tab goes to the console, which puts
// a tab in the line), and the history file is neither read nor added to (the console keeps the
// lines typed for as long as it is open), so this reader never calls the shared keep().
#include "LineReader.h"

#include "PipedLines.h"
#include "ProgramText.h"
#include "WideTextWindows.h"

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

ConsoleRead readConsoleLine(std::wstring& line) {
    line.clear();
    wchar_t buffer[512];
    while (true) {
        DWORD got = 0;
        SetLastError(ERROR_SUCCESS);
        if (!ReadConsoleW(standardInput(), buffer, static_cast<DWORD>(std::size(buffer)), &got,
                          nullptr)) {
            return ConsoleRead::Ended;
        }
        if (got == 0) {
            return GetLastError() == ERROR_OPERATION_ABORTED ? ConsoleRead::Interrupted
                                                             : ConsoleRead::Ended;
        }
        line.append(buffer, got);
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
    Editor() { SetConsoleCtrlHandler(keepRunningOnInterrupt, TRUE); }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor() { SetConsoleCtrlHandler(keepRunningOnInterrupt, FALSE); }
};

LineReader::LineReader(std::optional<std::filesystem::path> historyFile, Completer /*completer*/)
    : historyFile_(std::move(historyFile)),
      editor_(isConsole(standardInput()) ? std::make_unique<Editor>() : nullptr) {}

LineReader::~LineReader() = default;

void LineReader::recall(const std::string&) {}

const char* LineReader::keysHelp() {
    return "Up and Down go through the lines typed; Ctrl-C abandons the line; Ctrl-Z then Enter "
           "leaves.";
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
        switch (readConsoleLine(line)) {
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
