/*
 * Loads the settings into a map at construction and from then on answers valueOf from that map
 * alone. A store changes the map and, where saving is on, goes through save, which locks, reads
 * and parses the file afresh, applies the one change, writes the result and takes over the file's
 * values. readNow and parse throw on an unfit file, so at construction and in save alike it is
 * refused before writeFile is reached.
 */
#include "SavedSettings.h"

#include "FileLock.h"
#include "FileWriting.h"
#include "files/SystemFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sim {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuse(const fs::path& file, const std::string& why) {
    throw SettingsFileRefused(file.string() + ": " + why);
}

fs::path following(const fs::path& file) {
    try {
        return followLinks(file);
    } catch (const FileWriteError& error) {
        // Rethrown as the type the constructor promises, so a link that cannot be followed is
        // refused like any unfit file.
        throw SettingsFileRefused(error.what());
    }
}

} // namespace

// file_ is declared before realFile_, so it already holds the path when following reads it.
SavedSettings::SavedSettings(std::filesystem::path file, Saving saving)
    : file_(std::move(file)), realFile_(following(file_)) {
    const auto bytes = readNow();
    if (bytes) {
        const SettingsText text = parse(*bytes);
        values_ = text.values();
        for (const auto& damage : text.damage()) {
            warnings_.push_back(file_.string() + ":" + std::to_string(damage.line) + ": " +
                                damage.why + "; the line is left out");
        }
    }
    saves_ = saving == Saving::On;
    if (!saves_) {
        return;
    }
    if (const auto why = whyReadOnly()) {
        saves_ = false;
        warnings_.push_back(*why);
        return;
    }
    // Only damage can have left a warning by now, since the read-only case has returned.
    if (!warnings_.empty()) {
        try {
            // save reads the file again under the lock; if another program has mended it
            // meanwhile, nothing is kept and no warning is added.
            if (const auto kept = save(std::nullopt)) {
                warnings_.push_back(file_.string() + ": the damaged file is kept as " +
                                    kept->string());
            }
        } catch (const std::exception& error) {
            // A failed mend does not fail construction, and saves_ stays on, so the next store
            // tries again.
            warnings_.push_back(file_.string() + ": the damaged file is left as it was, for " +
                                "it could not be mended: " + error.what());
        }
    }
}

std::optional<std::string> SavedSettings::valueOf(std::string_view name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void SavedSettings::store(const std::string& name, const std::string& value) {
    // The map takes the value first, so valueOf gives it also where saving is off.
    values_.insert_or_assign(name, value);
    if (saves_) {
        save(std::make_pair(name, value));
    }
}

std::optional<std::string> SavedSettings::readNow() const {
    std::error_code error;
    const auto type = fs::status(realFile_, error).type();
    // Tested before error, because status may report a missing file through error as well.
    if (type == fs::file_type::not_found) {
        if (const auto why = whyNoFolder(folderOf(realFile_))) {
            refuse(file_, *why);
        }
        return std::nullopt;
    }
    if (error) {
        refuse(file_, error.message());
    }
    if (type != fs::file_type::regular) {
        refuse(file_, "is " + std::string(nameOfKind(type)) + ", not a settings file");
    }
    std::ostringstream whole;
    // Closed before anything else: Windows renames no file that is open.
    std::ifstream in(realFile_, std::ios::binary);
    if (!in || !(whole << in.rdbuf())) {
        // An empty file reads nothing, which the stream also calls a failure.
        if (in && fs::file_size(realFile_, error) == 0) {
            return std::string();
        }
        refuse(file_, std::string("cannot be read: ") + std::strerror(errno));
    }
    return std::move(whole).str();
}

SettingsText SavedSettings::parse(const std::string& bytes) const {
    if (bytes.find('\0') != std::string::npos) {
        refuse(file_, "holds NUL bytes, not a settings file");
    }
    SettingsText text(bytes);
    // A file of comments alone passes, having no damage, and so does one with a single good line
    // among bad ones.
    if (!text.damage().empty() && text.values().empty()) {
        refuse(file_, "not one line reads as a setting, not a settings file");
    }
    return text;
}

std::optional<std::filesystem::path>
SavedSettings::save(const std::optional<std::pair<std::string, std::string>>& change) {
    // Taken before the read and held until return; otherwise a change saved by another program
    // between the read and the write would be lost.
    const FileLock lock(realFile_);
    const auto bytes = readNow();
    SettingsText text = parse(bytes.value_or(""));
    if (change) {
        text.set(change->first, change->second);
    }
    std::optional<fs::path> kept;
    // A missing file parses as empty text, which has no damage, so bytes holds a value here. The
    // copy comes before the rewrite: if it fails, the original has not been touched.
    if (!text.damage().empty()) {
        kept = keepDamagedFile(*bytes);
    }
    try {
        writeFile(realFile_, text.text());
    } catch (...) {
        if (kept) {
            std::error_code ignored;
            // An error in removing the copy is dropped, so the caller gets the reason the write
            // failed.
            fs::remove(*kept, ignored);
        }
        throw;
    }
    // Brings in what other programs have saved since the last read, not just this change.
    values_ = text.values();
    return kept;
}

std::filesystem::path SavedSettings::keepDamagedFile(const std::string& bytes) const {
    std::error_code error;
    const auto permissions = fs::status(realFile_, error).permissions();
    // Tries FILE.damaged, then FILE.damaged.2 and so on; only FileExists moves on to the next
    // name, and any other failure leaves the loop and stops the save.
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

std::optional<std::string> SavedSettings::whyReadOnly() const {
    std::error_code error;
    const auto status = fs::status(realFile_, error);
    if (fs::exists(status)) {
        constexpr auto kAnyWrite =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        // No write permission for anyone is meant, also for a user who could write anyway.
        if (!files::mayWrite(realFile_) || (status.permissions() & kAnyWrite) == fs::perms::none) {
            return file_.string() + " is read-only: changes will not be saved";
        }
    }
    const fs::path folder = folderOf(realFile_);
    // Checked for a missing file too, and for a writable one, since the damaged copy is created in
    // this folder.
    if (!files::mayWrite(folder)) {
        return file_.string() + " is in a folder that cannot be written (" + folder.string() +
               "): changes will not be saved";
    }
    return std::nullopt;
}

} // namespace sim
