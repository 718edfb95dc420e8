#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// Reads the lines a person types: with line editing, a history kept in a file between runs and
// completion where the terminal allows it, plain lines otherwise.
class LineReader {
public:
    // The words that may complete the word under the cursor, given the line before it.
    using Completer = std::function<std::vector<std::string>(std::string_view lineBefore)>;

    LineReader(std::string historyFile, Completer completer);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader();

    // The next line, or nothing at the end of the input.
    std::optional<std::string> read(const char* prompt);

private:
    std::string historyFile_;
    Completer completer_;
};

} // namespace workbench
