#include "GuiWindow.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace workbench {
namespace {

// A TrueType font from Debian's fonts-dejavu-core; Dear ImGui's own bitmap font where it is
// missing.
void useReadableFont() {
    constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code error;
    if (std::filesystem::is_regular_file(kFont, error)) {
        ImGui::GetIO().Fonts->AddFontFromFileTTF(kFont, 15.0f);
    }
}

} // namespace

GuiWindow::GuiWindow(int width, int height, int minimumWidth, int minimumHeight) {
    if (!glfwInit()) {
        throw std::runtime_error("no window system to open a window on");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    window_ = glfwCreateWindow(width, height, "Quillmere workbench", nullptr, nullptr);
    if (!window_) {
        glfwTerminate();
        throw std::runtime_error("cannot open an OpenGL 3 window");
    }
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(1);
    glfwSetWindowSizeLimits(window_, minimumWidth, minimumHeight, GLFW_DONT_CARE, GLFW_DONT_CARE);
    context_ = ImGui::CreateContext();
    // The host's settings window may have a context of its own current already.
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;
    // A blinking cursor would need frames while nothing happens.
    ImGui::GetIO().ConfigInputTextCursorBlink = false;
    useReadableFont();
    // The input goes through a queue of the window's own, not the backend's callbacks.
    input_ = std::make_unique<InputQueue>(window_);
    ImGui_ImplGlfw_InitForOpenGL(window_, false);
    ImGui_ImplOpenGL3_Init("#version 130");
}

GuiWindow::~GuiWindow() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(context_);
    glfwDestroyWindow(window_);
    glfwTerminate();
}

bool GuiWindow::waitForInput(double seconds) {
    glfwWaitEventsTimeout(seconds);
    return input_->takeActivity();
}

void GuiWindow::beginFrame() {
    glfwPollEvents();
    input_->takeActivity(); // what comes now is drawn in this frame
    input_->forwardOneFrame();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
}

void GuiWindow::beginFrameWithPointer(ImVec2 pointer) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = pointer;
    std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
    ImGui::NewFrame();
}

void GuiWindow::endFrame(bool show) {
    ImGui::Render();
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.12f, 0.13f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (show) {
        glfwSwapBuffers(window_);
    }
}

} // namespace workbench
