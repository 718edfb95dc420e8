#include "ScenarioFiles.h"

#include "InputError.h"

#include "sdk/TextEncoding.h"
#include "store/files/SystemFiles.h"
#include "store/files/Utf8Path.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace workbench {
namespace {

// Reads all there is, refusing more than a scenario may hold: memory stays bounded whatever is
// given (a pipe that never ends).
std::string readBounded(std::istream& in, const std::string& name) {
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kLargestScenario) {
            throw InputError("cannot read " + name + ": it holds more than " +
                             std::to_string(kLargestScenario >> 20) +
                             " MiB, the most a scenario may hold");
        }
    }
    if (in.bad()) {
        throw InputError("cannot read " + name + ": " + std::strerror(errno));
    }
    return text;
}

std::string readFile(const std::string& name) {
    const auto path = name == "-" ? std::nullopt : std::optional(sim::files::pathOf(name));
    if (sim::files::isDeviceOtherThanTerminal(path)) {
        throw InputError("cannot read " + name + ": it is a device, not a scenario");
    }
    if (!path) {
        return readBounded(std::cin, name);
    }
    // A folder opens as a stream on some systems and then reads as empty: say what it is.
    std::error_code error;
    if (std::filesystem::is_directory(*path, error)) {
        throw InputError("cannot read " + name +
                         ": it is a folder (name the scenario files in it, "
                         "or test the folder to play them all)");
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        throw InputError("cannot read " + name + ": " + std::strerror(errno));
    }
    return readBounded(file, name);
}

// Whether the bytes look like UTF-16 without its byte-order mark: ASCII letters each beside a NUL.
bool looksLikeUnmarkedUtf16(std::string_view bytes) {
    const auto start = bytes.substr(0, std::min<std::size_t>(bytes.size(), 64) & ~std::size_t{1});
    for (const std::size_t half : {0u, 1u}) {
        bool all = start.size() >= 4;
        for (std::size_t at = half; all && at < start.size(); at += 2) {
            all = start[at] == '\0' && start[at ^ 1] != '\0';
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// The text of a scenario's bytes: UTF-8, with its byte-order mark or without, or UTF-16 with its
// mark (Notepad's "Unicode", PowerShell 5.1's `>`), as settings files are read. Another encoding
// is said by its name.
std::string textOf(const std::string& bytes, const std::string& name) {
    const auto saveAgain = "; save it again as UTF-8, or as UTF-16 with its byte-order mark";
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        throw InputError(name + ": is UTF-32, not read here" + saveAgain);
    }
    if (looksLikeUnmarkedUtf16(bytes)) {
        throw InputError(name + ": is UTF-16 without its byte-order mark, not read here" +
                         saveAgain);
    }
    const auto decoded = sim::decodeText(bytes);
    if (!decoded || !decoded->strayEnd.empty()) {
        throw InputError(name + ": begins as UTF-16 but is cut within a character" + saveAgain);
    }
    // A program or a picture, dropped or named by mistake: one sentence, not a line of its bytes.
    if (decoded->utf8.find('\0') != std::string::npos) {
        throw InputError(name + ": holds NUL bytes, not a scenario (scenario files are text)");
    }
    return decoded->utf8;
}

} // namespace

void addScenarioFilesArgument(CLI::App& command, std::vector<std::string>& files,
                              const char* help) {
    command.add_option("files", files, help)
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::vector<ScenarioFile> readScenarioFiles(const std::vector<std::string>& files) {
    if (std::count(files.begin(), files.end(), "-") > 1) {
        throw InputError("standard input (-) can be read only once");
    }
    std::vector<ScenarioFile> scenarios;
    for (const auto& name : files) {
        scenarios.push_back(readScenarioFile(name));
    }
    return scenarios;
}

std::size_t expectationsIn(const ScenarioFile& scenario) {
    return static_cast<std::size_t>(std::count_if(
        scenario.instructions.begin(), scenario.instructions.end(),
        [](const sim::Instruction& instruction) {
            return std::holds_alternative<sim::instruction::Expect>(instruction.action);
        }));
}

ScenarioFile readScenarioFile(const std::string& name) {
    if (name.empty()) {
        throw InputError("a scenario file's name is empty");
    }
    return {name, sim::readScenario(readTextFile(name), name)};
}

std::string readTextFile(const std::string& name) {
    return textOf(readFile(name), name);
}

std::vector<std::filesystem::path> scenarioFilePaths(const std::vector<std::string>& files) {
    std::vector<std::filesystem::path> paths;
    for (const auto& name : files) {
        paths.push_back(sim::files::pathOf(name));
    }
    return paths;
}

} // namespace workbench
