#pragma once

#include "FileError.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// The few system calls that safe writing needs, the same on every platform. Each throws
// FileError (of kind Failed, with the system's code, unless it says otherwise) when the call
// fails. Not part of the SDK's
// interface: the writers in FileWriting.h, FileLock.h and SharedFile.h are.
namespace sim::files {

// Told of each call that puts a file's bytes or a folder's names on the disk, in the order made:
// "create", "write", "sync" and "close" of a file, "rename" (to the path named), "syncFolder". For
// a test that checks that nothing is renamed into place before it is on the disk. None by default.
using CallObserver = std::function<void(std::string_view call, const std::filesystem::path& path)>;
void observeCalls(CallObserver observer);

// What a test makes of the next call of those the observer is told of, before it is made: fail
// it with an errno value (EINTR makes a write or a flush be tried again, as the system's own
// interruption does), or let a write hand over no more than `longestWrite` bytes, as a write
// cut short does. The call is made as usual by default.
struct CallFault {
    int error = 0;
    std::size_t longestWrite = static_cast<std::size_t>(-1);
};
using FaultInjector =
    std::function<CallFault(std::string_view call, const std::filesystem::path& path)>;
void injectFaults(FaultInjector injector);

// An open file, closed when the object goes. A failure of any call on it is said as writing the
// file the person knows by the name it was opened for (the one a temporary is for).
class OpenFile {
public:
    OpenFile() = default;
    OpenFile(OpenFile&& other) noexcept
        : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)),
          shownAs_(std::move(other.shownAs_)) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
        if (this != &other) {
            const OpenFile held(std::move(*this)); // closes what this held as it goes
            handle_ = std::exchange(other.handle_, -1);
            path_ = std::move(other.path_);
            shownAs_ = std::move(other.shownAs_);
        }
        return *this;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    bool isOpen() const;
    // Hands every byte to the system (a crash of the program loses none of them after this).
    void write(std::string_view bytes);
    // Cuts the file to its first `size` bytes.
    void truncate(std::uintmax_t size);
    // Gives the file the owner and group of `original` where the system lets this user (root
    // may; others keep their own), as careful editors do when they replace a file.
    void takeOwnerOf(const std::filesystem::path& original);
    // Gives the file the permissions (where the platform keeps them on the open file).
    void setPermissions(std::filesystem::perms permissions);
    // Waits until the system has put the file's bytes on the disk.
    void sync();
    // Closes the file, saying whether the system could finish writing it.
    void close();

private:
    friend OpenFile createNewFile(const std::filesystem::path& path, bool privateToOwner,
                                  const std::filesystem::path& shownAs);
    friend OpenFile openToAppend(const std::filesystem::path& path,
                                 const std::filesystem::path& shownAs);
    OpenFile(std::intptr_t handle, std::filesystem::path path, std::filesystem::path shownAs)
        : handle_(handle), path_(std::move(path)), shownAs_(std::move(shownAs)) {}

    std::intptr_t handle_ = -1;
    std::filesystem::path path_;
    // The file the person knows, which a failure names: "cannot write FILE: why".
    std::filesystem::path shownAs_;
};

// A temporary file's name, registered while the object lives, as careful tools keep theirs: the
// file is removed when the program ends, by exit or (on POSIX systems) by SIGINT, SIGTERM,
// SIGHUP, SIGQUIT or SIGPIPE where the program leaves that signal its ending action, unless the
// object went first (the file was renamed into place or removed). A name too long to keep, or
// one more than the few a program has at once, is not registered.
class TemporaryName {
public:
    explicit TemporaryName(const std::filesystem::path& path);
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    ~TemporaryName();

private:
    int slot_;
};

// While the object lives, the signals that end a program (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGPIPE) wait for this thread, so that a temporary is made and registered with nothing between.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    ~EndingSignalsHeld();

private:
    alignas(8) unsigned char previous_[128]{}; // the thread's signal mask before
};

// Creates a file that does not exist yet, for writing; never opens what is there, a symbolic
// link included (FileError with std::errc::file_exists then). A private file can be read by its
// owner only; another takes the usual permissions of a new file.
OpenFile createNewFile(const std::filesystem::path& path, bool privateToOwner,
                       const std::filesystem::path& shownAs);
// Opens an existing regular file (not through a link) to add to its end.
OpenFile openToAppend(const std::filesystem::path& path, const std::filesystem::path& shownAs);

// The whole of a regular file, from one opening of it that is checked before it is read, so
// that whatever is put at the name meanwhile (a pipe, a device) can make nothing wait; nothing
// if no file is there. Throws FileError: NotAFile, TooLarge beyond `largest` bytes, or Failed.
std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           std::uintmax_t largest);

// Whether reading `path` (nothing: standard input) takes bytes from a device other than a
// terminal or the null device (/dev/zero, a disk), which may never end.
bool isDeviceOtherThanTerminal(const std::optional<std::filesystem::path>& path);

// Whether the file's name is one the system keeps for a device, whatever its folder and
// extension (Windows' CON, NUL, COM1, LPT1 ...: "con.cfg" opens the console), and so names no
// file there. None elsewhere.
bool isDeviceName(const std::filesystem::path& file);

