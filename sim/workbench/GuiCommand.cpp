// quillmere-host gui: the host's settings window with the plugin's page in a real window, the
// timeline as a console, and controls for the game's states and events.
#include "Commands.h"
#include "GuiClock.h"
#include "GuiPanels.h"
#include "GuiSession.h"
#include "HostStart.h"
#include "Printable.h"
#include "ScenarioFiles.h"

#include "host/PluginHost.h"
#include "host/ScenarioPlayer.h"
#include "sdk/FileWriting.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace workbench {
namespace {

constexpr int kWidth = 1180;
constexpr int kHeight = 720;

// Set by Ctrl-C or a polite kill: the window closes as if its close button was pressed, so that
// a recording is still written.
volatile std::sig_atomic_t closeRequested = 0;

void requestClose(int) {
    closeRequested = 1;
}

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Writes what the window shows as a PNG or, if the name ends so, a JPEG file. Throws
// std::runtime_error with the reason if it cannot.
void saveScreenshot(GLFWwindow* window, const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom up, an image file's top down.
    stbi_flip_vertically_on_write(1);
    std::string image;
    auto extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool jpeg = extension == ".jpg" || extension == ".jpeg";
    const int encoded =
        jpeg ? stbi_write_jpg_to_func(appendBytes, &image, width, height, 4, pixels.data(), 95)
             : stbi_write_png_to_func(appendBytes, &image, width, height, 4, pixels.data(),
                                      static_cast<int>(rowBytes));
    if (!encoded) {
        throw std::runtime_error("cannot write " + file.string() + ": the picture did not encode");
    }
    sim::writeFile(file, image);
}

// Where the window's settings come from: a picture starts from the defaults, or the file
// named, and saves nothing, so that it comes out the same every time; else the user's.
std::optional<std::filesystem::path> settingsOf(const Options& options) {
    return options.screenshot ? options.config : interactiveSettingsFile(options);
}

// A file the window will write is checked before the window opens: a session is not lost at
// its end for a folder that does not exist.
void checkOutput(const std::optional<std::filesystem::path>& file) {
    if (file) {
        try {
            sim::checkWritable(*file);
        } catch (const sim::FileWriteError& error) {
            throw InputError(error.what());
        }
    }
}

std::unique_ptr<GuiSession> startSession(sim::PluginHost& host,
                                         const std::optional<std::filesystem::path>& recording) {
    try {
        return std::make_unique<GuiSession>(host, recording);
    } catch (const sim::FileWriteError& error) {
        throw InputError(error.what());
    }
}

// A TrueType font from Debian's fonts-dejavu-core, sharp at any window size; Dear ImGui's own
// bitmap font where it is missing.
void useReadableFont() {
    constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code error;
    if (std::filesystem::is_regular_file(kFont, error)) {
        ImGui::GetIO().Fonts->AddFontFromFileTTF(kFont, 15.0f);
    }
}

// A GLFW window with an OpenGL 3 context and Dear ImGui's backends on it, closed with the object.
class Window {
public:
    Window() {
        if (!glfwInit()) {
            throw std::runtime_error("no window system to open a window on");
        }
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        window_ = glfwCreateWindow(kWidth, kHeight, "Quillmere workbench", nullptr, nullptr);
        if (!window_) {
            glfwTerminate();
            throw std::runtime_error("cannot open an OpenGL 3 window");
        }
        glfwMakeContextCurrent(window_);
        glfwSwapInterval(1);
        glfwSetWindowSizeLimits(window_, GuiPanels::kMinimumWidth, GuiPanels::kMinimumHeight,
                                GLFW_DONT_CARE, GLFW_DONT_CARE);
        context_ = ImGui::CreateContext();
        // The host's settings window may have a context of its own current already.
        ImGui::SetCurrentContext(context_);
        ImGui::GetIO().IniFilename = nullptr;
        useReadableFont();
        ImGui_ImplGlfw_InitForOpenGL(window_, true);
        ImGui_ImplOpenGL3_Init("#version 130");
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext(context_);
        glfwDestroyWindow(window_);
        glfwTerminate();
    }

    GLFWwindow* glfw() const { return window_; }
    ImGuiContext* context() const { return context_; }

private:
    GLFWwindow* window_ = nullptr;
    ImGuiContext* context_ = nullptr;
};

} // namespace

int gui(const Options& options) {
    const auto scenarios = readScenarioFiles(options.files);
    checkOutput(options.screenshot);
    checkOutput(options.record);
    sim::PluginHost host(options.modulePath, {options.keepTimers});
    startHost(host, settingsOf(options),
              options.screenshot ? sim::SavedConfiguration::Saving::Off
                                 : sim::SavedConfiguration::Saving::On);
    const auto sessionOwner = startSession(host, options.record);
    GuiSession& session = *sessionOwner;
    const Window window;
    // A picture shows the state the files left, not a moment of real time after it.
    GuiClock clock(host.world().now(), !options.screenshot);
    // The files' lines are played and recorded like lines typed in the window; their timers
    // then fire as the workbench clock reaches them.
    for (const auto& scenario : scenarios) {
        for (const auto& instruction : scenario) {
            session.play(instruction.source, host.world().now());
        }
    }
    GuiPanels panels(host, window.context(), session, clock);
    int frames = 0;
    std::signal(SIGINT, requestClose);
    std::signal(SIGTERM, requestClose);
    while (!glfwWindowShouldClose(window.glfw()) && !closeRequested) {
        glfwPollEvents();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        ImGui::NewFrame();
        panels.draw();
        ImGui::Render();
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window.glfw(), &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(0.12f, 0.13f, 0.15f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        // A few frames let Dear ImGui settle its layout before the picture is taken.
        if (options.screenshot && ++frames == 4) {
            saveScreenshot(window.glfw(), *options.screenshot);
            break;
        }
        glfwSwapBuffers(window.glfw());
    }
    session.finishRecording();
    if (!session.recordingFailure().empty()) {
        std::fprintf(stderr, "quillmere-host: the recording is incomplete: %s\n",
                     printable(session.recordingFailure()).c_str());
        return std::max(sessionStatus(host), static_cast<int>(kModuleFailed));
    }
    return sessionStatus(host);
}

} // namespace workbench
