#pragma once

#include <imgui.h>

#include <array>
#include <cfloat>
#include <cstddef>
#include <optional>

namespace workbench {

// The pointer as the window's input queue has handed it on: its place and its buttons as of the
// last event handed, not as the system has them now. This release's backends read both live each
// frame, which lets a click overtake the keys typed before it (a line typed, then Save timeline
// clicked, saved the timeline without the line). The platform tells it what it hands on, and
// after the backend's new frame puts the handed pointer in place of the live one.
class QueuedPointer {
public:
    void moved(float x, float y) { place_ = ImVec2(x, y); }
    // Gone from the window: the backend's own reading says where, as no move is handed any more.
    void left() { place_.reset(); }
    void button(int index, bool down) {
        if (index >= 0 && index < static_cast<int>(down_.size())) {
            down_[static_cast<std::size_t>(index)] = down;
        }
    }

    // The place handed, where the backend found the pointer over the window at all.
    void placeIn(ImGuiIO& io) const {
        if (place_ && io.MousePos.x != -FLT_MAX) {
            io.MousePos = *place_;
        }
    }
    void buttonsIn(ImGuiIO& io) const {
        for (std::size_t i = 0; i < down_.size(); ++i) {
            io.MouseDown[i] = down_[i];
        }
    }

private:
    std::optional<ImVec2> place_;
    std::array<bool, ImGuiMouseButton_COUNT> down_{};
};

} // namespace workbench
