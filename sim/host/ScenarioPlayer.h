#pragma once

#include "PluginHost.h"
#include "Scenario.h"
#include "ScenarioNames.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Plays checked scenario lines against a host, each one first shown in the timeline as a
// "> LINE" entry. An expect line checks the timeline since the previous expect lines this player
// played, or since the timeline's start; expect lines in a row check the same stretch.
class ScenarioPlayer {
public:
    explicit ScenarioPlayer(PluginHost& host) : host_(host) {}

    // Plays the line. Throws ScenarioError, having played and shown nothing, for a line that
    // names what the host does not know (refuseUnknownNames); and of kind Unmet, having shown
    // the line, for an expectation that the timeline does not meet.
    // A console line whose word the console does not know is refused so too, unless the host
    // is to answer it (for tests of the console itself).
    void play(const Instruction& instruction,
              UnknownConsoleWords consoleWords = UnknownConsoleWords::Refused);
    // Reads one line and plays it; a blank or comment line plays nothing. Throws ScenarioError
    // if the line is not understood or cannot be played.
    void playLine(std::string_view line,
                  UnknownConsoleWords consoleWords = UnknownConsoleWords::Refused);
    // Plays a file's lines, then runs the clock on until no timer is pending. Throws
    // ScenarioError ("FILE:LINE: ...") at a line that cannot be played; what came before it was
    // played.
    void playAll(const std::vector<Instruction>& instructions, const std::string& fileName);
    // The same, going on past the expectations not met, which it gives back in order: the whole
    // timeline the file makes, to be kept as the one it must play.
    std::vector<ScenarioError> playEvery(const std::vector<Instruction>& instructions,
                                         const std::string& fileName);
    // A click that a window showing the page itself carries out: only its line is shown.
    void showClick(const std::string& label);

    // What the host offers to complete scenario lines with: its console's words and the
    // settings page's check-box labels.
    static ScenarioKeyword::Sources completionSources(PluginHost& host);

private:
    enum class WhenUnmet { Stop, GoOn };
    std::vector<ScenarioError> playFile(const std::vector<Instruction>& instructions,
                                        const std::string& fileName, WhenUnmet whenUnmet);
    // What the host knows, and the console words it has known before.
    KnownNames knownNames();
    // Shows a played line, and moves the stretch that expect lines check.
    void show(const std::string& line, bool expectation);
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
    void apply(const instruction::Expect& expect);

    PluginHost& host_;
    std::set<std::string> consoleWordsKnown_;
    // The stretch of the timeline that expect lines check: from the line after the previous
    // expect lines to the first of the expect lines in a row being played.
    std::size_t checkedFrom_ = 0;
    std::optional<std::size_t> expectsFrom_;
    // The line that `expect next` checks: after the line the expect before matched, or the
    // first after the lines played.
    std::size_t nextAt_ = 0;
};

} // namespace sim
