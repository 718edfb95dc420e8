#include "GuiPanels.h"
#include "GuiFonts.h"

#include "store/files/Utf8Path.h"

#include "ToastOverlay.h"
#include "TypedLines.h"
#include "host/Printable.h"

#include "host/Scenario.h"

#include <algorithm>

#include <imgui.h>

#include <utility>

namespace workbench {
namespace {

// The panels stay where the layout puts them, under the toasts, whatever is clicked.
constexpr ImGuiWindowFlags kPanel =
    sim::SettingsWindow::kPanelFlags | ImGuiWindowFlags_NoBringToFrontOnFocus;
// The room between the panels, in pixels at 100%.
constexpr float kGap = 6.0f;
// The narrowest the timeline is laid out beside another panel, in the font's heights.
constexpr float kNarrowestTimeline = 20.0f;
// Insets the box by the gap on all four sides: at 100%, a box 400 wide at x 0 gives a window 388
// wide at x 6, and two neighbours stand 12 pixels apart.
void placeNextWindow(const PanelBox& place) {
    const float gap = scaledPixels(kGap);
    ImGui::SetNextWindowPos(ImVec2(place.x + gap, place.y + gap));
    ImGui::SetNextWindowSize(ImVec2(place.width - 2.0f * gap, place.height - 2.0f * gap));
}

} // namespace

GuiPanels::GuiPanels(sim::PluginHost& host, ImGuiContext* context, GuiSession& session,
                     GuiClock& clock, std::optional<std::filesystem::path> historyFile)
    : host_(host), context_(context), session_(session), clock_(clock), keyboard_(context),
      game_(host, clock, controls_, [this](const sim::Action& action) { play(action); }),
      timeline_(
          host, controls_, [this](const std::string& line) { play(line); },
          [this](const std::filesystem::path& file) { saveSession(file); },
          std::move(historyFile)) {}

// The room each panel needs as last drawn, in the window's pixels. A panel whose controls do
// not fit its height scrolls up and down, never sideways.
PanelPlaces GuiPanels::placesIn(ImVec2 display) const {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float gap = scaledPixels(kGap);
    // The scroll bar's width is counted even while none shows, so that the page still fits across
    // when one appears.
    const float chrome = 2.0f * (style.WindowPadding.x + gap) + style.ScrollbarSize;
    return placePanels(
        display.x, display.y,
        {settingsSize_.x + chrome,
         settingsSize_.y + ImGui::GetFrameHeight() + 2.0f * (style.WindowPadding.y + gap),
         ImGui::GetFontSize() * 26.0f, gameHeight_ + style.WindowPadding.y + 2.0f * gap,
         ImGui::GetFontSize() * kNarrowestTimeline});
}

void GuiPanels::draw() {
    fireDueTimers();
    showSaveState();
    noteRecordingFailure();
    keyboard_.beforeControls(controls_);
    const PanelPlaces places = placesIn(ImGui::GetIO().DisplaySize);
    placeNextWindow(places.page);
    drawSettings();
    placeNextWindow(places.game);
    drawGame();
    placeNextWindow(places.timeline);
    drawTimeline();
    ImVec2 listMin;
    ImVec2 listMax;
    timeline_.listArea(listMin, listMax);
    drawToasts(host_.world().toasts(), clock_.now(), listMin, listMax);
    keyboard_.afterControls();
    controls_.frameDrawn();
}

void GuiPanels::drawGame() {
    if (ImGui::Begin("Game", nullptr, kPanel)) {
        game_.draw();
        gameHeight_ = ImGui::GetCursorPosY(); // title bar and padding included
    }
    // Dear ImGui wants End even where Begin returned false; gameHeight_ then keeps its last
    // measure.
    ImGui::End();
}

void GuiPanels::drawTimeline() {
    if (ImGui::Begin("Timeline", nullptr, kPanel)) {
        timeline_.draw();
    }
    ImGui::End();
}

std::optional<double> GuiPanels::secondsToNextChange() const {
    auto& console = host_.settings();
    // The next look at the lock, or at the file for other programs' changes.
    std::optional<std::chrono::milliseconds> look = console.untilNextSaveTry();
    if (const auto untilLook = console.untilNextLook();
        untilLook && (!look || *untilLook < *look)) {
        look = untilLook;
    }
    const auto seconds = [](std::chrono::milliseconds wait) {
        return static_cast<double>(wait.count()) / 1000.0;
    };
    if (!clock_.running()) {
        return look ? std::optional(seconds(*look)) : std::nullopt;
    }
    const sim::Millis now = clock_.now();
    sim::Millis next = now + GuiClock::kDisplayStep;
    if (const auto due = host_.world().timers().nextDue()) {
        next = std::min(next, std::max(*due, now));
    }
    for (const auto& toast : host_.world().toasts()) {
        const auto ends = toast.shownAt + sim::secondsToMillis(toast.seconds);
        if (ends > now) {
            next = std::min(next, ends);
        }
    }
    const double untilNext = static_cast<double>(next - now) / 1000.0;
    return look ? std::min(untilNext, seconds(*look)) : untilNext;
}

void GuiPanels::showSaveState() {
    auto& console = host_.settings();
    console.retryWaitingSaves();
    // What another program saved is said at the time the window's clock shows, which the host's
    // clock catches up with first (a wait line, as for a line typed).
    console.followTheFile([this] { session_.catchUp(clock_.now()); });
    const auto state = console.saveState();
    if (state.kind == sim::SaveSession::SaveState::Kind::Saved) {
        if (std::exchange(showsWaiting_, false)) {
            timeline_.report("", false);
        }
        closeHeld_ = false;
        return;
    }
    if (state.kind == sim::SaveSession::SaveState::Kind::NotSaved) {
        return; // said in the timeline as it was refused, and again at the end
    }
    showsWaiting_ = true;
    if (closeHeld_) {
        timeline_.report(state.what + " (" + state.why +
                             "); closed now, the change is lost: close again to leave it "
                             "unsaved, or keep the window open and it is saved as soon as it can "
                             "be",
                         true);
    } else {
        timeline_.warn("a change waits to be saved since " + state.since + ": " + state.why +
                       "; it is saved as soon as it can be");
    }
}

bool GuiPanels::mayClose() {
    auto& console = host_.settings();
    console.retryWaitingSaves();
    if (console.saveState().kind != sim::SaveSession::SaveState::Kind::Waiting || closeHeld_) {
        return true;
    }
    closeHeld_ = true;
    return false;
}

void GuiPanels::fireDueTimers() {
    auto& world = host_.world();
    // A line typed in the window may have moved the host's clock past the workbench clock.
    clock_.moveTo(world.now());
    // Asked anew after each step, since a timer that fires may set another. With the clock at 5000
    // and timers due at 4000 and 6000, the host catches up to 4000 and the loop stops at 6000.
    while (const auto due = world.timers().nextDue()) {
        if (*due > clock_.now()) {
            break;
        }
        session_.catchUp(*due);
    }
}

void GuiPanels::drawSettings() {
    auto& window = host_.settingsWindow();
    const std::string title = (window.hasPage() ? window.title() : "Settings") + "###settings";
    if (ImGui::Begin(title.c_str(), nullptr, kPanel)) {
        if (window.hasPage()) {
            if (const auto label = window.checkBoxPressedIn(context_)) {
                session_.clicked(*label, clock_.now());
            }
            const ImVec2 start = ImGui::GetCursorScreenPos();
            window.drawPageInto(context_);
            session_.clickCarriedOut();
            for (const auto& [label, id] : window.checkBoxesDrawnIn()) {
                controls_.notePageCheckBox(label, id);
            }
            settingsSize_ = window.pageSize();
            // A row's widget begins at the left edge, a check box with its square.
            pageColumn_ = {start.x + ImGui::GetFrameHeight() / 2.0f, start.y,
                           start.y + settingsSize_.y};
            if (const auto label = window.checkBoxHoveredIn(context_)) {
                controls_.notePointer(*label);
            }
        } else {
            ImGui::TextUnformatted("The plugin is not loaded.");
        }
    }
    ImGui::End();
}

// Serves typed lines and the game panel's actions alike; exceptions other than ScenarioError pass
// through.
template <typename LineOrAction> void GuiPanels::play(const LineOrAction& what) {
    try {
        session_.play(what, clock_.now());
        timeline_.report("", false); // an older outcome is not this one's
    } catch (const sim::ScenarioError& error) {
        showError(error);
    }
}

// Needs at least one line from errorLines: the first heads the entry and the rest go beneath it.
void GuiPanels::showError(const sim::ScenarioError& error) {
    const auto lines = errorLines(error);
    timeline_.addError(lines.front(), {lines.begin() + 1, lines.end()});
}

void GuiPanels::saveSession(const std::filesystem::path& file) {
    // A recording that still works already holds the session, so no second file is written; once
    // it has failed, the whole text is saved to the file named.
    if (const auto recording = session_.recording();
        recording && session_.recordingFailure().empty()) {
        timeline_.report("the session is recorded in " +
                             sim::printable(sim::files::textOf(*recording)) + " as it goes",
                         false);
        return;
    }
    timeline_.saveFile(file, session_.text(), "the session");
}

void GuiPanels::noteRecordingFailure() {
    // The flag keeps a lasting failure from adding an entry on each frame.
    if (!recordingFailureShown_ && !session_.recordingFailure().empty()) {
        recordingFailureShown_ = true;
        timeline_.addError("the recording stopped: " + session_.recordingFailure());
    }
}

} // namespace workbench
