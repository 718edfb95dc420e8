#pragma once

#include <cstdint>
#include <filesystem>
#include <sys/types.h>

// What the POSIX files' calls share (SystemFilesPosix.cpp, LockFilePosix.cpp).
namespace sim::files {

// Throws FileError for the call that failed at `path`, with errno's reason.
[[noreturn]] void fail(const char* call, const std::filesystem::path& path);
// What a file of that mode is.
std::filesystem::file_type typeOf(mode_t mode);
// Opens without following a link and without waiting for a pipe's other end, and refuses what
// is not a regular file, judged on what was opened (FileError::Kind::NotAFile).
int openRegular(const std::filesystem::path& path, int flags, mode_t mode = 0);

inline int descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

} // namespace sim::files
