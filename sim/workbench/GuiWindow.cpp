#include "GuiWindow.h"

#include "sdk/files/SystemFiles.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <vector>

namespace workbench {
namespace {

// The fonts the window looks for, the first found taken: Debian's fonts-dejavu-core on Linux,
// the system's fonts folder on Windows. Dear ImGui's own bitmap font where none is found.
std::vector<std::filesystem::path> readableFonts() {
#if defined(_WIN32)
    std::filesystem::path fonts = "C:/Windows/Fonts";
    if (const wchar_t* windows = _wgetenv(L"WINDIR"); windows && *windows) {
        fonts = std::filesystem::path(windows) / "Fonts";
    }
    return {fonts / "segoeui.ttf", fonts / "tahoma.ttf", fonts / "arial.ttf"};
#else
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
#endif
}

void useReadableFont() {
    constexpr std::uintmax_t kLargestFont = 64 << 20;
    for (const auto& font : readableFonts()) {
        try {
            // Read here rather than by Dear ImGui, which opens a file by its name in the ANSI
            // code page on Windows.
            if (auto bytes = sim::files::readRegularFile(font, kLargestFont)) {
                void* data = IM_ALLOC(bytes->size());
                std::copy(bytes->begin(), bytes->end(), static_cast<char*>(data));
                ImGui::GetIO().Fonts->AddFontFromMemoryTTF(data, static_cast<int>(bytes->size()),
                                                           15.0f);
                return;
            }
        } catch (const std::exception&) {
            // Not a font to read: the next one, or the built-in font.
        }
    }
}

} // namespace

GuiWindow::GuiWindow(int width, int height, int minimumWidth, int minimumHeight)
    : platform_(width, height, minimumWidth, minimumHeight), context_(ImGui::CreateContext()) {
    // The host's settings window may have a context of its own current already.
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;
    // A blinking cursor would need frames while nothing happens.
    ImGui::GetIO().ConfigInputTextCursorBlink = false;
    useReadableFont();
    platform_.startBackend();
    ImGui_ImplOpenGL3_Init("#version 130");
}

GuiWindow::~GuiWindow() {
    ImGui_ImplOpenGL3_Shutdown();
    platform_.stopBackend();
    ImGui::DestroyContext(context_);
}

void GuiWindow::beginFrame() {
    platform_.beginFrame();
    ImGui_ImplOpenGL3_NewFrame();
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

} // namespace workbench
