/*
 * Plays parsed scenario lines against a plugin host and checks what its timeline then holds. For
 * each line, play refuses unknown names, show records the line and moves the saved timeline
 * positions, and then an apply overload drives the host or checks an expectation. The order
 * matters: a refused line leaves no entry, and a check must know where its run of expect lines
 * began. Those positions last as long as the player, so they carry over from one file to the next.
 * A failure travels as a ScenarioError, which playFile labels with file and line, then rethrows or
 * collects.
 */
#include "ScenarioPlayer.h"

#include "sdk/GameFunctions.h"
#include "sdk/NearestNames.h"

#include <algorithm>
#include <iterator>

namespace sim {
namespace {

constexpr std::size_t kMostLinesShown = 20; // of what the timeline held, when not as expected

// An expectation not met: the message, and the entries' lines that show it, the last
// kMostLinesShown of them, each indented under the message, then the line held nearest to the
// one expected, if one is a few typing mistakes from it.
ScenarioError unmet(std::string message, const std::vector<TimelineEntry>& entries,
                    const std::string& nearest = {}) {
    std::vector<std::string> lines;
    // With 25 entries, hidden is 5: the note counts five earlier lines and the loop shows entries
    // 5 to 24. With 20 or fewer, hidden is 0 and there is no note. The comparison comes first
    // because the subtraction is unsigned and would wrap.
    const std::size_t hidden =
        entries.size() > kMostLinesShown ? entries.size() - kMostLinesShown : 0;
    if (hidden > 0) {
        lines.push_back("  (" + std::to_string(hidden) + " earlier lines)");
    }
    for (std::size_t i = hidden; i < entries.size(); ++i) {
        lines.push_back("  " + entries[i].line());
    }
    if (!nearest.empty()) {
        lines.push_back("  the line held nearest to it: " + nearest);
    }
    return ScenarioError(std::move(message), ScenarioError::Kind::Unmet, std::move(lines));
}

} // namespace

void ScenarioPlayer::playAll(const std::vector<Instruction>& instructions,
                             const std::string& fileName) {
    // The returned list can be dropped: with Stop the first error is thrown, so a normal return
    // means the list is empty.
    playFile(instructions, fileName, WhenUnmet::Stop);
}

std::vector<ScenarioError> ScenarioPlayer::playEvery(const std::vector<Instruction>& instructions,
                                                     const std::string& fileName) {
    return playFile(instructions, fileName, WhenUnmet::GoOn);
}

std::vector<ScenarioError> ScenarioPlayer::playFile(const std::vector<Instruction>& instructions,
                                                    const std::string& fileName,
                                                    WhenUnmet whenUnmet) {
    std::vector<ScenarioError> unmet;
    for (const auto& instruction : instructions) {
        try {
            play(instruction);
        } catch (const ScenarioError& error) {
            // GoOn forgives only an unmet expectation. An error of another kind ends the file in
            // both modes, and the timers are then not run out.
            if (whenUnmet == WhenUnmet::Stop || error.kind() != ScenarioError::Kind::Unmet) {
                throw error.inFile(fileName, instruction.line);
            }
            unmet.push_back(error.inFile(fileName, instruction.line));
        }
    }
    // Reached after the last line has played, so what these timers record comes too late for this
    // file's own expect lines.
    host_.world().runOutTimers();
    return unmet;
}

ScenarioKeyword::Sources ScenarioPlayer::completionSources(PluginHost& host) {
    std::vector<std::string> variables;
    for (const auto* variable : host.world().console().variables().inOrder()) {
        variables.push_back(variable->name);
    }
    // Asking for the labels draws a whole frame when a page is attached, so the page's own drawing
    // code runs here. The words are those the console has now, without the remembered ones that
    // knownNames adds.
    return {host.world().console().words(), host.settingsWindow().checkBoxLabels(),
            std::move(variables)};
}

void ScenarioPlayer::playLine(std::string_view line, UnknownConsoleWords consoleWords) {
    if (const auto instruction = readScenarioLine(line)) {
        play(*instruction, consoleWords);
    }
}

void ScenarioPlayer::play(const Instruction& instruction, UnknownConsoleWords consoleWords) {
    // This comes before show, so that a refused line changes neither the timeline nor the saved
    // positions.
    refuseUnknownNames(instruction.action, knownNames(), host_.world().timeline().entries(),
                       consoleWords);
    show(instruction.source, std::holds_alternative<instruction::Expect>(instruction.action));
    // Each action type needs an apply overload: a new alternative in the variant does not compile
    // without one.
    std::visit([this](const auto& action) { apply(action); }, instruction.action);
}

void ScenarioPlayer::showClick(const std::string& label) {
    show(lineOf(instruction::Click{label}), false);
}

void ScenarioPlayer::show(const std::string& line, bool expectation) {
    auto& timeline = host_.world().timeline();
    // The first expect of a run fixes the end of the stretch before its own line is recorded, so
    // expect lines never check each other. If the run starts at size 3, its lines land at 3 and 4
    // and both check entries before 3. A line played next, at size 5, sets checkedFrom_ to 5 and
    // ends the run.
    if (expectation && !expectsFrom_) {
        expectsFrom_ = timeline.size();
    } else if (!expectation && expectsFrom_) {
        checkedFrom_ = timeline.size();
        expectsFrom_.reset();
    }
    if (!expectation) {
        // At size 7 the played line becomes entry 7, so the next line to expect is entry 8.
        nextAt_ = timeline.size() + 1; // after this played line
    }
    timeline.record(TimelineKind::Played, line);
}

KnownNames ScenarioPlayer::knownNames() {
    auto& console = host_.world().console();
    // Runs before every line that play handles, so words registered by a load are remembered
    // before a following unload can remove them.
    for (auto& word : console.words()) {
        consoleWordsKnown_.insert(std::move(word));
    }
    auto& window = host_.settingsWindow();
    // The callbacks hold references to this player, the console and the window, so they must not
    // outlive them.
    return {[this] {
                return std::vector<std::string>(consoleWordsKnown_.begin(),
                                                consoleWordsKnown_.end());
            },
            [&console] {
                std::vector<std::string> names;
                for (const auto* variable : console.variables().inOrder()) {
                    names.push_back(variable->name);
                }
                return names;
            },
            [&window] {
                return window.hasPage() ? std::optional(window.checkBoxLabels()) : std::nullopt;
            }};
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
        // Set before the function runs, so that whatever it triggers reads the new value. With no
        // game there is no flag to set, but the function still runs.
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
        // The wait is relative: with the clock at 2 s and the next timer due at 5 s, it waits 3 s.
        world.wait(*due - world.now());
    } else {
        world.say("no timer is pending: the clock stays at " + formatSeconds(world.now()));
    }
}

