#pragma once

#include "InputQueue.h"

#include <imgui.h>

#include <memory>

struct GLFWwindow;
struct ImGuiContext;

namespace workbench {

// A GLFW window with an OpenGL 3 context and Dear ImGui's backends on it, closed with the
// object. The text is DejaVu Sans where Debian's fonts-dejavu-core has it, sharp at any size.
class GuiWindow {
public:
    // Throws std::runtime_error if no window can be opened.
    GuiWindow(int width, int height, int minimumWidth, int minimumHeight);
    GuiWindow(const GuiWindow&) = delete;
    GuiWindow& operator=(const GuiWindow&) = delete;
    ~GuiWindow();

    GLFWwindow* glfw() const { return window_; }
    ImGuiContext* context() const { return context_; }

    // Draws one frame with `draw` between Dear ImGui's frame start and its rendering; shows it
    // unless asked to keep it for a picture.
    template <typename Draw> void frame(Draw draw, bool show);
    // Lays one frame out with `draw`, the pointer at `pointer` and no button down, and neither
    // renders nor shows it. The window's own input waits for the next real frame.
    template <typename Draw> void frameWithPointer(Draw draw, ImVec2 pointer);

    // Waits, drawing nothing, until input comes or `seconds` pass; whether input came.
    bool waitForInput(double seconds);
    // Whether input waits to be handed to Dear ImGui in a later frame.
    bool inputPending() const { return input_->pending(); }

private:
    void beginFrame();
    void endFrame(bool show);
    static void beginFrameWithPointer(ImVec2 pointer);

    GLFWwindow* window_ = nullptr;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<InputQueue> input_;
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
