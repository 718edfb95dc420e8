/*
 * Builds each failure with a full sentence and, apart from it, a short reason, so that a later
 * layer can say it anew. The factories word both; of() and again() make a new error and carry the
 * code, type and size over. The free functions put times and file types into words for such
 * sentences.
 */
#include "FileError.h"

#include "Utf8Path.h"

#include <utility>

namespace sim {

namespace fs = std::filesystem;

FileError::FileError(Kind kind, fs::path path, std::string sentence, std::string reason,
                     std::error_code code)
    : std::runtime_error(std::move(sentence)), kind_(kind), path_(std::move(path)),
      reason_(std::move(reason)), code_(code) {}

FileError FileError::ofCall(std::string_view doing, const fs::path& path, std::error_code code) {
    return cannot(Kind::Failed, doing, path, code.message(), code);
}

FileError FileError::cannot(Kind kind, std::string_view doing, const fs::path& path,
                            const std::string& why, std::error_code code) {
    return FileError(kind, path,
                     "cannot " + std::string(doing) + " " + files::textOf(path) + ": " + why, why,
                     code);
}

FileError FileError::notAFile(const fs::path& path, fs::file_type type) {
    const std::string kind(nameOfKind(type));
    FileError error(Kind::NotAFile, path, files::textOf(path) + " is " + kind, "it is " + kind);
    error.type_ = type;
    return error;
}

FileError FileError::tooLarge(const fs::path& path, std::uintmax_t size) {
    FileError error(Kind::TooLarge, path,
                    files::textOf(path) + " holds " + std::to_string(size) + " bytes, too many",
                    "it holds " + std::to_string(size) + " bytes");
    error.size_ = size;
    return error;
}

FileError FileError::exists(const fs::path& path) {
    return FileError(Kind::Exists, path, files::textOf(path) + " exists", "it exists");
}

FileError FileError::of(std::string_view doing, const fs::path& file) const {
    // Worded from the reason, not from what(), so the earlier path drops out: "cannot open a.lock:
    // disk full" becomes "cannot save a: disk full".
    auto error = cannot(kind_, doing, file, reason_, code_);
    error.type_ = type_;
    error.size_ = size_;
    return error;
}

FileError FileError::again(Kind kind, std::string sentence) const {
    // The path and reason stay as they were, so of() called on the result still gives the first
    // cause, not the new sentence.
    FileError error(kind, path_, std::move(sentence), reason_, code_);
    error.type_ = type_;
    error.size_ = size_;
    return error;
}

bool lockWasHeld(const std::exception& error) {
    // The cast gives null for an exception of another type, which then counts as no held lock.
    const auto* failure = dynamic_cast<const FileError*>(&error);
    return failure && (failure->kind() == FileError::Kind::Busy ||
                       failure->kind() == FileError::Kind::Interrupted);
}

std::string secondsIn(std::chrono::milliseconds time) {
    // Rounds to the nearest tenth: 1460 ms makes 15, "1.5 s"; 1960 ms makes 20, "2 s"; less than
    // 50 ms makes "0 s".
    const auto tenths = (time.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") +
           " s";
}

std::string_view nameOfKind(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    case fs::file_type::fifo:
        return "a pipe";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::symlink:
        return "a symbolic link";
    // Also taken for types such as none or unknown; like the others, the words must read well
    // after "is" in notAFile.
    default:
        return "not a regular file";
    }
}

} // namespace sim
