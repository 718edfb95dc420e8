#pragma once

#include "ControlMap.h"
#include "GamePanel.h"
#include "GuiClock.h"
#include "GuiSession.h"
#include "KeyboardFocus.h"
#include "PanelLayout.h"
#include "TimelinePanel.h"

#include "host/PluginHost.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <imgui.h>

struct ImGuiContext;

namespace workbench {

// The graphical workbench's windows, laid out to share the window's space: the plugin's settings
// page (top left), the Game panel (top right), the timeline (below), and toasts on top. Every
// line played, by a control, a typed line or a click on the page, goes through one session that
// records it; the clock catches up with the workbench clock as timers come due.
class GuiPanels {
public:
    GuiPanels(sim::PluginHost& host, ImGuiContext* context, GuiSession& session, GuiClock& clock,
              std::optional<std::filesystem::path> historyFile);

    void draw();
    // Shows an error in the timeline, with its lines, and in the status line in red.
    void showError(const sim::ScenarioError& error);
    // Says in the status line how something went, until a newer outcome.
    void report(const std::string& outcome) { timeline_.report(outcome, false); }
    // Shown in the status line whenever there is no newer outcome to show.
    void setStandingNote(std::string note) { timeline_.setStandingNote(std::move(note)); }
    // How long until something the panels show changes by itself (a timer comes due, a toast
    // ends, the running clock's display moves on); nothing while the clock stands still.
    std::optional<double> secondsToNextChange() const;

    // Where the controls were drawn; the page's check boxes are among them once a pointer has
    // been over each.
    const ControlMap& controls() const { return controls_; }
    // The label of the control that the keyboard is on, if any.
    std::optional<std::string> focused() const { return KeyboardFocus::focused(controls_); }
    // Whether quit or exit was typed in the input line since the last call.
    bool takeCloseRequest() { return timeline_.takeCloseRequest(); }
    // Whether the window may close now that the person asked: not at the first asking while a
    // settings change still waits to be saved; that is said in red, with what closing means.
    bool mayClose();
    // The line down the settings page's left edge that crosses each of its rows, as last drawn.
    struct Column {
        float x;
        float top;
        float bottom;
    };
    Column pageColumn() const { return pageColumn_; }

    // The smallest window at which every control can still be reached.
    static constexpr int kMinimumWidth = 800;
    static constexpr int kMinimumHeight = 600;

private:
    // The panels' places in a window of that size, by the room each needs as last drawn.
    PanelPlaces placesIn(ImVec2 display) const;
    void fireDueTimers();
    // Shows in the status line what the settings' owner says of the changes that wait, and
    // since when; once they are saved, the line is cleared.
    void showSaveState();
    void drawSettings();
    void drawGame();
    void drawTimeline();
    // Plays a typed line or what a control does; an error goes to the timeline.
    template <typename LineOrAction> void play(const LineOrAction& what);
    void saveSession(const std::filesystem::path& file);
    // Says once in the timeline that the recording stopped.
    void noteRecordingFailure();

    sim::PluginHost& host_;
    ImGuiContext* context_;
    GuiSession& session_;
    GuiClock& clock_;
    bool recordingFailureShown_ = false;
    // The status line shows that changes wait.
    bool showsWaiting_ = false;
    // The person asked to close while a change waited to be saved, and was told.
    bool closeHeld_ = false;
    // The room the page and the Game panel took when last drawn (the panel's down to the end of
    // its last row); the layout follows them.
    ImVec2 settingsSize_{560.0f, 300.0f};
    float gameHeight_ = 300.0f;
    Column pageColumn_{0.0f, 0.0f, 0.0f};
    ControlMap controls_;
    KeyboardFocus keyboard_;
    GamePanel game_;
    TimelinePanel timeline_;
};

} // namespace workbench
