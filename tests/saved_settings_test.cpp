// The host's saved settings: the file's format, its atomic rewrite, damaged files, and the
// values reaching the plugin.
#include "LoadedPlugin.h"
#include "TestFolder.h"
#include "sdk/SavedSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#if !defined(_WIN32)
#include "SmallDisk.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

class SavedSettingsTest : public test::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        file = folder / "config.cfg";
    }

    fs::path file;
};

TEST_F(SavedSettingsTest, ValuesSurviveTheRoundTripWhateverTheirText) {
    const std::pair<const char*, const char*> values[] = {
        {"plain", "1"},
        {"empty", ""},
        {"spaces", "  two  words "},
        {"quotes", "say \"hi\""},
        {"backslash", "C:\\maps\\"},
        {"utf8", "Stade \xC3\xA9t\xC3\xA9_P"},
    };
    {
        sim::SavedSettings settings(file);
        for (const auto& [name, value] : values) {
            settings.store(name, value);
        }
    }
    const sim::SavedSettings reread(file);
    EXPECT_THAT(reread.warnings(), testing::IsEmpty());
    for (const auto& [name, value] : values) {
        EXPECT_EQ(reread.valueOf(name), value) << name;
    }
    EXPECT_THAT(readText(file), testing::HasSubstr("quotes \"say \\\"hi\\\"\"\n"));
}

// Each change writes a new file and renames it over the old one: no temporary is left, and
// the old file's other values are all in the new one.
TEST_F(SavedSettingsTest, EveryChangeReplacesTheWholeFile) {
    sim::SavedSettings settings(file);
    settings.store("a", "1");
    settings.store("b", "2");
    settings.store("a", "3");
    EXPECT_EQ(readText(file), "a \"3\"\nb \"2\"\n");
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("config.cfg"));
}

