// The safe-writing system calls on Windows.
#include "CallTrace.h"
#include "SystemFiles.h"
#include "TemporaryNames.h"
#include "Utf8Path.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <windows.h>

namespace sim::files {
namespace {

[[noreturn]] void fail(const char* call, const std::filesystem::path& path) {
    throw FileError::ofCall(
        call, path, std::error_code(static_cast<int>(GetLastError()), std::system_category()));
}

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t valueOf(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
}

// What is at a name, for a file that could not be opened as a regular one.
// Waits a while, and doubles the next while up to 16 ms: for a wait on another program that no
// call can wait for.
void waitLonger(std::chrono::milliseconds& pause) {
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(16));
}

// Throws the failure a test injected into a call about to be made, if any; an interruption
// (EINTR) is a call to make again, which Windows calls never need.
void throwIfFaulted(const CallFault& fault, std::string_view call,
                    const std::filesystem::path& path) {
    if (fault.error != 0 && fault.error != EINTR) {
        throw FileError::ofCall(call, path, std::error_code(fault.error, std::generic_category()));
    }
}

void throwIfFaulted(std::string_view call, const std::filesystem::path& path) {
    throwIfFaulted(faultOf(call, path), call, path);
}

std::filesystem::file_type typeAt(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return std::filesystem::file_type::not_found;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? std::filesystem::file_type::directory
                                                   : std::filesystem::file_type::regular;
}

// Refuses an open file that is not a file on a disk (a device, a pipe).
void requireDiskFile(HANDLE file, const std::filesystem::path& path) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        const auto type = GetFileType(file) == FILE_TYPE_PIPE
                              ? std::filesystem::file_type::fifo
                              : std::filesystem::file_type::character;
        CloseHandle(file);
        throw FileError::notAFile(path, type);
    }
}

} // namespace

void removeNow(const wchar_t* name) {
    DeleteFileW(name);
}

// A console program ended by Ctrl-C or its window closing is ended by the system without a
// signal to catch: the temporaries go at exit, and otherwise with the next save's clean-up.
void removeTemporariesAtTheEnd() {
    std::atexit(removeRegisteredTemporaries);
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
        const auto fault = faultOf("write", path_);
        throwIfFaulted(fault, "write", shownAs_);
        const auto chunk =
            static_cast<DWORD>(std::min({bytes.size(), std::size_t{1} << 30, fault.longestWrite}));
        if (!WriteFile(handleOf(handle_), bytes.data(), chunk, &written, nullptr)) {
            fail("write", shownAs_);
        }
        bytes.remove_prefix(written);
    }
    traceCall("write", path_);
}

void OpenFile::truncate(std::uintmax_t size) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(handleOf(handle_), at, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(handleOf(handle_))) {
        fail("write", shownAs_);
    }
    at.QuadPart = 0;
    SetFilePointerEx(handleOf(handle_), at, nullptr, FILE_END);
}

// A replaced file's owner is the folder's business on Windows: its permissions are inherited.
void OpenFile::takeOwnerOf(const std::filesystem::path&) {}

// Windows keeps only a read-only mark, and a read-only file is never replaced.
void OpenFile::setPermissions(std::filesystem::perms) {}

void OpenFile::sync() {
    throwIfFaulted(faultOf("sync", path_), "write", shownAs_);
    if (!FlushFileBuffers(handleOf(handle_))) {
        fail("write", shownAs_);
    }
    traceCall("sync", path_);
}

void OpenFile::close() {
    const HANDLE file = handleOf(std::exchange(handle_, -1));
    if (const auto fault = faultOf("close", path_); fault.error != 0) {
        CloseHandle(file);
        throwIfFaulted(fault, "write", shownAs_);
    }
    if (!CloseHandle(file)) {
        fail("write", shownAs_);
    }
    traceCall("close", path_);
}

OpenFile createNewFile(const std::filesystem::path& path, bool,
                       const std::filesystem::path& shownAs) {
    throwIfFaulted(faultOf("create", path), "write", shownAs);
    // CREATE_NEW fails on any name that is taken, a link's included.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail("write", shownAs);
    }
    traceCall("create", path);
    return OpenFile(valueOf(file), path, shownAs);
}

// A console's Ctrl-C is handled on a thread of its own, which the temporaries' list is safe
// from (its slots are atomic): nothing to hold back.
EndingSignalsHeld::EndingSignalsHeld() = default;
EndingSignalsHeld::~EndingSignalsHeld() = default;

