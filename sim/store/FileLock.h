#pragma once

#include "files/SystemFiles.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sim {

// A short lock on a file that several programs change (the settings, the shell's history), so
// that each reads what is there now and applies only its own change, as careful tools share
// their configuration files. It is held on FILE.lock beside the file, an empty file made for the
// purpose; the lock goes with its holder, also when the holder crashes. On POSIX systems the
// empty FILE.lock stays (removing it by its name could remove a file put there meanwhile); on
// Windows the system deletes it with its last holder.
//
// A waiter waits in the system's own line where there is one (POSIX systems): it takes no
// processor time, and the waiters have their turns in the order they came, so no save waits
// long behind many others. It can be interrupted where the program says how (Ctrl-C in a shell).
class FileLock {
public:
    // Told once what the lock is waiting for, when another program has held it a while.
    using Waiting = std::function<void(const std::string& what)>;

    // How long a lock is waited for before the wait gives up.
    static constexpr std::chrono::milliseconds kPatience{10'000};

    // Waits for the lock on `file`, a name whose links the caller followed already (it is not
    // looked up again, so the lock is on the very file the caller reads and replaces), up to
    // `patience` (0: one look). Throws FileError, "cannot lock FILE: why" where it says why: Busy
    // naming the lock file when that passes; Interrupted when the person interrupts the wait;
    // AnotherUsersLock for a lock file that another user left behind; Failed for one that cannot
    // be made for want of room; ReadOnly where none can be made; and Refused, deleting nothing,
    // for anything else at the lock file's name (only an empty file is taken for a lock file).
    explicit FileLock(const std::filesystem::path& file,
                      std::chrono::milliseconds patience = kPatience);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Says to the lock's next holder that the file of stamp `written` is the one this holder put
    // in place, whole, so that it is taken as it is: no writer is in the middle of writing it.
    void markWritten(const files::FileStamp& written);
    // Whether the file of `file`'s lock, as `stamp` says it is now, is the one the lock's last
    // holder marked so (where the lock file keeps the word: see files::HeldLock).
    static bool markedWritten(const std::filesystem::path& file, const files::FileStamp& stamp);

    // Throws FileError (Refused), as the constructor would, for something at the lock file's name
    // of `file` that is no lock file; makes nothing and waits for nothing.
    static void refuseWhatIsNoLockFile(const std::filesystem::path& file);

    // Asked while a lock is waited for whether the person has interrupted the wait; one that has
    // ends with FileError (Interrupted). Nothing interrupts a wait by default.
    using Interrupted = std::function<bool()>;
    static void interruptWaitsWhen(Interrupted interrupted);

    // Who is told what a long wait waits for: the program, which says it as its own messages
    // are said. No one by default.
    static void reportWaitsTo(Waiting waiting);

private:
    std::optional<files::HeldLock> held_;
};

} // namespace sim