TEST_F(SavedSettingsTest, ADamagedFileKeepsItsGoodLinesAndIsKeptBeside) {
    struct Damage {
        std::string line;
        const char* warning;
    };
    const Damage damages[] = {
        {"queueEnabled 0", "must be followed by one space and a value in double quotes, as in "
                           "queueEnabled \"0\""},
        {"queueEnabled", "must be followed by one space and a value in double quotes; the line"},
        {"queueEnabled \"0", "closing quote is missing"},
        {"queueEnabled \"0\" extra", "something after the closing quote"},
        {"queueEnabled \"a\\b\"", "a backslash must escape a quote, a backslash or a byte"},
        {"\"queueEnabled\" \"0\"", "must start with a variable's name"},
        {"queueEnabled \"\x01\x02\xff\"", "a control character in the value"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(testing::PrintToString(damage.line));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string text =
            "casualEnabled \"0\"\n" + damage.line + "\r\n\ntrainingMap \"Park_P\"\n";
        writeText(file, text);
        const sim::SavedSettings settings(file);
        EXPECT_EQ(settings.valueOf("casualEnabled"), "0");
        EXPECT_EQ(settings.valueOf("trainingMap"), "Park_P");
        EXPECT_EQ(settings.valueOf("queueEnabled"), std::nullopt);
        ASSERT_EQ(settings.warnings().size(), 2u);
        EXPECT_THAT(settings.warnings()[0], testing::StartsWith(file.string() + ":2: "));
        EXPECT_THAT(settings.warnings()[0], testing::HasSubstr(damage.warning));
        EXPECT_THAT(settings.warnings()[1], testing::HasSubstr("config.cfg.damaged"));
        EXPECT_EQ(readText(folder / "config.cfg.damaged"), text);
        EXPECT_EQ(readText(file), "casualEnabled \"0\"\n\ntrainingMap \"Park_P\"\n");
    }
}

TEST_F(SavedSettingsTest, AnEarlierDamagedFileIsNotOverwritten) {
    writeText(folder / "config.cfg.damaged", "first");
    writeText(file, "junk\nqueueEnabled \"0\"\n");
    const sim::SavedSettings settings(file);
    EXPECT_EQ(readText(folder / "config.cfg.damaged"), "first");
    EXPECT_EQ(readText(folder / "config.cfg.damaged.2"), "junk\nqueueEnabled \"0\"\n");
}

// Saved values apply as the plugin registers its variables, and its changes are saved.
TEST_F(SavedSettingsTest, TheHostAppliesAndSavesThePluginsSettings) {
    writeText(file, "queueEnabled \"0\"\nunknownSetting \"5\"\n");
    {
        sim::PluginHost host(test::kModulePath, {});
        host.world().console().useSettingsFile(file);
        host.load();
        EXPECT_EQ(host.world().console().variables().find("queueEnabled")->value, "0");
        host.world().typeConsoleLine("toggleQuillmere");
    }
    EXPECT_EQ(readText(file), "queueEnabled \"0\"\nunknownSetting \"5\"\nQuillmereEnabled \"0\"\n");
}

// A name no variable of the plugin's has is said once, with its line and the names it may have
// meant, and kept: the file may be another plugin's too.
TEST_F(SavedSettingsTest, AnUnknownNameIsSaidAndKept) {
    const std::string text = "# mine\nqueueEnable \"0\"\nzzz \"1\"\nqueueEnable \"1\"\n";
    writeText(file, text);
    sim::PluginHost host(test::kModulePath, {});
    host.world().console().useSettingsFile(file);
    host.load();
    host.world().console().sayUnknownSettings();
    EXPECT_THAT(host.world().timeline().lines(),
                testing::ElementsAre("0.000 host warning: " + file.string() +
                                         ":2: no variable of the plugin's is named queueEnable; "
                                         "did you mean queueEnabled? (the line is kept as it is)",
                                     "0.000 host warning: " + file.string() +
                                         ":3: no variable of the plugin's is named zzz (the line "
                                         "is kept as it is)"));
    host.world().typeConsoleLine("queueEnabled 0");
    EXPECT_EQ(readText(file), text + "queueEnabled \"0\"\n");

    // Another program's settings are said in a few lines, not one a name.
    std::string others;
    for (int i = 0; i < 25; ++i) {
        others += "other" + std::to_string(i) + " \"1\"\n";
    }
    writeText(file, others);
    sim::PluginHost second(test::kModulePath, {});
    second.world().console().useSettingsFile(file);
    second.load();
    second.world().console().sayUnknownSettings();
    const auto said = second.world().timeline().lines();
    ASSERT_EQ(said.size(), 11u);
    EXPECT_THAT(said.back(), testing::EndsWith(": 15 more names that no variable of the plugin's "
                                               "has (their lines are kept as they are)"));
}

TEST_F(SavedSettingsTest, AWarningReachesTheTimeline) {
    writeText(file, "nonsense\nqueueEnabled \"0\"\n");
    sim::PluginHost host(test::kModulePath, {});
    host.world().console().useSettingsFile(file);
    EXPECT_THAT(host.world().timeline().lines(),
                testing::ElementsAre(testing::HasSubstr("host warning: " + file.string() + ":1: "),
                                     testing::HasSubstr("the damaged file is kept as")));
}

// What is not a settings file is refused before anything is written, and left as it was.
TEST_F(SavedSettingsTest, WhatIsNotASettingsFileIsRefusedAndLeftAlone) {
    writeText(folder / "plain", "queueEnabled \"0\"\n");
    writeText(folder / "binary", std::string("ELF\0\x01queueEnabled \"0\"\n", 21));
    writeText(folder / "prose", "Dear diary,\ntoday I played.\n");
    writeText(folder / "odd", std::string("\xFF\xFEq\0u\0e", 7));
    writeText(folder / "half-pair", std::string("\xFF\xFE\x3D\xD8q\0", 6));
    writeText(folder / "utf16-nul", std::string("\xFF\xFEq\0\0\0", 6));
    std::vector<std::pair<fs::path, const char*>> refusals = {
        {folder, "is a folder"},
        {folder / "missing" / "config.cfg", "does not exist"},
        {folder / "plain" / "config.cfg", "is not a folder"},
        {folder / "binary", "holds NUL bytes"},
        {folder / "prose", "not one line reads as a setting"},
        {folder / "odd", "begins as UTF-16 but is not UTF-16"},
        {folder / "half-pair", "begins as UTF-16 but is not UTF-16"},
        {folder / "utf16-nul", "holds NUL bytes"},
    };
#if !defined(_WIN32)
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    refusals.insert(refusals.end(), {{"/dev/null", "is a device"}, {folder / "pipe", "is a pipe"}});
#endif
    for (const auto& [path, reason] : refusals) {
        SCOPED_TRACE(path.string());
        const auto before = namesInFolder();
        const std::string text = fs::is_regular_file(path) ? readText(path) : "";
        EXPECT_THAT([&] { sim::SavedSettings settings(path); },
                    testing::ThrowsMessage<sim::SettingsFileRefused>(testing::AllOf(
                        testing::StartsWith(path.string() + ": "), testing::HasSubstr(reason))));
        EXPECT_EQ(namesInFolder(), before);
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(readText(path), text);
        }
    }
}

