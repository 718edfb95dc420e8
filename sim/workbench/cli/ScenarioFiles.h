#pragma once

#include "host/Scenario.h"

#include <filesystem>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace workbench {

// The scenario files a command takes after its options.
void addScenarioFilesArgument(CLI::App& command, std::vector<std::string>& files, const char* help);

// The most a scenario file, or standard input, may hold.
constexpr std::size_t kLargestScenario = std::size_t{64} << 20;

// Reads and checks every file ("-" is standard input) before anything is played. Throws
// InputError for a file that cannot be read, a device other than a terminal, or one larger than
// kLargestScenario, and sim::ScenarioError at the first line that is not understood (or longer
// than the language takes).
struct ScenarioFile {
    std::string name;
    std::vector<sim::Instruction> instructions;
};
std::vector<ScenarioFile> readScenarioFiles(const std::vector<std::string>& files);
// How many expect lines the file holds: what it checks beside a timeline kept with it.
std::size_t expectationsIn(const ScenarioFile& scenario);
// One file ("-": standard input), read and checked as readScenarioFiles does.
ScenarioFile readScenarioFile(const std::string& name);

// A file that goes with a scenario ("-": standard input) as text, read as scenario files are.
std::string readTextFile(const std::string& name);

// The files' paths, for comparing them with the files written.
std::vector<std::filesystem::path> scenarioFilePaths(const std::vector<std::string>& files);

} // namespace workbench
