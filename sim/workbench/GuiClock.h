#pragma once

#include "sdk/VirtualClock.h"

#include <chrono>

namespace workbench {

// The clock the window shows: it follows real time while it runs and stands still while it is
// paused, and it can be moved on by hand. The host's own clock catches up with it through wait
// lines (GuiSession), so a timer fires when this clock reaches it.
class GuiClock {
public:
    using RealTime = std::chrono::steady_clock;

    explicit GuiClock(sim::Millis start, bool running = true);

    sim::Millis now() const;
    bool running() const { return running_; }
    void pause();
    void resume();
    // Sets the clock to `time` if that is later than now; it goes on from there.
    void moveTo(sim::Millis time);

private:
    bool running_;
    sim::Millis base_;
    RealTime::time_point realBase_;
};

} // namespace workbench
