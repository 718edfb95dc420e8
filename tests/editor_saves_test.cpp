// A person's editor is a writer of the settings file that holds no lock: whatever it saves while a
// program saves is kept, and what cannot be kept is said. Its saves are played at the very
// moments a program's save is most exposed, through the seam that sees each of the save's calls.
#include "FileErrors.h"
#include "TestFolder.h"
#include "store/SavedSettings.h"
#include "store/files/SystemFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view kPersonsFile = "# mine\nqueueEnabled 1\ntrainingMap Park_P\n";
constexpr std::string_view kPersonsEdit =
    "# mine\nqueueEnabled 1\ntrainingMap Park_P\ndelayLeaveEnabled 1\n";

// How an editor saves: over the same file, cut and written again, or as a new file of its own
// renamed over the old one.
enum class EditorSaves { InPlace, ByRename };

class EditorSavesTest : public test::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        file = folder / "config.cfg";
        writeText(file, std::string(kPersonsFile));
    }
    void TearDown() override {
        sim::files::injectFaults(nullptr);
        TestFolder::TearDown();
    }

    void editorWrites(EditorSaves how, std::string_view bytes) const {
        if (how == EditorSaves::InPlace) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        } else {
            const auto own = folder / "config.cfg~";
            std::ofstream(own, std::ios::binary) << bytes;
            fs::rename(own, file);
        }
    }

    // Has the editor save `bytes` the first time the program's save makes `call`.
    void editorSavesAt(std::string_view call, EditorSaves how, std::string_view bytes) {
        sim::files::injectFaults(
            [this, call, how, bytes, done = false](std::string_view made, const fs::path&) mutable {
                if (made == call && !done) {
                    done = true;
                    editorWrites(how, bytes);
                }
                return sim::files::CallFault{};
            });
    }

    fs::path file;
};

// Between the program's read and its rename (as it writes its own copy, and the instant before
// the rename) the editor saves a line of its own: after the save both are in the file.
TEST_F(EditorSavesTest, AnEditorsSaveDuringAProgramsSaveIsKept) {
    for (const auto how : {EditorSaves::InPlace, EditorSaves::ByRename}) {
        for (const std::string_view call : {"create", "rename"}) {
            SCOPED_TRACE(std::string(how == EditorSaves::InPlace ? "in place" : "by rename") +
                         " at " + std::string(call));
            writeText(file, std::string(kPersonsFile));
            sim::SavedSettings settings(file);
            editorSavesAt(call, how, kPersonsEdit);
            settings.store("privateEnabled", "0");
            sim::files::injectFaults(nullptr);
            EXPECT_EQ(readText(file), std::string(kPersonsEdit) + "privateEnabled \"0\"\n")
                << "expected the editor's new line and the program's change both in the file";
        }
    }
}

// The editor cuts the file just before the program's rename and writes it again only after:
// the program, having replaced the cut file, finds the rest written into it and keeps it.
TEST_F(EditorSavesTest, AnEditorCutJustBeforeTheRenameFinishesIntoTheFileReplaced) {
    sim::SavedSettings settings(file);
    std::optional<std::ofstream> editor;
    sim::files::injectFaults([&](std::string_view call, const fs::path&) {
        if (call == "rename" && !editor) {
            editor.emplace(file, std::ios::binary | std::ios::trunc); // cut, not yet written
        } else if (call == "syncFolder" && editor && editor->is_open()) {
            *editor << kPersonsEdit; // the rest, into the file the rename replaced
            editor->close();
        }
        return sim::files::CallFault{};
    });
#if defined(_WIN32)
    // Windows replaces no file that another program holds open for writing: the save fails and
    // the change waits, the editor's file left to it; the change is saved once it has written.
    EXPECT_THROW(settings.store("privateEnabled", "0"), std::runtime_error);
    *editor << kPersonsEdit;
    editor->close();
    settings.savePending();
#else
    settings.store("privateEnabled", "0");
#endif
    sim::files::injectFaults(nullptr);
    EXPECT_EQ(readText(file), std::string(kPersonsEdit) + "privateEnabled \"0\"\n")
        << "expected what the editor wrote after its cut, and the program's change";
}

