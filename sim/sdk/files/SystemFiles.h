#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// The few system calls that safe writing needs, the same on every platform. Each throws
// std::system_error with the system's reason when the call fails. Not part of the SDK's
// interface: the writers in FileWriting.h and FileLock.h are.
namespace sim::files {

// An open file, closed when the object goes.
class OpenFile {
public:
    OpenFile() = default;
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    bool isOpen() const;
    // Hands every byte to the system (a crash of the program loses none of them after this).
    void write(std::string_view bytes);
    // Gives the file the permissions (where the platform keeps them on the open file).
    void setPermissions(std::filesystem::perms permissions);
    // Waits until the system has put the file's bytes on the disk.
    void sync();
    // Closes the file, saying whether the system could finish writing it.
    void close();

private:
    friend OpenFile createNewFile(const std::filesystem::path& path, bool privateToOwner);
    friend OpenFile openToAppend(const std::filesystem::path& path);
    explicit OpenFile(std::intptr_t handle) : handle_(handle) {}

    std::intptr_t handle_ = -1;
};

// Creates a file that does not exist yet, for writing; never opens what is there, a symbolic
// link included (std::errc::file_exists then). A private file can be read by its owner only;
// another takes the usual permissions of a new file.
OpenFile createNewFile(const std::filesystem::path& path, bool privateToOwner);
// Opens an existing regular file (not through a link) to add to its end.
OpenFile openToAppend(const std::filesystem::path& path);

// Renames `from` over `to`, replacing it, as one step.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames `from` to `to` unless `to` exists; false, with `from` left, if it does.
bool moveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to);
// Puts a folder's list of names on the disk, so that a rename in it survives a power cut.
void syncFolder(const std::filesystem::path& folder);
// Whether this user may change the file or, for a folder, the names in it.
bool mayWrite(const std::filesystem::path& path);

// A lock held on a lock file until the object goes; the file is removed with it.
class HeldLock {
public:
    HeldLock(HeldLock&& other) noexcept;
    HeldLock& operator=(HeldLock&&) = delete;
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock();

private:
    friend std::optional<HeldLock> tryLock(const std::filesystem::path& lockFile);
    HeldLock(std::intptr_t handle, std::filesystem::path file)
        : handle_(handle), file_(std::move(file)) {}

    std::intptr_t handle_;
    std::filesystem::path file_;
};

// Takes the lock that the lock file stands for, or nothing while another program holds it.
// The lock goes with its holder, also when the holder crashes.
std::optional<HeldLock> tryLock(const std::filesystem::path& lockFile);

} // namespace sim::files
