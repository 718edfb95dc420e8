/*
 * Reads and changes one file that several programs may use, under a lock on the path its links
 * lead to. A read goes on without the lock where the folder takes no lock file, while a change is
 * refused there. A change holds the lock throughout: it clears left temporaries, hands the present
 * bytes to the caller's function, checks the result's size, may save the old bytes as a damaged
 * copy, and then replaces the file. Both paths set folderReadOnly_, which whyReadOnly consults.
 */
#include "SharedFile.h"

#include "FileWriting.h"
#include "files/SystemFiles.h"
#include "files/Utf8Path.h"

#include <algorithm>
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

// Links are followed once, here. The path is taken from file_ because the parameter is already
// moved from, so file_ must be declared before realFile_.
SharedFile::SharedFile(fs::path file, Rules rules)
    : file_(std::move(file)), realFile_(following(file_)), rules_(std::move(rules)) {}

std::optional<std::string> SharedFile::read() const {
    if (const auto why = whyNoFolder(folderOf(realFile_))) {
        throw SharedFileError(files::textOf(file_) + ": " + why.value());
    }
    // Declared outside the try, so that a lock taken there is still held during readUnlocked.
    std::optional<FileLock> lock;
    try {
        lock.emplace(realFile_, rules_.patience);
        folderReadOnly_ = false;
    } catch (const FileLockFolderReadOnly&) {
        // Where no lock file can be made, no other program of this user's changes the file either.
        folderReadOnly_ = true;
    }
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
    std::optional<FileLock> lock;
    try {
        lock.emplace(realFile_, rules_.patience);
    } catch (const FileLockFolderReadOnly&) {
        folderReadOnly_ = true;
        throw SharedFileReadOnly(whyFolderReadOnly());
    }
    // Cleared before whyReadOnly looks at it: otherwise an earlier failure would refuse this
    // change although the lock was just made.
    folderReadOnly_ = false;
    if (const auto why = whyReadOnly()) {
        throw SharedFileReadOnly(*why);
    }
    removeLeftTemporaries();
    const auto now = readUnlocked();
    const Change change = makeChange(now);
    // Checked before any copy is kept, so a refused change leaves no damaged copy behind. With a
    // limit of 100, 100 bytes pass and 101 do not.
    if (change.bytes.size() > rules_.largest) {
        throw SharedFileTooLarge(files::textOf(file_) + ": the change would make it " +
                                 std::to_string(change.bytes.size()) + " bytes, more than " +
                                 rules_.kind + " holds (" + std::to_string(rules_.largest) +
                                 " at most); nothing was written");
    }
    std::optional<fs::path> kept;
    if (change.keepDamaged && now) {
        kept = keepDamaged(*now);
    }
    try {
        replaceResolvedFile(file_, realFile_, change.bytes, rules_.permissions,
                            rules_.permissions.has_value());
    } catch (...) {
        // The copy belongs to a change that did not happen, so it goes again. A failure to remove
        // it is ignored, to let the first error through.
        if (kept) {
            std::error_code ignored;
            fs::remove(*kept, ignored);
        }
        throw;
    }
    return kept;
}

void SharedFile::removeLeftTemporaries() const {
    // A folder that cannot be opened gives an empty range: the clean-up is skipped and the change
    // goes on.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folderOf(realFile_), error)) {
        const fs::path& candidate = entry.path();
        // The temporaries of the file itself, and of its damaged copies.
        const auto target = targetOfTemporary(candidate);
        if (isTemporaryOf(candidate, realFile_) || (target && isDamagedCopyName(*target))) {
            std::error_code ignored;
            fs::remove(candidate, ignored);
        }
    }
}

bool SharedFile::isDamagedCopyName(const fs::path& name) const {
    const auto first = damagedCopyName(1).filename().native();
    const auto text = name.filename().native();
    if (text.compare(0, first.size(), first) != 0) {
        return false;
    }
    // FILE.damaged, or FILE.damaged.N
    const auto rest = text.substr(first.size());
    // For a.json, the names a.json.damaged and a.json.damaged.12 match; a.json.damaged. and
    // a.json.damaged.x do not.
    return rest.empty() || (rest.size() > 1 && rest[0] == '.' &&
                            std::all_of(rest.begin() + 1, rest.end(),
                                        [](auto unit) { return unit >= '0' && unit <= '9'; }));
}

fs::path SharedFile::damagedCopyName(int n) const {
    auto kept = realFile_;
    kept += n == 1 ? std::string(".damaged") : ".damaged." + std::to_string(n);
    return kept;
}

fs::path SharedFile::keepDamaged(const std::string& bytes) const {
    std::error_code error;
    const auto permissions = fs::status(realFile_, error).permissions();
    // Earlier copies are never overwritten: with .damaged and .damaged.2 taken, the third try
    // makes .damaged.3. An error other than FileExists ends the search.
    for (int n = 1;; ++n) {
        const auto kept = damagedCopyName(n);
        try {
            writeFile(kept, bytes, IfTheFileExists::Keep, permissions);
            return kept;
        } catch (const FileExists&) {
        }
    }
}

std::optional<std::string> SharedFile::whyReadOnly() const {
    if (auto why = whyFileReadOnly()) {
        return why;
    }
    // Either sign is enough: a lock file that could not be made last time counts even where
    // mayWrite says yes.
    if (folderReadOnly_ || !files::mayWrite(folderOf(realFile_))) {
        return whyFolderReadOnly();
    }
    return std::nullopt;
}

std::optional<std::string> SharedFile::whyFileReadOnly() const {
    std::error_code error;
    const auto status = fs::status(realFile_, error);
    // A file that does not exist is not read-only; whyReadOnly then goes by the folder alone.
    if (fs::exists(status)) {
        constexpr auto kAnyWrite =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        // No write permission for anyone is meant, also for a user who could write anyway.
        if (!files::mayWrite(realFile_) || (status.permissions() & kAnyWrite) == fs::perms::none) {
            return files::textOf(file_) + " is read-only: changes will not be saved";
        }
    }
    return std::nullopt;
}

std::string SharedFile::whyFolderReadOnly() const {
    return files::textOf(file_) + " is in a folder that cannot be written (" +
           files::textOf(folderOf(realFile_)) + "): changes will not be saved";
}

} // namespace sim