// The editor has cut the file and not yet written it again as the program reads it: the program
// gives it a moment, and finds the rest.
TEST_F(EditorSavesTest, AFileCaughtHalfWrittenIsReadAgainOnceWhole) {
    sim::SavedSettings settings(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
    std::thread editor([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        std::ofstream(file, std::ios::binary | std::ios::app) << kPersonsEdit;
    });
    const auto said = settings.store("privateEnabled", "0");
    editor.join();
    EXPECT_EQ(readText(file), std::string(kPersonsEdit) + "privateEnabled \"0\"\n");
    EXPECT_THAT(said, testing::IsEmpty());
}

// A file that stays emptied (the person meant it, or their editor died half-way) is saved into,
// but never in silence: the save says how many lines went.
TEST_F(EditorSavesTest, AFileThatLostLinesIsSaidWhenSavedInto) {
    sim::SavedSettings settings(file);
    writeText(file, "");
    const auto said = settings.store("privateEnabled", "0");
    EXPECT_THAT(said, ElementsAre(AllOf(HasSubstr("config.cfg holds 0 lines, 3 fewer than when "
                                                  "this program read it"))));
    EXPECT_EQ(readText(file), "privateEnabled \"0\"\n");
}

// The editor has written the first half of its save in place, cut inside a line, as the program
// reads; the rest comes 20 ms later. The program takes no half for the whole: it waits for the
// rest, and the file holds the editor's whole save and the change, no line cut and none twice.
TEST_F(EditorSavesTest, AnInPlaceSaveCaughtAfterItsFirstHalfIsWaitedFor) {
    sim::SavedSettings settings(file);
    const std::string edit(kPersonsEdit);
    const auto half = edit.size() / 2; // "...trainingMap" | " Park_P..."
    std::ofstream editor;
    std::thread rest;
    // What the program is about to put in place is never made from the half: no line cut.
    const auto wholeLines = [&](const std::string& text) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line != "privateEnabled \"0\"" && edit.find(line + "\n") == std::string::npos) {
                return false;
            }
        }
        return true;
    };
    sim::files::injectFaults([&](std::string_view call, const fs::path&) {
        if (call == "rename") {
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
                    EXPECT_TRUE(wholeLines(readText(entry.path()))) << readText(entry.path());
                }
            }
        }
        if (call == "create" && !editor.is_open() && !rest.joinable()) {
            editor.open(file, std::ios::binary | std::ios::trunc);
            editor << edit.substr(0, half) << std::flush;
            rest = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                editor << edit.substr(half);
                editor.close();
            });
        }
        return sim::files::CallFault{};
    });
    const auto said = settings.store("privateEnabled", "0");
    rest.join();
    sim::files::injectFaults(nullptr);
    EXPECT_EQ(readText(file), edit + "privateEnabled \"0\"\n");
    EXPECT_THAT(said, testing::IsEmpty());
}

#if !defined(_WIN32)
// The editor wrote the first part of an in-place save a while ago (it paused longer than a
// reader waits, at a line end) and writes the rest only after the program's rename, into the
// file the rename took out: the program looks at that file again and puts the rest in too.
// (Windows replaces no file held open for writing: see the test above.)
TEST_F(EditorSavesTest, TheRestOfAWriteIntoTheFileReplacedIsKept) {
    sim::SavedSettings settings(file);
    const std::string edit(kPersonsEdit);
    const auto firstPart = std::string_view(kPersonsFile).size();
    std::ofstream editor(file, std::ios::binary | std::ios::trunc);
    editor << edit.substr(0, firstPart) << std::flush;
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::milliseconds(100));
    sim::files::injectFaults([&](std::string_view call, const fs::path&) {
        if (call == "syncFolder" && editor.is_open()) {
            editor << edit.substr(firstPart);
            editor.close();
        }
        return sim::files::CallFault{};
    });
    const auto said = settings.store("privateEnabled", "0");
    sim::files::injectFaults(nullptr);
    EXPECT_EQ(readText(file), edit + "privateEnabled \"0\"\n");
    EXPECT_THAT(said, testing::IsEmpty());
}

// An editor's open is two steps, the name looked up and then the file cut. One that looked the
// name up just before the program's rename, on a file that a program wrote, cuts and writes
// the file the rename took out: the program sees the cut at once, and keeps what it wrote.
TEST_F(EditorSavesTest, AnOpenThatLookedTheNameUpBeforeTheRenameIsKept) {
    sim::SavedSettings(file).store("queueEnabled", "0"); // a program's file, marked whole
    sim::SavedSettings settings(file);
    const std::string edit = readText(file) + "# mine too\n";
    std::fstream editor;
    sim::files::injectFaults([&](std::string_view call, const fs::path&) {
        if (call == "rename" && !editor.is_open()) {
            editor.open(file, std::ios::binary | std::ios::in | std::ios::out); // looked up
        } else if (call == "syncFolder" && editor.is_open()) {
            editor.seekp(0);
            editor << edit << std::flush; // written over, into the file taken out
            editor.close();
        }
        return sim::files::CallFault{};
    });
    settings.store("privateEnabled", "0");
    sim::files::injectFaults(nullptr);
    EXPECT_EQ(readText(file), edit + "privateEnabled \"0\"\n");
}
#endif

