#include "SharedFile.h"

#include "FileWriting.h"
#include "WriteInProgress.h"
#include "files/SystemFiles.h"
#include "files/Utf8Path.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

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

using Clock = std::chrono::steady_clock;

// A file written in place while a save put its own in place is read again and the change
// applied to it; a writer that keeps writing that often is said, not chased.
constexpr int kMostRounds = 8;
// How soon a file that changed while it was read is read again.
constexpr std::chrono::milliseconds kLookAgain{5};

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
    // A writer in the middle of writing it is given its moment; what is there then is taken.
    auto seen = readOnceLeftAlone(Clock::now() + kLongestWaitForAWriter).first;
    linesSeen_ = linesIn(seen.bytes);
    return std::move(seen.bytes);
}

std::optional<std::optional<std::string>> SharedFile::readUnlessBeingWritten() const {
    auto [seen, leftAlone] = readOnceLeftAlone(Clock::now());
    if (!leftAlone) {
        return std::nullopt;
    }
    linesSeen_ = linesIn(seen.bytes);
    return std::move(seen.bytes);
}

std::pair<SharedFile::Seen, bool> SharedFile::readOnceLeftAlone(Clock::time_point deadline) const {
    for (auto seen = readWhole();; seen = readWhole()) {
        const auto wait = stillWritten(seen);
        const auto now = Clock::now();
        if (!wait || now >= deadline) {
            return {std::move(seen), !wait};
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(*wait, deadline - now));
    }
}

std::optional<std::chrono::milliseconds> SharedFile::stillWritten(const Seen& seen) const {
    return seen.stamp ? stillBeingWritten(realFile_, *seen.stamp, seen.bytes, linesSeen_)
                      : std::nullopt;
}

void SharedFile::waitUntilLeftAlone(Clock::time_point deadline) const {
    const auto start = Clock::now();
    // A file that a holder of the lock put in place is whole, and needs no read to know it.
    const auto stamp = files::stampOf(realFile_);
    if (!stamp || FileLock::markedWritten(realFile_, *stamp) ||
        readOnceLeftAlone(deadline).second) {
        return;
    }
    throw stillBeingWrittenAfter(deadline <= start ? std::nullopt
                                                   : std::optional(Clock::now() - start));
}

FileError SharedFile::stillBeingWrittenAfter(std::optional<Clock::duration> waited) const {
    const auto said =
        waited ? "another program was still writing " + files::textOf(file_) + " after " +
                     secondsIn(std::chrono::duration_cast<std::chrono::milliseconds>(*waited)) +
                     "; gave up waiting"
               : "another program is writing " + files::textOf(file_) + " now";
    return FileError(FileError::Kind::Busy, file_, said, said);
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
        std::this_thread::sleep_for(kLookAgain);
    }
}

void SharedFile::lockToChange(std::optional<FileLock>& lock) const {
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
}

