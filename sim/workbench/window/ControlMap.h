#pragma once

#include <imgui.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct ImGuiWindow;

namespace workbench {

// A control as the keyboard reaches it (KeyboardFocus): Dear ImGui's id of it and the window it
// is drawn in.
struct DrawnControl {
    std::string label;
    ImGuiID id = 0;
    ImGuiWindow* window = nullptr;
    bool takesText = false; // a text field, which takes the keys once reached
    bool disabled = false;
};

// Where the window's controls are, for a script that drives the window with a real pointer (its
// own tests among them): it clicks a control by its label, not at a place the layout never
// promised. The panels note each control as they draw it; the settings page's check boxes,
// which the plugin draws, are noted where the pointer finds them, as a person finds them.
// It also keeps the order in which a frame drew the controls, the order the keyboard goes.
class ControlMap {
public:
    // The item Dear ImGui drew last is the control labelled `label`.
    void noteLastItem(const std::string& label);
    // A check box of the settings page with that id was drawn into the current window. (The
    // plugin draws the page: its place is found by the pointer, notePointer.)
    void notePageCheckBox(const std::string& label, ImGuiID id);
    // The frame has drawn all its controls.
    void frameDrawn();
    // The controls the last whole frame drew, in the order it drew them.
    const std::vector<DrawnControl>& drawnInOrder() const { return drawnLast_; }
    // The pointer is over the control labelled `label`.
    void notePointer(const std::string& label);
    // A line a control, "X Y LABEL": the middle of where it was found, in pixels from the top
    // left corner of the window's drawing area (its client area: the frame and title bar left
    // out, on every system), where a click at that point lands on the control.
    std::string text() const;

private:
    struct Area {
        ImVec2 min;
        ImVec2 max;
    };
    std::map<std::string, Area> areas_;
    std::vector<DrawnControl> drawing_;
    std::vector<DrawnControl> drawnLast_;
};

// Keeps a file of where each control is, for a script that clicks the window: written first
// once the window is drawn, and again whenever the controls have settled in new places (a
// control that appears, as a question does, is laid out over two frames).
class ControlMapFile {
public:
    // Throws sim::FileError if the file cannot be written.
    ControlMapFile(std::filesystem::path file, std::string text);
    // The map as this frame drew it.
    void afterFrame(std::string text);

private:
    std::filesystem::path file_;
    std::string lastFrame_;
    std::string written_;
};

} // namespace workbench
