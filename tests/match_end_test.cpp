// Leaving a match by itself: the match-ended and forfeit paths, their gates and their timing.
#include "LoadedPlugin.h"
#include "TimelineLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::disconnectAt;
using test::freeplayAt;
using test::joined;
using test::Lines;
using test::LoadedPlugin;
using test::queueAt;

// One row of either table below. Both tables run through the same test body, so a row differs only
// in its setup, its event and the lines it expects.
struct Case {
    const char* name;
    std::vector<std::string> setup; // scenario lines before the event
    const char* event;              // the event line, then the clock runs out
    // An empty list is a real expectation: the event must produce no line at all.
    Lines expected;
};

// GoogleTest finds this through argument-dependent lookup and prints the row's name in its
// messages, where it would otherwise dump the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Each row gets a freshly loaded plugin, so a switch changed in one row can't carry over to the
// next.
class MatchEndCase : public testing::TestWithParam<Case> {};

TEST_P(MatchEndCase, SendsExactlyWhatThePlayerShouldSee) {
    LoadedPlugin plugin;
    // The setup runs in play calls of its own, whose results are dropped. The lines a console
    // command leaves behind therefore don't mix with those of the event.
    for (const auto& line : GetParam().setup) {
        plugin.play({line});
    }
    // The match is exact in order and number: an extra line fails, and so does an exit that comes
    // before the queue at the same timestamp.
    EXPECT_THAT(plugin.play({GetParam().event}), testing::ElementsAreArray(GetParam().expected));
}

