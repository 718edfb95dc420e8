/*
 * Plays random scenario lines against a freshly loaded plugin and checks after each line that
 * certain properties still hold. One Sequence per seed owns the generator, the host and the list
 * of lines played. Each step takes the same path: draw a line, capture the state before it, play
 * it, then judge the timeline entries it added against that earlier state. The matchEnded_ flag
 * carries over between steps and is updated after the checks, so they see its value from before
 * the line. The first failure ends the whole run and carries the lines that led to it.
 */
#include "RandomPlay.h"
#include "TimelineLines.h"

#include "host/PluginHost.h"
#include "host/ProgramLocation.h"
#include "host/ScenarioPlayer.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace randomplay {
namespace {

// Drawn for console lines with 0 or 1 appended, as in "console queueEnabled 0".
const std::vector<std::string> kSettings = {
    "QuillmereEnabled", "delayLeaveEnabled",     "casualEnabled",
    "queueEnabled",     "launchFreeplayEnabled", "tournamentsEnabled",
    "privateEnabled",   "manualQueueEnabled",    "manualLaunchFreeplayEnabled"};

const std::vector<std::string> kLabels = {
    "Enable plugin",
    "Enable auto queue",
    "Launch freeplay on game end",
    "Delay leave in order for MMR to update (goal replays will play at the end of matches)",
    "Enable for casual",
    "Enable for tournaments",
    "Enable for private matches and custom tournaments",
    "Enable queueing when leaving using keybind",
    "launch freeplay when leaving using keybind"};

// The ids that isNoQueuePlaylist accepts are all here, so the no-queue check has games to run on.
// The last two are the limits of std::int32_t.
const std::vector<std::string> kPlaylists = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",          "10",
    "11", "13", "22", "23", "24", "34", "35", "-1", "2147483647", "-2147483648"};

const std::vector<std::string> kMaps = {"Park_P", "stadium_day_p", "_P",   "Labs_Octagon",
                                        "P",      "Map-P",         "\"\"", "Beckwith_Park_P"};

// True for the playlists on which step expects a match-end or forfeit event neither to queue nor
// to arm a timer for it.
bool isNoQueuePlaylist(std::int32_t id) {
    return id == 6 || id == 7 || id == 8 || id == 22 || id == 24 || id == 34;
}

// One random sequence against a fresh host, with what the checks need to know of the game.
class Sequence {
public:
    // The initializer of host_ already calls pick, so random_ must be declared, and thereby
    // initialized, before host_. That call takes the first draw of the seed; adding or removing a
    // draw anywhere changes all lines that follow it. The caller's figures are held by reference
    // and must outlive the sequence.
    Sequence(std::uint64_t seed, Figures& figures)
        : random_(seed), seed_(seed), figures_(figures),
          host_(sim::besideProgram(QUILLMERE_MODULE_FILE), {pick(2) == 0}) {
        host_.world().journal().setEnabled(false);
        host_.load();
    }

    // Each line is recorded before it is played, so a failure's scenario ends with the line that
    // broke the property. With steps at 0 only the closing wait is played.
    std::optional<Failure> run(std::uint64_t steps) {
        for (std::uint64_t i = 0; i < steps; ++i) {
            const std::string line = nextLine();
            played_.push_back(line);
            if (auto failure = step(line)) {
                return failure;
            }
        }
        // Random waits last 0.5 at most; this longer one lets timers armed by the last lines fire
        // while the checks still watch.
        played_.push_back("wait 5");
        return step("wait 5");
    }

private:
    // choices must be at least 1, because 0 - 1 wraps to the largest std::size_t. The standard
    // leaves the algorithm of uniform_int_distribution to the library, so a seed can give other
    // lines with another standard library.
    std::size_t pick(std::size_t choices) {
        return std::uniform_int_distribution<std::size_t>(0, choices - 1)(random_);
    }
    const std::string& any(const std::vector<std::string>& choices) {
        return choices[pick(choices.size())];
    }

