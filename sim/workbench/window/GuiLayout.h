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
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(std::min(ImGui::GetFontSize() * kWidestInFonts,
                                    ImGui::GetIO().DisplaySize.x * kWidestOfWindow));
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

} // namespace workbench
