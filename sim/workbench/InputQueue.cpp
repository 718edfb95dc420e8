/*
 * Collects a window's GLFW events and passes them on to Dear ImGui's GLFW backend a share at a
 * time. The callbacks find the queue through the window's user pointer and append to events_;
 * forwardOneFrame() takes from the front, and forward() picks the backend call for the event's
 * kind. activity_ is kept apart from the queue: a pointer move sets it but leaves nothing pending.
 */
#include "InputQueue.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>

#include <utility>

namespace workbench {

InputQueue::InputQueue(GLFWwindow* window) : window_(window) {
    // The user pointer now belongs to this queue: other code must not set it for this window, and
    // the queue must live as long as callbacks may come.
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        of(w).events_.emplace_back(Key{key, scancode, action, mods});
    });
    glfwSetCharCallback(
        window, [](GLFWwindow* w, unsigned int c) { of(w).events_.emplace_back(Character{c}); });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int mods) {
        of(w).events_.emplace_back(MouseButton{button, action, mods});
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double x, double y) {
        of(w).events_.emplace_back(Wheel{x, y});
    });
    glfwSetWindowFocusCallback(
        window, [](GLFWwindow* w, int focused) { of(w).events_.emplace_back(Focus{focused}); });
    glfwSetCursorEnterCallback(window, [](GLFWwindow* w, int entered) {
        of(w).events_.emplace_back(PointerEnters{entered});
    });
    // The pointer's place and the window's size are read each frame; they only ask for one.
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double, double) { of(w).activity_ = true; });
    glfwSetFramebufferSizeCallback(window, [](GLFWwindow* w, int, int) { of(w).activity_ = true; });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { of(w).activity_ = true; });
}

InputQueue& InputQueue::of(GLFWwindow* window) {
    auto& queue = *static_cast<InputQueue*>(glfwGetWindowUserPointer(window));
    // Set here because every callback goes through of(), so queueing an event counts as activity
    // without a line of its own.
    queue.activity_ = true;
    return queue;
}

bool InputQueue::takeActivity() {
    // Reads and clears the mark in one step, so a second call with no input between returns false.
    return std::exchange(activity_, false);
}

void InputQueue::forwardOneFrame() {
    while (!events_.empty()) {
        // Copied out, since pop_front() destroys the element a reference would point to.
        const Event event = events_.front();
        events_.pop_front();
        // With a key press, its character, the release and a wheel turn waiting, the first frame
        // takes the press, the second the character and the release, and the third the wheel.
        if (forward(event)) {
            return; // one key a frame
        }
    }
}

bool InputQueue::forward(const Event& event) {
    // One overload for each kind in Event; a kind added there without one here does not compile.
    // The result tells forwardOneFrame() whether to stop, which only a key does.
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
            ImGui_ImplGlfw_MouseButtonCallback(window, button.button, button.action,
                                               button.modifiers);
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
    return std::visit(Forward{window_}, event);
}

} // namespace workbench
