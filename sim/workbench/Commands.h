#pragma once

#include "Options.h"

#include <stdexcept>
#include <string>

namespace workbench {

// Exit statuses: 0 done, 1 the module or the host failed (an output that could not be written,
// settings that could not be saved), 2 the command line or the input was not understood.
enum ExitStatus : int { kDone = 0, kModuleFailed = 1, kBadInput = 2 };

// Input that cannot be used, said in one line: a file that cannot be read, for instance.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The commands. Each returns its exit status; what stops one is thrown (InputError,
// sim::ScenarioError, sim::ConfigurationRefused, sim::ModuleError) and said by main.
int run(const Options& options);
int shell(const Options& options);
int info(const Options& options);
#if defined(QUILLMERE_GUI)
int gui(const Options& options);
#endif

#if defined(_WIN32)
// Prints the string table of a DLL's version resource, as Windows reads it.
void printVersionResource(const std::string& path);
#endif

// The built-in scenario that `run` plays when given no file.
extern const char* const kDemoScenario;

} // namespace workbench
