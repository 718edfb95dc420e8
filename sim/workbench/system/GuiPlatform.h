#pragma once

#include <memory>
#include <string>
#include <vector>

namespace workbench {

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// What the person asks of the window's zoom: Ctrl+= (or +), Ctrl+- and Ctrl+0 on the keyboard,
// Ctrl with the wheel turned up or down.
enum class ZoomStep { In, Out, Reset };

// What the window needs of the system it runs on: a window with an OpenGL 3 context current,
// its input queued for Dear ImGui, and Dear ImGui's backend for that system. GLFW's on Linux
// (GuiPlatformGlfw.cpp), Win32's on Windows (GuiPlatformWin32.cpp); the rest of the window is
// the same on both.
class GuiPlatform {
public:
    // Opens the window on the monitor's work area, its client area `width` by `height` and
    // never smaller than the minimum, each in pixels at 96 DPI, scaled by the monitor's scale;
    // never larger than the work area, whatever the minimum. Throws std::runtime_error if no
    // window can be opened. Its title is `title`.
    GuiPlatform(int width, int height, int minimumWidth, int minimumHeight,
                const std::string& title);
    GuiPlatform(const GuiPlatform&) = delete;
    GuiPlatform& operator=(const GuiPlatform&) = delete;
    ~GuiPlatform();

    // Dear ImGui's backend for this system, on the current Dear ImGui context.
    void startBackend();
    void stopBackend();

    // Takes what the system has for the window, then hands Dear ImGui this frame's share of the
    // input and starts the backend's frame.
    void beginFrame();
    // Waits, drawing nothing, until input comes or `seconds` pass; whether input came.
    bool waitForInput(double seconds);
    bool inputPending() const;
    // The size that a frame is drawn at, in pixels.
    PixelSize drawingSize() const;
    // Shows the frame just drawn.
    void show();
    // Whether the person asked to close the window since the last call.
    bool takeCloseRequest();
    // The scale of the monitor that the window is on, for its content: 1 at 96 DPI, 2 at 192.
    // It changes as the window moves to another monitor.
    float contentScale() const;
    // The zoom steps asked for since the last call, in order; the keys and wheel turns that
    // asked them never reach Dear ImGui.
    std::vector<ZoomStep> takeZoomSteps();

private:
    struct Window;
    std::unique_ptr<Window> window_;
};

} // namespace workbench
