// The host's saved settings: the file's format, its atomic rewrite, damaged files, and the
// values reaching the plugin.
#include "LoadedPlugin.h"
#include "TestFolder.h"
#include "sdk/SavedConfiguration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Gives each test the path config.cfg in the test's folder without creating the file, so a test
// that writes nothing starts without saved settings. The helpers read and write raw bytes, which
// lets tests compare whole files exactly.
class SavedConfigurationTest : public test::TestFolder {
protected:
    void SetUp() override {
        // The base must run first, since the path is built from its folder.
        TestFolder::SetUp();
        file = folder / "config.cfg";
    }

    // Binary mode keeps "\n" and "\r\n" as given on Windows too. The temporary stream closes at
    // the end of the statement, so the text is in the file before the caller goes on.
    void writeFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, just like an empty file.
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

// The values include characters the format itself uses. In the backslash case the text ends in a
// backslash, which would escape the closing quote if it were written undoubled.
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
        // The block destroys the writing object before the file is reread, so the values checked
        // below come from the file and not from memory.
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
    // A second store of a name replaces its line: the file ends with one "a" line holding 3, still
    // ahead of "b".
    configuration.store("a", "3");
    EXPECT_EQ(readFile(file), "a \"3\"\nb \"2\"\n");
    EXPECT_THAT(filesInFolder(), testing::ElementsAre("config.cfg"));
}

// Puts one bad line between two good ones and expects the good values to load, the original bytes
// to be copied aside and the file to be rewritten without the bad line. Constructing the object is
// enough to cause all this; nothing is stored.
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
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(testing::PrintToString(damage.line));
        // Each case needs an empty folder, because a copy left by the case before would push the
        // next one to another name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string text =
            "casualEnabled \"0\"\n" + damage.line + "\r\n\ntrainingMap \"Park_P\"\n";
        writeFile(file, text);
        const sim::SavedConfiguration configuration(file);
        EXPECT_EQ(configuration.valueOf("casualEnabled"), "0");
        EXPECT_EQ(configuration.valueOf("trainingMap"), "Park_P");
        // A damaged line sets nothing at all, even where a value could be guessed, as in an
        // unclosed "0.
        EXPECT_EQ(configuration.valueOf("queueEnabled"), std::nullopt);
        // One warning is for the bad line and one says where the damaged file is kept.
        ASSERT_EQ(configuration.warnings().size(), 2u);
        EXPECT_THAT(configuration.warnings()[0], testing::StartsWith(file.string() + ":2: "));
        EXPECT_THAT(configuration.warnings()[0], testing::HasSubstr(damage.warning));
        EXPECT_THAT(configuration.warnings()[1], testing::HasSubstr("config.cfg.damaged"));
        EXPECT_EQ(readFile(folder / "config.cfg.damaged"), text);
        EXPECT_EQ(readFile(file), "casualEnabled \"0\"\ntrainingMap \"Park_P\"\n");
    }
}

// With config.cfg.damaged already taken, the copy goes to config.cfg.damaged.2 and the earlier
// file keeps its content.
TEST_F(SavedConfigurationTest, AnEarlierDamagedFileIsNotOverwritten) {
    writeFile(folder / "config.cfg.damaged", "first");
    writeFile(file, "junk\nqueueEnabled \"0\"\n");
    const sim::SavedConfiguration configuration(file);
    EXPECT_EQ(readFile(folder / "config.cfg.damaged"), "first");
    EXPECT_EQ(readFile(folder / "config.cfg.damaged.2"), "junk\nqueueEnabled \"0\"\n");
}

// Saved values apply as the plugin registers its variables, and its changes are saved.
TEST_F(SavedConfigurationTest, TheHostAppliesAndSavesThePluginsSettings) {
    writeFile(file, "queueEnabled \"0\"\nunknownSetting \"5\"\n");
    {
        sim::PluginHost host(test::kModulePath, {});
        // The file must be given before load, because saved values are applied as the plugin
        // registers its variables.
        host.world().console().useConfiguration(file);
        host.load();
        EXPECT_EQ(host.world().console().variables().find("queueEnabled")->value, "0");
        host.world().typeConsoleLine("toggleQuillmere");
    }
    // The toggle adds QuillmereEnabled as 0, and unknownSetting stays although the plugin does not
    // know it. The new name is expected first: uppercase Q sorts before lowercase q by byte value.
    EXPECT_EQ(readFile(file), "QuillmereEnabled \"0\"\nqueueEnabled \"0\"\nunknownSetting \"5\"\n");
}

TEST_F(SavedConfigurationTest, AWarningReachesTheTimeline) {
    writeFile(file, "nonsense\nqueueEnabled \"0\"\n");
    sim::PluginHost host(test::kModulePath, {});
    host.world().console().useConfiguration(file);
    EXPECT_THAT(host.world().timeline().lines(),
                testing::ElementsAre(testing::HasSubstr("host warning: " + file.string() + ":1: "),
                                     testing::HasSubstr("the damaged file is kept as")));
}

