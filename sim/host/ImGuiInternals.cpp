/*
 * Reads and sets Dear ImGui's internal state for the headless settings page and for a window that
 * moves the keyboard itself. No state is kept here: each call works on a context's fields as they
 * are at that moment, so its place in the frame matters. The keyboard functions depend on one
 * another: putKeyboardOn sets the navigation id that keyboardId, highlightedId and
 * scrollToKeyboard read afterwards.
 */
#include "ImGuiInternals.h"

#include <imgui_internal.h>

namespace sim::imgui {

void logToText() {
    ImGui::LogToBuffer();
}

std::string loggedText() {
    // LogFinish empties this buffer, so the text must be fetched before it; the result is a copy.
    return ImGui::GetCurrentContext()->LogBuffer.c_str();
}

ImVec2 currentWindowContentSize() {
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    // Both positions are on the screen, so their difference is a size: from (8, 27) to (208, 127)
    // gives 200 by 100.
    return {window.DC.CursorMaxPos.x - window.DC.CursorStartPos.x,
            window.DC.CursorMaxPos.y - window.DC.CursorStartPos.y};
}

ImGuiID keyboardPressedId(const ImGuiContext* context) {
    return context->NavActivateId;
}

ImGuiID activeId(const ImGuiContext* context) {
    return context->ActiveId;
}

ImGuiID hoveredId(const ImGuiContext* context) {
    return context->HoveredId;
}

ImGuiID hoveredIdPreviousFrame(const ImGuiContext* context) {
    return context->HoveredIdPreviousFrame;
}

float windowPaddingX(const ImGuiContext* context) {
    return context->Style.WindowPadding.x;
}

LastItem lastItem() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return {g.LastItemData.ID, g.CurrentWindow,
            (g.LastItemData.InFlags & ImGuiItemFlags_Inputable) != 0,
            (g.LastItemData.InFlags & ImGuiItemFlags_Disabled) != 0};
}

ImGuiWindow* currentWindow() {
    return ImGui::GetCurrentContext()->CurrentWindow;
}

bool reachableNow(const ImGuiWindow* window) {
    const ImGuiWindow* question = ImGui::GetTopMostPopupModal();
    // A list inside the modal is a window of its own, so the roots are compared. A null window is
    // refused while a modal is open.
    return !question || (window && window->RootWindow == question);
}

namespace {

// The list that scrolls (a child window) that `id` stands for in its panel, if any.
ImGuiWindow* listWithId(ImGuiID id) {
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if ((window->Flags & ImGuiWindowFlags_ChildWindow) != 0 && window->ChildId == id) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

ImGuiID keyboardId() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.NavId != 0) {
        return g.NavId;
    }
    if (g.ActiveId != 0) {
        return g.ActiveId;
    }
    const ImGuiWindow* window = g.NavWindow;
    // With no control navigated to or active, a focused list answers with the id it has in its
    // parent.
    return window && (window->Flags & ImGuiWindowFlags_ChildWindow) != 0 ? window->ChildId : 0;
}

bool typedFieldTakesTab() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (!ImGui::IsActiveIdUsingKey(ImGuiKey_Tab)) {
        return false;
    }
    // InputTextState may still describe a field edited earlier, so its length counts only when its
    // id is the active one. An empty line gives false, leaving Tab free.
    return g.InputTextState.ID != g.ActiveId || g.InputTextState.CurLenA != 0;
}

void cancelOwnTabbing() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.NavMoveSubmitted && (g.NavMoveFlags & ImGuiNavMoveFlags_Tabbing) != 0) {
        ImGui::NavMoveRequestCancel();
    }
}

void putKeyboardOn(ImGuiID id, ImGuiWindow* window, bool takesText) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGui::ClearActiveID();
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
    if (ImGuiWindow* list = listWithId(id)) {
        ImGui::FocusWindow(list);
        return;
    }
    ImGui::FocusWindow(window);
    // This follows FocusWindow, which puts back the window's own remembered id. The rectangle
    // stays empty until the control is drawn again.
    ImGui::SetNavID(id, ImGuiNavLayer_Main, window->DC.NavFocusScopeIdCurrent, ImRect());
    if (takesText) {
        g.NavActivateInputId = id;
        g.NavActivateFlags = ImGuiActivateFlags_PreferInput;
    }
}

ImGuiID highlightedId() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return g.ActiveId == 0 && !g.NavDisableHighlight ? g.NavId : 0;
}

void pressWithKeyboard(ImGuiID id) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // Each new frame recomputes these ids, so the press must be set before the control is drawn in
    // that frame.
    g.NavActivateId = g.NavActivateDownId = g.NavActivatePressedId = id;
    g.NavActivateFlags = ImGuiActivateFlags_None;
}

void scrollToKeyboard() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (ImGuiWindow* window = g.NavWindow; window != nullptr && g.NavId != 0) {
        ImGui::ScrollToRectEx(window, ImGui::WindowRectRelToAbs(window, window->NavRectRel[0]),
                              ImGuiScrollFlags_KeepVisibleEdgeX |
                                  ImGuiScrollFlags_KeepVisibleEdgeY);
    }
}

} // namespace sim::imgui
