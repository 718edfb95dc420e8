// The interactive host, driven through a pseudo-terminal as a person at a keyboard drives it.
#include "TestFolder.h"
#include "host/ProgramLocation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrompt = "quillmere> ";

// quillmere-host shell on a pseudo-terminal, with HOME in a folder of the test's own, and a
// terminal `columns` wide (0: a terminal that does not say).
class ShellSession {
public:
    explicit ShellSession(const fs::path& home, unsigned short columns = 0) {
        const std::string program = sim::besideProgram("quillmere-host");
        winsize size{};
        size.ws_row = 24;
        size.ws_col = columns;
        pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("HOME", home.c_str(), 1);
            unsetenv("XDG_CONFIG_HOME");
            setenv("TERM", "xterm", 1);
            execl(program.c_str(), "quillmere-host", "shell", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ShellSession(const ShellSession&) = delete;
    ShellSession& operator=(const ShellSession&) = delete;
    ~ShellSession() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(terminal_);
    }

    // Everything the shell printed until it shows its prompt again (the prompt left out), once
    // the line editor has taken the terminal over: keys typed before that may be flushed.
    std::string untilPrompt() {
        std::string text = until(kPrompt);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        termios mode{};
        while (tcgetattr(terminal_, &mode) == 0 && (mode.c_lflag & ICANON) != 0 &&
               std::chrono::steady_clock::now() < deadline) {
            usleep(1000);
        }
        return text;
    }

    // Types the keys, then reads the answer up to the next prompt.
    std::string type(std::string_view keys) {
        EXPECT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        return untilPrompt();
    }

    // Types the keys, then reads the answer up to `marker`.
    std::string typeUntil(std::string_view keys, std::string_view marker) {
        EXPECT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        return until(marker);
    }

    // The terminal becomes `columns` wide, as a window resized; what the shell draws then, up to
    // its prompt.
    std::string resize(unsigned short columns) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = columns;
        EXPECT_EQ(ioctl(terminal_, TIOCSWINSZ, &size), 0);
        return until(kPrompt);
    }

    // What the shell printed after its last prompt, once typeAndWait has seen it end.
    const std::string& printedAtTheEnd() const { return last_; }

    // Types the keys and waits for the shell to end; its exit status.
    int typeAndWait(std::string_view keys) {
        EXPECT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        last_ = until("\x01never"); // drain the output until the terminal closes
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                return -1; // the destructor ends it
            }
            usleep(10000);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::string until(std::string_view marker) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto found = pending_.find(marker); found != std::string::npos) {
                std::string text = pending_.substr(0, found);
                pending_.erase(0, found + marker.size());
                return text;
            }
            pollfd ready{terminal_, POLLIN, 0};
            if (poll(&ready, 1, 100) > 0) {
                char buffer[4096];
                const ssize_t count = read(terminal_, buffer, sizeof buffer);
                if (count <= 0) {
                    break; // the shell has ended
                }
                pending_.append(buffer, static_cast<std::size_t>(count));
            }
        }
        return std::exchange(pending_, {});
    }

    pid_t pid_ = -1;
    int terminal_ = -1;
    std::string pending_;
    std::string last_;
};

using Shell = test::TestFolder; // the folder is the shell's HOME

TEST_F(Shell, AnswersEachLineAndKeepsSettingsAndHistoryBetweenRuns) {
    {
        ShellSession shell(folder);
        EXPECT_THAT(shell.untilPrompt(), testing::HasSubstr("type help"));
        EXPECT_THAT(shell.type("console queueEnabled 0\r"),
                    testing::HasSubstr("0.000 cvar queueEnabled 0"));
        EXPECT_THAT(shell.type("bogus words\r"),
                    testing::HasSubstr("error: unknown instruction \"bogus\""));
        EXPECT_THAT(shell.type("help\r"), testing::HasSubstr("click LABEL"));
        shell.type("game online playlist=11 ranked=1\r");
        EXPECT_THAT(shell.type("event match-ended\r"),
                    testing::HasSubstr("host freeplay on EuroStadium_Night_P"));
        EXPECT_EQ(shell.typeAndWait("quit\r"), 0);
    }
    const fs::path settings = folder / ".config" / "quillmere-host";
    EXPECT_THAT(readText(settings / "history"), testing::HasSubstr("bogus"));

    ShellSession again(folder);
    again.untilPrompt();
    EXPECT_THAT(again.type("console queueEnabled\r"),
                testing::HasSubstr("host queueEnabled is \"0\""));
    EXPECT_EQ(again.typeAndWait("\x04"), 0); // end of input
}

