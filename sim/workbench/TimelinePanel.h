#pragma once

#include "host/PluginHost.h"
#include "host/Scenario.h"

#include "SaveQuestion.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

struct ImGuiInputTextCallbackData;

namespace workbench {

// The Timeline panel: every entry in a colour of its kind, the errors of lines typed in the
// window in their place in time, a filter by kind, scrolling that follows new entries unless the
// reader has scrolled up, Copy and Save, and the line to type scenario lines into, with history
// (Up/Down) and Tab completion from the scenario language.
class TimelinePanel {
public:
    using Play = std::function<void(const std::string& line)>;
    // Saves the session (through saveFile or report).
    using Save = std::function<void()>;

    TimelinePanel(sim::PluginHost& host, Play play, Save saveSession);

    // An error shown after the entries recorded so far.
    void addError(std::string text);
    // Says in the status line how something went, in the error colour for an error.
    void report(const std::string& text, bool error);
    // Writes a file the person asked for, asking first before it replaces one.
    void saveFile(const std::filesystem::path& file, std::string bytes, const std::string& what);
    // Draws into the current window.
    void draw();
    // What the panel shows, one line each, errors included (as Copy and Save take it).
    std::string shownText() const;

private:
    struct Error {
        std::size_t before; // the number of entries recorded when it happened
        std::string text;
    };
    // What a reader can filter by: the timeline's kinds, then errors.
    static constexpr std::size_t kFilters = std::size(sim::kTimelineKinds) + 1;

    void drawFilters();
    void drawEntries();
    void drawInput();
    void drawFileButtons();
    // Calls visit(kind index, text) for each line the filters let through, in order, errors in
    // their place among the entries.
    template <typename Visit> void forEachShownLine(Visit visit) const;
    int onInputEvent(ImGuiInputTextCallbackData* data);

    sim::PluginHost& host_;
    Play play_;
    Save saveSession_;
    std::vector<Error> errors_;
    std::array<bool, kFilters> shown_ = [] {
        std::array<bool, kFilters> all{};
        all.fill(true);
        return all;
    }();
    std::size_t drawnEntries_ = 0;
    std::vector<std::string> history_;
    std::size_t historyAt_ = 0;
    std::string completionHint_;
    std::string status_;
    bool statusIsError_ = false;
    SaveQuestion question_;
    char input_[1024] = {};
    char timelineFile_[256] = "quillmere-timeline.txt";
};

} // namespace workbench
