// The window's frame loop: frames drawn only when something changed, and otherwise a wait.
#include "WindowLoop.h"

#include "ControlMap.h"
#include "ProgramName.h"
#include "Screenshot.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <csignal>
#include <string>

namespace workbench {
namespace {

// Set by Ctrl-C or a polite kill: the window closes as if its close button was pressed.
volatile std::sig_atomic_t closeRequested = 0;

void requestClose(int) {
    closeRequested = 1;
}

// The frame loop, as Dear ImGui's own examples have it (input, new frame, draw, render, show),
// but drawing frames only when something changed: input came (and for two frames after it,
// while Dear ImGui settles hover and layout), a key waits in the queue, or the panels' next
// change came due (a timer, a toast's end, the running clock's display). Meanwhile it waits,
// waking now and then only to see whether it was asked to close. The number of frames drawn.
template <typename AfterFrame>
int showUntilClosed(GuiWindow& window, GuiPanels& panels, AfterFrame afterFrame) {
    constexpr double kLongestWait = 0.5;
    constexpr int kSettlingFrames = 2;
    int frames = 0;
    int settling = kSettlingFrames;
    bool draw = true;
    while (!closeRequested) {
        // Both asked, so that neither request is left for later.
        const bool windowAsked = window.takeCloseRequest();
        const bool panelsAsked = panels.takeCloseRequest();
        const bool asked = windowAsked || panelsAsked;
        if (asked && panels.mayClose()) {
            break;
        }
        draw = draw || asked;
        if (draw) {
            window.beginFrame(); // the input that came, and Dear ImGui's new frame
            panels.draw();
            window.endFrame(true); // rendered, and shown
            afterFrame();
            ++frames;
        }
        if (window.inputPending() || settling > 0) {
            settling = window.inputPending() ? kSettlingFrames : settling - 1;
            draw = true;
            continue;
        }
        const auto change = panels.secondsToNextChange();
        const auto start = std::chrono::steady_clock::now();
        const bool input =
            window.waitForInput(std::min(change.value_or(kLongestWait), kLongestWait));
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
        draw = input || (change && waited.count() >= *change);
        settling = input ? kSettlingFrames : 0;
    }
    return frames;
}

// Finds the settings page's check boxes: once the window is drawn and its layout settled, a
// pointer of the window's own runs down the page's left edge in frames that are never shown,
// meeting each of the page's rows.
void findPageControls(GuiWindow& window, GuiPanels& panels) {
    constexpr int kSettlingFrames = 3;
    constexpr float kPointerStep = 3.0f; // finer than any row
    for (int frame = 0; frame < kSettlingFrames; ++frame) {
        window.frame([&] { panels.draw(); }, true);
    }
    const auto column = panels.pageColumn();
    for (float y = column.top; y < column.bottom; y += kPointerStep) {
        window.frameWithPointer([&] { panels.draw(); }, ImVec2(column.x, y));
    }
    window.frameWithPointer([&] { panels.draw(); }, ImVec2(-FLT_MAX, -FLT_MAX));
}

} // namespace

// A few frames let Dear ImGui settle its layout before the picture is taken.
void takeScreenshot(GuiWindow& window, GuiPanels& panels, const std::filesystem::path& file) {
    constexpr int kSettlingFrames = 4;
    window.ignorePointer(); // the picture is the same wherever the person's pointer is
    for (int frame = 0; frame < kSettlingFrames; ++frame) {
        window.frame([&] { panels.draw(); }, false);
    }
    saveScreenshot(window.drawingSize(), file);
}

void useWindow(GuiWindow& window, GuiPanels& panels,
               const std::optional<std::filesystem::path>& controls, bool countFrames) {
    std::signal(SIGINT, requestClose);
    std::signal(SIGTERM, requestClose);
    std::optional<ControlMapFile> controlMap;
    if (controls) {
        findPageControls(window, panels);
        controlMap.emplace(*controls, panels.controls().text());
    }
    const int frames = showUntilClosed(window, panels, [&] {
        if (controlMap) {
            controlMap->afterFrame(panels.controls().text());
        }
    });
    if (countFrames) {
        sayOnStandardError("the window drew " + std::to_string(frames) + " frames");
    }
}

} // namespace workbench
