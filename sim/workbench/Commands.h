#pragma once

#include <string>
#include <vector>

namespace workbench {

// Exit statuses: 0 done, 1 the module could not be used, 2 the command line or a scenario was
// not understood.
enum ExitStatus : int { kDone = 0, kModuleFailed = 1, kBadInput = 2 };

// The commands, given the arguments after their name.
int run(const std::vector<std::string>& arguments);
int shell(const std::vector<std::string>& arguments);
int info(const std::vector<std::string>& arguments);
#if defined(QUILLMERE_GUI)
int gui(const std::vector<std::string>& arguments);
#endif

#if defined(_WIN32)
// Prints the string table of a DLL's version resource, as Windows reads it.
void printVersionResource(const std::string& path);
#endif

// The built-in scenario that `run` plays when given no file.
extern const char* const kDemoScenario;

} // namespace workbench
