/*
 * Loads a settings file into a map and writes the map back on each change. The constructor follows
 * links to the real file, refuses what cannot be a settings file and then reads it line by line
 * through readLine(). If a line is bad, the file is first moved aside and a fresh one is written
 * from the good lines. Later, store() updates the map and rewrites the file from it, so the map is
 * what the next write saves.
 */
#include "SavedConfiguration.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sim {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuse(const fs::path& file, const std::string& why) {
    throw ConfigurationRefused(file.string() + ": " + why);
}

// The file a path names once symbolic links are followed; a link to a file that does not exist
// yet names that file.
fs::path followLinks(const fs::path& file) {
    fs::path path = file;
    // symlink_status looks at the link itself; status would follow it and never report a link. The
    // limit of 40 ends a loop of links that point at each other.
    for (int hops = 0; fs::is_symlink(fs::symlink_status(path)); ++hops) {
        if (hops == 40) {
            refuse(file, "too many levels of symbolic links");
        }
        const fs::path link = fs::read_symlink(path);
        // A relative link counts from the folder that holds it, not from the working folder:
        // /a/link to b/c gives /a/b/c.
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

const char* kindOf(fs::file_type type) {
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
    default:
        return "not a regular file";
    }
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// Control characters other than tab have no place in a text file of settings.
bool isJunk(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

} // namespace

// target_ is worked out from file_, so file_ must stay declared before it in the class.
SavedConfiguration::SavedConfiguration(std::filesystem::path file)
    : file_(std::move(file)), target_(followLinks(file_)) {
    std::error_code error;
    const auto type = fs::status(target_, error).type();
    // Tested before the error code, since a missing file may set that too and is no reason to
    // refuse.
    if (type == fs::file_type::not_found) {
        // A bare file name has no parent path, so its folder is the working folder.
        const fs::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
        const auto folderType = fs::status(folder, error).type();
        if (folderType == fs::file_type::not_found) {
            refuse(file_, "its folder " + folder.string() + " does not exist");
        }
        if (folderType != fs::file_type::directory) {
            refuse(file_, folder.string() + " is not a folder");
        }
        // Nothing is created yet; the file first appears when store() is called.
        return;
    }
    if (error) {
        refuse(file_, error.message());
    }
    if (type != fs::file_type::regular) {
        refuse(file_, std::string("is ") + kindOf(type) + ", not a settings file");
    }
    read();
}

std::optional<std::string> SavedConfiguration::valueOf(std::string_view name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The map changes first because write() saves from it. If the write throws, the new value stays in
// memory and goes out with the next store that succeeds.
void SavedConfiguration::store(const std::string& name, const std::string& value) {
    values_.insert_or_assign(name, value);
    write();
}

// Reads the name, then exactly a space and a quote, then the value up to a closing quote that must
// end the line. For example, the line motd "say \"hi\"" gives the name motd and the value say
// "hi". A trailing carriage return is dropped first, so files with Windows line ends read the
// same.
std::optional<std::pair<std::string, std::string>>
SavedConfiguration::readLine(std::string_view line, std::string& error) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::size_t i = 0;
    while (i < line.size() && isNameCharacter(line[i])) {
        ++i;
    }
    std::string name(line.substr(0, i));
    if (name.empty()) {
        error = "a line must start with a variable's name";
        return std::nullopt;
    }
    // A line that ends right after the name gives a shorter piece here, which fails the comparison
    // too.
    if (line.substr(i, 2) != " \"") {
        error = "the name must be followed by one space and a value in double quotes";
        return std::nullopt;
    }
    std::string value;
    for (i += 2; i < line.size(); ++i) {
        const char c = line[i];
        if (isJunk(c)) {
            error = "a control character in the value";
            return std::nullopt;
        }
        // Escaped quotes do not get here, as the backslash branch below steps over them; this one
        // closes the value.
        if (c == '"') {
            if (i + 1 != line.size()) {
                error = "something after the closing quote";
                return std::nullopt;
            }
            return std::make_pair(std::move(name), std::move(value));
        }
        if (c == '\\') {
            if (i + 1 == line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                error = "a backslash must escape a quote or a backslash";
                return std::nullopt;
            }
            // Steps onto the escaped character, so that the line below adds it without its
            // backslash.
            ++i;
        }
        value += line[i];
    }
    error = "the value's closing quote is missing";
    return std::nullopt;
}

// The reverse of readLine(): the value a"b becomes "a\"b" after the name and a space.
std::string SavedConfiguration::writeLine(const std::string& name, const std::string& value) {
    std::string line = name + " \"";
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            line += '\\';
        }
        line += c;
    }
    return line + "\"";
}

