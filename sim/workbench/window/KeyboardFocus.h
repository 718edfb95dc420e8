#pragma once

#include "ControlMap.h"

#include <optional>
#include <string>

struct ImGuiContext;

namespace workbench {

// The keyboard's way through the window: Tab and Shift+Tab move it through every control, in
// the order the frame draws them (the settings page's check boxes, the Game panel's controls,
// the timeline's, its list while it scrolls, its input line last), round from the last to the
// first; while a question is
// asked, through the question's buttons only. Space or Enter presses the button or check box it
// is on; a text field it reaches takes the keys. In the input line Tab completes, so there it
// moves on only from an empty line (Shift+Tab always moves). Dear ImGui 1.86 tabs only among
// text fields, and only within one panel: the rest is done here, with its own focus.
class KeyboardFocus {
public:
    // For the window of that context.
    explicit KeyboardFocus(ImGuiContext* context);

    // Before the panels draw: takes this frame's Tab, Shift+Tab and Enter, by the order of the
    // controls that the last frame drew.
    void beforeControls(const ControlMap& controls);
    // After the panels drew: a control just reached is brought into its panel's view.
    void afterControls();

    // The label of the control that the keyboard is on, if it is on one that the last frame drew.
    static std::optional<std::string> focused(const ControlMap& controls);

private:
    bool moved_ = false;
};

} // namespace workbench
