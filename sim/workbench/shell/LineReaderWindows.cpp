// Lines from the Windows console, edited here key by key from the console's input events: the
// text typed (pasted and composed text too), Left, Right, Home and End, Backspace and Delete,
// Escape to clear the line, Up and Down through the history, which is the shell's history file
// shared with the user's other shells, Tab completing as on Linux, and Enter. Ctrl-C drops the
// line; Ctrl-Z then Enter ends the input. Lines from a pipe or a file, as bytes.
//
// Each UTF-16 unit is taken to fill one cell of the console: a line of wide letters (CJK) is
// drawn right but its cursor may stand left of where it should.
#include "LineReader.h"

#include "PipedLines.h"
#include "ProgramText.h"
#include "WideTextWindows.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>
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

// Ctrl-Z at the start of a line, then Enter: the end of the input, as every console program
// takes it.
constexpr wchar_t kEndOfInput = 0x1a;
constexpr wchar_t kInterrupt = 0x03;
// Ctrl-A and Ctrl-E, Home and End as on Linux (and where a terminal's Home and End do not
// reach the console).
constexpr wchar_t kStartOfLine = 0x01;
constexpr wchar_t kEndOfLine = 0x05;

// Whether a line is being edited: Ctrl-C then drops it.
std::atomic<bool> editing{false};
std::atomic<bool> interruptedWhilePlaying{false};

// Ctrl-C rather than ending the program: while a line plays, it is noted for a wait to end on;
// while one is edited, it is dropped. Where Ctrl-C reaches the program as an event rather than as a
// key (a console that takes it as a signal), the key is put into the console's input for the editor
// to read.
BOOL WINAPI keepRunningOnInterrupt(DWORD event) {
    if (event != CTRL_C_EVENT) {
        return FALSE;
    }
    if (editing) {
        INPUT_RECORD record{};
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent.bKeyDown = TRUE;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.uChar.UnicodeChar = kInterrupt;
        DWORD written = 0;
        WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &written);
    } else {
        interruptedWhilePlaying = true;
    }
    return TRUE;
}

enum class ConsoleRead { Line, Interrupted, Ended };

// The console's screen, written to directly to draw the line being edited.
class ConsoleScreen {
public:
    ConsoleScreen()
        : output_(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr)) {}
    ConsoleScreen(const ConsoleScreen&) = delete;
    ConsoleScreen& operator=(const ConsoleScreen&) = delete;
    ~ConsoleScreen() { CloseHandle(output_); }

    // Where the cursor is, counted in cells from the screen's top left, row after row.
    long cursor() const {
        const auto screen = info();
        return static_cast<long>(screen.dwCursorPosition.Y) * width(screen) +
               screen.dwCursorPosition.X;
    }
    void moveTo(long cell) const {
        const auto columns = width(info());
        SetConsoleCursorPosition(
            output_, COORD{static_cast<SHORT>(cell % columns), static_cast<SHORT>(cell / columns)});
    }
    void write(std::wstring_view text) const {
        DWORD written = 0;
        WriteConsoleW(output_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }

    // The cells of a row.
    long width() const { return width(info()); }

private:
    CONSOLE_SCREEN_BUFFER_INFO info() const {
        CONSOLE_SCREEN_BUFFER_INFO screen{};
        GetConsoleScreenBufferInfo(output_, &screen);
        return screen;
    }
    static long width(const CONSOLE_SCREEN_BUFFER_INFO& screen) {
        return std::max<long>(screen.dwSize.X, 1);
    }

    HANDLE output_;
};

// The line being typed after the prompt, and where it stands on the screen. How many cells the
// text takes, the console tells (a wide letter may take two); where a cursor inside the line
// goes is reckoned a cell a UTF-16 unit, so that in a line of wide letters the cursor may stand
// left of its place (what is typed still goes where it should).
class EditedLine {
public:
    explicit EditedLine(const ConsoleScreen& screen) : screen_(screen), start_(screen.cursor()) {}

