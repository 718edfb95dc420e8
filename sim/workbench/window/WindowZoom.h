#pragma once

#include "GuiPlatform.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sim {
class SavedSettings;
}

namespace workbench {

// The window's zoom, on top of the monitor's own scale, in the steps a browser takes (50% to
// 300%). It is the workbench's own preference, kept in a file of its own beside the user's
// settings (never in the plugin's settings) and saved as the person changes it, without ever
// waiting for the file's lock: a change that finds it held is saved at a later frame.
class WindowZoom {
public:
    // Starts from the file's zoom where it holds one, else 100%; with no file, keeps nothing.
    // What keeps a change from being saved goes to `sayNotSaved`.
    WindowZoom(std::optional<std::filesystem::path> preferences,
               std::function<void(const std::string&)> sayNotSaved);
    WindowZoom(WindowZoom&&) noexcept;
    WindowZoom& operator=(WindowZoom&&) = delete;
    // A change still waiting for the lock is tried once more, and said if it cannot be saved.
    ~WindowZoom();

    // 1 at 100%.
    float factor() const { return static_cast<float>(percent_) / 100.0f; }
    void step(ZoomStep step);
    // Saves a change that found the lock held, if the lock is free now; for each frame.
    void saveIfWaiting();

    static constexpr int kSmallest = 50;
    static constexpr int kLargest = 300;

private:
    void save();
    void sayNotSaved(const std::string& why);

    std::optional<std::filesystem::path> preferences_;
    std::unique_ptr<sim::SavedSettings> file_; // once a change is saved
    std::chrono::steady_clock::time_point lastTry_;
    std::function<void(const std::string&)> sayNotSaved_;
    int percent_ = 100;
};

} // namespace workbench