// Which file is at a name, and which version of it: a writer that holds no lock (a person's
// editor) changes one of these, by writing in place or by putting another file at the name.
struct FileStamp {
    std::uint64_t volume = 0;
    std::uint64_t identity = 0;
    std::uintmax_t size = 0;
    std::int64_t written = 0; // the system's own count of time
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the regular file at `path`, the name itself (not a link's target); nothing if no
// regular file is there.
std::optional<FileStamp> stampOf(const std::filesystem::path& path);

// Renames `from` over `to`, replacing it, as one step.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
// What a rename replaced: the file that had the name until then, as it was at that moment.
struct ReplacedFile {
    FileStamp stamp;
    std::optional<std::string> bytes; // nothing where it held more than the caller reads
    // The same file as it is now, where it is still held open (POSIX systems): a writer in the
    // middle of writing it in place finishes into it. Nothing elsewhere.
    std::function<std::optional<ReplacedFile>()> lookAgain;
    // It was not the file expected, and is at its name still (or again): nothing was replaced.
    bool putBack = false;
};
// Renames `from` over `to` as replaceFile does where the file at `to` is still `expected` (its
// stamp; nothing: no file), and says what `to` held (nothing if no regular file was there).
// Where the system can, the two are exchanged in one step and the file taken out read at `from`
// before it is removed, so that no write to it can slip between; one that is not the file
// expected (a writer that holds no lock saved meanwhile) is put back at once, `from` with it,
// so that the file at `to` lacks that save only for that moment; and the file at `to` is looked
// at first, so that only a save made between that look and the exchange is ever taken out.
// Elsewhere the file at `to` is looked at just before it is replaced, and left there if it is not
// the one expected.
std::optional<ReplacedFile> replaceFileSeeingOld(const std::filesystem::path& from,
                                                 const std::filesystem::path& to,
                                                 std::uintmax_t largest,
                                                 const std::optional<FileStamp>& expected);
// How long ago the file of that stamp was last written, by the system's clock (less than 0 for
// a time after now, as another machine's clock or this one's set back makes).
std::chrono::milliseconds sinceWritten(const FileStamp& stamp);
// Renames `from` to `to` unless `to` exists; false, with `from` left, if it does.
bool moveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to);
// Puts a folder's list of names on the disk, so that a rename in it survives a power cut.
void syncFolder(const std::filesystem::path& folder);
// Whether this user may change the file or, for a folder, the names in it.
bool mayWrite(const std::filesystem::path& path);
// Whether the symbolic link may be followed: in a folder that anyone may add to and that keeps
// each name to its owner (sticky, like the system's temporary folder), only a link of this
// user's or of the folder's owner is; elsewhere any is, as the system's own rule has it.
bool mayFollowLink(const std::filesystem::path& link);
// The longest name `folder` takes, in the units of the platform's own path strings (bytes on
// POSIX systems, UTF-16 units on Windows).
std::size_t longestName(const std::filesystem::path& folder);

// A lock held on a lock file until the object goes.
class HeldLock {
public:
    HeldLock(HeldLock&& other) noexcept;
    HeldLock& operator=(HeldLock&&) = delete;
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock();

    // Leaves word on the lock file, for the next holder, that the file of stamp `written` was put
    // in place whole by a holder of the lock: the lock file takes its time of writing (POSIX
    // systems, where the lock file stays and this user owns it; nowhere else).
    void markWritten(const FileStamp& written);

private:
    friend std::optional<HeldLock> tryLock(const std::filesystem::path& lockFile);
    friend std::optional<HeldLock> waitForLock(const std::filesystem::path& lockFile,
                                               const std::atomic<bool>& abandoned);
    // Waits for that lock until it is had, or until `abandoned` is set (nothing then). Where the
    // system queues waiters (POSIX), the wait takes no processor time and the waiters have their
    // turns in the order they came; elsewhere it looks again, less often the longer it waits.
    // Throws as tryLock does (on Windows, AnotherUsersLock only once it has lasted a while).
    std::optional<HeldLock> waitForLock(const std::filesystem::path& lockFile,
                                        const std::atomic<bool>& abandoned);
    HeldLock(std::intptr_t handle, std::filesystem::path file)
        : handle_(handle), file_(std::move(file)) {}

    std::intptr_t handle_;
    std::filesystem::path file_;
};

// Whether the last holder of the lock marked the file of stamp `stamp` as put in place whole.
bool markedWritten(const std::filesystem::path& lockFile, const FileStamp& stamp);
// Whether holders of a lock leave that word here at all (POSIX systems): where they do not, a
// file that a holder put in place cannot be told from one a writer holding no lock just wrote.
bool locksMarkWrites();

// Takes the lock that the lock file stands for, if no other program holds it now (nothing if
// one does); it goes with its holder, also when the holder crashes. The lock file is made empty
// where there is none; only an empty regular file at its name is taken for one. Throws
// FileError: NotAFile if something other than a file has the name, Refused for a file that is
// not empty (its size said), ReadOnly where the folder may not be written (no lock file can be
// made there), AnotherUsersLock for a lock file there that this user may not open (on Windows
// also one that its last holder is deleting, for a moment), and Failed.
std::optional<HeldLock> tryLock(const std::filesystem::path& lockFile);
// Waits for that lock until it is had, or until `abandoned` is set (nothing then). Where the
// system queues waiters (POSIX), the wait takes no processor time and the waiters have their
// turns in the order they came; elsewhere it looks again, less often the longer it waits. Throws
// as tryLock does (on Windows, AnotherUsersLock only once it has lasted a while).
std::optional<HeldLock> waitForLock(const std::filesystem::path& lockFile,
                                    const std::atomic<bool>& abandoned);

} // namespace sim::files
