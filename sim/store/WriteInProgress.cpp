#include "WriteInProgress.h"

#include "FileLock.h"

#include <algorithm>

namespace sim {

std::size_t linesIn(const std::optional<std::string>& bytes) {
    return bytes ? static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), '\n')) +
                       (bytes->empty() || bytes->back() == '\n' ? 0 : 1)
                 : 0;
}

std::optional<std::chrono::milliseconds> stillBeingWritten(const std::filesystem::path& file,
                                                           const files::FileStamp& stamp,
                                                           const std::optional<std::string>& bytes,
                                                           std::size_t linesBefore) {
    if (FileLock::markedWritten(file, stamp)) {
        return std::nullopt;
    }
    const bool cut =
        (bytes && !bytes->empty() && bytes->back() != '\n') || linesIn(bytes) < linesBefore;
    // Where a program's own file cannot be told from a writer's, only a sign of a cut is waited
    // for: else every save would wait after every other program's.
    if (!cut && !files::locksMarkWrites()) {
        return std::nullopt;
    }
    const auto quiet = cut ? kQuietAfterACut : kQuiet;
    const auto left = files::sinceWritten(stamp);
    // A time well after now is another clock's (a copy from another machine), not a writer's.
    constexpr std::chrono::milliseconds kClocksApart{-1000};
    if (left >= quiet || left < kClocksApart) {
        return std::nullopt;
    }
    return quiet - std::max(left, std::chrono::milliseconds(0));
}

} // namespace sim
