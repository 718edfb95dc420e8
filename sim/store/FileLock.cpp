#include "FileLock.h"

#include "FileWriting.h"
#include "files/Utf8Path.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;

// A holder keeps the lock for one read and one write; a wait this long is worth a word.
constexpr std::chrono::milliseconds kWaitWorthAWord{2000};
// How often a waiter asks whether the person has interrupted the wait.
constexpr std::chrono::milliseconds kInterruptionLook{50};

FileLock::Waiting& waitingReporter() {
    static FileLock::Waiting reporter;
    return reporter;
}

// Since when this program has found each lock file held by another, through waits that gave up:
// a wait says how long the other program has held it, not only how long this wait lasted.
struct HeldElsewhere {
    std::mutex mutex;
    std::map<std::filesystem::path, Clock::time_point> since;
};

HeldElsewhere& heldElsewhere() {
    static HeldElsewhere held;
    return held;
}

FileLock::Interrupted& interruptionCheck() {
    static FileLock::Interrupted interrupted;
    return interrupted;
}

// A wait in line for the lock, on a thread of its own, so that the one waiting can give up at
// its deadline or when interrupted. What it ends with, shared with the waiter, which may have
// given up and gone by then: a lock had after that is let go of at once.
struct WaitInLine {
    std::mutex mutex;
    std::condition_variable ended;
    std::atomic<bool> abandoned{false};
    bool done = false;
    std::optional<files::HeldLock> held;
    std::optional<FileError> failure; // what ended the wait in failure
};

// Waits for the lock on the lock file until the deadline; throws FileError (Interrupted) if the
// person interrupts the wait.
std::optional<files::HeldLock> lockBefore(const std::filesystem::path& lockFile,
                                          Clock::time_point deadline) {
    const auto start = Clock::now();
    // One that may not wait looks once; any other joins the line, so that it never takes the
    // lock in the moment between one holder and the next in line.
    if (start >= deadline) {
        try {
            return files::tryLock(lockFile);
        } catch (const FileError& error) {
            // Windows' lock file that its last holder is deleting, for a moment: held, for now.
            if (error.kind() != FileError::Kind::AnotherUsersLock) {
                throw;
            }
            return std::nullopt;
        }
    }
    auto wait = std::make_shared<WaitInLine>();
    std::thread([wait, lockFile] {
        std::optional<files::HeldLock> held;
        std::optional<FileError> failure; // thrown again on the waiter's thread
        try {
            if (auto got = files::waitForLock(lockFile, wait->abandoned)) {
                held.emplace(std::move(*got));
            }
        } catch (const FileError& error) {
            failure = error;
        } catch (const std::exception& error) {
            failure = FileError(FileError::Kind::Failed, lockFile, error.what(), error.what());
        }
        const std::lock_guard lock(wait->mutex);
        if (!wait->abandoned && held) {
            wait->held.emplace(std::move(*held));
        }
        wait->failure = failure;
        wait->done = true;
        wait->ended.notify_all();
    }).detach();
    std::unique_lock lock(wait->mutex);
    bool waitSaid = false;
    while (!wait->ended.wait_until(lock, std::min(deadline, Clock::now() + kInterruptionLook),
                                   [&] { return wait->done; })) {
        const auto now = Clock::now();
        const auto& interrupted = interruptionCheck();
        if (now >= deadline || (interrupted && interrupted())) {
            wait->abandoned = true;
            if (now >= deadline) {
                return std::nullopt;
            }
            const auto said = "the wait for " + files::textOf(lockFile) + " was interrupted";
            throw FileError(FileError::Kind::Interrupted, lockFile, said, said);
        }
        if (!waitSaid && now - start >= kWaitWorthAWord) {
            waitSaid = true;
            if (const auto& waiting = waitingReporter()) {
                lock.unlock();
                waiting("waiting for another program to let go of " + files::textOf(lockFile));
                lock.lock();
            }
        }
    }
    if (wait->failure) {
        throw *wait->failure;
    }
    return std::move(wait->held);
}

