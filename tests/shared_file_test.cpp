// The step that every read and change of a shared file takes (the settings, the shell's
// history), under the mishaps around it: values no file holds raw, a lock that another program
// keeps, pipes at the names, a save killed half-way, other systems' text files, another user's
// file or link, and a flush left out.
#include "ChildProcess.h"
#include "FileErrors.h"
#include "LoadedPlugin.h"
#include "ShellHistory.h"
#include "SmallDisk.h"
#include "TestFolder.h"
#include "sdk/TextEncoding.h"
#include "store/FileLock.h"
#include "store/FileWriting.h"
#include "store/SavedSettings.h"
#include "store/files/SystemFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class SharedFileTest : public test::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        file = folder / "config.cfg";
    }
    // The names in the folder, sorted.
    std::vector<std::string> names() const { return namesInFolder(); }

    fs::path file;
};

constexpr uid_t kNobody = 65534;

// Every byte a value may hold, control characters too, is saved in a form the next start reads
// back as it was: a value the workbench accepted never locks the user out.
TEST_F(SharedFileTest, EveryByteOfAValueReadsBackAfterTheNextStart) {
    for (int byte = 0x01; byte <= 0xff; ++byte) {
        SCOPED_TRACE(byte);
        const std::string value = "x" + std::string(1, static_cast<char>(byte)) + "y";
        {
            sim::SavedSettings settings(file);
            settings.store("trainingMap", value);
        }
        const sim::SavedSettings next(file);
        // A byte that is no part of a character makes no UTF-8: that, and nothing else, is said.
        EXPECT_EQ(next.warnings().size(), sim::firstStrayByte(value) == std::string::npos ? 0u : 1u)
            << readText(file);
        EXPECT_EQ(next.valueOf("trainingMap"), value);
    }
    EXPECT_EQ(readText(file), "trainingMap \"x\xFFy\"\n"); // the last: a byte needing no escape
    sim::SavedSettings settings(file);
    settings.store("trainingMap", "a\x1b[31m\"\\\t");
    EXPECT_EQ(readText(file), "trainingMap \"a\\x1B[31m\\\"\\\\\t\"\n");
}

// A lock kept by another program (stopped mid-save, say) is waited for only so long: the save
// then fails naming the lock, the change stays pending, and the next save takes it along.
// Another program that holds the lock on `file` until the object goes.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const fs::path& file) {
        int ready[2];
        if (pipe(ready) != 0) {
            throw std::runtime_error("no pipe");
        }
        holder_ = fork();
        if (holder_ == 0) {
            const int lock = open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
            flock(lock, LOCK_EX);
            (void)!write(ready[1], "x", 1);
            pause();
            _exit(0);
        }
        char byte = 0;
        (void)!read(ready[0], &byte, 1);
        close(ready[0]);
        close(ready[1]);
    }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    ~LockHeldElsewhere() {
        kill(holder_, SIGKILL);
        waitpid(holder_, nullptr, 0);
    }

private:
    pid_t holder_;
};

