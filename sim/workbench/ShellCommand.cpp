// quillmere-host shell: the scenario lines typed at a prompt, against saved settings.
#include "Commands.h"
#include "HostStart.h"
#include "LineReader.h"
#include "Options.h"

#include "host/PluginHost.h"
#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"
#include "sdk/ConsoleLine.h"

#include <cstdio>
#include <filesystem>

namespace workbench {
namespace {

// The text is kept by hand: a line kind or argument added to the language must be added here and
// in completions() as well.
constexpr const char* kHelp =
    R"(Lines the shell understands, one at a time (the same as in scenario files):
  game online playlist=ID ranked=0/1    an online match is the current game
  game offline playlist=ID ranked=0/1   a current game that is not online
  game none                             no current game
  forfeit 0/1                           the forfeit vote becomes (im)possible
  party none|leader|member              the player's party
  player ok|no-controller|no-pri        whether the player's controller and PRI exist
  map NAME                              the current map's name
  event NAME                            match-ended, forfeit-changed, freeplay-loaded, destroyed
  console LINE                          a host console line: a setting, leaveMatch, ...
  wait SECONDS                          the clock moves on; due timers fire
  click LABEL                           click a check box of the settings page
  unload / load                         let the plugin go / load it again
  help / quit
Tab completes line kinds, console commands and variable names.
)";

// What may come next, given the words typed before the cursor.
std::vector<std::string> completions(sim::PluginHost& host, std::string_view lineBefore) {
    // The number of words decides what is offered: none gives the line kinds, one gives that
    // kind's arguments, and more give nothing. "game" before the cursor offers online, offline and
    // none, while "game online" offers nothing, so playlist= and ranked= are not completed.
    const auto words = sim::splitWords(lineBefore);
    if (words.empty()) {
        return {"game", "forfeit", "party",  "player", "map",  "event", "console",
                "wait", "click",   "unload", "load",   "help", "quit"};
    }
    if (words.size() > 1) {
        return {};
    }
    const std::string& kind = words.front();
    // The names are collected from the host on every request, so they follow the commands and
    // variables it has at that moment. The two literal names are added on top of them.
    if (kind == "console") {
        auto names = host.world().commands().names();
        for (const auto* variable : host.world().variables().inOrder()) {
            names.push_back(variable->name);
        }
        names.push_back("queue");
        names.push_back("unreal_command");
        return names;
    }
    if (kind == "event") {
        return {"match-ended", "forfeit-changed", "freeplay-loaded", "destroyed"};
    }
    if (kind == "game") {
        return {"online", "offline", "none"};
    }
    if (kind == "party") {
        return {"none", "leader", "member"};
    }
    if (kind == "player") {
        return {"ok", "no-controller", "no-pri"};
    }
    if (kind == "forfeit") {
        return {"0", "1"};
    }
    // Kinds with free-form arguments, such as map or wait, kinds without arguments, and unknown
    // first words get no suggestions.
    return {};
}

} // namespace

// Gives kBadInput when the options cannot be read, kModuleFailed when a module or file system
// error ends the session, and kDone otherwise. A typed line that the player rejects does not
// change the status.
int shell(const std::vector<std::string>& arguments) {
    const auto options = readOptions(arguments, {.keepTimers = true, .config = true});
    if (!options) {
        return kBadInput;
    }
    const std::filesystem::path folder = userConfigFolder();
    try {
        // Declared before the player and the reader, which both refer to it, so that it is
        // destroyed after them.
        sim::PluginHost host(options->modulePath, {options->keepTimers});
        startHost(host, options->configPath ? std::filesystem::path(*options->configPath)
                                            : folder / "config.cfg");
        sim::ScenarioPlayer player(host);

        // Made before the reader is handed a history path inside this folder. This overload throws
        // on failure, which the filesystem_error handler below turns into an exit status.
        std::filesystem::create_directories(folder);
        LineReader reader((folder / "history").string(), [&host](std::string_view lineBefore) {
            return completions(host, lineBefore);
        });
        std::printf(
            "Quillmere workbench: type help for the lines it understands, quit to leave.\n");
        // An empty result means the input has ended and leaves the loop just as quit does; an
        // empty line is still a value and goes on to the player.
        while (const auto line = reader.read("quillmere> ")) {
            const auto text = sim::trimBlanks(*line);
            // The shell's own words are compared with the whole trimmed line before the player
            // sees it, so "quit now" is not a quit and is played as a scenario line.
            if (text == "quit" || text == "exit") {
                break;
            }
            if (text == "help") {
                std::fputs(kHelp, stdout);
                continue;
            }
            // Caught inside the loop so that a mistyped line costs only that line; a ModuleError
            // passes through to the outer handler and ends the session.
            try {
                player.playLine(text);
            } catch (const sim::ScenarioError& error) {
                std::printf("error: %s\n", error.what());
            }
            // Pushes out what the line printed before the next prompt waits for input, even when
            // standard output is buffered.
            std::fflush(stdout);
        }
    } catch (const sim::ModuleError& error) {
        std::fprintf(stderr, "quillmere-host: %s\n", error.what());
        return kModuleFailed;
    } catch (const std::filesystem::filesystem_error& error) {
        std::fprintf(stderr, "quillmere-host: %s\n", error.what());
        return kModuleFailed;
    }
    return kDone;
}

} // namespace workbench