    const std::wstring& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }

    void insert(wchar_t c) {
        if (cursor_ < text_.size()) {
            text_.insert(cursor_++, 1, c);
            draw();
            return;
        }
        // Typed at the end, as most text is: only the letter is written.
        text_.push_back(c);
        ++cursor_;
        screen_.write(std::wstring_view(&text_.back(), 1));
        measure(shownCells_ + 1);
    }
    void erase(std::size_t at) {
        if (at < text_.size()) {
            text_.erase(at, 1);
            draw();
        }
    }
    void moveTo(std::size_t at) {
        cursor_ = std::min(at, text_.size());
        screen_.moveTo(start_ +
                       (cursor_ == text_.size() ? shownCells_ : static_cast<long>(cursor_)));
    }
    // Puts `text` in the line's place, the cursor at its end.
    void replace(std::wstring text) {
        text_ = std::move(text);
        cursor_ = text_.size();
        draw();
    }
    // The line ends here: the cursor goes past it, to a row of its own.
    void leave(std::wstring_view mark = {}) {
        moveTo(text_.size());
        screen_.write(std::wstring(mark) + L"\r\n");
    }
    // The prompt, `promptCells` before the line, and the line leave the screen; the cursor
    // stands where the prompt started, for what is to be written there.
    void takeOff(long promptCells) const {
        const long from = start_ - promptCells;
        screen_.moveTo(from);
        screen_.write(std::wstring(static_cast<std::size_t>(promptCells + shownCells_), L' '));
        screen_.moveTo(from);
    }
    // The line starts again where the cursor is now (after a prompt drawn anew).
    void restartHere() {
        start_ = screen_.cursor();
        shownCells_ = 0;
        draw();
    }

private:
    // Draws the line over what was drawn of it, then puts the cursor in its place.
    void draw() {
        const long before = shownCells_;
        screen_.moveTo(start_);
        screen_.write(text_);
        measure(static_cast<long>(text_.size()));
        if (shownCells_ < before) {
            screen_.write(std::wstring(static_cast<std::size_t>(before - shownCells_), L' '));
        }
        moveTo(cursor_);
    }
    // Where the text written ends, the cursor being there: the cells the line takes, at least
    // `leastCells`; fewer mean that the screen scrolled up under it (written past its last row),
    // and where the line starts moves up as many rows.
    void measure(long leastCells) {
        const long end = screen_.cursor();
        if (const long missing = start_ + leastCells - end; missing > 0) {
            const long width = screen_.width();
            start_ -= (missing + width - 1) / width * width;
        }
        shownCells_ = end - start_;
    }

    const ConsoleScreen& screen_;
    long start_;
    std::wstring text_;
    std::size_t cursor_ = 0;
    long shownCells_ = 0; // the cells the line took when last drawn
};

// The console's input mode while a line is edited: keys arrive as they are pressed, Ctrl-C
// among them; the mode it had comes back after.
class KeysAsPressed {
public:
    KeysAsPressed() : input_(standardInput()) {
        GetConsoleMode(input_, &before_);
        SetConsoleMode(input_,
                       before_ & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
                                                     ENABLE_ECHO_INPUT));
        editing = true;
    }
    KeysAsPressed(const KeysAsPressed&) = delete;
    KeysAsPressed& operator=(const KeysAsPressed&) = delete;
    ~KeysAsPressed() {
        editing = false;
        SetConsoleMode(input_, before_);
    }

    // The next key pressed, or nothing when the input is gone; while none comes, `idle` is
    // called whenever `due` says.
    template <typename Idle>
    std::optional<KEY_EVENT_RECORD> next(const LineReader::WhileWaiting& whileWaiting,
                                         Idle idle) const {
        while (true) {
            const auto longest = whileWaiting.due ? whileWaiting.due() : std::nullopt;
            const DWORD timeout =
                longest ? static_cast<DWORD>(std::max<long long>(longest->count(), 0)) : INFINITE;
            const DWORD ready = WaitForSingleObject(input_, timeout);
            if (ready == WAIT_TIMEOUT) {
                idle();
                continue;
            }
            INPUT_RECORD record{};
            DWORD got = 0;
            if (ready != WAIT_OBJECT_0 || !ReadConsoleInputW(input_, &record, 1, &got) ||
                got != 1) {
                return std::nullopt;
            }
            if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
                return record.Event.KeyEvent;
            }
        }
    }