// A lock kept by another program (stopped mid-save, say) is waited for only so long: the save
// then fails naming the lock, the change stays pending, and the next save takes it along.
TEST_F(SharedFileTest, ALockHeldElsewhereIsWaitedForOnlySoLong) {
    sim::SavedSettings settings(fs::path(file), sim::SavedSettings::Saving::On,
                                std::chrono::milliseconds(300));
    std::optional<LockHeldElsewhere> holder;
    holder.emplace(file);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THAT([&] { settings.store("queueEnabled", "0"); },
                test::throwsFileError(sim::FileError::Kind::Busy, HasSubstr("config.cfg.lock")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_THAT(settings.pending(), testing::ElementsAre(testing::Pair("queueEnabled", "0")));
    holder.reset(); // the holder goes, and its lock with it
    settings.store("casualEnabled", "0");
    EXPECT_THAT(settings.pending(), testing::IsEmpty());
    EXPECT_EQ(readText(file), "casualEnabled \"0\"\nqueueEnabled \"0\"\n");
}

#if defined(__linux__)
// How many programs wait in the system's line for the lock on `lockFile`, as the system lists its
// locks.
int waitersInLine(const fs::path& lockFile) {
    struct stat facts {};
    if (stat(lockFile.c_str(), &facts) != 0) {
        return 0;
    }
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(facts.st_ino) + " ";
    int waiting = 0;
    for (std::string line; std::getline(locks, line);) {
        waiting +=
            line.find("-> FLOCK") != std::string::npos && line.find(inode) != std::string::npos;
    }
    return waiting;
}

// Waiters have their turns in the order they came: each waits in the system's line, and none
// overtakes another by looking at the lock on its own.
TEST_F(SharedFileTest, WaitersForTheLockHaveTheirTurnsInTheOrderTheyCame) {
    const auto lockFile = folder / "config.cfg.lock";
    std::optional<sim::FileLock> holder(std::in_place, file);
    std::mutex mutex;
    std::vector<int> turns;
    std::vector<std::thread> waiters;
    constexpr int kWaiters = 6;
    for (int i = 0; i < kWaiters; ++i) {
        waiters.emplace_back([&, i] {
            const sim::FileLock lock(file);
            const std::lock_guard guard(mutex);
            turns.push_back(i);
        });
        // The next comes once this one is in line.
        for (int look = 0; look < 300 && waitersInLine(lockFile) <= i; ++look) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(waitersInLine(lockFile), i + 1)
            << "expected waiter " << i << " to wait in the system's line for the lock";
    }
    holder.reset();
    for (auto& waiter : waiters) {
        waiter.join();
    }
    EXPECT_THAT(turns, testing::ElementsAre(0, 1, 2, 3, 4, 5))
        << "expected the waiters to have their turns in the order they came";
}
#endif

// A host that must never stop to wait (the window) plays a change at once while another
// program holds the lock: the change waits, said once, and is saved as soon as the lock is free.
TEST_F(SharedFileTest, AHostThatMustNotWaitSavesOnceTheLockIsFree) {
    sim::PluginHost host(test::kModulePath, {});
    auto& settings = host.settings();
    settings.useSettingsFile(file);
    host.load();
    settings.saveWithoutWaiting();
    std::optional<LockHeldElsewhere> holder;
    holder.emplace(file);
    host.world().typeConsoleLine("queueEnabled 0");
    host.world().typeConsoleLine("casualEnabled 0");
    EXPECT_EQ(host.world().console().variables().find("casualEnabled")->value, "0");
    const auto retryWhenDue = [&] {
        std::this_thread::sleep_for(
            settings.untilNextSaveTry().value_or(std::chrono::milliseconds(0)));
        settings.retryWaitingSaves();
    };
    retryWhenDue();
    const auto waiting = settings.saveState();
    EXPECT_EQ(waiting.kind, sim::SaveSession::SaveState::Kind::Waiting);
    EXPECT_THAT(waiting.why, HasSubstr("another program holds " + file.string() + ".lock now"));
    EXPECT_FALSE(waiting.since.empty());
    holder.reset();
    retryWhenDue();
    EXPECT_EQ(settings.saveState().kind, sim::SaveSession::SaveState::Kind::Saved);
    EXPECT_EQ(readText(file), "casualEnabled \"0\"\nqueueEnabled \"0\"\n");
    const auto lines = host.world().timeline().lines();
    EXPECT_THAT(lines,
                testing::Contains(HasSubstr("host queueEnabled waits to be saved: another program "
                                            "holds")));
    EXPECT_THAT(lines, testing::Contains(testing::EndsWith(
                           "host saved casualEnabled, queueEnabled in " + file.string())));
}

// A pipe at any of the names is refused at once, never waited on, and left where it is.
TEST_F(SharedFileTest, APipeAtAnyNameIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_THAT([&] { sim::SavedSettings settings(file); },
                test::throwsFileError(sim::FileError::Kind::Refused,
                                      HasSubstr("config.cfg: is a pipe, not a settings file")));
    fs::remove(file);
    ASSERT_EQ(mkfifo((file.string() + ".lock").c_str(), 0600), 0);
    EXPECT_THAT([&] { sim::SavedSettings settings(file); },
                test::throwsFileError(sim::FileError::Kind::Refused,
                                      HasSubstr("config.cfg.lock is a pipe, not a lock file")));
    const auto history = folder / "history";
    ASSERT_EQ(mkfifo(history.c_str(), 0600), 0);
    EXPECT_THAT([&] { workbench::ShellHistory(history, 10).lines(); },
                test::throwsFileError(sim::FileError::Kind::Refused,
                                      HasSubstr("history: is a pipe, not a history file")));
    EXPECT_TRUE(fs::is_fifo(history));
}

// A save killed between making its temporary and renaming it leaves the temporary; the next
// save of that file, holding its lock, removes it (and a damaged copy's), and no other file's.
TEST_F(SharedFileTest, WhatAKilledSaveLeftIsRemovedByTheNextSave) {
    for (const fs::path& target : {file, folder / "config.cfg.damaged.2"}) {
        const auto saver = test::runInChild([&target] {
            sim::files::observeCalls([](std::string_view call, const fs::path&) {
                if (call == "sync") {
                    raise(SIGKILL);
                }
            });
            sim::writeFile(target, "queueEnabled \"1\"\n");
            return 0;
        });
        ASSERT_TRUE(saver.endedBy(SIGKILL)) << "the saver ended " << saver.said();
    }
    writeText(folder / "config.cfg2.tmp-0123456789", "another file's\n");
    ASSERT_EQ(names().size(), 3u);
    sim::SavedSettings(file).store("queueEnabled", "0");
    EXPECT_THAT(names(), testing::ElementsAre("config.cfg", "config.cfg.lock",
                                              "config.cfg2.tmp-0123456789"));
}

// Another system's settings file stays as it was written: its byte-order mark and its line
// ends are kept through a change, and a new line ends as the others do.
TEST_F(SharedFileTest, AByteOrderMarkAndWindowsLineEndsAreKept) {
    writeText(file, "\xEF\xBB\xBFqueueEnabled \"1\"\r\n# mine\r\ncasualEnabled \"1\"\r\n");
    sim::SavedSettings settings(file);
    EXPECT_THAT(settings.warnings(), testing::IsEmpty());
    EXPECT_EQ(settings.valueOf("queueEnabled"), "1");
    settings.store("queueEnabled", "0");
    settings.store("privateEnabled", "1");
    EXPECT_EQ(readText(file), "\xEF\xBB\xBFqueueEnabled \"0\"\r\n# mine\r\ncasualEnabled "
                              "\"1\"\r\nprivateEnabled \"1\"\r\n");
}

// UTF-16 with a byte-order mark, as Notepad ("Unicode") and PowerShell 5.1's `>` save it.
std::string asUtf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// A settings file in UTF-16, in either byte order, is read and written back in it, its line ends
// kept; letters beyond Latin and beyond the Basic Multilingual Plane come through, and so does a
// byte that is no character at all (escaped, since UTF-16 holds only characters).
TEST_F(SharedFileTest, AUtf16FileIsReadAndSavedInUtf16) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        writeText(file, asUtf16(u"# Κρύα\r\ntrainingMap \"Παρκ_試し\"\r\n", bigEndian));
        {
            sim::SavedSettings settings(file);
            EXPECT_THAT(settings.warnings(), testing::IsEmpty());
            EXPECT_EQ(settings.valueOf("trainingMap"), "Παρκ_試し");
            settings.store("queueEnabled", "0");
            settings.store("nickname", "\xF0\x9F\x9A\x97 \xFF");
        }
        EXPECT_EQ(readText(file),
                  asUtf16(u"# Κρύα\r\ntrainingMap \"Παρκ_試し\"\r\nqueueEnabled \"0\"\r\n"
                          u"nickname \"\U0001F697 \\xFF\"\r\n",
                          bigEndian));
        const sim::SavedSettings next(file);
        EXPECT_EQ(next.valueOf("nickname"), "\xF0\x9F\x9A\x97 \xFF");
    }
}

