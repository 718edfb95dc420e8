#pragma once

#include "files/SystemFiles.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Every file the workbench writes (settings, shell history, recorded sessions, saved timelines,
// screenshots) is written here, and nowhere else, with these promises:
//
// - Nothing is half-written. The bytes go to a new file beside the target, under a name of its
//   own made with exclusive creation (so never through a link planted there); it is flushed to
//   the disk, renamed over the target in one step, and the folder is flushed too. A crash or a
//   power cut leaves the old file or the new one, and a failure at any step removes the new one.
// - Nothing is written where the user did not point. A symbolic link as the target is followed
//   to the file it names, which is the one replaced; the link stays. A target that exists and
//   is not a regular file (a folder, a device, a pipe) is never replaced.
// - Nothing is written over by surprise: a caller that must not replace an existing file says
//   so, and the rename then happens only where the name is still free (a FileError of kind
//   Exists otherwise; a symbolic link there takes the name too, even one that names no file).
// - A replaced file keeps its permissions (a private file stays private) and, where the system
//   lets this user give them (root may), its owner and group.
// - A temporary's name fits beside any name the folder takes.
namespace sim {

enum class IfTheFileExists { Replace, Keep };

// The file a path names once symbolic links are followed; a link to a file that does not exist
// yet names that file. Throws FileError (Refused) for a loop of links, and for a link that another
// user planted in a folder that everyone may write (as the system's own rule for such folders
// has it, a link there is followed only if it is this user's or the folder owner's).
std::filesystem::path followLinks(const std::filesystem::path& file);

// The folder a file is in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& file);
// The name of a file beside `file` that ends in `suffix` (".lock", ".damaged"): the file's own
// name and the suffix, the name cut short where the whole would be longer than the folder takes
// (and never to the file's own name).
std::filesystem::path besideWithSuffix(const std::filesystem::path& file, std::string_view suffix);
// Why `file` cannot name a file, if so: it is empty, or the system keeps the name for a device.
std::optional<std::string> whyNoFileName(const std::filesystem::path& file);
// Why no file can be made in `folder` because it is missing or no folder, if so.
std::optional<std::string> whyNoFolder(const std::filesystem::path& folder);

// Whether `candidate` is a temporary file that writeFile made beside `target` (and, if it is
// still there, a crash or a kill left behind).
bool isTemporaryOf(const std::filesystem::path& candidate, const std::filesystem::path& target);

// The file that `candidate` would be a temporary of, if its name has a temporary's form and
// holds that file's whole name (a long name's temporary holds only its start and a digest).
std::optional<std::filesystem::path> targetOfTemporary(const std::filesystem::path& candidate);

// Throws FileError, saying why, unless `file` could be written now: its folder exists and
// may be written, and the file is a regular file or does not exist yet.
void checkWritable(const std::filesystem::path& file);

// Writes the bytes as the whole of `file`. A new file gets `permissions` if given, else those
// the system gives a new file, and the owner of `ownerLike` where given and the system lets
// this user (a copy of another user's file stays theirs); a replaced one keeps its own. Throws
// FileError "cannot write FILE: why" (of kind Exists for Keep and a file that exists, NotFlushed
// once it is in place); the old file, if any, is then as it was.
void writeFile(const std::filesystem::path& file, std::string_view bytes,
               IfTheFileExists ifExists = IfTheFileExists::Replace,
               std::optional<std::filesystem::perms> permissions = {},
               const std::optional<std::filesystem::path>& ownerLike = {});

// What a replace did: the file it put in place, and the one that had the name until then, as it
// was at that moment (nothing where there was none), so that a caller can see whether a writer
// that holds no lock (a person's editor) changed it meanwhile.
struct Replacement {
    std::optional<files::FileStamp> written;
    std::optional<files::ReplacedFile> replaced;
};

// Replaces `target`, the regular file that `file` names once its links were followed by a caller
// that holds its lock, as writeFile does, without looking the name up again: a link put at
// `target` meanwhile is itself replaced and redirects nothing. `permissions`, if given, are a
// new file's, and with `permissionsAlways` a replaced one's too (a file kept private whatever
// was done to it); else a replaced file keeps its own. The replaced file's bytes are read up to
// `largestSeen`. Only a `target` that is still `expected` (its stamp; nothing: no file) is
// replaced: another is left at its name (the replaced file's `putBack`), and the new file goes.
// Throws FileError naming `file`.
Replacement replaceResolvedFile(const std::filesystem::path& file,
                                const std::filesystem::path& target, std::string_view bytes,
                                std::optional<std::filesystem::perms> permissions,
                                bool permissionsAlways, std::uintmax_t largestSeen,
                                const std::optional<files::FileStamp>& expected);

// A file that grows as a session goes on, for a recording that must survive a crash: it starts
// as `start`, written as writeFile writes it, and every append reaches the system at once, so a
// crash or a kill keeps everything appended until then. finish() flushes it to the disk.
class GrowingFile {
public:
    GrowingFile(const std::filesystem::path& file, std::string_view start);
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;
    ~GrowingFile();

    const std::filesystem::path& file() const { return file_; }
    // Throws FileError if the bytes cannot be written; the file then ends where the last
    // append that succeeded ended, never in the middle of these bytes.
    void append(std::string_view bytes);
    void finish();

private:
    std::filesystem::path file_;
    std::uintmax_t size_;
    files::OpenFile open_;
};

} // namespace sim
