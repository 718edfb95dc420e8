/*
 * Draws one frame of the workbench: the settings window at the upper left, the game controls at
 * the upper right, the timeline across the bottom, and the toasts last. Before any window is
 * drawn, the host is brought up to its due timers. Lines from the game and timeline panels come
 * back through play(), which hands them to the session with the workbench clock's time; a line the
 * session refuses ends as an error in the timeline.
 */
#include "GuiPanels.h"

#include "Printable.h"
#include "ToastOverlay.h"

#include "host/Scenario.h"

#include <imgui.h>

namespace workbench {
namespace {

constexpr ImGuiWindowFlags kPanel = sim::SettingsWindow::kPanelFlags;

// Places the next window at a share of the display: x, y, width and height as fractions.
void placeNextWindow(float x, float y, float width, float height) {
    // The gap comes off both sides. On a display 1000 wide, x 0 and width 0.56 give a window from
    // 6 to 554, and a neighbour at x 0.56 starts at 566.
    constexpr float kGap = 6.0f;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x * x + kGap, display.y * y + kGap));
    ImGui::SetNextWindowSize(
        ImVec2(display.x * width - 2.0f * kGap, display.y * height - 2.0f * kGap));
}

} // namespace

// The callbacks hold this object's address, so it must stay where it is for as long as the panels
// may call them.
GuiPanels::GuiPanels(sim::PluginHost& host, ImGuiContext* context, GuiSession& session,
                     GuiClock& clock)
    : host_(host), context_(context), session_(session), clock_(clock),
      game_(host, clock, [this](const std::string& line) { play(line); }),
      timeline_(
          host, [this](const std::string& line) { play(line); }, [this] { return saveSession(); }) {
}

void GuiPanels::draw() {
    fireDueTimers();
    noteRecordingFailure();
    constexpr float kTop = 0.52f;
    constexpr float kLeft = 0.56f;
    placeNextWindow(0.0f, 0.0f, kLeft, kTop);
    drawSettings();
    placeNextWindow(kLeft, 0.0f, 1.0f - kLeft, kTop);
    if (ImGui::Begin("Game", nullptr, kPanel)) {
        game_.draw();
    }
    // Dear ImGui wants End() for every Begin(), even when Begin() returned false, so it stands
    // outside the condition.
    ImGui::End();
    placeNextWindow(0.0f, kTop, 1.0f, 1.0f - kTop);
    if (ImGui::Begin("Timeline", nullptr, kPanel)) {
        timeline_.draw();
    }
    ImGui::End();
    drawToasts(host_.world().toasts(), clock_.now());
}

void GuiPanels::fireDueTimers() {
    auto& world = host_.world();
    // A line typed in the window may have moved the host's clock past the workbench clock.
    clock_.moveTo(world.now());
    // The next timer is asked for again on each turn, since playing up to one may change the
    // others. With the clock at 500 and timers due at 200, 400 and 600, the session catches up to
    // 200, then to 400, and the loop stops at 600.
    while (const auto due = world.timers().nextDue()) {
        if (*due > clock_.now()) {
            break;
        }
        session_.catchUp(*due);
    }
}

void GuiPanels::drawSettings() {
    auto& window = host_.settingsWindow();
    // Dear ImGui takes the window's identity from "###" onwards, so it stays the same window when
    // the plugin's title changes.
    const std::string title = (window.hasPage() ? window.title() : "Settings") + "###settings";
    if (ImGui::Begin(title.c_str(), nullptr, kPanel | ImGuiWindowFlags_HorizontalScrollbar)) {
        if (window.hasPage()) {
            // Asked before the page is drawn, so that the click line stands in the timeline ahead
            // of what the page does about it.
            if (const auto label = window.checkBoxLetGoIn(context_)) {
                session_.clicked(*label, clock_.now());
            }
            window.drawPageInto(context_);
        } else {
            ImGui::TextUnformatted("The plugin is not loaded.");
        }
    }
    ImGui::End();
}

void GuiPanels::play(const std::string& line) {
    try {
        session_.play(line, clock_.now());
    } catch (const sim::ScenarioError& error) {
        timeline_.addError("error: " + printable(error.message()));
    }
}

void GuiPanels::saveSession() {
    constexpr const char* kSessionFile = "quillmere-session.scenario";
    // A recording that has not failed already holds the session, so its place is reported and no
    // second file is written. With no recording, or a failed one, the whole text is saved under
    // the fixed name.
    if (const auto recording = session_.recording();
        recording && session_.recordingFailure().empty()) {
        timeline_.report(
            "the session is recorded in " + printable(recording->string()) + " as it goes", false);
        return;
    }
    timeline_.saveFile(kSessionFile, session_.text(), "the session");
}

void GuiPanels::noteRecordingFailure() {
    // draw() comes here every frame; the flag lets the failure be reported once.
    if (!recordingFailureShown_ && !session_.recordingFailure().empty()) {
        recordingFailureShown_ = true;
        timeline_.addError("error: the recording stopped: " + session_.recordingFailure());
    }
}

} // namespace workbench