// A file larger than any settings file is refused at the start and left as it is.
TEST_F(SharedFileTest, AHugeFileIsRefusedAndLeftAlone) {
    const std::string huge((1 << 20) + 1, '#');
    writeText(file, huge);
    EXPECT_THAT(
        [&] { sim::SavedSettings settings(file); },
        test::throwsFileError(sim::FileError::Kind::Refused,
                              HasSubstr("is 1048577 bytes, more than a settings file holds")));
    EXPECT_EQ(fs::file_size(file), huge.size());
}

// Root saving another user's file leaves it that user's, as editors do.
TEST_F(SharedFileTest, ASaveKeepsTheFilesOwner) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    writeText(file, "queueEnabled \"1\"\n");
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    sim::SavedSettings(file).store("queueEnabled", "0");
    struct stat facts {};
    ASSERT_EQ(stat(file.c_str(), &facts), 0);
    EXPECT_EQ(facts.st_uid, kNobody);
    EXPECT_EQ(facts.st_gid, kNobody);
    EXPECT_EQ(facts.st_mode & 0777, 0600u);
}

// In a folder that everyone may write and that keeps names to their owners, another user's link
// is not followed: root's private file behind it is neither mended nor replaced.
TEST_F(SharedFileTest, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "planting another user's link needs root";
    }
    const auto shared = folder / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const std::string secret = "root's own\nqueueEnabled \"1\"\n";
    writeText(folder / "private", secret);
    const auto link = shared / "config.cfg";
    fs::create_symlink(folder / "private", link);
    ASSERT_EQ(lchown(link.c_str(), kNobody, kNobody), 0);
    EXPECT_THAT([&] { sim::SavedSettings settings(link); },
                test::throwsFileError(
                    sim::FileError::Kind::Refused,
                    HasSubstr("another user's symbolic link in a folder that everyone may write")));
    EXPECT_EQ(readText(folder / "private"), secret);
    EXPECT_THAT(names(), testing::ElementsAre("private", "shared"));
    // Root's own link there is followed.
    ASSERT_EQ(lchown(link.c_str(), 0, 0), 0);
    sim::SavedSettings(link).store("queueEnabled", "0");
    EXPECT_THAT(readText(folder / "private"), HasSubstr("queueEnabled \"0\""));
}

