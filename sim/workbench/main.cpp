// quillmere-host: loads the Quillmere module into a simulated host and plays the game at it.
#include "Commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    R"(usage: quillmere-host run [--module PATH] [--config PATH] [--keep-timers] [FILE...]
       quillmere-host shell [--module PATH] [--config PATH] [--keep-timers]
       quillmere-host gui [--module PATH] [--config PATH] [--keep-timers] [--screenshot FILE.png]
                          [FILE...]
       quillmere-host info [--module PATH]

run    plays scenario files ("-" reads standard input), or the built-in demo when given none,
       and prints the timeline of what happened. Settings start from their defaults.
shell  the same lines typed at a prompt, with line editing, history and completion; settings
       are saved between runs in the user's configuration folder.
gui    the settings page in a real window, the timeline as a console, and controls for the
       game (Linux), after playing the scenario files given; --screenshot draws the window
       once, writes it as a PNG and exits.
info   prints what the module declares in its entry record.

--module PATH   load this build of the module instead of the one beside the program
--config PATH   keep the saved settings in this file
--keep-timers   keep the plugin's pending timers when it is unloaded, as some hosts do
)";

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h" ||
        arguments[0] == "help") {
        std::fputs(kUsage, arguments.empty() ? stderr : stdout);
        return arguments.empty() ? workbench::kBadInput : workbench::kDone;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (arguments[0] == "run") {
        return workbench::run(rest);
    }
    if (arguments[0] == "shell") {
        return workbench::shell(rest);
    }
#if defined(QUILLMERE_GUI)
    if (arguments[0] == "gui") {
        return workbench::gui(rest);
    }
#endif
    if (arguments[0] == "info") {
        return workbench::info(rest);
    }
    std::fprintf(stderr, "quillmere-host: unknown command \"%s\"\n\n%s", arguments[0].c_str(),
                 kUsage);
    return workbench::kBadInput;
}
