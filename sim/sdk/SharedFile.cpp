#include "SharedFile.h"

#include "FileWriting.h"
#include "files/SystemFiles.h"
#include "files/Utf8Path.h"

#include <system_error>

namespace sim {
namespace {

namespace fs = std::filesystem;

fs::path following(const fs::path& file) {
    try {
        return followLinks(file);
    } catch (const FileWriteError& error) {
        throw SharedFileError(error.what());
    }
}

} // namespace

SharedFile::SharedFile(fs::path file, Rules rules)
    : file_(std::move(file)), realFile_(following(file_)), rules_(std::move(rules)) {}

std::optional<std::string> SharedFile::read() const {
    if (const auto why = whyNoFolder(folderOf(realFile_))) {
        throw SharedFileError(files::textOf(file_) + ": " + *why);
    }
    // Where no lock file can be made, no other program of this user's changes the file either.
    if (!files::mayWrite(folderOf(realFile_))) {
        return readUnlocked();
    }
    const FileLock lock(realFile_, rules_.patience);
    return readUnlocked();
}

std::optional<std::string> SharedFile::readUnlocked() const {
    const auto refuse = [&](const std::string& why) -> SharedFileError {
        return SharedFileError(files::textOf(file_) + ": " + why);
    };
    try {
        return files::readRegularFile(realFile_, rules_.largest);
    } catch (const files::NotRegularFile& error) {
        throw refuse("is " + std::string(nameOfKind(error.type())) + ", not " + rules_.kind);
    } catch (const files::FileTooLarge& error) {
        throw refuse("is " + std::to_string(error.size()) + " bytes, more than " + rules_.kind +
                     " holds (" + std::to_string(rules_.largest) + " at most); left as it is");
    } catch (const std::system_error& error) {
        throw refuse("cannot be read: " + error.code().message());
    }
}

std::optional<fs::path> SharedFile::change(const MakeChange& makeChange) const {
    const FileLock lock(realFile_, rules_.patience);
    removeLeftTemporaries();
    const auto now = readUnlocked();
    const Change change = makeChange(now);
    std::optional<fs::path> kept;
    if (change.keepDamaged && now) {
        kept = keepDamaged(*now);
    }
    try {
        writeFile(realFile_, change.bytes, IfTheFileExists::Replace, rules_.newFilePermissions);
    } catch (...) {
        if (kept) {
            std::error_code ignored;
            fs::remove(*kept, ignored);
        }
        throw;
    }
    return kept;
}

void SharedFile::removeLeftTemporaries() const {
    const auto damaged = realFile_.filename().native() + fs::path(".damaged").native();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folderOf(realFile_), error)) {
        const fs::path& candidate = entry.path();
        // The temporaries of the file itself, and of its damaged copies.
        const auto name = candidate.filename().native();
        const auto stemEnd = name.rfind(fs::path(".tmp-").native());
        const bool ofDamagedCopy =
            stemEnd != name.npos && name.compare(0, damaged.size(), damaged) == 0 &&
            isTemporaryOf(candidate, candidate.parent_path() / name.substr(0, stemEnd));
        if (isTemporaryOf(candidate, realFile_) || ofDamagedCopy) {
            std::error_code ignored;
            fs::remove(candidate, ignored);
        }
    }
}

fs::path SharedFile::keepDamaged(const std::string& bytes) const {
    std::error_code error;
    const auto permissions = fs::status(realFile_, error).permissions();
    for (int n = 1;; ++n) {
        auto kept = realFile_;
        kept += n == 1 ? std::string(".damaged") : ".damaged." + std::to_string(n);
        try {
            writeFile(kept, bytes, IfTheFileExists::Keep, permissions);
            return kept;
        } catch (const FileExists&) {
        }
    }
}

std::optional<std::string> SharedFile::whyReadOnly() const {
    std::error_code error;
    const auto status = fs::status(realFile_, error);
    if (fs::exists(status)) {
        constexpr auto kAnyWrite =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        // No write permission for anyone is meant, also for a user who could write anyway.
        if (!files::mayWrite(realFile_) || (status.permissions() & kAnyWrite) == fs::perms::none) {
            return files::textOf(file_) + " is read-only: changes will not be saved";
        }
    }
    const fs::path folder = folderOf(realFile_);
    if (!files::mayWrite(folder)) {
        return files::textOf(file_) + " is in a folder that cannot be written (" +
               files::textOf(folder) + "): changes will not be saved";
    }
    return std::nullopt;
}

} // namespace sim
