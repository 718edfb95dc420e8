// Expect lines: a scenario says what should have happened, and a run that finds otherwise says
// where and what the timeline held instead.
#include "LoadedPlugin.h"

#include "host/ScenarioPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays the lines one after another, as the shell does, and tells what each that went wrong
// said: "LINE: message", then its details.
std::vector<std::string> playExpecting(const std::vector<std::string>& lines) {
    test::LoadedPlugin plugin;
    sim::ScenarioPlayer player(plugin.host);
    std::vector<std::string> said;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            player.playLine(lines[i]);
        } catch (const sim::ScenarioError& error) {
            EXPECT_EQ(error.kind(), sim::ScenarioError::Kind::Unmet) << error.message();
            said.push_back(std::to_string(i + 1) + ": " + error.message());
            said.insert(said.end(), error.details().begin(), error.details().end());
        }
    }
    return said;
}

TEST(Expectations, CheckTheStretchSinceThePreviousExpectLines) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"expect lines in a row check the same stretch",
         {"console toggleQuillmere", "expect toast Quillmere | Quillmere is now disabled!",
          "expect cvar QuillmereEnabled 0", "expect no console queue"},
         {}},
        {"a line played after them starts the next stretch",
         {"console toggleQuillmere", "expect cvar QuillmereEnabled 0", "map Park_P",
          "expect cvar QuillmereEnabled 0"},
         {"4: expected \"cvar QuillmereEnabled 0\" since the previous expect, but the timeline "
          "held instead:",
          "  0.000 > map Park_P"}},
        {"what must not appear is shown where it did",
         {"console toggleQuillmere", "expect no cvar QuillmereEnabled 0"},
         {"2: expected no \"cvar QuillmereEnabled 0\" since the start, but the timeline held it:",
          "  0.000 cvar QuillmereEnabled 0"}},
        {"a played line is a line of the timeline too",
         {"map Park_P", "expect > map Park_P", "wait", "expect no > map Park_P"},
         {}},
        {"an expectation not met moves the stretch on all the same",
         {"console queue", "expect host freeplay on Park_P", "expect host matchmaking", "wait",
          "expect no host matchmaking",
          "expect host no timer is pending: the clock stays at 0.000"},
         {"2: expected \"host freeplay on Park_P\" since the start, but the timeline held instead:",
          "  0.000 > console queue", "  0.000 host matchmaking"}},
        {"the text is the whole line after its kind",
         {"console toggleQuillmere", "expect toast Quillmere | Quillmere is now"},
         {"2: expected \"toast Quillmere | Quillmere is now\" since the start, but the timeline "
          "held instead:",
          "  0.000 > console toggleQuillmere", "  0.000 console QuillmereEnabled 0",
          "  0.000 cvar QuillmereEnabled 0",
          "  0.000 toast Quillmere | Quillmere is now disabled!"}},
        {"expect next checks the line right after the lines played, then after each match",
         {"console leaveMatch", "wait", "expect next console queue",
          "expect next host matchmaking"},
         {}},
        {"expect next after a match is the line right after it, not any later one",
         {"console queue", "expect host matchmaking", "expect next host matchmaking"},
         {"3: expected the next line to be \"host matchmaking\", but the timeline held nothing "
          "more"}},
        {"expect next shows the line that came instead",
         {"console toggleQuillmere", "expect next cvar QuillmereEnabled 0"},
         {"2: expected the next line to be \"cvar QuillmereEnabled 0\", but it was:",
          "  0.000 console QuillmereEnabled 0"}},
        {"the line held a few letters from the one expected is shown",
         {"console queue", "expect host matchmakin"},
         {"2: expected \"host matchmakin\" since the start, but the timeline held instead:",
          "  0.000 > console queue", "  0.000 host matchmaking",
          "  the line held nearest to it: host matchmaking"}},
        // Negative checks are exact: a line a few letters away is another line.
        {"no line is that line, however near another is",
         {"console toggleQuillmere", "expect toast Quillmere | Quillmere is now disabled!",
          "console toggleQuillmere", "expect no toast Quillmere | Quillmere is now disabled!",
          "expect no cvar QuillmereEnabled 0", "expect no console queue"},
         {}},
        {"a line matches as held and as run prints it, escaped",
         {"console trainingMap \"Rev\\xe2\\x80\\xaeersed_P\"",
          "expect cvar trainingMap Rev\xe2\x80\xae"
          "ersed_P",
          "expect cvar trainingMap Rev\\u{202e}ersed_P"},
         {}},
        // The menus' exit is the host console's unreal_command disconnect: the game gets it all
        // the same, so a check that the game got none does not pass in silence.
        {"a line the game gets through the host console is a line the game got",
         {"game online playlist=11 ranked=0", "console launchFreeplayEnabled 0",
          "event match-ended", "expect no game disconnect"},
         {"4: expected no \"game disconnect\" since the start, but the timeline held it sent "
          "through the host console (expect no console unreal_command disconnect checks that way "
          "alone):",
          "  0.000 console unreal_command disconnect"}},
        {"a freeplay on another map is not the freeplay expected not to happen",
         {"console trainingMap Utopia_Dusk_P", "console queue", "console leaveMatch",
          "expect no host freeplay on Utopia_Dawn_P", "expect no host matchmakin"},
         {}},
    };
    for (const auto& [what, lines, said] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(playExpecting(lines), said);
    }
}

