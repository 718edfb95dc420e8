#pragma once

#include "host/PluginHost.h"

#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct ImGuiContext;

namespace workbench {

// The windows of the graphical workbench, drawn into the host's own Dear ImGui context: the
// plugin's settings page, the timeline with a line to type scenario lines into, and controls
// for the game. The virtual clock follows real time here.
class GuiPanels {
public:
    GuiPanels(sim::PluginHost& host, ImGuiContext* context);

    void draw();

private:
    void advanceClock();
    void drawSettings();
    void drawTimeline();
    void drawGame();
    // A button's label and the scenario line it plays.
    using PlayButton = std::pair<const char*, std::string>;
    // Buttons side by side, each playing its line when clicked.
    void playButtons(std::initializer_list<PlayButton> buttons);
    // Plays one scenario line, as typed or as a control makes it.
    void play(const std::string& line);

    sim::PluginHost& host_;
    ImGuiContext* context_;
    std::chrono::steady_clock::time_point lastFrame_;
    std::vector<std::string> errors_;
    char input_[256] = {};
    int playlist_ = 11;
    bool ranked_ = true;
    int party_ = 0;
    std::size_t shownLines_ = 0;
};

} // namespace workbench
