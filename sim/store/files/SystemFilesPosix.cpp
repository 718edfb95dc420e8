// The safe-writing system calls on POSIX systems.
#include "CallTrace.h"
#include "PosixCalls.h"
#include "SystemFiles.h"
#include "TemporaryNames.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <pthread.h>
#include <sys/stat.h>
#include <system_error>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace sim::files {

[[noreturn]] void fail(const char* call, const std::filesystem::path& path) {
    throw FileError::ofCall(call, path, std::error_code(errno, std::generic_category()));
}

std::filesystem::file_type typeOf(mode_t mode) {
    namespace fs = std::filesystem;
    if (S_ISREG(mode)) {
        return fs::file_type::regular;
    }
    if (S_ISDIR(mode)) {
        return fs::file_type::directory;
    }
    if (S_ISBLK(mode)) {
        return fs::file_type::block;
    }
    if (S_ISCHR(mode)) {
        return fs::file_type::character;
    }
    if (S_ISFIFO(mode)) {
        return fs::file_type::fifo;
    }
    if (S_ISSOCK(mode)) {
        return fs::file_type::socket;
    }
    return fs::file_type::unknown;
}

// Opens without following a link and without waiting for a pipe's other end, and refuses what
// is not a regular file, judged on what was opened.
int openRegular(const std::filesystem::path& path, int flags, mode_t mode) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == EISDIR) {
            throw FileError::notAFile(path, std::filesystem::file_type::directory);
        }
        fail("open", path);
    }
    struct stat facts {};
    if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        const int reason = errno;
        ::close(fd);
        if (S_ISREG(facts.st_mode) || facts.st_mode == 0) {
            errno = reason;
            fail("fstat", path);
        }
        throw FileError::notAFile(path, typeOf(facts.st_mode));
    }
    // A regular file never blocks; the flag goes so that later calls behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

namespace {

// Makes the call unless a test's injected fault fails it as the system would (errno set).
template <typename Call>
auto unlessFaulted(std::string_view name, const std::filesystem::path& path, Call call)
    -> decltype(call()) {
    if (const int error = faultOf(name, path).error; error != 0) {
        errno = error;
        return -1;
    }
    return call();
}

} // namespace

void removeNow(const char* name) {
    ::unlink(name);
}

namespace {

// Removes the temporaries, then lets the signal end the program as it would have.
void removeTemporariesThenEnd(int signal) {
    removeRegisteredTemporaries();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

// Only a signal that would end the program is taken: one that the program handles (the shell's
// Ctrl-C, the window's polite close) or ignores stays as it is.
void removeTemporariesAtTheEnd() {
    std::atexit(removeRegisteredTemporaries);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL ||
            (previous.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeTemporariesThenEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

OpenFile::~OpenFile() {
    if (isOpen()) {
        ::close(descriptor(handle_));
    }
}

bool OpenFile::isOpen() const {
    return handle_ >= 0;
}

void OpenFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto fault = faultOf("write", path_);
        errno = fault.error;
        const ssize_t written = fault.error != 0
                                    ? -1
                                    : ::write(descriptor(handle_), bytes.data(),
                                              std::min(bytes.size(), fault.longestWrite));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("write", shownAs_);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    traceCall("write", path_);
}

void OpenFile::truncate(std::uintmax_t size) {
    if (::ftruncate(descriptor(handle_), static_cast<off_t>(size)) != 0) {
        fail("write", shownAs_);
    }
}

void OpenFile::takeOwnerOf(const std::filesystem::path& original) {
    struct stat facts {};
    if (::lstat(original.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
        return;
    }
    // Where the owner cannot be given, the group may still be; else the file stays this user's.
    if (::fchown(descriptor(handle_), facts.st_uid, facts.st_gid) != 0) {
        [[maybe_unused]] const int ignored =
            ::fchown(descriptor(handle_), static_cast<uid_t>(-1), facts.st_gid);
    }
}

void OpenFile::setPermissions(std::filesystem::perms permissions) {
    const auto mode = static_cast<mode_t>(permissions & std::filesystem::perms::mask);
    if (::fchmod(descriptor(handle_), mode) != 0) {
        fail("write", shownAs_);
    }
}

void OpenFile::sync() {
    while (unlessFaulted("sync", path_, [&] { return ::fsync(descriptor(handle_)); }) != 0) {
        if (errno != EINTR) {
            fail("write", shownAs_);
        }
    }
    traceCall("sync", path_);
}

void OpenFile::close() {
    // The descriptor is gone whatever close says, so it is never closed twice.
    const int fd = descriptor(std::exchange(handle_, -1));
    if (const int injected = faultOf("close", path_).error; injected != 0) {
        ::close(fd);
        errno = injected;
        fail("write", shownAs_);
    }
    if (::close(fd) != 0) {
        fail("write", shownAs_);
    }
    traceCall("close", path_);
}

OpenFile createNewFile(const std::filesystem::path& path, bool privateToOwner,
                       const std::filesystem::path& shownAs) {
    const int fd = unlessFaulted("create", path, [&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      privateToOwner ? 0600 : 0666);
    });
    if (fd < 0) {
        fail("write", shownAs);
    }
    traceCall("create", path);
    return OpenFile(fd, path, shownAs);
}

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        sigaddset(&ending, signal);
    }
    static_assert(sizeof(sigset_t) <= sizeof(previous_));
    ::pthread_sigmask(SIG_BLOCK, &ending, reinterpret_cast<sigset_t*>(previous_));
}

EndingSignalsHeld::~EndingSignalsHeld() {
    ::pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(previous_), nullptr);
}

