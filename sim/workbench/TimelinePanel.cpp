/*
 * Draws the timeline of the simulated host anew on every frame and takes scenario lines typed
 * below it. The entries belong to the host's world; the panel keeps the errors, which filters are
 * on, the input history and the status text. One walk merges entries and errors, and both the
 * screen and the text for Copy and Save come from it, so they agree on what is shown. A typed line
 * goes out through the play callback, and its results are seen when the host's timeline or
 * addError has grown.
 */
#include "TimelinePanel.h"

#include "GuiLayout.h"

#include "host/ScenarioPlayer.h"
#include "sdk/ConsoleLine.h"

#include <imgui.h>

#include <algorithm>
#include <iterator>

namespace workbench {
namespace {

// The filters: the timeline's kinds in their order, then the errors of typed lines.
constexpr std::size_t kErrorFilter = std::size(sim::kTimelineKinds);
// Shared by the error lines among the entries and by a status that reports a failure.
const ImVec4 kErrorColour{1.00f, 0.45f, 0.40f, 1.0f}; // red

// Host leaves the switch by break and takes the white at the end, as would a value that no case
// names.
ImVec4 colourOf(sim::TimelineKind kind) {
    switch (kind) {
    case sim::TimelineKind::Played:
        return {0.62f, 0.66f, 0.72f, 1.0f}; // grey
    case sim::TimelineKind::Console:
        return {0.45f, 0.75f, 1.00f, 1.0f}; // blue
    case sim::TimelineKind::Game:
        return {0.55f, 0.90f, 0.55f, 1.0f}; // green
    case sim::TimelineKind::Toast:
        return {1.00f, 0.80f, 0.35f, 1.0f}; // amber
    case sim::TimelineKind::Cvar:
        return {0.85f, 0.65f, 1.00f, 1.0f}; // violet
    case sim::TimelineKind::Host:
        break;
    }
    return {0.90f, 0.90f, 0.90f, 1.0f}; // white
}

// The position in kTimelineKinds doubles as the index into shown_. A kind missing from that array
// would come out as its size, which is kErrorFilter, and be shown and coloured as an error.
std::size_t filterOf(sim::TimelineKind kind) {
    return static_cast<std::size_t>(
        std::find(std::begin(sim::kTimelineKinds), std::end(sim::kTimelineKinds), kind) -
        std::begin(sim::kTimelineKinds));
}

ImVec4 colourOfFilter(std::size_t filter) {
    return filter == kErrorFilter ? kErrorColour : colourOf(sim::kTimelineKinds[filter]);
}

std::string nameOfFilter(std::size_t filter) {
    return filter == kErrorFilter ? "error" : std::string(sim::nameOf(sim::kTimelineKinds[filter]));
}

} // namespace

// The callback given to question_ holds this, so a copied or moved panel would still report into
// the old one. The host is kept by reference and has to outlive the panel.
TimelinePanel::TimelinePanel(sim::PluginHost& host, Play play, Save saveSession)
    : host_(host), play_(std::move(play)), saveSession_(std::move(saveSession)),
      question_([this](const std::string& text, bool error) { report(text, error); }) {}

// The text stays until the next report replaces it; an empty text takes the status row away.
void TimelinePanel::report(const std::string& text, bool error) {
    status_ = text;
    statusIsError_ = error;
}

void TimelinePanel::saveFile(const std::filesystem::path& file, std::string bytes,
                             const std::string& what) {
    question_.save(file, std::move(bytes), what);
}

// The timeline's size at this moment fixes the error's place: with 5 entries recorded, it is shown
// after the fifth and before whatever comes next.
void TimelinePanel::addError(std::string text) {
    errors_.push_back({host_.world().timeline().size(), std::move(text)});
}

void TimelinePanel::draw() {
    drawFilters();
    // The rows under the list are reserved before it is drawn: one for the input, a second while
    // there is a completion hint, and a text line for the status. Since the filters are drawn
    // first, a report made by their Copy button already has its row in this frame.
    const float below = ImGui::GetFrameHeightWithSpacing() * (completionHint_.empty() ? 1 : 2) +
                        (status_.empty() ? 0.0f : ImGui::GetTextLineHeightWithSpacing());
    ImGui::BeginChild("entries", ImVec2(0, -below), true);
    drawEntries();
    ImGui::EndChild();
    drawInput();
    if (!status_.empty()) {
        // A colour is pushed in both cases, the current one when there is no error, so that the
        // pop below always has its match.
        ImGui::PushStyleColor(
            ImGuiCol_Text, statusIsError_ ? kErrorColour : ImGui::GetStyleColorVec4(ImGuiCol_Text));
        ImGui::TextUnformatted(status_.c_str());
        ImGui::PopStyleColor();
    }
    question_.draw();
}

void TimelinePanel::drawFilters() {
    for (std::size_t kind = 0; kind < kFilters; ++kind) {
        if (kind > 0) {
            ImGui::SameLine();
        }
        const std::string name = nameOfFilter(kind);
        ImGui::PushStyleColor(ImGuiCol_Text, colourOfFilter(kind));
        ImGui::Checkbox(name.c_str(), &shown_[kind]);
        ImGui::PopStyleColor();
        if (ImGui::IsItemHovered()) {
            ImGui::SetTooltip("Show the %s lines", name.c_str());
        }
    }
    sameLineIfRoom(buttonWidth("Copy"));
    if (ImGui::Button("Copy")) {
        ImGui::SetClipboardText(shownText().c_str());
        report("copied the timeline as shown", false);
    }
    sameLineIfRoom(buttonWidth("Save timeline"));
    drawFileButtons();
}

void TimelinePanel::drawFileButtons() {
    if (ImGui::Button("Save timeline")) {
        saveFile(timelineFile_, shownText(), "the timeline");
    }
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Writes the timeline as shown to the file named beside");
    }
    sameLineIfRoom(ImGui::GetFontSize() * 14.0f);
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 14.0f);
    ImGui::InputText("##timelineFile", timelineFile_, sizeof timelineFile_);
    sameLineIfRoom(buttonWidth("Save session"));
    if (ImGui::Button("Save session")) {
        saveSession_();
    }
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Writes what was done in the window as a scenario file that "
                          "quillmere-host run plays again");
    }
}

