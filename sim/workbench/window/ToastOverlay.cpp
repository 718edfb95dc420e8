/*
 * Stacks the toasts that are due at `now` in the lower right corner of the given area, each as a
 * small window of its own. Nothing is kept between frames: what shows follows from the records and
 * the time alone.
 */
#include "ToastOverlay.h"

#include "GuiFonts.h"

#include <imgui.h>

#include <string>

namespace workbench {

void drawToasts(const std::vector<sim::ToastRecord>& toasts, sim::Millis now, const ImVec2& areaMin,
                const ImVec2& areaMax) {
    // The toast's size is the plugin's, in pixels at 100%, as the margins are.
    const float margin = scaledPixels(8.0f);
    const ImVec4 background(40 / 255.0f, 52 / 255.0f, 76 / 255.0f, 240 / 255.0f);
    const ImVec4 accent(1.0f, 204 / 255.0f, 90 / 255.0f, 1.0f);
    float bottom = areaMax.y - margin;
    int shown = 0;
    // The newest at the bottom, older ones above it while there is room.
    for (auto toast = toasts.rbegin(); toast != toasts.rend(); ++toast) {
        // The end is exclusive: a toast shown at 1000 ms for 3 seconds is drawn from 1000 to 3999.
        const auto ends = toast->shownAt + sim::secondsToMillis(toast->seconds);
        if (now < toast->shownAt || now >= ends) {
            continue;
        }
        const ImVec2 size(scaledPixels(toast->width), scaledPixels(toast->height));
        const ImVec2 min(areaMax.x - margin - size.x, bottom - size.y);
        // Stops instead of trying older toasts that might be smaller, so the stack never skips one
        // in the middle.
        if (min.y < areaMin.y + margin) {
            break;
        }
        ImGui::SetNextWindowPos(min);
        ImGui::SetNextWindowSize(size);
        ImGui::PushStyleColor(ImGuiCol_WindowBg, background);
        ImGui::PushStyleColor(ImGuiCol_Border, accent);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, scaledPixels(4.0f));
        // Numbered by place in the stack, which keeps the IDs distinct within a frame; when the
        // newest toast ends, the next one takes over its window.
        const std::string id = "##toast" + std::to_string(shown++);
        ImGui::Begin(id.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                         ImGuiWindowFlags_NoNav);
        noteShownText(toast->title);
        noteShownText(toast->message);
        ImGui::TextColored(accent, "%s", toast->title.c_str());
        // Zero wraps at the right edge of the toast's content.
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(toast->message.c_str());
        ImGui::PopTextWrapPos();
        ImGui::End();
        ImGui::PopStyleVar(2);
        ImGui::PopStyleColor(2);
        // At 100%, with the area ending at 600 and a toast 80 high, it spans 512 to 592 and the
        // next one ends at 506.
        bottom = min.y - scaledPixels(6.0f);
    }
}

} // namespace workbench
