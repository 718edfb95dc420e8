/*
 * Keeps a time as a base plus the steady-clock time passed since that base was set, so changes to
 * the system's date do not move it.
 */
#include "GuiClock.h"

namespace workbench {

GuiClock::GuiClock(sim::Millis start, bool running)
    : running_(running), base_(start), realBase_(RealTime::now()) {}

sim::Millis GuiClock::now() const {
    if (!running_) {
        return base_;
    }
    const auto elapsed = RealTime::now() - realBase_;
    return base_ + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

std::string GuiClock::display() const {
    const auto time = sim::formatSeconds(now());
    return running_ ? time.substr(0, time.size() - 2) : time;
}

void GuiClock::pause() {
    // Taken before running_ is cleared, or the time since the last base would be lost.
    base_ = now();
    running_ = false;
}

void GuiClock::resume() {
    realBase_ = RealTime::now();
    running_ = true;
}

void GuiClock::moveTo(sim::Millis time) {
    if (time > now()) {
        base_ = time;
        realBase_ = RealTime::now();
    }
}

} // namespace workbench
