// Lock files on POSIX systems: flock on a lock file that stays, tried without waiting.
#include "PosixCalls.h"
#include "SystemFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace sim::files {
namespace {

constexpr mode_t kLockMode = 0644;

// Opens the lock file, making it if need be; refuses what cannot be a lock.
// Reading is all a lock needs, so that one user's lock file serves another's programs too.
int openLockFile(const std::filesystem::path& lockFile) {
    int fd = -1;
    try {
        fd = openRegular(lockFile, O_RDONLY | O_CREAT, kLockMode);
    } catch (const FileError& error) {
        const auto code = error.code();
        if (code == std::errc::read_only_file_system) {
            throw error.again(FileError::Kind::ReadOnly, error.what());
        }
        if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted) {
            struct stat facts {};
            const bool there = ::lstat(lockFile.c_str(), &facts) == 0;
            throw error.again(there ? FileError::Kind::AnotherUsersLock : FileError::Kind::ReadOnly,
                              error.what());
        }
        throw;
    }
    struct stat facts {};
    if (::fstat(fd, &facts) == 0 && facts.st_size > 0) {
        ::close(fd);
        throw FileError::tooLarge(lockFile, static_cast<std::uintmax_t>(facts.st_size))
            .again(FileError::Kind::Refused, "not a lock file");
    }
    // The lock file stays, so its mode is the lock's for every user from then on: readable by
    // all whatever the umask was when it was made (only its owner may mend it).
    if ((facts.st_mode & 0777) != kLockMode && facts.st_uid == ::geteuid()) {
        ::fchmod(fd, kLockMode);
    }
    return fd;
}

// Whether the open lock file is still the one at its name: someone may have removed the one
// opened, and a program that came after locks the new one.
bool stillNamed(int fd, const std::filesystem::path& lockFile) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(lockFile.c_str(), &named) == 0 &&
           held.st_ino == named.st_ino && held.st_dev == named.st_dev;
}

} // namespace

HeldLock::HeldLock(HeldLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), file_(std::move(other.file_)) {}

// The lock file stays: removing it by its name could remove a file put there meanwhile.
HeldLock::~HeldLock() {
    if (handle_ >= 0) {
        ::close(descriptor(handle_));
    }
}

// The mark is the lock file's two times: its time of change is the file's time of writing, and
// its time of access, within its second, the file's size (never more than a shared file's
// largest, 1 MiB), so that a writer in place within the same tick of the clock is told apart.
constexpr std::int64_t kBillion = 1'000'000'000;

void HeldLock::markWritten(const FileStamp& written) {
    const struct timespec times[2] = {
        {static_cast<time_t>(written.written / kBillion),
         static_cast<long>(written.size % static_cast<std::uintmax_t>(kBillion))},
        {static_cast<time_t>(written.written / kBillion),
         static_cast<long>(written.written % kBillion)}};
    ::futimens(descriptor(handle_), times); // another user's lock file keeps its own: no mark
}

bool markedWritten(const std::filesystem::path& lockFile, const FileStamp& stamp) {
    struct stat facts {};
    return ::lstat(lockFile.c_str(), &facts) == 0 &&
           static_cast<std::int64_t>(facts.st_mtim.tv_sec) * kBillion + facts.st_mtim.tv_nsec ==
               stamp.written &&
           static_cast<std::uintmax_t>(facts.st_atim.tv_nsec) ==
               stamp.size % static_cast<std::uintmax_t>(kBillion);
}

bool locksMarkWrites() {
    return true;
}

namespace {

// Locks the open lock file as `operation` says (waiting or not); the file, where it is locked and
// still the one at its name, or nothing (the file closed) where it is held elsewhere, was
// replaced meanwhile, or the wait was given up.
std::optional<int> lockOpenFile(int fd, const std::filesystem::path& lockFile, int operation,
                                const std::atomic<bool>& abandoned) {
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR && !abandoned);
    if (result != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK || abandoned) {
            return std::nullopt;
        }
        errno = reason;
        fail("flock", lockFile);
    }
    if (stillNamed(fd, lockFile)) {
        return fd;
    }
    ::close(fd);
    return std::nullopt;
}

} // namespace

std::optional<HeldLock> tryLock(const std::filesystem::path& lockFile) {
    static const std::atomic<bool> kNeverAbandoned{false};
    if (const auto fd =
            lockOpenFile(openLockFile(lockFile), lockFile, LOCK_EX | LOCK_NB, kNeverAbandoned)) {
        return HeldLock(*fd, lockFile);
    }
    return std::nullopt;
}

// The system queues those blocked in flock and wakes them in turn.
std::optional<HeldLock> waitForLock(const std::filesystem::path& lockFile,
                                    const std::atomic<bool>& abandoned) {
    while (!abandoned) {
        if (const auto fd = lockOpenFile(openLockFile(lockFile), lockFile, LOCK_EX, abandoned)) {
            return HeldLock(*fd, lockFile);
        }
    }
    return std::nullopt;
}

} // namespace sim::files
