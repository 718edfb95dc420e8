#pragma once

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
class BRENWICKE_SDK_API ConfigurationRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The host's saved console variables: one file, one variable a line, the name, one space and
// the value in double quotes (a quote or backslash in the value escaped with a backslash).
//
// Every change rewrites the whole file through a new file renamed over the old one, so a crash
// leaves either the old file or the new, never half of one. A damaged file is not overwritten:
// its good lines still apply, each bad line gives a warning naming the file and line, and the
// file is kept beside the new one as FILE.damaged (FILE.damaged.2, ... if that is taken).
//
// Nothing that is not a settings file is ever replaced: the file must be a regular file or not
// exist yet in a folder that does. A symbolic link is followed, and its target is the file
// rewritten. Anything else is refused before a byte is written (see ConfigurationRefused).
class BRENWICKE_SDK_API SavedConfiguration {
public:
    // Reads the file if it exists; a missing file is an empty configuration. Throws
    // ConfigurationRefused for a device, pipe, socket or folder, a file that cannot be read, a
    // missing folder, or a file that is plainly something else (NUL bytes, or not one line
    // that reads as a setting); the file is then left exactly as it was.
    explicit SavedConfiguration(std::filesystem::path file);

    // The file as given, and the regular file behind it that is read and rewritten.
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& target() const { return target_; }
    std::optional<std::string> valueOf(std::string_view name) const;
    // Records the value and rewrites the file. Throws std::runtime_error if it cannot.
    void store(const std::string& name, const std::string& value);

    // What was wrong with the file when it was read, one line each ("FILE:LINE: ...").
    const std::vector<std::string>& warnings() const { return warnings_; }

    // One line of the file: the name and value, or nothing with `error` saying why.
    static std::optional<std::pair<std::string, std::string>> readLine(std::string_view line,
                                                                       std::string& error);
    static std::string writeLine(const std::string& name, const std::string& value);

private:
    void read();
    void keepDamagedFile();
    void write() const;

    std::filesystem::path file_;
    std::filesystem::path target_;
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> warnings_;
};

} // namespace sim
