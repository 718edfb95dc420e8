// The window on GLFW: its input callbacks feed the window's own queue, which hands them to Dear
// ImGui's GLFW backend a frame's share at a time.
#include "GuiPlatform.h"

#include "InputQueue.h"
#include "ProgramIdentity.h"
#include "QueuedPointer.h"
#include "WindowPlacement.h"

#include <GLFW/glfw3.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <backends/imgui_impl_glfw.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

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
struct PointerMoves {
    double x, y;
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
using Event = std::variant<Key, Character, MouseButton, PointerMoves, Wheel, Focus, PointerEnters>;

// Hands one event to Dear ImGui's backend, or to the pointer handed on; whether it was a key or a
// button, after which the frame takes no more.
struct Forward {
    GLFWwindow* window;
    QueuedPointer& pointer;
    bool operator()(const Key& key) const {
        ImGui_ImplGlfw_KeyCallback(window, key.key, key.scancode, key.action, key.modifiers);
        return true;
    }
    bool operator()(const Character& character) const {
        ImGui_ImplGlfw_CharCallback(window, character.codePoint);
        return false;
    }
    bool operator()(const MouseButton& button) const {
        pointer.button(button.button, button.action == GLFW_PRESS);
        return true;
    }
    bool operator()(const PointerMoves& moves) const {
        pointer.moved(static_cast<float>(moves.x), static_cast<float>(moves.y));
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
        if (enters.entered == 0) {
            pointer.left();
        }
        ImGui_ImplGlfw_CursorEnterCallback(window, enters.entered);
        return false;
    }
};

// What the window's callbacks gather: input for Dear ImGui, and zoom steps for the window.
struct Inputs {
    InputQueue<Event> queue;
    QueuedPointer pointer;
    std::vector<ZoomStep> zoomSteps;

    void zoom(ZoomStep step) {
        zoomSteps.push_back(step);
        queue.noteActivity();
    }
};

Inputs& inputsOf(GLFWwindow* window) {
    return *static_cast<Inputs*>(glfwGetWindowUserPointer(window));
}
InputQueue<Event>& queueOf(GLFWwindow* window) {
    return inputsOf(window).queue;
}

std::optional<ZoomStep> zoomKey(int key, int modifiers) {
    if ((modifiers & GLFW_MOD_CONTROL) == 0) {
        return std::nullopt;
    }
    switch (key) {
    case GLFW_KEY_EQUAL:
    case GLFW_KEY_KP_ADD:
        return ZoomStep::In;
    case GLFW_KEY_MINUS:
    case GLFW_KEY_KP_SUBTRACT:
        return ZoomStep::Out;
    case GLFW_KEY_0:
    case GLFW_KEY_KP_0:
        return ZoomStep::Reset;
    default:
        return std::nullopt;
    }
}

bool controlHeld(GLFWwindow* window) {
    return glfwGetKey(window, GLFW_KEY_LEFT_CONTROL) == GLFW_PRESS ||
           glfwGetKey(window, GLFW_KEY_RIGHT_CONTROL) == GLFW_PRESS;
}

// Takes the window's input callbacks over (before Dear ImGui's backend, which must not install
// its own).
void queueInput(GLFWwindow* window) {
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        if (const auto step = zoomKey(key, mods)) {
            if (action != GLFW_RELEASE) {
                inputsOf(w).zoom(*step);
            }
            return;
        }
        queueOf(w).push(Key{key, scancode, action, mods});
    });
    glfwSetCharCallback(window,
                        [](GLFWwindow* w, unsigned int c) { queueOf(w).push(Character{c}); });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int mods) {
        queueOf(w).push(MouseButton{button, action, mods});
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double x, double y) {
        if (controlHeld(w)) {
            if (y != 0.0) {
                inputsOf(w).zoom(y > 0.0 ? ZoomStep::In : ZoomStep::Out);
            }
            return;
        }
        queueOf(w).push(Wheel{x, y});
    });
    glfwSetWindowFocusCallback(window,
                               [](GLFWwindow* w, int focused) { queueOf(w).push(Focus{focused}); });
    glfwSetCursorEnterCallback(
        window, [](GLFWwindow* w, int entered) { queueOf(w).push(PointerEnters{entered}); });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        queueOf(w).push(PointerMoves{x, y});
    });
    // The window's size is read each frame; it only asks for one.
    glfwSetFramebufferSizeCallback(window,
                                   [](GLFWwindow* w, int, int) { queueOf(w).noteActivity(); });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { queueOf(w).noteActivity(); });
}

// The primary monitor's work area (the screen but for panels and docks) and its scale.
struct Monitor {
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 1.0f;
};

Monitor primaryMonitor() {
    Monitor monitor;
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    if (primary == nullptr) {
        return monitor;
    }
    glfwGetMonitorWorkarea(primary, &monitor.x, &monitor.y, &monitor.width, &monitor.height);
    float vertical = 1.0f;
    glfwGetMonitorContentScale(primary, &monitor.scale, &vertical);
    return monitor;
}

