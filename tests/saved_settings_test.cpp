// The host's saved settings: the file's format, its atomic rewrite, damaged files, and the
// values reaching the plugin.
#include "FileErrors.h"
#include "LoadedPlugin.h"
#include "TestFolder.h"
#include "store/SavedSettings.h"
#include "store/files/SystemFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#if !defined(_WIN32)
#include "ChildProcess.h"
#include "SmallDisk.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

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
    // The empty lock file stays on POSIX systems; Windows deletes it with its last holder.
#if defined(_WIN32)
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("config.cfg"));
#else
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("config.cfg", "config.cfg.lock"));
#endif
}

std::vector<std::string> warningTexts(const sim::SavedSettings& settings) {
    std::vector<std::string> texts;
    for (const auto& warning : settings.warnings()) {
        texts.push_back(warning.text);
    }
    return texts;
}

// A line is read as the console reads a typed setting, whatever form a person gives it; a line
// that sets nothing is said with its line and a hint, and every line the program did not change
// is written back byte for byte.
TEST_F(SavedSettingsTest, HandWrittenLinesAreReadAsTheConsoleReadsAndKept) {
    struct Form {
        std::string line;
        std::optional<std::string> value; // of queueEnabled
        const char* said;                 // "" for nothing
    };
    const Form forms[] = {
        {"queueEnabled \"0\"", "0", ""},
        {"queueEnabled 0", "0", ""},
        {"queueEnabled\t0", "0", ""},
        {"queueEnabled  \t \"0\"", "0", ""},
        {"\tqueueEnabled \"0\"", "0", ""},
        {"   queueEnabled 0   ", "0", ""},
        {"queueEnabled \"0\"  ", "0", ""},
        {"queueEnabled \"a\\\"b\\\\c\\x41\"", "a\"b\\cA", ""},
        {"queueEnabled \"C:\\maps\\x\"", "C:\\maps\\x", ""},
        {"queueEnabled two words", "two words", ""},
        // A note after the value is no part of it.
        {"queueEnabled 1 // keep queueing", "1", ""},
        {"queueEnabled 1   # rating first", "1", ""},
        {"queueEnabled \"0\"  # quoted", "0", ""},
        {"queueEnabled Map#2", "Map#2", ""},
        {"queueEnabled \"a # b\"", "a # b", ""},
        {"// queueEnabled 0", std::nullopt, ""},
        {"  # queueEnabled 0", std::nullopt, ""},
        {"queueEnabled = 1", std::nullopt,
         ":2: a setting is its name, a blank and its value, as "
         "in queueEnabled \"1\"; the line is kept as it is"},
        {"queueEnabled=\"1\"", std::nullopt, "as in queueEnabled \"1\"; the line is kept"},
        {"queueEnabled", std::nullopt, ":2: the name queueEnabled has no value"},
        {"queueEnabled \"0", std::nullopt, "closing quote is missing; the line is kept as it is"},
        {"queueEnabled \"0\" extra", std::nullopt, "something follows the value's closing quote"},
        {"queueEnabled \"\x01\"", std::nullopt, "a control character in the value"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(testing::PrintToString(form.line));
        const std::string text = "# mine\r\n" + form.line + "\r\nmy precious note\rcasualEnabled 1";
        writeText(file, text);
        {
            sim::SavedSettings settings(file);
            EXPECT_EQ(settings.valueOf("queueEnabled"), form.value);
            EXPECT_EQ(settings.valueOf("casualEnabled"), "1");
            EXPECT_EQ(settings.valueOf("my"), "precious note");
            if (*form.said) {
                EXPECT_THAT(warningTexts(settings), testing::ElementsAre(testing::AllOf(
                                                        testing::StartsWith(file.string() + ":2: "),
                                                        testing::HasSubstr(form.said))));
            } else {
                EXPECT_THAT(settings.warnings(), testing::IsEmpty());
            }
            EXPECT_EQ(readText(file), text); // reading changes nothing
            settings.store("privateEnabled", "1");
        }
        EXPECT_EQ(readText(file), text + "\r\nprivateEnabled \"1\"\r\n");
        // Typed at the console, the line sets what the file reads, or nothing.
        if (form.value || *form.said) {
            test::LoadedPlugin plugin;
            plugin.world().typeConsoleLine(form.line);
            EXPECT_EQ(plugin.world().console().variables().find("queueEnabled")->value,
                      form.value.value_or("1"))
                << "expected the console to read the line as the settings file does";
        }
    }
}

// A changed setting keeps the note after its value; a setting whose line could not be read is
// written in that line's place, not added as a second line.
TEST_F(SavedSettingsTest, AChangedLineKeepsItsNoteAndAnUnreadLineIsReplaced) {
    writeText(file, "queueEnabled 1   # rating first\nprivateEnabled = 1\n# end\n");
    {
        sim::SavedSettings settings(file);
        settings.store("queueEnabled", "0");
        settings.store("privateEnabled", "1");
    }
    EXPECT_EQ(readText(file), "queueEnabled \"0\"   # rating first\nprivateEnabled \"1\"\n# end\n");
}

// A changed setting is written in the program's form where it stood, indented as it was; the
// lines around it stay as they were.
TEST_F(SavedSettingsTest, AChangedLineIsWrittenInPlace) {
    writeText(file, "  queueEnabled 1  \n# note\ncasualEnabled 0");
    sim::SavedSettings(file).store("queueEnabled", "0");
    EXPECT_EQ(readText(file), "  queueEnabled \"0\"\n# note\ncasualEnabled 0");
    sim::SavedSettings(file).store("queueEnabled", "0"); // the same value: nothing to change
    EXPECT_EQ(readText(file), "  queueEnabled \"0\"\n# note\ncasualEnabled 0");
}

// A file in another encoding than UTF-8 is said once, and its bytes are kept; so is a UTF-16
// file's stray last byte.
TEST_F(SavedSettingsTest, TextThatIsNotUtf8IsSaidAndKept) {
    const std::string ansi = "# ok\ntrainingMap \"Caf\xe9_P\"\n";
    writeText(file, ansi);
    {
        sim::SavedSettings settings(file);
        EXPECT_EQ(settings.valueOf("trainingMap"), "Caf\xe9_P");
        EXPECT_THAT(warningTexts(settings),
                    testing::ElementsAre(testing::AllOf(
                        testing::StartsWith(file.string() + ":2: the file is not UTF-8"),
                        testing::HasSubstr("its bytes are read and kept as they are"))));
        settings.store("queueEnabled", "0");
    }
    EXPECT_EQ(readText(file), ansi + "queueEnabled \"0\"\n");

    const std::string odd("\xFF\xFEq\0 \0\x31\0\n\0\x07", 11);
    writeText(file, odd);
    {
        sim::SavedSettings settings(file);
        EXPECT_EQ(settings.valueOf("q"), "1");
        EXPECT_THAT(warningTexts(settings),
                    testing::ElementsAre(testing::HasSubstr("ends in a stray byte")));
        settings.store("q", "1");
    }
    EXPECT_EQ(readText(file), odd);
}

TEST_F(SavedSettingsTest, AnEarlierSetAsideFileIsNotOverwritten) {
    writeText(folder / "config.cfg.damaged", "first");
    const std::string bytes("queueEnabled \"0\"\n\0", 18);
    writeText(file, bytes);
    const sim::SavedSettings settings(file, sim::SavedSettings::Saving::On,
                                      sim::FileLock::kPatience,
                                      sim::SavedSettings::WhenRefused::SetAside);
    EXPECT_EQ(readText(folder / "config.cfg.damaged"), "first");
    EXPECT_EQ(readText(folder / "config.cfg.damaged.2"), bytes);
}

// A file set aside loses no byte whichever step fails, for the copy or for the file put in its
// place (make, write, flush, close, rename, the folder's flush): the original bytes are whole
// under the file's name or its copy's, and what is said names which.
TEST_F(SavedSettingsTest, NoFailingStepOfSettingAsideLosesTheOriginal) {
    const std::string original("queueEnabled \"0\"\n\0junk", 22);
    for (const char* step : {"create", "write", "sync", "close", "rename", "syncFolder"}) {
        for (const int occurrence : {1, 2}) { // the copy's call, then the replacement's
            SCOPED_TRACE(std::string(step) + " #" + std::to_string(occurrence));
            fs::remove_all(folder);
            fs::create_directories(folder);
            writeText(file, original);
            int seen = 0;
            sim::files::injectFaults([&](std::string_view call, const fs::path&) {
                return call == step && ++seen == occurrence ? sim::files::CallFault{EIO}
                                                            : sim::files::CallFault{};
            });
            std::string said;
            try {
                const sim::SavedSettings settings(file, sim::SavedSettings::Saving::On,
                                                  sim::FileLock::kPatience,
                                                  sim::SavedSettings::WhenRefused::SetAside);
                said = settings.warnings().front().text;
            } catch (const sim::FileError& error) { // a failure: status 1
                EXPECT_EQ(error.kind(), sim::FileError::Kind::Failed);
                said = error.what();
            }
            sim::files::injectFaults(nullptr);
            if (readText(file) == original) {
                EXPECT_THAT(said, HasSubstr("left as it was"));
                EXPECT_FALSE(fs::exists(folder / "config.cfg.damaged"))
                    << "expected no copy beside a file said to be left as it was";
            } else {
                EXPECT_EQ(readText(folder / "config.cfg.damaged"), original);
                EXPECT_THAT(said, HasSubstr(file.string() + ".damaged"));
            }
        }
    }
}

// The copy of a file set aside fits the folder whatever the file's name, and keeps the
// original's permissions.
TEST_F(SavedSettingsTest, ACopySetAsideFitsTheFolderAndKeepsTheMode) {
    const auto longest = folder / std::string(255, 'n');
    writeText(longest, std::string("\0", 1));
    fs::permissions(longest, fs::perms::owner_read | fs::perms::owner_write);
    const sim::SavedSettings settings(longest, sim::SavedSettings::Saving::On,
                                      sim::FileLock::kPatience,
                                      sim::SavedSettings::WhenRefused::SetAside);
    const auto copy = folder / (std::string(255 - 8, 'n') + ".damaged");
    EXPECT_EQ(readText(copy), std::string("\0", 1));
#if !defined(_WIN32)
    EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
    EXPECT_THAT(settings.warnings().front().text, HasSubstr(copy.filename().string()));
}

// Saved values apply as the plugin registers its variables, and its changes are saved.
TEST_F(SavedSettingsTest, TheHostAppliesAndSavesThePluginsSettings) {
    writeText(file, "queueEnabled \"0\"\nunknownSetting \"5\"\n");
    {
        sim::PluginHost host(test::kModulePath, {});
        host.settings().useSettingsFile(file);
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
    host.settings().useSettingsFile(file);
    host.load();
    host.settings().sayWhatTheFileHolds();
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
    second.settings().useSettingsFile(file);
    second.load();
    second.settings().sayWhatTheFileHolds();
    const auto said = second.world().timeline().lines();
    ASSERT_EQ(said.size(), 11u);
    EXPECT_THAT(said.back(), testing::EndsWith(": 15 more names that no variable of the plugin's "
                                               "has (their lines are kept as they are)"));
}

// What another program or a person saves is news, told once: found by looking at the file, or
// in the file a save of this program's read; a name this program has a change waiting for is
// not news, its save replaces it.
TEST_F(SavedSettingsTest, ChangesMadeElsewhereAreToldOnce) {
    using News = std::vector<sim::SavedSettings::Change>;
    sim::SavedSettings mine(file);
    EXPECT_THAT(mine.changesMadeElsewhere(), testing::IsEmpty());
    sim::SavedSettings(file).store("queueEnabled", "0");
    EXPECT_EQ(mine.changesMadeElsewhere(), (News{{"queueEnabled", "0"}}));
    EXPECT_THAT(mine.changesMadeElsewhere(), testing::IsEmpty());
    EXPECT_EQ(mine.valueOf("queueEnabled"), "0");

    // A person's editor, writing the file in place.
    writeText(file, readText(file) + "trainingMap \"Park_P\"  # mine\n");
    EXPECT_EQ(mine.changesMadeElsewhere(), (News{{"trainingMap", "Park_P"}}));

    // Another program's change, taken in by this program's own save: told, and its own not.
    sim::SavedSettings(file).store("casualEnabled", "0");
    mine.store("privateEnabled", "1");
    EXPECT_EQ(mine.changesMadeElsewhere(), (News{{"casualEnabled", "0"}}));

    // A line the person takes out is news too: the name no longer has a value there.
    writeText(file, "casualEnabled \"0\"\nprivateEnabled \"1\"\n");
    EXPECT_EQ(mine.changesMadeElsewhere(),
              (News{{"queueEnabled", std::nullopt}, {"trainingMap", std::nullopt}}));
    EXPECT_EQ(mine.valueOf("queueEnabled"), std::nullopt);
}

// A window or shell takes in what another program saved: the variable is set, said once, and
// nothing is saved back.
TEST_F(SavedSettingsTest, TheHostFollowsWhatAnotherProgramSaves) {
    sim::PluginHost host(test::kModulePath, {});
    host.settings().useSettingsFile(file);
    host.load();
    sim::SavedSettings(file).store("queueEnabled", "0");
    const auto stamp = sim::files::stampOf(file);
    host.settings().followTheFile();
    host.settings().followTheFile(); // within the half second: no look
    EXPECT_THAT(host.world().timeline().lines(),
                testing::ElementsAre("0.000 host queueEnabled changed in config.cfg by another "
                                     "program",
                                     "0.000 cvar queueEnabled 0"));
    EXPECT_EQ(host.world().console().variables().find("queueEnabled")->value, "0");
    EXPECT_EQ(sim::files::stampOf(file), stamp);
}

// A line an editor takes out brings the default back, as a fresh start would read the file; a
// value followed that the plugin reads otherwise than written is said at its line, as at start.
TEST_F(SavedSettingsTest, AFollowedDeletionBringsTheDefaultBackAndAMisreadIsSaid) {
    writeText(file, "queueEnabled \"0\"\n");
    sim::PluginHost host(test::kModulePath, {});
    host.settings().useSettingsFile(file);
    host.load();
    ASSERT_EQ(host.world().console().variables().find("queueEnabled")->value, "0");
    writeText(file, "# taken out\ncasualEnabled yes\n");
    host.settings().followTheFile();
    EXPECT_THAT(host.world().timeline().lines(),
                testing::ElementsAre(
                    "0.000 host casualEnabled changed in config.cfg by another program",
                    "0.000 cvar casualEnabled yes",
                    "0.000 host warning: " + file.string() +
                        ":2: casualEnabled \"yes\" reads as 0 (off): the plugin reads a number "
                        "here, 1 for on and 0 for off, as in casualEnabled \"1\"",
                    "0.000 host queueEnabled removed from config.cfg by another program: back "
                    "to its default",
                    "0.000 cvar queueEnabled 1"));
    EXPECT_EQ(readText(file), "# taken out\ncasualEnabled yes\n"); // nothing saved back
}

// What the file holds is said in the timeline in the order of its lines, once the plugin's
// variables are known.
TEST_F(SavedSettingsTest, WarningsReachTheTimelineInTheFilesOrder) {
    writeText(file, "queueEnabled = 1\nqueueEnable 0\nnonsense\nqueueEnabled \"0\"\n");
    sim::PluginHost host(test::kModulePath, {});
    host.settings().useSettingsFile(file);
    host.load();
    host.settings().sayWhatTheFileHolds();
    EXPECT_THAT(host.world().timeline().lines(),
                testing::ElementsAre(
                    testing::HasSubstr("host warning: " + file.string() + ":1: a setting is"),
                    testing::HasSubstr("host warning: " + file.string() + ":2: no variable"),
                    testing::HasSubstr("host warning: " + file.string() +
                                       ":3: the name nonsense "
                                       "has no value")));
}

// A value the plugin reads otherwise than written is said once, at its line, with what it reads
// as and the form that says what is meant; a value read as written is not.
TEST_F(SavedSettingsTest, AValueThePluginReadsOtherwiseIsSaidWithItsLine) {
    const std::pair<const char*, const char*> lines[] = {
        {"queueEnabled yes", "queueEnabled \"yes\" reads as 0 (off): the plugin reads a number "
                             "here, 1 for on and 0 for off, as in queueEnabled \"1\""},
        {"queueEnabled true", "queueEnabled \"true\" reads as 0 (off)"},
        {"QuillmereEnabled  1  Switches the plugin on", "QuillmereEnabled \"1  Switches the "
                                                        "plugin on\" reads as 0 (off)"},
        {"casualEnabled 0#off", "casualEnabled \"0#off\" reads as 0 (off): a note after the "
                                "value needs a blank before it, as in casualEnabled 0 #off"},
        {"casualEnabled 1//on", "as in casualEnabled 1 //on"},
        {"queueEnabled 1 // keep queueing", ""},
        {"queueEnabled 2", ""},
        {"queueEnabled off", ""},
        {"trainingMap yes", ""},
    };
    for (const auto& [line, said] : lines) {
        SCOPED_TRACE(line);
        writeText(file, std::string("# mine\n") + line + "\n");
        sim::PluginHost host(test::kModulePath, {});
        host.settings().useSettingsFile(file);
        host.load();
        host.settings().sayWhatTheFileHolds();
        if (*said) {
            EXPECT_THAT(host.world().timeline().lines(),
                        testing::ElementsAre(testing::AllOf(
                            testing::HasSubstr("host warning: " + file.string() + ":2: "),
                            testing::HasSubstr(said))));
        } else {
            EXPECT_THAT(host.world().timeline().lines(), testing::IsEmpty());
        }
    }
}

// What is not a settings file is refused before anything is written, and left as it was.
TEST_F(SavedSettingsTest, WhatIsNotASettingsFileIsRefusedAndLeftAlone) {
    writeText(folder / "plain", "queueEnabled \"0\"\n");
    writeText(folder / "binary", std::string("ELF\0\x01queueEnabled \"0\"\n", 21));
    writeText(folder / "half-pair", std::string("\xFF\xFE\x3D\xD8q\0", 6));
    writeText(folder / "utf16-nul", std::string("\xFF\xFEq\0\0\0", 6));
    std::vector<std::pair<fs::path, const char*>> refusals = {
        {folder, "is a folder"},
        {folder / "missing" / "config.cfg", "does not exist"},
        {folder / "plain" / "config.cfg", "is not a folder"},
        {folder / "binary", "holds NUL bytes"},
        {folder / "half-pair", "begins as UTF-16 but holds half a character pair"},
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
                    test::throwsFileError(sim::FileError::Kind::Refused,
                                          testing::AllOf(testing::StartsWith(path.string() + ": "),
                                                         testing::HasSubstr(reason))));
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
        EXPECT_THAT(warningTexts(settings),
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
    EXPECT_THAT(
        [&] {
            sim::SavedSettings(file, sim::SavedSettings::Saving::Off, sim::FileLock::kPatience,
                               setAside);
        },
        test::throwsFileError(sim::FileError::Kind::Refused));
    EXPECT_THAT(
        [&] {
            sim::SavedSettings(folder, sim::SavedSettings::Saving::On, sim::FileLock::kPatience,
                               setAside);
        },
        test::throwsFileError(sim::FileError::Kind::Refused));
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

// A file its owner may not read is refused, not taken as empty and overwritten.
TEST_F(SavedSettingsTest, AFileThatCannotBeReadIsRefused) {
    writeText(file, "queueEnabled \"0\"\n");
    fs::permissions(file, fs::perms::none);
    const int status = test::asOrdinaryUser([&] {
        try {
            sim::SavedSettings settings(file);
        } catch (const sim::FileError& error) {
            return error.kind() == sim::FileError::Kind::Refused &&
                           std::string(error.what()).find("cannot be read: Permission denied") !=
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
// nothing of the saving is left beside the file but the empty lock file.
TEST_F(SavedSettingsTest, TwoProgramsSavingAtOnceLoseNothing) {
    constexpr int kChanges = 40;
    const std::string programs = "ab";
    std::vector<std::function<int()>> savers;
    for (const char program : programs) {
        savers.push_back([&, program] {
            try {
                sim::SavedSettings settings(file);
                for (int i = 0; i < kChanges; ++i) {
                    settings.store(program + std::to_string(i), std::to_string(i));
                    settings.store("shared", std::string(1, program));
                }
            } catch (const std::exception&) {
                return 1;
            }
            return 0;
        });
    }
    for (const auto& end : test::runInChildren(savers)) {
        EXPECT_TRUE(end.exitedWith(0)) << "a save ended " << end.said();
    }
    const sim::SavedSettings result(file);
    for (const char program : programs) {
        for (int i = 0; i < kChanges; ++i) {
            EXPECT_EQ(result.valueOf(program + std::to_string(i)), std::to_string(i));
        }
    }
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("config.cfg", "config.cfg.lock"));
    EXPECT_EQ(readText(folder / "config.cfg.lock"), "");
}

// Links planted at the names the saving uses beside the file redirect nothing: the file they
// point at is never written, and the settings file stays a file.
TEST_F(SavedSettingsTest, LinksPlantedBesideTheFileRedirectNothing) {
    const std::string damaged("junk\0\nqueueEnabled \"0\"\n", 24);
    writeText(folder / "victim", "precious\n");
    writeText(file, damaged);
    for (const char* name : {"config.cfg.lock", "config.cfg.damaged"}) {
        fs::create_symlink(folder / "victim", folder / name);
    }
    fs::create_symlink(folder / "nowhere", folder / "config.cfg.damaged.2");
    const auto setAside = [&] {
        return sim::SavedSettings(file, sim::SavedSettings::Saving::On, sim::FileLock::kPatience,
                                  sim::SavedSettings::WhenRefused::SetAside);
    };
    // The lock cannot be taken through a link, so the file is not even read: it stays as it was.
    EXPECT_THAT([&] { setAside(); },
                test::throwsFileError(
                    sim::FileError::Kind::Refused,
                    testing::HasSubstr("config.cfg.lock is a symbolic link, not a lock file")));
    EXPECT_EQ(readText(file), damaged);
    fs::remove(folder / "config.cfg.lock");
    const auto settings = setAside();
    EXPECT_THAT(settings.warnings().front().text, testing::HasSubstr("config.cfg.damaged.3"));
    EXPECT_EQ(readText(folder / "config.cfg.damaged.3"), damaged);
    EXPECT_EQ(readText(folder / "victim"), "precious\n");
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readText(file), "");
}

// On a full disk the file stays whole where it was, and a change that cannot be saved leaves the
// file as it was: nothing exists only as a side copy.
TEST_F(SavedSettingsTest, AFullDiskLosesNothing) {
    const test::SmallDisk small(folder / "disk");
    if (!small.whyNot().empty()) {
        GTEST_SKIP() << small.whyNot();
    }
    const fs::path& disk = small.folder();
    const auto onDisk = disk / "config.cfg";
    const auto notText = disk / "notes.cfg";
    const std::string kept = "junk\nqueueEnabled \"0\"\n";
    const std::string binary("\0\x01", 2);
    writeText(onDisk, kept);
    writeText(notText, binary);
    sim::SavedSettings(onDisk).store("casualEnabled", "1"); // the lock files are made
    EXPECT_THAT([&] { sim::SavedSettings(notText, sim::SavedSettings::Saving::Off); },
                test::throwsFileError(sim::FileError::Kind::Refused));
    writeText(disk / "notes.cfg.lock", "");
    writeText(onDisk, kept);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
        }
    }
    EXPECT_THAT(
        [&] {
            sim::SavedSettings(notText, sim::SavedSettings::Saving::On, sim::FileLock::kPatience,
                               sim::SavedSettings::WhenRefused::SetAside);
        },
        test::throwsFileError(sim::FileError::Kind::Failed, // a failure (status 1)
                              HasSubstr("it could not be set aside, and is left as it was")));
    EXPECT_EQ(readText(notText), binary);
    sim::SavedSettings settings(onDisk);
    EXPECT_EQ(settings.valueOf("queueEnabled"), "0");
    EXPECT_THROW(settings.store("casualEnabled", "0"), std::runtime_error);
    EXPECT_EQ(readText(onDisk), kept);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("config.cfg", "config.cfg.lock", "notes.cfg",
                                                     "notes.cfg.lock", "filler"));
    // Once there is room again, the change that waited is saved with the next.
    fs::remove(disk / "filler");
    EXPECT_THAT(settings.store("privateEnabled", "1"), testing::IsEmpty());
    EXPECT_THAT(settings.pending(), testing::IsEmpty());
    EXPECT_EQ(readText(onDisk), kept + "casualEnabled \"0\"\nprivateEnabled \"1\"\n");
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
        EXPECT_EQ(settings.warnings().back().text,
                  file.string() + " is read-only: changes will not be saved");
        settings.store("queueEnabled", "1");
        EXPECT_EQ(settings.valueOf("queueEnabled"), "1");
    }
    EXPECT_EQ(readText(file), text);
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("config.cfg"));

    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    fs::permissions(folder, fs::perms::all);
    const int status = test::asOrdinaryUser([&] {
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
    host.settings().useSettingsFile(file);
    host.load();
    fs::create_directories(file); // what was to be the settings file is now a folder
    host.world().typeConsoleLine("queueEnabled 0");
    host.world().typeConsoleLine("casualEnabled 0");
    const auto waiting = host.settings().finishSaving();
    EXPECT_EQ(waiting.kind, sim::SaveSession::SaveState::Kind::Waiting);
    EXPECT_EQ(waiting.what,
              "not saved in " + file.string() + ": casualEnabled \"0\", queueEnabled \"0\"");
    const auto& lines = host.world().timeline().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("host cannot save") != std::string::npos;
                            }),
              2);
    EXPECT_TRUE(fs::is_empty(file));
    fs::remove(file);
    host.world().typeConsoleLine("privateEnabled 1");
    EXPECT_EQ(host.settings().finishSaving().kind, sim::SaveSession::SaveState::Kind::Saved);
    EXPECT_EQ(readText(file), "casualEnabled \"0\"\nprivateEnabled \"1\"\nqueueEnabled \"0\"\n");
}

} // namespace
