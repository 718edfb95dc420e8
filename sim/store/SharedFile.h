#pragma once

#include "FileLock.h"
#include "FileWriting.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// A file that several programs read and change at once: the settings, the shell's history.
// A read needs no lock, since every change replaces the file whole in one rename; it only looks
// at the lock's name, to refuse a file there that is no lock file. Every change of such a file
// is one step here, under the file's lock (FileLock): take the lock, waiting no longer than its
// patience; remove the temporaries that a killed save of this file left (every writer of the
// file holds the lock, so they are nobody's work in progress); open the file and check, on what
// was opened, that it is a regular file, so that nothing put at its name can make the step wait;
// read it; apply this one change; write the result through writeFile; let go.
//
// Its rules: a symbolic link is followed as followLinks allows, once, and the file behind it is
// the one locked, read and replaced (a link swapped in at that name meanwhile redirects
// nothing). A file this user may not change, or one with no write permission for anyone, or one
// in a folder where the system makes no lock file, is read-only: it is read, unlocked where no
// lock file can be made, and never changed; this is judged again at each change. A file larger
// than the limit is refused, and so is a change that would make it so. A change that finds the
// file damaged keeps the original beside it as FILE.damaged (FILE.damaged.2, ... where that is
// taken, each name cut short to fit the folder), owned as the original is, in the same step; if
// the step fails before the original is replaced, that copy goes again, and after, it stays.
class SharedFile {
public:
    struct Rules {
        // What the file is, for what is said of a file that is something else ("a settings
        // file": "FILE: is a pipe, not a settings file").
        std::string kind;
        std::uintmax_t largest = std::uintmax_t{1} << 20;
        std::chrono::milliseconds patience = FileLock::kPatience;
        // The file's permissions after every change (a private file stays private whatever was
        // done to it); if none, a new file gets the system's usual ones and the file keeps its own.
        std::optional<std::filesystem::perms> permissions;
    };

    // Throws FileError (Refused) for a name that names no file, or a link that is not followed.
    SharedFile(std::filesystem::path file, Rules rules);

    // The file as given, and the file behind it (links followed) that is read and replaced.
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& realFile() const { return realFile_; }

    // The file's bytes now, or nothing if there is no file yet (in a folder that exists). A file
    // that a writer holding no lock is in the middle of writing (WriteInProgress.h) is given a
    // moment, and then taken as it is. Throws FileError (Refused), "FILE: why", for anything
    // else.
    std::optional<std::string> read() const;
    // As read(), but nothing at all (rather than a wait) while a writer is in the middle of it.
    std::optional<std::optional<std::string>> readUnlessBeingWritten() const;

    // What a change makes of the file: its new bytes, and whether the bytes it had are damaged
    // and kept beside it.
    struct Change {
        std::string bytes;
        bool keepDamaged = false;
    };
    using MakeChange = std::function<Change(const std::optional<std::string>& now)>;
    // What became of a change: where the damaged original was kept, if it was, and what a person
    // should hear of it (the file lost lines since it was read, or was written meanwhile by a
    // writer that holds no lock faster than the change could follow), each a whole sentence.
    struct Outcome {
        std::optional<std::filesystem::path> keptDamaged;
        std::vector<std::string> notes;
    };
    // Changes the file in one step, as `makeChange` makes of the bytes it holds now. A writer
    // that holds no lock (a person's editor) is never overwritten in silence: a file it is in
    // the middle of writing (WriteInProgress.h) is waited for, before the lock is taken, until
    // it is left alone; a file it saved between this read and the replace stays at its name, and
    // the change goes into it; and what it wrote into the file replaced after the replace (the
    // rest of a write in place) is read from that file, and `makeChange` applied to it too (so
    // `makeChange` may be called more than once). Throws what read() throws, what `makeChange`
    // throws, and FileError: Busy for a writer still writing after the patience, or
    // kLongestWaitForAWriter, whichever is shorter (0: no wait); TooLarge, ReadOnly, what
    // FileLock and writeFile throw, the file then as it was; and NotFlushed, the change made.
    Outcome change(const MakeChange& makeChange) const;

    // How long a change waits for the lock from now on (0: it looks once).
    void setPatience(std::chrono::milliseconds patience) { rules_.patience = patience; }
    std::chrono::milliseconds patience() const { return rules_.patience; }

    // Why this user's changes cannot reach the file, in a sentence, if so, as last found.
    std::optional<std::string> whyReadOnly() const;

private:
    struct Seen {
        std::optional<std::string> bytes;
        std::optional<files::FileStamp> stamp;
    };
    std::optional<std::string> readUnlocked() const;
    // The file read whole, as one version of it.
    Seen readWhole() const;
    // The file read whole once it is left alone, waiting for a writer that holds no lock until
    // `deadline` (now: no wait); what is there then, and whether it was left alone.
    std::pair<Seen, bool> readOnceLeftAlone(std::chrono::steady_clock::time_point deadline) const;
    // How much longer the file as seen must be left alone to be taken as whole, if at all.
    std::optional<std::chrono::milliseconds> stillWritten(const Seen& seen) const;
    // Waits, holding no lock, until the file is left alone; throws FileError (Busy) once it is
    // `deadline`.
    void waitUntilLeftAlone(std::chrono::steady_clock::time_point deadline) const;
    // A writer holding no lock is still writing the file after the wait (nothing: no wait at
    // all): "another program was still writing FILE after 1 s; gave up waiting".
    FileError
    stillBeingWrittenAfter(std::optional<std::chrono::steady_clock::duration> waited) const;
    // Takes the lock a change is made under; throws FileError (ReadOnly) where no change can be
    // made.
    void lockToChange(std::optional<FileLock>& lock) const;
    // What a writer wrote into the file that a replace took out, after the replace (watched for
    // kQuietAfterACut, holding no lock), once it is left alone (its bytes nothing where it is
    // not within kLongestWaitForAWriter); nothing if it was left as it was.
    std::optional<files::ReplacedFile> restWrittenInto(const files::ReplacedFile& replaced) const;
    // What is said of a writer's save that a change had to replace.
    std::string writtenMeanwhile() const;
    // Puts the change in place where the file is still as seen, keeping the damaged original
    // first where it says so.
    Replacement replaceKeeping(const Change& change, const Seen& now,
                               std::optional<std::filesystem::path>& kept) const;
    std::optional<std::string> whyFileReadOnly() const;
    std::string whyFolderReadOnly() const;
    void removeLeftTemporaries() const;
    // FILE.damaged, then FILE.damaged.2, ...
    std::filesystem::path damagedCopyName(int n) const;
    bool isDamagedCopyName(const std::filesystem::path& name) const;
    std::filesystem::path keepDamaged(const std::string& bytes) const;

    std::filesystem::path file_;
    std::filesystem::path realFile_;
    Rules rules_;
    // The system made no lock file in the folder when last asked.
    mutable bool folderReadOnly_ = false;
    // How many lines the file held when this program last read or wrote it.
    mutable std::size_t linesSeen_ = 0;
};

} // namespace sim
