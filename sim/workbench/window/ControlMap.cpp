/*
 * Collects controls while a frame draws: areas_ keeps one place per label for the script's text,
 * and drawing_ gathers the keyboard order until frameDrawn hands it over as drawnLast_. Areas are
 * not cleared between frames, so a control no longer drawn keeps its last place in the text.
 * ControlMapFile compares the texts of successive frames and writes one once it has settled.
 */
#include "ControlMap.h"

#include "host/ImGuiInternals.h"
#include "store/FileWriting.h"

#include <utility>

#include <algorithm>
#include <cmath>

namespace workbench {

void ControlMap::noteLastItem(const std::string& label) {
    areas_[label] = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
    const auto item = sim::imgui::lastItem();
    drawing_.push_back({label, item.id, item.window, item.takesText, item.disabled});
}

void ControlMap::notePageCheckBox(const std::string& label, ImGuiID id) {
    drawing_.push_back({label, id, sim::imgui::currentWindow(), false, false});
}

void ControlMap::frameDrawn() {
    drawnLast_ = std::move(drawing_);
    drawing_.clear();
}

void ControlMap::notePointer(const std::string& label) {
    const ImVec2 at = ImGui::GetIO().MousePos;
    // The area grows from the points the pointer finds: a first at 10,20 is a single point, and a
    // second at 30,24 stretches it to 10..30 by 20..24, whose middle is 20,22.
    const auto [found, isNew] = areas_.try_emplace(label, Area{at, at});
    Area& area = found->second;
    if (!isNew) {
        area.min = ImVec2(std::min(area.min.x, at.x), std::min(area.min.y, at.y));
        area.max = ImVec2(std::max(area.max.x, at.x), std::max(area.max.y, at.y));
    }
}

std::string ControlMap::text() const {
    std::string text;
    for (const auto& [label, area] : areas_) {
        const auto middle = [](float low, float high) {
            return std::to_string(std::lround((low + high) / 2.0f));
        };
        text += middle(area.min.x, area.max.x) + " " + middle(area.min.y, area.max.y) + " " +
                label + "\n";
    }
    return text;
}

ControlMapFile::ControlMapFile(std::filesystem::path file, std::string text)
    : file_(std::move(file)), lastFrame_(std::move(text)), written_(lastFrame_) {
    sim::writeFile(file_, written_);
}

void ControlMapFile::afterFrame(std::string text) {
    // Two frames in a row must agree before a write: with A in the file, the frames A, B, C, C
    // write only at the second C.
    if (text == lastFrame_ && text != written_) {
        sim::writeFile(file_, text);
        written_ = text;
    }
    lastFrame_ = std::move(text);
}

} // namespace workbench
