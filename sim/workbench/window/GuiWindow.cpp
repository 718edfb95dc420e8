#include "GuiWindow.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <GL/gl.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace workbench {

GuiWindow::GuiWindow(int width, int height, int minimumWidth, int minimumHeight,
                     const std::string& title, WindowZoom zoom)
    : platform_(width, height, minimumWidth, minimumHeight, title), zoom_(std::move(zoom)),
      context_(ImGui::CreateContext()) {
    // The host's settings window may have a context of its own current already.
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;
    // A blinking cursor would need frames while nothing happens.
    ImGui::GetIO().ConfigInputTextCursorBlink = false;
    // The panels note what they show for the fonts (noteShownText).
    ImGui::GetIO().UserData = &fonts_;
    platform_.startBackend();
    try {
        startRenderer();
    } catch (...) {
        platform_.stopBackend();
        ImGui::DestroyContext(context_);
        throw;
    }
}

// The renderer needs OpenGL 3.0 (GLSL 1.30): an older context, as a basic display driver, a
// virtual machine or a remote desktop may give, is said, never drawn with.
void GuiWindow::startRenderer() {
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "unknown");
    };
    const std::string version = text(GL_VERSION);
    const bool atLeast3 = !version.empty() && version[0] >= '3' && version[0] <= '9';
    if (!atLeast3 || !ImGui_ImplOpenGL3_Init("#version 130")) {
        throw std::runtime_error("the window needs OpenGL 3.0 or later; this system offers " +
                                 version + " (" + text(GL_RENDERER) +
                                 "): a newer graphics driver brings it");
    }
}

GuiWindow::~GuiWindow() {
    ImGui_ImplOpenGL3_Shutdown();
    platform_.stopBackend();
    ImGui::DestroyContext(context_);
}

// The fonts and every size of the style, made for the monitor's scale and the zoom: text is
// drawn sharp at its size, never stretched.
void GuiWindow::followScale() {
    for (const auto step : platform_.takeZoomSteps()) {
        zoom_.step(step);
    }
    zoom_.saveIfWaiting();
    const float scale = platform_.contentScale() * zoom_.factor();
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    fonts_.setScale(scale);
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.ScaleAllSizes(scale);
    ImGui::GetStyle() = style;
}

void GuiWindow::beginFrame() {
    followScale();
    // A character shown for the first time, or a new scale: the atlas and its texture are made
    // again. (The renderer makes its first texture itself, at its first frame.)
    if (fonts_.rebuildIfNeeded(*ImGui::GetIO().Fonts) && rendererStarted_) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    platform_.beginFrame();
    ImGui_ImplOpenGL3_NewFrame();
    rendererStarted_ = true;
    ImGui::NewFrame();
}

void GuiWindow::beginFrameWithPointer(ImVec2 pointer) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = pointer;
    std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
    ImGui::NewFrame();
}

void GuiWindow::endFrame(bool show) {
    // While input waits in the queue, this frame has only taken its share of it: the next comes
    // at once, with no wait for the screen, and the last one is the one shown. So keys sent
    // together appear as fast as they came.
    if (show && platform_.inputPending()) {
        ImGui::EndFrame();
        return;
    }
    ImGui::Render();
    const auto size = platform_.drawingSize();
    glViewport(0, 0, size.width, size.height);
    glClearColor(0.12f, 0.13f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (show) {
        platform_.show();
    }
}

void GuiWindow::ignorePointer() {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouse;
}

} // namespace workbench
