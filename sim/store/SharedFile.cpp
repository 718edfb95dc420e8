#include "SharedFile.h"

#include "FileWriting.h"
#include "files/SystemFiles.h"
#include "files/Utf8Path.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace sim {
namespace {

namespace fs = std::filesystem;

// The name, unless it cannot name a file.
fs::path fileName(fs::path file) {
    if (const auto why = whyNoFileName(file)) {
        throw FileError(FileError::Kind::Refused, file, *why, *why);
    }
    return file;
}

// Removes a copy of the file unless it is kept.
class CopyUnlessKept {
public:
    explicit CopyUnlessKept(std::optional<fs::path> copy) : copy_(std::move(copy)) {}
    CopyUnlessKept(const CopyUnlessKept&) = delete;
    CopyUnlessKept& operator=(const CopyUnlessKept&) = delete;
    ~CopyUnlessKept() {
        if (copy_) {
            std::error_code ignored;
            fs::remove(*copy_, ignored);
        }
    }
    void keep() { copy_.reset(); }

private:
    std::optional<fs::path> copy_;
};

std::size_t linesIn(const std::optional<std::string>& bytes) {
    return bytes ? static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), '\n')) +
                       (bytes->empty() || bytes->back() == '\n' ? 0 : 1)
                 : 0;
}

// A writer that holds no lock (a person's editor saving in place) may be caught between cutting
// the file and writing it again: a file that lost lines is watched this long for the rest.
constexpr std::chrono::milliseconds kRestOfAWrite{250};
constexpr std::chrono::milliseconds kLookForTheRest{5};
// A file written in place while a save put its own in place is read again and the change
// applied to it; a writer that keeps writing that often is said, not chased.
constexpr int kMostRounds = 4;

} // namespace

SharedFile::SharedFile(fs::path file, Rules rules)
    : file_(fileName(std::move(file))), realFile_(followLinks(file_)), rules_(std::move(rules)) {}

std::optional<std::string> SharedFile::read() const {
    if (const auto why = whyNoFolder(folderOf(realFile_))) {
        throw FileError(FileError::Kind::Refused, file_, files::textOf(file_) + ": " + *why, *why);
    }
    // A read needs no lock, and makes none: every change replaces the file whole in one step.
    // What is at the lock's name is looked at all the same, so that a file of the user's there
    // is said at the start.
    FileLock::refuseWhatIsNoLockFile(realFile_);
    auto bytes = readUnlocked();
    linesSeen_ = linesIn(bytes);
    return bytes;
}

std::optional<std::string> SharedFile::readUnlocked() const {
    try {
        return files::readRegularFile(realFile_, rules_.largest);
    } catch (const FileError& error) {
        // Said as what the file is not, of the name the person gave.
        const auto why = [&]() -> std::string {
            switch (error.kind()) {
            case FileError::Kind::NotAFile:
                return "is " + std::string(nameOfKind(error.type())) + ", not " + rules_.kind;
            case FileError::Kind::TooLarge:
                return "is " + std::to_string(error.size()) + " bytes, more than " + rules_.kind +
                       " holds (" + std::to_string(rules_.largest) + " at most); left as it is";
            default:
                return "cannot be read: " + error.reason();
            }
        }();
        throw error.again(FileError::Kind::Refused, files::textOf(file_) + ": " + why);
    }
}

SharedFile::Seen SharedFile::readWhole() const {
    for (int attempt = 0;; ++attempt) {
        const auto before = files::stampOf(realFile_);
        auto bytes = readUnlocked();
        const auto after = files::stampOf(realFile_);
        // Written while it was read: what was read may be half of one version and half of another.
        if (before == after || attempt == kMostRounds) {
            return {std::move(bytes), after};
        }
        std::this_thread::sleep_for(kLookForTheRest);
    }
}

SharedFile::Seen SharedFile::readSettled(std::vector<std::string>& notes) const {
    auto seen = readWhole();
    const auto lines = linesIn(seen.bytes);
    if (lines >= linesSeen_) {
        return seen;
    }
    const auto until = std::chrono::steady_clock::now() + kRestOfAWrite;
    while (std::chrono::steady_clock::now() < until && files::stampOf(realFile_) == seen.stamp) {
        std::this_thread::sleep_for(kLookForTheRest);
    }
    if (files::stampOf(realFile_) != seen.stamp) {
        seen = readWhole();
    }
    if (linesIn(seen.bytes) < linesSeen_) {
        notes.push_back(files::textOf(file_) + " holds " + std::to_string(linesIn(seen.bytes)) +
                        " lines, " + std::to_string(linesSeen_ - linesIn(seen.bytes)) +
                        " fewer than when this program read it; the change is saved into what "
                        "it holds now");
    }
    return seen;
}

