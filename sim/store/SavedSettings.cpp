/*
 * Keeps the values of one settings file in step with the file. values_ is what counts in this
 * program, fileValues_ what the file held when last read or written, and pending_ what was set
 * here and is not in the file yet. store() adds to pending_, and save() sets all of it in the text
 * the file has at that moment. Comparing with fileValues_ shows what others changed; news_ gathers
 * this until changesMadeElsewhere() hands it over.
 */
#include "SavedSettings.h"

#include "FileWriting.h"
#include "files/Utf8Path.h"
#include "sdk/SettingValue.h"

#include <utility>

namespace sim {
namespace fs = std::filesystem;

SavedSettings::SavedSettings(std::filesystem::path file, Saving saving,
                             std::chrono::milliseconds patience, WhenRefused whenRefused)
    : shared_(std::move(file),
              {"a settings file", std::uintmax_t{1} << 20, patience, std::nullopt}) {
    const auto bytes = shared_.read();
    std::optional<std::string> setAsideNote;
    if (bytes) {
        const SettingsText text = [&] {
            try {
                return parse(*bytes);
            } catch (const FileError& refused) {
                // Setting a file aside writes to its folder, so with saving off the refusal goes
                // to the caller even where setting aside was asked for.
                if (whenRefused == WhenRefused::Refuse || saving == Saving::Off) {
                    throw;
                }
                return setAside(refused, setAsideNote);
            }
        }();
        values_ = text.values();
        fileValues_ = values_;
        namesRead_ = text.names();
        noteLinesOf(text);
        for (const auto& notice : text.notices()) {
            const auto where = notice.line > 0 ? ":" + std::to_string(notice.line) : "";
            warnings_.push_back(
                {notice.line, files::textOf(this->file()) + where + ": " + notice.text});
        }
    }
    if (setAsideNote) {
        warnings_.insert(warnings_.begin(), {0, *setAsideNote});
    }
    stampSeen_ = files::stampOf(realFile());
    saves_ = saving == Saving::On;
    if (saves_) {
        // With saves_ off, store() keeps values in memory only and nothing becomes pending. A file
        // made read-only later is handled in save(), where changes do wait.
        if (const auto why = shared_.whyReadOnly()) {
            saves_ = false;
            warnings_.push_back({0, *why});
        }
    }
}

SettingsText SavedSettings::setAside(const FileError& refused, std::optional<std::string>& note) {
    std::optional<SettingsText> text;
    std::optional<fs::path> kept;
    try {
        // The file is parsed again inside change(), as it may have been put right since the first
        // read. If it now parses, its own text is used and written unchanged; if not, an empty
        // text takes its place. Both ways fill `text`, which the returns below rely on.
        kept = shared_
                   .change([&](const std::optional<std::string>& now) {
                       try {
                           text.emplace(parse(now.value_or("")));
                           return SharedFile::Change{now.value_or(""), false};
                       } catch (const FileError&) {
                           text.emplace(DecodedText{});
                           return SharedFile::Change{"", true};
                       }
                   })
                   .keptDamaged;
    } catch (const FileError& error) {
        // This kind comes once the new file is in place, so the start can go on, with a note;
        // other failures are thrown.
        if (error.kind() == FileError::Kind::NotFlushed) {
            note = std::string(refused.what()) + "; it is set aside and the settings start from " +
                   "their defaults, but " + error.what();
            return std::move(*text);
        }
        // A failure of the system's, not a mistake of the user's.
        throw error.again(
            FileError::Kind::Failed,
            std::string(refused.what()) +
                "; it could not be set aside, and is left as it was: " + error.what());
    }
    // Without a kept file the second parse succeeded: nothing was set aside, so nothing is noted.
    if (kept) {
        note = std::string(refused.what()) + "; it is kept as " + files::textOf(*kept) +
               ", and the settings start from their defaults";
    }
    return std::move(*text);
}

void SavedSettings::noteLinesOf(const SettingsText& text) {
    linesRead_.clear();
    for (const auto& [name, value] : text.values()) {
        linesRead_[name] = text.lineOf(name);
    }
}

int SavedSettings::lineOf(std::string_view name) const {
    const auto found = linesRead_.find(name);
    return found == linesRead_.end() ? 0 : found->second;
}

std::optional<std::string> SavedSettings::valueOf(std::string_view name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::string> SavedSettings::store(const std::string& name, const std::string& value) {
    values_.insert_or_assign(name, value);
    // A new value gets a fresh chance, even if the last one was refused for its size.
    refused_.erase(name);
    if (!saves_) {
        return {};
    }
    // There is one entry for a name: "1" and then "2" set while the lock is held leave only "2" to
    // save.
    pending_.insert_or_assign(name, value);
    try {
        return save();
    } catch (const FileError& error) {
        if (error.kind() == FileError::Kind::TooLarge) {
            // Never saved, so that the file stays one the next start reads; said at the end too.
            refused_.insert_or_assign(name, value);
            pending_.erase(name);
        }
        throw;
    }
}

std::map<std::string, std::string, std::less<>> SavedSettings::notSaved() const {
    auto values = refused_;
    for (const auto& [name, value] : pending_) {
        values.insert_or_assign(name, value);
    }
    return values;
}

std::vector<std::string> SavedSettings::savePending() {
    return saves_ && !pending_.empty() ? save() : std::vector<std::string>{};
}

FileError SavedSettings::notASettingsFile(const std::string& why) const {
    return FileError(FileError::Kind::Refused, file(),
                     files::textOf(file()) + ": " + why + ", not a settings file", why);
}

SettingsText SavedSettings::parse(const std::string& bytes) const {
    auto decoded = decodeText(bytes);
    if (!decoded) {
        throw notASettingsFile("begins as UTF-16 but holds half a character pair");
    }
    // Searched after decoding, because plain text in UTF-16 has zero bytes of its own: "a" is the
    // bytes 61 and 00. Only a real NUL character is refused.
    if (decoded->utf8.find('\0') != std::string::npos) {
        throw notASettingsFile("holds NUL bytes");
    }
    return SettingsText(std::move(*decoded));
}

std::vector<std::string> SavedSettings::overruledBy(const SettingsText& text) const {
    std::vector<std::string> notes;
    const auto now = text.values();
    for (const auto& [name, value] : pending_) {
        const auto there = now.find(name);
        const auto known = fileValues_.find(name);
        // Say "1" was read and "2" is set here. If the file now holds "3", a note is given; if
        // still "1", nothing changed there; if "2", both agree and no note is needed. A name added
        // there since counts as changed.
        const bool changedThere =
            there != now.end() && (known == fileValues_.end() || known->second != there->second);
        if (changedThere && there->second != value) {
            notes.push_back(files::textOf(file()) + ":" + std::to_string(text.lineOf(name)) + ": " +
                            name + " was set to " + quoteSettingValue(there->second) +
                            " there since this program read it, and is replaced by " +
                            quoteSettingValue(value) + " as set here");
        }
    }
    return notes;
}

std::vector<std::string> SavedSettings::save() {
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> notes;
    std::vector<std::string> overruled;
    try {
        // The pending values go into the text the file has now, not the one read earlier, so lines
        // others wrote meanwhile are kept. overruledBy() must run before the loop, or it would
        // compare the pending values with themselves.
        const auto outcome = shared_.change([&](const std::optional<std::string>& now) {
            SettingsText text = parse(now.value_or(""));
            overruled = overruledBy(text);
            for (const auto& [name, value] : pending_) {
                text.set(name, value);
            }
            values = text.values();
            noteLinesOf(text);
            return SharedFile::Change{text.text(), false};
        });
        notes = outcome.notes;
    } catch (const FileError& error) {
        if (error.kind() == FileError::Kind::ReadOnly) {
            // Made read-only since the start: the changes wait, and are saved once it may be
            // written again; said once, as it becomes so.
            const bool saidBefore = whyNotSaved_ == error.what();
            whyNotSaved_ = error.what();
            return saidBefore ? std::vector<std::string>{} : std::vector<std::string>{error.what()};
        }
        // NotFlushed goes on as a success, since the new text is already in the file; thrown, it
        // would leave saved changes pending.
        if (error.kind() != FileError::Kind::NotFlushed) {
            whyNotSaved_ = error.what();
            throw;
        }
        notes.push_back(std::string(error.what()) +
                        " (the change is in the file; a power cut now may undo it)");
    }
    whyNotSaved_.clear();
    notes.insert(notes.end(), overruled.begin(), overruled.end());
    // Must come before fileValues_ and pending_ are replaced: the first is what it compares with,
    // the second keeps this program's own changes out of the news.
    noteChangesElsewhere(values);
    values_ = values;
    fileValues_ = std::move(values);
    pending_.clear();
    stampSeen_ = files::stampOf(realFile());
    return notes;
}

void SavedSettings::noteChangesElsewhere(
    const std::map<std::string, std::string, std::less<>>& now) {
    // In the order of the names, those changed or added and those taken out alike.
    std::map<std::string, std::optional<std::string>> changed;
    for (const auto& [name, value] : now) {
        const auto known = fileValues_.find(name);
        // A pending name is passed over, as the value set here is to replace the one there. If
        // alpha "1" and beta "1" were known and the file now has alpha "2" and gamma "5", the news
        // is alpha "2", beta without a value and gamma "5".
        if (!pending_.contains(name) && (known == fileValues_.end() || known->second != value)) {
            changed.emplace(name, value);
        }
    }
    for (const auto& [name, value] : fileValues_) {
        if (!pending_.contains(name) && !now.contains(name)) {
            changed.emplace(name, std::nullopt);
        }
    }
    news_.insert(news_.end(), changed.begin(), changed.end());
}

std::vector<SavedSettings::Change> SavedSettings::changesMadeElsewhere() {
    // The stamp is taken before the read, so a write that falls between the two shows as a new
    // stamp at the next look.
    if (const auto stamp = files::stampOf(realFile()); stamp != stampSeen_) {
        const auto bytes = shared_.readUnlessBeingWritten();
        if (!bytes) {
            return std::exchange(news_, {}); // looked at again once it is written whole
        }
        // A missing file reads as empty text, so the names it held count as taken out. If parse()
        // throws, stampSeen_ stays old and the next look reads again.
        const SettingsText text = parse(bytes->value_or(""));
        const auto now = text.values();
        noteLinesOf(text);
        stampSeen_ = stamp;
        noteChangesElsewhere(now);
        // Only names the file used to hold are erased; a value that was set here and never was in
        // the file stays.
        for (const auto& [name, value] : fileValues_) {
            if (!pending_.contains(name) && !now.contains(name)) {
                values_.erase(name);
            }
        }
        for (const auto& [name, value] : now) {
            if (!pending_.contains(name)) {
                values_.insert_or_assign(name, value);
            }
        }
        fileValues_ = now;
    }
    // Reached with an unchanged stamp too, since save() may have found changes made by others.
    return std::exchange(news_, {});
}

} // namespace sim
