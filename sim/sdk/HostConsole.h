#pragma once

#include "ConsoleCommands.h"
#include "ConsoleVariables.h"
#include "GameConsole.h"
#include "SavedSettings.h"
#include "Timeline.h"
#include "pluginsdk/ApiExport.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The host console: the commands plugins registered, the console variables, and the saved
// settings file that keeps some of them between runs. A line is a registered command (its
// words go to the plugin's callback), a variable's name with a value (sets it) or alone (shows
// it), "queue" (matchmaking starts), or "unreal_command TEXT" (TEXT goes to the game console).
class BRENWICKE_SDK_API HostConsole {
public:
    // Runs a command's callback as one plugin callback.
    using Deliver = std::function<void(const std::function<void()>& callback)>;

    HostConsole(Timeline& timeline, GameConsole& gameConsole, Deliver deliver);
    HostConsole(const HostConsole&) = delete;
    HostConsole& operator=(const HostConsole&) = delete;
    ~HostConsole();

    // The host's own words, beside what plugins register.
    static constexpr std::string_view kQueue = "queue";
    static constexpr std::string_view kUnrealCommand = "unreal_command";

    // A line as typed at the console; a setting's value is read as the settings file reads it.
    void run(std::string_view line);
    // Every word a line may start with: the commands, the variables and the host's own words.
    std::vector<std::string> words() const;

    const ConsoleVariables& variables() const { return variables_; }
    ConsoleVariables& variables() { return variables_; }
    const ConsoleCommands& commands() const { return commands_; }
    ConsoleCommands& commands() { return commands_; }

    // The variable of that name, created with its default, or with its saved value when it is
    // one the settings file keeps.
    Brenwicke::ConsoleVariable&
    registerVariable(const std::string& name,
                     Brenwicke::ConsoleVariable::Registration registration);
    // Whether a value equal to the one held is saved: a line the user types is (another program
    // may have saved another value meanwhile); a plugin's own write of the same value is not.
    enum class SameValue { Skipped, Saved };
    // Sets a variable and tells the timeline when its value changed; a saved one is saved.
    void setVariable(Brenwicke::ConsoleVariable& variable, std::string value,
                     SameValue sameValue = SameValue::Skipped);

    // Keeps the variables registered to be saved in that file from now on (unless saving is
    // off), and applies its values as they are registered. Throws SettingsFileRefused, with
    // nothing changed, for a file that is not taken.
    void
    useSettingsFile(const std::filesystem::path& file,
                    SavedSettings::Saving saving = SavedSettings::Saving::On,
                    SavedSettings::WhenRefused whenRefused = SavedSettings::WhenRefused::Refuse);
    // The values the settings file gave registered variables that differ from their defaults,
    // in the order the variables were registered: what a run from the defaults sets to start
    // where this host started.
    std::vector<std::pair<std::string, std::string>> valuesFromTheFile() const;
    // Says in the timeline, in the order of the file, what was found in the settings file as it
    // was read (lines that set nothing, a text that is not UTF-8, a read-only file, a file set
    // aside), and each name in it that no registered variable saves, with the names it may have
    // meant; once the plugin has registered its variables.
    void sayWhatTheFileHolds();
    // Whether changes to saved variables reach a settings file.
    bool savesSettings() const { return settings_ && settings_->saves(); }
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
    // saved back, and said in the timeline once ("NAME changed in FILE by another program").
    // For each frame of a window, and each line of a shell. `beforeSaying`, if given, is called
    // once before the first thing this look says (a shell takes the line being typed out of the
    // way for it).
    void followTheFile(const std::function<void()>& beforeSaying = {});
    // How long until the next look at the settings file; nothing without one.
    std::optional<std::chrono::milliseconds> untilNextLook() const;
    // The end: saves the waiting changes, waiting for the lock a little; what state is left.
    SaveState finishSaving();

    // Drops the commands that `owner` registered and the values it bound; the variables stay.
    void dropOwnedBy(const void* owner);

private:
    void say(std::string_view text) { timeline_.record(TimelineKind::Host, text); }

    Timeline& timeline_;
    GameConsole& gameConsole_;
    Deliver deliver_;
    ConsoleVariables variables_;
    ConsoleCommands commands_;
    // Says what the settings file said of a save.
    void sayOf(const std::vector<std::string>& notes);

    // Notes the time of day a change started to wait, if none waited before.
    void noteWaiting();

    std::unique_ptr<SavedSettings> settings_;
    std::string waitingSince_;
    std::chrono::steady_clock::time_point lastSaveTry_;
    std::chrono::steady_clock::time_point lastLook_;
    std::string whyNotFollowed_; // said once, until the file can be read again
    bool savesWithoutWaiting_ = false;
};

} // namespace sim
