#pragma once

#include "SavedSettings.h"
#include "sdk/HostConsole.h"
#include "sdk/SavedValues.h"
#include "sdk/Timeline.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// A host's saved settings in use: the file the console's kept variables come from and are saved
// to, and how a program lives with it: what it said when read, changes that wait for the lock
// and are tried again, changes another program or an editor saves there followed, and the end.
// Until a file is used there is none, and every call does nothing.
class SaveSession : public SavedValues {
public:
    SaveSession(HostConsole& console, Timeline& timeline);
    SaveSession(const SaveSession&) = delete;
    SaveSession& operator=(const SaveSession&) = delete;
    ~SaveSession() override;

    // Keeps the console's variables that are saved in that file from now on (unless saving is
    // off), and applies its values as they are registered. Throws FileError (Refused), with
    // nothing changed, for a file that is not taken.
    void
    useSettingsFile(const std::filesystem::path& file,
                    SavedSettings::Saving saving = SavedSettings::Saving::On,
                    SavedSettings::WhenRefused whenRefused = SavedSettings::WhenRefused::Refuse);
    // Whether changes to saved variables reach a settings file.
    bool savesSettings() const { return settings_ && settings_->saves(); }

    // The values the settings file gave registered variables that differ from their defaults,
    // in the order the variables were registered: what a run from the defaults sets to start
    // where this host started.
    std::vector<std::pair<std::string, std::string>> valuesFromTheFile() const;
    // Says in the timeline, in the order of the file, what was found in the settings file as it
    // was read (lines that set nothing, a text that is not UTF-8, a read-only file, a file set
    // aside), and each name in it that no registered variable saves, with the names it may have
    // meant; once the plugin has registered its variables.
    void sayWhatTheFileHolds();
    // From now on a save never waits for the settings file's lock: a change that cannot have it
    // at once waits, said once as waiting, and retryWaitingSaves() saves it once it can.
    void saveWithoutWaiting();

    // The one answer the console and the window show of the changes to saved variables: all
    // saved, some waiting (since when, and why), or some never to be saved (why). Waiting,
    // retrying and what is said at the end are decided here alone.
    struct SaveState {
        enum class Kind { Saved, Waiting, NotSaved };
        Kind kind = Kind::Saved;
        std::string since; // the time of day the oldest waiting change was made: "14:05:09"
        std::string why;   // the file and the reason, in a sentence
        std::string what;  // "not saved in FILE: NAME "VALUE", ..."
    };
    SaveState saveState() const;
    // Saves the waiting changes if the lock is free now, when a look is due (a few times a
    // second); says in the timeline when they are saved. For each frame of a window.
    void retryWaitingSaves();
    // How long until the next look at the lock, while changes wait.
    std::optional<std::chrono::milliseconds> untilNextSaveTry() const;
    // Takes in what another program or a person saved in the settings file since this program
    // last heard of it, when a look is due (twice a second): each such variable is set, not
    // saved back, and said in the timeline once ("NAME changed in FILE by another program"; a
    // line taken out brings the default back, "NAME removed from FILE ..."), with what the
    // plugin reads otherwise than written, as at the start.
    // For each frame of a window, and each line of a shell. `beforeSaying`, if given, is called
    // once before the first thing this look says (a shell takes the line being typed out of the
    // way for it).
    void followTheFile(const std::function<void()>& beforeSaying = {});
    // How long until the next look at the settings file; nothing without one.
    std::optional<std::chrono::milliseconds> untilNextLook() const;
    // The end: saves the waiting changes, waiting for the lock a little; what state is left.
    SaveState finishSaving();

    // SavedValues, for the console.
    std::optional<std::string> savedValueOf(const std::string& name) const override;
    void keep(const std::string& name, const std::string& value) override;

private:
    void say(std::string_view text) { timeline_.record(TimelineKind::Host, text); }
    // How the plugin reads a value of the file otherwise than written, at its file and line
    // ("FILE:2: queueEnabled "yes" reads as 0 (off): ..."), if it does.
    std::optional<std::string> misreadNotice(const Brenwicke::ConsoleVariable& variable,
                                             const std::string& value) const;
    // Says what the settings file said of a save.
    void sayOf(const std::vector<std::string>& notes);
    // Notes the time of day a change started to wait, if none waited before.
    void noteWaiting();

    HostConsole& console_;
    Timeline& timeline_;
    std::unique_ptr<SavedSettings> settings_;
    std::string waitingSince_;
    std::chrono::steady_clock::time_point lastSaveTry_;
    std::chrono::steady_clock::time_point lastLook_;
    std::string whyNotFollowed_; // said once, until the file can be read again
    bool savesWithoutWaiting_ = false;
};

} // namespace sim
