#include "GuiPanels.h"

#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"

#include <imgui.h>

#include <cstdint>

namespace workbench {

GuiPanels::GuiPanels(sim::PluginHost& host, ImGuiContext* context)
    : host_(host), context_(context), lastFrame_(std::chrono::steady_clock::now()) {}

void GuiPanels::draw() {
    advanceClock();
    drawSettings();
    drawTimeline();
    drawGame();
}

void GuiPanels::advanceClock() {
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - lastFrame_).count();
    if (elapsed > 0) {
        host_.world().wait(elapsed);
        lastFrame_ += std::chrono::milliseconds(elapsed);
    }
}

void GuiPanels::drawSettings() {
    auto* page = host_.settingsWindow().page();
    const std::string title = (page ? host_.settingsWindow().title() : "Settings") + "###settings";
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(640, 330), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(title.c_str())) {
        if (page) {
            // The page draws into whichever context the host handed it last.
            page->bindUiContext(reinterpret_cast<std::uintptr_t>(context_));
            page->drawSettingsPanel();
        } else {
            ImGui::TextUnformatted("The plugin is not loaded.");
        }
    }
    ImGui::End();
}

void GuiPanels::drawTimeline() {
    ImGui::SetNextWindowPos(ImVec2(10, 350), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(1160, 360), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Timeline")) {
        const float inputHeight = ImGui::GetFrameHeightWithSpacing();
        ImGui::BeginChild("lines", ImVec2(0, -inputHeight));
        const auto& lines = host_.world().timeline().lines();
        for (const auto& line : lines) {
            ImGui::TextUnformatted(line.c_str());
        }
        for (const auto& error : errors_) {
            ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", error.c_str());
        }
        if (lines.size() != shownLines_) {
            ImGui::SetScrollHereY(1.0f); // follow new lines
            shownLines_ = lines.size();
        }
        ImGui::EndChild();
        ImGui::SetNextItemWidth(-1.0f);
        if (ImGui::InputTextWithHint("##line", "a scenario line: console leaveMatch, wait 1, ...",
                                     input_, sizeof input_, ImGuiInputTextFlags_EnterReturnsTrue)) {
            play(input_);
            input_[0] = '\0';
            ImGui::SetKeyboardFocusHere(-1);
        }
    }
    ImGui::End();
}

void GuiPanels::drawGame() {
    ImGui::SetNextWindowPos(ImVec2(660, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(510, 330), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Game")) {
        ImGui::InputInt("playlist", &playlist_);
        ImGui::Checkbox("ranked", &ranked_);
        const std::string match =
            "playlist=" + std::to_string(playlist_) + " ranked=" + (ranked_ ? "1" : "0");
        if (ImGui::Button("Online match")) {
            play("game online " + match);
        }
        ImGui::SameLine();
        if (ImGui::Button("Offline game")) {
            play("game offline " + match);
        }
        ImGui::SameLine();
        if (ImGui::Button("No game")) {
            play("game none");
        }
        ImGui::Separator();
        if (ImGui::Button("Match ended")) {
            play("event match-ended");
        }
        ImGui::SameLine();
        if (ImGui::Button("Forfeit vote withdrawn")) {
            play("forfeit 0");
        }
        ImGui::SameLine();
        if (ImGui::Button("Freeplay loaded")) {
            play("event freeplay-loaded");
        }
        ImGui::Separator();
        const char* const parties[] = {"none", "leader", "member"};
        for (int role = 0; role < 3; ++role) {
            if (role > 0) {
                ImGui::SameLine();
            }
            if (ImGui::RadioButton(parties[role], &party_, role)) {
                play(std::string("party ") + parties[role]);
            }
        }
        ImGui::SameLine();
        ImGui::TextUnformatted("party");
        ImGui::Separator();
        if (ImGui::Button("leaveMatch")) {
            play("console leaveMatch");
        }
        ImGui::SameLine();
        if (ImGui::Button("toggleQuillmere")) {
            play("console toggleQuillmere");
        }
        ImGui::SameLine();
        if (ImGui::Button(host_.loaded() ? "Unload" : "Load")) {
            play(host_.loaded() ? "unload" : "load");
        }
        ImGui::Text("clock %s s, map %s", sim::formatSeconds(host_.world().now()).c_str(),
                    host_.world().game().map.c_str());
    }
    ImGui::End();
}

void GuiPanels::play(const std::string& line) {
    try {
        if (const auto instruction = sim::readScenarioLine(line)) {
            sim::ScenarioPlayer(host_).play(*instruction);
        }
    } catch (const sim::ScenarioError& error) {
        errors_.push_back("error: " + std::string(error.what()));
    }
}

} // namespace workbench
