#pragma once

#include "PluginHost.h"
#include "Scenario.h"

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

    // What the host offers to complete scenario lines with: its console's commands, variables
    // and words, and the settings page's check-box labels.
    static ScenarioKeyword::Sources completionSources(PluginHost& host);

private:
    void setParty(Instruction::PartyRole role);
    void setPlayer(Instruction::PlayerState state);
    void click(const std::string& label);
    void load();
    void unload();

    PluginHost& host_;
};

} // namespace sim
