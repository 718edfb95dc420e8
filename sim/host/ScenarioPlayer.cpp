#include "ScenarioPlayer.h"

#include "sdk/GameFunctions.h"

#include <algorithm>

namespace sim {

void ScenarioPlayer::playAll(const std::vector<Instruction>& instructions,
                             const std::string& fileName) {
    for (const auto& instruction : instructions) {
        try {
            play(instruction);
        } catch (const ScenarioError& error) {
            throw error.inFile(fileName, instruction.line);
        }
    }
    host_.world().runOutTimers();
}

ScenarioKeyword::Sources ScenarioPlayer::completionSources(PluginHost& host) {
    return {host.world().console().words(), host.settingsWindow().checkBoxLabels()};
}

void ScenarioPlayer::playLine(std::string_view line) {
    if (const auto instruction = readScenarioLine(line)) {
        play(*instruction);
    }
}

void ScenarioPlayer::play(const Instruction& instruction) {
    refuseUnknownCheckBox(instruction);
    host_.world().timeline().record(TimelineKind::Played, instruction.source);
    std::visit([this](const auto& action) { apply(action); }, instruction.action);
}

void ScenarioPlayer::showClick(const std::string& label) {
    host_.world().timeline().record(TimelineKind::Played, lineOf(instruction::Click{label}));
}

void ScenarioPlayer::refuseUnknownCheckBox(const Instruction& instruction) {
    const auto* click = std::get_if<instruction::Click>(&instruction.action);
    if (!click || !host_.settingsWindow().hasPage()) {
        return;
    }
    const auto labels = host_.settingsWindow().checkBoxLabels();
    if (std::find(labels.begin(), labels.end(), click->label) != labels.end()) {
        return;
    }
    std::string known;
    for (const auto& label : labels) {
        known += (known.empty() ? "" : ", ") + label;
    }
    throw ScenarioError("the settings page has no check box \"" + click->label +
                        "\" (its check boxes: " + known + ")");
}

void ScenarioPlayer::apply(const instruction::Game& game) {
    if (game.match) {
        host_.world().game().startMatch(game.match->online, game.match->playlistId,
                                        game.match->ranked);
    } else {
        host_.world().game().game.reset();
    }
}

void ScenarioPlayer::apply(const instruction::Forfeit& forfeit) {
    if (auto& game = host_.world().game().game) {
        game->canVoteToForfeit = forfeit.canVote ? 1 : 0;
    }
    host_.world().runGameFunction(kForfeitChanged);
}

void ScenarioPlayer::apply(const instruction::Party& party) {
    host_.world().game().player.takePartyRole(party.role);
}

void ScenarioPlayer::apply(const instruction::Player& player) {
    host_.world().game().player.setPresence(player.presence);
}

void ScenarioPlayer::apply(const instruction::Map& map) {
    host_.world().game().map = map.name;
}

void ScenarioPlayer::apply(const instruction::Event& event) {
    host_.world().runGameFunction(event.function);
}

void ScenarioPlayer::apply(const instruction::Console& console) {
    host_.world().typeConsoleLine(console.line);
}

void ScenarioPlayer::apply(const instruction::Wait& wait) {
    World& world = host_.world();
    if (wait.duration) {
        world.wait(*wait.duration);
    } else if (const auto due = world.timers().nextDue()) {
        world.wait(*due - world.now());
    } else {
        world.say("no timer is pending: the clock stays at " + formatSeconds(world.now()));
    }
}

void ScenarioPlayer::apply(const instruction::Click& click) {
    if (!host_.settingsWindow().hasPage()) {
        host_.world().say("no settings page to click on: the plugin is not loaded");
    } else {
        host_.settingsWindow().click(click.label); // refused before, if the page has no such box
    }
}

void ScenarioPlayer::apply(const instruction::Load&) {
    if (host_.loaded()) {
        host_.world().say("the plugin is loaded already");
        return;
    }
    try {
        host_.load();
    } catch (const ModuleError& error) {
        host_.world().say(error.what());
    }
}

void ScenarioPlayer::apply(const instruction::Unload&) {
    if (!host_.loaded()) {
        host_.world().say("the plugin is not loaded");
        return;
    }
    host_.unload();
}

} // namespace sim
