// What a save must never do to the user's files, though they sit where it looks: a file at the
// lock's name, another user's lock, a value too large to read back, a link swapped in during a
// save, another file's temporaries, a history made readable, a file made read-only meanwhile,
// a temporary left by a program that ended.
#include "ChildProcess.h"
#include "FileErrors.h"
#include "ShellHistory.h"
#include "TestFolder.h"
#include "store/FileWriting.h"
#include "store/SavedSettings.h"
#include "store/files/SystemFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The signal tests end a saver by a signal that would end a program: they need each signal's
// default disposition, whatever the suite was started with (nohup, `( ... & )`, a runner that
// ignores SIGINT), and need it before the first save takes the signals that end the program.
const bool signalsAtTheirDefault = [] {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, SIG_DFL);
    }
    return true;
}();

class UnaskedChangesTest : public test::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        file = folder / "config.cfg";
    }

    fs::path file;
};

// Only an empty file at the lock's name is a lock a killed program left; anything else there is
// the user's, refused by name and left as it was, whether the program saves or only reads.
TEST_F(UnaskedChangesTest, OnlyAnEmptyFileAtTheLocksNameIsTakenOver) {
    const auto lock = folder / "config.cfg.lock";
    const std::string notes = "notes the user keeps at this name\n";
    writeText(file, "queueEnabled \"1\"\n");
    writeText(lock, notes);
    EXPECT_THAT(
        [&] { sim::SavedSettings settings(file); },
        test::throwsFileError(sim::FileError::Kind::Refused,
                              HasSubstr("config.cfg.lock is not a lock file (it holds 34 bytes)")));
    EXPECT_EQ(readText(lock), notes);

    writeText(lock, "");
    sim::SavedSettings(file).store("queueEnabled", "0");
    EXPECT_EQ(readText(lock), "");
    EXPECT_EQ(readText(file), "queueEnabled \"0\"\n");
}

// The lock file is never removed by the program: a file put at its name while a save holds the
// lock (the user's notes, moved there) is still there after.
TEST_F(UnaskedChangesTest, AFilePutAtTheLocksNameDuringASaveStays) {
    const auto lock = folder / "config.cfg.lock";
    {
        const sim::FileLock held(file);
        writeText(folder / "notes", "my notes\n");
        fs::rename(folder / "notes", lock);
    }
    EXPECT_EQ(readText(lock), "my notes\n");
}

// Root setting aside a user's file that is not text leaves the copy the user's own: the user
// can still read the bytes they wrote.
TEST_F(UnaskedChangesTest, ACopySetAsideByRootStaysTheUsers) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "setting aside another user's file needs root";
    }
    constexpr uid_t kNobody = 65534;
    writeText(file, std::string("\0mine", 5));
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const sim::SavedSettings settings(file, sim::SavedSettings::Saving::On,
                                      sim::FileLock::kPatience,
                                      sim::SavedSettings::WhenRefused::SetAside);
    struct stat copy {};
    ASSERT_EQ(stat((file.string() + ".damaged").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_uid, kNobody);
    EXPECT_EQ(copy.st_mode & 0777, 0600u);
}

// A lock file this user may not open is another user's, left behind: said so, as a failure
// rather than a refusal of the file, and kept.
TEST_F(UnaskedChangesTest, AnotherUsersLockIsNamedAsLeftBehind) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "leaving a lock of another user's needs root";
    }
    fs::permissions(folder, fs::perms::all);
    writeText(file, "queueEnabled \"1\"\n");
    fs::permissions(file, fs::perms::all);
    const auto lock = folder / "config.cfg.lock";
    writeText(lock, "");
    fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
    const int status = test::asOrdinaryUser([&] {
        try {
            sim::SavedSettings(file).store("queueEnabled", "0");
        } catch (const sim::FileError& error) {
            return error.kind() == sim::FileError::Kind::AnotherUsersLock &&
                           std::string(error.what())
                                   .find("config.cfg.lock is a lock that another user "
                                         "left behind (Permission denied); it may be "
                                         "removed once no program uses the file") !=
                               std::string::npos
                       ? 0
                       : 2;
        } catch (...) {
            return 4;
        }
        return 1;
    });
    EXPECT_EQ(status, 0) << "1: taken, 2: other words, 3: no ordinary user, 4: another error";
    EXPECT_TRUE(fs::exists(lock));
}