OpenFile openToAppend(const std::filesystem::path& path, const std::filesystem::path& shownAs) {
    const HANDLE file =
        CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail("CreateFileW", path);
    }
    requireDiskFile(file, path);
    return OpenFile(valueOf(file), path, shownAs);
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           std::uintmax_t largest) {
    // Shared with every kind of access, so that another program's replace does not fail.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD reason = GetLastError();
        if (reason == ERROR_FILE_NOT_FOUND || reason == ERROR_PATH_NOT_FOUND) {
            return std::nullopt;
        }
        if (reason == ERROR_ACCESS_DENIED &&
            typeAt(path) == std::filesystem::file_type::directory) {
            throw FileError::notAFile(path, std::filesystem::file_type::directory);
        }
        SetLastError(reason);
        fail("CreateFileW", path);
    }
    requireDiskFile(file, path);
    struct Closed {
        HANDLE file;
        ~Closed() { CloseHandle(file); }
    } closed{file};
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && static_cast<std::uintmax_t>(size.QuadPart) > largest) {
        throw FileError::tooLarge(path, static_cast<std::uintmax_t>(size.QuadPart));
    }
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    do {
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            fail("ReadFile", path);
        }
        bytes.append(buffer, got);
        if (bytes.size() > largest) {
            throw FileError::tooLarge(path, bytes.size());
        }
    } while (got > 0);
    return bytes;
}

// Windows has no endless device to read, as /dev/zero is: NUL ends at once, and a console is
// the terminal.
bool isDeviceOtherThanTerminal(const std::optional<std::filesystem::path>&) {
    return false;
}

// A program that opened the file without sharing its deletion (an editor, a virus scanner, a
// backup) keeps it from being replaced until it lets go, usually within moments: the replace is
// tried again for a while, more rarely the longer it waits, before it fails.
constexpr auto kReplacePatience = std::chrono::seconds(2);

namespace {

void moveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto deadline = std::chrono::steady_clock::now() + kReplacePatience;
    auto pause = std::chrono::milliseconds(1);
    while (!MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD reason = GetLastError();
        const bool held = reason == ERROR_SHARING_VIOLATION || reason == ERROR_ACCESS_DENIED ||
                          reason == ERROR_LOCK_VIOLATION;
        if (!held || typeAt(to) == std::filesystem::file_type::directory ||
            std::chrono::steady_clock::now() >= deadline) {
            SetLastError(reason);
            fail("MoveFileExW", to);
        }
        waitLonger(pause);
    }
    traceCall("rename", to);
}

} // namespace

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    throwIfFaulted("rename", to);
    moveOver(from, to);
}

std::optional<FileStamp> stampOf(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION facts{};
    const bool known = GetFileInformationByHandle(file, &facts) != 0;
    CloseHandle(file);
    if (!known ||
        (facts.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        return std::nullopt;
    }
    const auto wide = [](DWORD high, DWORD low) {
        return (std::uint64_t{high} << 32) | std::uint64_t{low};
    };
    return FileStamp{facts.dwVolumeSerialNumber, wide(facts.nFileIndexHigh, facts.nFileIndexLow),
                     wide(facts.nFileSizeHigh, facts.nFileSizeLow),
                     static_cast<std::int64_t>(wide(facts.ftLastWriteTime.dwHighDateTime,
                                                    facts.ftLastWriteTime.dwLowDateTime))};
}

// Windows exchanges no two names in one step: the file at the name is looked at just before it
// is replaced.
std::optional<ReplacedFile> replaceFileSeeingOld(const std::filesystem::path& from,
                                                 const std::filesystem::path& to,
                                                 std::uintmax_t largest,
                                                 const std::optional<FileStamp>& expected) {
    throwIfFaulted("rename", to);
    std::optional<ReplacedFile> old;
    const auto stamp = stampOf(to);
    if (stamp) {
        old.emplace(ReplacedFile{*stamp, std::nullopt, nullptr});
        try {
            old->bytes = readRegularFile(to, largest);
        } catch (const std::exception&) {
            // Too large, or gone meanwhile: only its stamp is known.
        }
        if (stamp != expected) {
            old->putBack = true; // left where it is
            return old;
        }
    }
    moveOver(from, to);
    return old;
}

std::chrono::milliseconds sinceWritten(const FileStamp& stamp) {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const auto units =
        static_cast<std::int64_t>((std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime) -
        stamp.written; // of 100 ns
    return std::chrono::milliseconds(units / 10'000);
}

bool moveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD reason = GetLastError();
        if (reason == ERROR_ALREADY_EXISTS || reason == ERROR_FILE_EXISTS) {
            return false;
        }
        fail("MoveFileExW", to);
    }
    traceCall("rename", to);
    return true;
}

// A rename with MOVEFILE_WRITE_THROUGH is on the disk when it returns.
void syncFolder(const std::filesystem::path& folder) {
    throwIfFaulted("syncFolder", folder);
    traceCall("syncFolder", folder);
}

bool isDeviceName(const std::filesystem::path& file) {
    // The name up to its first dot, without the blanks before it, in capitals.
    std::wstring stem = file.filename().wstring();
    stem = stem.substr(0, stem.find(L'.'));
    stem.erase(stem.find_last_not_of(L' ') + 1);
    for (auto& c : stem) {
        c = static_cast<wchar_t>(std::towupper(c));
    }
    static const std::wstring kNames[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(std::begin(kNames), std::end(kNames), stem) != std::end(kNames)) {
        return true;
    }
    // COM1 to COM9 and LPT1 to LPT9, also with the superscript digits 1, 2 and 3.
    const std::wstring_view digits = L"123456789\u00B9\u00B2\u00B3";
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) &&
           digits.find(stem[3]) != std::wstring_view::npos;
}

