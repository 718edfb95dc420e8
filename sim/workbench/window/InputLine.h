#pragma once

#include "ControlMap.h"

#include "host/PluginHost.h"

#include <cstddef>
#include <functional>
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

    InputLine(sim::PluginHost& host, ControlMap& controls, Enter enter);

    // Draws the line and its hint into the current window.
    void draw();

private:
    int onInputEvent(ImGuiInputTextCallbackData* data);

    sim::PluginHost& host_;
    ControlMap& controls_;
    Enter enter_;
    std::vector<std::string> history_;
    std::size_t historyAt_ = 0;
    std::string completionHint_;
    char text_[1024] = {};
};

} // namespace workbench