// Ctrl-C while a change waits for the settings' lock ends the wait at once, says what is not
// saved yet, and the shell goes on; the change is saved once the lock is free.
TEST_F(Shell, CtrlCEndsAWaitForTheLock) {
    const fs::path settings = folder / ".config" / "quillmere-host";
    fs::create_directories(settings);
    writeText(settings / "config.cfg", "queueEnabled 1\n");
    const int lock =
        open((settings / "config.cfg.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    ShellSession shell(folder);
    shell.untilPrompt();
    shell.typeUntil("console queueEnabled 0\r", "cvar queueEnabled 0");
    EXPECT_THAT(shell.type("\x03"),
                testing::HasSubstr("cannot save queueEnabled now (it is saved with the next change "
                                   "that can be): the wait for "))
        << "expected Ctrl-C to end the wait, not the wait to give up";
    close(lock);
    EXPECT_EQ(shell.typeAndWait("quit\r"), 0) << shell.printedAtTheEnd();
    EXPECT_EQ(readText(settings / "config.cfg"), "queueEnabled \"0\"\n");
}

// What another program or a person's editor saves while the shell waits at its prompt shows
// within a second, above the line being typed, which is drawn again below it and goes on.
TEST_F(Shell, FollowsTheSettingsFileWhileWaitingAtItsPrompt) {
    const fs::path settings = folder / ".config" / "quillmere-host";
    fs::create_directories(settings);
    writeText(settings / "config.cfg", "casualEnabled \"1\"\n");
    ShellSession shell(folder);
    shell.untilPrompt();
    shell.typeUntil("map half", "map half");
    writeText(settings / "config.cfg", "casualEnabled \"0\"\n");
    EXPECT_THAT(shell.typeUntil("", "cvar casualEnabled 0"),
                testing::HasSubstr("host casualEnabled changed in config.cfg by another program"));
    EXPECT_THAT(shell.typeUntil("", "map half"), testing::HasSubstr(kPrompt));
    EXPECT_THAT(shell.type("_P\r"), testing::HasSubstr("> map half_P"));
    // A line the editor takes out brings the default back, said once.
    writeText(settings / "config.cfg", "# casualEnabled taken out\n");
    EXPECT_THAT(shell.typeUntil("", "cvar casualEnabled 1"),
                testing::HasSubstr("host casualEnabled removed from config.cfg by another "
                                   "program: back to its default"));
    EXPECT_EQ(shell.typeAndWait("quit\r"), 0);
}

// A settings file's warning is said once at a terminal, where the timeline and standard error
// show alike.
TEST_F(Shell, SaysEachWarningOnce) {
    const fs::path settings = folder / ".config" / "quillmere-host";
    fs::create_directories(settings);
    writeText(settings / "config.cfg", "queueEnabled = 1\n");
    ShellSession shell(folder);
    const auto start = shell.untilPrompt();
    std::size_t said = 0;
    for (auto at = start.find("a setting is its name"); at != std::string::npos;
         at = start.find("a setting is its name", at + 1)) {
        ++said;
    }
    EXPECT_EQ(said, 1u) << "expected the warning once in:\n" << start;
    EXPECT_EQ(shell.typeAndWait("quit\r"), 0);
}

TEST_F(Shell, CompletesKindsCommandsAndVariables) {
    ShellSession shell(folder);
    shell.untilPrompt();
    EXPECT_THAT(shell.type("cons\tqueueE\t\r"), testing::HasSubstr("host queueEnabled is \"1\""));
    EXPECT_THAT(shell.type("console toggleQ\t\r"),
                testing::HasSubstr("toast Quillmere | Quillmere is now disabled!"));
}

// Only what the line can take next: a check box's whole label after click, the game's settings
// after game online, and never a file name where a number goes.
TEST_F(Shell, CompletesOnlyWhatTheLineCanTakeNext) {
    writeText(folder / "5.txt", "a file the completion must not offer");
    ShellSession shell(folder);
    shell.untilPrompt();
    EXPECT_THAT(shell.type("click Enable p\t\r"), testing::HasSubstr("cvar QuillmereEnabled 0"));
    EXPECT_THAT(shell.type("game online pl\t11 ranked=1\t\r"),
                testing::HasSubstr("> game online playlist=11 ranked=1"));
    EXPECT_THAT(shell.type("wait \t\r"), testing::HasSubstr("host no timer is pending"));
}

// Ctrl-C abandons the line, leaving it on screen with ^C; help takes words after it, quit
// none (a word after it is refused, as after any line that takes none); a pending timer is
// pointed out, and wait alone lets it fire; Ctrl-L clears the screen; Ctrl-D ends on a line of
// its own.
TEST_F(Shell, BehavesLikeAShell) {
    ShellSession shell(folder);
    EXPECT_THAT(shell.untilPrompt(),
                testing::HasSubstr("settings are saved in " +
                                   (folder / ".config/quillmere-host/config.cfg").string()));
    const auto abandoned = shell.type("console toggleQuillmere\x1b[D\x1b[D\x03");
    EXPECT_THAT(abandoned, testing::HasSubstr("^C\r\n"));
    EXPECT_THAT(abandoned, testing::Not(testing::HasSubstr("toast")));
    EXPECT_THAT(shell.type("help click\r"), testing::HasSubstr("click LABEL"));
    EXPECT_THAT(
        shell.type("console leaveMatch\r"),
        testing::HasSubstr("1 timer pending, due at 0.100; type wait to move the clock there"));
    EXPECT_THAT(shell.type("wait\r"), testing::HasSubstr("0.100 host matchmaking"));
    EXPECT_THAT(shell.type("wait\r"), testing::HasSubstr("no timer is pending"));
    EXPECT_THAT(shell.type("\x0c"), testing::HasSubstr("\x1b[2J")); // Ctrl-L clears the screen
    EXPECT_THAT(shell.type("quit now\r"), testing::HasSubstr("quit takes nothing after it"));
    EXPECT_EQ(shell.typeAndWait("quit\r"), 0);

    ShellSession again(folder);
    again.untilPrompt();
    EXPECT_EQ(again.typeAndWait("\x04"), 0);
    EXPECT_THAT(again.printedAtTheEnd(), testing::EndsWith("\r\n"));
}

// The history keeps the last lines typed at a terminal: no blank lines, none too long.
TEST_F(Shell, HistoryKeepsOnlyTypedLinesOfReasonableLength) {
    {
        ShellSession shell(folder);
        shell.untilPrompt();
        shell.type("   \r");
        shell.type("console " + std::string(5000, 'x') + "\r");
        shell.type("map kept\r");
        shell.typeAndWait("quit\r");
    }
    EXPECT_EQ(readText(folder / ".config" / "quillmere-host" / "history"), "map kept\nquit\n");
}

// Two shells open at once share the settings and the history: each adds its own changes and
// lines to what the files hold, and neither drops the other's.
TEST_F(Shell, TwoShellsAtOnceLoseNothing) {
    {
        ShellSession first(folder);
        ShellSession second(folder);
        first.untilPrompt();
        second.untilPrompt();
        first.type("console queueEnabled 0\r");
        second.type("console casualEnabled 0\r");
        first.type("map three\r");
        EXPECT_EQ(first.typeAndWait("quit\r"), 0);
        EXPECT_EQ(second.typeAndWait("quit\r"), 0);
    }
    const fs::path settings = folder / ".config" / "quillmere-host";
    EXPECT_EQ(readText(settings / "history"),
              "console queueEnabled 0\nconsole casualEnabled 0\nmap three\nquit\nquit\n");
    EXPECT_THAT(readText(settings / "config.cfg"), testing::HasSubstr("queueEnabled \"0\""));
    EXPECT_THAT(readText(settings / "config.cfg"), testing::HasSubstr("casualEnabled \"0\""));
}

// Any UTF-8 text typed is shown, played and kept byte for byte, whatever locale the shell was
// started in.
TEST_F(Shell, TakesAnyTextAsTyped) {
    const std::string text = "map na\xc3\xafve Caf\xc3\xa9_\xce\xa9_\xe6\x97\xa5\xe6\x9c\xac";
    {
        ShellSession shell(folder);
        shell.untilPrompt();
        EXPECT_THAT(shell.type(text + "\r"), testing::HasSubstr("0.000 > " + text + "\r\n"));
        shell.typeAndWait("quit\r");
    }
    EXPECT_EQ(readText(folder / ".config" / "quillmere-host" / "history"), text + "\nquit\n");
}

// Completion offers the values after "ranked=", and the line kinds and topics after "help".
TEST_F(Shell, CompletesValuesAndHelpWords) {
    ShellSession shell(folder);
    shell.untilPrompt();
    const auto offered = shell.type("game online ranked=\t\t");
    EXPECT_THAT(offered, testing::HasSubstr("ranked=0"));
    EXPECT_THAT(offered, testing::HasSubstr("ranked=1"));
    EXPECT_THAT(shell.type("1 playlist=11\r"),
                testing::HasSubstr("> game online ranked=1 playlist=11\r\n"));
    const auto helpWords = shell.type("help \t\t");
    EXPECT_THAT(helpWords, testing::AllOf(testing::HasSubstr("forfeit"), testing::HasSubstr("quit"),
                                          testing::HasSubstr("playlists")));
    EXPECT_THAT(shell.type("\x15help cl\t\r"), testing::HasSubstr("check boxes, for click LABEL"));
}

// Suspended and continued, or resized, the shell draws its line again and goes on editing it.
// (A test's terminal has no job control: Ctrl-Z stops nothing, and the line is drawn again at
// once.)
TEST_F(Shell, DrawsTheLineAgainAfterSuspendAndResize) {
    ShellSession shell(folder, 40);
    shell.untilPrompt();
    shell.typeUntil("map ab", "map ab");
    EXPECT_EQ(shell.type("\x1a"), "");
    EXPECT_EQ(shell.resize(30), "map ab\r\x1b[J");
    EXPECT_THAT(shell.type("\x1b[DX\r"), testing::HasSubstr("> map aXb\r\n"));
}

// Help fits the terminal: lines broken at blanks, none wider than the terminal.
TEST_F(Shell, WrapsHelpToTheTerminal) {
    ShellSession shell(folder, 72);
    shell.untilPrompt();
    const auto help = shell.type("help\r");
    std::istringstream lines(help);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 73u) << line; // with its \r
        ++count;
    }
    EXPECT_GT(count, 20);
    EXPECT_THAT(help, testing::HasSubstr("\r\n                                         "));
}