void SavedConfiguration::read() {
    std::ostringstream whole;
    {
        // Closed before anything else: Windows renames no file that is open.
        std::ifstream in(target_, std::ios::binary);
        if (!in || !(whole << in.rdbuf())) {
            // An empty file reads nothing, which the stream also calls a failure.
            if (in && fs::file_size(target_) == 0) {
                return;
            }
            refuse(file_, std::string("cannot be read: ") + std::strerror(errno));
        }
    }
    const std::string text = std::move(whole).str();
    // Checked on the whole text before any line is read, so a binary file is refused and not
    // treated as a damaged settings file.
    if (text.find('\0') != std::string::npos) {
        refuse(file_, "holds NUL bytes, not a settings file");
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool anyLine = false;
    while (std::getline(lines, line)) {
        ++number;
        // Blank lines are passed over without a warning, but have been counted, so the numbers in
        // warnings match the file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        anyLine = true;
        std::string error;
        if (auto entry = readLine(line, error)) {
            // If a name appears twice, the later line wins.
            values_.insert_or_assign(std::move(entry->first), std::move(entry->second));
        } else {
            warnings_.push_back(file_.string() + ":" + std::to_string(number) + ": " + error +
                                "; the line is left out");
        }
    }
    // Comes before the repair below, so a file refused here has not been moved or rewritten. A
    // file of blank lines alone passes as an empty configuration.
    if (anyLine && values_.empty()) {
        refuse(file_, "not one line reads as a setting, not a settings file");
    }
    if (!warnings_.empty()) {
        // The damaged file must be moved away before the write, which would otherwise replace it.
        keepDamagedFile();
        write();
    }
}

void SavedConfiguration::keepDamagedFile() {
    auto kept = target_;
    kept += ".damaged";
    // Checks the name itself, so even a link that leads nowhere counts as taken. The names tried
    // are .damaged, .damaged.2, .damaged.3 and so on.
    for (int n = 2; fs::exists(fs::symlink_status(kept)); ++n) {
        kept = target_;
        kept += ".damaged." + std::to_string(n);
    }
    fs::rename(target_, kept);
    warnings_.push_back(file_.string() + ": the damaged file is kept as " + kept.string());
}

void SavedConfiguration::write() const {
    // The new file stands in the target's own folder, so the rename does not have to cross file
    // systems.
    auto fresh = target_;
    fresh += ".new";
    std::error_code error;
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw std::runtime_error("cannot write " + fresh.string() + ": " +
                                     std::strerror(errno));
        }
        for (const auto& [name, value] : values_) {
            out << writeLine(name, value) << '\n';
        }
        // Pushes out buffered text now, so that a full disk shows while the old file is still
        // untouched.
        out.flush();
        if (!out) {
            // Kept at once, because closing and removing the file may change errno.
            const int reason = errno;
            out.close();
            fs::remove(fresh, error);
            throw std::runtime_error("cannot write " + fresh.string() + ": " +
                                     std::strerror(reason));
        }
    }
    // The new file keeps the old one's permissions: a private file stays private.
    const auto old = fs::status(target_, error);
    if (!error) {
        fs::permissions(fresh, old.permissions(), error);
    }
    fs::rename(fresh, target_, error);
    if (error) {
        // The message is taken before the removal reuses the same error code.
        const std::string why = error.message();
        fs::remove(fresh, error);
        throw std::runtime_error("cannot replace " + target_.string() + ": " + why);
    }
}

} // namespace sim
