#pragma once

#include <deque>
#include <variant>

struct GLFWwindow;

namespace workbench {

// The window's input, handed to Dear ImGui in the order it came and no faster than Dear ImGui
// reads it. This release of Dear ImGui reads keys as a state per frame: a press and its release
// within one frame (as a fast typist or xdotool sends them) would never be seen. So each frame
// takes the waiting input up to and including one key press or release; text and the mouse go
// with it in their order.
class InputQueue {
public:
    // Takes the window's input callbacks over (before Dear ImGui's backend, which must not
    // install its own).
    explicit InputQueue(GLFWwindow* window);
    InputQueue(const InputQueue&) = delete;
    InputQueue& operator=(const InputQueue&) = delete;

    // Hands Dear ImGui this frame's share of the input; called before its new frame starts.
    void forwardOneFrame();
    // Whether input waits for a later frame.
    bool pending() const { return !events_.empty(); }
    // Whether anything came since the last call (a pointer move or a resize too).
    bool takeActivity();

private:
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

    // Hands one event to Dear ImGui's backend; whether it was a key, after which the frame
    // takes no more.
    bool forward(const Event& event);
    static InputQueue& of(GLFWwindow* window);

    GLFWwindow* window_;
    std::deque<Event> events_;
    bool activity_ = false;
};

} // namespace workbench