// A line naming what the host does not know is a typo, refused at its line with the nearest
// real name, for a test that checks it would check something else and could pass for ever.
TEST(Expectations, RefuseANameTheHostDoesNotKnow) {
    struct Case {
        const char* file;
        const char* said; // what the error begins with, after "t.scenario:LINE: "
    };
    const Case cases[] = {
        {"expect no cvar QuillmereEnabeld 0",
         "1: the host has no variable \"QuillmereEnabeld\" (its variables: QuillmereEnabled, "},
        {"console queue\nexpect no console queu",
         "2: the host console has no command or variable \"queu\" (its words: "},
        {"expect no game disconect",
         "1: the game's console has no command \"disconect\" (it knows: disconnect, start); "
         "did you mean disconnect?"},
        {"expect no > console leaveMach", "1: the host console has no command or variable "
                                          "\"leaveMach\""},
        {"expect no tost Quillmere | x", "1: the timeline line's kind must be one of "},
        {"click enable plugin", "1: the settings page has no check box \"enable plugin\""},
        {"console queueEnabeld 0", "1: the host console has no command or variable "
                                   "\"queueEnabeld\""},
    };
    for (const auto& [file, said] : cases) {
        SCOPED_TRACE(file);
        test::LoadedPlugin plugin;
        sim::ScenarioPlayer player(plugin.host);
        try {
            player.playAll(sim::readScenario(file, "t.scenario"), "t.scenario");
            ADD_FAILURE() << "played";
        } catch (const sim::ScenarioError& error) {
            EXPECT_EQ(error.kind(), sim::ScenarioError::Kind::Refused);
            EXPECT_THAT(error.message(), testing::StartsWith(std::string("t.scenario:") + said));
            EXPECT_THAT(error.message(), testing::HasSubstr("did you mean"));
        }
    }
}

// What exists is played, whatever its answer: a command its plugin took away when unloaded; and
// a word that does not exist reaches the host when it is to answer it.
TEST(Expectations, PlayWhatTheHostKnewOrAnswers) {
    test::LoadedPlugin plugin;
    sim::ScenarioPlayer player(plugin.host);
    player.playAll(sim::readScenario("unload\nconsole leaveMatch\n"
                                     "expect host unknown command \"leaveMatch\"\n",
                                     "t.scenario"),
                   "t.scenario");
    player.playLine("console queueEnabeld 0", sim::UnknownConsoleWords::AnsweredByTheHost);
    player.playLine("expect host unknown command \"queueEnabeld\"; did you mean queueEnabled?");
}

// A long stretch shows its last lines and counts the others.
TEST(Expectations, ShowTheLastLinesOfALongStretch) {
    std::vector<std::string> lines{"expect no host x"};
    for (int i = 1; i <= 25; ++i) {
        lines.push_back("map m" + std::to_string(i));
    }
    lines.emplace_back("expect host x");
    const auto said = playExpecting(lines);
    ASSERT_EQ(said.size(), 22u);
    EXPECT_EQ(said[1], "  (5 earlier lines)");
    EXPECT_EQ(said[2], "  0.000 > map m6");
    EXPECT_EQ(said.back(), "  0.000 > map m25");
}

// An expectation said of a file line carries its kind and lines, so that a run ends as a failed
// test (status 1), not as a file not understood.
TEST(Expectations, KeepTheirKindAndLinesInAFile) {
    test::LoadedPlugin plugin;
    sim::ScenarioPlayer player(plugin.host);
    try {
        player.playAll(sim::readScenario("map a\nexpect host b\n", "t.scenario"), "t.scenario");
        FAIL() << "the expectation was met";
    } catch (const sim::ScenarioError& error) {
        EXPECT_EQ(error.kind(), sim::ScenarioError::Kind::Unmet);
        EXPECT_THAT(error.message(), testing::StartsWith("t.scenario:2: expected \"host b\""));
        EXPECT_THAT(error.details(), testing::ElementsAre("  0.000 > map a"));
    }
}

} // namespace