// The history is private to its owner, as a shell's is.
TEST_F(SharedFileTest, ANewHistoryIsPrivate) {
    const auto history = folder / "history";
    workbench::ShellHistory(history, 10).add("map x");
    EXPECT_EQ(fs::status(history).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(workbench::ShellHistory(history, 10).lines(), testing::ElementsAre("map x"));
}

// A save flushes the new file before it renames it into place, and the folder after: with
// either flush left out, a power cut could leave an empty or an old file.
TEST_F(SharedFileTest, ASaveFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    std::vector<std::string> calls;
    sim::files::observeCalls([&](std::string_view call, const fs::path& path) {
        calls.push_back(std::string(call) + " " +
                        (path == folder ? "folder"
                         : path == file ? "file"
                                        : "temporary"));
    });
    sim::writeFile(file, "queueEnabled \"0\"\n");
    sim::files::observeCalls(nullptr);
    EXPECT_THAT(calls, testing::ElementsAre("create temporary", "write temporary", "sync temporary",
                                            "close temporary", "rename file", "syncFolder folder"));
}

// A name as long as the folder takes can be saved: the temporary and the lock beside it are cut
// to fit.
// The longest name can be saved, also one that ends as its lock's name would (the lock's name is
// cut to fit, and never to the file's own).
TEST_F(SharedFileTest, TheLongestNameCanBeSaved) {
    const auto most = static_cast<std::size_t>(pathconf(folder.c_str(), _PC_NAME_MAX));
    for (const auto& name : {std::string(most, 'n'), std::string(most - 5, 'n') + ".lock"}) {
        SCOPED_TRACE(name.substr(most - 8));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const auto longest = folder / name;
        sim::SavedSettings(longest).store("queueEnabled", "0");
        sim::SavedSettings(longest).store("casualEnabled", "0");
        EXPECT_EQ(readText(longest), "queueEnabled \"0\"\ncasualEnabled \"0\"\n");
        EXPECT_EQ(names().size(), 2u) << "expected the file and its lock";
    }
}

// A recording cut short by a full disk ends at its last whole line, never in half of one.
TEST_F(SharedFileTest, ARecordingOnAFullDiskEndsAtAWholeLine) {
    const test::SmallDisk small(folder / "disk");
    if (!small.whyNot().empty()) {
        GTEST_SKIP() << small.whyNot();
    }
    const fs::path& disk = small.folder();
    sim::GrowingFile recording(disk / "session.scenario", "# recorded\n");
    const std::string line = "map Map_number_0179_P\n";
    std::size_t appended = 0;
    EXPECT_THROW(
        while (true) {
            recording.append(line);
            ++appended;
        },
        sim::FileError);
    EXPECT_EQ(readText(disk / "session.scenario").size(), 11 + appended * line.size());
}

} // namespace
