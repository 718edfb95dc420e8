// The safe-writing system calls on Windows.
#include "SystemFiles.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <windows.h>

namespace sim::files {
namespace {

[[noreturn]] void fail(const char* call) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), call);
}

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t valueOf(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
}

} // namespace

OpenFile::OpenFile(OpenFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        if (isOpen()) {
            CloseHandle(handleOf(handle_));
        }
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

OpenFile::~OpenFile() {
    if (isOpen()) {
        CloseHandle(handleOf(handle_));
    }
}

bool OpenFile::isOpen() const {
    return handle_ != -1;
}

void OpenFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(handleOf(handle_), bytes.data(), chunk, &written, nullptr)) {
            fail("WriteFile");
        }
        bytes.remove_prefix(written);
    }
}

// Windows keeps only a read-only mark, and a read-only file is never replaced.
void OpenFile::setPermissions(std::filesystem::perms) {}

void OpenFile::sync() {
    if (!FlushFileBuffers(handleOf(handle_))) {
        fail("FlushFileBuffers");
    }
}

void OpenFile::close() {
    if (!CloseHandle(handleOf(std::exchange(handle_, -1)))) {
        fail("CloseHandle");
    }
}

OpenFile createNewFile(const std::filesystem::path& path, bool) {
    // CREATE_NEW fails on any name that is taken, a link's included.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail("CreateFileW");
    }
    return OpenFile(valueOf(file));
}

OpenFile openToAppend(const std::filesystem::path& path) {
    const HANDLE file =
        CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail("CreateFileW");
    }
    return OpenFile(valueOf(file));
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail("MoveFileExW");
    }
}

bool moveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD reason = GetLastError();
        if (reason == ERROR_ALREADY_EXISTS || reason == ERROR_FILE_EXISTS) {
            return false;
        }
        fail("MoveFileExW");
    }
    return true;
}

// A rename with MOVEFILE_WRITE_THROUGH is on the disk when it returns.
void syncFolder(const std::filesystem::path&) {}

bool mayWrite(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           ((attributes & FILE_ATTRIBUTE_DIRECTORY) || !(attributes & FILE_ATTRIBUTE_READONLY));
}

HeldLock::HeldLock(HeldLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), file_(std::move(other.file_)) {}

// The lock file was opened to be deleted when closed.
HeldLock::~HeldLock() {
    if (handle_ != -1) {
        CloseHandle(handleOf(handle_));
    }
}

std::optional<HeldLock> tryLock(const std::filesystem::path& lockFile) {
    // Shared with nobody: a second program's open fails until the holder closes it, and the
    // system closes it for a holder that crashed.
    const HANDLE file =
        CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD reason = GetLastError();
        if (reason == ERROR_SHARING_VIOLATION || reason == ERROR_ACCESS_DENIED) {
            return std::nullopt;
        }
        fail("CreateFileW");
    }
    return HeldLock(valueOf(file), lockFile);
}

} // namespace sim::files