SharedFile::Outcome SharedFile::change(const MakeChange& makeChange) const {
    std::optional<FileLock> lock;
    try {
        lock.emplace(realFile_, rules_.patience);
    } catch (const FileError& error) {
        if (error.kind() != FileError::Kind::ReadOnly) {
            throw;
        }
        folderReadOnly_ = true; // judged again at the next change
        throw error.again(whyFolderReadOnly());
    }
    folderReadOnly_ = false;
    if (const auto why = whyReadOnly()) {
        throw FileError(FileError::Kind::ReadOnly, file_, *why, *why);
    }
    removeLeftTemporaries();
    Outcome outcome;
    auto seen = readSettled(outcome.notes);
    for (int round = 1;; ++round) {
        const Change change = makeChange(seen.bytes);
        if (change.bytes.size() > rules_.largest) {
            const auto why = "the change would make it " + std::to_string(change.bytes.size()) +
                             " bytes, more than " + rules_.kind + " holds (" +
                             std::to_string(rules_.largest) + " at most); nothing was written";
            throw FileError(FileError::Kind::TooLarge, file_, files::textOf(file_) + ": " + why,
                            why);
        }
        const auto replacement = replaceKeeping(change, seen.bytes, outcome.keptDamaged);
        linesSeen_ = linesIn(change.bytes);
        if (!replacement.replaced || replacement.replaced->stamp == seen.stamp) {
            return outcome;
        }
        // Cut by a writer in place that has not written it again yet: it finishes into the file
        // replaced, which is given a moment for the rest.
        const auto replaced = restOfAWrite(*replacement.replaced, linesIn(seen.bytes));
        // The file was written meanwhile by a writer that holds no lock (a person's editor, in
        // place or by a rename of its own): the change goes into what it wrote too.
        if (!replaced || !replaced->bytes || round == kMostRounds) {
            outcome.notes.push_back(files::textOf(file_) +
                                    " was written by another program while this one saved, and "
                                    "what it wrote was replaced; save it there again");
            return outcome;
        }
        seen = {replaced->bytes, replacement.written};
    }
}

std::optional<files::ReplacedFile> SharedFile::restOfAWrite(const files::ReplacedFile& replaced,
                                                            std::size_t linesBefore) {
    std::optional<files::ReplacedFile> now = replaced;
    const auto until = std::chrono::steady_clock::now() + kRestOfAWrite;
    while (now && now->lookAgain && linesIn(now->bytes) < linesBefore &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kLookForTheRest);
        now = now->lookAgain();
    }
    return now;
}

Replacement SharedFile::replaceKeeping(const Change& change, const std::optional<std::string>& now,
                                       std::optional<fs::path>& kept) const {
    std::optional<fs::path> keptNow;
    if (change.keepDamaged && now) {
        keptNow = keepDamaged(*now);
        kept = keptNow;
    }
    // Until the new bytes are in place, the original is too, whole: the copy goes.
    CopyUnlessKept copy(keptNow);
    try {
        auto replacement = replaceResolvedFile(file_, realFile_, change.bytes, rules_.permissions,
                                               rules_.permissions.has_value(), rules_.largest);
        copy.keep();
        return replacement;
    } catch (const FileError& error) {
        if (error.kind() != FileError::Kind::NotFlushed) {
            throw;
        }
        // The new bytes are in place, so the copy holds the only original: it stays.
        copy.keep();
        if (!kept) {
            throw;
        }
        throw error.again(std::string(error.what()) + "; the original is kept as " +
                          files::textOf(*kept));
    }
}

void SharedFile::removeLeftTemporaries() const {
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
    const auto text = files::textOf(name.filename());
    const auto mark = text.rfind(".damaged");
    if (mark == std::string::npos) {
        return false;
    }
    // FILE.damaged, or FILE.damaged.N
    const auto number = text.substr(mark + std::string_view(".damaged").size());
    if (number.empty()) {
        return folderOf(name) == folderOf(realFile_) &&
               name.filename() == damagedCopyName(1).filename();
    }
    if (number.size() < 2 || number.size() > 10 || number[0] != '.' ||
        !std::all_of(number.begin() + 1, number.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return folderOf(name) == folderOf(realFile_) &&
           name.filename() == damagedCopyName(std::stoi(number.substr(1))).filename();
}

fs::path SharedFile::damagedCopyName(int n) const {
    return besideWithSuffix(realFile_,
                            n == 1 ? std::string(".damaged") : ".damaged." + std::to_string(n));
}

fs::path SharedFile::keepDamaged(const std::string& bytes) const {
    std::error_code unknown;
    const auto permissions = fs::status(realFile_, unknown).permissions();
    for (int n = 1;; ++n) {
        const auto kept = damagedCopyName(n);
        try {
            writeFile(kept, bytes, IfTheFileExists::Keep, permissions, realFile_);
            return kept;
        } catch (const FileError& error) {
            if (error.kind() == FileError::Kind::NotFlushed) {
                // In place but maybe not on the disk: the original stays the one copy to trust,
                // and the copy goes, so nothing was put in place.
                std::error_code ignored;
                fs::remove(kept, ignored);
                throw error.again(FileError::Kind::Failed, error.what());
            }
            if (error.kind() != FileError::Kind::Exists) {
                throw;
            }
        }
    }
}

std::optional<std::string> SharedFile::whyReadOnly() const {
    if (auto why = whyFileReadOnly()) {
        return why;
    }
    if (folderReadOnly_ || !files::mayWrite(folderOf(realFile_))) {
        return whyFolderReadOnly();
    }
    return std::nullopt;
}

std::optional<std::string> SharedFile::whyFileReadOnly() const {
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
    return std::nullopt;
}

std::string SharedFile::whyFolderReadOnly() const {
    return files::textOf(file_) + " is in a folder that cannot be written (" +
           files::textOf(folderOf(realFile_)) + "): changes will not be saved";
}

} // namespace sim
