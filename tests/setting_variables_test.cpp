// The load sequence's registrations, the ten settings' defaults and their bindings.
#include "LoadedPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::LoadedPlugin;

// Builds the exact journal entry expected for one setting. Only the name and default vary, so a
// setting registered with a range, or without save=1, no longer matches. For example, queueEnabled
// with default 1 gives registerCvar queueEnabled "1" "" followed by the fixed flags.
std::string registration(const std::string& name, const std::string& defaultValue) {
    return "registerCvar " + name + " \"" + defaultValue +
           "\" \"\" searchable=1 hasMin=0 min=0 hasMax=0 max=0 save=1";
}

// ElementsAre compares the whole journal, so an extra, missing or swapped entry fails as surely as
// a wrong one. Each bindTo has to come straight after the registration of its own variable, and
// the hooks after the last binding.
TEST(LoadSequence, RegistersCommandsThenSettingsThenHooksInOrder) {
    sim::PluginHost host(test::kModulePath, {});
    host.load();
    EXPECT_THAT(host.world().journal().entries(),
                testing::ElementsAre(
                    "registerNotifier toggleQuillmere \"\" 0", "registerNotifier leaveMatch \"\" 0",
                    registration("QuillmereEnabled", "1"), "bindTo QuillmereEnabled bool",
                    registration("trainingMap", "EuroStadium_Night_P"), "bindTo trainingMap text",
                    registration("delayLeaveEnabled", "0"), "bindTo delayLeaveEnabled bool",
                    registration("casualEnabled", "1"), "bindTo casualEnabled bool",
                    registration("queueEnabled", "1"), "bindTo queueEnabled bool",
                    registration("launchFreeplayEnabled", "1"), "bindTo launchFreeplayEnabled bool",
                    registration("tournamentsEnabled", "1"), "bindTo tournamentsEnabled bool",
                    registration("privateEnabled", "0"), "bindTo privateEnabled bool",
                    registration("manualQueueEnabled", "1"), "bindTo manualQueueEnabled bool",
                    registration("manualLaunchFreeplayEnabled", "1"),
                    "bindTo manualLaunchFreeplayEnabled bool",
                    "HookEvent Function TAGame.GameEvent_Soccar_TA.EventMatchEnded",
                    "HookEvent Function TAGame.GameEvent_TA.OnCanVoteForfeitChanged",
                    "HookEvent Function TAGame.Car_Freeplay_TA.HandleAllAssetsLoaded",
                    "HookEvent Function TAGame.GameEvent_Soccar_TA.Destroyed"));
}

// Each variable starts at its default, and so does the value the plugin reads through it.
TEST(SettingDefaults, VariablesAndBoundValuesStartAtTheirDefaults) {
    LoadedPlugin plugin;
    // Only the settings bound as bool are listed; trainingMap is bound as text and is checked
    // after the loop.
    const std::pair<const char*, const char*> defaults[] = {
        {"QuillmereEnabled", "1"},
        {"delayLeaveEnabled", "0"},
        {"casualEnabled", "1"},
        {"queueEnabled", "1"},
        {"launchFreeplayEnabled", "1"},
        {"tournamentsEnabled", "1"},
        {"privateEnabled", "0"},
        {"manualQueueEnabled", "1"},
        {"manualLaunchFreeplayEnabled", "1"},
    };
    for (const auto& [name, value] : defaults) {
        SCOPED_TRACE(name);
        const auto* variable = plugin.world().console().variables().find(name);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->value, value);
        // Stops the test here unless there is exactly one binding, since front() on an empty
        // container is undefined.
        ASSERT_EQ(variable->boolBindings.size(), 1u);
        // The expected bool comes from the default's text: "1" gives true and "0" gives false.
        // Wrapping it in std::string compares characters, not pointers.
        EXPECT_EQ(*variable->boolBindings.front().value, std::string(value) == "1");
    }
    const auto* map = plugin.world().console().variables().find("trainingMap");
    ASSERT_EQ(map->textBindings.size(), 1u);
    EXPECT_EQ(*map->textBindings.front().value, "EuroStadium_Night_P");
    // Nine bool settings plus trainingMap make ten, so a newly registered setting fails here until
    // the count is updated.
    EXPECT_EQ(plugin.world().console().variables().inOrder().size(), 10u);
}

// Values the host kept from an earlier load reach the new plugin through its bindings; the
// host lets go of the old plugin's values when it unloads it.
TEST(SettingBindings, AReloadedPluginReadsTheValuesTheHostKept) {
    LoadedPlugin plugin;
    // The value is changed away from its default of 1 before the unload, so a reload that fell
    // back to the default could be told from one that kept 0.
    plugin.play({"console queueEnabled 0", "unload"});
    EXPECT_TRUE(plugin.world().console().variables().find("queueEnabled")->boolBindings.empty());
    plugin.play({"load", "game online playlist=11 ranked=1"});
    // Exactly one binding shows that the reloaded plugin bound itself again and that nothing of
    // the old one came back.
    EXPECT_EQ(plugin.world().console().variables().find("queueEnabled")->boolBindings.size(), 1u);
    // play returns only the lines its own steps produce, so this looks at the match end alone:
    // with queueEnabled kept at 0, none may mention a queue.
    EXPECT_THAT(plugin.play({"event match-ended"}),
                testing::Not(testing::Contains(testing::HasSubstr("queue"))));
}

// What the host reads as on and off: a decimal number other than zero is on, blanks around it
// allowed (a quoted value keeps its blanks); anything else is off.
TEST(SettingBindings, TheHostReadsValuesAsNumbers) {
    // The escaped quotes are part of the console line, which is how an empty value or one with
    // blanks gets through. The whole value must be a finite number: 1x, 1 2 and the overflowing
    // 1e999 all count as off.
    const std::pair<const char*, bool> values[] = {
        {"1", true},    {"0", false},     {"2", true},      {"-1", true},   {"0.5", true},
        {"0.0", false}, {"yes", false},   {"\"\"", false},  {"1x", false},  {"nan", false},
        {"+1", true},   {"\" 1\"", true}, {"\"1 \"", true}, {"1.0", true},  {"1e3", true},
        {"+0", false},  {"-0", false},    {"0x1", false},   {"inf", false}, {"1e999", false},
        {"+-1", false}, {"++1", false},   {"1 2", false},
    };
    for (const auto& [text, on] : values) {
        SCOPED_TRACE(text);
        // A new plugin for each row starts again from the default, so no row sees the value set by
        // the one before.
        LoadedPlugin plugin;
        plugin.play({std::string("console QuillmereEnabled ") + text});
        const auto* variable = plugin.world().console().variables().find("QuillmereEnabled");
        // Reads through the binding, so the check is on the bool the plugin sees and not on the
        // stored text.
        EXPECT_EQ(*variable->boolBindings.front().value, on);
    }
}

} // namespace
