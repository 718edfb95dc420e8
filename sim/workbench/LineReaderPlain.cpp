// Plain lines from standard input: no editing, completion or history where editline is missing.
#include "LineReader.h"

#include <cstdio>
#include <io.h>
#include <iostream>

namespace workbench {

// Nothing to keep between lines.
struct LineReader::Editor {};

LineReader::LineReader(std::optional<std::filesystem::path> historyFile, Completer /*completer*/)
    : historyFile_(std::move(historyFile)) {}

LineReader::~LineReader() = default;

bool LineReader::fromTerminal() const {
    return _isatty(_fileno(stdin)) != 0;
}

// Help is not wrapped where no line editor measures the terminal.
std::optional<int> LineReader::terminalColumns() {
    return std::nullopt;
}

std::optional<std::string> LineReader::read(const char* prompt) {
    std::cout << prompt << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::cout << '\n';
        return std::nullopt;
    }
    return line;
}

} // namespace workbench
