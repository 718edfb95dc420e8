#include "TimelinePanel.h"

#include "GuiLayout.h"

#include "host/ScenarioPlayer.h"
#include "sdk/ConsoleLine.h"

#include <imgui.h>

namespace workbench {
namespace {

constexpr std::size_t kErrorKind = 6;
constexpr const char* kKindNames[] = {">", "console", "game", "toast", "cvar", "host", "error"};
const ImVec4 kKindColours[] = {
    {0.62f, 0.66f, 0.72f, 1.0f}, // > what was played: grey
    {0.45f, 0.75f, 1.00f, 1.0f}, // console: blue
    {0.55f, 0.90f, 0.55f, 1.0f}, // game: green
    {1.00f, 0.80f, 0.35f, 1.0f}, // toast: amber
    {0.85f, 0.65f, 1.00f, 1.0f}, // cvar: violet
    {0.90f, 0.90f, 0.90f, 1.0f}, // host: white
    {1.00f, 0.45f, 0.40f, 1.0f}, // error: red
};

std::size_t indexOf(sim::TimelineKind kind) {
    return static_cast<std::size_t>(kind);
}

// The longest start that all the words share.
std::string commonStart(const std::vector<std::string>& words) {
    std::string start = words.front();
    for (const auto& word : words) {
        std::size_t n = 0;
        while (n < start.size() && n < word.size() && start[n] == word[n]) {
            ++n;
        }
        start.resize(n);
    }
    return start;
}

} // namespace

TimelinePanel::TimelinePanel(sim::PluginHost& host, Play play, Save saveSession)
    : host_(host), play_(std::move(play)), saveSession_(std::move(saveSession)),
      question_([this](const std::string& text, bool error) { report(text, error); }) {}

void TimelinePanel::report(const std::string& text, bool error) {
    status_ = text;
    statusIsError_ = error;
}

void TimelinePanel::saveFile(const std::filesystem::path& file, std::string bytes,
                             const std::string& what) {
    question_.save(file, std::move(bytes), what);
}

void TimelinePanel::addError(std::string text) {
    errors_.push_back({host_.world().timeline().size(), std::move(text)});
}

void TimelinePanel::draw() {
    drawFilters();
    const float below = ImGui::GetFrameHeightWithSpacing() * (completionHint_.empty() ? 1 : 2) +
                        (status_.empty() ? 0.0f : ImGui::GetTextLineHeightWithSpacing());
    ImGui::BeginChild("entries", ImVec2(0, -below), true);
    drawEntries();
    ImGui::EndChild();
    drawInput();
    if (!status_.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, statusIsError_
                                                 ? kKindColours[kErrorKind]
                                                 : ImGui::GetStyleColorVec4(ImGuiCol_Text));
        ImGui::TextUnformatted(status_.c_str());
        ImGui::PopStyleColor();
    }
    question_.draw();
}

void TimelinePanel::drawFilters() {
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        if (kind > 0) {
            ImGui::SameLine();
        }
        ImGui::PushStyleColor(ImGuiCol_Text, kKindColours[kind]);
        ImGui::Checkbox(kKindNames[kind], &shown_[kind]);
        ImGui::PopStyleColor();
        if (ImGui::IsItemHovered()) {
            ImGui::SetTooltip("Show the %s lines", kKindNames[kind]);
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

template <typename Visit> void TimelinePanel::forEachShownLine(Visit visit) const {
    const auto& entries = host_.world().timeline().entries();
    auto error = errors_.begin();
    for (std::size_t i = 0; i <= entries.size(); ++i) {
        for (; error != errors_.end() && error->before == i; ++error) {
            if (shown_[kErrorKind]) {
                visit(kErrorKind, error->text);
            }
        }
        if (i < entries.size() && shown_[indexOf(entries[i].kind)]) {
            visit(indexOf(entries[i].kind), entries[i].line());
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
    forEachShownLine([](std::size_t kind, const std::string& line) {
        ImGui::PushStyleColor(ImGuiCol_Text, kKindColours[kind]);
        ImGui::TextUnformatted(line.c_str());
        ImGui::PopStyleColor();
    });
    const std::size_t count = host_.world().timeline().size() + errors_.size();
    if (count != drawnEntries_ && atBottom) {
        ImGui::SetScrollHereY(1.0f);
    }
    drawnEntries_ = count;
}

void TimelinePanel::drawInput() {
    ImGui::SetNextItemWidth(-1.0f);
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
        if (!sim::trimBlanks(line).empty()) {
            history_.push_back(line);
        }
        historyAt_ = history_.size();
        completionHint_.clear();
        play_(line);
        input_[0] = '\0';
        ImGui::SetKeyboardFocusHere(-1);
    }
    if (!completionHint_.empty()) {
        ImGui::TextDisabled("%s", completionHint_.c_str());
    }
}

int TimelinePanel::onInputEvent(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory && !history_.empty()) {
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
        const std::string_view before(data->Buf, static_cast<std::size_t>(data->CursorPos));
        const auto wordStart =
            before.find_last_of(' ') == std::string_view::npos ? 0 : before.find_last_of(' ') + 1;
        const std::string_view word = before.substr(wordStart);
        const auto sources = sim::ScenarioPlayer::completionSources(host_);
        std::vector<std::string> matches;
        for (auto& candidate : sim::scenarioCompletions(before.substr(0, wordStart), sources)) {
            if (candidate.starts_with(word)) {
                matches.push_back(std::move(candidate));
            }
        }
        completionHint_.clear();
        if (matches.empty()) {
            return 0;
        }
        std::string insert = commonStart(matches);
        if (matches.size() == 1 && !insert.ends_with('=')) {
            insert += ' ';
        }
        data->DeleteChars(static_cast<int>(wordStart), static_cast<int>(word.size()));
        data->InsertChars(static_cast<int>(wordStart), insert.c_str());
        if (matches.size() > 1) {
            for (const auto& match : matches) {
                completionHint_ += match + "   ";
            }
        }
    }
    return 0;
}

} // namespace workbench