// What is not a settings file is refused before anything is written, and left as it was.
TEST_F(SavedConfigurationTest, WhatIsNotASettingsFileIsRefusedAndLeftAlone) {
    writeFile(folder / "plain", "queueEnabled \"0\"\n");
    // The explicit length is needed because the text holds a NUL, at which a string built from the
    // bare literal would end.
    writeFile(folder / "binary", std::string("ELF\0\x01queueEnabled \"0\"\n", 21));
    // Unlike the damaged files above, this has no line that reads as a setting, so it is refused
    // and not repaired.
    writeFile(folder / "prose", "Dear diary,\ntoday I played.\n");
    std::vector<std::pair<fs::path, const char*>> refusals = {
        {folder, "is a folder"},
        {folder / "missing" / "config.cfg", "does not exist"},
        {folder / "plain" / "config.cfg", "is not a folder"},
        {folder / "binary", "holds NUL bytes"},
        {folder / "prose", "not one line reads as a setting"},
    };
#if !defined(_WIN32)
    // Opening a pipe for reading normally blocks until a writer appears, so a constructor that
    // simply opened the path would hang here.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    refusals.insert(refusals.end(), {{"/dev/null", "is a device"}, {folder / "pipe", "is a pipe"}});
#endif
    for (const auto& [path, reason] : refusals) {
        SCOPED_TRACE(path.string());
        const auto before = filesInFolder();
        // Only regular files are read, as reading the pipe would block and a folder has no text.
        const std::string text = fs::is_regular_file(path) ? readFile(path) : "";
        try {
            sim::SavedConfiguration configuration(path);
            // Reached only if the constructor accepts the path; a refusal jumps to the handler.
            ADD_FAILURE() << "taken as a settings file";
        } catch (const sim::ConfigurationRefused& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(path.string() + ": "));
            EXPECT_THAT(error.what(), testing::HasSubstr(reason));
        }
        // The same names as before mean that no copy and no temporary file was made.
        EXPECT_EQ(filesInFolder(), before);
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(readFile(path), text);
        }
    }
}

#if !defined(_WIN32)

// A symbolic link is followed: its target is read and replaced, and the link stays a link.
TEST_F(SavedConfigurationTest, ALinkIsFollowedToTheFileItNames) {
    fs::create_directories(folder / "real");
    writeFile(folder / "real" / "config.cfg", "casualEnabled \"0\"\n");
    // A relative target is resolved from the link's own folder, so this names the config.cfg in
    // "real".
    fs::create_symlink("real/config.cfg", file);
    sim::SavedConfiguration configuration(file);
    EXPECT_EQ(configuration.valueOf("casualEnabled"), "0");
    configuration.store("queueEnabled", "0");
    // Renaming the new file over the link's path would turn the link into a plain file and leave
    // the target with its old content.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(readFile(folder / "real" / "config.cfg"),
              "casualEnabled \"0\"\nqueueEnabled \"0\"\n");
}

// A file its owner may not read is refused, not taken as empty and overwritten. Root reads
// everything, so the check runs as an ordinary user in a child process.
TEST_F(SavedConfigurationTest, AFileThatCannotBeReadIsRefused) {
    writeFile(file, "queueEnabled \"0\"\n");
    // The child reports through its exit status and leaves by _exit, so that it does not go on
    // running the remaining tests or the exit handlers it shares with the parent.
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            fs::permissions(folder, fs::perms::all);
            // The order matters: changing the owner and the group needs root, so setuid, which
            // gives root up, comes last.
            if (chown(file.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 ||
                setuid(kNobody) != 0) {
                _exit(3);
            }
        }
        // Done after the change of user, as the file's owner, who may still change its mode. With
        // no permissions left, even the owner cannot open it.
        fs::permissions(file, fs::perms::none);
        try {
            sim::SavedConfiguration configuration(file);
        } catch (const sim::ConfigurationRefused& error) {
            _exit(std::string(error.what()).find("cannot be read: Permission denied") !=
                          std::string::npos
                      ? 0
                      : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: taken, 2: another reason, 3: no ordinary user";
    // Restores reading so that a parent that is not root can check that the content is unchanged.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(readFile(file), "queueEnabled \"0\"\n");
}

#endif

// A change that cannot be saved is said once, and the host remembers that it failed.
TEST_F(SavedConfigurationTest, AFailedSaveIsSaidOnceAndRemembered) {
    sim::PluginHost host(test::kModulePath, {});
    host.world().console().useConfiguration(file);
    host.load();
    fs::create_directories(folder / "config.cfg.new"); // the new file cannot be made
    // Two changes fail here, yet the timeline must hold one "host cannot save" line.
    host.world().typeConsoleLine("queueEnabled 0");
    host.world().typeConsoleLine("casualEnabled 0");
    EXPECT_TRUE(host.world().console().saveFailed());
    const auto& lines = host.world().timeline().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("host cannot save") != std::string::npos;
                            }),
              1);
    // No save succeeded, so the settings file must not exist, not even empty or half written.
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
