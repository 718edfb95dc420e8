#pragma once

#include "SettingsText.h"
#include "pluginsdk/ApiExport.h"

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// A file that is not taken as a settings file: "FILE: why".
class BRENWICKE_SDK_API SettingsFileRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The host's saved console variables, in a file of the form SettingsText reads.
//
// Several programs may use one file at once. Each change is saved under a short lock on the
// file (FileLock): the file is read as it is now, this one change is applied to it, and the
// result replaces it through writeFile, so no program drops another's changes and a crash
// leaves the old file or the new one.
//
// A damaged file is never lost: its good lines apply, each bad line gives a warning naming the
// file and line, and the good lines go back into the file in the same step that keeps the
// damaged original beside it as FILE.damaged (FILE.damaged.2, ... if that is taken); if that
// step fails, the original stays where it was.
//
// A file this user may not change (or one in a folder that may not be written) is read-only:
// its values apply and nothing is saved, as also when saving is off. Nothing that is not a
// settings file is ever replaced: the file must be a regular file or not exist yet in a folder
// that does. A symbolic link is followed, and its target is the file rewritten.
class BRENWICKE_SDK_API SavedSettings {
public:
    enum class Saving { On, Off };

    // Reads the file if it exists; a missing file holds no settings. Throws
    // SettingsFileRefused for a device, pipe, socket or folder, a file that cannot be read, a
    // missing folder, or a file that is plainly something else (NUL bytes, or lines none of
    // which reads as a setting or a comment); the file is then left exactly as it was.
    explicit SavedSettings(std::filesystem::path file, Saving saving = Saving::On);

    // The file as given, and the regular file behind it (links followed) that is rewritten.
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& realFile() const { return realFile_; }
    std::optional<std::string> valueOf(std::string_view name) const;
    // Whether changes reach the file.
    bool saves() const { return saves_; }
    // Records the value and, if the file is saved, saves this change into it. Throws
    // std::runtime_error, saying why, if it cannot; the file is then as it was.
    void store(const std::string& name, const std::string& value);

    // What was said of the file when it was read, one line each ("FILE:LINE: ..."): damage,
    // where the damaged file is kept, and a file that is read-only.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    // The file's text as it is now, or nothing if it does not exist; refuses as the constructor.
    std::optional<std::string> readNow() const;
    SettingsText parse(const std::string& bytes) const;
    // Under the lock: reads the file now, applies the change if any, and writes it back (with
    // the damaged original kept beside it, if it is damaged). Says where that was kept, if so.
    std::optional<std::filesystem::path>
    save(const std::optional<std::pair<std::string, std::string>>& change);
    std::filesystem::path keepDamagedFile(const std::string& bytes) const;
    std::optional<std::string> whyReadOnly() const;

    std::filesystem::path file_;
    std::filesystem::path realFile_;
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> warnings_;
    bool saves_ = true;
};

} // namespace sim