SharedFile::Outcome SharedFile::change(const MakeChange& makeChange) const {
    // A writer that holds no lock is waited for before the lock is taken, so that no other
    // program waits behind it.
    const auto begun = Clock::now();
    const auto deadline = begun + std::min(rules_.patience, kLongestWaitForAWriter);
    Outcome outcome;
    // What a writer wrote into the file that a replace took out, once it was left alone.
    std::optional<Seen> rest;
    for (int round = 1;; ++round) {
        const bool forTheRest = rest.has_value();
        if (!forTheRest) {
            waitUntilLeftAlone(deadline);
        }
        std::optional<FileLock> lock;
        lockToChange(lock);
        removeLeftTemporaries();
        const Seen seen = forTheRest ? *std::exchange(rest, std::nullopt) : readWhole();
        if (!forTheRest && stillWritten(seen)) {
            // Written again since it was left alone: waited for without the lock.
            if (round >= kMostRounds) {
                throw stillBeingWrittenAfter(Clock::now() - begun);
            }
            continue;
        }
        const Change change = makeChange(seen.bytes);
        if (change.bytes.size() > rules_.largest) {
            const auto why = "the change would make it " + std::to_string(change.bytes.size()) +
                             " bytes, more than " + rules_.kind + " holds (" +
                             std::to_string(rules_.largest) + " at most); nothing was written";
            throw FileError(FileError::Kind::TooLarge, file_, files::textOf(file_) + ": " + why,
                            why);
        }
        const auto replacement = replaceKeeping(change, seen, outcome.keptDamaged);
        const auto& replaced = replacement.replaced;
        if (replaced && replaced->putBack) {
            // A writer saved meanwhile: its save stays at the name, and the change goes into it
            // once it is whole. The change is in already where this was for the rest of a
            // write into the file taken out, which cannot follow; one that the writer never
            // lets in waits for a later save.
            if (forTheRest) {
                outcome.notes.push_back(writtenMeanwhile());
                return outcome;
            }
            if (round >= kMostRounds) {
                throw stillBeingWrittenAfter(Clock::now() - begun);
            }
            continue;
        }
        if (!forTheRest && linesIn(seen.bytes) < linesSeen_) {
            outcome.notes.push_back(files::textOf(file_) + " holds " +
                                    std::to_string(linesIn(seen.bytes)) + " lines, " +
                                    std::to_string(linesSeen_ - linesIn(seen.bytes)) +
                                    " fewer than when this program read it; the change is saved "
                                    "into what it holds now");
        }
        linesSeen_ = linesIn(change.bytes);
        // (A program that must never wait, a window, does not look.)
        const bool looks = rules_.patience.count() > 0 && replaced && replaced->lookAgain;
        bool writerLately = looks && !FileLock::markedWritten(realFile_, replaced->stamp) &&
                            files::sinceWritten(replaced->stamp) < kChangedLately;
        if (replacement.written) {
            lock->markWritten(*replacement.written);
        }
        // The change is in: what follows needs no lock, and no other program waits for it. (A
        // round for the rest takes it again, and says the rest where the file changed since.)
        lock.reset();
        // A writer's open is two steps, the name looked up and then the file cut: one that
        // looked the name up just before the rename cuts the file taken out just after it,
        // whoever wrote it last, and one look at once sees the cut.
        if (looks && !writerLately) {
            const auto again = replaced->lookAgain();
            writerLately = again && again->stamp != replaced->stamp;
        }
        // Replaced though it was not the file read, where it could not be put back: the change
        // goes into what it held.
        const auto after = replaced && replaced->stamp != seen.stamp ? replaced
                           : writerLately                            ? restWrittenInto(*replaced)
                                                                     : std::nullopt;
        if (!after) {
            return outcome;
        }
        if (!after->bytes || round >= kMostRounds) {
            outcome.notes.push_back(writtenMeanwhile());
            return outcome;
        }
        rest = Seen{after->bytes, replacement.written};
    }
}

std::string SharedFile::writtenMeanwhile() const {
    return files::textOf(file_) +
           " was written by another program while this one saved, and what it wrote was "
           "replaced; save it there again";
}

std::optional<files::ReplacedFile>
SharedFile::restWrittenInto(const files::ReplacedFile& replaced) const {
    // A writer in place that began before the replace finishes into the file taken out: it is
    // watched for as long as a writer's pause inside a cut line may last, and once it has
    // written, until it is left alone.
    const auto watched = Clock::now() + kQuietAfterACut;
    auto now = replaced.lookAgain();
    while (now && now->stamp == replaced.stamp && Clock::now() < watched) {
        std::this_thread::sleep_for(2 * kLookAgain);
        now = replaced.lookAgain();
    }
    if (!now || now->stamp == replaced.stamp) {
        return std::nullopt;
    }
    const auto deadline = Clock::now() + kLongestWaitForAWriter;
    const auto stillWriting = [&] {
        return stillBeingWritten(realFile_, now->stamp, now->bytes, linesIn(replaced.bytes));
    };
    for (auto wait = stillWriting(); wait; wait = stillWriting()) {
        if (Clock::now() >= deadline) {
            now->bytes.reset(); // not taken half written: said instead
            break;
        }
        std::this_thread::sleep_for(*wait);
        if (auto again = now->lookAgain()) {
            now = std::move(again);
        }
    }
    return now;
}

Replacement SharedFile::replaceKeeping(const Change& change, const Seen& now,
                                       std::optional<fs::path>& kept) const {
    std::optional<fs::path> keptNow;
    if (change.keepDamaged && now.bytes) {
        keptNow = keepDamaged(*now.bytes);
        kept = keptNow;
    }
    // Until the new bytes are in place, the original is too, whole: the copy goes.
    CopyUnlessKept copy(keptNow);
    try {
        auto replacement =
            replaceResolvedFile(file_, realFile_, change.bytes, rules_.permissions,
                                rules_.permissions.has_value(), rules_.largest, now.stamp);
        if (!replacement.replaced || !replacement.replaced->putBack) {
            copy.keep();
        } else if (keptNow) {
            kept.reset(); // nothing was replaced: the copy goes with the change's bytes
        }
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
