#pragma once

#include "files/SystemFiles.h"
#include "pluginsdk/ApiExport.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace sim {

// The lock could not be had, though the file may be fine: a failure, not a mistake of the user's.
class BRENWICKE_SDK_API FileLockFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lock was held by another program for longer than the waiter would wait.
class BRENWICKE_SDK_API FileLockTimeout : public FileLockFailure {
public:
    using FileLockFailure::FileLockFailure;
};

// No lock file can be made: the folder may not be written, as the system answered.
class BRENWICKE_SDK_API FileLockFolderReadOnly : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A short lock on a file that several programs change (the settings, the shell's history), so
// that each reads what is there now and applies only its own change, as careful tools share
// their configuration files. It is held on FILE.lock beside the file, made for the purpose and
// removed when the lock goes; it goes with its holder also when the holder crashes (a killed
// holder leaves the empty FILE.lock, which the next holder takes and removes).
class BRENWICKE_SDK_API FileLock {
public:
    // Told once what the lock is waiting for, when another program has held it a while.
    using Waiting = std::function<void(const std::string& what)>;

    // How long a lock is waited for before the wait gives up.
    static constexpr std::chrono::milliseconds kPatience{10'000};

    // Waits for the lock on `file`, a name whose links the caller followed already (it is not
    // looked up again, so the lock is on the very file the caller reads and replaces), in the order
    // the system hands it on, up to `patience`. Throws FileLockTimeout naming the lock file
    // when that passes; FileLockFailure for a lock file that another user left behind;
    // FileLockFolderReadOnly where none can be made; and std::runtime_error, saying why and
    // deleting nothing, for anything else at the lock file's name (only an empty file, as a
    // killed holder leaves it, is taken over).
    explicit FileLock(const std::filesystem::path& file,
                      std::chrono::milliseconds patience = kPatience);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Who is told what a long wait waits for: the program, which says it as its own messages
    // are said. No one by default.
    static void reportWaitsTo(Waiting waiting);

private:
    std::optional<files::HeldLock> held_;
};

} // namespace sim
