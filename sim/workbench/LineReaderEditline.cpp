// Line editing, history and completion through the BSD editline library.
#include "LineReader.h"

#include "Printable.h"
#include "ShellHistory.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <editline/readline.h>
#include <unistd.h>
#include <utility>

namespace workbench {
namespace {

// editline calls back into plain functions; the reader in use is kept here.
const LineReader::Completer* activeCompleter = nullptr;
std::vector<std::string> candidates;

volatile std::sig_atomic_t interrupted = 0;
struct sigaction previousInterrupt {};

void onInterrupt(int) {
    interrupted = 1;
}

// Reads a key. Ctrl-C interrupts the read: the line is then killed (Ctrl-U) and ended (Enter),
// so that the person is back at an empty prompt, as in any shell.
int readKey(FILE* input) {
    static int queued = 0;
    if (queued != 0) {
        return std::exchange(queued, 0);
    }
    unsigned char key = 0;
    while (true) {
        const ssize_t count = ::read(fileno(input), &key, 1);
        if (count == 1) {
            return key;
        }
        if (count == 0) {
            return EOF;
        }
        if (errno == EINTR && interrupted) {
            interrupted = 0;
            queued = '\n';
            return 'U' & 0x1f;
        }
        if (errno != EINTR) {
            return EOF;
        }
    }
}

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
    // Only what the line can take next: never the file names editline falls back to.
    rl_attempted_completion_over = 1;
    candidates =
        (*activeCompleter)(std::string_view(rl_line_buffer, static_cast<std::size_t>(start)));
    // "playlist=" wants its value right after it, not a blank.
    const bool wantsValue = !candidates.empty() && candidates.front().ends_with('=');
    rl_completion_append_character = wantsValue ? '\0' : ' ';
    return rl_completion_matches(word, nextCandidate);
}

bool worthKeeping(const std::string& line) {
    return isatty(STDIN_FILENO) != 0 && line.find_first_not_of(" \t") != std::string::npos &&
           line.size() <= LineReader::kLongestHistoryLine;
}

} // namespace

LineReader::LineReader(std::optional<std::filesystem::path> historyFile, Completer completer)
    : historyFile_(std::move(historyFile)), completer_(std::move(completer)) {
    activeCompleter = &completer_;
    rl_attempted_completion_function = complete;
    rl_getc_function = readKey;
    rl_catch_signals = 0;
    struct sigaction interrupt {};
    interrupt.sa_handler = onInterrupt;
    sigemptyset(&interrupt.sa_mask);
    interrupt.sa_flags = 0; // no restart: the read must see the interruption
    sigaction(SIGINT, &interrupt, &previousInterrupt);
    using_history();
    stifle_history(kHistoryLines);
    if (historyFile_) {
        for (const auto& line :
             ShellHistory(*historyFile_, static_cast<std::size_t>(kHistoryLines)).lines()) {
            add_history(line.c_str());
        }
    }
}

LineReader::~LineReader() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    activeCompleter = nullptr;
    rl_attempted_completion_function = nullptr;
}

bool LineReader::fromTerminal() const {
    return isatty(STDIN_FILENO) != 0;
}

void LineReader::keep(const std::string& line) {
    if (!historyFile_) {
        return;
    }
    try {
        ShellHistory(*historyFile_, static_cast<std::size_t>(kHistoryLines)).add(line);
    } catch (const std::exception& error) {
        // The history is a convenience: the shell goes on without it, and says so once.
        std::fprintf(stderr, "quillmere-host: the history is not kept: %s\n",
                     printable(error.what()).c_str());
        historyFile_.reset();
    }
}

std::optional<std::string> LineReader::read(const char* prompt) {
    char* line = readline(prompt);
    if (line == nullptr) {
        std::fputs("\n", stdout); // the next output starts on a line of its own
        return std::nullopt;
    }
    std::string text(line);
    std::free(line);
    if (worthKeeping(text)) {
        add_history(text.c_str());
        keep(text);
    }
    return text;
}

} // namespace workbench
