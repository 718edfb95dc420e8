/*
 * Ties the console's saved variables to one settings file and tells the timeline what becomes of
 * them. The console hands changes to keep(); one that cannot be saved at once waits in settings_
 * until a later change, retryWaitingSaves() or finishSaving() gets it written. In the other
 * direction, followTheFile() assigns to the variables what was changed in the file elsewhere. Both
 * run on repeated calls from outside, spaced by lastSaveTry_ and lastLook_, and waitingSince_ is
 * cleared once nothing waits.
 */
#include "SaveSession.h"

#include "files/Utf8Path.h"
#include "sdk/NearestNames.h"
#include "sdk/SettingValue.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <utility>

namespace sim {

SaveSession::SaveSession(HostConsole& console, Timeline& timeline)
    : console_(console), timeline_(timeline) {
    console_.keepSavedValuesIn(this);
}

// The console was given a pointer to this object, which is taken back here before the object goes;
// the console must therefore outlive the session.
SaveSession::~SaveSession() {
    console_.keepSavedValuesIn(nullptr);
}

void SaveSession::useSettingsFile(const std::filesystem::path& file, SavedSettings::Saving saving,
                                  SavedSettings::WhenRefused whenRefused) {
    // The new settings are built in full before the pointer changes, so an exception from their
    // constructor leaves those in use until now untouched.
    settings_ = std::make_unique<SavedSettings>(file, saving, FileLock::kPatience, whenRefused);
    // saveWithoutWaiting() may have been called before there was a file; the flag carries its
    // effect over to these settings.
    if (savesWithoutWaiting_) {
        settings_->setPatience(std::chrono::milliseconds(0));
    }
}

std::optional<std::string> SaveSession::misreadNotice(const Brenwicke::ConsoleVariable& variable,
                                                      const std::string& value) const {
    const auto misread = variable.misreadOf(value);
    if (!misread) {
        return std::nullopt;
    }
    return files::textOf(settings_->file()) + ":" +
           std::to_string(settings_->lineOf(variable.name)) + ": " + variable.name + " " +
           quoteSettingValue(value) + " " + *misread;
}

void SaveSession::sayOf(const std::vector<std::string>& notes) {
    for (const auto& warning : notes) {
        say("warning: " + warning);
    }
}

void SaveSession::sayWhatTheFileHolds() {
    if (!settings_) {
        return;
    }
    std::vector<SettingsText::Notice> notices = settings_->warnings();
    std::vector<std::string> saved;
    for (const auto* variable : console_.variables().inOrder()) {
        if (variable->registration.saveToConfig) {
            saved.push_back(variable->name);
        }
    }
    // A file of another program's settings is said in a few lines, not one a name.
    constexpr std::size_t kMostNamesSaid = 10;
    std::size_t unknown = 0;
    // The count rises only when the search fails, so known names do not use up the limit. With 13
    // unknown names, the first 10 get a notice each and the closing line speaks of 3 more.
    for (const auto& [name, line] : settings_->namesRead()) {
        if (std::find(saved.begin(), saved.end(), name) == saved.end() &&
            ++unknown <= kMostNamesSaid) {
            notices.push_back({line, files::textOf(settings_->file()) + ":" + std::to_string(line) +
                                         ": no variable of the plugin's is named " + name +
                                         didYouMean(name, saved) + " (the line is kept as it is)"});
        }
    }
    for (const auto* variable : console_.variables().inOrder()) {
        const auto value =
            variable->registration.saveToConfig ? settings_->valueOf(variable->name) : std::nullopt;
        if (const auto misread = value ? misreadNotice(*variable, *value) : std::nullopt) {
            notices.push_back({settings_->lineOf(variable->name), *misread});
        }
    }
    // In the order of the file, what concerns the whole file first.
    std::stable_sort(notices.begin(), notices.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    for (const auto& notice : notices) {
        say("warning: " + notice.text);
    }
    if (unknown > kMostNamesSaid) {
        say("warning: " + files::textOf(settings_->file()) + ": " +
            std::to_string(unknown - kMostNamesSaid) +
            " more names that no variable of the plugin's has (their lines are kept as they are)");
    }
}

namespace {

// A waiting change looks for the lock this often.
constexpr std::chrono::milliseconds kSaveRetry{200};
// The settings file is looked at for other programs' changes this often: seen within a second.
constexpr std::chrono::milliseconds kLookEvery{500};

// How long until a thing done `every` so often is due again, done last at `last`.
std::chrono::milliseconds untilDue(std::chrono::steady_clock::time_point last,
                                   std::chrono::milliseconds every) {
    const auto since = std::chrono::steady_clock::now() - last;
    // With 500 ms between looks and 180.7 ms gone, the cast cuts the time to 180 and the answer is
    // 320. The wait is thus rounded up, and a caller that sleeps so long does not wake too early.
    // After 700 ms the difference is -200, and the answer 0.
    return std::max(std::chrono::milliseconds(0),
                    every - std::chrono::duration_cast<std::chrono::milliseconds>(since));
}

// The time of day, as the person's clock shows it: "14:05:09".
std::string clockTimeNow() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    // Only the program's one thread that plays lines asks for the local time.
    std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&now));
    return text;
}

} // namespace

