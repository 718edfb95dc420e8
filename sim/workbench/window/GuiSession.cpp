/*
 * Passes lines, actions and page clicks to one scenario player and keeps each as a line, in memory
 * and in the recording file if there is one, so that the session can be played again. Before a
 * line is played, a wait line brings the host's clock up to the window's time. With expectations
 * kept, the timeline entries that a line caused follow it as expect lines. A page click comes in
 * two halves: clicked before the page carries it out, clickCarriedOut after.
 */
#include "GuiSession.h"

#include "ReplaceableOutputs.h"

#include "InputError.h"
#include "host/Printable.h"

#include "sdk/SettingValue.h"
#include "store/files/Utf8Path.h"

#include <string_view>
#include <utility>

namespace workbench {
namespace {

// Opens each recording and is also how requireRecordingOrNothingAt knows one, so after a change of
// wording, files begun with the old one are no longer recognized.
constexpr const char* kHeader =
    "# A session recorded by quillmere-host gui; quillmere-host run plays it again.\n";

} // namespace

void requireRecordingOrNothingAt(const std::filesystem::path& file) {
    requireReplaceableOrNothingAt(
        file, {[](std::string_view start) { return start.starts_with(kHeader); },
               "a recording made by the workbench", "name another file to record into"});
}

GuiSession::GuiSession(sim::PluginHost& host, const std::optional<std::filesystem::path>& recording,
                       const StartingValues& startingValues, Expectations expectations)
    : host_(host), player_(host), expectations_(expectations) {
    if (recording) {
        recording_ = std::make_unique<sim::GrowingFile>(*recording, kHeader);
    }
    for (const auto& [name, value] : startingValues) {
        // Escaped as a setting's value is, so that a line break in it stays on one line.
        keep(sim::lineOf(sim::instruction::Console{name + " " + sim::quoteSettingValue(value)}));
    }
}

void GuiSession::catchUp(sim::Millis now) {
    const sim::Millis behind = now - host_.world().now();
    if (behind > 0) {
        // With the host at 5000 and now at 5250, this plays a wait of 250. It is played at the
        // host's own time, so the nested catchUp finds nothing behind and the recursion ends.
        play(sim::instruction::Wait{behind}, host_.world().now());
    }
}

void GuiSession::play(const std::string& line, sim::Millis now) {
    if (const auto instruction = sim::readScenarioLine(line)) { // a bad line changes nothing
        play(*instruction, now);
    }
}

void GuiSession::play(const sim::Action& action, sim::Millis now) {
    play(sim::instructionOf(action), now);
}

void GuiSession::play(const sim::Instruction& instruction, sim::Millis now) {
    catchUp(now);
    // Counted after catchUp, so that entries from the wait are not expected a second time.
    const auto shownFrom = host_.world().timeline().size();
    try {
        player_.play(instruction);
    } catch (const sim::ScenarioError& error) {
        // An expectation not met was played and shown all the same: a replay shows it too.
        if (error.kind() == sim::ScenarioError::Kind::Unmet) {
            keep(instruction.source);
        }
        throw;
    }
    keep(instruction.source);
    if (expectations_ == Expectations::Kept &&
        !std::holds_alternative<sim::instruction::Expect>(instruction.action)) {
        expectWhatFollowed(shownFrom);
    }
}

void GuiSession::expectWhatFollowed(std::size_t index) {
    const auto followed = host_.world().timeline().entriesSince(index);
    // Copied because playing an expectation may add to the timeline. Expectations go straight to
    // the player, past play, so they bring no wait and no expectations of their own.
    const std::vector<sim::TimelineEntry> entries(followed.begin(), followed.end());
    for (const auto& entry : entries) {
        if (entry.kind == sim::TimelineKind::Played) {
            continue;
        }
        if (const auto expect = sim::expectationOf(entry)) {
            const auto instruction = sim::instructionOf(*expect);
            player_.play(instruction);
            keep(instruction.source);
        }
    }
}

void GuiSession::clicked(const std::string& label, sim::Millis now) {
    catchUp(now);
    player_.showClick(label);
    keep(sim::lineOf(sim::instruction::Click{label}));
    // Marks where the click's effects begin. clickCarriedOut takes the mark and clears it, so a
    // frame without a click adds nothing.
    clickFollowedFrom_ = host_.world().timeline().size();
}

void GuiSession::clickCarriedOut() {
    if (const auto from = std::exchange(clickFollowedFrom_, std::nullopt);
        from && expectations_ == Expectations::Kept) {
        expectWhatFollowed(*from);
    }
}

std::string GuiSession::text() const {
    std::string text = kHeader;
    for (const auto& line : lines_) {
        text += line + "\n";
    }
    return text;
}

std::optional<std::filesystem::path> GuiSession::recording() const {
    return recording_ ? std::optional(recording_->file()) : std::nullopt;
}

void GuiSession::finishRecording() {
    if (recording_ && recordingFailure_.empty()) {
        try {
            recording_->finish();
        } catch (const sim::FileError& error) {
            recordingFailure_ = error.what();
        }
    }
}

void GuiSession::keep(const std::string& line) {
    lines_.push_back(line);
    if (recording_ && recordingFailure_.empty()) {
        try {
            recording_->append(line + "\n");
        } catch (const sim::FileError& error) {
            // The file ends at the last whole line; the person is told which that is.
            const auto kept = lines_.size() - 1;
            // The failing line is already in lines_: if the third fails, kept is 2 and lines_[1]
            // is quoted. Later lines still go to lines_, but no longer to the file.
            recordingFailure_ = std::string(error.what()) + "; " +
                                (kept == 0 ? std::string("it holds no line")
                                           : "its last line is line " + std::to_string(kept) +
                                                 " played, \"" + lines_[kept - 1] + "\"");
        }
    }
}

} // namespace workbench
