#include "FileLock.h"

#include "FileWriting.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace sim {

FileLock::FileLock(const std::filesystem::path& file, const Waiting& waiting) {
    auto lockFile = followLinks(file);
    lockFile += ".lock";
    // A holder keeps the lock for one read and one write; a wait this long is worth a word.
    constexpr auto kPatience = std::chrono::seconds(2);
    const auto start = std::chrono::steady_clock::now();
    bool said = false;
    while (true) {
        try {
            if (auto taken = files::tryLock(lockFile)) {
                held_.emplace(std::move(*taken));
                return;
            }
        } catch (const std::system_error& error) {
            const bool planted = error.code() == std::errc::too_many_symbolic_link_levels;
            throw std::runtime_error(
                "cannot lock " + file.string() + ": " + lockFile.string() +
                (planted ? " is a symbolic link, not a lock file" : ": " + error.code().message()));
        }
        if (!said && std::chrono::steady_clock::now() - start > kPatience) {
            said = true;
            waiting("waiting for another program to let go of " + lockFile.string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FileLock::~FileLock() = default;

void FileLock::sayOnStandardError(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
}

} // namespace sim