void SaveSession::noteWaiting() {
    // Changes that start to wait at 14:05:09 and 14:06:00 leave 14:05:09 here, until nothing is
    // pending and the time is cleared.
    if (waitingSince_.empty()) {
        waitingSince_ = clockTimeNow();
    }
}

SaveSession::SaveState SaveSession::saveState() const {
    if (!settings_) {
        return {};
    }
    const auto notSaved = settings_->notSaved();
    if (notSaved.empty()) {
        return {};
    }
    SaveState state;
    // notSaved() joins the pending changes and those refused as too large. One that is pending
    // makes the whole Waiting; NotSaved means that only refused ones are left, which no retry
    // writes.
    state.kind =
        settings_->pending().empty() ? SaveState::Kind::NotSaved : SaveState::Kind::Waiting;
    state.since = waitingSince_;
    // The reason can be empty although something is not saved: a change refused as too large stays
    // refused when a later one is saved, and that success clears the reason. The text for this
    // case is made here.
    const auto& why = settings_->whyNotSaved();
    state.why = why.empty() ? files::textOf(settings_->file()) +
                                  ": the change would make the file larger than a start reads"
                            : why;
    state.what = "not saved in " + files::textOf(settings_->file()) + ":";
    for (const auto& [name, value] : notSaved) {
        state.what +=
            (state.what.ends_with(':') ? " " : ", ") + SettingsText::writeLine(name, value);
    }
    return state;
}

void SaveSession::retryWaitingSaves() {
    const auto now = std::chrono::steady_clock::now();
    if (!settings_ || settings_->pending().empty() || now - lastSaveTry_ < kSaveRetry) {
        return;
    }
    // Set before the try, so that a failed one counts too and the next comes 200 ms later, not at
    // the next frame.
    lastSaveTry_ = now;
    const auto names = settings_->pending();
    try {
        sayOf(settings_->savePending());
    } catch (const std::exception&) {
        return; // said as the change was made; still waiting
    }
    // savePending() also returns normally when the file has become read-only and the changes still
    // wait, so its return alone proves no save.
    if (settings_->pending().empty()) {
        waitingSince_.clear();
        std::string saved;
        for (const auto& [name, value] : names) {
            saved += (saved.empty() ? "" : ", ") + name;
        }
        say("saved " + saved + " in " + files::textOf(settings_->file()));
    }
}

