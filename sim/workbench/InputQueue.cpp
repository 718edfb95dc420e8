#include "InputQueue.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>

#include <utility>

namespace workbench {

InputQueue::InputQueue(GLFWwindow* window) : window_(window) {
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        of(w).events_.push_back({Event::Kind::Key, key, scancode, action, mods});
    });
    glfwSetCharCallback(window, [](GLFWwindow* w, unsigned int c) {
        of(w).events_.push_back({Event::Kind::Char, static_cast<int>(c)});
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int mods) {
        of(w).events_.push_back({Event::Kind::MouseButton, button, 0, action, mods});
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double x, double y) {
        of(w).events_.push_back({Event::Kind::Scroll, 0, 0, 0, 0, x, y});
    });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
        of(w).events_.push_back({Event::Kind::Focus, focused});
    });
    glfwSetCursorEnterCallback(window, [](GLFWwindow* w, int entered) {
        of(w).events_.push_back({Event::Kind::CursorEnter, entered});
    });
    // The pointer's place and the window's size are read each frame; they only ask for one.
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double, double) { of(w).activity_ = true; });
    glfwSetFramebufferSizeCallback(window, [](GLFWwindow* w, int, int) { of(w).activity_ = true; });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { of(w).activity_ = true; });
}

InputQueue& InputQueue::of(GLFWwindow* window) {
    auto& queue = *static_cast<InputQueue*>(glfwGetWindowUserPointer(window));
    queue.activity_ = true;
    return queue;
}

bool InputQueue::takeActivity() {
    return std::exchange(activity_, false);
}

void InputQueue::forwardOneFrame() {
    while (!events_.empty()) {
        const Event event = events_.front();
        events_.pop_front();
        switch (event.kind) {
        case Event::Kind::Key:
            ImGui_ImplGlfw_KeyCallback(window_, event.a, event.b, event.c, event.d);
            return; // one key a frame
        case Event::Kind::Char:
            ImGui_ImplGlfw_CharCallback(window_, static_cast<unsigned int>(event.a));
            break;
        case Event::Kind::MouseButton:
            ImGui_ImplGlfw_MouseButtonCallback(window_, event.a, event.c, event.d);
            break;
        case Event::Kind::Scroll:
            ImGui_ImplGlfw_ScrollCallback(window_, event.x, event.y);
            break;
        case Event::Kind::Focus:
            ImGui_ImplGlfw_WindowFocusCallback(window_, event.a);
            break;
        case Event::Kind::CursorEnter:
            ImGui_ImplGlfw_CursorEnterCallback(window_, event.a);
            break;
        }
    }
}

} // namespace workbench
