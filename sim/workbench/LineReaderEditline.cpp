// Line editing, history and completion through the BSD editline library.
#include "LineReader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <editline/readline.h>

namespace workbench {
namespace {

// editline calls back into plain functions; the reader in use is kept here.
const LineReader::Completer* activeCompleter = nullptr;
std::vector<std::string> candidates;

char* nextCandidate(const char* word, int state) {
    static std::size_t next = 0;
    if (state == 0) {
        next = 0;
    }
    while (next < candidates.size()) {
        const std::string& candidate = candidates[next++];
        if (candidate.compare(0, std::strlen(word), word) == 0) {
            return strdup(candidate.c_str());
        }
    }
    return nullptr;
}

char** complete(const char* word, int start, int /*end*/) {
    candidates =
        (*activeCompleter)(std::string_view(rl_line_buffer, static_cast<std::size_t>(start)));
    return rl_completion_matches(word, nextCandidate);
}

} // namespace

LineReader::LineReader(std::string historyFile, Completer completer)
    : historyFile_(std::move(historyFile)), completer_(std::move(completer)) {
    activeCompleter = &completer_;
    rl_attempted_completion_function = complete;
    using_history();
    read_history(historyFile_.c_str());
}

LineReader::~LineReader() {
    activeCompleter = nullptr;
    rl_attempted_completion_function = nullptr;
}

std::optional<std::string> LineReader::read(const char* prompt) {
    char* line = readline(prompt);
    if (line == nullptr) {
        return std::nullopt;
    }
    std::string text(line);
    std::free(line);
    if (!text.empty()) {
        add_history(text.c_str());
        write_history(historyFile_.c_str());
    }
    return text;
}

} // namespace workbench
