#pragma once

#include "sdk/VirtualClock.h"

#include <chrono>
#include <string>

namespace workbench {

// The clock the window shows: it follows real time while it runs and stands still while it is
// paused, and it can be moved on by hand. The host's own clock catches up with it through wait
// lines (GuiSession), so a timer fires when this clock reaches it.
class GuiClock {
public:
    using RealTime = std::chrono::steady_clock;

    // How often a running clock's display moves on: a tenth of a second shown, at most four
    // frames a second drawn for it.
    static constexpr sim::Millis kDisplayStep = 250;

    explicit GuiClock(sim::Millis start, bool running = true);
    // The time as the Game panel shows it: to the tenth of a second while the clock runs, to the
    // millisecond while it stands still.
    std::string display() const;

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
