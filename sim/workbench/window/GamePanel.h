#pragma once

#include "ControlMap.h"
#include "GuiClock.h"
#include "NextMatch.h"

#include "host/PluginHost.h"

#include <functional>
#include <optional>
#include <string>

namespace workbench {

// The Game panel: the simulated game's and host's state as they are this frame, whoever changed
// them, and controls that play scenario lines at it.
class GamePanel {
public:
    using Play = std::function<void(const sim::Action& action)>;

    GamePanel(sim::PluginHost& host, GuiClock& clock, ControlMap& controls, Play play);

    // Draws into the current window.
    void draw();

private:
    void drawState();
    void drawStateRows();
    void drawMatchControls();
    void drawPartyControls();
    void drawClockControls();
    // The next match's playlist id, as typed; the matches wait while it is not one.
    void drawPlaylistField();
    // A button that plays `action`, with a tooltip saying what the game does.
    void playButton(const char* label, const sim::Action& action, const char* tooltip);

    sim::PluginHost& host_;
    GuiClock& clock_;
    ControlMap& controls_;
    Play play_;
    NextMatch next_;
    char playlistText_[16] = "11";
    bool playlistValid_ = true;
};

} // namespace workbench