// A burst: the editor saves six times in a row, in place and by rename in turn, at the very
// moments the program's save is most exposed (just before its rename, and as it makes its copy).
// At every step the file at the name holds every line the editor has saved, and at the end the
// change is saved into the editor's last save.
TEST_F(EditorSavesTest, ABurstOfEditorSavesIsNeverMissingFromTheFile) {
    sim::SavedSettings settings(file);
    std::string saved(kPersonsFile);
    int saves = 0;
    sim::files::injectFaults([&](std::string_view call, const fs::path&) {
        EXPECT_THAT(readText(file), HasSubstr(saved)) << "at " << call << " after " << saves;
        // In turn just before the rename and as the copy is made: taken out and put back at
        // once, or seen before anything is taken out.
        if (saves < 6 && call == (saves % 2 == 0 ? "rename" : "create")) {
            ++saves;
            saved += "# editor line " + std::to_string(saves) + "\n";
            editorWrites(saves % 2 ? EditorSaves::InPlace : EditorSaves::ByRename, saved);
        }
        return sim::files::CallFault{};
    });
    const auto said = settings.store("privateEnabled", "0");
    sim::files::injectFaults(nullptr);
    EXPECT_EQ(saves, 6);
    EXPECT_EQ(readText(file), saved + "privateEnabled \"0\"\n");
    EXPECT_THAT(said, testing::IsEmpty());
}

// A file that is still being written when the save may wait no longer (a window waits not at
// all) is left to its writer: the change waits, and says why; once the file is whole it is saved.
TEST_F(EditorSavesTest, AFileStillBeingWrittenLeavesTheChangeWaiting) {
    sim::SavedSettings settings(file);
    settings.setPatience(std::chrono::milliseconds(0));
    const std::string cut = "# mine\nqueueEnabled 1\ntrainingMap Pa"; // just now, inside a line
    std::ofstream(file, std::ios::binary | std::ios::trunc) << cut;
    EXPECT_THAT(
        [&] { settings.store("privateEnabled", "0"); },
        test::throwsFileError(sim::FileError::Kind::Busy, HasSubstr("another program is writing")));
    EXPECT_THAT(settings.pending(), ElementsAre(testing::Pair("privateEnabled", "0")));
    EXPECT_EQ(readText(file), cut);
    writeText(file, std::string(kPersonsFile)); // written whole
    settings.savePending();
    EXPECT_EQ(readText(file), std::string(kPersonsFile) + "privateEnabled \"0\"\n");
}

// A writer that saves again just before every rename never lets the change in: after a few
// rounds the change waits for a later save, said, and the writer's last save is the file.
TEST_F(EditorSavesTest, AWriterSavingAtEveryRenameLeavesTheChangeWaiting) {
    sim::SavedSettings settings(file);
    std::string saved(kPersonsFile);
    int saves = 0;
    sim::files::injectFaults([&](std::string_view call, const fs::path&) {
        if (call == "rename") {
            saved += "# editor line " + std::to_string(++saves) + "\n";
            editorWrites(EditorSaves::ByRename, saved);
        }
        return sim::files::CallFault{};
    });
    EXPECT_THAT([&] { settings.store("privateEnabled", "0"); },
                test::throwsFileError(sim::FileError::Kind::Busy,
                                      HasSubstr("another program was still writing")));
    sim::files::injectFaults(nullptr);
    EXPECT_THAT(settings.pending(), ElementsAre(testing::Pair("privateEnabled", "0")));
    EXPECT_EQ(readText(file), saved);
}

// The person set the very setting the program saves: the program's later change wins, and says
// which of the person's lines it replaced.
TEST_F(EditorSavesTest, APersonsValueReplacedByTheProgramsIsSaidWithItsLine) {
    sim::SavedSettings settings(file);
    writeText(file, "# mine\nqueueEnabled 0\ntrainingMap Park_P\n");
    const auto said = settings.store("queueEnabled", "1");
    EXPECT_THAT(said, ElementsAre(HasSubstr("config.cfg:2: queueEnabled was set to \"0\" there "
                                            "since this program read it, and is replaced by "
                                            "\"1\" as set here")));
    EXPECT_EQ(readText(file), "# mine\nqueueEnabled \"1\"\ntrainingMap Park_P\n");
}

} // namespace
