#pragma once

#include <imgui.h>

#include <string>

struct ImGuiWindow;

// What the host and the workbench's window need of Dear ImGui beyond its public interface, in
// the one file that reads its internal header (which changes between its releases): the
// headless settings page's log and ids, the controls' windows and kinds, and the keyboard's
// navigation that the window drives itself. Each acts on the current context unless given one.
namespace sim::imgui {

// The settings page, drawn headless.

// Starts logging what is drawn into the log's text (ended by ImGui::LogFinish), and that text.
void logToText();
std::string loggedText();
// The size of what the current window drew.
ImVec2 currentWindowContentSize();
// The widget the keyboard presses this frame (Space on it), the one held pressed, the one under
// the pointer, and the one under it the frame before.
ImGuiID keyboardPressedId(const ImGuiContext* context);
ImGuiID activeId(const ImGuiContext* context);
ImGuiID hoveredId(const ImGuiContext* context);
ImGuiID hoveredIdPreviousFrame(const ImGuiContext* context);
// The horizontal padding of the context's windows.
float windowPaddingX(const ImGuiContext* context);

// The controls, as the window draws them.

struct LastItem {
    ImGuiID id = 0;
    ImGuiWindow* window = nullptr;
    bool takesText = false;
    bool disabled = false;
};
// The item just drawn, in the window it was drawn in.
LastItem lastItem();
ImGuiWindow* currentWindow();

// The keyboard's navigation, which the window drives itself (KeyboardFocus).

// Whether a control drawn in `window` may take the keyboard now: while a question (a modal)
// is asked, only its own controls may.
bool reachableNow(const ImGuiWindow* window);
// The control the keyboard is on: the one navigation is on, the text field being typed into,
// or the list (a child window) being scrolled.
ImGuiID keyboardId();
// Whether the text field being typed into takes Tab itself and holds text (the input line
// completes with Tab).
bool typedFieldTakesTab();
// Dear ImGui's own tabbing (among the text fields of one panel) gives way for this frame.
void cancelOwnTabbing();
// Puts the keyboard on a control: highlighted, pressed by Space; a text field made ready for
// typing; a list that `id` stands for entered, for the arrows and Page Up/Down to scroll.
void putKeyboardOn(ImGuiID id, ImGuiWindow* window, bool takesText);
// The control the keyboard highlights while nothing is held pressed, or 0.
ImGuiID highlightedId();
// Presses the control the keyboard is on, as Space would.
void pressWithKeyboard(ImGuiID id);
// Brings the control the keyboard is on into its panel's view.
void scrollToKeyboard();

} // namespace sim::imgui
