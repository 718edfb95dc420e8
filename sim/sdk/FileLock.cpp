#include "FileLock.h"

#include "FileWriting.h"
#include "files/Utf8Path.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace sim {
namespace {

std::string secondsIn(std::chrono::milliseconds time) {
    const auto tenths = (time.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") +
           " s";
}

// FILE.lock beside the file, its name cut short where the whole would be longer than the folder
// takes: two such names sharing their start share a lock, which costs a wait and nothing else.
std::filesystem::path lockFileOf(const std::filesystem::path& file) {
    const auto mark = std::filesystem::path(".lock").native();
    auto name = file.filename().native();
    name.resize(std::min(name.size(), files::longestName(folderOf(file)) - mark.size()));
    return file.parent_path() / (name + mark);
}

} // namespace

namespace {

FileLock::Waiting& waitingReporter() {
    static FileLock::Waiting reporter;
    return reporter;
}

} // namespace

void FileLock::reportWaitsTo(Waiting waiting) {
    waitingReporter() = std::move(waiting);
}

FileLock::FileLock(const std::filesystem::path& file, std::chrono::milliseconds patience) {
    const auto lockFile = lockFileOf(file);
    // A holder keeps the lock for one read and one write; a wait this long is worth a word.
    constexpr std::chrono::milliseconds kWorthAWord{2000};
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + patience;
    const auto lockBefore = [&](std::chrono::steady_clock::time_point until) {
        if (auto taken = files::lockBefore(lockFile, until)) {
            held_.emplace(std::move(*taken));
        }
    };
    try {
        lockBefore(std::min(deadline, start + kWorthAWord));
        if (!held_ && deadline > start + kWorthAWord) {
            if (const auto& waiting = waitingReporter()) {
                waiting("waiting for another program to let go of " + files::textOf(lockFile));
            }
            lockBefore(deadline);
        }
    } catch (const files::LockRefused& error) {
        const auto lockName = files::textOf(lockFile);
        switch (error.why()) {
        case files::LockRefused::Why::FolderReadOnly:
            throw FileLockFolderReadOnly("cannot lock " + files::textOf(file) +
                                         ": no lock file can be made in its folder (" +
                                         error.what() + ")");
        case files::LockRefused::Why::AnotherUsersLock:
            throw FileLockFailure("cannot lock " + files::textOf(file) + ": " + lockName +
                                  " is a lock that another user left behind (" + error.what() +
                                  "); it may be removed once no program uses the file");
        case files::LockRefused::Why::NotALockFile:
            throw std::runtime_error("cannot lock " + files::textOf(file) + ": " + lockName +
                                     " is not a lock file (" + error.what() +
                                     "); it is left as it is");
        }
    } catch (const files::NotRegularFile& error) {
        throw std::runtime_error("cannot lock " + files::textOf(file) + ": " +
                                 files::textOf(lockFile) + " is " +
                                 std::string(nameOfKind(error.type())) + ", not a lock file");
    } catch (const std::system_error& error) {
        const bool planted = error.code() == std::errc::too_many_symbolic_link_levels;
        throw std::runtime_error(
            "cannot lock " + files::textOf(file) + ": " + files::textOf(lockFile) +
            (planted ? " is a symbolic link, not a lock file" : ": " + error.code().message()));
    }
    if (!held_) {
        throw FileLockTimeout("another program has held " + files::textOf(lockFile) + " for " +
                              secondsIn(patience) + "; gave up waiting");
    }
}

FileLock::~FileLock() = default;

} // namespace sim
