#include "HostConsole.h"

#include "ConsoleLine.h"
#include "NearestNames.h"
#include "SettingValue.h"
#include "files/Utf8Path.h"

#include <algorithm>

#include <exception>
#include <utility>

namespace sim {

HostConsole::HostConsole(Timeline& timeline, GameConsole& gameConsole, Deliver deliver)
    : timeline_(timeline), gameConsole_(gameConsole), deliver_(std::move(deliver)) {}

HostConsole::~HostConsole() = default;

void HostConsole::run(std::string_view line) {
    const auto [head, rest] = splitHead(line);
    if (head.empty()) {
        return;
    }
    if (const auto* command = commands_.find(head)) {
        const auto callback = command->callback;
        const auto words = splitWords(line);
        deliver_([&] { callback(words); });
        return;
    }
    if (auto* variable = variables_.find(head)) {
        if (rest.empty()) {
            say(variable->name + " is \"" + variable->value + "\"");
        } else if (auto read = readSettingLine(line); read.value) {
            // What the user sets is saved, also where memory holds that value already.
            setVariable(*variable, std::move(*read.value), Saving::Always);
        } else {
            say(variable->name + " is not set: " + read.why);
        }
        return;
    }
    if (head == kQueue) {
        say("matchmaking");
        return;
    }
    if (head == kUnrealCommand) {
        if (rest.empty()) {
            say(std::string(kUnrealCommand) + " needs a line for the game console");
        } else {
            gameConsole_.send(std::string(rest));
        }
        return;
    }
    say("unknown command \"" + std::string(head) + "\"" + didYouMean(head, words()));
}

std::vector<std::string> HostConsole::words() const {
    auto words = commands_.names();
    for (const auto* variable : variables_.inOrder()) {
        words.push_back(variable->name);
    }
    words.emplace_back(kQueue);
    words.emplace_back(kUnrealCommand);
    return words;
}

Brenwicke::ConsoleVariable&
HostConsole::registerVariable(const std::string& name,
                              Brenwicke::ConsoleVariable::Registration registration) {
    const bool isNew = variables_.find(name) == nullptr;
    auto& variable = variables_.registerVariable(name, std::move(registration));
    if (isNew && settings_ && variable.registration.saveToConfig) {
        if (auto saved = settings_->valueOf(name)) {
            variable.value = std::move(*saved);
        }
    }
    return variable;
}

void HostConsole::setVariable(Brenwicke::ConsoleVariable& variable, std::string value,
                              Saving saving) {
    if (variable.assign(std::move(value))) {
        timeline_.record(TimelineKind::Cvar, variable.name + " " + variable.value);
    } else if (saving == Saving::WhenChanged) {
        return;
    }
    if (settings_ && variable.registration.saveToConfig) {
        try {
            sayOf(settings_->store(variable.name, variable.value));
        } catch (const SharedFileTooLarge& error) {
            say("cannot save " + variable.name + ": " + error.what());
        } catch (const FileLockTimeout& error) {
            say(savesWithoutWaiting_
                    ? variable.name + " waits to be saved: " + error.what()
                    : "cannot save " + variable.name +
                          " now (it is saved with the next change that can be): " + error.what());
        } catch (const std::exception& error) {
            say("cannot save " + variable.name +
                " now (it is saved with the next change that can be): " + error.what());
        }
    }
}

void HostConsole::useSettingsFile(const std::filesystem::path& file, SavedSettings::Saving saving,
                                  SavedSettings::WhenRefused whenRefused) {
    settings_ = std::make_unique<SavedSettings>(file, saving, FileLock::kPatience, whenRefused);
}

void HostConsole::sayOf(const std::vector<std::string>& said) {
    for (const auto& warning : said) {
        say("warning: " + warning);
    }
}

void HostConsole::sayWhatTheFileHolds() {
    if (!settings_) {
        return;
    }
    std::vector<SettingsText::Notice> notices = settings_->warnings();
    std::vector<std::string> saved;
    for (const auto* variable : variables_.inOrder()) {
        if (variable->registration.saveToConfig) {
            saved.push_back(variable->name);
        }
    }
    // A file of another program's settings is said in a few lines, not one a name.
    constexpr std::size_t kMostNamesSaid = 10;
    std::size_t unknown = 0;
    for (const auto& [name, line] : settings_->namesRead()) {
        if (std::find(saved.begin(), saved.end(), name) == saved.end() &&
            ++unknown <= kMostNamesSaid) {
            notices.push_back({line, files::textOf(settings_->file()) + ":" + std::to_string(line) +
                                         ": no variable of the plugin's is named " + name +
                                         didYouMean(name, saved) + " (the line is kept as it is)"});
        }
    }
    for (const auto* variable : variables_.inOrder()) {
        const auto value =
            variable->registration.saveToConfig ? settings_->valueOf(variable->name) : std::nullopt;
        if (const auto misread = value ? variable->misreadOf(*value) : std::nullopt) {
            const int line = settings_->lineOf(variable->name);
            notices.push_back({line, files::textOf(settings_->file()) + ":" + std::to_string(line) +
                                         ": " + variable->name + " " + quoteSettingValue(*value) +
                                         " " + *misread});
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

std::map<std::string, std::string, std::less<>> HostConsole::finishSaving() {
    if (!settings_) {
        return {};
    }
    // A lock held this long by now is not let go of soon: the end does not wait for it long.
    constexpr std::chrono::milliseconds kLastWait{2000};
    settings_->setPatience(std::min(settings_->patience(), kLastWait));
    try {
        sayOf(settings_->savePending());
    } catch (const std::exception&) {
        // What stays pending is what the caller is told.
    }
    return settings_->notSaved();
}

void HostConsole::saveWithoutWaiting() {
    savesWithoutWaiting_ = true;
    if (settings_) {
        settings_->setPatience(std::chrono::milliseconds(0));
    }
}

void HostConsole::savePendingNow() {
    if (!savesPending()) {
        return;
    }
    const auto names = settings_->pending();
    try {
        sayOf(settings_->savePending());
    } catch (const std::exception&) {
        return; // said as the change was made; still pending
    }
    if (!savesPending()) {
        std::string saved;
        for (const auto& [name, value] : names) {
            saved += (saved.empty() ? "" : ", ") + name;
        }
        say("saved " + saved + " in " + files::textOf(settings_->file()));
    }
}

std::string HostConsole::whyNotSaved() const {
    if (!settings_) {
        return {};
    }
    const auto& why = settings_->whyNotSaved();
    return why.empty() ? files::textOf(settings_->file()) +
                             ": the change would make the file larger than a start reads"
                       : why;
}

std::string HostConsole::whatIsNotSaved() const {
    if (!settings_) {
        return {};
    }
    std::string said = "not saved in " + files::textOf(settings_->file()) + ":";
    for (const auto& [name, value] : settings_->notSaved()) {
        said += (said.ends_with(':') ? " " : ", ") + SettingsText::writeLine(name, value);
    }
    return said;
}

std::vector<std::pair<std::string, std::string>> HostConsole::valuesFromTheFile() const {
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto* variable : variables_.inOrder()) {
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

void HostConsole::dropOwnedBy(const void* owner) {
    commands_.dropOwnedBy(owner);
    for (auto* variable : variables_.inOrder()) {
        variable->dropBindingsOf(owner);
    }
}

} // namespace sim
