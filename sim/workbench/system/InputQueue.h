#pragma once

#include <deque>
#include <utility>

namespace workbench {

// The window's input, handed to Dear ImGui in the order it came and no faster than Dear ImGui
// reads it. This release of Dear ImGui reads keys and mouse buttons as a state per frame: a
// press and its release within one frame, as a fast typist or xdotool sends them, would never
// be seen. So each frame takes the waiting input up to and including one event that changes
// such a state; text, the wheel and the pointer go with it in their order.
//
// Event is the platform's kind of input; the platform's own part fills the queue and says how
// each event is handed on.
template <typename Event> class InputQueue {
public:
    void push(Event event) {
        events_.push_back(std::move(event));
        activity_ = true;
    }
    // Something that only asks for a frame: the pointer moved, the window was resized or
    // uncovered.
    void noteActivity() { activity_ = true; }

    // Hands Dear ImGui this frame's share of the input, through `forward`, which answers whether
    // the event changed a state that Dear ImGui reads once a frame. Called before its new frame.
    template <typename Forward> void forwardOneFrame(Forward forward) {
        while (!events_.empty()) {
            const Event event = std::move(events_.front());
            events_.pop_front();
            if (forward(event)) {
                return;
            }
        }
    }
    // Whether input waits for a later frame.
    bool pending() const { return !events_.empty(); }
    // Whether anything came since the last call.
    bool takeActivity() { return std::exchange(activity_, false); }

private:
    std::deque<Event> events_;
    bool activity_ = false;
};

} // namespace workbench