OpenFile openToAppend(const std::filesystem::path& path, const std::filesystem::path& shownAs) {
    return OpenFile(openRegular(path, O_WRONLY | O_APPEND), path, shownAs);
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           std::uintmax_t largest) {
    int fd = -1;
    try {
        fd = openRegular(path, O_RDONLY);
    } catch (const FileError& error) {
        if (error.code() == std::errc::no_such_file_or_directory) {
            return std::nullopt;
        }
        throw;
    }
    struct stat facts {};
    ::fstat(fd, &facts);
    if (static_cast<std::uintmax_t>(facts.st_size) > largest) {
        ::close(fd);
        throw FileError::tooLarge(path, static_cast<std::uintmax_t>(facts.st_size));
    }
    std::string bytes;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int reason = errno;
            ::close(fd);
            errno = reason;
            fail("read", path);
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > largest) {
            ::close(fd);
            throw FileError::tooLarge(path, bytes.size()); // it grew while it was read
        }
    }
    ::close(fd);
    return bytes;
}

bool isDeviceName(const std::filesystem::path&) {
    return false;
}

bool isDeviceOtherThanTerminal(const std::optional<std::filesystem::path>& path) {
    struct stat facts {};
    if ((path ? ::stat(path->c_str(), &facts) : ::fstat(STDIN_FILENO, &facts)) != 0 ||
        !(S_ISCHR(facts.st_mode) || S_ISBLK(facts.st_mode))) {
        return false;
    }
    // The null device ends at once: the usual "no input".
    struct stat null {};
    if (::stat("/dev/null", &null) == 0 && S_ISCHR(facts.st_mode) &&
        facts.st_rdev == null.st_rdev) {
        return false;
    }
    if (!path) {
        return ::isatty(STDIN_FILENO) == 0;
    }
    const int fd = ::open(path->c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const bool terminal = fd >= 0 && ::isatty(fd) != 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return !terminal;
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (unlessFaulted("rename", to, [&] { return ::rename(from.c_str(), to.c_str()); }) != 0) {
        fail("rename", to);
    }
    traceCall("rename", to);
}

namespace {

FileStamp stampFrom(const struct stat& facts) {
    return {static_cast<std::uint64_t>(facts.st_dev), static_cast<std::uint64_t>(facts.st_ino),
            static_cast<std::uintmax_t>(facts.st_size),
            static_cast<std::int64_t>(facts.st_mtim.tv_sec) * 1'000'000'000 +
                facts.st_mtim.tv_nsec};
}

// What the open file is and holds now, read from its start; it stays open to be looked at again.
ReplacedFile seeOpenFile(const std::shared_ptr<const int>& fd, const std::filesystem::path& path,
                         std::uintmax_t largest) {
    struct stat facts {};
    if (::fstat(*fd, &facts) != 0) {
        fail("fstat", path);
    }
    ReplacedFile seen{stampFrom(facts), std::nullopt, [fd, path, largest] {
                          return std::optional(seeOpenFile(fd, path, largest));
                      }};
    if (seen.stamp.size > largest) {
        return seen;
    }
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(*fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail("read", path);
        }
        if (got == 0 || bytes.size() + static_cast<std::size_t>(got) > largest) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    seen.bytes = std::move(bytes);
    return seen;
}

// An open file, closed when the last of its holders goes; nothing for a failed open.
std::shared_ptr<const int> heldOpen(int fd) {
    if (fd < 0) {
        return nullptr;
    }
    return {new int(fd), [](const int* held) {
                ::close(*held);
                delete held;
            }};
}

} // namespace

std::optional<FileStamp> stampOf(const std::filesystem::path& path) {
    struct stat facts {};
    if (::lstat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
        return std::nullopt;
    }
    return stampFrom(facts);
}

std::optional<ReplacedFile> replaceFileSeeingOld(const std::filesystem::path& from,
                                                 const std::filesystem::path& to,
                                                 std::uintmax_t largest,
                                                 const std::optional<FileStamp>& expected) {
    // Looked at first, so that a save made meanwhile is almost never taken out at all: only one
    // made between this look and the exchange is, for the moment it takes to put it back.
    if (const auto now = stampOf(to); now && now != expected) {
        return ReplacedFile{*now, std::nullopt, nullptr, true};
    }
    if (const int error = faultOf("rename", to).error; error != 0) {
        errno = error;
        fail("rename", to);
    }
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        traceCall("rename", to);
        // `from` holds the replaced file now, which no one else knows by that name.
        const auto old = heldOpen(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        auto seen = old ? std::optional(seeOpenFile(old, to, largest)) : std::nullopt;
        const auto seenStamp = seen ? std::optional(seen->stamp) : std::nullopt;
        if (seen && seenStamp != expected &&
            ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
            traceCall("putBack", to);
            seen->putBack = true;
            return seen;
        }
        ::unlink(from.c_str());
        return seen;
    }
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        fail("renameat2", to);
    }
#endif
    // No exchange here (or nothing to exchange with): the file at the name is held open as it
    // is replaced.
    const auto old = heldOpen(::open(to.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat facts {};
    const bool regular = old && ::fstat(*old, &facts) == 0 && S_ISREG(facts.st_mode);
    if (regular && stampFrom(facts) != expected) {
        auto seen = seeOpenFile(old, to, largest);
        seen.putBack = true;
        return seen;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        fail("rename", to);
    }
    traceCall("rename", to);
    if (!regular) {
        return std::nullopt;
    }
    return seeOpenFile(old, to, largest);
}

std::chrono::milliseconds sinceWritten(const FileStamp& stamp) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto nanoseconds =
        static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec - stamp.written;
    return std::chrono::milliseconds(nanoseconds / 1'000'000);
}

bool moveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A hard link is made only where the name is free, in one step; the temporary name goes after.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) {
            fail("link", to);
        }
        // A file system without hard links: look, then rename.
        struct stat existing {};
        if (::lstat(to.c_str(), &existing) == 0) {
            return false;
        }
        replaceFile(from, to);
        return true;
    }
    traceCall("rename", to);
    if (::unlink(from.c_str()) != 0) {
        fail("unlink", from);
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail("open", folder);
    }
    // Some file systems cannot sync a folder (EINVAL): their renames are as safe as they get.
    const bool synced =
        unlessFaulted("syncFolder", folder, [&] { return ::fsync(fd); }) == 0 || errno == EINVAL;
    const int reason = errno;
    ::close(fd);
    if (!synced) {
        errno = reason;
        fail("fsync", folder);
    }
    traceCall("syncFolder", folder);
}

bool mayWrite(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

bool mayFollowLink(const std::filesystem::path& link) {
    struct stat linkFacts {};
    struct stat folderFacts {};
    const auto folder = link.has_parent_path() ? link.parent_path() : std::filesystem::path(".");
    if (::lstat(link.c_str(), &linkFacts) != 0 || ::stat(folder.c_str(), &folderFacts) != 0) {
        return true; // nothing to judge: the open that follows says what is wrong
    }
    const bool sharedSticky = (folderFacts.st_mode & S_ISVTX) && (folderFacts.st_mode & S_IWOTH);
    return !sharedSticky || linkFacts.st_uid == ::geteuid() ||
           linkFacts.st_uid == folderFacts.st_uid;
}

std::size_t longestName(const std::filesystem::path& folder) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

} // namespace sim::files
