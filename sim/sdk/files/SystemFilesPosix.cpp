// The safe-writing system calls on POSIX systems.
#include "SystemFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace sim::files {
namespace {

[[noreturn]] void fail(const char* call) {
    throw std::system_error(errno, std::generic_category(), call);
}

int descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

} // namespace

OpenFile::OpenFile(OpenFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        if (isOpen()) {
            ::close(descriptor(handle_));
        }
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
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
        const ssize_t written = ::write(descriptor(handle_), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OpenFile::setPermissions(std::filesystem::perms permissions) {
    const auto mode = static_cast<mode_t>(permissions & std::filesystem::perms::mask);
    if (::fchmod(descriptor(handle_), mode) != 0) {
        fail("fchmod");
    }
}

void OpenFile::sync() {
    if (::fsync(descriptor(handle_)) != 0) {
        fail("fsync");
    }
}

void OpenFile::close() {
    // The descriptor is gone whatever close says, so it is never closed twice.
    if (::close(descriptor(std::exchange(handle_, -1))) != 0) {
        fail("close");
    }
}

OpenFile createNewFile(const std::filesystem::path& path, bool privateToOwner) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          privateToOwner ? 0600 : 0666);
    if (fd < 0) {
        fail("open");
    }
    return OpenFile(fd);
}

OpenFile openToAppend(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        fail("open");
    }
    return OpenFile(fd);
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        fail("rename");
    }
}

bool moveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A hard link is made only where the name is free, in one step; the temporary name goes after.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) {
            fail("link");
        }
        // A file system without hard links: look, then rename.
        struct stat existing {};
        if (::lstat(to.c_str(), &existing) == 0) {
            return false;
        }
        replaceFile(from, to);
        return true;
    }
    if (::unlink(from.c_str()) != 0) {
        fail("unlink");
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail("open");
    }
    // Some file systems cannot sync a folder (EINVAL): their renames are as safe as they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int reason = errno;
    ::close(fd);
    if (!synced) {
        errno = reason;
        fail("fsync");
    }
}

bool mayWrite(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

HeldLock::HeldLock(HeldLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), file_(std::move(other.file_)) {}

HeldLock::~HeldLock() {
    if (handle_ >= 0) {
        // Removed while still held: a program waiting on this file finds it gone and starts over.
        ::unlink(file_.c_str());
        ::close(descriptor(handle_));
    }
}

std::optional<HeldLock> tryLock(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail("open");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            return std::nullopt;
        }
        errno = reason;
        fail("flock");
    }
    // The lock counts only on the file that has the name now: the last holder may have removed
    // this one between the open and the lock.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0 || ::lstat(lockFile.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        ::close(fd);
        return std::nullopt;
    }
    return HeldLock(fd, lockFile);
}

} // namespace sim::files
