#include "SavedConfiguration.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sim {
namespace {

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

SavedConfiguration::SavedConfiguration(std::filesystem::path file) : file_(std::move(file)) {
    read();
}

std::optional<std::string> SavedConfiguration::valueOf(std::string_view name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void SavedConfiguration::store(const std::string& name, const std::string& value) {
    values_.insert_or_assign(name, value);
    write();
}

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
            ++i;
        }
        value += line[i];
    }
    error = "the value's closing quote is missing";
    return std::nullopt;
}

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
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line == "\r") {
            continue;
        }
        std::string error;
        if (auto entry = readLine(line, error)) {
            values_.insert_or_assign(std::move(entry->first), std::move(entry->second));
        } else {
            warnings_.push_back(file_.string() + ":" + std::to_string(number) + ": " + error +
                                "; the line is left out");
        }
    }
    in.close();
    if (!warnings_.empty()) {
        keepDamagedFile();
        write();
    }
}

void SavedConfiguration::keepDamagedFile() {
    auto kept = file_;
    kept += ".damaged";
    for (int n = 2; std::filesystem::exists(kept); ++n) {
        kept = file_;
        kept += ".damaged." + std::to_string(n);
    }
    std::filesystem::rename(file_, kept);
    warnings_.push_back(file_.string() + ": the damaged file is kept as " + kept.string());
}

void SavedConfiguration::write() const {
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path());
    }
    auto fresh = file_;
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        for (const auto& [name, value] : values_) {
            out << writeLine(name, value) << '\n';
        }
        out.flush();
        if (!out) {
            throw std::runtime_error("cannot write " + fresh.string());
        }
    }
    std::filesystem::rename(fresh, file_);
}

} // namespace sim
