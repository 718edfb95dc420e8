#pragma once

#include <imgui.h>

#include <algorithm>
#include <string>

namespace workbench {

// Puts the next item on the same line as the last one if `width` more pixels fit there, so that
// rows of controls wrap in a narrow window instead of running out of it.
inline void sameLineIfRoom(float width) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    if (ImGui::GetItemRectMax().x + spacing + width <= right) {
        ImGui::SameLine();
    }
}

// The width of a button with that label.
inline float buttonWidth(const char* label) {
    return ImGui::CalcTextSize(label, nullptr, true).x + 2.0f * ImGui::GetStyle().FramePadding.x;
}

// Says what the last item does while the pointer is over it or the keyboard is on it, wrapped so
// that no word runs off the window's edge.
inline void tooltip(const std::string& text) {
    if (!ImGui::IsItemHovered()) {
        return;
    }
    constexpr float kWidestInFonts = 30.0f;
    constexpr float kWidestOfWindow = 0.8f;
    const float wrap = std::min(ImGui::GetFontSize() * kWidestInFonts,
                                ImGui::GetIO().DisplaySize.x * kWidestOfWindow);
    // On the keyboard, the tip goes above the item where it fits, so that it never covers the
    // row the next Tab goes to (beside the pointer it goes where Dear ImGui puts it).
    if (!ImGui::IsMouseHoveringRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax())) {
        const ImGuiStyle& style = ImGui::GetStyle();
        const ImVec2 size = ImGui::CalcTextSize(text.c_str(), nullptr, false, wrap);
        const ImVec2 tip(size.x + 2.0f * style.WindowPadding.x,
                         size.y + 2.0f * style.WindowPadding.y);
        const ImVec2 item = ImGui::GetItemRectMin();
        const float above = item.y - style.ItemSpacing.y;
        if (above - tip.y >= 0.0f) {
            const float x = std::max(0.0f, std::min(item.x, ImGui::GetIO().DisplaySize.x - tip.x));
            ImGui::SetNextWindowPos(ImVec2(x, above), ImGuiCond_Always, ImVec2(0.0f, 1.0f));
        }
    }
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(wrap);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

} // namespace workbench