// The top-level windows: with a window manager, those it manages; without, the root's own.
std::vector<Window> topLevelWindows(Display* display, Window root) {
    std::vector<Window> windows;
    const Atom clients = XInternAtom(display, "_NET_CLIENT_LIST", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (clients != None &&
        XGetWindowProperty(display, root, clients, 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* listed = reinterpret_cast<const Window*>(data);
        windows.assign(listed, listed + count);
    } else {
        Window rootAgain = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (XQueryTree(display, root, &rootAgain, &parent, &children, &childCount) != 0 &&
            children != nullptr) {
            windows.assign(children, children + childCount);
            XFree(children);
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return windows;
}

// Where the program's other windows shown on the X display are, their drawing areas' top left
// corners (nothing where there is no X display: a Wayland compositor places windows itself).
std::vector<PixelPoint> otherWindowsPlaces() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return {};
    }
    const Window root = DefaultRootWindow(display);
    std::vector<PixelPoint> places;
    for (const Window window : topLevelWindows(display, root)) {
        XWindowAttributes attributes;
        char* name = nullptr;
        int x = 0;
        int y = 0;
        Window child = 0;
        if (XGetWindowAttributes(display, window, &attributes) != 0 &&
            attributes.map_state == IsViewable && XFetchName(display, window, &name) != 0 &&
            name != nullptr && isWindowTitle(name) &&
            XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child) != 0) {
            places.push_back({x, y});
        }
        if (name != nullptr) {
            XFree(name);
        }
    }
    XCloseDisplay(display);
    return places;
}

// Sizes and places the window, still hidden, so that it and its frame fit the work area,
// centred, or cascaded from another of the program's windows that stands there; then shows it.
void fitAndShow(GLFWwindow* window, const Monitor& monitor, PixelSize wanted, PixelSize smallest) {
    int left = 0, top = 0, right = 0, bottom = 0;
    glfwGetWindowFrameSize(window, &left, &top, &right, &bottom);
    const auto fit = [](int size, int room) { return room > 0 ? std::min(size, room) : size; };
    const int roomX = monitor.width - left - right;
    const int roomY = monitor.height - top - bottom;
    const PixelSize size{fit(wanted.width, roomX), fit(wanted.height, roomY)};
    glfwSetWindowSizeLimits(window, fit(smallest.width, roomX), fit(smallest.height, roomY),
                            GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwSetWindowSize(window, size.width, size.height);
    if (monitor.width > 0) {
        // Drawing areas placed within the work area less the frame.
        const PixelPoint place = placeApart({monitor.x + left, monitor.y + top, roomX, roomY}, size,
                                            cascadeStep(monitor.scale), otherWindowsPlaces());
        glfwSetWindowPos(window, place.x, place.y);
    }
    glfwShowWindow(window);
}

PixelSize scaled(int width, int height, float scale) {
    return {static_cast<int>(static_cast<float>(width) * scale + 0.5f),
            static_cast<int>(static_cast<float>(height) * scale + 0.5f)};
}

// Why no window system answered: the display named that none answers on, or none named.
std::string whyNoWindowSystem() {
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* named = std::getenv(variable); named && *named) {
            return std::string("no window system answers on the display ") + variable + "=" +
                   named + " names (is its server running?)";
        }
    }
    return "no window system to open a window on (DISPLAY or WAYLAND_DISPLAY names the display "
           "to use)";
}

} // namespace

struct GuiPlatform::Window {
    GLFWwindow* glfw = nullptr;
    Inputs inputs;
};

GuiPlatform::GuiPlatform(int width, int height, int minimumWidth, int minimumHeight,
                         const std::string& title)
    : window_(std::make_unique<Window>()) {
    if (!glfwInit()) {
        throw std::runtime_error(whyNoWindowSystem());
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE); // shown once it fits the screen
    const Monitor monitor = primaryMonitor();
    const PixelSize wanted = scaled(width, height, monitor.scale);
    GLFWwindow* window =
        glfwCreateWindow(wanted.width, wanted.height, title.c_str(), nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        throw std::runtime_error("cannot open an OpenGL 3 window");
    }
    window_->glfw = window;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    glfwSetWindowUserPointer(window, &window_->inputs);
    queueInput(window);
    fitAndShow(window, monitor, wanted, scaled(minimumWidth, minimumHeight, monitor.scale));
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
    Inputs& inputs = window_->inputs;
    inputs.queue.takeActivity(); // what comes now is drawn in this frame
    inputs.queue.forwardOneFrame([&](const Event& event) {
        return std::visit(Forward{window_->glfw, inputs.pointer}, event);
    });
    ImGui_ImplGlfw_NewFrame();
    inputs.pointer.placeIn(ImGui::GetIO());
    inputs.pointer.buttonsIn(ImGui::GetIO());
}

bool GuiPlatform::waitForInput(double seconds) {
    glfwWaitEventsTimeout(seconds);
    return window_->inputs.queue.takeActivity();
}

bool GuiPlatform::inputPending() const {
    return window_->inputs.queue.pending();
}

PixelSize GuiPlatform::drawingSize() const {
    PixelSize size;
    glfwGetFramebufferSize(window_->glfw, &size.width, &size.height);
    return size;
}

// The system's window is the drawing area; its frame, if any, is the window manager's.
void GuiPlatform::show() {
    glfwSwapBuffers(window_->glfw);
}

bool GuiPlatform::takeCloseRequest() {
    const bool asked = glfwWindowShouldClose(window_->glfw) != 0;
    glfwSetWindowShouldClose(window_->glfw, GLFW_FALSE);
    return asked;
}

// GLFW's content scale follows Xft.dpi on X11.
float GuiPlatform::contentScale() const {
    float horizontal = 1.0f;
    float vertical = 1.0f;
    glfwGetWindowContentScale(window_->glfw, &horizontal, &vertical);
    return horizontal > 0.0f ? horizontal : 1.0f;
}

std::vector<ZoomStep> GuiPlatform::takeZoomSteps() {
    return std::exchange(window_->inputs.zoomSteps, {});
}

} // namespace workbench
