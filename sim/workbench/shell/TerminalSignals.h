#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>

namespace workbench {

// The signals a terminal sends while a line is read (Ctrl-C, Ctrl-Z, a change of size, a
// continuation after a stop), noted as they come and answered between keys, where the line
// editor may be called. One exists at a time, for as long as lines are read; it puts the
// program's own handling back when it ends.
class TerminalSignals {
public:
    enum class Noted { None, Interrupt, Suspend, Resize, Resume };

    TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;
    ~TerminalSignals();

    enum class Waited { Input, Signal, TimeUp, Failed };
    // Waits until fd has a byte, a signal comes, or `longest` passes (if given). The signals
    // stay blocked but during this wait, so one that comes just before it is delivered as it
    // starts, and ends it.
    Waited waitForInput(int fd, std::optional<std::chrono::milliseconds> longest) const;
    // The next signal noted and not yet taken, most pressing first (a size change after a stop
    // makes the continuation's redraw needless, so it is dropped).
    Noted take();
    // Stops the program as Ctrl-Z asks. leave puts the terminal as the shell expects it before
    // the stop; come back takes it again once continued (fg).
    void suspend(const std::function<void()>& leave, const std::function<void()>& comeBack);

private:
    sigset_t maskBefore_{};
};

} // namespace workbench
