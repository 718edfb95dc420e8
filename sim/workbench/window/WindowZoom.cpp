/*
 * Keeps a zoom percentage, read from a preferences file at construction and written back after a
 * step that changes it. The settings object is opened by the first save and then kept, because it
 * holds a change that could not be written yet. A step tries the write at once, later frames retry
 * it, and the destructor tries a last time. Failures go to the callback, so the new zoom applies
 * either way.
 */
#include "WindowZoom.h"

#include "store/SavedSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <exception>
#include <system_error>

namespace workbench {
namespace {

// Must stay in ascending order for the binary searches in step(), with ends equal to kSmallest and
// kLargest.
constexpr std::array kSteps = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
constexpr const char* kZoomName = "zoom";

// The zoom the file holds, if it holds one within bounds.
std::optional<int> savedPercent(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    try {
        const sim::SavedSettings saved(file, sim::SavedSettings::Saving::Off);
        const auto text = saved.valueOf(kZoomName);
        int percent = 0;
        if (!text ||
            std::from_chars(text->data(), text->data() + text->size(), percent).ec != std::errc()) {
            return std::nullopt;
        }
        // A stored 1000 becomes 300, while a number too large for an int has already failed to
        // parse and counts as none.
        return std::clamp(percent, WindowZoom::kSmallest, WindowZoom::kLargest);
    } catch (const std::exception&) {
        return std::nullopt; // not a file to read: the zoom starts at 100%
    }
}

} // namespace

WindowZoom::WindowZoom(std::optional<std::filesystem::path> preferences,
                       std::function<void(const std::string&)> sayNotSaved)
    : preferences_(std::move(preferences)), sayNotSaved_(std::move(sayNotSaved)) {
    if (preferences_) {
        percent_ = savedPercent(*preferences_).value_or(percent_);
    }
}

void WindowZoom::step(ZoomStep step) {
    const int before = percent_;
    if (step == ZoomStep::Reset) {
        percent_ = 100;
    } else if (step == ZoomStep::In) {
        // The first step strictly above, so 100 gives 110, and 120 read from the file gives 125.
        const auto next = std::upper_bound(kSteps.begin(), kSteps.end(), percent_);
        percent_ = next == kSteps.end() ? kLargest : *next;
    } else {
        // The step before the first one not below, so 100 gives 90 and 120 gives 110.
        const auto next = std::lower_bound(kSteps.begin(), kSteps.end(), percent_);
        percent_ = next == kSteps.begin() ? kSmallest : *(next - 1);
    }
    if (percent_ != before) {
        save();
    }
}

// Defaulted here, where SavedSettings is a complete type. The moved-from object's file_ is null,
// so its destructor saves nothing.
WindowZoom::WindowZoom(WindowZoom&&) noexcept = default;

WindowZoom::~WindowZoom() {
    if (file_ && !file_->pending().empty()) {
        try {
            file_->savePending();
        } catch (const std::exception& error) {
            // A held lock is reported too, as no later frame will retry. Letting the exception
            // leave a destructor would end the program.
            sayNotSaved(error.what());
        }
    }
}

void WindowZoom::save() {
    if (!preferences_) {
        return;
    }
    try {
        if (!file_) {
            std::filesystem::create_directories(preferences_->parent_path());
            // The window never waits for the lock: a change that finds it held waits instead.
            file_ = std::make_unique<sim::SavedSettings>(
                *preferences_, sim::SavedSettings::Saving::On, std::chrono::milliseconds(0));
        }
        // Set before the attempt, so a store that throws still starts the retry delay.
        lastTry_ = std::chrono::steady_clock::now();
        file_->store(kZoomName, std::to_string(percent_));
    } catch (const std::exception& error) {
        if (!sim::lockWasHeld(error)) { // else pending in file_, saved by a later frame
            sayNotSaved(error.what());
        }
    }
}

void WindowZoom::saveIfWaiting() {
    // A look at the lock a few times a second is soon enough for a zoom.
    constexpr std::chrono::milliseconds kRetry{250};
    const auto now = std::chrono::steady_clock::now();
    if (!file_ || file_->pending().empty() || now - lastTry_ < kRetry) {
        return;
    }
    lastTry_ = now;
    try {
        file_->savePending();
    } catch (const std::exception& error) {
        if (!sim::lockWasHeld(error)) {
            sayNotSaved(error.what());
        }
    }
}

void WindowZoom::sayNotSaved(const std::string& why) {
    sayNotSaved_("the window's zoom is not remembered: " + why);
}

} // namespace workbench
