/*
 * Turns four asynchronous signals into flags that ordinary code reads at a moment of its choosing.
 * The constructor installs one handler for them and then blocks them, so they normally arrive only
 * while waitForInput has the earlier mask in place. The handler sets a flag, the wait ends with
 * Signal, and the caller learns which one came through take. suspend briefly steps out of this
 * scheme so that the process can really stop.
 */
#include "TerminalSignals.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>
#include <poll.h>
#include <utility>

namespace workbench {
namespace {

constexpr int kHandledSignals[] = {SIGINT, SIGTSTP, SIGWINCH, SIGCONT};

// A handler can reach nothing but flags at file scope; they are TerminalSignals' and no one
// else's, and there is one TerminalSignals at a time.
volatile std::sig_atomic_t noted[std::size(kHandledSignals)] = {};
// Parallel to kHandledSignals: the constructor fills entry i and the destructor puts it back.
struct sigaction previousActions[std::size(kHandledSignals)];

// Only sets a flag, which is all a handler may do here. Repeats before the next take merge into
// one.
void noteSignal(int signal) {
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        if (kHandledSignals[i] == signal) {
            noted[i] = 1;
        }
    }
}

bool takeNoted(int signal) {
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        if (kHandledSignals[i] == signal) {
            return std::exchange(noted[i], 0) != 0;
        }
    }
    return false;
}

sigset_t setOf(std::initializer_list<int> signals) {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : signals) {
        sigaddset(&set, signal);
    }
    return set;
}

} // namespace

TerminalSignals::TerminalSignals() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: the wait must see the signal
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        noted[i] = 0;
        sigaction(kHandledSignals[i], &action, &previousActions[i]);
    }
    const sigset_t handled = setOf({SIGINT, SIGTSTP, SIGWINCH, SIGCONT});
    sigprocmask(SIG_BLOCK, &handled, &maskBefore_);
}

TerminalSignals::~TerminalSignals() {
    // The mask goes back while noteSignal is still installed, so a signal left pending sets a flag
    // instead of reaching the earlier action.
    sigprocmask(SIG_SETMASK, &maskBefore_, nullptr);
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        sigaction(kHandledSignals[i], &previousActions[i], nullptr);
    }
}

TerminalSignals::Waited
TerminalSignals::waitForInput(int fd, std::optional<std::chrono::milliseconds> longest) const {
    pollfd ready{fd, POLLIN, 0};
    timespec timeout{};
    if (longest) {
        // A negative wait becomes zero, a plain poll; 1500 ms becomes 1 s and 500,000,000 ns.
        const auto milliseconds = std::max<std::chrono::milliseconds::rep>(longest->count(), 0);
        timeout.tv_sec = static_cast<time_t>(milliseconds / 1000);
        timeout.tv_nsec = static_cast<long>(milliseconds % 1000) * 1'000'000L;
    }
    // ppoll swaps the mask and starts waiting in one atomic step; unblocking separately would let
    // a signal slip in before the wait and not end it.
    const int result = ppoll(&ready, 1, longest ? &timeout : nullptr, &maskBefore_);
    if (result > 0) {
        return Waited::Input;
    }
    if (result == 0) {
        return Waited::TimeUp;
    }
    return errno == EINTR ? Waited::Signal : Waited::Failed;
}

TerminalSignals::Noted TerminalSignals::take() {
    // One signal is taken per call, so an interrupt leaves a noted resize for the next call.
    if (takeNoted(SIGINT)) {
        return Noted::Interrupt;
    }
    if (takeNoted(SIGTSTP)) {
        return Noted::Suspend;
    }
    if (takeNoted(SIGWINCH)) {
        takeNoted(SIGCONT);
        return Noted::Resize;
    }
    return takeNoted(SIGCONT) ? Noted::Resume : Noted::None;
}

void TerminalSignals::suspend(const std::function<void()>& leave,
                              const std::function<void()>& comeBack) {
    leave();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    // With noteSignal installed, the raise below would only set a flag; the default action stops
    // the process.
    sigaction(SIGTSTP, &stop, &ours);
    // The stop, and the continuation that ends it, come here.
    const sigset_t stopAndContinue = setOf({SIGTSTP, SIGCONT});
    // While blocked, a raised SIGTSTP would just stay pending and execution would run on.
    sigprocmask(SIG_UNBLOCK, &stopAndContinue, nullptr);
    raise(SIGTSTP);
    sigprocmask(SIG_BLOCK, &stopAndContinue, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    comeBack();
    // Sets the same flag the handler may have set already, so take reports one Resume at most.
    noteSignal(SIGCONT); // continued: the line is drawn again once
}

} // namespace workbench
