// Line editing, history and completion through the BSD editline library.
#include "LineReader.h"

#include "PipedLines.h"

#include "TerminalSignals.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <editline/readline.h>
#include <iostream>
#include <langinfo.h>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace workbench {
namespace {

// A key bound to drawing the line again for the terminal's new size; the editor hands it to
// editline when the size changes, so that editline says where its cursor is (it does only for
// bound functions). Typed by hand (Ctrl-]), it just draws the line again.
constexpr int kRedrawKey = 0x1d;
// A key bound to what the reader does while it waits (WhileWaiting), handed to editline when
// it is due, for the same reason. Typed by hand (Ctrl-^), it does it at once.
constexpr int kWhileWaitingKey = 0x1e;
constexpr int kEndOfLineKey = 'E' & 0x1f;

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

// Text in the locale's character set, taken as UTF-8 where the locale names no other: the
// bytes typed are then the bytes played.
void useTextLocale() {
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

} // namespace

// Everything editline's callbacks need, owned by the LineReader that reads; editline calls back
// into plain functions, which reach it through `active`, the one editor of the program.
struct LineReader::Editor {
    explicit Editor(Completer toComplete) : completer(std::move(toComplete)) { active = this; }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor() { active = nullptr; }

    static inline Editor* active = nullptr;

    Completer completer;
    TerminalSignals signals;
    // The prompt of the line being read, for drawing it again.
    std::string prompt;
    // The completion's matches, handed to editline one by one.
    std::vector<std::string> candidates;
    std::size_t nextCandidate = 0;
    // Ctrl-C: the line stays on screen, ended by ^C, and is not played; a fresh prompt follows.
    bool lineCancelled = false;
    // A key to hand editline next, before reading another.
    int queuedKey = 0;
    WhileWaiting whileWaiting;

    // Acts on the signals noted since the last key; a key to hand editline, or 0.
    int answerSignals() {
        while (true) {
            switch (signals.take()) {
            case TerminalSignals::Noted::None:
                return 0;
            case TerminalSignals::Noted::Interrupt:
                lineCancelled = true;
                queuedKey = '\n';
                return kEndOfLineKey; // to the end of the line first, where ^C is drawn
            case TerminalSignals::Noted::Suspend:
                signals.suspend([] { rl_deprep_terminal(); }, [] { rl_prep_terminal(1); });
                break;
            case TerminalSignals::Noted::Resize:
                return kRedrawKey;
            case TerminalSignals::Noted::Resume:
                rl_forced_update_display();
                break;
            }
        }
    }