// The user's own file, found by the program, is set aside when it is plainly not a settings
// file: kept whole as FILE.damaged, and the settings start from their defaults in a new file. A
// file the program would not read at all (a folder, one too large), or one it would not save,
// is refused as before.
TEST_F(SavedSettingsTest, TheUsersOwnFileThatIsNoSettingsFileIsSetAside) {
    const auto setAside = sim::SavedSettings::WhenRefused::SetAside;
    const std::string bytes("ELF\0\x01queueEnabled \"0\"\n", 21);
    writeText(file, bytes);
    {
        sim::SavedSettings settings(file, sim::SavedSettings::Saving::On, sim::FileLock::kPatience,
                                    setAside);
        EXPECT_EQ(settings.valueOf("queueEnabled"), std::nullopt);
        EXPECT_THAT(settings.warnings(),
                    testing::ElementsAre(file.string() +
                                         ": holds NUL bytes, not a settings file; it is kept as " +
                                         file.string() +
                                         ".damaged, and the settings start from "
                                         "their defaults"));
        settings.store("casualEnabled", "0");
    }
    EXPECT_EQ(readText(folder / "config.cfg.damaged"), bytes);
    EXPECT_EQ(readText(file), "casualEnabled \"0\"\n");

    writeText(file, bytes);
    EXPECT_THROW(sim::SavedSettings(file, sim::SavedSettings::Saving::Off, sim::FileLock::kPatience,
                                    setAside),
                 sim::SettingsFileRefused);
    EXPECT_THROW(sim::SavedSettings(folder, sim::SavedSettings::Saving::On,
                                    sim::FileLock::kPatience, setAside),
                 sim::SettingsFileRefused);
    EXPECT_EQ(readText(file), bytes);
    EXPECT_FALSE(fs::exists(folder / "config.cfg.damaged.2"));
}

#if !defined(_WIN32)

// A symbolic link is followed: its target is read and replaced, and the link stays a link.
TEST_F(SavedSettingsTest, ALinkIsFollowedToTheFileItNames) {
    fs::create_directories(folder / "real");
    writeText(folder / "real" / "config.cfg", "casualEnabled \"0\"\n");
    fs::create_symlink("real/config.cfg", file);
    sim::SavedSettings settings(file);
    EXPECT_EQ(settings.valueOf("casualEnabled"), "0");
    settings.store("queueEnabled", "0");
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(readText(folder / "real" / "config.cfg"),
              "casualEnabled \"0\"\nqueueEnabled \"0\"\n");
}

