// Line editing, history and completion through the BSD editline library.
#include "LineReader.h"

#include "Printable.h"
#include "ShellHistory.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <editline/readline.h>
#include <iterator>
#include <langinfo.h>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace workbench {
namespace {

// editline calls back into plain functions; the reader in use is kept here.
const LineReader::Completer* activeCompleter = nullptr;
std::vector<std::string> candidates;

// The signals the reader answers while a line is read, each noted by its handler and acted on
// between keys, where the line editor may be called.
volatile std::sig_atomic_t interrupted = 0; // Ctrl-C
volatile std::sig_atomic_t suspended = 0;   // Ctrl-Z
volatile std::sig_atomic_t resized = 0;     // the terminal changed size
volatile std::sig_atomic_t resumed = 0;     // continued after a stop

constexpr int kHandledSignals[] = {SIGINT, SIGTSTP, SIGWINCH, SIGCONT};
struct sigaction previousActions[std::size(kHandledSignals)];

void noteSignal(int signal) {
    switch (signal) {
    case SIGINT:
        interrupted = 1;
        break;
    case SIGTSTP:
        suspended = 1;
        break;
    case SIGWINCH:
        resized = 1;
        break;
    default:
        resumed = 1;
        break;
    }
}

// The signals stay blocked but while the reader waits for a key, so that one that comes just
// before the wait is not missed: it is delivered as the wait starts, and ends it.
sigset_t maskBefore;
sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kHandledSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

void installHandlers() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: the wait must see the signal
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        sigaction(kHandledSignals[i], &action, &previousActions[i]);
    }
    const sigset_t handled = handledSignals();
    sigprocmask(SIG_BLOCK, &handled, &maskBefore);
}

void removeHandlers() {
    sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        sigaction(kHandledSignals[i], &previousActions[i], nullptr);
    }
}

// Waits until the input has a byte or one of the signals comes; false for a signal.
bool waitForInput(int fd) {
    pollfd ready{fd, POLLIN, 0};
    return ppoll(&ready, 1, nullptr, &maskBefore) > 0;
}

// Stops as the terminal's Ctrl-Z asks, with the terminal as the shell expects it meanwhile.
void suspend() {
    rl_deprep_terminal();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &stop, &ours);
    // The stop, and the continuation that ends it, come here (the line is drawn again once).
    sigset_t stopAndContinue;
    sigemptyset(&stopAndContinue);
    sigaddset(&stopAndContinue, SIGTSTP);
    sigaddset(&stopAndContinue, SIGCONT);
    sigprocmask(SIG_UNBLOCK, &stopAndContinue, nullptr);
    raise(SIGTSTP);
    // Continued (fg): take the terminal back and draw the line again, as it was.
    sigprocmask(SIG_BLOCK, &stopAndContinue, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    rl_prep_terminal(1);
}

// The columns that text takes on the terminal.
int columnsOf(std::string_view text) {
    std::wstring wide(text.size() + 1, L'\0');
    const std::string bytes(text);
    const std::size_t length = std::mbstowcs(wide.data(), bytes.c_str(), wide.size());
    if (length == static_cast<std::size_t>(-1)) {
        return static_cast<int>(text.size());
    }
    const int columns = wcswidth(wide.c_str(), length);
    return columns < 0 ? static_cast<int>(length) : columns;
}

// The prompt of the line being read, for drawing it again.
std::string currentPrompt;

// A key bound to drawing the line again for the terminal's new size; readKey hands it to the
// line editor when the size changes, so that the editor says where its cursor is (it does only
// for bound functions). Typed by hand (Ctrl-]), it just draws the line again.
constexpr int kRedrawKey = 0x1d;

// The terminal has rewrapped the line for its new width: go back up to where the prompt now
// starts, clear from there, and draw prompt and line again.
int redrawResized(int, int) {
    rl_resize_terminal();
    int rows = 0;
    int columns = 0;
    rl_get_screen_size(&rows, &columns);
    const std::string_view beforeCursor(rl_line_buffer, static_cast<std::size_t>(rl_point));
    const int cursorColumn = columnsOf(currentPrompt) + columnsOf(beforeCursor);
    const int rowsUp = columns > 0 ? cursorColumn / columns : 0;
    std::fputs("\r", rl_outstream);
    if (rowsUp > 0) {
        std::fprintf(rl_outstream, "\x1b[%dA", rowsUp);
    }
    std::fputs("\x1b[J", rl_outstream);
    rl_forced_update_display();
    return 0;
}

// Ctrl-C: the line stays on screen, ended by ^C, and is not played; a fresh prompt follows.
bool lineCancelled = false;
// A key to hand the editor next, before reading another.
int queuedKey = 0;

// Acts on the signals noted since the last key; a key to hand the line editor, or 0.
int answerSignals() {
    if (std::exchange(interrupted, 0)) {
        lineCancelled = true;
        queuedKey = '\n';
        return 'E' & 0x1f; // to the end of the line first
    }
    if (std::exchange(suspended, 0)) {
        suspend();
        resumed = 1;
    }
    if (std::exchange(resized, 0)) {
        resumed = 0; // drawn for the new size, which is enough
        return kRedrawKey;
    }
    if (std::exchange(resumed, 0)) {
        rl_forced_update_display();
    }
    return 0;
}