    // Reads a key, decoded as the locale says (UTF-8 text arrives as several bytes), so that
    // editline sees the letters typed. Signals are answered between characters, never inside one.
    int readKey(FILE* input) {
        if (queuedKey != 0) {
            if (queuedKey == '\n') {
                std::fputs("^C", rl_outstream);
            }
            return std::exchange(queuedKey, 0);
        }
        std::mbstate_t state{};
        while (true) {
            // Between characters only: signals, and what is done while waiting.
            std::optional<std::chrono::milliseconds> longest;
            if (std::mbsinit(&state) != 0) {
                if (const int key = answerSignals(); key != 0) {
                    return key;
                }
                longest = whileWaiting.due ? whileWaiting.due() : std::nullopt;
            }
            switch (signals.waitForInput(fileno(input), longest)) {
            case TerminalSignals::Waited::Input:
                break;
            case TerminalSignals::Waited::Signal:
                continue;
            case TerminalSignals::Waited::TimeUp:
                return kWhileWaitingKey;
            case TerminalSignals::Waited::Failed:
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

    // The terminal has rewrapped the line for its new width: go back up to where the prompt now
    // starts, clear from there, and draw prompt and line again.
    void redrawResized() const {
        rl_resize_terminal();
        takeLineOff();
        rl_forced_update_display();
    }

    // Does what is due while waiting; what it writes goes where the prompt was, which is drawn
    // again below it.
    void actWhileWaiting() const {
        if (!whileWaiting.act) {
            return;
        }
        bool roomMade = false;
        whileWaiting.act([&roomMade, this] {
            if (!std::exchange(roomMade, true)) {
                takeLineOff();
            }
        });
        if (roomMade) {
            rl_forced_update_display();
        }
    }

    // Goes back up to where the prompt starts and clears the screen from there.
    void takeLineOff() const {
        int rows = 0;
        int columns = 0;
        rl_get_screen_size(&rows, &columns);
        const std::string_view beforeCursor(rl_line_buffer, static_cast<std::size_t>(rl_point));
        const int cursorColumn = columnsOf(prompt) + columnsOf(beforeCursor);
        const int rowsUp = columns > 0 ? cursorColumn / columns : 0;
        std::fputs("\r", rl_outstream);
        if (rowsUp > 0) {
            std::fprintf(rl_outstream, "\x1b[%dA", rowsUp);
        }
        std::fputs("\x1b[J", rl_outstream);
    }

    char** complete(const char* word, int end) {
        // Only what the line can take next: never the file names editline falls back to.
        rl_attempted_completion_over = 1;
        auto completion =
            completer(std::string_view(rl_line_buffer, static_cast<std::size_t>(end)));
        candidates = std::move(completion.matches);
        // The completion says whether a blank follows ("playlist=" wants its value right after).
        rl_completion_append_character = completion.insert.ends_with(' ') ? ' ' : '\0';
        return rl_completion_matches(word, [](const char*, int state) -> char* {
            Editor& editor = *active;
            if (state == 0) {
                editor.nextCandidate = 0;
            }
            return editor.nextCandidate < editor.candidates.size()
                       ? strdup(editor.candidates[editor.nextCandidate++].c_str())
                       : nullptr;
        });
    }

    // Ctrl-L clears the screen and draws the line again at the top, as shells do.
    void clearScreen() const {
        std::fputs("\x1b[H\x1b[2J", rl_outstream);
        rl_forced_update_display();
    }

    // A key bound to one of this editor's functions, as editline calls it.
    template <void (Editor::*act)() const> static int onKey(int, int) {
        (active->*act)();
        return 0;
    }

    // Hands editline to this editor's functions.
    void attach() const {
        // Words end at blanks only: "ranked=" is a word of its own, completed with its value.
        rl_basic_word_break_characters = " \t";
        rl_completer_word_break_characters = const_cast<char*>(" \t");
        rl_attempted_completion_function = [](const char* word, int, int end) {
            return active->complete(word, end);
        };
        rl_getc_function = [](FILE* input) { return active->readKey(input); };
        rl_catch_signals = 0;
        using_history(); // editline is made here: keys are bound to it after
        rl_add_defun("quillmere-redraw", onKey<&Editor::redrawResized>, kRedrawKey);
        rl_add_defun("quillmere-while-waiting", onKey<&Editor::actWhileWaiting>, kWhileWaitingKey);
        rl_add_defun("quillmere-clear-screen", onKey<&Editor::clearScreen>, '\f');
    }
};

LineReader::LineReader(std::optional<std::filesystem::path> historyFile, Completer completer)
    : historyFile_(std::move(historyFile)),
      editor_(std::make_unique<Editor>(std::move(completer))) {
    useTextLocale();
    editor_->attach();
    stifle_history(kHistoryLines);
    for (const auto& line : historyLines()) {
        add_history(line.c_str());
    }
}

LineReader::~LineReader() {
    rl_attempted_completion_function = nullptr;
}

const char* LineReader::keysHelp() {
    return "Tab completes what a line can take next; Ctrl-C abandons the line; Ctrl-D leaves.";
}

// While a line plays, Ctrl-C's signal is held (TerminalSignals), and so is pending until taken.
bool LineReader::takeInterruption() {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0 || sigismember(&pending, SIGINT) != 1) {
        return false;
    }
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    const timespec now{};
    sigtimedwait(&interrupt, nullptr, &now);
    return true;
}

bool LineReader::fromTerminal() const {
    return isatty(STDIN_FILENO) != 0;
}

std::optional<std::string> LineReader::read(const char* prompt) {
    if (!fromTerminal()) {
        return readPipedLine(std::cin); // no prompt, as no one reads it, and no history
    }
    editor_->prompt = prompt;
    while (true) {
        char* line = readline(prompt);
        if (line == nullptr) {
            std::fputs("\n", stdout); // the next output starts on a line of its own
            return std::nullopt;
        }
        std::string text(line);
        std::free(line);
        if (!std::exchange(editor_->lineCancelled, false)) {
            return keep(text);
        }
    }
}

void LineReader::recall(const std::string& line) {
    add_history(line.c_str());
}

void LineReader::whileWaiting(WhileWaiting whileWaiting) {
    editor_->whileWaiting = std::move(whileWaiting);
}

} // namespace workbench