// Runs `body` in a child process as an ordinary user (root may read and write everything);
// its exit status, or 3 if there is no ordinary user to become.
int asOrdinaryUser(const fs::path& file, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(3);
            }
        }
        (void)file;
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A file its owner may not read is refused, not taken as empty and overwritten.
TEST_F(SavedSettingsTest, AFileThatCannotBeReadIsRefused) {
    writeText(file, "queueEnabled \"0\"\n");
    fs::permissions(file, fs::perms::none);
    const int status = asOrdinaryUser(file, [&] {
        try {
            sim::SavedSettings settings(file);
        } catch (const sim::SettingsFileRefused& error) {
            return std::string(error.what()).find("cannot be read: Permission denied") !=
                           std::string::npos
                       ? 0
                       : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0) << "1: taken, 2: another reason, 3: no ordinary user";
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(readText(file), "queueEnabled \"0\"\n");
}

// Two programs saving into one file at once: each keeps its own changes, neither fails, and
// nothing of the saving (no temporary, no lock) is left beside the file.
TEST_F(SavedSettingsTest, TwoProgramsSavingAtOnceLoseNothing) {
    constexpr int kChanges = 40;
    const std::string programs = "ab";
    std::vector<pid_t> children;
    for (const char program : programs) {
        const pid_t child = fork();
        if (child == 0) {
            try {
                sim::SavedSettings settings(file);
                for (int i = 0; i < kChanges; ++i) {
                    settings.store(program + std::to_string(i), std::to_string(i));
                    settings.store("shared", std::string(1, program));
                }
            } catch (const std::exception&) {
                _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    const sim::SavedSettings result(file);
    for (const char program : programs) {
        for (int i = 0; i < kChanges; ++i) {
            EXPECT_EQ(result.valueOf(program + std::to_string(i)), std::to_string(i));
        }
    }
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("config.cfg"));
}

// Links planted at the names the saving uses beside the file redirect nothing: the file they
// point at is never written, and the settings file stays a file.
TEST_F(SavedSettingsTest, LinksPlantedBesideTheFileRedirectNothing) {
    const std::string damaged = "junk\nqueueEnabled \"0\"\n";
    writeText(folder / "victim", "precious\n");
    writeText(file, damaged);
    for (const char* name : {"config.cfg.lock", "config.cfg.damaged"}) {
        fs::create_symlink(folder / "victim", folder / name);
    }
    fs::create_symlink(folder / "nowhere", folder / "config.cfg.damaged.2");
    // The lock cannot be taken through a link, so the file is not even read: it stays as it was.
    EXPECT_THAT([&] { sim::SavedSettings settings(file); },
                testing::ThrowsMessage<sim::SettingsFileRefused>(
                    testing::HasSubstr("config.cfg.lock is a symbolic link, not a lock file")));
    EXPECT_EQ(readText(file), damaged);
    fs::remove(folder / "config.cfg.lock");
    const sim::SavedSettings settings(file);
    EXPECT_THAT(settings.warnings().back(), testing::HasSubstr("config.cfg.damaged.3"));
    EXPECT_EQ(readText(folder / "config.cfg.damaged.3"), damaged);
    EXPECT_EQ(readText(folder / "victim"), "precious\n");
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readText(file), "queueEnabled \"0\"\n");
}

// On a full disk a damaged file stays whole where it was, and a change that cannot be saved
// leaves the file as it was: nothing exists only as a side copy.
TEST_F(SavedSettingsTest, AFullDiskLosesNothing) {
    const test::SmallDisk small(folder / "disk");
    if (!small.whyNot().empty()) {
        GTEST_SKIP() << small.whyNot();
    }
    const fs::path& disk = small.folder();
    const auto onDisk = disk / "config.cfg";
    const std::string damaged = "junk\nqueueEnabled \"0\"\n";
    writeText(onDisk, damaged);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
        }
    }
    sim::SavedSettings settings(onDisk);
    EXPECT_EQ(settings.valueOf("queueEnabled"), "0");
    EXPECT_THAT(settings.warnings().back(),
                testing::HasSubstr("the damaged file is left as it was"));
    EXPECT_THROW(settings.store("casualEnabled", "0"), std::runtime_error);
    EXPECT_EQ(readText(onDisk), damaged);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("config.cfg", "filler"));
    // Once there is room again, the change that waited is saved with the next, and the damage
    // that save finds is said as at the start.
    fs::remove(disk / "filler");
    EXPECT_THAT(settings.store("privateEnabled", "1"),
                testing::Contains(testing::HasSubstr("the damaged file is kept as")));
    EXPECT_THAT(settings.pending(), testing::IsEmpty());
    EXPECT_EQ(readText(onDisk), "queueEnabled \"0\"\ncasualEnabled \"0\"\nprivateEnabled \"1\"\n");
}

