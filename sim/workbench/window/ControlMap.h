#pragma once

#include <imgui.h>

#include <filesystem>
#include <map>
#include <string>

namespace workbench {

// Where the window's controls are, for a script that drives the window with a real pointer (its
// own tests among them): it clicks a control by its label, not at a place the layout never
// promised. The panels note each control as they draw it; the settings page's check boxes,
// which the plugin draws, are noted where the pointer finds them, as a person finds them.
class ControlMap {
public:
    // The item Dear ImGui drew last is the control labelled `label`.
    void noteLastItem(const std::string& label);
    // The pointer is over the control labelled `label`.
    void notePointer(const std::string& label);
    // A line a control, "X Y LABEL": the middle of where it was found, in pixels from the
    // window's top left corner, whose drawing area starts at `drawingOrigin` (below a title bar
    // that the window draws itself, say).
    std::string text(ImVec2 drawingOrigin) const;

private:
    struct Area {
        ImVec2 min;
        ImVec2 max;
    };
    std::map<std::string, Area> areas_;
};

// Keeps a file of where each control is, for a script that clicks the window: written first
// once the window is drawn, and again whenever the controls have settled in new places (a
// control that appears, as a question does, is laid out over two frames).
class ControlMapFile {
public:
    // Throws sim::FileWriteError if the file cannot be written.
    ControlMapFile(std::filesystem::path file, std::string text);
    // The map as this frame drew it.
    void afterFrame(std::string text);

private:
    std::filesystem::path file_;
    std::string lastFrame_;
    std::string written_;
};

} // namespace workbench
