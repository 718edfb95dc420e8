// The one writer of the workbench's files: atomic replacement, no file written over by surprise
// or through a link, a growing file that keeps what was appended, and each step's failure (made
// by the system layer's injected faults) leaving the old file whole.
#include "FileErrors.h"
#include "TestFolder.h"
#include "store/FileWriting.h"
#include "store/files/SystemFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <chrono>
#include <thread>
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

using FileWriting = test::TestFolder;

// Replacing renames a new file over the old one: whoever still holds the old file (here a hard
// link) keeps its old bytes, and the new file keeps the old one's permissions.
TEST_F(FileWriting, ReplacesAsOneStepAndKeepsThePermissions) {
    const auto file = folder / "a.txt";
    writeText(file, "old\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_hard_link(file, folder / "held");
    sim::writeFile(file, "new\n");
    EXPECT_EQ(readText(file), "new\n");
    EXPECT_EQ(readText(folder / "held"), "old\n");
#if !defined(_WIN32)
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("a.txt", "held"));
}

#if defined(_WIN32)
// Another program that holds the file open without sharing its deletion (an editor, a scanner)
// delays the replace, which waits for it to let go rather than failing.
TEST_F(FileWriting, AReplaceWaitsForAProgramThatHoldsTheFile) {
    const auto file = folder / "held.txt";
    writeText(file, "old\n");
    const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread letGo([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(held);
    });
    EXPECT_NO_THROW(sim::writeFile(file, "new\n"));
    letGo.join();
    EXPECT_EQ(readText(file), "new\n");
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("held.txt"));
}
#endif

// Keep never replaces: an existing file, or a link even to nothing, takes the name.
TEST_F(FileWriting, KeepWritesOnlyWhereTheNameIsFree) {
    const auto file = folder / "a.txt";
    sim::writeFile(file, "first\n", sim::IfTheFileExists::Keep);
    EXPECT_THAT([&] { sim::writeFile(file, "second\n", sim::IfTheFileExists::Keep); },
                test::throwsFileError(sim::FileError::Kind::Exists, testing::HasSubstr("exists")));
    EXPECT_EQ(readText(file), "first\n");
#if !defined(_WIN32)
    fs::create_symlink(folder / "nowhere", folder / "link");
    EXPECT_THAT([&] { sim::writeFile(folder / "link", "x", sim::IfTheFileExists::Keep); },
                test::throwsFileError(sim::FileError::Kind::Exists));
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("a.txt", "link"));
#endif
}

#if !defined(_WIN32)
// A link as the target is followed: the file it names is replaced, and the link stays.
TEST_F(FileWriting, ALinkIsFollowedToItsFile) {
    writeText(folder / "real.txt", "old\n");
    fs::create_symlink("real.txt", folder / "link.txt");
    sim::writeFile(folder / "link.txt", "new\n");
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(readText(folder / "real.txt"), "new\n");
}
#endif

// What cannot be written is said before anything is made, and nothing is left behind.
TEST_F(FileWriting, WhatCannotBeWrittenIsRefusedWithItsReason) {
    writeText(folder / "plain", "x");
    fs::create_directories(folder / "sub");
    const std::pair<fs::path, const char*> refusals[] = {
        {"", "without a name"},
        {folder / "sub", "it is a folder"},
        {folder / "missing" / "a.txt", "does not exist"},
        {folder / "plain" / "a.txt", "is not a folder"},
    };
    for (const auto& [path, reason] : refusals) {
        SCOPED_TRACE(path.string());
        EXPECT_THAT([&] { sim::checkWritable(path); },
                    testing::ThrowsMessage<sim::FileError>(testing::HasSubstr(reason)));
        EXPECT_THROW(sim::writeFile(path, "bytes"), sim::FileError);
    }
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("plain", "sub"));
    EXPECT_TRUE(fs::is_empty(folder / "sub"));
}

// Every append reaches the file at once: what a killed program appended is there to read.
TEST_F(FileWriting, AGrowingFileHoldsEveryAppendAtOnce) {
    const auto file = folder / "session.scenario";
    writeText(file, "an older session\n");
    sim::GrowingFile growing(file, "# start\n");
    EXPECT_EQ(readText(file), "# start\n");
    growing.append("map a\n");
    growing.append("map b\n");
    EXPECT_EQ(readText(file), "# start\nmap a\nmap b\n");
    growing.finish();
    EXPECT_THAT(namesInFolder(), testing::ElementsAre("session.scenario"));
}

// A fault injected into the system's calls, once, for the test that sets it up.
class InjectedFault {
public:
    InjectedFault(std::string call, sim::files::CallFault fault) {
        sim::files::injectFaults(
            [call, fault, done = false](std::string_view made, const fs::path&) mutable {
                if (made != call || std::exchange(done, true)) {
                    return sim::files::CallFault{};
                }
                return fault;
            });
    }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
    ~InjectedFault() { sim::files::injectFaults(nullptr); }
};

// Whichever step of a save fails (the write, the flush, the close, the rename), the old file
// stays whole and nothing of the new one is left; a failure after the rename says that the new
// file is in place but not flushed.
TEST_F(FileWriting, AFailureAtAnyStepLeavesTheOldFileWhole) {
    using Kind = sim::FileError::Kind;
    const struct {
        const char* call;
        Kind kind;
        const char* said;
        const char* left;
    } steps[] = {
        {"write", Kind::Failed, "a.txt: ", "old\n"},
        {"sync", Kind::Failed, "a.txt: ", "old\n"},
        {"close", Kind::Failed, "a.txt: ", "old\n"},
        {"rename", Kind::Failed, "a.txt: ", "old\n"},
        {"syncFolder", Kind::NotFlushed, "written, but not flushed to the disk", "new\n"},
    };
    const auto file = folder / "a.txt";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.call);
        writeText(file, "old\n");
        {
            const InjectedFault fault(step.call, {EIO});
            // Said of the file the person named (not the temporary the call was made on), with
            // the system's code whole.
            try {
                sim::writeFile(file, "new\n");
                ADD_FAILURE() << "not refused";
            } catch (const sim::FileError& error) {
                EXPECT_EQ(error.kind(), step.kind);
                EXPECT_THAT(error.what(), testing::HasSubstr(step.said));
                EXPECT_EQ(error.code(), std::errc::io_error);
                EXPECT_EQ(error.path(), file);
            }
        }
        EXPECT_EQ(readText(file), step.left);
        EXPECT_THAT(namesInFolder(), testing::ElementsAre("a.txt"));
    }
}

// A write cut short, or interrupted before it wrote anything, goes on with the bytes it has not
// written: the file holds them all, once each.
TEST_F(FileWriting, AWriteCutShortOrInterruptedGoesOn) {
    const auto file = folder / "a.txt";
    const std::string bytes = "queueEnabled \"0\"\ncasualEnabled \"1\"\n";
    for (const sim::files::CallFault fault :
         {sim::files::CallFault{0, 5}, sim::files::CallFault{EINTR}}) {
        SCOPED_TRACE(fault.error);
        {
            const InjectedFault injected("write", fault);
            sim::writeFile(file, bytes);
        }
        EXPECT_EQ(readText(file), bytes);
    }
    // A flush interrupted is made again.
    const InjectedFault injected("sync", {EINTR});
    EXPECT_NO_THROW(sim::writeFile(file, "new\n"));
    EXPECT_EQ(readText(file), "new\n");
}

} // namespace