void ScenarioPlayer::apply(const instruction::Click& click) {
    if (!host_.settingsWindow().hasPage()) {
        host_.world().say("no settings page to click on: the plugin is not loaded");
    } else {
        // The click draws several frames, and the page's code runs in each, so the page reacts
        // before this call returns.
        host_.settingsWindow().click(click.label); // refused before, if the page has no such box
    }
}

void ScenarioPlayer::apply(const instruction::Expect& expect) {
    const auto& entries = host_.world().timeline().entries();
    // The bound keeps the iterators below within the entries, and start is bounded by end in turn.
    const auto end = std::min(expectsFrom_.value_or(entries.size()), entries.size());
    if (expect.next) {
        const std::string line = std::string(nameOf(expect.kind)) + " " + expect.text;
        // With nextAt_ at 4 and end at 6, two expect next lines can check entries 4 and 5, and a
        // third finds nothing more.
        if (nextAt_ >= end) {
            throw unmet("expected the next line to be \"" + line +
                            "\", but the timeline held nothing more",
                        {});
        }
        const auto& held = entries[nextAt_];
        if (!isExpectedLine(expect, held)) {
            throw unmet("expected the next line to be \"" + line + "\", but it was:", {held});
        }
        // Moves on only after a match. After a mismatch the position stays, so when playEvery goes
        // on, a following expect next checks the same entry.
        ++nextAt_;
        return;
    }
    const auto start = std::min(checkedFrom_, end);
    const std::vector<TimelineEntry> looked(entries.begin() + static_cast<std::ptrdiff_t>(start),
                                            entries.begin() + static_cast<std::ptrdiff_t>(end));
    const std::string period = checkedFrom_ == 0 ? "since the start" : "since the previous expect";
    std::vector<TimelineEntry> matching;
    std::copy_if(looked.begin(), looked.end(), std::back_inserter(matching),
                 [&](const TimelineEntry& entry) { return isExpectedLine(expect, entry); });
    // The line of the kind held nearest to the text, if a few typing mistakes from it.
    std::vector<std::string> texts;
    for (const auto& entry : looked) {
        if (entry.kind == expect.kind) {
            texts.push_back(entry.text);
        }
    }
    const auto near = nearestNames(expect.text, texts);
    const std::string line = std::string(nameOf(expect.kind)) + " " + expect.text;
    // A line for the game console reaches it also through the host console's unreal_command, as
    // a console line: no line of its text reaches the game by either way.
    if (!expect.present && matching.empty() && expect.kind == TimelineKind::Game) {
        // Looked at only when no game entry matched; a direct match is reported further down. The
        // console entry's text must equal the command, one space and the expected text exactly.
        const std::string throughConsole =
            std::string(HostConsole::kUnrealCommand) + " " + expect.text;
        std::vector<TimelineEntry> sent;
        std::copy_if(looked.begin(), looked.end(), std::back_inserter(sent),
                     [&](const TimelineEntry& entry) {
                         return entry.kind == TimelineKind::Console && entry.text == throughConsole;
                     });
        if (!sent.empty()) {
            throw unmet("expected no \"" + line + "\" " + period +
                            ", but the timeline held it sent through the host console (expect "
                            "no console " +
                            throughConsole + " checks that way alone):",
                        sent);
        }
    }
    // The expectation is met when a wanted line was found (false != true) or an unwanted one was
    // not (true != false). Equal values mean it is unmet.
    if (matching.empty() != expect.present) {
        if (expect.present) {
            const auto first = std::find_if(looked.begin(), looked.end(), [&](const auto& entry) {
                return isExpectedLine(expect, entry);
            });
            // Searched for again because matching holds copies without their positions. With start
            // 3 and the first match at offset 2, the match is entry 5 and expect next goes on from
            // 6. An expect no leaves nextAt_ alone.
            nextAt_ = start + static_cast<std::size_t>(first - looked.begin()) + 1;
        }
        return;
    }
    const std::string expected = std::string(expect.present ? "expected \"" : "expected no \"") +
                                 line + "\" " + period + ", but the timeline held ";
    if (!expect.present) {
        throw unmet(expected + "it:", matching);
    }
    // Here nothing matched, so the whole stretch is shown, with the nearest text of the same kind
    // if there is one.
    throw unmet(expected + (looked.empty() ? "nothing" : "instead:"), looked,
                near.empty() ? std::string()
                             : std::string(nameOf(expect.kind)) + " " + near.front());
}

void ScenarioPlayer::apply(const instruction::Load&) {
    if (host_.loaded()) {
        host_.world().say("the plugin is loaded already");
        return;
    }
    try {
        host_.load();
    } catch (const ModuleError& error) {
        // A module that fails to load is reported by the host instead of ending the scenario, so
        // the lines after it still play.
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