// A file this user may not write applies its values and is never written: neither made
// read-only by its mode (meant also for a user who could write anyway) nor by its owner.
TEST_F(SavedSettingsTest, AReadOnlyFileAppliesAndIsNeverSaved) {
    const std::string text = "junk\nqueueEnabled \"0\"\n";
    writeText(file, text);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        sim::SavedSettings settings(file);
        EXPECT_EQ(settings.valueOf("queueEnabled"), "0");
        EXPECT_FALSE(settings.saves());
        EXPECT_EQ(settings.warnings().back(),
                  file.string() + " is read-only: changes will not be saved");
        settings.store("queueEnabled", "1");
        EXPECT_EQ(settings.valueOf("queueEnabled"), "1");
    }
    EXPECT_EQ(readText(file), text);
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("config.cfg"));

    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    fs::permissions(folder, fs::perms::all);
    const int status = asOrdinaryUser(file, [&] {
        sim::SavedSettings settings(file);
        settings.store("queueEnabled", "1");
        return settings.saves() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "1: saved, 3: no ordinary user";
    EXPECT_EQ(readText(file), text);
}

#endif

// Comments and blank lines are the file's own: kept where they are through every change, and
// no damage; a file of comments only is a settings file with nothing set.
TEST_F(SavedSettingsTest, CommentsStayWhereTheyAre) {
    const std::string comments = "# my settings\n\n   # queue off for now\n";
    writeText(file, comments + "queueEnabled \"0\"\n# end\n");
    {
        sim::SavedSettings settings(file);
        EXPECT_THAT(settings.warnings(), testing::IsEmpty());
        settings.store("queueEnabled", "1");
        settings.store("casualEnabled", "0");
    }
    EXPECT_EQ(readText(file), comments + "queueEnabled \"1\"\n# end\ncasualEnabled \"0\"\n");
    writeText(file, "# nothing set yet\n");
    const sim::SavedSettings onlyComments(file);
    EXPECT_THAT(onlyComments.warnings(), testing::IsEmpty());
}

// A change that cannot be saved is not dropped: each failure is said, the change stays pending
// and goes into the file with the next save that succeeds; until then the host names it.
TEST_F(SavedSettingsTest, AChangeThatCannotBeSavedStaysPending) {
    sim::PluginHost host(test::kModulePath, {});
    host.world().console().useSettingsFile(file);
    host.load();
    fs::create_directories(file); // what was to be the settings file is now a folder
    host.world().typeConsoleLine("queueEnabled 0");
    host.world().typeConsoleLine("casualEnabled 0");
    EXPECT_THAT(host.world().console().finishSaving(),
                testing::ElementsAre(testing::Pair("casualEnabled", "0"),
                                     testing::Pair("queueEnabled", "0")));
    const auto& lines = host.world().timeline().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("host cannot save") != std::string::npos;
                            }),
              2);
    EXPECT_TRUE(fs::is_empty(file));
    fs::remove(file);
    host.world().typeConsoleLine("privateEnabled 1");
    EXPECT_THAT(host.world().console().finishSaving(), testing::IsEmpty());
    EXPECT_EQ(readText(file), "casualEnabled \"0\"\nprivateEnabled \"1\"\nqueueEnabled \"0\"\n");
}

} // namespace
