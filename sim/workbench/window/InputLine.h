#pragma once

#include "ControlMap.h"

#include "host/PluginHost.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ImGuiInputTextCallbackData;

namespace workbench {

// The line to type scenario lines into, as the shell reads them: Tab completes with the shell's
// completion (the hint under the line lists the candidates), Up and Down go through the lines
// typed, and Enter hands the line on.
class InputLine {
public:
    using Enter = std::function<void(const std::string& line)>;

    // Lines typed go into the history file shared with the shells, if one is given, and those of
    // earlier runs come back with Up; the window never waits for another program's lock to
    // save one (a line not saved then goes with the next).
    InputLine(sim::PluginHost& host, ControlMap& controls, Enter enter,
              std::optional<std::filesystem::path> historyFile);

    // Draws the line and its hint into the current window.
    void draw();

private:
    int onInputEvent(ImGuiInputTextCallbackData* data);

    sim::PluginHost& host_;
    ControlMap& controls_;
    Enter enter_;
    void share(const std::string& line);

    std::optional<std::filesystem::path> historyFile_;
    std::vector<std::string> unshared_; // typed, not yet in the history file
    std::vector<std::string> history_;
    std::size_t historyAt_ = 0;
    std::string completionHint_;
    // The keyboard starts here: a line can be typed as soon as the window opens.
    bool focusAtStart_ = true;
    char text_[1024] = {};
};

} // namespace workbench
