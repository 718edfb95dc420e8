// quillmere-host: loads the Quillmere module into a simulated host and plays the game at it.
#include "CommandLine.h"
#include "Commands.h"
#include "Printable.h"

#include "host/PluginModule.h"
#include "host/Scenario.h"
#include "sdk/SavedConfiguration.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

using namespace workbench;

// Runs the chosen command and returns its exit status. Without QUILLMERE_GUI, the Gui case leaves
// the switch and ends as kBadInput.
int dispatch(const Options& options) {
    switch (options.command) {
    case Options::Command::Run:
        return run(options);
    case Options::Command::Shell:
        return shell(options);
    case Options::Command::Info:
        return info(options);
    case Options::Command::Gui:
#if defined(QUILLMERE_GUI)
        return gui(options);
#else
        break;
#endif
    }
    return kBadInput;
}

// The message is escaped, so a line break inside it shows as \x0a and the error stays on one line.
void sayError(const char* what) {
    std::fprintf(stderr, "quillmere-host: %s\n", printable(what).c_str());
}

// What went to standard output must have reached it: a full disk or a closed pipe is a failure.
int checkOutput(int status) {
    // The C++ stream is flushed before the C one, since its text may pass through stdout's buffer.
    // The error flags also catch writes that failed earlier.
    std::cout.flush();
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout) {
        std::fprintf(stderr, "quillmere-host: write error on standard output: %s\n",
                     std::strerror(errno));
        // A command that already failed keeps its own status; only a success is turned into a
        // failure.
        return status == kDone ? kModuleFailed : status;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    int status = kDone;
    // Without options nothing is dispatched, and status goes to checkOutput as it stands.
    const auto options = readCommandLine(argc, argv, status);
    if (options) {
        try {
            status = dispatch(*options);
        } catch (const sim::ScenarioError& error) {
            std::fprintf(stderr, "%s\n", printable(error.what()).c_str());
            status = kBadInput;
        } catch (const InputError& error) {
            sayError(error.what());
            status = kBadInput;
        } catch (const sim::ConfigurationRefused& error) {
            sayError(error.what());
            status = kBadInput;
        } catch (const std::exception& error) {
            // The handlers above name the errors that count as bad input; any other standard
            // exception ends here as kModuleFailed. This one must stay last, or it would take
            // those derived from std::exception.
            sayError(error.what());
            status = kModuleFailed;
        }
    }
    // Reached after a caught error too, so output written before the failure is still flushed and
    // checked.
    return checkOutput(status);
}
