#pragma once

#include "store/SharedFile.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace workbench {

// The history holds the last kHistoryLines lines typed at a terminal or in a window, none blank
// or longer than kLongestHistoryLine bytes.
inline constexpr int kHistoryLines = 1000;
inline constexpr std::size_t kLongestHistoryLine = 4096;

// The history file, shared by every shell and window the user has open: one line typed a line.
// Each shell adds its own lines to what the file holds now, in a step of the shared file
// (SharedFile), so no shell drops another's; the file keeps the last `limit` lines of them all.
// It is private to its owner, as a shell's history is.
class ShellHistory {
public:
    // `patience`: how long an add waits for another program's lock (0 for a window, which
    // never stops to wait).
    ShellHistory(std::filesystem::path file, std::size_t limit,
                 std::chrono::milliseconds patience = sim::FileLock::kPatience);

    // The lines in the file now, oldest first; none if there is no file yet. A history written
    // by the line editor's own format is read too. Throws std::runtime_error, saying why, if
    // the file cannot be read (or is no file: a pipe, a device).
    std::vector<std::string> lines() const;
    // Adds the line at the end of the file. Throws std::runtime_error, saying why, if it cannot.
    void add(const std::string& line);

private:
    sim::SharedFile file_;
    std::size_t limit_;
};

} // namespace workbench
