// Lock files on POSIX systems: flock, waited for up to a deadline.
#include "PosixCalls.h"
#include "SystemFiles.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace sim::files {
namespace {

// A signal of the lock's own interrupts a wait for the lock at its deadline. Its handler does
// nothing: the wait returns with EINTR, and the waiter looks at the clock.
int deadlineSignal() {
    static const int signal = [] {
        const int chosen = SIGRTMIN + 2;
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART: the wait must end
        ::sigaction(chosen, &action, nullptr);
        return chosen;
    }();
    return signal;
}

// A timer that sends this thread the deadline's signal at the deadline, and again every 50 ms
// after it, so that a signal that comes just before the wait begins cannot leave it waiting.
class DeadlineTimer {
public:
    explicit DeadlineTimer(std::chrono::steady_clock::time_point deadline) {
        const int signal = deadlineSignal();
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        ::pthread_sigmask(SIG_UNBLOCK, &set, &previousMask_);
        struct sigevent event {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = signal;
        event._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
        if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) {
            ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
            fail("timer_create");
        }
        const auto left =
            std::max(deadline - std::chrono::steady_clock::now(),
                     std::chrono::steady_clock::duration(std::chrono::microseconds(1)));
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        struct itimerspec timing {};
        timing.it_value.tv_sec = seconds.count();
        timing.it_value.tv_nsec =
            std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count();
        timing.it_interval.tv_nsec = 50'000'000;
        ::timer_settime(timer_, 0, &timing, nullptr);
    }
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;
    ~DeadlineTimer() {
        ::timer_delete(timer_);
        ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }

private:
    timer_t timer_{};
    sigset_t previousMask_{};
};

// Waits for the lock on the open lock file until the deadline; whether it was taken.
bool waitForLock(int fd, std::chrono::steady_clock::time_point deadline) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno != EWOULDBLOCK) {
        fail("flock");
    }
    const DeadlineTimer timer(deadline);
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            fail("flock");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
    return true;
}

// Opens the lock file, making it if need be; refuses, as LockRefused, what cannot be a lock.
int openLockFile(const std::filesystem::path& lockFile) {
    int fd = -1;
    try {
        fd = openRegular(lockFile, O_RDWR | O_CREAT, 0600);
    } catch (const std::system_error& error) {
        const auto code = error.code();
        if (code == std::errc::read_only_file_system) {
            throw LockRefused(LockRefused::Why::FolderReadOnly, code.message());
        }
        if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted) {
            struct stat facts {};
            const bool there = ::lstat(lockFile.c_str(), &facts) == 0;
            throw LockRefused(there ? LockRefused::Why::AnotherUsersLock
                                    : LockRefused::Why::FolderReadOnly,
                              code.message());
        }
        throw;
    }
    struct stat facts {};
    if (::fstat(fd, &facts) == 0 && facts.st_size > 0) {
        ::close(fd);
        throw LockRefused(LockRefused::Why::NotALockFile,
                          "it holds " + std::to_string(facts.st_size) + " bytes");
    }
    return fd;
}

} // namespace

HeldLock::HeldLock(HeldLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), file_(std::move(other.file_)) {}

HeldLock::~HeldLock() {
    if (handle_ >= 0) {
        // Removed while still held: a program waiting on this file finds it gone and starts over.
        ::unlink(file_.c_str());
        ::close(descriptor(handle_));
    }
}

std::optional<HeldLock> lockBefore(const std::filesystem::path& lockFile,
                                   std::chrono::steady_clock::time_point deadline) {
    while (true) {
        const int fd = openLockFile(lockFile);
        bool taken = false;
        try {
            taken = waitForLock(fd, deadline);
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (!taken) {
            ::close(fd);
            return std::nullopt;
        }
        // The lock counts only on the file that has the name now: the last holder may have
        // removed this one while this program waited on it.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(lockFile.c_str(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
            return HeldLock(fd, lockFile);
        }
        ::close(fd);
    }
}
} // namespace sim::files
