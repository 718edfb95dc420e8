#pragma once

#include "SettingsText.h"
#include "SharedFile.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The host's saved console variables, in a file of the form SettingsText reads, shared with
// other programs through SharedFile: each change is saved in one step of its own, so no program
// drops another's changes, and a crash leaves the old file or the new one. The file is read at
// the start in such a step too; the SharedFile's rules (links, read-only files, at most 1 MiB)
// are the file's.
//
// Every line a person wrote is kept: a line that sets nothing is said once at the start with
// its file and line, and stays as it is. Only a file that is plainly not text (NUL bytes, half
// a UTF-16 character pair) is refused, or set aside whole.
//
// A change that cannot be saved is not dropped: it stays pending, and goes into the file with
// the next save that succeeds.
class SavedSettings {
public:
    enum class Saving { On, Off };
    // What becomes of a file that is plainly not a settings file: refused (FileError, Refused),
    // or, where the program found the file itself and saves, set aside as FILE.damaged for the
    // settings to start from their defaults in an empty file, which a warning says.
    enum class WhenRefused { Refuse, SetAside };

    // Reads the file if it exists; a missing file holds no settings. Throws FileError, Refused,
    // "FILE: why", for a device, pipe, socket or folder, a file that cannot be read, a missing
    // folder, a file over 1 MiB, a file that is plainly not text (NUL bytes, UTF-16's mark on
    // what is not UTF-16), or something other than an empty lock file at the lock's name; the
    // file is then left exactly as it was. Where such a file is to be set aside and cannot be,
    // for a failure of the system's (a full disk, a failing flush, a lock not had), it throws
    // FileError, Failed: "FILE: why; it could not be set aside, and is left as it was: why".
    explicit SavedSettings(std::filesystem::path file, Saving saving = Saving::On,
                           std::chrono::milliseconds patience = FileLock::kPatience,
                           WhenRefused whenRefused = WhenRefused::Refuse);

    // The file as given, and the regular file behind it (links followed) that is rewritten.
    const std::filesystem::path& file() const { return shared_.file(); }
    const std::filesystem::path& realFile() const { return shared_.realFile(); }
    std::optional<std::string> valueOf(std::string_view name) const;
    // Each name the file set when it was read, with the first line that set it.
    const std::vector<std::pair<std::string, int>>& namesRead() const { return namesRead_; }
    // The line that sets the name's value in the file as last read or written (the last of
    // them); 0 if none.
    int lineOf(std::string_view name) const;
    // Whether changes reach the file.
    bool saves() const { return saves_; }
    // Records the value and, if the file is saved, saves it into the file with every change
    // still pending, also where the value is the one known already (another program may have
    // saved another since). What was said of the save, one line each: a file made read-only
    // since (the change then waits until it is writable again). Throws std::runtime_error,
    // saying why, if it cannot; the file is then as it was, and the change pending, unless the
    // error is a FileError of kind TooLarge: such a change is never saved.
    std::vector<std::string> store(const std::string& name, const std::string& value);
    // How long a save waits for the file's lock from now on: 0 for a program that must never
    // stop to wait (a window), whose change then stays pending while another program saves.
    void setPatience(std::chrono::milliseconds patience) { shared_.setPatience(patience); }
    std::chrono::milliseconds patience() const { return shared_.patience(); }
    // Saves the changes still pending, if any, as store() does.
    std::vector<std::string> savePending();
    // The changes not saved yet, by name, each with its last value.
    const std::map<std::string, std::string, std::less<>>& pending() const { return pending_; }
    // The changes that did not reach the file: those pending, and those refused because the file
    // would have grown larger than it may be read back (store() threw a TooLarge FileError).
    std::map<std::string, std::string, std::less<>> notSaved() const;
    // Why the last save that failed did, in a sentence, while changes are pending.
    const std::string& whyNotSaved() const { return whyNotSaved_; }

    // What another program or a person set in the file since this program last heard of it:
    // each name whose value changed there, with its value now (nothing for a name whose line
    // was taken out), in the order of the names; but not a name this program has a change
    // waiting for (its save will replace it). Found at a save of this program's, or by reading
    // the file when it is another than last seen (its stamp); each told once. Throws what
    // reading the file throws.
    using Change = std::pair<std::string, std::optional<std::string>>;
    std::vector<Change> changesMadeElsewhere();

    // What was said of the file when it was read, each with its line (0 for the whole file):
    // lines that set nothing, a text that is not UTF-8, where a file set aside is kept, and a
    // file that is read-only. Each text is whole ("FILE:LINE: ...").
    const std::vector<SettingsText::Notice>& warnings() const { return warnings_; }

private:
    // Refuses the file, which is plainly not a settings file: "FILE: why, not a settings file".
    FileError notASettingsFile(const std::string& why) const;
    SettingsText parse(const std::string& bytes) const;
    // Where each name's line is in the text last read or written.
    void noteLinesOf(const SettingsText& text);
    // Sets aside the file found `refused` (unless it has become a settings file since), in one
    // step of the shared file, and says so in `note`; the text the file holds then. Throws
    // FileError (Failed), the file as it was and no copy left, if it cannot be set aside.
    SettingsText setAside(const FileError& refused, std::optional<std::string>& note);
    // What a save of the pending changes into `text` replaces that another program or a person
    // set there since this program last read or wrote the file, each said with its line.
    std::vector<std::string> overruledBy(const SettingsText& text) const;
    // One step of the shared file: reads it now, applies the pending changes, and writes it
    // back. What is said of it.
    std::vector<std::string> save();
    // Keeps as news what the file holds `now` that differs from what this program last knew of
    // it, but for the names it has changes waiting for.
    void noteChangesElsewhere(const std::map<std::string, std::string, std::less<>>& now);

    SharedFile shared_;
    std::map<std::string, std::string, std::less<>> values_;
    // The values as the file held them when this program last read or wrote it.
    std::map<std::string, std::string, std::less<>> fileValues_;
    std::map<std::string, std::string, std::less<>> pending_;
    std::map<std::string, std::string, std::less<>> refused_;
    std::vector<SettingsText::Notice> warnings_;
    std::vector<std::pair<std::string, int>> namesRead_;
    std::map<std::string, int, std::less<>> linesRead_;
    std::string whyNotSaved_;
    bool saves_ = true;
    // The file as this program last read or wrote it, and what it heard of others since.
    std::optional<files::FileStamp> stampSeen_;
    std::vector<Change> news_;
};

} // namespace sim