// On this path the queue comes first and the exit follows. The delay needs both its switch and a
// ranked game: with delayLeaveEnabled 1, ranked=1 gives queue at 0.000 and freeplay at 0.400,
// while ranked=0 gives both at 0.000. Party members, tournaments (34) and private matches (6, 24)
// never queue here. The two rows with a missing controller or PRI still set "party member", and
// expect the queue a real member would not get.
const Case kMatchEndedCases[] = {
    {"DefaultsRankedNoPartyQueuesThenLaunchesFreeplay",
     {"game online playlist=11 ranked=1"},
     "event match-ended",
     joined({queueAt("0.000"), freeplayAt("0.000")})},
    {"RankedWithDelayQueuesNowAndExitsAfterFourTenths",
     {"console delayLeaveEnabled 1", "game online playlist=11 ranked=1"},
     "event match-ended",
     joined({queueAt("0.000"), freeplayAt("0.400")})},
    {"RankedWithDelayAndNoQueueExitsAfterFourTenths",
     {"console delayLeaveEnabled 1", "console queueEnabled 0", "game online playlist=10 ranked=1"},
     "event match-ended",
     freeplayAt("0.400")},
    {"UnrankedIgnoresTheDelay",
     {"console delayLeaveEnabled 1", "game online playlist=3 ranked=0"},
     "event match-ended",
     joined({queueAt("0.000"), freeplayAt("0.000")})},
    {"PartyLeaderQueuesThenExits",
     {"party leader", "game online playlist=11 ranked=1"},
     "event match-ended",
     joined({queueAt("0.000"), freeplayAt("0.000")})},
    {"PartyMemberExitsWithoutQueueing",
     {"party member", "game online playlist=11 ranked=1"},
     "event match-ended",
     freeplayAt("0.000")},
    {"MissingControllerCountsAsNoParty",
     {"party member", "player no-controller", "game online playlist=11 ranked=1"},
     "event match-ended",
     joined({queueAt("0.000"), freeplayAt("0.000")})},
    {"MissingPriCountsAsNoParty",
     {"party member", "player no-pri", "game online playlist=11 ranked=1"},
     "event match-ended",
     joined({queueAt("0.000"), freeplayAt("0.000")})},
    {"FreeplayOffDisconnectsInstead",
     {"console launchFreeplayEnabled 0", "game online playlist=11 ranked=1"},
     "event match-ended",
     joined({queueAt("0.000"), disconnectAt("0.000")})},
    {"QueueOffOnlyExits",
     {"console queueEnabled 0", "game online playlist=11 ranked=1"},
     "event match-ended",
     freeplayAt("0.000")},
    {"TournamentExitsWithoutQueue",
     {"game online playlist=34 ranked=0"},
     "event match-ended",
     freeplayAt("0.000")},
    {"TournamentSwitchedOffStaysInMatch",
     {"console tournamentsEnabled 0", "game online playlist=34 ranked=0"},
     "event match-ended",
     {}},
    {"PrivateIsLeftAloneByDefault", {"game online playlist=6 ranked=0"}, "event match-ended", {}},
    {"PrivateSwitchedOnExitsWithoutQueue",
     {"console privateEnabled 1", "game online playlist=24 ranked=0"},
     "event match-ended",
     freeplayAt("0.000")},
    {"CasualSwitchedOffAtTheConsoleStaysInMatch",
     {"console casualEnabled 0", "game online playlist=2 ranked=0"},
     "event match-ended",
     {}},
    {"PluginSwitchedOffStaysInMatch",
     {"console QuillmereEnabled 0", "game online playlist=11 ranked=1"},
     "event match-ended",
     {}},
    {"NoCurrentGameDoesNothing", {"game none"}, "event match-ended", {}},
    {"OfflineGameIsHandledToo",
     {"game offline playlist=11 ranked=1"},
     "event match-ended",
     joined({queueAt("0.000"), freeplayAt("0.000")})},
};
// The lambda turns the row name into part of the test name, so names must be unique within a table
// and hold only letters, digits or underscores. The prefix keeps the two tables apart, which is
// why PartyMemberExitsWithoutQueueing can stand in both.
INSTANTIATE_TEST_SUITE_P(MatchEnded, MatchEndCase, testing::ValuesIn(kMatchEndedCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Here the order is reversed: exit at 0.000, then queue at 0.100. Two rows expect nothing because
// the match-ended event will do the work: a party leader with queueing on, and a ranked game with
// the delay on. Take away the reason to wait, as with a leader whose queueEnabled is 0 or an
// unranked game, and the exit happens at once.
const Case kForfeitCases[] = {
    {"NoPartyExitsThenQueuesAfterOneTenth",
     {"game online playlist=11 ranked=0"},
     "forfeit 0",
     joined({freeplayAt("0.000"), queueAt("0.100")})},
    {"PartyLeaderLeavesItToMatchEnded",
     {"party leader", "game online playlist=11 ranked=0"},
     "forfeit 0",
     {}},
    {"PartyMemberExitsWithoutQueueing",
     {"party member", "game online playlist=11 ranked=0"},
     "forfeit 0",
     freeplayAt("0.000")},
    {"RankedWithDelayLeavesItToMatchEnded",
     {"console delayLeaveEnabled 1", "game online playlist=11 ranked=1"},
     "forfeit 0",
     {}},
    {"UnrankedWithDelayExitsAtOnce",
     {"console delayLeaveEnabled 1", "console queueEnabled 0", "game online playlist=11 ranked=0"},
     "forfeit 0",
     freeplayAt("0.000")},
    {"PartyLeaderWithQueueOffExits",
     {"party leader", "console queueEnabled 0", "game online playlist=11 ranked=0"},
     "forfeit 0",
     freeplayAt("0.000")},
    {"TournamentExitsWithoutQueue",
     {"game online playlist=34 ranked=0"},
     "forfeit 0",
     freeplayAt("0.000")},
    {"VoteBecomingPossibleIsIgnored", {"game offline playlist=11 ranked=0"}, "forfeit 1", {}},
    {"PrivateIsLeftAloneByDefault", {"game online playlist=7 ranked=0"}, "forfeit 0", {}},
    {"NoCurrentGameDoesNothing", {"game none"}, "forfeit 0", {}},
};
// These rows reuse the body above unchanged; only the event line inside each row makes them
// forfeit tests.
INSTANTIATE_TEST_SUITE_P(ForfeitChanged, MatchEndCase, testing::ValuesIn(kForfeitCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Every id outside the three gated classes is handled whatever the class switches say, negative
// ids and the ends of the 32-bit range included; the gated ones follow their switch.
TEST(PlaylistClasses, EachIdFollowsItsClass) {
    // The playlist stays text so that ids such as -2147483648 reach the scenario line exactly as
    // written. The queues field is read only when handledByDefault is true, so for 6, 7, 8, 22 and
    // 24 its value has no effect.
    struct Id {
        const char* playlist;
        bool handledWithSwitchesOff;
        bool handledByDefault;
        bool queues;
    };
    // The flags show the classes. Ids 1 to 4 are handled until casualEnabled is off, 34 until
    // tournamentsEnabled is off, and 6, 7, 8, 22 and 24 are not handled in either run. The
    // neighbours 0, 5, 9, 21, 23, 25 and 35 pin the edges of those groups, and -6 catches a lookup
    // that drops the sign.
    const Id ids[] = {
        {"0", true, true, true},           {"1", false, true, true},
        {"2", false, true, true},          {"3", false, true, true},
        {"4", false, true, true},          {"5", true, true, true},
        {"6", false, false, false},        {"7", false, false, false},
        {"8", false, false, false},        {"9", true, true, true},
        {"21", true, true, true},          {"22", false, false, false},
        {"23", true, true, true},          {"24", false, false, false},
        {"25", true, true, true},          {"34", false, true, false},
        {"35", true, true, true},          {"-1", true, true, true},
        {"-6", true, true, true},          {"2147483647", true, true, true},
        {"-2147483648", true, true, true},
    };
    for (const auto& id : ids) {
        SCOPED_TRACE(std::string("playlist ") + id.playlist);
        const std::string game = std::string("game online playlist=") + id.playlist + " ranked=0";
        {
            // The inner block ends this plugin before the second one is loaded, so the two runs
            // share no object.
            LoadedPlugin byDefault;
            byDefault.play({game});
            const Lines expected =
                id.handledByDefault ? (id.queues ? joined({queueAt("0.000"), freeplayAt("0.000")})
                                                 : freeplayAt("0.000"))
                                    : Lines{};
            EXPECT_THAT(byDefault.play({"event match-ended"}), testing::ElementsAreArray(expected));
        }
        LoadedPlugin switchesOff;
        switchesOff.play({"console casualEnabled 0", "console tournamentsEnabled 0",
                          "console privateEnabled 0", game});
        // Only whether anything happened is compared here, since the first run already checked the
        // exact lines. For 34 the result is empty, so false equals false; for 5 it is not, so true
        // equals true.
        EXPECT_EQ(!switchesOff.play({"event match-ended"}).empty(), id.handledWithSwitchesOff);
    }
}

TEST(MatchEnded, WithThePluginOffMakesNoHostCallButMarksTheMatchEnded) {
    LoadedPlugin plugin;
    plugin.play({"console QuillmereEnabled 0", "game online playlist=11 ranked=1"});
    // This throws away the host calls made by the setup, leaving the journal to record the event
    // alone.
    plugin.takeJournal();
    plugin.play({"event match-ended"});
    // The switch gates only the automatic exit. The leaveMatch command below still acts with
    // QuillmereEnabled at 0.
    EXPECT_THAT(plugin.takeJournal(), testing::IsEmpty());
    // leaveMatch no longer refuses: the match counts as ended.
    EXPECT_THAT(plugin.play({"console leaveMatch"}),
                testing::ElementsAreArray(joined({freeplayAt("0.000"), queueAt("0.100")})));
}

TEST(ForfeitChanged, WithThePluginOffOnlyReadsTheGameAndMarksTheMatchEnded) {
    LoadedPlugin plugin;
    plugin.play({"console QuillmereEnabled 0", "game online playlist=11 ranked=1"});
    plugin.takeJournal();
    plugin.play({"forfeit 0"});
    // Unlike the match-ended path, which makes no host call when switched off, this one asks for
    // the current game first. Exactly that one call is allowed.
    EXPECT_THAT(plugin.takeJournal(), testing::ElementsAre("GetCurrentGameState"));
    EXPECT_THAT(plugin.play({"console leaveMatch"}), testing::Not(testing::IsEmpty()));
}

TEST(ForfeitChanged, AVoteThatStaysPossibleLeavesTheMatchRunning) {
    LoadedPlugin plugin;
    // The counterpart of the test above: "forfeit 0" marks the match ended, "forfeit 1" must not,
    // so leaveMatch is still refused.
    plugin.play({"game online playlist=11 ranked=1", "forfeit 1"});
    EXPECT_THAT(plugin.play({"console leaveMatch"}),
                testing::ElementsAre(test::refusalAt("0.000")));
}

// The delayed exit reads its switches when it fires, not when it was armed.
TEST(MatchEnded, DelayedExitUsesTheSettingsOfTheMomentItFires) {
    LoadedPlugin plugin;
    // Queueing is off so that the exit is the only action left to time.
    plugin.play({"console delayLeaveEnabled 1", "console queueEnabled 0"});
    // The timer is armed at 0.000 and due at 0.400; the wait puts both switch changes at 0.200.
    // The exit then disconnects, because freeplay is off by that time, and it still happens
    // although the plugin itself has been switched off.
    EXPECT_THAT(plugin.play({"game online playlist=11 ranked=1", "event match-ended", "wait 0.2",
                             "console launchFreeplayEnabled 0", "console QuillmereEnabled 0"}),
                testing::ElementsAreArray(
                    joined({{"0.200 cvar launchFreeplayEnabled 0", "0.200 cvar QuillmereEnabled 0"},
                            disconnectAt("0.400")})));
}

// A party leader's forfeit event does nothing: the match-ended event queues, then exits.
TEST(PartyLeader, OnlyTheMatchEndedPathActs) {
    LoadedPlugin plugin;
    plugin.play({"party leader", "game online playlist=11 ranked=0"});
    // Both events hit the same plugin in the same match, so a leader who acted on the forfeit as
    // well would show up here as a non-empty result.
    EXPECT_THAT(plugin.play({"forfeit 0"}), testing::IsEmpty());
    EXPECT_THAT(plugin.play({"event match-ended"}),
                testing::ElementsAreArray(joined({queueAt("0.000"), freeplayAt("0.000")})));
}

// A leader id that is not exactly "0" is a party: here the player leads a party whose id the
// host reports as empty text, which matches no player, so the player is a member.
TEST(PartyLeader, OnlyTheTextZeroMeansNoParty) {
    // "00" and " 0" would pass for zero if the id were parsed as a number; the comparison has to
    // be on the text. Each value must give the member's result, an exit without a queue.
    for (const char* leaderId : {"", "00", " 0", "1001x"}) {
        SCOPED_TRACE(std::string("leader id \"") + leaderId + "\"");
        LoadedPlugin plugin;
        // The id is written straight into the simulated player, without a party line in the
        // scenario.
        plugin.world().game().player.partyLeaderId = leaderId;
        plugin.play({"game online playlist=11 ranked=0"});
        EXPECT_THAT(plugin.play({"event match-ended"}),
                    testing::ElementsAreArray(freeplayAt("0.000")));
    }
}

} // namespace
