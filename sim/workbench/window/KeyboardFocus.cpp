#include "KeyboardFocus.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace workbench {
namespace {

// The controls the keyboard goes through now: while a question is asked, its own only.
std::vector<const DrawnControl*> reachable(const ControlMap& controls) {
    const ImGuiWindow* question = ImGui::GetTopMostPopupModal();
    std::vector<const DrawnControl*> stops;
    for (const auto& control : controls.drawnInOrder()) {
        if (!control.disabled && control.id != 0 &&
            (!question || control.window->RootWindow == question)) {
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

// The list that scrolls (a child window) that `id` stands for in its panel, if any.
ImGuiWindow* listWithId(ImGuiID id) {
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if ((window->Flags & ImGuiWindowFlags_ChildWindow) != 0 && window->ChildId == id) {
            return window;
        }
    }
    return nullptr;
}

// The control that the keyboard is on: the one Dear ImGui navigates from, the text field being
// typed into, or the list it scrolls.
ImGuiID focusedId() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.NavId != 0) {
        return g.NavId;
    }
    if (g.ActiveId != 0) {
        return g.ActiveId;
    }
    const ImGuiWindow* window = g.NavWindow;
    return window && (window->Flags & ImGuiWindowFlags_ChildWindow) != 0 ? window->ChildId : 0;
}

bool pressed(ImGuiKey key) {
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key));
}

// Whether this frame's Tab is the keyboard's move: not when the text field being typed into
// takes Tab (the input line completes with it), unless the field is empty or Shift is held.
bool tabMoves() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiIO& io = ImGui::GetIO();
    if (!pressed(ImGuiKey_Tab) || io.KeyCtrl || io.KeyAlt) {
        return false;
    }
    if (!ImGui::IsActiveIdUsingKey(ImGuiKey_Tab) || io.KeyShift) {
        return true;
    }
    return g.InputTextState.ID == g.ActiveId && g.InputTextState.CurLenA == 0;
}

// The control that Tab (or Shift+Tab, `back`) moves the keyboard on to, round from the last to
// the first; from none, the first (or the last).
const DrawnControl* nextStop(const ControlMap& controls, bool back) {
    const auto stops = reachable(controls);
    if (stops.empty()) {
        return nullptr;
    }
    const auto count = stops.size();
    const ImGuiID from = focusedId();
    const auto at = std::find_if(stops.begin(), stops.end(),
                                 [from](const auto* control) { return control->id == from; });
    if (at == stops.end()) {
        return back ? stops.back() : stops.front();
    }
    const auto index = static_cast<std::size_t>(at - stops.begin());
    return stops[(index + (back ? count - 1 : 1)) % count];
}

// Puts the keyboard on `control`: Dear ImGui's navigation takes it from there, drawing its
// highlight and pressing it on Space; a text field is made ready for typing, and a list is
// entered, for the arrows, Page Up, Page Down, Home and End to scroll.
void focus(const DrawnControl& control) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGui::ClearActiveID();
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
    if (ImGuiWindow* list = listWithId(control.id)) {
        ImGui::FocusWindow(list);
        return;
    }
    ImGui::FocusWindow(control.window);
    ImGui::SetNavID(control.id, ImGuiNavLayer_Main, control.window->DC.NavFocusScopeIdCurrent,
                    ImRect());
    if (control.takesText) {
        g.NavActivateInputId = control.id;
        g.NavActivateFlags = ImGuiActivateFlags_PreferInput;
    }
}

} // namespace

KeyboardFocus::KeyboardFocus(ImGuiContext* context) {
    // Dear ImGui's keyboard navigation draws the highlight and presses on Space.
    context->IO.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
}

void KeyboardFocus::beforeControls(const ControlMap& controls) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    moved_ = false;
    if (tabMoves()) {
        // Dear ImGui's own tabbing, within one panel among its text fields, gives way.
        if (g.NavMoveSubmitted && (g.NavMoveFlags & ImGuiNavMoveFlags_Tabbing) != 0) {
            ImGui::NavMoveRequestCancel();
        }
        if (const DrawnControl* next = nextStop(controls, ImGui::GetIO().KeyShift)) {
            focus(*next);
            moved_ = true;
        }
    }
    // Enter presses a button or check box as Space does (Dear ImGui 1.86 gives Enter to text
    // fields only).
    const bool enter = pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter);
    if (enter && !moved_ && g.ActiveId == 0 && g.NavId != 0 && !g.NavDisableHighlight) {
        const DrawnControl* control = drawnWithId(controls, g.NavId);
        if (control && !control->takesText && !control->disabled) {
            g.NavActivateId = g.NavActivateDownId = g.NavActivatePressedId = g.NavId;
            g.NavActivateFlags = ImGuiActivateFlags_None;
        }
    }
}

void KeyboardFocus::afterControls() {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // The control was drawn this frame with the keyboard on it, which told Dear ImGui where it is.
    if (moved_ && g.NavWindow != nullptr && g.NavId != 0) {
        ImGuiWindow* window = g.NavWindow;
        ImGui::ScrollToRectEx(window, ImGui::WindowRectRelToAbs(window, window->NavRectRel[0]),
                              ImGuiScrollFlags_KeepVisibleEdgeX |
                                  ImGuiScrollFlags_KeepVisibleEdgeY);
    }
}

std::optional<std::string> KeyboardFocus::focused(const ControlMap& controls) {
    if (const DrawnControl* control = drawnWithId(controls, focusedId())) {
        return control->label;
    }
    return std::nullopt;
}

} // namespace workbench