// A lock file that could not be taken, said of the file it locks: "cannot lock FILE: why".
FileError cannotLock(const std::filesystem::path& file, const std::filesystem::path& lockFile,
                     const FileError& error) {
    using Kind = FileError::Kind;
    const auto said = "cannot lock " + files::textOf(file) + ": ";
    const auto lockName = files::textOf(lockFile);
    switch (error.kind()) {
    case Kind::ReadOnly:
        return error.again(said + "no lock file can be made in its folder (" + error.reason() +
                           ")");
    case Kind::AnotherUsersLock:
        return error.again(said + lockName + " is a lock that another user left behind (" +
                           error.reason() + "); it may be removed once no program uses the file");
    case Kind::NotAFile:
        return error.again(Kind::Refused, said + lockName + " is " +
                                              std::string(nameOfKind(error.type())) +
                                              ", not a lock file");
    case Kind::Refused:
        return error.again(said + lockName + " is not a lock file (" + error.reason() +
                           "); it is left as it is");
    default:
        if (error.code() == std::errc::too_many_symbolic_link_levels) {
            return error.again(Kind::Refused,
                               said + lockName + " is a symbolic link, not a lock file");
        }
        // No room for the lock file, or the disk failing: the file may be fine, and a later
        // save may succeed.
        return error.again(Kind::Failed, said + lockName + ": " + error.reason());
    }
}

} // namespace

void FileLock::reportWaitsTo(Waiting waiting) {
    waitingReporter() = std::move(waiting);
}

void FileLock::interruptWaitsWhen(Interrupted interrupted) {
    interruptionCheck() = std::move(interrupted);
}

FileLock::FileLock(const std::filesystem::path& file, std::chrono::milliseconds patience) {
    const auto lockFile = besideWithSuffix(file, ".lock");
    const auto waitBegan = Clock::now();
    try {
        if (auto held = lockBefore(lockFile, Clock::now() + patience)) {
            held_.emplace(std::move(*held));
        }
    } catch (const FileError& error) {
        if (error.kind() == FileError::Kind::Interrupted) {
            throw;
        }
        throw cannotLock(file, lockFile, error);
    }
    auto& elsewhere = heldElsewhere();
    const std::lock_guard seen(elsewhere.mutex);
    if (held_) {
        elsewhere.since.erase(lockFile); // a later wait counts anew
    } else {
        const auto since = elsewhere.since.try_emplace(lockFile, waitBegan).first->second;
        const auto held =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since);
        const auto said = patience.count() == 0
                              ? "another program holds " + files::textOf(lockFile) + " now"
                              : "another program has held " + files::textOf(lockFile) + " for " +
                                    secondsIn(held) + "; gave up waiting";
        throw FileError(FileError::Kind::Busy, lockFile, said, said);
    }
}

void FileLock::markWritten(const files::FileStamp& written) {
    if (held_) {
        held_->markWritten(written);
    }
}

bool FileLock::markedWritten(const std::filesystem::path& file, const files::FileStamp& stamp) {
    return files::markedWritten(besideWithSuffix(file, ".lock"), stamp);
}

void FileLock::refuseWhatIsNoLockFile(const std::filesystem::path& file) {
    const auto lockFile = besideWithSuffix(file, ".lock");
    std::error_code error;
    const auto type = std::filesystem::symlink_status(lockFile, error).type();
    if (type == std::filesystem::file_type::not_found) {
        return;
    }
    if (type != std::filesystem::file_type::regular) {
        throw cannotLock(file, lockFile, FileError::notAFile(lockFile, type));
    }
    if (const auto size = std::filesystem::file_size(lockFile, error); !error && size > 0) {
        throw cannotLock(file, lockFile,
                         FileError::tooLarge(lockFile, size).again(FileError::Kind::Refused, ""));
    }
}

FileLock::~FileLock() = default;

} // namespace sim