    // The sixteen cases are equally likely, and a kind of line gets more weight by holding
    // several: "event match-ended" has 3 and 4 and so comes up in 2 of 16 draws.
    std::string nextLine() {
        switch (pick(16)) {
        case 0:
        case 1:
            return std::string("game ") + (pick(4) == 0 ? "offline" : "online") +
                   " playlist=" + any(kPlaylists) + " ranked=" + std::to_string(pick(2));
        case 2:
            return "game none";
        case 3:
        case 4:
            return "event match-ended";
        case 5:
            // Two in three are "forfeit 0", the form that step counts as a forfeit event; "forfeit
            // 1" is not checked as one.
            return "forfeit " + std::to_string(pick(3) == 0 ? 1 : 0);
        case 6:
            // The nested draws give each of the three outcomes one chance in three: 1/3 for none,
            // then half of the remaining 2/3 for leader and for member.
            return std::string("party ") + (pick(3) == 0 ? "none" : pick(2) ? "leader" : "member");
        case 7:
            return std::string("player ") + (pick(3) == 0 ? "no-controller"
                                             : pick(2)    ? "ok"
                                                          : "no-pri");
        case 8:
            return "console " + any(kSettings) + " " + std::to_string(pick(2));
        case 9:
            return "console leaveMatch";
        case 10:
            return pick(2) ? "console toggleQuillmere" : "click " + any(kLabels);
        case 11:
            return pick(2) ? "map " + any(kMaps) : "event freeplay-loaded";
        case 12:
            return pick(2) ? "event destroyed" : "console trainingMap " + any(kMaps);
        case 13:
            // About one line in 128 (1/16 times 1/8) loads or unloads. The host's present state
            // picks which, so a loaded plugin is not loaded again.
            return pick(8) == 0 ? (host_.loaded() ? "unload" : "load") : "wait 0.05";
        default:
            return "wait 0." + std::to_string(pick(6));
        }
    }

    // What the checks need from before a step.
    struct Before {
        bool loaded;
        bool gameExists;
        bool online;
        // 0 when there is no game, which is also a playlist id, so read it together with
        // gameExists.
        std::int32_t playlist;
        bool partyMember;
        bool pluginEnabled;
        std::string trainingMap;
        // The sizes before the step; what lies beyond them afterwards was added by the step.
        std::size_t lines;
        std::size_t toasts;
        std::size_t timers;
    };

    // Taken before the line is played, because the line itself may end the game, change a setting
    // or unload the plugin. A party member is a player with a controller and a pri whose leader id
    // is neither "0" nor the player's own. The training map is the string behind the variable's
    // first text binding, or empty if the variable or binding is absent.
    Before snapshot() {
        auto& world = host_.world();
        const auto& game = world.game();
        const auto& player = game.player;
        const auto* map = world.console().variables().find("trainingMap");
        return {host_.loaded(),
                game.game.has_value(),
                game.game && game.game->online,
                game.game ? game.game->playlist.id : 0,
                player.hasController && player.hasPri && player.partyLeaderId != "0" &&
                    player.partyLeaderId != player.uniqueId,
                world.console().variables().find("QuillmereEnabled")->boolValue(),
                map && !map->textBindings.empty() ? *map->textBindings.front().value : "",
                world.timeline().size(),
                world.toasts().size(),
                world.timers().pending()};
    }