// The body is here and not in the header, so only code in this file can call it.
template <typename Visit> void TimelinePanel::forEachShownLine(Visit visit) const {
    const auto& entries = host_.world().timeline().entries();
    auto error = errors_.begin();
    // Runs one step past the last entry, so that errors added after it are reached too. With 2
    // entries and an error whose before is 2, the steps visit entry 0, entry 1, then the error.
    for (std::size_t i = 0; i <= entries.size(); ++i) {
        // The iterator moves on even when errors are filtered out; otherwise it would stay at the
        // first one and hold back those behind it.
        for (; error != errors_.end() && error->before == i; ++error) {
            if (shown_[kErrorFilter]) {
                visit(kErrorFilter, error->text);
            }
        }
        if (i < entries.size() && shown_[filterOf(entries[i].kind)]) {
            visit(filterOf(entries[i].kind), entries[i].line());
        }
    }
}

std::string TimelinePanel::shownText() const {
    std::string text;
    forEachShownLine([&](std::size_t, const std::string& line) { text += line + "\n"; });
    return text;
}

void TimelinePanel::drawEntries() {
    // Follow new entries only while the reader is at the bottom.
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
    // The position was read above, before new lines can change it; the one pixel of slack there
    // absorbs rounding.
    forEachShownLine([](std::size_t kind, const std::string& line) {
        ImGui::PushStyleColor(ImGuiCol_Text, colourOfFilter(kind));
        ImGui::TextUnformatted(line.c_str());
        ImGui::PopStyleColor();
    });
    // Counts hidden lines as well, so a new entry that the filters hold back also triggers the
    // scroll, while switching a filter does not.
    const std::size_t count = host_.world().timeline().size() + errors_.size();
    if (count != drawnEntries_ && atBottom) {
        ImGui::SetScrollHereY(1.0f);
    }
    drawnEntries_ = count;
}

void TimelinePanel::drawInput() {
    ImGui::SetNextItemWidth(-1.0f);
    // Captures nothing, so that it converts to the plain function pointer the library takes; the
    // panel comes back through UserData, which is the last argument below.
    const auto callback = [](ImGuiInputTextCallbackData* data) {
        return static_cast<TimelinePanel*>(data->UserData)->onInputEvent(data);
    };
    if (ImGui::InputTextWithHint(
            "##line", "a scenario line: console leaveMatch, wait 1, ... (Tab completes)", input_,
            sizeof input_,
            ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory |
                ImGuiInputTextFlags_CallbackCompletion,
            callback, this)) {
        const std::string line(input_);
        // A blank line is still played but leaves no trace in the history.
        if (!sim::trimBlanks(line).empty()) {
            history_.push_back(line);
        }
        // One past the newest line, so the next Up brings back the line just entered.
        historyAt_ = history_.size();
        completionHint_.clear();
        play_(line);
        input_[0] = '\0';
        // Enter takes the focus from the field; -1 gives it back to the item just drawn, so typing
        // can go on.
        ImGui::SetKeyboardFocusHere(-1);
    }
    if (!completionHint_.empty()) {
        ImGui::TextDisabled("%s", completionHint_.c_str());
    }
}

int TimelinePanel::onInputEvent(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory && !history_.empty()) {
        // historyAt_ stays between 0 and history_.size(), where the size itself stands for an
        // empty line. With 3 lines, Up goes from 3 to 2 and shows the newest; Down goes back to 3
        // and leaves the field empty.
        if (data->EventKey == ImGuiKey_UpArrow && historyAt_ > 0) {
            --historyAt_;
        } else if (data->EventKey == ImGuiKey_DownArrow && historyAt_ < history_.size()) {
            ++historyAt_;
        }
        data->DeleteChars(0, data->BufTextLen);
        if (historyAt_ < history_.size()) {
            data->InsertChars(0, history_[historyAt_].c_str());
        }
        return 0;
    }
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCompletion) {
        // Only the text before the cursor is completed; what follows it stays in place.
        const auto completion = sim::completeLine(
            std::string_view(data->Buf, static_cast<std::size_t>(data->CursorPos)),
            sim::ScenarioPlayer::completionSources(host_));
        // Cleared before the matches are looked at, so a Tab that finds none also removes the old
        // hint.
        completionHint_.clear();
        if (completion.matches.empty()) {
            return 0;
        }
        // Replaces the word from its start to the cursor. With the cursor at 10 and the word
        // starting at 8, two characters go and the completion is put in at 8.
        const auto start = static_cast<int>(completion.wordStart);
        data->DeleteChars(start, data->CursorPos - start);
        data->InsertChars(start, completion.insert.c_str());
        if (completion.matches.size() > 1) {
            for (const auto& match : completion.matches) {
                completionHint_ += match + "   ";
            }
        }
    }
    return 0;
}

} // namespace workbench
