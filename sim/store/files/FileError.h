#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace sim {

// Every failure of file work, the same from the system's calls up to where it is said: what it
// leaves the caller to do (its kind), the file it concerns, the system's code where a call
// failed, and its sentence. A layer that knows better which file the person meant says the
// failure anew with again(); nothing else words it.
class FileError : public std::runtime_error {
public:
    enum class Kind {
        Failed,     // the system failed (a full disk, a failing disk): a later try may do
        Refused,    // the file, or what has a name beside it, is not taken; it is left as it is
        NotAFile,   // what has the name is no regular file (a folder, a device, a pipe)
        TooLarge,   // larger than the reader takes, or than a change may make it
        Exists,     // the caller asked not to replace a file that is there
        ReadOnly,   // no change can reach the file, or no lock file be made beside it
        NotFlushed, // the change is in place, but its folder's names may not be on the disk
        AnotherUsersLock, // a lock file that this user may not open has the lock's name
        Busy,             // another program holds the file's lock, longer than the wait
        Interrupted,      // the person interrupted the wait for the lock
    };

    // A failure said as `sentence`; `reason` is its cause in the fewest words (the system's own,
    // where a call failed), for a caller that says it otherwise.
    FileError(Kind kind, std::filesystem::path path, std::string sentence, std::string reason,
              std::error_code code = {});

    // A system call's failure at `path`: "cannot DOING PATH: the system's reason".
    static FileError ofCall(std::string_view doing, const std::filesystem::path& path,
                            std::error_code code);
    // "cannot DOING PATH: why", of the kind given.
    static FileError cannot(Kind kind, std::string_view doing, const std::filesystem::path& path,
                            const std::string& why, std::error_code code = {});
    // What has the name is `type`, not a regular file.
    static FileError notAFile(const std::filesystem::path& path, std::filesystem::file_type type);
    // The file holds `size` bytes, more than its reader takes.
    static FileError tooLarge(const std::filesystem::path& path, std::uintmax_t size);
    // A file is at the name, which the caller asked not to replace: "PATH exists".
    static FileError exists(const std::filesystem::path& path);

    Kind kind() const { return kind_; }
    const std::filesystem::path& path() const { return path_; }
    std::error_code code() const { return code_; }
    const std::string& reason() const { return reason_; }
    // What has the name, for NotAFile; the bytes found, for TooLarge.
    std::filesystem::file_type type() const { return type_; }
    std::uintmax_t size() const { return size_; }

    // The same failure, said of `file`, the one the person knows (where the call was on its
    // lock file, or on the file behind its links): "cannot DOING FILE: reason".
    FileError of(std::string_view doing, const std::filesystem::path& file) const;
    // The same failure, of `kind`, said as `sentence`.
    FileError again(Kind kind, std::string sentence) const;
    FileError again(std::string sentence) const { return again(kind_, std::move(sentence)); }

private:
    Kind kind_;
    std::filesystem::path path_;
    std::string reason_;
    std::error_code code_;
    std::filesystem::file_type type_ = std::filesystem::file_type::none;
    std::uintmax_t size_ = 0;
};

// Whether `error` says only that another program held a file's lock longer than the wait, or
// that the wait was interrupted: the change waits, and a later try may make it.
bool lockWasHeld(const std::exception& error);

// A length of time as a wait is said: "2 s", "1.5 s".
std::string secondsIn(std::chrono::milliseconds time);

// What a file that is not a regular one is, in words: "a folder", "a device", ...
std::string_view nameOfKind(std::filesystem::file_type type);

} // namespace sim
