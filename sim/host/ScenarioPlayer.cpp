#include "ScenarioPlayer.h"

namespace sim {

void ScenarioPlayer::playAll(const std::vector<Instruction>& instructions) {
    for (const auto& instruction : instructions) {
        play(instruction);
    }
    host_.world().runOutTimers();
}

ScenarioKeyword::Sources ScenarioPlayer::completionSources(PluginHost& host) {
    auto& console = host.world().console();
    ScenarioKeyword::Sources sources;
    sources.consoleWords = console.commands().names();
    for (const auto* variable : console.variables().inOrder()) {
        sources.consoleWords.push_back(variable->name);
    }
    sources.consoleWords.insert(sources.consoleWords.end(), {"queue", "unreal_command"});
    sources.checkBoxLabels = host.settingsWindow().checkBoxLabels();
    return sources;
}

void ScenarioPlayer::playLine(std::string_view line) {
    if (const auto instruction = readScenarioLine(line)) {
        play(*instruction);
    }
}

void ScenarioPlayer::play(const Instruction& instruction) {
    World& world = host_.world();
    GameModel& game = world.game();
    world.timeline().record(sim::TimelineKind::Played, instruction.source);
    switch (instruction.kind) {
    case Instruction::Kind::GameOnline:
    case Instruction::Kind::GameOffline:
        game.startMatch(instruction.kind == Instruction::Kind::GameOnline, instruction.playlistId,
                        instruction.flag);
        break;
    case Instruction::Kind::GameNone:
        game.game.reset();
        break;
    case Instruction::Kind::Forfeit:
        if (game.game) {
            game.game->canVoteToForfeit = instruction.flag ? 1 : 0;
        }
        world.runGameFunction(World::kForfeitChanged);
        break;
    case Instruction::Kind::Party:
        setParty(instruction.party);
        break;
    case Instruction::Kind::Player:
        setPlayer(instruction.player);
        break;
    case Instruction::Kind::Map:
        game.map = instruction.text;
        break;
    case Instruction::Kind::Event:
        world.runGameFunction(instruction.text);
        break;
    case Instruction::Kind::Console:
        world.typeConsoleLine(instruction.text);
        break;
    case Instruction::Kind::Wait:
        world.wait(instruction.waitMs);
        break;
    case Instruction::Kind::Click:
        click(instruction.text);
        break;
    case Instruction::Kind::Unload:
        unload();
        break;
    case Instruction::Kind::Load:
        load();
        break;
    }
}

void ScenarioPlayer::setParty(Instruction::PartyRole role) {
    auto& player = host_.world().game().player;
    switch (role) {
    case Instruction::PartyRole::None:
        player.partyLeaderId = "0";
        break;
    case Instruction::PartyRole::Leader:
        player.partyLeaderId = player.uniqueId;
        break;
    case Instruction::PartyRole::Member:
        player.partyLeaderId = GameModel::kOtherPlayerId;
        break;
    }
}

void ScenarioPlayer::setPlayer(Instruction::PlayerState state) {
    auto& player = host_.world().game().player;
    player.hasController = state != Instruction::PlayerState::NoController;
    player.hasPri = state == Instruction::PlayerState::Ok;
}

void ScenarioPlayer::click(const std::string& label) {
    if (!host_.settingsWindow().hasPage()) {
        host_.world().say("no settings page to click on: the plugin is not loaded");
    } else if (!host_.settingsWindow().click(label)) {
        host_.world().say("the settings page shows no check box \"" + label + "\"");
    }
}

void ScenarioPlayer::load() {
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

void ScenarioPlayer::unload() {
    if (!host_.loaded()) {
        host_.world().say("the plugin is not loaded");
        return;
    }
    host_.unload();
}

} // namespace sim
