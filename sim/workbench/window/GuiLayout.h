#pragma once

#include <imgui.h>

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

} // namespace workbench
