#pragma once

#include "pluginsdk/plugin/PluginSettingsWindow.h"

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ImGuiContext;

namespace sim {

// The host's settings window: a Dear ImGui context of the host's own, drawn headless (a built
// font atlas and a display size are all a frame needs), with the plugin's page inside a window
// titled by the page. Clicks go through Dear ImGui's own mouse input, as a person's would.
//
// It is the one place that knows how Dear ImGui scopes the page's widgets and which of them the
// pointer is clicking: a window of another context that shows the page asks it.
class SettingsWindow {
public:
    // How a panel that shows a page sits: fixed, as the framework's settings window is.
    static constexpr ImGuiWindowFlags kPanelFlags =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
        ImGuiWindowFlags_NoSavedSettings;

    SettingsWindow();
    SettingsWindow(const SettingsWindow&) = delete;
    SettingsWindow& operator=(const SettingsWindow&) = delete;
    ~SettingsWindow();

    // Hands the context to the page and opens the page's window from the next frame on.
    void attach(Brenwicke::Plugin::PluginSettingsWindow& page);
    void detach();
    bool hasPage() const { return page_ != nullptr; }
    // Has the attached page (there must be one) draw into the current window of `context`, which
    // the page is bound to first: another window of the host may have had it draw elsewhere.
    void drawPageInto(ImGuiContext* context);
    // Called in that window before the page is drawn there: the label of the check box that the
    // page will toggle as it draws this frame, if any: the pointer lets go of it, or the keyboard
    // presses it.
    std::optional<std::string> checkBoxPressedIn(ImGuiContext* context) const;
    // Called in that window after the page is drawn: the label of the check box under the
    // pointer, if any.
    std::optional<std::string> checkBoxHoveredIn(ImGuiContext* context) const;
    // Called in that window after the page is drawn: its check boxes, top to bottom, each with
    // Dear ImGui's id of it.
    std::vector<std::pair<std::string, unsigned int>> checkBoxesDrawnIn() const;
    // The room the page took when drawPageInto last drew it, so that the window can make it.
    ImVec2 pageSize() const { return pageSize_; }
    const std::string& title() const { return title_; }

    // Draws one whole frame.
    void drawFrame();
    // The same, returning the page as Dear ImGui's text log shows it: one line a row,
    // "[x]"/"[ ]" before a check box's label, dashes for a separator.
    std::string drawFrameText();

    // The labels of the check boxes the page shows now, top to bottom.
    std::vector<std::string> checkBoxLabels();

    // Moves the pointer onto the check box with that label and clicks it (press, release).
    // False if the page shows no such widget.
    bool click(std::string_view label);

private:
    void drawPage(ImGuiContext* context);
    // The label of the check box drawn into the current window with that id, if any.
    std::optional<std::string> checkBoxWithId(unsigned int id) const;
    // One frame with the pointer at (x, y) and the left button up or down; returns the id of the
    // widget under the pointer, 0 if none.
    unsigned int frameWithPointer(float x, float y, bool buttonDown);
    // One frame; it also finds the id of the widget labelled `findLabel` into *labelId, and
    // captures the page's text if asked.
    std::string frame(bool captureText, std::string_view findLabel = {},
                      unsigned int* labelId = nullptr);

    ImGuiContext* context_;
    Brenwicke::Plugin::PluginSettingsWindow* page_ = nullptr;
    std::string title_;
    // The check boxes the page showed when drawPageInto last drew it.
    std::vector<std::string> labelsDrawnInto_;
    ImVec2 pageSize_{0.0f, 0.0f};
};

} // namespace sim
