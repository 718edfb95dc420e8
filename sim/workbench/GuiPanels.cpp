#include "GuiPanels.h"

#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"

#include <imgui.h>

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
    auto& window = host_.settingsWindow();
    const std::string title = (window.hasPage() ? window.title() : "Settings") + "###settings";
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(640, 330), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(title.c_str())) {
        if (window.hasPage()) {
            window.drawPageInto(context_);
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
        const auto& entries = host_.world().timeline().entries();
        for (const auto& entry : entries) {
            ImGui::TextUnformatted(entry.line().c_str());
        }
        for (const auto& error : errors_) {
            ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", error.c_str());
        }
        if (entries.size() != shownLines_) {
            ImGui::SetScrollHereY(1.0f); // follow new lines
            shownLines_ = entries.size();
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
        playButtons({{"Online match", "game online " + match},
                     {"Offline game", "game offline " + match},
                     {"No game", "game none"}});
        ImGui::Separator();
        playButtons({{"Match ended", "event match-ended"},
                     {"Forfeit vote withdrawn", "forfeit 0"},
                     {"Freeplay loaded", "event freeplay-loaded"}});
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
        playButtons({{"leaveMatch", "console leaveMatch"},
                     {"toggleQuillmere", "console toggleQuillmere"},
                     host_.loaded() ? PlayButton{"Unload", "unload"} : PlayButton{"Load", "load"}});
        ImGui::Text("clock %s s, map %s", sim::formatSeconds(host_.world().now()).c_str(),
                    host_.world().game().map.c_str());
    }
    ImGui::End();
}

void GuiPanels::playButtons(std::initializer_list<PlayButton> buttons) {
    bool first = true;
    for (const auto& [label, line] : buttons) {
        if (!first) {
            ImGui::SameLine();
        }
        first = false;
        if (ImGui::Button(label)) {
            play(line);
        }
    }
}

void GuiPanels::play(const std::string& line) {
    try {
        sim::ScenarioPlayer(host_).playLine(line);
    } catch (const sim::ScenarioError& error) {
        errors_.push_back("error: " + std::string(error.what()));
    }
}

} // namespace workbench
