/*
 * Runs a one-line editor inside each frame: Dear ImGui edits the fixed buffer and calls back on
 * Up, Down and Tab, and Enter passes the text to the owner's callback. Entered lines live in this
 * window's own list, which the arrow keys walk, and are also queued for the history file when
 * there is one. Trouble with that file may end the sharing but leaves the typing as it was.
 */
#include "InputLine.h"
#include "ShellHistory.h"

#include "GuiFonts.h"
#include "TypedLines.h"

#include "sdk/ConsoleLine.h"

#include <imgui.h>

#include <chrono>
#include <utility>

namespace workbench {
namespace {

constexpr auto kHistoryLimit = static_cast<std::size_t>(kHistoryLines);

} // namespace

InputLine::InputLine(sim::PluginHost& host, ControlMap& controls, Enter enter,
                     std::optional<std::filesystem::path> historyFile)
    : host_(host), controls_(controls), enter_(std::move(enter)),
      historyFile_(std::move(historyFile)) {
    if (historyFile_) {
        try {
            history_ = ShellHistory(*historyFile_, kHistoryLimit).lines();
        } catch (const std::exception&) {
            historyFile_.reset(); // never replaced: this window's lines stay its own
        }
    }
    // One past the newest line stands for the line being typed, so the first Up lands on the
    // newest.
    historyAt_ = history_.size();
}

void InputLine::share(const std::string& line) {
    if (!historyFile_ || line.size() > kLongestHistoryLine) {
        return;
    }
    unshared_.push_back(line);
    try {
        ShellHistory history(*historyFile_, kHistoryLimit, std::chrono::milliseconds(0));
        // Oldest first, and each line leaves the queue only after add has returned: if it throws,
        // that line and those behind it stay queued.
        for (; !unshared_.empty(); unshared_.erase(unshared_.begin())) {
            history.add(unshared_.front());
        }
    } catch (const std::exception& error) {
        // Another program holding the history now, the lines go with the next one typed; else
        // the history, a convenience, is left: the window goes on without it.
        if (!sim::lockWasHeld(error)) {
            historyFile_.reset();
        }
    }
}

void InputLine::draw() {
    noteShownText(text_);
    ImGui::SetNextItemWidth(-1.0f);
    const auto callback = [](ImGuiInputTextCallbackData* data) {
        return static_cast<InputLine*>(data->UserData)->onInputEvent(data);
    };
    // The hint in full where it fits, else its gist.
    constexpr const char* kHint =
        "a scenario line: console leaveMatch, wait 1, help, quit, ... (Tab completes)";
    constexpr const char* kShortHint = "a scenario line, or help (Tab completes)";
    const float room = ImGui::GetContentRegionAvail().x - 2.0f * ImGui::GetStyle().FramePadding.x;
    const char* hint = ImGui::CalcTextSize(kHint).x <= room ? kHint : kShortHint;
    if (std::exchange(focusAtStart_, false)) {
        ImGui::SetKeyboardFocusHere();
    }
    if (ImGui::InputTextWithHint("##line", hint, text_, sizeof text_,
                                 ImGuiInputTextFlags_EnterReturnsTrue |
                                     ImGuiInputTextFlags_CallbackHistory |
                                     ImGuiInputTextFlags_CallbackCompletion,
                                 callback, this)) {
        const std::string line(text_);
        // A blank line still reaches enter_, but goes neither into the list nor into the file.
        if (!sim::trimBlanks(line).empty()) {
            history_.push_back(line);
            share(line);
        }
        historyAt_ = history_.size();
        enter_(line);
        text_[0] = '\0';
        // Enter takes the keyboard off the field; -1 means the item just drawn, so the next line
        // can be typed at once.
        ImGui::SetKeyboardFocusHere(-1);
    }
    // Must stay ahead of the hint text, which would otherwise be the last item.
    controls_.noteLastItem("line");
    // A hint belongs to what is typed: it goes with it.
    if (text_[0] == '\0') {
        completionHint_.clear();
    }
    ImGui::TextDisabled("%s", completionHint_.c_str());
}

int InputLine::onInputEvent(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory && !history_.empty()) {
        if (data->EventKey == ImGuiKey_UpArrow && historyAt_ > 0) {
            --historyAt_;
        } else if (data->EventKey == ImGuiKey_DownArrow && historyAt_ < history_.size()) {
            ++historyAt_;
        }
        // With three lines kept, Up from 3 shows index 2, and Down goes back to 3, where nothing
        // is inserted and the field is left empty; text typed but not entered is gone.
        data->DeleteChars(0, data->BufTextLen);
        if (historyAt_ < history_.size()) {
            data->InsertChars(0, history_[historyAt_].c_str());
        }
        return 0;
    }
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCompletion) {
        const auto completion = completeTypedLine(
            host_, std::string_view(data->Buf, static_cast<std::size_t>(data->CursorPos)));
        completionHint_.clear();
        if (completion.matches.empty()) {
            return 0;
        }
        const auto start = static_cast<int>(completion.wordStart);
        // Only the word up to the cursor is replaced: with wordStart 4 and the cursor at 7, three
        // bytes go and whatever follows the cursor stays.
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
