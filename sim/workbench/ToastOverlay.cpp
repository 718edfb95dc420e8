#include "ToastOverlay.h"

#include <imgui.h>

namespace workbench {

void drawToasts(const std::vector<sim::ToastRecord>& toasts, sim::Millis now) {
    constexpr float kMargin = 12.0f;
    constexpr float kPadding = 8.0f;
    const ImU32 background = IM_COL32(40, 52, 76, 240);
    const ImU32 accent = IM_COL32(255, 204, 90, 255);
    const ImU32 text = IM_COL32(235, 235, 235, 255);
    // On top of every window, as the game's own overlay is.
    ImDrawList* drawList = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float lineHeight = ImGui::GetTextLineHeight();
    // Above the timeline's input line, so that typing goes on under a toast.
    float bottom = display.y - kMargin - 3.0f * ImGui::GetFrameHeightWithSpacing();
    // The newest at the bottom, older ones above it.
    for (auto toast = toasts.rbegin(); toast != toasts.rend(); ++toast) {
        const auto ends = toast->shownAt + sim::secondsToMillis(toast->seconds);
        if (now < toast->shownAt || now >= ends) {
            continue;
        }
        const ImVec2 min(display.x - kMargin - toast->width, bottom - toast->height);
        const ImVec2 max(display.x - kMargin, bottom);
        drawList->AddRectFilled(min, max, background, 4.0f);
        drawList->AddRect(min, max, accent, 4.0f);
        const ImVec2 titleAt(min.x + kPadding, min.y + kPadding);
        drawList->AddText(titleAt, accent, toast->title.c_str());
        drawList->AddText(ImGui::GetFont(), ImGui::GetFontSize(),
                          ImVec2(titleAt.x, titleAt.y + lineHeight + 2.0f), text,
                          toast->message.c_str(), nullptr, toast->width - 2.0f * kPadding);
        bottom = min.y - 6.0f;
    }
}

} // namespace workbench
