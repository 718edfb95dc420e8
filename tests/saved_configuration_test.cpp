// The host's saved settings: the file's format, its atomic rewrite, damaged files, and the
// values reaching the plugin.
#include "LoadedPlugin.h"
#include "TestFolder.h"
#include "sdk/SavedConfiguration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class SavedConfigurationTest : public test::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        file = folder / "config.cfg";
    }

    void writeFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> filesInFolder() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path file;
};

TEST_F(SavedConfigurationTest, ValuesSurviveTheRoundTripWhateverTheirText) {
    const std::pair<const char*, const char*> values[] = {
        {"plain", "1"},
        {"empty", ""},
        {"spaces", "  two  words "},
        {"quotes", "say \"hi\""},
        {"backslash", "C:\\maps\\"},
        {"utf8", "Stade \xC3\xA9t\xC3\xA9_P"},
    };
    {
        sim::SavedConfiguration configuration(file);
        for (const auto& [name, value] : values) {
            configuration.store(name, value);
        }
    }
    const sim::SavedConfiguration reread(file);
    EXPECT_THAT(reread.warnings(), testing::IsEmpty());
    for (const auto& [name, value] : values) {
        EXPECT_EQ(reread.valueOf(name), value) << name;
    }
    EXPECT_THAT(readFile(file), testing::HasSubstr("quotes \"say \\\"hi\\\"\"\n"));
}

// Each change writes a new file and renames it over the old one: no temporary is left, and
// the old file's other values are all in the new one.
TEST_F(SavedConfigurationTest, EveryChangeReplacesTheWholeFile) {
    sim::SavedConfiguration configuration(file);
    configuration.store("a", "1");
    configuration.store("b", "2");
    configuration.store("a", "3");
    EXPECT_EQ(readFile(file), "a \"3\"\nb \"2\"\n");
    EXPECT_THAT(filesInFolder(), testing::ElementsAre("config.cfg"));
}

TEST_F(SavedConfigurationTest, ADamagedFileKeepsItsGoodLinesAndIsKeptBeside) {
    struct Damage {
        std::string line;
        const char* warning;
    };
    const Damage damages[] = {
        {"queueEnabled 0", "must be followed by one space and a value in double quotes"},
        {"queueEnabled \"0", "closing quote is missing"},
        {"queueEnabled \"0\" extra", "something after the closing quote"},
        {"queueEnabled \"a\\b\"", "a backslash must escape a quote or a backslash"},
        {"\"queueEnabled\" \"0\"", "must start with a variable's name"},
        {"queueEnabled \"\x01\x02\xff\"", "a control character in the value"},
        {std::string("queueEnabled \"0\0\"", 17), "a control character"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(testing::PrintToString(damage.line));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string text =
            "casualEnabled \"0\"\n" + damage.line + "\r\n\ntrainingMap \"Park_P\"\n";
        writeFile(file, text);
        const sim::SavedConfiguration configuration(file);
        EXPECT_EQ(configuration.valueOf("casualEnabled"), "0");
        EXPECT_EQ(configuration.valueOf("trainingMap"), "Park_P");
        EXPECT_EQ(configuration.valueOf("queueEnabled"), std::nullopt);
        ASSERT_EQ(configuration.warnings().size(), 2u);
        EXPECT_THAT(configuration.warnings()[0], testing::StartsWith(file.string() + ":2: "));
        EXPECT_THAT(configuration.warnings()[0], testing::HasSubstr(damage.warning));
        EXPECT_THAT(configuration.warnings()[1], testing::HasSubstr("config.cfg.damaged"));
        EXPECT_EQ(readFile(folder / "config.cfg.damaged"), text);
        EXPECT_EQ(readFile(file), "casualEnabled \"0\"\ntrainingMap \"Park_P\"\n");
    }
}

TEST_F(SavedConfigurationTest, AnEarlierDamagedFileIsNotOverwritten) {
    writeFile(folder / "config.cfg.damaged", "first");
    writeFile(file, "junk\n");
    const sim::SavedConfiguration configuration(file);
    EXPECT_EQ(readFile(folder / "config.cfg.damaged"), "first");
    EXPECT_EQ(readFile(folder / "config.cfg.damaged.2"), "junk\n");
}

// Saved values apply as the plugin registers its variables, and its changes are saved.
TEST_F(SavedConfigurationTest, TheHostAppliesAndSavesThePluginsSettings) {
    writeFile(file, "queueEnabled \"0\"\nunknownSetting \"5\"\n");
    {
        sim::PluginHost host(test::kModulePath, {});
        host.world().useConfiguration(file);
        host.load();
        EXPECT_EQ(host.world().variables().find("queueEnabled")->value, "0");
        host.world().typeConsoleLine("toggleQuillmere");
    }
    EXPECT_EQ(readFile(file), "QuillmereEnabled \"0\"\nqueueEnabled \"0\"\nunknownSetting \"5\"\n");
}

TEST_F(SavedConfigurationTest, AWarningReachesTheTimeline) {
    writeFile(file, "nonsense\n");
    sim::PluginHost host(test::kModulePath, {});
    host.world().useConfiguration(file);
    EXPECT_THAT(host.world().timeline().lines(),
                testing::ElementsAre(testing::HasSubstr("host warning: " + file.string() + ":1: "),
                                     testing::HasSubstr("the damaged file is kept as")));
}

} // namespace
