#pragma once

#include "ControlMap.h"

#include <filesystem>
#include <functional>
#include <string>

namespace workbench {

// Saving a file from the window: an existing file is replaced only after the person says so in
// a question the window shows, and how it went is told to `report`.
class SaveQuestion {
public:
    // Says how a save went: the text, and whether it is an error.
    using Report = std::function<void(const std::string& text, bool error)>;

    SaveQuestion(ControlMap& controls, Report report)
        : controls_(controls), report_(std::move(report)) {}

    // Writes the bytes to the file, or asks first if it exists. `what` names the content in the
    // report ("the timeline").
    void save(const std::filesystem::path& file, std::string bytes, const std::string& what);
    // Draws the question while one is open (in the current window).
    void draw();

private:
    void write(bool replace);

    ControlMap& controls_;
    Report report_;
    std::filesystem::path file_;
    std::string bytes_;
    std::string what_;
    bool asking_ = false;
};

} // namespace workbench
