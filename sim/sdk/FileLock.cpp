#include "FileLock.h"

#include "FileWriting.h"
#include "files/Utf8Path.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;

// How often a waiter looks: every waiter alike, so that each turn goes to one of them at
// random, and no wait grows long while the holders' turns are short.
constexpr std::chrono::milliseconds kLook{1};
// A program that has just let go looks again only after this, so that those waiting meanwhile
// have a look first.
constexpr std::chrono::milliseconds kAfterLettingGo{3};
// A holder keeps the lock for one read and one write; a wait this long is worth a word.
constexpr std::chrono::milliseconds kWorthAWord{2000};
// A lock file this program may not open, for longer than its deletion by Windows takes, is
// another user's.
constexpr std::chrono::milliseconds kDeniedForLong{250};

std::atomic<Clock::rep> lastLetGo{0};

std::string secondsIn(std::chrono::milliseconds time) {
    const auto tenths = (time.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") +
           " s";
}

FileLock::Waiting& waitingReporter() {
    static FileLock::Waiting reporter;
    return reporter;
}

// Waits for the lock on the lock file until the deadline.
std::optional<files::HeldLock> lockBefore(const std::filesystem::path& lockFile,
                                          Clock::time_point deadline) {
    const auto start = Clock::now();
    const Clock::time_point myTurn{Clock::duration(lastLetGo.load()) + kAfterLettingGo};
    if (myTurn > start) {
        std::this_thread::sleep_until(std::min(myTurn, deadline));
    }
    std::optional<Clock::time_point> deniedSince;
    bool said = false;
    while (true) {
        try {
            if (auto held = files::tryLock(lockFile)) {
                return held;
            }
            deniedSince.reset();
        } catch (const files::LockRefused& error) {
            const auto now = Clock::now();
            deniedSince = deniedSince.value_or(now);
            if (error.why() != files::LockRefused::Why::AnotherUsersLock ||
                now - *deniedSince >= kDeniedForLong) {
                throw;
            }
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            return std::nullopt;
        }
        if (!said && now - start >= kWorthAWord) {
            said = true;
            if (const auto& waiting = waitingReporter()) {
                waiting("waiting for another program to let go of " + files::textOf(lockFile));
            }
        }
        std::this_thread::sleep_for(kLook);
    }
}

} // namespace

void FileLock::reportWaitsTo(Waiting waiting) {
    waitingReporter() = std::move(waiting);
}

FileLock::FileLock(const std::filesystem::path& file, std::chrono::milliseconds patience) {
    const auto lockFile = besideWithSuffix(file, ".lock");
    const auto cannotLock = "cannot lock " + files::textOf(file) + ": ";
    try {
        if (auto held = lockBefore(lockFile, Clock::now() + patience)) {
            held_.emplace(std::move(*held));
        }
    } catch (const files::LockRefused& error) {
        const auto lockName = files::textOf(lockFile);
        switch (error.why()) {
        case files::LockRefused::Why::FolderReadOnly:
            throw FileLockFolderReadOnly(cannotLock + "no lock file can be made in its folder (" +
                                         error.what() + ")");
        case files::LockRefused::Why::AnotherUsersLock:
            throw FileLockFailure(cannotLock + lockName + " is a lock that another user left " +
                                  "behind (" + error.what() +
                                  "); it may be removed once no program uses the file");
        case files::LockRefused::Why::NotALockFile:
            throw FileLockRefused(cannotLock + lockName + " is not a lock file (" + error.what() +
                                  "); it is left as it is");
        }
    } catch (const files::NotRegularFile& error) {
        throw FileLockRefused(cannotLock + files::textOf(lockFile) + " is " +
                              std::string(nameOfKind(error.type())) + ", not a lock file");
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::too_many_symbolic_link_levels) {
            throw FileLockRefused(cannotLock + files::textOf(lockFile) +
                                  " is a symbolic link, not a lock file");
        }
        // No room for the lock file, or the disk failing: the file may be fine, and a later
        // save may succeed.
        throw FileLockFailure(cannotLock + files::textOf(lockFile) + ": " + error.code().message());
    }
    if (!held_) {
        throw FileLockTimeout(patience.count() == 0
                                  ? "another program holds " + files::textOf(lockFile) + " now"
                                  : "another program has held " + files::textOf(lockFile) +
                                        " for " + secondsIn(patience) + "; gave up waiting");
    }
}

void FileLock::refuseWhatIsNoLockFile(const std::filesystem::path& file) {
    const auto lockFile = besideWithSuffix(file, ".lock");
    const auto cannotLock = "cannot lock " + files::textOf(file) + ": " + files::textOf(lockFile);
    std::error_code error;
    const auto type = std::filesystem::symlink_status(lockFile, error).type();
    if (type == std::filesystem::file_type::not_found) {
        return;
    }
    if (type != std::filesystem::file_type::regular) {
        throw FileLockRefused(cannotLock + " is " + std::string(nameOfKind(type)) +
                              ", not a lock file");
    }
    if (const auto size = std::filesystem::file_size(lockFile, error); !error && size > 0) {
        throw FileLockRefused(cannotLock + " is not a lock file (it holds " + std::to_string(size) +
                              " bytes); it is left as it is");
    }
}

FileLock::~FileLock() {
    if (held_) {
        held_.reset();
        lastLetGo = Clock::now().time_since_epoch().count();
    }
}

} // namespace sim