void SaveSession::followTheFile(const std::function<void()>& beforeSaying) {
    const auto now = std::chrono::steady_clock::now();
    if (!settings_ || now - lastLook_ < kLookEvery) {
        return;
    }
    lastLook_ = now;
    bool saidAnything = false;
    // The exchange gives false only the first time, so beforeSaying runs once before several
    // lines, and not at all when nothing is said.
    const auto aboutToSay = [&] {
        if (!std::exchange(saidAnything, true) && beforeSaying) {
            beforeSaying();
        }
    };
    std::vector<SavedSettings::Change> news;
    try {
        news = settings_->changesMadeElsewhere();
    } catch (const std::exception& error) {
        // The exchange stores the new reason and gives back the old one: a failure that lasts is
        // said once, a different one is said again.
        if (std::exchange(whyNotFollowed_, error.what()) != error.what()) {
            aboutToSay();
            say("cannot follow the changes other programs make in " +
                files::textOf(settings_->file()) + ": " + error.what());
        }
        return;
    }
    // A look that worked forgets the reason, so the same failure is said anew if it comes back.
    whyNotFollowed_.clear();
    for (const auto& [name, value] : news) {
        auto* variable = console_.variables().find(name);
        if (!variable || !variable->registration.saveToConfig) {
            continue; // kept in the file for whatever saves it
        }
        aboutToSay();
        const auto fileName = files::textOf(settings_->file().filename());
        // A line taken out leaves the default, as a start would read the file now.
        say(name +
            (value ? " changed in " + fileName + " by another program"
                   : " removed from " + fileName + " by another program: back to its default"));
        // A line taken out has no value, so the default is assigned. What is recorded is the value
        // the variable holds after the assignment, not the text from the file.
        if (variable->assign(value.value_or(variable->registration.defaultValue))) {
            timeline_.record(TimelineKind::Cvar, variable->name + " " + variable->value);
        }
        if (const auto misread = value ? misreadNotice(*variable, *value) : std::nullopt) {
            say("warning: " + *misread);
        }
    }
}

std::optional<std::chrono::milliseconds> SaveSession::untilNextLook() const {
    if (!settings_) {
        return std::nullopt;
    }
    return untilDue(lastLook_, kLookEvery);
}

std::optional<std::chrono::milliseconds> SaveSession::untilNextSaveTry() const {
    // As in retryWaitingSaves(), nothing pending means no try; the caller then gets no time at
    // all, which differs from 0, due now.
    if (!settings_ || settings_->pending().empty()) {
        return std::nullopt;
    }
    return untilDue(lastSaveTry_, kSaveRetry);
}

SaveSession::SaveState SaveSession::finishSaving() {
    if (!settings_) {
        return {};
    }
    // A lock held this long by now is not let go of soon: the end does not wait for it long.
    constexpr std::chrono::milliseconds kLastWait{2000};
    // The minimum can only shorten the wait: a patience of 0 from saveWithoutWaiting() stays 0.
    settings_->setPatience(std::min(settings_->patience(), kLastWait));
    try {
        sayOf(settings_->savePending());
    } catch (const std::exception&) {
        // What stays waiting is what the state says.
    }
    return saveState();
}

void SaveSession::saveWithoutWaiting() {
    savesWithoutWaiting_ = true;
    if (settings_) {
        settings_->setPatience(std::chrono::milliseconds(0));
    }
}

std::vector<std::pair<std::string, std::string>> SaveSession::valuesFromTheFile() const {
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto* variable : console_.variables().inOrder()) {
        if (!settings_ || !variable->registration.saveToConfig) {
            continue;
        }
        if (auto saved = settings_->valueOf(variable->name);
            saved && *saved != variable->registration.defaultValue) {
            values.emplace_back(variable->name, std::move(*saved));
        }
    }
    return values;
}

std::optional<std::string> SaveSession::savedValueOf(const std::string& name) const {
    return settings_ ? settings_->valueOf(name) : std::nullopt;
}

void SaveSession::keep(const std::string& name, const std::string& value) {
    if (!settings_) {
        return;
    }
    try {
        sayOf(settings_->store(name, value));
    } catch (const std::exception& error) {
        // store() has already dropped a change that is too large from the pending ones, so it must
        // not start the waiting time. An exception that is no FileError gives a null pointer here
        // and is treated as a change that waits.
        const auto* failure = dynamic_cast<const FileError*>(&error);
        if (failure && failure->kind() == FileError::Kind::TooLarge) {
            say("cannot save " + name + ": " + error.what());
        } else {
            noteWaiting();
            say(lockWasHeld(error) && savesWithoutWaiting_
                    ? name + " waits to be saved: " + error.what()
                    : "cannot save " + name +
                          " now (it is saved with the next change that can be): " + error.what());
        }
    }
    // A save writes the older pending changes together with this one, so a success here ends their
    // wait too.
    if (settings_->pending().empty()) {
        waitingSince_.clear();
    }
}

} // namespace sim