    // Plays one line and returns the first property it broke, if any. Later checks of the same
    // step still run and are counted, but do not replace that first failure.
    std::optional<Failure> step(const std::string& line) {
        const Before before = snapshot();
        sim::ScenarioPlayer(host_).playLine(line, sim::UnknownConsoleWords::AnsweredByTheHost);
        ++figures_.steps;
        // What the step caused: its timeline entries without the echo of the line itself.
        using Kind = sim::TimelineKind;
        // Cvar and Host entries are included although pluginLines leaves them out: the leaveMatch
        // check must see any side effect, and trackMatchEnded reads the Host entries.
        const auto entries = host_.world().timeline().entriesOfKinds(
            {Kind::Console, Kind::Game, Kind::Toast, Kind::Cvar, Kind::Host}, before.lines);
        // Without a text it counts all entries of the kind; with one, the whole entry must match,
        // so "queue" does not count a longer line that contains it.
        const auto count = [&](Kind kind, std::string_view text = {}) {
            return std::count_if(entries.begin(), entries.end(), [&](const auto& entry) {
                return entry.kind == kind && (text.empty() || entry.text == text);
            });
        };
        const auto launches = count(Kind::Game);
        const auto disconnects = count(Kind::Console, "unreal_command disconnect");
        const auto queues = count(Kind::Console, "queue");
        const auto pluginLines = count(Kind::Console) + count(Kind::Game) + count(Kind::Toast);

        std::optional<Failure> failure;
        const auto check = [&](bool holds, const char* property) {
            ++figures_.checks;
            if (!holds && !failure) {
                failure = Failure{seed_, property, played_};
            }
        };

        // A forfeit counts only if a game existed before the line, while a match-ended event
        // counts even without one.
        const bool matchEvent =
            line == "event match-ended" || (line == "forfeit 0" && before.gameExists);
        if (matchEvent && before.loaded) {
            ++figures_.events;
            check(launches + disconnects <= 1,
                  "one match-end or forfeit event causes at most one exit");
            // The forfeit path queues from a timer; it is the only timer that path arms.
            const bool queueArmed =
                line == "forfeit 0" && host_.world().timers().pending() > before.timers;
            // A queue that is merely scheduled leaves no entry in this step, so the timer is
            // tested as well as the console lines.
            if (before.gameExists && isNoQueuePlaylist(before.playlist)) {
                check(queues == 0 && !queueArmed, "no queue on private or tournament playlists");
            }
            if (before.partyMember) {
                check(queues == 0 && !queueArmed, "no automatic queue for a party member");
            }
            if (!before.pluginEnabled) {
                check(pluginLines == 0, "nothing is sent while QuillmereEnabled is 0");
            }
        }
        // Applies only while matchEnded_ is still false. Exactly one entry is allowed, so a
        // disconnect, a launch or a changed variable beside the toast fails it.
        if (line == "console leaveMatch" && before.loaded && before.online && !matchEnded_) {
            check(entries.size() == 1 && entries.front().kind == Kind::Toast &&
                      entries.front().text == test::kRefusalToast,
                  "leaveMatch in a running online match only shows the refusal toast");
        }
        // The plugin's only line to the game's console is the freeplay launch.
        for (const auto& entry : entries) {
            // With the training map Park_P the expected text is "start Park_P" followed directly
            // by the freeplay options.
            if (entry.kind == Kind::Game) {
                check(entry.text == "start " + before.trainingMap +
                                        std::string(sim::GameConsole::kFreeplayOptions),
                      "the freeplay launch is start, the training map and the freeplay options");
            }
        }
        // Runs after any line, waits included, since a timer may show the toast. The float
        // comparisons can be exact because 3.5, 290 and 60 have exact binary forms.
        for (auto i = before.toasts; i < host_.world().toasts().size(); ++i) {
            const auto& toast = host_.world().toasts()[i];
            check(toast.title == "Quillmere" && toast.texture == "default" &&
                      toast.seconds == 3.5f && toast.type == 0 && toast.width == 290.0f &&
                      toast.height == 60.0f,
                  "every toast has the fixed title, texture, time, type and size");
        }
        // Both states are required, so the lines that load or unload the plugin are exempt.
        if (!before.loaded && !host_.loaded()) {
            check(pluginLines == 0, "nothing happens after unload");
        }
        // Must come after the checks: updating the flag earlier would judge leaveMatch by the
        // state the line produced, not the one it met.
        trackMatchEnded(line, before, entries);
        return failure;
    }

    // The plugin's match-ended flag, as the player can tell it from what happened.
    void trackMatchEnded(const std::string& line, const Before& before,
                         const std::vector<sim::TimelineEntry>& entries) {
        if (!before.loaded) {
            matchEnded_ = false; // a load clears it, and nothing set it meanwhile
            return;
        }
        // Set first and cleared below: if a match-ended event makes the player leave within the
        // same step, the flag must end up false.
        if (line == "event match-ended" || (line == "forfeit 0" && before.gameExists)) {
            matchEnded_ = true;
        }
        if (line == "event destroyed") {
            matchEnded_ = false;
        }
        // Leaving a game, by travel or disconnect, destroys its game event (if there was one).
        for (const auto& entry : entries) {
            if (before.gameExists && entry.kind == sim::TimelineKind::Host &&
                (entry.text == "back to the menus" || entry.text.starts_with("freeplay on "))) {
                matchEnded_ = false;
            }
        }
    }

    std::mt19937_64 random_;
    std::uint64_t seed_;
    Figures& figures_;
    sim::PluginHost host_;
    std::vector<std::string> played_;
    bool matchEnded_ = false;
};

} // namespace

// Returns one failure at most; an empty vector means that all sequences passed. To replay a
// failure of sequence i alone, pass its seed, one sequence and the same number of steps.
std::vector<Failure> play(std::uint64_t seed, std::uint64_t sequences, std::uint64_t steps,
                          Figures& figures) {
    for (std::uint64_t i = 0; i < sequences; ++i) {
        ++figures.sequences;
        Sequence sequence(seed + i, figures);
        if (auto failure = sequence.run(steps)) {
            return {*failure};
        }
    }
    return {};
}

} // namespace randomplay
