// The workbench's own parts, one by one: the window's recorded session, clock and zoom, the match
// its buttons start, the history that shells share, and text made safe for a terminal.
#include "GuiClock.h"
#include "GuiSession.h"
#include "HelpTopics.h"
#include "LineDiff.h"
#include "LineHeights.h"
#include "LoadedPlugin.h"
#include "NextMatch.h"
#include "PanelLayout.h"
#include "SaveQuestion.h"
#include "ShellHistory.h"
#include "ShownLines.h"
#include "TestFolder.h"
#include "TextWrap.h"
#include "TypedLines.h"
#include "WindowZoom.h"
#include "host/Printable.h"
#include "sdk/ConsoleLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

namespace {

using Workbench = test::TestFolder;

// Every line played in the window is kept, with the waits that let the host's clock catch up,
// and reaches the recording at once; a line not understood changes nothing.
TEST_F(Workbench, TheSessionKeepsAndRecordsWhatIsPlayed) {
    test::LoadedPlugin plugin;
    const auto file = folder / "session.scenario";
    workbench::GuiSession session(plugin.host, file);
    session.play("console queueEnabled 0", 0);
    EXPECT_THROW(session.play("bogus", 100), sim::ScenarioError);
    session.clicked("Enable plugin", 250);
    session.catchUp(250);
    session.play("  # a comment plays nothing", 300);
    EXPECT_THAT(session.lines(), testing::ElementsAre("console queueEnabled 0", "wait 0.250",
                                                      "click Enable plugin"));
    EXPECT_EQ(readText(file), session.text());
    EXPECT_THAT(session.text(), testing::EndsWith("\nconsole queueEnabled 0\nwait 0.250\n"
                                                  "click Enable plugin\n"));
    EXPECT_THAT(plugin.world().timeline().lines(),
                testing::Contains("0.250 > click Enable plugin"));
    session.finishRecording();
    EXPECT_THAT(session.recordingFailure(), testing::IsEmpty());
}

// A session kept with its expectations is a test: each line is followed by what it caused, and
// played again from the defaults it passes.
TEST(WorkbenchSession, KeptWithExpectationsReplaysAsAPassingTest) {
    test::LoadedPlugin plugin;
    workbench::GuiSession session(plugin.host, std::nullopt, {},
                                  workbench::GuiSession::Expectations::Kept);
    session.play("console toggleQuillmere", 0);
    session.play("game online playlist=6 ranked=0", 0);
    session.play("map \"\"", 500);
    EXPECT_THAT(session.lines(),
                testing::ElementsAre("console toggleQuillmere", "expect console QuillmereEnabled 0",
                                     "expect cvar QuillmereEnabled 0",
                                     "expect toast Quillmere | Quillmere is now disabled!",
                                     "game online playlist=6 ranked=0", "wait 0.500", "map \"\""));
    EXPECT_THAT(plugin.world().timeline().lines(),
                testing::Contains("0.000 > expect cvar QuillmereEnabled 0"));

    test::LoadedPlugin replay;
    sim::ScenarioPlayer player(replay.host);
    EXPECT_NO_THROW(player.playAll(sim::readScenario(session.text(), "s"), "s"));
    EXPECT_EQ(replay.world().timeline().lines(), plugin.world().timeline().lines());
}

// A click made with the pointer in the window is kept, with expectations, as a typed click
// is: followed by what the page did when it carried the click out.
TEST(WorkbenchSession, AClickWithThePointerIsFollowedByWhatItCaused) {
    test::LoadedPlugin plugin;
    workbench::GuiSession session(plugin.host, std::nullopt, {},
                                  workbench::GuiSession::Expectations::Kept);
    session.clicked("Enable for casual", 0);
    plugin.host.settingsWindow().click("Enable for casual"); // the page, drawn next, carries it out
    session.clickCarriedOut();
    session.clickCarriedOut(); // once only
    EXPECT_THAT(session.lines(),
                testing::ElementsAre("click Enable for casual", "expect cvar casualEnabled 0"));
}

// The window's clock stands still while paused, moves on only forwards, and runs on from where
// it was moved to.
TEST(WorkbenchClock, MovesOnlyForwards) {
    workbench::GuiClock clock(1000, false);
    EXPECT_EQ(clock.now(), 1000);
    clock.moveTo(1500);
    clock.moveTo(1200);
    EXPECT_EQ(clock.now(), 1500);
    clock.resume();
    EXPECT_GE(clock.now(), 1500);
    clock.pause();
    const auto paused = clock.now();
    EXPECT_EQ(clock.now(), paused);
    EXPECT_FALSE(clock.running());
}

// The next match follows each online match as it starts, and freeplay leaves it alone.
// The zoom goes in a browser's steps within its bounds, is kept in its own file as it changes
// (in a folder made for it), and the next window starts from it; a file that holds no zoom
// starts at 100%.
TEST_F(Workbench, TheZoomStepsWithinBoundsAndIsRemembered) {
    using workbench::ZoomStep;
    const auto file = folder / "made" / "window.cfg";
    std::vector<std::string> said;
    const auto note = [&](const std::string& text) { said.push_back(text); };
    workbench::WindowZoom zoom(file, note);
    const std::vector<std::pair<ZoomStep, float>> steps = {
        {ZoomStep::In, 1.1f},   {ZoomStep::In, 1.25f}, {ZoomStep::Reset, 1.0f},
        {ZoomStep::Out, 0.9f},  {ZoomStep::Out, 0.8f}, {ZoomStep::Out, 0.75f},
        {ZoomStep::Out, 0.67f}, {ZoomStep::Out, 0.5f}, {ZoomStep::Out, 0.5f}};
    for (const auto& [step, factor] : steps) {
        zoom.step(step);
        EXPECT_FLOAT_EQ(zoom.factor(), factor);
    }
    for (int i = 0; i < 20; ++i) {
        zoom.step(ZoomStep::In);
    }
    EXPECT_FLOAT_EQ(zoom.factor(), 3.0f);
    EXPECT_EQ(readText(file), "zoom \"300\"\n");
    EXPECT_FLOAT_EQ(workbench::WindowZoom(file, note).factor(), 3.0f);
    writeText(file, "# no zoom here\n");
    EXPECT_FLOAT_EQ(workbench::WindowZoom(file, note).factor(), 1.0f);
    EXPECT_THAT(said, testing::IsEmpty());
}

// A zoom that cannot be kept is said, and the window zooms all the same.
TEST_F(Workbench, AZoomNotRememberedIsSaid) {
    writeText(folder / "plain", "");
    std::vector<std::string> said;
    workbench::WindowZoom zoom(folder / "plain" / "window.cfg",
                               [&](const std::string& text) { said.push_back(text); });
    zoom.step(workbench::ZoomStep::In);
    EXPECT_FLOAT_EQ(zoom.factor(), 1.1f);
    EXPECT_THAT(said,
                testing::ElementsAre(testing::StartsWith("the window's zoom is not remembered: ")));
}

TEST(NextMatch, FollowsTheCurrentOnlineMatch) {
    workbench::NextMatch next;
    sim::GameModel game;
    next.follow(game.game);
    EXPECT_EQ(sim::lineOf(next.start(true)), "game online playlist=11 ranked=1");
    game.startMatch(true, 22, false);
    next.follow(game.game);
    EXPECT_EQ(sim::lineOf(next.start(false)), "game offline playlist=22 ranked=0");
    next.playlist = 3; // typed into the field while the match goes on
    next.follow(game.game);
    EXPECT_EQ(next.playlist, 3);
    game.startFreeplay("Park_P");
    next.follow(game.game);
    EXPECT_EQ(sim::lineOf(next.start(true)), "game online playlist=3 ranked=0");
    game.startMatch(true, 22, false); // the same match again is a change
    next.follow(game.game);
    EXPECT_EQ(next.playlist, 22);
}

// The history keeps the last lines of every shell, oldest first, and reads the line editor's
// own format too.
TEST_F(Workbench, TheHistoryKeepsTheLastLinesOfEveryShell) {
    const auto file = folder / "history";
    workbench::ShellHistory first(file, 3);
    workbench::ShellHistory second(file, 3);
    first.add("map a");
    second.add("map b");
    first.add("map c");
    second.add("map d");
    EXPECT_THAT(first.lines(), testing::ElementsAre("map b", "map c", "map d"));
    writeText(file, "_HiStOrY_V2_\nmap\\040old\\\\one\n");
    EXPECT_THAT(first.lines(), testing::ElementsAre("map old\\one"));
}

// The timeline's index grows with the lines as they come: a frame after one new line looks at
// that line alone, however long the timeline, and the window's own lines keep their place.
TEST(ShownLines, GrowWithTheTimelineAndFollowTheFilter) {
    sim::Millis clock = 0;
    sim::Timeline timeline(clock);
    workbench::ShownLines lines(timeline);
    for (int i = 0; i < 100000; ++i) {
        timeline.record(i % 2 == 0 ? sim::TimelineKind::Host : sim::TimelineKind::Cvar, "x");
    }
    EXPECT_EQ(lines.update(), 100000u);
    EXPECT_EQ(lines.update(), 0u);
    lines.addOwnLine("0.000 error bogus", workbench::ShownLines::kErrorFilter);
    timeline.record(sim::TimelineKind::Toast, "T | M");
    EXPECT_EQ(lines.update(), 2u);
    EXPECT_EQ(lines.size(), 100002u);
    EXPECT_EQ(lines.text(100000), "0.000 error bogus");
    EXPECT_EQ(lines.text(100001), "0.000 toast T | M");

    lines.setShown(workbench::filterOf(sim::TimelineKind::Host), false);
    EXPECT_EQ(lines.size(), 50002u);
    EXPECT_FALSE(lines.showsAll());
    lines.setShown(workbench::ShownLines::kErrorFilter, false);
    EXPECT_EQ(lines.text(lines.size() - 1), "0.000 toast T | M");
    EXPECT_EQ(lines.filterOf(0), workbench::filterOf(sim::TimelineKind::Cvar));
}

// A byte that is not UTF-8 (a map name from a file saved in a code page) is shown as the console
// shows it, and what follows it is shown too.
TEST(ShownLines, ShowTextAsTheConsoleDoes) {
    sim::Millis clock = 0;
    sim::Timeline timeline(clock);
    workbench::ShownLines lines(timeline);
    timeline.record(sim::TimelineKind::Host, "freeplay on Caf\xe9_P");
    lines.update();
    EXPECT_EQ(lines.text(0), "0.000 host freeplay on Caf\\xe9_P");
}

// Wrapped lines are measured once each: a new line alone when one arrives, all of them when the
// width or the listing changes; and the line at a height is the one that reaches below it.
TEST(LineHeights, MeasureEachLineOnceInALayout) {
    workbench::LineHeights heights;
    std::size_t measured = 0;
    const auto tall = [&](std::size_t line) {
        ++measured;
        return line == 1 ? 30.0f : 10.0f; // the second line wraps to three rows
    };
    const workbench::LineHeights::Layout wide{500.0f, nullptr, 10.0f, 0};
    heights.update(3, wide, 2.0f, tall);
    EXPECT_EQ(heights.total(), 56.0f);
    heights.update(4, wide, 2.0f, tall);
    EXPECT_EQ(measured, 4u);
    EXPECT_EQ(heights.top(3), 56.0f);
    const std::pair<float, std::size_t> cases[] = {{0.0f, 0},  {11.9f, 0}, {12.0f, 1}, {43.9f, 1},
                                                   {44.0f, 2}, {67.9f, 3}, {68.0f, 4}};
    for (const auto& [y, line] : cases) {
        EXPECT_EQ(heights.lineAt(y), line) << y;
    }
    heights.update(4, {400.0f, nullptr, 10.0f, 0}, 2.0f, tall);
    heights.update(4, {400.0f, nullptr, 10.0f, 1}, 2.0f, tall);
    EXPECT_EQ(measured, 12u);
    heights.update(2, {400.0f, nullptr, 10.0f, 1}, 2.0f, tall); // fewer lines: a new listing
    EXPECT_EQ(heights.total(), 44.0f);
}

// A value written into a console line reads back as it was.
TEST(ConsoleLine, AQuotedValueReadsBackAsItWas) {
    for (const std::string value : {"1", "", " padded ", "two words", "\"quoted\"", "a\"b"}) {
        EXPECT_EQ(sim::unquoteValue(sim::quoteValue(value)), value) << value;
    }
}

// Saved values are the variables' own from their registration on, and a session started from
// them begins with the lines that set them, kept but not played: replayed from the defaults, it
// reaches the same values, a value holding a line break included.
TEST_F(Workbench, ASessionStartsWithTheSavedValuesAndReplaysToThem) {
    writeText(folder / "config.cfg",
              "queueEnabled \"0\"\ncasualEnabled \"1\"\ntrainingMap \"Two\\x0ALines_P\"\n");
    sim::PluginHost host(test::kModulePath, {});
    host.settings().useSettingsFile(folder / "config.cfg");
    host.load();
    EXPECT_EQ(host.world().console().variables().find("queueEnabled")->value, "0");
    EXPECT_THAT(host.world().timeline().lines(), testing::IsEmpty());
    const workbench::GuiSession session(host, std::nullopt, host.settings().valuesFromTheFile());
    EXPECT_THAT(session.lines(), testing::ElementsAre("console trainingMap \"Two\\x0ALines_P\"",
                                                      "console queueEnabled \"0\""));

    test::LoadedPlugin replay;
    sim::ScenarioPlayer(replay.host).playAll(sim::readScenario(session.text(), "s"), "s");
    EXPECT_EQ(replay.world().console().variables().find("trainingMap")->value, "Two\nLines_P");
    EXPECT_EQ(replay.world().console().variables().find("queueEnabled")->value, "0");
}

// A console variable or command typed as at the framework's console is answered with the
// console line it means; an unknown word still gets the list of instructions.
TEST(TypedLines, AConsoleWordAloneIsAnsweredWithItsConsoleLine) {
    const std::vector<std::string> consoleWords{"queueEnabled", "leaveMatch"};
    const std::pair<const char*, const char*> lines[] = {
        {"queueEnabled 0", "queueEnabled is a word of the host console, and a line for the "
                           "console starts with console: console queueEnabled 0"},
        {"  leaveMatch ", "console leaveMatch"},
        {"queueEnable 0", "unknown instruction \"queueEnable\""},
    };
    for (const auto& [line, answer] : lines) {
        const auto typed = workbench::readTypedLine(line, consoleWords);
        EXPECT_EQ(typed.kind, workbench::TypedLine::Kind::Refused) << line;
        EXPECT_THAT(typed.text, testing::HasSubstr(answer)) << line;
    }
}

// Each of the window's three layouts is chosen where it is the one that fits: the page and the
// Game panel side by side, the page on top of the panel and the timeline, or the three stacked.
TEST(PanelLayout, EachLayoutIsChosenWhereItFits) {
    const workbench::PanelRoom room{500.0f, 300.0f, 400.0f, 250.0f, 300.0f};
    const std::pair<float, workbench::PanelLayout> widths[] = {
        {1200.0f, workbench::PanelLayout::Beside},   {900.0f, workbench::PanelLayout::Beside},
        {899.0f, workbench::PanelLayout::PageOnTop}, {700.0f, workbench::PanelLayout::PageOnTop},
        {699.0f, workbench::PanelLayout::Stacked},   {320.0f, workbench::PanelLayout::Stacked},
    };
    for (const auto& [width, layout] : widths) {
        const auto places = workbench::placePanels(width, 600.0f, room);
        EXPECT_EQ(places.layout, layout)
            << "expected another layout for a window " << width << " pixels wide";
        // Whatever the layout, the panels cover the window and none overlaps another.
        const float covered = places.page.width * places.page.height +
                              places.game.width * places.game.height +
                              places.timeline.width * places.timeline.height;
        EXPECT_FLOAT_EQ(covered, width * 600.0f) << width;
        EXPECT_GE(places.timeline.y, places.page.y + places.page.height) << width;
    }
}

// What is shown escapes every character a terminal may take as a command (C0, DEL, C1) or that
// turns the text after it around (bidirectional embeddings, overrides, isolates), and nothing
// else: letters of any script, tabs and the no-break space stay as they are.
// Help laid out a line an option wraps under what each line says, a paragraph under its start,
// and what says too little beside a wide name goes under the name.
TEST(HelpText, WrapsUnderWhatEachLineSays) {
    const std::pair<const char*, const char*> cases[] = {
        {"  --config PATH   keep the settings in this file and save every change\n",
         "  --config PATH   keep the settings in this\n"
         "                  file and save every change\n"},
        {"The settings page, the timeline and the game's controls in a window\n\n",
         "The settings page, the timeline and the\n"
         "game's controls in a window\n\n"},
        {"  --a-very-long-option-name FILE  what it does\n", "  --a-very-long-option-name FILE\n"
                                                             "        what it does\n"},
        {"  -h,--help   short", "  -h,--help   short\n"},
        // A line as wide as the width fits; one column more wraps.
        {"12345678901234567890 12345678901234567890 12\n",
         "12345678901234567890 12345678901234567890 12\n"},
        {"12345678901234567890 12345678901234567890 123\n",
         "12345678901234567890 12345678901234567890\n123\n"},
    };
    for (const auto& [text, wrapped] : cases) {
        EXPECT_EQ(workbench::wrapHangingLines(text, 44), wrapped) << text;
    }
}

// help console shows each value as a console line takes it back: an inner quote escaped.
TEST(HelpText, ShowsValuesQuotedAsTheConsoleTakesThem) {
    test::LoadedPlugin plugin;
    plugin.play({"console trainingMap \"a\\\"b\""});
    const auto help = workbench::topicHelp("console", plugin.host, {});
    ASSERT_TRUE(help);
    EXPECT_THAT(*help, testing::Contains(testing::AllOf(
                           testing::HasSubstr("trainingMap"),
                           testing::HasSubstr("\"a\\\"b\" (default \"EuroStadium_Night_P\")"))));
}

TEST(Printable, EscapesWhatATerminalTakesAsACommand) {
    const std::pair<std::string, std::string> cases[] = {
        {"map \xce\xa9\xce\xbc \xe6\x97\xa5\xe6\x9c\xac\t\xc2\xa0",
         "map \xce\xa9\xce\xbc \xe6\x97\xa5\xe6\x9c\xac\t\xc2\xa0"},
        {"\x1b[31m\x07", "\\x1b[31m\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f", "\\x7f"},
        {"A\xc2\x9b"
         "31m",
         "A\\u{9b}31m"},
        {"\xc2\x80\xc2\x9f", "\\u{80}\\u{9f}"},
        {"\xe2\x80\xaa\xe2\x80\xae", "\\u{202a}\\u{202e}"},
        {"\xe2\x81\xa6\xe2\x81\xa9", "\\u{2066}\\u{2069}"},
        {"\xff\xc2", "\\xff\\xc2"},
        {"\xe2\x80\xa9", "\xe2\x80\xa9"},
        {"\xef\xbf\xbe\xef\xbf\xbf\xef\xbf\xbd",
         "\\u{fffe}\\u{ffff}\xef\xbf\xbd"}, // XML holds neither
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(sim::printable(text), shown);
    }
}

// A timeline that differs shows as a unified diff: the fewest changes, three lines around each,
// changes near each other in one hunk.
TEST(LineDiff, ShowsTheFewestChangesWithTheirContext) {
    using Lines = std::vector<std::string>;
    const Lines ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const auto with = [&](std::size_t at, const std::string& line) {
        Lines lines = ten;
        lines[at] = line;
        return lines;
    };
    struct Case {
        const char* what;
        Lines from, to, shown;
    };
    const Case cases[] = {
        {"the same", ten, ten, {}},
        {"a line changed",
         ten,
         with(5, "x"),
         {"@@ -3,7 +3,7 @@", " 3", " 4", " 5", "-6", "+x", " 7", " 8", " 9"}},
        {"lines added at the end",
         {"1", "2"},
         {"1", "2", "3"},
         {"@@ -1,2 +1,3 @@", " 1", " 2", "+3"}},
        {"to nothing", {"1"}, {}, {"@@ -1,1 +0,0 @@", "-1"}},
        {"from nothing", {}, {"1"}, {"@@ -0,0 +1,1 @@", "+1"}},
        {"a line left out in the middle keeps those after it",
         {"a", "b", "c", "d"},
         {"a", "c", "d"},
         {"@@ -1,4 +1,3 @@", " a", "-b", " c", " d"}},
        {"changes far apart, two hunks",
         with(0, "x"),
         [&] {
             Lines lines = with(0, "x");
             lines[0] = "1";
             lines[9] = "y";
             return lines;
         }(),
         {"@@ -1,4 +1,4 @@", "-x", "+1", " 2", " 3", " 4", "@@ -7,4 +7,4 @@", " 7", " 8", " 9",
          "-10", "+y"}},
    };
    for (const auto& [what, from, to, shown] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(workbench::unifiedDiff(from, to), shown);
    }
}

// Stretches too large to compare within bounded memory still show every line once.
TEST(LineDiff, ShowsALargeRewriteAsRemovedThenAdded) {
    std::vector<std::string> from;
    std::vector<std::string> to;
    for (int i = 0; i < 3000; ++i) {
        from.push_back("a" + std::to_string(i));
        to.push_back("b" + std::to_string(i));
    }
    const auto shown = workbench::unifiedDiff(from, to);
    ASSERT_EQ(shown.size(), 6001u);
    EXPECT_EQ(shown[0], "@@ -1,3000 +1,3000 @@");
    EXPECT_EQ(shown[1], "-a0");
    EXPECT_EQ(shown[3001], "+b0");
}

// The question before a file is replaced names it by its full path, and a long one wraps within
// an 800x600 window instead of running off its edge.
TEST_F(Workbench, TheReplaceQuestionFitsTheWindow) {
    auto deep = folder;
    for (int i = 0; i < 6; ++i) {
        deep /= "a folder with a rather long name to make the path long";
    }
    std::filesystem::create_directories(deep);
    writeText(deep / "timeline.txt", "precious\n");
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    workbench::ControlMap controls;
    workbench::SaveQuestion question(controls, [](const std::string&, bool) {});
    for (int frame = 0; frame < 3; ++frame) {
        ImGui::NewFrame();
        ImGui::Begin("window");
        if (frame == 0) {
            question.save(deep / "timeline.txt", "new", "the timeline");
        }
        question.draw();
        ImGui::End();
        ImGui::Render();
    }
    const ImGuiWindow* asked = ImGui::FindWindowByName("Replace the file?");
    ASSERT_NE(asked, nullptr);
    EXPECT_GE(asked->Pos.x, 0.0f);
    EXPECT_LE(asked->Pos.x + asked->Size.x, 800.0f);
    // Its text is within it, not cut at its edge.
    EXPECT_LE(asked->ContentSize.x + 2 * ImGui::GetStyle().WindowPadding.x, asked->Size.x);
    ImGui::DestroyContext(context);
}

} // namespace
