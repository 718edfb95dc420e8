#include "KeyboardFocus.h"

#include "host/ImGuiInternals.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace workbench {
namespace {

namespace internals = sim::imgui;

// The controls the keyboard goes through now: while a question is asked, its own only.
std::vector<const DrawnControl*> reachable(const ControlMap& controls) {
    std::vector<const DrawnControl*> stops;
    for (const auto& control : controls.drawnInOrder()) {
        if (!control.disabled && control.id != 0 && internals::reachableNow(control.window)) {
            stops.push_back(&control);
        }
    }
    return stops;
}

const DrawnControl* drawnWithId(const ControlMap& controls, ImGuiID id) {
    const auto& drawn = controls.drawnInOrder();
    const auto found = std::find_if(drawn.begin(), drawn.end(),
                                    [id](const DrawnControl& control) { return control.id == id; });
    return found == drawn.end() ? nullptr : &*found;
}

bool pressed(ImGuiKey key) {
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key));
}

// Whether this frame's Tab is the keyboard's move: not when the text field being typed into
// takes Tab (the input line completes with it), unless the field is empty or Shift is held.
bool tabMoves() {
    const ImGuiIO& io = ImGui::GetIO();
    if (!pressed(ImGuiKey_Tab) || io.KeyCtrl || io.KeyAlt) {
        return false;
    }
    return io.KeyShift || !internals::typedFieldTakesTab();
}

// The control that Tab (or Shift+Tab, `back`) moves the keyboard on to, round from the last to
// the first; from none, the first (or the last).
const DrawnControl* nextStop(const ControlMap& controls, bool back) {
    const auto stops = reachable(controls);
    if (stops.empty()) {
        return nullptr;
    }
    const auto count = stops.size();
    const ImGuiID from = internals::keyboardId();
    const auto at = std::find_if(stops.begin(), stops.end(),
                                 [from](const auto* control) { return control->id == from; });
    if (at == stops.end()) {
        return back ? stops.back() : stops.front();
    }
    const auto index = static_cast<std::size_t>(at - stops.begin());
    return stops[(index + (back ? count - 1 : 1)) % count];
}

} // namespace

KeyboardFocus::KeyboardFocus(ImGuiContext* context) {
    // Dear ImGui's keyboard navigation draws the highlight and presses on Space.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::SetCurrentContext(previous);
}

void KeyboardFocus::beforeControls(const ControlMap& controls) {
    moved_ = false;
    if (tabMoves()) {
        // Dear ImGui's own tabbing, within one panel among its text fields, gives way.
        internals::cancelOwnTabbing();
        if (const DrawnControl* next = nextStop(controls, ImGui::GetIO().KeyShift)) {
            internals::putKeyboardOn(next->id, next->window, next->takesText);
            moved_ = true;
        }
    }
    // Enter presses a button or check box as Space does (Dear ImGui 1.86 gives Enter to text
    // fields only).
    const bool enter = pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter);
    if (const ImGuiID on = internals::highlightedId(); enter && !moved_ && on != 0) {
        const DrawnControl* control = drawnWithId(controls, on);
        if (control && !control->takesText && !control->disabled) {
            internals::pressWithKeyboard(on);
        }
    }
}

void KeyboardFocus::afterControls() {
    // The control was drawn this frame with the keyboard on it, which told Dear ImGui where it is.
    if (moved_) {
        internals::scrollToKeyboard();
    }
}

std::optional<std::string> KeyboardFocus::focused(const ControlMap& controls) {
    if (const DrawnControl* control = drawnWithId(controls, internals::keyboardId())) {
        return control->label;
    }
    return std::nullopt;
}

} // namespace workbench
