#pragma once

#include "files/SystemFiles.h"
#include "pluginsdk/ApiExport.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sim {

// A short lock on a file that several programs change (the settings, the shell's history), so
// that each reads what is there now and applies only its own change, as careful tools share
// their configuration files. It is held on FILE.lock beside the file, made for the purpose and
// removed when the lock goes; it goes with its holder also when the holder crashes, so it never
// goes stale.
class BRENWICKE_SDK_API FileLock {
public:
    // Told once what the lock is waiting for, when another program has held it a while.
    using Waiting = std::function<void(const std::string& what)>;

    // Waits for the lock on `file` (a symbolic link's target is the file locked). Throws
    // std::runtime_error, saying why, if the lock file cannot be made.
    explicit FileLock(const std::filesystem::path& file,
                      const Waiting& waiting = sayOnStandardError);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Prints the line on standard error.
    static void sayOnStandardError(const std::string& what);

private:
    std::optional<files::HeldLock> held_;
};

} // namespace sim
