// The window on GLFW: its input callbacks feed the window's own queue, which hands them to Dear
// ImGui's GLFW backend a frame's share at a time.
#include "GuiPlatform.h"

#include "InputQueue.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>

#include <stdexcept>
#include <variant>

namespace workbench {
namespace {

// The window's input, a kind each, as later Dear ImGui releases name theirs.
struct Key {
    int key, scancode, action, modifiers;
};
struct Character {
    unsigned int codePoint;
};
struct MouseButton {
    int button, action, modifiers;
};
struct Wheel {
    double x, y;
};
struct Focus {
    int focused;
};
struct PointerEnters {
    int entered;
};
using Event = std::variant<Key, Character, MouseButton, Wheel, Focus, PointerEnters>;

// Hands one event to Dear ImGui's backend; whether it was a key, after which the frame takes no
// more (this backend keeps a button pressed and let go in one frame; a key it does not).
struct Forward {
    GLFWwindow* window;
    bool operator()(const Key& key) const {
        ImGui_ImplGlfw_KeyCallback(window, key.key, key.scancode, key.action, key.modifiers);
        return true;
    }
    bool operator()(const Character& character) const {
        ImGui_ImplGlfw_CharCallback(window, character.codePoint);
        return false;
    }
    bool operator()(const MouseButton& button) const {
        ImGui_ImplGlfw_MouseButtonCallback(window, button.button, button.action, button.modifiers);
        return false;
    }
    bool operator()(const Wheel& wheel) const {
        ImGui_ImplGlfw_ScrollCallback(window, wheel.x, wheel.y);
        return false;
    }
    bool operator()(const Focus& focus) const {
        ImGui_ImplGlfw_WindowFocusCallback(window, focus.focused);
        return false;
    }
    bool operator()(const PointerEnters& enters) const {
        ImGui_ImplGlfw_CursorEnterCallback(window, enters.entered);
        return false;
    }
};

InputQueue<Event>& queueOf(GLFWwindow* window) {
    return *static_cast<InputQueue<Event>*>(glfwGetWindowUserPointer(window));
}

// Takes the window's input callbacks over (before Dear ImGui's backend, which must not install
// its own).
void queueInput(GLFWwindow* window) {
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        queueOf(w).push(Key{key, scancode, action, mods});
    });
    glfwSetCharCallback(window,
                        [](GLFWwindow* w, unsigned int c) { queueOf(w).push(Character{c}); });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int mods) {
        queueOf(w).push(MouseButton{button, action, mods});
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double x, double y) {
        queueOf(w).push(Wheel{x, y});
    });
    glfwSetWindowFocusCallback(window,
                               [](GLFWwindow* w, int focused) { queueOf(w).push(Focus{focused}); });
    glfwSetCursorEnterCallback(
        window, [](GLFWwindow* w, int entered) { queueOf(w).push(PointerEnters{entered}); });
    // The pointer's place and the window's size are read each frame; they only ask for one.
    glfwSetCursorPosCallback(window,
                             [](GLFWwindow* w, double, double) { queueOf(w).noteActivity(); });
    glfwSetFramebufferSizeCallback(window,
                                   [](GLFWwindow* w, int, int) { queueOf(w).noteActivity(); });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { queueOf(w).noteActivity(); });
}

} // namespace

struct GuiPlatform::Window {
    GLFWwindow* glfw = nullptr;
    InputQueue<Event> input;
};

GuiPlatform::GuiPlatform(int width, int height, int minimumWidth, int minimumHeight)
    : window_(std::make_unique<Window>()) {
    if (!glfwInit()) {
        throw std::runtime_error("no window system to open a window on");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    GLFWwindow* window = glfwCreateWindow(width, height, "Quillmere workbench", nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        throw std::runtime_error("cannot open an OpenGL 3 window");
    }
    window_->glfw = window;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    glfwSetWindowSizeLimits(window, minimumWidth, minimumHeight, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwSetWindowUserPointer(window, &window_->input);
    queueInput(window);
}

GuiPlatform::~GuiPlatform() {
    glfwDestroyWindow(window_->glfw);
    glfwTerminate();
}

void GuiPlatform::startBackend() {
    ImGui_ImplGlfw_InitForOpenGL(window_->glfw, false);
}

void GuiPlatform::stopBackend() {
    ImGui_ImplGlfw_Shutdown();
}

void GuiPlatform::beginFrame() {
    glfwPollEvents();
    window_->input.takeActivity(); // what comes now is drawn in this frame
    window_->input.forwardOneFrame([window = window_->glfw](const Event& event) {
        return std::visit(Forward{window}, event);
    });
    ImGui_ImplGlfw_NewFrame();
}

bool GuiPlatform::waitForInput(double seconds) {
    glfwWaitEventsTimeout(seconds);
    return window_->input.takeActivity();
}

bool GuiPlatform::inputPending() const {
    return window_->input.pending();
}

PixelSize GuiPlatform::drawingSize() const {
    PixelSize size;
    glfwGetFramebufferSize(window_->glfw, &size.width, &size.height);
    return size;
}

// The system's window is the drawing area; its frame, if any, is the window manager's.
PixelPoint GuiPlatform::drawingOrigin() const {
    return {};
}

void GuiPlatform::show() {
    glfwSwapBuffers(window_->glfw);
}

bool GuiPlatform::closeRequested() const {
    return glfwWindowShouldClose(window_->glfw) != 0;
}

} // namespace workbench
