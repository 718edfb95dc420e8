#pragma once

#include "PluginHost.h"
#include "Scenario.h"

#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Plays checked scenario lines against a host, each one first shown in the timeline as a
// "> LINE" entry.
class ScenarioPlayer {
public:
    explicit ScenarioPlayer(PluginHost& host) : host_(host) {}

    void play(const Instruction& instruction);
    // Reads one line and plays it; a blank or comment line plays nothing. Throws ScenarioError
    // if the line is not understood.
    void playLine(std::string_view line);
    // Plays them all, then runs the clock on until no timer is pending.
    void playAll(const std::vector<Instruction>& instructions);
    // A click that a window showing the page itself carries out: only its line is shown.
    void showClick(const std::string& label);

    // What the host offers to complete scenario lines with: its console's words and the
    // settings page's check-box labels.
    static ScenarioKeyword::Sources completionSources(PluginHost& host);

private:
    void apply(const instruction::Game& game);
    void apply(const instruction::Forfeit& forfeit);
    void apply(const instruction::Party& party);
    void apply(const instruction::Player& player);
    void apply(const instruction::Map& map);
    void apply(const instruction::Event& event);
    void apply(const instruction::Console& console);
    void apply(const instruction::Wait& wait);
    void apply(const instruction::Click& click);
    void apply(const instruction::Unload&);
    void apply(const instruction::Load&);

    PluginHost& host_;
};

} // namespace sim