// Reads a key, decoded as the locale says (UTF-8 text arrives as several
// bytes), so that the line editor sees the letters typed.
int readKey(FILE* input) {
    if (queuedKey != 0) {
        if (queuedKey == '\n') {
            std::fputs("^C", rl_outstream); // at the end of the line, where the cursor now is
        }
        return std::exchange(queuedKey, 0);
    }
    std::mbstate_t state{};
    while (true) {
        // Signals are answered between characters, never inside one.
        if (std::mbsinit(&state) != 0) {
            if (const int key = answerSignals(); key != 0) {
                return key;
            }
        }
        if (!waitForInput(fileno(input))) {
            if (errno == EINTR) {
                continue;
            }
            return EOF;
        }
        unsigned char byte = 0;
        const ssize_t count = ::read(fileno(input), &byte, 1);
        if (count == 1) {
            wchar_t character = 0;
            const std::size_t length =
                std::mbrtowc(&character, reinterpret_cast<const char*>(&byte), 1, &state);
            if (length == static_cast<std::size_t>(-2)) {
                continue; // more bytes of this character to come
            }
            if (length == static_cast<std::size_t>(-1)) {
                return byte; // not text in this locale: the byte as it is
            }
            return static_cast<int>(character);
        }
        if (count == 0 || errno != EINTR) {
            return EOF;
        }
    }
}

// Text in the locale's character set, taken as UTF-8 where the locale names no other: the
// bytes typed are then the bytes played.
void useTextLocale() {
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

// The completion's matches one by one, as the line editor asks for them.
char* nextCandidate(const char* /*word*/, int state) {
    static std::size_t next = 0;
    if (state == 0) {
        next = 0;
    }
    return next < candidates.size() ? strdup(candidates[next++].c_str()) : nullptr;
}

char** complete(const char* word, int /*start*/, int end) {
    // Only what the line can take next: never the file names editline falls back to.
    rl_attempted_completion_over = 1;
    auto completion =
        (*activeCompleter)(std::string_view(rl_line_buffer, static_cast<std::size_t>(end)));
    candidates = std::move(completion.matches);
    // The completion says whether a blank follows ("playlist=" wants its value right after it).
    rl_completion_append_character = completion.insert.ends_with(' ') ? ' ' : '\0';
    return rl_completion_matches(word, nextCandidate);
}

bool worthKeeping(const std::string& line) {
    return isatty(STDIN_FILENO) != 0 && line.find_first_not_of(" \t") != std::string::npos &&
           line.size() <= LineReader::kLongestHistoryLine;
}

} // namespace

LineReader::LineReader(std::optional<std::filesystem::path> historyFile, Completer completer)
    : historyFile_(std::move(historyFile)), completer_(std::move(completer)) {
    useTextLocale();
    // Words end at blanks only: "ranked=" is a word of its own, completed with its value.
    rl_basic_word_break_characters = " \t";
    rl_completer_word_break_characters = const_cast<char*>(" \t");
    activeCompleter = &completer_;
    rl_attempted_completion_function = complete;
    rl_getc_function = readKey;
    rl_catch_signals = 0;
    installHandlers();
    using_history(); // the line editor is made here: keys are bound to it after
    rl_add_defun("quillmere-redraw", redrawResized, kRedrawKey);
    stifle_history(kHistoryLines);
    if (historyFile_) {
        try {
            for (const auto& line :
                 ShellHistory(*historyFile_, static_cast<std::size_t>(kHistoryLines)).lines()) {
                add_history(line.c_str());
            }
        } catch (const std::exception& error) {
            // A history that cannot be read is never replaced: this run's lines stay in memory.
            sayHistoryNotKept(error.what());
        }
    }
}

LineReader::~LineReader() {
    removeHandlers();
    activeCompleter = nullptr;
    rl_attempted_completion_function = nullptr;
}

bool LineReader::fromTerminal() const {
    return isatty(STDIN_FILENO) != 0;
}

std::optional<int> LineReader::terminalColumns() {
    winsize size{};
    if (isatty(STDOUT_FILENO) == 0 || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 ||
        size.ws_col == 0) {
        return std::nullopt;
    }
    return size.ws_col;
}

void LineReader::sayHistoryNotKept(const std::string& why) {
    std::fprintf(stderr, "quillmere-host: the history is not kept: %s\n", printable(why).c_str());
    historyFile_.reset();
}

void LineReader::share(const std::string& line) {
    if (!historyFile_) {
        return;
    }
    try {
        ShellHistory(*historyFile_, static_cast<std::size_t>(kHistoryLines)).add(line);
    } catch (const std::exception& error) {
        // The history is a convenience: the shell goes on without it.
        sayHistoryNotKept(error.what());
    }
}

std::optional<std::string> LineReader::read(const char* prompt) {
    currentPrompt = prompt;
    while (true) {
        char* line = readline(prompt);
        if (line == nullptr) {
            std::fputs("\n", stdout); // the next output starts on a line of its own
            return std::nullopt;
        }
        std::string text(line);
        std::free(line);
        if (!std::exchange(lineCancelled, false)) {
            return keep(text);
        }
    }
}

std::string LineReader::keep(std::string text) {
    if (worthKeeping(text)) {
        add_history(text.c_str());
        share(text);
    }
    return text;
}

} // namespace workbench
