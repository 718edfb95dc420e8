// quillmere-host gui: the host's settings window with the plugin's page in a real window, the
// timeline as a console, and controls for the game's states and events.
#include "Commands.h"
#include "GuiPanels.h"
#include "HostStart.h"
#include "Options.h"
#include "ScenarioFiles.h"

#include "host/PluginHost.h"
#include "host/ScenarioPlayer.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <vector>

namespace workbench {
namespace {

constexpr int kWidth = 1180;
constexpr int kHeight = 720;

struct GuiOptions {
    Options common;
    std::optional<std::string> screenshot;
};

std::optional<GuiOptions> readGuiOptions(std::vector<std::string> arguments) {
    GuiOptions options;
    for (auto at = arguments.begin(); at != arguments.end(); ++at) {
        if (*at == "--screenshot" && at + 1 != arguments.end()) {
            options.screenshot = *(at + 1);
            arguments.erase(at, at + 2);
            break;
        }
    }
    auto common = readOptions(arguments, {.keepTimers = true, .config = true, .files = true});
    if (!common) {
        return std::nullopt;
    }
    options.common = std::move(*common);
    return options;
}

// Writes what the window shows as a PNG file.
bool saveScreenshot(GLFWwindow* window, const char* file) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom up, a PNG's top down.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file, width, height, 4, pixels.data(), static_cast<int>(rowBytes)) != 0;
}

} // namespace

int gui(const std::vector<std::string>& arguments) {
    const auto options = readGuiOptions(arguments);
    if (!options) {
        return kBadInput;
    }
    const auto scenarios = readScenarioFiles(options->common.files);
    if (!scenarios) {
        return kBadInput;
    }
    if (!glfwInit()) {
        std::fprintf(stderr, "quillmere-host: no window system to open a window on\n");
        return kModuleFailed;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    GLFWwindow* window = glfwCreateWindow(kWidth, kHeight, "Quillmere workbench", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "quillmere-host: cannot open an OpenGL 3 window\n");
        glfwTerminate();
        return kModuleFailed;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    int status = kDone;
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 130");
    try {
        sim::PluginHost host(options->common.modulePath, {options->common.keepTimers});
        startHost(host, options->common.configPath);
        sim::ScenarioPlayer player(host);
        for (const auto& scenario : *scenarios) {
            player.playAll(scenario);
        }
        GuiPanels panels(host, context);
        int frames = 0;
        while (!glfwWindowShouldClose(window)) {
            glfwPollEvents();
            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplGlfw_NewFrame();
            ImGui::NewFrame();
            panels.draw();
            ImGui::Render();
            int width = 0;
            int height = 0;
            glfwGetFramebufferSize(window, &width, &height);
            glViewport(0, 0, width, height);
            glClearColor(0.12f, 0.13f, 0.15f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            // A few frames let Dear ImGui settle its layout before the picture is taken.
            if (options->screenshot && ++frames == 4) {
                if (!saveScreenshot(window, options->screenshot->c_str())) {
                    std::fprintf(stderr, "quillmere-host: cannot write %s\n",
                                 options->screenshot->c_str());
                    status = kBadInput;
                }
                break;
            }
            glfwSwapBuffers(window);
        }
    } catch (const sim::ModuleError& error) {
        std::fprintf(stderr, "quillmere-host: %s\n", error.what());
        status = kModuleFailed;
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(context);
    glfwDestroyWindow(window);
    glfwTerminate();
    return status;
}

} // namespace workbench
