#pragma once

#include "host/PluginHost.h"
#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"
#include "sdk/VirtualClock.h"
#include "store/FileWriting.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace workbench {

// What is done in the window, played at the host and kept as scenario lines, so that
// `quillmere-host run` on the saved lines gives the timeline the window showed. Time passes only
// through `wait` lines, played and kept like any other.
class GuiSession {
public:
    // Whether what each line causes in the timeline is kept after it as expect lines (played
    // too, so that the window shows what a replay will), making the session a test.
    enum class Expectations { Left, Kept };

    // With a recording file, the lines are written to it as they are played, each reaching the
    // system at once, so that a crash keeps them. Throws sim::FileError if it cannot be
    // made.
    // `startingValues` are the settings the host started from that a run from the defaults would
    // not: the session's first lines set them, kept but not played (the host has them already).
    using StartingValues = std::vector<std::pair<std::string, std::string>>;
    GuiSession(sim::PluginHost& host, const std::optional<std::filesystem::path>& recording,
               const StartingValues& startingValues = {},
               Expectations expectations = Expectations::Left);

    // Plays one line (after the time that passed up to `now`); a line that is understood is kept.
    // Throws sim::ScenarioError for one that is not, and then keeps nothing of it.
    void play(const std::string& line, sim::Millis now);
    // Plays what a control of the window does, as the line the scenario language writes for it.
    void play(const sim::Action& action, sim::Millis now);
    // Plays an instruction read already (from a file), and keeps its line.
    void play(const sim::Instruction& instruction, sim::Millis now);
    // The player clicked a check box of the settings page in the window itself: kept and shown
    // as a click line before the page, drawn next, carries it out.
    void clicked(const std::string& label, sim::Millis now);
    // The page has carried out the click said with clicked(), if any: what it caused is kept as
    // expect lines, as after a line played, when the session keeps expectations.
    void clickCarriedOut();
    // Lets the clock run on to `now` with a wait line, if it is behind.
    void catchUp(sim::Millis now);

    const std::vector<std::string>& lines() const { return lines_; }
    // The lines as a scenario file.
    std::string text() const;

    // The recording file, if any.
    std::optional<std::filesystem::path> recording() const;
    // Why the recording stopped, if a line could not be written to it, and the last line it
    // holds (it ends with the last line that was written whole).
    const std::string& recordingFailure() const { return recordingFailure_; }
    // Puts the recording on the disk, complete.
    void finishRecording();

private:
    void keep(const std::string& line);
    // Plays and keeps an expect line for each line the timeline holds from `index` on that the
    // host or the plugin gave.
    void expectWhatFollowed(std::size_t index);

    sim::PluginHost& host_;
    sim::ScenarioPlayer player_; // one for the session: an expect looks back to the previous one
    Expectations expectations_;
    std::vector<std::string> lines_;
    std::unique_ptr<sim::GrowingFile> recording_;
    std::string recordingFailure_;
    // Where the timeline stood after the click line not yet carried out by the page.
    std::optional<std::size_t> clickFollowedFrom_;
};

// Throws InputError unless `file` is free or holds a recording that a session made (which may be
// replaced): anything else there is the person's own, and is left as it is.
void requireRecordingOrNothingAt(const std::filesystem::path& file);

} // namespace workbench
