#pragma once

#include "files/SystemFiles.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// A writer that holds no lock (a person's editor) may be caught in the middle of writing a
// shared file in place: cut, half written, the rest to come. This is the rule for when a file
// may be taken as whole, which every reader of a shared file asks.
//
// A file that a holder of its lock put in place is whole: it came by a rename, and the holder
// marked it so (FileLock::markWritten). Any other is whole once it has been left alone a moment
// since its last change: kQuiet, or kQuietAfterACut where it shows the signs of a cut (it ends
// inside a line, or holds fewer lines than the reader last saw), which a person's own file
// without a last line end passes as soon as it is that old. Where holders leave no mark
// (Windows), only the signs of a cut are waited for. A file written well after now, by
// this machine's clock, is another clock's doing, and whole.
namespace sim {

constexpr std::chrono::milliseconds kQuiet{30};
constexpr std::chrono::milliseconds kQuietAfterACut{250};
// A file that a writer holding no lock changed this lately may yet be written into after a
// replace took it out (the rest of a write in place that began before): it is watched, for
// kQuietAfterACut.
constexpr std::chrono::milliseconds kChangedLately{1000};
// How long, in all, a save waits for a file being written to be left alone before its change
// waits for a later save instead.
constexpr std::chrono::milliseconds kLongestWaitForAWriter{1000};

// How many lines the bytes hold, the last counted though it has no line end.
std::size_t linesIn(const std::optional<std::string>& bytes);

// How much longer `file`, found as `stamp` holding `bytes`, must be left alone to be taken as
// whole; nothing if it is whole now. `linesBefore`: how many lines the reader last saw in it.
std::optional<std::chrono::milliseconds> stillBeingWritten(const std::filesystem::path& file,
                                                           const files::FileStamp& stamp,
                                                           const std::optional<std::string>& bytes,
                                                           std::size_t linesBefore);

} // namespace sim
