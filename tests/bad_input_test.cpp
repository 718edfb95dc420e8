// Outside text at its worst, each with its stated outcome: values, console lines and map names.
#include "LoadedPlugin.h"
#include "TimelineLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::kFreeplayOptions;
using test::LoadedPlugin;

const std::string kMegabyte(1 << 20, 'x');

// A value is kept as typed (without surrounding blanks or quotes), and anything but a number
// other than zero reads as off: the plugin then stays in the match.
TEST(BadInput, OddValuesAreKeptAndReadAsOff) {
    const std::string values[] = {"abc", "\"\"", kMegabyte, "\xff\xfe\xc3", "1 2", "0x10", "1e999"};
    for (const auto& value : values) {
        SCOPED_TRACE(value.substr(0, 16));
        LoadedPlugin plugin;
        plugin.world().typeConsoleLine("QuillmereEnabled " + value);
        const auto* variable = plugin.world().console().variables().find("QuillmereEnabled");
        EXPECT_EQ(variable->value, value == "\"\"" ? "" : value);
        EXPECT_FALSE(*variable->boolBindings.front().value);
        EXPECT_THAT(plugin.play({"game online playlist=11 ranked=1", "event match-ended"}),
                    testing::Not(testing::Contains(testing::HasSubstr(" game "))));
    }
}

// Whatever the training map's text, the launch passes it on unchanged, as one line.
TEST(BadInput, OddTrainingMapsArePassedOnUnchanged) {
    const std::string maps[] = {kMegabyte,  "two words", "a?b=c", "Stade \xc3\xa9t\xc3\xa9",
                                "\xff\xfe", "tab\there"};
    for (const auto& map : maps) {
        SCOPED_TRACE(map.substr(0, 16));
        LoadedPlugin plugin;
        plugin.world().typeConsoleLine("manualQueueEnabled 0");
        plugin.world().typeConsoleLine("trainingMap \"" + map + "\"");
        const auto lines = plugin.play({"console leaveMatch"});
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "0.000 game start " + map + std::string(kFreeplayOptions));
    }
}

// Console lines the host cannot make sense of get an answer or nothing, never a crash.
TEST(BadInput, OddConsoleLinesAreAnswered) {
    const std::pair<std::string, std::vector<std::string>> lines[] = {
        {"", {}},
        {" \t \r", {}},
        {"\"unclosed quote", {"0.000 host unknown command \"\"unclosed\""}},
        // A value is read as the settings file reads it: what it cannot read sets nothing.
        {"queueEnabled \"unclosed",
         {"0.000 host queueEnabled is not set: the value's closing quote is missing"}},
        {"queueEnabled \x01\x02\x7f",
         {"0.000 host queueEnabled is not set: a control character in the value (write it as "
          "\\x and two hex digits inside double quotes)"}},
        {"leaveMatch \"a b",
         {"0.000 game start EuroStadium_Night_P" + std::string(kFreeplayOptions),
          "0.000 host freeplay on EuroStadium_Night_P", "0.100 console queue",
          "0.100 host matchmaking"}},
        {kMegabyte, {"0.000 host unknown command \"" + kMegabyte + "\""}},
    };
    for (const auto& [line, expected] : lines) {
        SCOPED_TRACE(line.substr(0, 16));
        LoadedPlugin plugin;
        const auto before = plugin.world().timeline().size();
        plugin.world().typeConsoleLine(line);
        plugin.world().runOutTimers();
        EXPECT_THAT(sim::linesOf(plugin.world().timeline().entriesSince(before)),
                    testing::ElementsAreArray(expected));
    }
}

} // namespace