// A change that would make the file larger than a start reads is refused and never written:
// the program never writes a file it would refuse to read. Other changes still go in, and the
// refused one is named at the end.
TEST_F(UnaskedChangesTest, AChangeTooLargeToReadBackIsRefused) {
    writeText(file, "queueEnabled \"1\"\n");
    sim::SavedSettings settings(file);
    const std::string controls(300'000, '\x01'); // four characters each once written
    EXPECT_THAT([&] { settings.store("trainingMap", controls); },
                test::throwsFileError(sim::FileError::Kind::TooLarge));
    EXPECT_EQ(readText(file), "queueEnabled \"1\"\n");
    settings.store("queueEnabled", "0");
    EXPECT_EQ(readText(file), "queueEnabled \"0\"\n");
    EXPECT_THAT(settings.notSaved(), testing::ElementsAre(testing::Pair("trainingMap", controls)));
    EXPECT_NO_THROW(sim::SavedSettings next(file));
}

// The lock, the read and the replace act on the name resolved once: a symbolic link swapped in
// at the settings file's name during saves never leads a write to the file it names.
TEST_F(UnaskedChangesTest, ALinkSwappedInDuringSavesRedirectsNothing) {
    const auto unrelated = folder / "unrelated.txt";
    const std::string text = "text of another file\n";
    writeText(unrelated, text);
    writeText(file, "queueEnabled \"1\"\n");
    sim::SavedSettings settings(file);
    std::atomic<bool> saving = true;
    std::thread swapper([&] {
        // The settings file's name holds a regular file and a link to the other file in turn.
        const auto link = folder / "swap-link";
        const auto regular = folder / "swap-file";
        while (saving) {
            std::error_code ignored;
            fs::create_symlink(unrelated, link, ignored);
            fs::rename(link, file, ignored);
            writeText(regular, "queueEnabled \"1\"\n");
            fs::rename(regular, file, ignored);
        }
    });
    for (int save = 0; save < 300; ++save) {
        try {
            settings.store("queueEnabled", save % 2 ? "1" : "0");
        } catch (const std::exception&) {
            // A save that finds a link at the name fails, its change pending: that is allowed.
        }
    }
    saving = false;
    swapper.join();
    EXPECT_EQ(readText(unrelated), text);
}

// Two long names that share the start a temporary's name keeps never take each other's
// temporaries for their own: two programs saving 300 times each, no save fails.
TEST_F(UnaskedChangesTest, LongNamesSharingTheirStartKeepTheirTemporaries) {
    const auto longest = static_cast<std::size_t>(pathconf(folder.c_str(), _PC_NAME_MAX));
    const std::string start(240, 'n');
    std::vector<std::function<int()>> programs;
    for (const char last : {'a', 'b'}) {
        const auto name = folder / (start + std::string(longest - 240 - 5, last) + ".conf");
        programs.push_back([name] {
            sim::SavedSettings settings(name);
            for (int save = 0; save < 300; ++save) {
                try {
                    settings.store("queueEnabled", save % 2 ? "1" : "0");
                } catch (const std::exception&) {
                    return 1;
                }
            }
            return 0;
        });
    }
    for (const auto& end : test::runInChildren(programs)) {
        EXPECT_TRUE(end.exitedWith(0)) << "a save ended " << end.said();
    }
    EXPECT_EQ(namesInFolder().size(), 4u); // the two files and their two locks
}

// The history is private after a save, whatever it was before.
TEST_F(UnaskedChangesTest, TheHistoryIsPrivateAfterASave) {
    const auto history = folder / "history";
    writeText(history, "map x\n");
    fs::permissions(history, fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::others_read);
    workbench::ShellHistory(history, 10).add("map y");
    EXPECT_EQ(fs::status(history).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(workbench::ShellHistory(history, 10).lines(),
                testing::ElementsAre("map x", "map y"));
}

// A file made read-only after the start is judged so at each save: nothing is written, it is
// said once, and the changes wait, named as not saved; writable again, it is saved again.
TEST_F(UnaskedChangesTest, AFileMadeReadOnlyAfterTheStartIsRespected) {
    writeText(file, "queueEnabled \"1\"\n");
    sim::SavedSettings settings(file);
    const auto writable = fs::status(file).permissions();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_THAT(
        settings.store("queueEnabled", "0"),
        testing::ElementsAre(HasSubstr("config.cfg is read-only: changes will not be saved")));
    EXPECT_THAT(settings.store("casualEnabled", "0"), testing::IsEmpty());
    EXPECT_EQ(readText(file), "queueEnabled \"1\"\n");
    EXPECT_THAT(settings.notSaved(), testing::ElementsAre(testing::Pair("casualEnabled", "0"),
                                                          testing::Pair("queueEnabled", "0")));
    EXPECT_THAT(settings.whyNotSaved(), HasSubstr("config.cfg is read-only"));
    EXPECT_EQ(settings.valueOf("queueEnabled"), "0");

    fs::permissions(file, writable);
    EXPECT_THAT(settings.store("privateEnabled", "1"), testing::IsEmpty());
    EXPECT_THAT(settings.notSaved(), testing::IsEmpty());
    EXPECT_EQ(readText(file), "queueEnabled \"0\"\ncasualEnabled \"0\"\nprivateEnabled \"1\"\n");
}

// A signal that ends the program while its temporary is being made waits until the temporary is
// registered, and so takes it along: the temporary never outlives the program.
TEST_F(UnaskedChangesTest, ASignalWhileTheTemporaryIsMadeLeavesNone) {
    writeText(file, "queueEnabled \"1\"\n");
    const auto end = test::runInChild([&] {
        sim::files::observeCalls([](std::string_view call, const fs::path&) {
            if (call == "create") {
                raise(SIGTERM);
            }
        });
        sim::writeFile(file, "queueEnabled \"0\"\n");
        return 3;
    });
    EXPECT_TRUE(end.endedBy(SIGTERM)) << "the saver ended " << end.said();
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("config.cfg"));
    EXPECT_EQ(readText(file), "queueEnabled \"1\"\n");
}

// A save ended by the program's end, an exit or a signal that ends it, takes its temporary
// along: only a kill that no program can answer leaves one, for the next save to remove.
TEST_F(UnaskedChangesTest, ASaveEndedByExitOrASignalLeavesNoTemporary) {
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {{"exit", [] { std::exit(0); }},
                {"SIGTERM", [] { raise(SIGTERM); }},
                {"SIGINT", [] { raise(SIGINT); }},
                {"SIGHUP", [] { raise(SIGHUP); }}};
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        // Each case from a folder of its own, so that one case's leftover fails only that case.
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeText(file, "queueEnabled \"1\"\n");
        const auto saver = test::runInChild([&end = end, this] {
            sim::files::observeCalls([&end](std::string_view call, const fs::path&) {
                if (call == "sync") {
                    end();
                }
            });
            sim::writeFile(file, "queueEnabled \"0\"\n");
            return 3;
        });
        EXPECT_TRUE(saver.signalled() || saver.exitedWith(0)) << "the saver ended " << saver.said();
        EXPECT_THAT(namesInFolder(), testing::ElementsAre("config.cfg"));
        EXPECT_EQ(readText(file), "queueEnabled \"1\"\n");
    }
}

} // namespace
