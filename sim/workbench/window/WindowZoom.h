#pragma once

#include "GuiPlatform.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace workbench {

// The window's zoom, on top of the monitor's own scale, in the steps a browser takes (50% to
// 300%). It is the workbench's own preference, kept in a file of its own beside the user's
// settings (never in the plugin's settings) and saved as the person changes it.
class WindowZoom {
public:
    // Starts from the file's zoom where it holds one, else 100%; with no file, keeps nothing.
    // What keeps a change from being saved goes to `sayNotSaved`.
    WindowZoom(std::optional<std::filesystem::path> preferences,
               std::function<void(const std::string&)> sayNotSaved);

    // 1 at 100%.
    float factor() const { return static_cast<float>(percent_) / 100.0f; }
    void step(ZoomStep step);

    static constexpr int kSmallest = 50;
    static constexpr int kLargest = 300;

private:
    void save() const;

    std::optional<std::filesystem::path> preferences_;
    std::function<void(const std::string&)> sayNotSaved_;
    int percent_ = 100;
};

} // namespace workbench