private:
    HANDLE input_;
    DWORD before_ = 0;
};

} // namespace

// The lines typed, kept for Up and Down, and what completes a word.
struct LineReader::Editor {
    explicit Editor(Completer toComplete) : completer(std::move(toComplete)) {
        SetConsoleCtrlHandler(keepRunningOnInterrupt, TRUE);
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor() { SetConsoleCtrlHandler(keepRunningOnInterrupt, FALSE); }

    // Edits a line typed after `prompt`, which is shown already.
    ConsoleRead read(std::wstring& line, const char* prompt) const {
        const ConsoleScreen screen;
        const KeysAsPressed keys;
        EditedLine edited(screen);
        Browse browse{history.size(), {}};
        // What is written while waiting goes where the prompt was, which is drawn again below it.
        const auto idle = [&] {
            if (!whileWaiting.act) {
                return;
            }
            const std::wstring shownPrompt = wideOf(prompt);
            bool roomMade = false;
            whileWaiting.act([&] {
                if (!std::exchange(roomMade, true)) {
                    edited.takeOff(static_cast<long>(shownPrompt.size()));
                }
            });
            if (roomMade) {
                const auto cursor = edited.cursor();
                Utf8Console::settle(); // what was written is on the screen before the prompt
                screen.write(shownPrompt);
                edited.restartHere();
                edited.moveTo(cursor);
            }
        };
        while (const auto key = keys.next(whileWaiting, idle)) {
            for (WORD repeat = 0; repeat < std::max<WORD>(key->wRepeatCount, 1); ++repeat) {
                if (const auto done = press(*key, edited, browse, screen, prompt)) {
                    line = edited.text();
                    return *done;
                }
            }
        }
        return ConsoleRead::Ended;
    }

    Completer completer;
    std::vector<std::wstring> history;
    WhileWaiting whileWaiting;

private:
    // Where Up and Down stand in the history, and the line typed before they were pressed.
    struct Browse {
        std::size_t at;
        std::wstring draft;
    };

    // Acts on one key; how the read ends, if it does.
    std::optional<ConsoleRead> press(const KEY_EVENT_RECORD& key, EditedLine& edited,
                                     Browse& browse, const ConsoleScreen& screen,
                                     const char* prompt) const {
        const wchar_t c = key.uChar.UnicodeChar;
        switch (key.wVirtualKeyCode) {
        case VK_RETURN:
            edited.leave();
            return !edited.text().empty() && edited.text().front() == kEndOfInput
                       ? ConsoleRead::Ended
                       : ConsoleRead::Line;
        case VK_BACK:
            if (edited.cursor() > 0) {
                edited.moveTo(edited.cursor() - 1);
                edited.erase(edited.cursor());
            }
            return std::nullopt;
        case VK_DELETE:
            edited.erase(edited.cursor());
            return std::nullopt;
        case VK_LEFT:
            edited.moveTo(edited.cursor() > 0 ? edited.cursor() - 1 : 0);
            return std::nullopt;
        case VK_RIGHT:
            edited.moveTo(edited.cursor() + 1);
            return std::nullopt;
        case VK_HOME:
            edited.moveTo(0);
            return std::nullopt;
        case VK_END:
            edited.moveTo(edited.text().size());
            return std::nullopt;
        case VK_ESCAPE:
            edited.replace({});
            return std::nullopt;
        case VK_UP:
        case VK_DOWN:
            recall(key.wVirtualKeyCode == VK_UP, edited, browse);
            return std::nullopt;
        case VK_TAB:
            complete(edited, screen, prompt);
            return std::nullopt;
        default:
            break;
        }
        if (c == kInterrupt) {
            edited.leave(L"^C");
            return ConsoleRead::Interrupted;
        }
        if (c == kStartOfLine || c == kEndOfLine) {
            edited.moveTo(c == kStartOfLine ? 0 : edited.text().size());
            return std::nullopt;
        }
        if (c == kEndOfInput || c >= L' ') {
            edited.insert(c);
        }
        return std::nullopt;
    }

    // Up: the line typed before the one shown; Down: the one after, and past the last the line
    // that was being typed.
    void recall(bool up, EditedLine& edited, Browse& browse) const {
        if (up && browse.at > 0) {
            if (browse.at == history.size()) {
                browse.draft = edited.text();
            }
            edited.replace(history[--browse.at]);
        } else if (!up && browse.at < history.size()) {
            ++browse.at;
            edited.replace(browse.at == history.size() ? browse.draft : history[browse.at]);
        }
    }

    // The word under the cursor completed as far as its matches agree; where they agree no
    // further, the matches listed below and the prompt and line drawn again.
    void complete(EditedLine& edited, const ConsoleScreen& screen, const char* prompt) const {
        const std::wstring& text = edited.text();
        const std::string before = utf8Of(std::wstring_view(text).substr(0, edited.cursor()));
        const std::wstring after = text.substr(edited.cursor());
        const auto completion = completer(before);
        if (!completion.insert.empty()) {
            const std::wstring completed =
                wideOf(before.substr(0, completion.wordStart) + completion.insert);
            if (completed != text.substr(0, edited.cursor())) {
                edited.replace(completed + after);
                edited.moveTo(completed.size());
                return;
            }
        }
        if (completion.matches.size() > 1) {
            std::string list;
            for (const auto& match : completion.matches) {
                list += match + "  ";
            }
            const auto cursor = edited.cursor();
            edited.leave();
            screen.write(wideOf(list + "\r\n" + prompt));
            edited.restartHere();
            edited.moveTo(cursor);
        }
    }
};

LineReader::LineReader(std::optional<std::filesystem::path> historyFile, Completer completer)
    : historyFile_(std::move(historyFile)),
      editor_(isConsole(standardInput()) ? std::make_unique<Editor>(std::move(completer))
                                         : nullptr) {
    if (editor_) {
        for (const auto& line : historyLines()) {
            editor_->history.push_back(wideOf(line));
        }
    }
}

LineReader::~LineReader() = default;

void LineReader::recall(const std::string& line) {
    auto& history = editor_->history;
    history.push_back(wideOf(line));
    if (history.size() > static_cast<std::size_t>(kHistoryLines)) {
        history.erase(history.begin());
    }
}

void LineReader::whileWaiting(WhileWaiting whileWaiting) {
    if (editor_) {
        editor_->whileWaiting = std::move(whileWaiting);
    }
}

const char* LineReader::keysHelp() {
    return "Tab completes what a line can take next; Up and Down go through the lines typed; "
           "Ctrl-C abandons the line; Ctrl-Z then Enter leaves.";
}

bool LineReader::takeInterruption() {
    return interruptedWhilePlaying.exchange(false);
}

bool LineReader::fromTerminal() const {
    return isConsole(standardInput());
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
        switch (editor_->read(line, prompt)) {
        case ConsoleRead::Line:
            return keep(utf8Of(line));
        case ConsoleRead::Interrupted:
            break; // the line stays on screen, ended by ^C; a fresh prompt follows
        case ConsoleRead::Ended:
            return std::nullopt;
        }
    }
}

} // namespace workbench
