#include "FileWriting.h"

#include "files/Utf8Path.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <type_traits>

namespace sim {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannotWrite(const fs::path& file, const std::string& why) {
    throw FileError::cannot(FileError::Kind::Failed, "write", file, why);
}

void requireName(const fs::path& file) {
    if (const auto why = whyNoFileName(file)) {
        throw FileError(FileError::Kind::Refused, file, *why, *why);
    }
}

// Whether the target (links followed already) exists; throws unless it is a regular file or
// nothing yet. A link found there now was put there since, and is no regular file.
bool existsAsRegularFile(const fs::path& file, const fs::path& target) {
    std::error_code error;
    const auto type = fs::symlink_status(target, error).type();
    if (type == fs::file_type::not_found) {
        return false;
    }
    if (error) {
        cannotWrite(file, error.message());
    }
    if (type != fs::file_type::regular) {
        cannotWrite(file, "it is " + std::string(nameOfKind(type)));
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryDigits = 10;

// The start of the name of a temporary for `target`: its own name; where the whole temporary's
// name would be longer than the folder takes, the name cut short and ended with a digest of the
// whole, so that two long names sharing their start never take each other's temporaries.
fs::path::string_type temporaryStem(const fs::path& target) {
    auto stem = target.filename().native();
    const std::size_t room =
        files::longestName(folderOf(target)) - kTemporaryMark.size() - kTemporaryDigits;
    if (stem.size() <= room) {
        return stem;
    }
    using Unit = std::make_unsigned_t<fs::path::value_type>;
    std::uint64_t digest = 14695981039346656037U; // FNV-1a over the name's units
    for (const auto unit : stem) {
        digest = (digest ^ std::uint64_t{static_cast<Unit>(unit)}) * std::uint64_t{1099511628211U};
    }
    constexpr std::size_t kDigestDigits = 16;
    char hex[kDigestDigits + 1];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    stem.resize(room - kDigestDigits - 1);
    stem += files::pathOf("~").native();
    stem += files::pathOf(hex).native();
    return stem;
}

// A new file beside the target under a name nobody else uses, removed unless it was renamed.
class TemporaryFile {
public:
    // A private one while it is written, for a file whose permissions are then copied; else
    // with the permissions the system gives a new file.
    TemporaryFile(const fs::path& file, const fs::path& target, bool privateToOwner) : file_(file) {
        std::random_device seed;
        std::mt19937_64 random(seed());
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            char digits[kTemporaryDigits + 1];
            std::snprintf(digits, sizeof digits, "%010llu",
                          static_cast<unsigned long long>(random() % 10'000'000'000ULL));
            path_ = folderOf(target) / temporaryStem(target);
            path_ += std::string(kTemporaryMark) + digits;
            try {
                // Registered as it comes to be: a signal in between would leave it behind.
                const files::EndingSignalsHeld held;
                open_ = files::createNewFile(path_, privateToOwner, file);
                registered_.emplace(path_);
                return;
            } catch (const FileError& error) {
                if (error.code() != std::errc::file_exists) {
                    throw;
                }
            }
        }
        cannotWrite(file, "no free name for a temporary file beside it");
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!renamed_) {
            open_ = files::OpenFile();
            std::error_code ignored;
            fs::remove(path_, ignored);
        }
    }

    // Writes the bytes and puts them on the disk, with the owner of the file it replaces and the
    // permissions given, if any.
    void fill(std::string_view bytes, const std::optional<fs::path>& replaced,
              std::optional<fs::perms> permissions) {
        open_.write(bytes);
        if (replaced) {
            open_.takeOwnerOf(*replaced);
        }
        if (permissions) {
            open_.setPermissions(*permissions);
        }
        open_.sync();
        open_.close();
    }

    void renameOver(const fs::path& target, IfTheFileExists ifExists) {
        putInPlace(target, [&] {
            if (ifExists == IfTheFileExists::Replace) {
                files::replaceFile(path_, target);
            } else if (!files::moveToFreeName(path_, target)) {
                throw FileError::exists(file_);
            }
            return 0;
        });
    }

    // Replaces `target` where it is still `expected`, and says what had the name until then
    // (read up to `largest` bytes).
    Replacement replaceSeeingOld(const fs::path& target, std::uintmax_t largest,
                                 const std::optional<files::FileStamp>& expected) {
        Replacement replacement{files::stampOf(path_), std::nullopt};
        replacement.replaced = putInPlace(
            target, [&] { return files::replaceFileSeeingOld(path_, target, largest, expected); });
        return replacement;
    }

private:
    static bool putBack(int) { return false; }
    static bool putBack(const std::optional<files::ReplacedFile>& replaced) {
        return replaced && replaced->putBack;
    }

    // Renames the file into place with `rename`, then flushes the folder; what `rename` says.
    template <typename Rename>
    auto putInPlace(const fs::path& target, Rename rename) -> decltype(rename()) {
        try {
            auto replaced = rename();
            if (putBack(replaced)) {
                return replaced; // the temporary is still one, and goes
            }
            renamed_ = true;
            registered_.reset();
            files::syncFolder(folderOf(target));
            return replaced;
        } catch (const FileError& error) {
            if (error.kind() == FileError::Kind::Exists) {
                throw;
            }
            if (renamed_) {
                // The new file is in place; only its folder's flush to the disk failed.
                throw FileError::cannot(FileError::Kind::NotFlushed, "write", file_,
                                        "written, but not flushed to the disk: " + error.reason(),
                                        error.code());
            }
            throw error.of("write", file_);
        }
    }

    const fs::path& file_;
    fs::path path_;
    files::OpenFile open_;
    bool renamed_ = false;
    // Removed by the program's end while it is still a temporary (after the file it names).
    std::optional<files::TemporaryName> registered_;
};

} // namespace

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

fs::path besideWithSuffix(const fs::path& file, std::string_view suffix) {
    const auto mark = files::pathOf(suffix).native();
    auto name = file.filename().native();
    const auto room = files::longestName(folderOf(file)) - mark.size();
    name.resize(std::min(name.size(), room));
    // A long name that ends in the suffix already would be cut to itself: one unit more goes.
    if (name + mark == file.filename().native()) {
        name.pop_back();
    }
    return file.parent_path() / (name + mark);
}

std::optional<std::string> whyNoFolder(const fs::path& folder) {
    std::error_code error;
    const auto type = fs::status(folder, error).type();
    if (type == fs::file_type::not_found) {
        return "its folder " + files::textOf(folder) + " does not exist";
    }
    if (type != fs::file_type::directory) {
        return files::textOf(folder) + " is not a folder";
    }
    return std::nullopt;
}

bool isTemporaryOf(const fs::path& candidate, const fs::path& target) {
    const auto name = candidate.filename().native();
    const auto stem = temporaryStem(target);
    const auto mark = files::pathOf(kTemporaryMark).native();
    if (folderOf(candidate) != folderOf(target) ||
        name.size() != stem.size() + mark.size() + kTemporaryDigits ||
        name.compare(0, stem.size(), stem) != 0 ||
        name.compare(stem.size(), mark.size(), mark) != 0) {
        return false;
    }
    for (std::size_t at = stem.size() + mark.size(); at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9') {
            return false;
        }
    }
    return true;
}

std::optional<fs::path> targetOfTemporary(const fs::path& candidate) {
    const auto name = candidate.filename().native();
    const auto mark = files::pathOf(kTemporaryMark).native();
    if (name.size() <= mark.size() + kTemporaryDigits) {
        return std::nullopt;
    }
    auto target = candidate;
    target.replace_filename(name.substr(0, name.size() - mark.size() - kTemporaryDigits));
    if (!isTemporaryOf(candidate, target)) {
        return std::nullopt;
    }
    return target;
}

fs::path followLinks(const fs::path& file) {
    fs::path path = file;
    std::error_code error;
    for (int hops = 0; fs::is_symlink(fs::symlink_status(path, error)); ++hops) {
        if (hops == 40) {
            throw FileError(FileError::Kind::Refused, file,
                            files::textOf(file) + ": too many levels of symbolic links",
                            "too many levels of symbolic links");
        }
        if (!files::mayFollowLink(path)) {
            const auto why = files::textOf(path) +
                             " is another user's symbolic link in a folder that everyone may "
                             "write, and is not followed";
            throw FileError(FileError::Kind::Refused, file, files::textOf(file) + ": " + why, why);
        }
        const fs::path link = fs::read_symlink(path, error);
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

std::optional<std::string> whyNoFileName(const fs::path& file) {
    if (file.empty()) {
        return "cannot write a file without a name";
    }
    if (files::isDeviceName(file)) {
        return files::textOf(file.filename()) + " is a device name on Windows; choose another name";
    }
    return std::nullopt;
}

void checkWritable(const fs::path& file) {
    requireName(file);
    const fs::path target = followLinks(file);
    existsAsRegularFile(file, target);
    const fs::path folder = folderOf(target);
    if (const auto why = whyNoFolder(folder)) {
        cannotWrite(file, *why);
    }
    if (!files::mayWrite(folder)) {
        cannotWrite(file, "its folder " + files::textOf(folder) + " cannot be written");
    }
}

namespace {

// Writes the bytes over `target`, the name `file` resolves to, which is not looked up again.
// A temporary beside `target` filled with the bytes, as the file it replaces is owned, with
// its permissions unless `permissions` holds for every file (`permissionsAlways`).
std::unique_ptr<TemporaryFile> filledTemporary(const fs::path& file, const fs::path& target,
                                               std::string_view bytes,
                                               std::optional<fs::perms> permissions,
                                               bool permissionsAlways,
                                               const std::optional<fs::path>& ownerLike) {
    const bool exists = existsAsRegularFile(file, target);
    if (exists && !permissionsAlways) {
        std::error_code error;
        const auto status = fs::symlink_status(target, error);
        if (!error) {
            permissions = status.permissions();
        }
    }
    auto temporary = std::make_unique<TemporaryFile>(file, target, permissions.has_value());
    temporary->fill(bytes, exists ? std::optional<fs::path>(target) : ownerLike, permissions);
    return temporary;
}

} // namespace

void writeFile(const fs::path& file, std::string_view bytes, IfTheFileExists ifExists,
               std::optional<fs::perms> permissions, const std::optional<fs::path>& ownerLike) {
    requireName(file);
    // Where a file must not be replaced, a link there takes the name too, even one to nothing.
    std::error_code error;
    if (ifExists == IfTheFileExists::Keep && fs::exists(fs::symlink_status(file, error))) {
        throw FileError::exists(file);
    }
    const auto target = followLinks(file);
    filledTemporary(file, target, bytes, permissions, false, ownerLike)
        ->renameOver(target, ifExists);
}

Replacement replaceResolvedFile(const fs::path& file, const fs::path& target,
                                std::string_view bytes, std::optional<fs::perms> permissions,
                                bool permissionsAlways, std::uintmax_t largestSeen,
                                const std::optional<files::FileStamp>& expected) {
    requireName(target);
    return filledTemporary(file, target, bytes, permissions, permissionsAlways, std::nullopt)
        ->replaceSeeingOld(target, largestSeen, expected);
}

GrowingFile::GrowingFile(const fs::path& file, std::string_view start)
    : file_(file), size_(start.size()) {
    writeFile(file, start);
    try {
        open_ = files::openToAppend(followLinks(file), file);
    } catch (const FileError& error) {
        throw error.of("write", file); // the call named the file behind the links
    }
}

GrowingFile::~GrowingFile() = default;

void GrowingFile::append(std::string_view bytes) {
    try {
        open_.write(bytes);
        size_ += bytes.size();
    } catch (const FileError&) {
        // What was written of these bytes goes: the file ends where the last append ended.
        try {
            open_.truncate(size_);
        } catch (const FileError&) {
        }
        throw;
    }
}

void GrowingFile::finish() {
    open_.sync();
    open_.close();
}

} // namespace sim
