// The plugin's settings page, drawn by the host's Dear ImGui and clicked through its input.
#include "LoadedPlugin.h"
#include "ManualHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::LoadedPlugin;

const char* const kSeparator = "--------------------------------";
const char* const kKeyBindingNote =
    "Settings for leaving/queueing using keybind (bind \"leaveMatch\")";

TEST(SettingsPanel, ShowsItsRowsInOrderWithTheVariablesValues) {
    LoadedPlugin plugin;
    EXPECT_EQ(plugin.host.settingsWindow().title(), "Quillmere");
    // Dear ImGui's log puts an empty line after a separator that a check box follows.
    EXPECT_EQ(plugin.host.settingsWindow().drawFrameText(),
              std::string("[x] Enable plugin\n") + kSeparator +
                  "\n\n"
                  "[x] Enable auto queue\n"
                  "[x] Launch freeplay on game end\n"
                  "[ ] Delay leave in order for MMR to update (goal replays will play at the end "
                  "of matches)\n" +
                  kSeparator +
                  "\n\n"
                  "[x] Enable for casual\n"
                  "[x] Enable for tournaments\n"
                  "[ ] Enable for private matches and custom tournaments\n" +
                  kSeparator + "\n" + kKeyBindingNote +
                  "\n"
                  "[x] Enable queueing when leaving using keybind\n"
                  "[x] launch freeplay when leaving using keybind");
}

// A click writes its own variable once, with the flipped value; the bound value follows.
TEST(SettingsPanel, AClickWritesItsVariableOnce) {
    const std::pair<const char*, const char*> boxes[] = {
        {"Enable plugin", "setValue QuillmereEnabled 0"},
        {"Enable auto queue", "setValue queueEnabled 0"},
        {"Launch freeplay on game end", "setValue launchFreeplayEnabled 0"},
        {"Delay leave in order for MMR to update (goal replays will play at the end of matches)",
         "setValue delayLeaveEnabled 1"},
        {"Enable for casual", "setValue casualEnabled 0"},
        {"Enable for tournaments", "setValue tournamentsEnabled 0"},
        {"Enable for private matches and custom tournaments", "setValue privateEnabled 1"},
        {"Enable queueing when leaving using keybind", "setValue manualQueueEnabled 0"},
        {"launch freeplay when leaving using keybind", "setValue manualLaunchFreeplayEnabled 0"},
    };
    for (const auto& [label, write] : boxes) {
        SCOPED_TRACE(label);
        LoadedPlugin plugin;
        const auto lines = plugin.play({std::string("click ") + label});
        const auto writes = plugin.takeJournal();
        EXPECT_THAT(writes, testing::Contains(testing::StartsWith("setValue")).Times(1));
        EXPECT_THAT(writes, testing::Contains(write));
        const std::string variable = std::string(write).substr(9);
        EXPECT_THAT(lines, testing::ElementsAre("0.000 cvar " + variable));
    }
}

TEST(SettingsPanel, FramesWithoutAClickWriteNothing) {
    LoadedPlugin plugin;
    for (int frame = 0; frame < 3; ++frame) {
        plugin.host.settingsWindow().drawFrame();
    }
    EXPECT_THAT(plugin.takeJournal(),
                testing::Not(testing::Contains(testing::StartsWith("setValue"))));
}

// A click shows in the next frame, read back from the variable; a click on the clicked box
// turns it back.
TEST(SettingsPanel, AClickedBoxShowsTheNewValueAndClicksBack) {
    LoadedPlugin plugin;
    plugin.play({"click Enable plugin"});
    EXPECT_THAT(plugin.host.settingsWindow().drawFrameText(),
                testing::StartsWith("[ ] Enable plugin"));
    EXPECT_THAT(plugin.play({"click Enable plugin"}),
                testing::ElementsAre("0.000 cvar QuillmereEnabled 1"));
}

// A click on a check box the page does not have is a mistake in the line, refused with the
// page's labels before anything is shown; a click with no page shown is the host's to answer.
TEST(SettingsPanel, AClickOnNothingSaysSo) {
    LoadedPlugin plugin;
    EXPECT_THAT([&] { plugin.play({"click Enable ranked"}); },
                testing::ThrowsMessage<sim::ScenarioError>(testing::StartsWith(
                    "the settings page has no check box \"Enable ranked\" (its check boxes: "
                    "Enable plugin, Enable auto queue,")));
    EXPECT_THAT([&] { plugin.play({"click enable plugin"}); },
                testing::ThrowsMessage<sim::ScenarioError>(
                    testing::EndsWith("keybind); did you mean Enable plugin?")));
    EXPECT_THAT(plugin.world().timeline().lines(), testing::IsEmpty());
    EXPECT_THAT(
        plugin.play({"unload", "click Enable plugin"}),
        testing::ElementsAre("0.000 host no settings page to click on: the plugin is not loaded"));
}

// Before its variables exist the page shows only its separators, the note and the space.
TEST(SettingsPanel, MissingVariablesLeaveTheirRowsOut) {
    test::ManualHost host;
    sim::SettingsWindow window;
    auto plugin = *host.getPlugin();
    plugin->cvarManagerRef = host.newManager();
    auto* page = dynamic_cast<Brenwicke::Plugin::PluginSettingsWindow*>(plugin.get());
    ASSERT_NE(page, nullptr);
    window.attach(*page);
    EXPECT_EQ(window.drawFrameText(), std::string(kSeparator) + "\n" + kSeparator + "\n" +
                                          kSeparator + "\n" + kKeyBindingNote);
    window.detach();
    plugin.reset();
    host.deleteMe();
}

// A host that draws before it binds a context gets nothing drawn, not a crash.
TEST(SettingsPanel, DrawsNothingBeforeAContextIsBound) {
    test::ManualHost host;
    auto plugin = *host.getPlugin();
    plugin->cvarManagerRef = host.newManager();
    auto* page = dynamic_cast<Brenwicke::Plugin::PluginSettingsWindow*>(plugin.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->panelTitle(), "Quillmere");
    page->drawSettingsPanel();
    EXPECT_THAT(host.world.journal().entries(), testing::IsEmpty());
    plugin.reset();
    host.deleteMe();
}

} // namespace
