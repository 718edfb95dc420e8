// Plain lines from standard input, with the history kept in its file all the same.
#include "LineReader.h"

#include <fstream>
#include <iostream>

namespace workbench {

LineReader::LineReader(std::string historyFile, Completer completer)
    : historyFile_(std::move(historyFile)), completer_(std::move(completer)) {}

LineReader::~LineReader() = default;

std::optional<std::string> LineReader::read(const char* prompt) {
    std::cout << prompt << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) {
        return std::nullopt;
    }
    if (!line.empty()) {
        std::ofstream(historyFile_, std::ios::app) << line << '\n';
    }
    return line;
}

} // namespace workbench