// The shell's own sentences (its greeting, the note on pending timers, an error) break at blanks
// to fit a narrow terminal, as help does: put back together, every word is whole. A line that
// starts with a word no one knows is told the shell's own words too.
TEST_F(Shell, WrapsItsOwnSentencesAtBlanks) {
    ShellSession shell(folder, 40);
    std::string said = shell.untilPrompt();
    shell.type("console delayLeaveEnabled 1\r");
    shell.type("game online playlist=13 ranked=1\r");
    said += shell.type("event match-ended\r");
    said += shell.type("bogus words\r");
    std::istringstream lines(said);
    std::string line;
    std::string joined;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with(kPrompt) || line.starts_with("0.")) {
            continue; // the lines typed and the timeline's entries
        }
        // A word longer than a line (the settings file's path) has a line of its own.
        EXPECT_TRUE(line.size() <= 40 || line.find(' ') == std::string::npos) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_THAT(joined,
                testing::HasSubstr("type help for the lines it understands, quit to leave."));
    EXPECT_THAT(joined, testing::HasSubstr(
                            "1 timer pending, due at 0.400; type wait to move the clock there"));
    EXPECT_THAT(joined, testing::HasSubstr("error: unknown instruction \"bogus\" (game, forfeit"));
    EXPECT_THAT(joined, testing::HasSubstr("and the shell's own help, quit, exit)"));
}

} // namespace