bool mayWrite(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return !(attributes & FILE_ATTRIBUTE_READONLY);
    }
    // Whether a folder takes new names (its permissions, a read-only disk) is known only by
    // trying: a file of a name of this program's own, deleted as it is closed.
    const auto probe = path / (L".quillmere-probe-" + std::to_wstring(GetCurrentProcessId()) +
                               L"-" + std::to_wstring(GetTickCount64()));
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD reason = GetLastError();
        return reason != ERROR_ACCESS_DENIED && reason != ERROR_WRITE_PROTECT;
    }
    CloseHandle(file);
    return true;
}

// Windows has no sticky folders: a link there is the business of its folder's permissions.
bool mayFollowLink(const std::filesystem::path&) {
    return true;
}

// A name in a folder of NTFS or FAT takes 255 UTF-16 units, the units a path's native string
// counts in.
std::size_t longestName(const std::filesystem::path&) {
    return 255;
}

HeldLock::HeldLock(HeldLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), file_(std::move(other.file_)) {}

// The lock file goes with its last holder: it carries no word to the next.
void HeldLock::markWritten(const FileStamp&) {}

bool markedWritten(const std::filesystem::path&, const FileStamp&) {
    return false;
}

bool locksMarkWrites() {
    return false;
}

// The lock file was opened to be deleted when closed.
HeldLock::~HeldLock() {
    if (handle_ != -1) {
        CloseHandle(handleOf(handle_));
    }
}

namespace {

// The lock file cannot be taken, for the system's `reason`.
FileError lockRefused(FileError::Kind kind, const std::filesystem::path& lockFile, DWORD reason) {
    return FileError::ofCall("CreateFileW", lockFile,
                             std::error_code(static_cast<int>(reason), std::system_category()))
        .again(kind, "cannot lock " + textOf(lockFile));
}

// Refuses, before it is opened to be deleted on close, a file at the lock's name that holds
// bytes: the user's own, never a lock (a lock file is made empty and goes with its holder).
void requireNoBytesAt(const std::filesystem::path& lockFile) {
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    if (GetFileAttributesExW(lockFile.c_str(), GetFileExInfoStandard, &facts) &&
        !(facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (facts.nFileSizeHigh != 0 || facts.nFileSizeLow != 0)) {
        const auto size =
            (static_cast<std::uint64_t>(facts.nFileSizeHigh) << 32) | facts.nFileSizeLow;
        throw FileError::tooLarge(lockFile, size)
            .again(FileError::Kind::Refused, "not a lock file");
    }
}

} // namespace

std::optional<HeldLock> tryLock(const std::filesystem::path& lockFile) {
    requireNoBytesAt(lockFile);
    // Shared with nobody; deleted when closed. A second program's open fails while the holder
    // has it, and the system closes it for a holder that crashed.
    const HANDLE file =
        CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        requireDiskFile(file, lockFile);
        return HeldLock(valueOf(file), lockFile);
    }
    const DWORD reason = GetLastError();
    const auto type = typeAt(lockFile);
    if (type == std::filesystem::file_type::directory) {
        throw FileError::notAFile(lockFile, std::filesystem::file_type::directory);
    }
    if (reason == ERROR_SHARING_VIOLATION) {
        return std::nullopt;
    }
    if (reason == ERROR_ACCESS_DENIED || reason == ERROR_WRITE_PROTECT) {
        // Nothing there: no file can be made in the folder, as the system says.
        if (type == std::filesystem::file_type::not_found &&
            GetLastError() == ERROR_FILE_NOT_FOUND) {
            throw lockRefused(FileError::Kind::ReadOnly, lockFile, reason);
        }
        // Also a lock file being deleted by its last holder, for a moment: the waiter judges.
        throw lockRefused(FileError::Kind::AnotherUsersLock, lockFile, reason);
    }
    SetLastError(reason);
    fail("CreateFileW", lockFile);
}

std::optional<HeldLock> waitForLock(const std::filesystem::path& lockFile,
                                    const std::atomic<bool>& abandoned) {
    // A lock file this program may not open, for longer than its deletion by Windows takes, is
    // another user's.
    constexpr std::chrono::milliseconds kDeniedForLong{250};
    std::optional<std::chrono::steady_clock::time_point> deniedSince;
    auto pause = std::chrono::milliseconds(1);
    while (!abandoned) {
        try {
            if (auto held = tryLock(lockFile)) {
                return held;
            }
            deniedSince.reset();
        } catch (const FileError& error) {
            const auto now = std::chrono::steady_clock::now();
            deniedSince = deniedSince.value_or(now);
            if (error.kind() != FileError::Kind::AnotherUsersLock ||
                now - *deniedSince >= kDeniedForLong) {
                throw;
            }
        }
        waitLonger(pause);
    }
    return std::nullopt;
}

} // namespace sim::files
