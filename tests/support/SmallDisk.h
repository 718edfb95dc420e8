#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace test {

// A 16 KB tmpfs mounted at a folder for the test's lifetime: a disk that fills up at once. Only
// root may mount one; whyNot() says why there is none otherwise.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        if (geteuid() != 0) {
            whyNot_ = "mounting a small tmpfs as a full disk needs root";
        } else if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=16k") != 0) {
            whyNot_ = std::string("no tmpfs can be mounted here: ") + std::strerror(errno);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (whyNot_.empty()) {
            umount2(folder_.c_str(), MNT_DETACH);
        }
    }

    const std::filesystem::path& folder() const { return folder_; }
    // Empty when the disk is mounted.
    const std::string& whyNot() const { return whyNot_; }

private:
    std::filesystem::path folder_;
    std::string whyNot_;
};

} // namespace test
