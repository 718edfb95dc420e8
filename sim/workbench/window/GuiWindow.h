#pragma once

#include "GuiFonts.h"
#include "GuiPlatform.h"
#include "WindowZoom.h"

#include <imgui.h>

struct ImGuiContext;

namespace workbench {

// A window with an OpenGL 3 context and Dear ImGui on it (the system's own backend and the
// OpenGL 3 renderer), closed with the object. The same on every system but for its GuiPlatform.
// Its fonts (GuiFonts) draw every character that a font on the machine has.
class GuiWindow {
public:
    // Sizes are in pixels at 96 DPI (GuiPlatform). Everything is drawn at the monitor's scale
    // times the zoom, and again at the new scale when either changes. Throws
    // std::runtime_error if no window can be opened, or its OpenGL is older than 3.0.
    GuiWindow(int width, int height, int minimumWidth, int minimumHeight, const std::string& title,
              WindowZoom zoom);
    GuiWindow(const GuiWindow&) = delete;
    GuiWindow& operator=(const GuiWindow&) = delete;
    ~GuiWindow();

    ImGuiContext* context() const { return context_; }

    // A frame's start: the input that came handed to Dear ImGui, the fonts and sizes made for
    // the scale and the zoom, and Dear ImGui's new frame.
    void beginFrame();
    // A frame's end: rendered and shown, unless asked to keep it for a picture. A frame to show
    // while more input waits is laid out only, neither rendered nor shown, so that queued input
    // is taken without waiting for the screen.
    void endFrame(bool show);
    // Draws one frame with `draw` between beginFrame() and endFrame(show).
    template <typename Draw> void frame(Draw draw, bool show);
    // Lays one frame out with `draw`, the pointer at `pointer` and no button down, and neither
    // renders nor shows it. The window's own input waits for the next real frame.
    template <typename Draw> void frameWithPointer(Draw draw, ImVec2 pointer);

    // From now on the frames take no pointer, wherever the person's is: a picture shows no
    // hover and no tooltip.
    void ignorePointer();

    // Waits, drawing nothing, until input comes or `seconds` pass; whether input came.
    bool waitForInput(double seconds) { return platform_.waitForInput(seconds); }
    // Whether input waits to be handed to Dear ImGui in a later frame.
    bool inputPending() const { return platform_.inputPending(); }
    // Whether the person asked to close the window since the last call.
    bool takeCloseRequest() { return platform_.takeCloseRequest(); }
    // The size the frames are drawn at, in pixels.
    PixelSize drawingSize() const { return platform_.drawingSize(); }

private:
    void startRenderer();
    void followScale();
    static void beginFrameWithPointer(ImVec2 pointer);

    GuiPlatform platform_;
    GuiFonts fonts_;
    WindowZoom zoom_;
    float scale_ = 0.0f; // what the fonts and spacing were last made for
    ImGuiContext* context_ = nullptr;
    bool rendererStarted_ = false;
};

template <typename Draw> void GuiWindow::frame(Draw draw, bool show) {
    beginFrame();
    draw();
    endFrame(show);
}

template <typename Draw> void GuiWindow::frameWithPointer(Draw draw, ImVec2 pointer) {
    beginFrameWithPointer(pointer);
    draw();
    ImGui::EndFrame();
}

} // namespace workbench
