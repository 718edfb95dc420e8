#include "CommandLine.h"

#include "Commands.h"
#include "Printable.h"

#include "host/ProgramLocation.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>

namespace workbench {
namespace {

// What every command that loads the module takes.
void addModuleOption(CLI::App& command, Options& options) {
    command
        .add_option("--module", options.modulePath,
                    "load this build of the module instead of the one beside the program")
        ->type_name("PATH");
}

void addHostOptions(CLI::App& command, Options& options, const char* configHelp) {
    addModuleOption(command, options);
    command.add_option("--config", options.config, configHelp)->type_name("PATH");
    command.add_flag("--keep-timers", options.keepTimers,
                     "keep the plugin's pending timers when it is unloaded, as some hosts do");
}

void addFiles(CLI::App& command, Options& options, const char* help) {
    command.add_option("files", options.files, help)->type_name("FILE");
}

#if defined(QUILLMERE_GUI)
// The screenshot's format comes from its name, so that the name never lies about the content.
std::string checkScreenshotName(const std::string& name) {
    const auto extension = std::filesystem::path(name).extension().string();
    for (const char* known : {".png", ".PNG", ".jpg", ".JPG", ".jpeg", ".JPEG"}) {
        if (extension == known) {
            return {};
        }
    }
    return "the screenshot's name must end in .png, .jpg or .jpeg";
}
#endif

} // namespace

std::optional<Options> readCommandLine(int argc, char** argv, int& exitStatus) {
    Options options;
    CLI::App app("Loads the Quillmere module into a simulated host and plays the game at it.",
                 "quillmere-host");
    app.set_version_flag("-V,--version", QUILLMERE_VERSION);
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 the module or the host failed (or the output could not be "
               "written), 2 bad usage or bad input.");

    auto* run = app.add_subcommand(
        "run", "play scenario files, or the built-in demo when given none, and print the "
               "timeline; settings start from their defaults");
    addHostOptions(*run, options, "start from the settings saved in this file, and save changes");
    addFiles(*run, options, "scenario files (\"-\" reads standard input)");

    auto* shell = app.add_subcommand(
        "shell", "type scenario lines at a prompt, with line editing, history and completion");
    addHostOptions(*shell, options,
                   "keep the settings in this file instead of the user's configuration folder");

#if defined(QUILLMERE_GUI)
    auto* gui = app.add_subcommand(
        "gui", "the settings page, the timeline and the game's controls in a window, after "
               "playing the scenario files given");
    addHostOptions(*gui, options,
                   "keep the settings in this file instead of the user's configuration folder");
    gui->add_option("--screenshot", options.screenshot,
                    "draw the window once, write it to FILE (PNG or JPEG) and exit")
        ->type_name("FILE")
        ->check(CLI::Validator(checkScreenshotName, "", "IMAGE"));
    gui->add_option("--record", options.record,
                    "keep what is done in the window as scenario lines and write them to FILE "
                    "when the window closes")
        ->type_name("FILE");
    addFiles(*gui, options, "scenario files to play first (\"-\" reads standard input)");
#endif

    auto* info = app.add_subcommand("info", "print what the module declares in its entry record");
    addModuleOption(*info, options);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        exitStatus = error.get_exit_code() == 0 ? kDone : kBadInput;
        if (exitStatus == kDone) {
            app.exit(error); // --help or --version, on standard output
            return std::nullopt;
        }
        std::string where = "quillmere-host";
        for (const auto* command : app.get_subcommands()) {
            where += " " + command->get_name();
        }
        std::string what = error.what();
        if (!what.empty()) {
            what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        }
        if (argc > 1 && argv[1][0] != '-' && app.get_subcommands().empty()) {
            what = std::string("unknown command \"") + argv[1] + "\"";
        }
        std::fprintf(stderr, "quillmere-host: %s (see %s --help)\n", printable(what).c_str(),
                     where.c_str());
        return std::nullopt;
    }
    options.command = *run     ? Options::Command::Run
                      : *shell ? Options::Command::Shell
                      : *info  ? Options::Command::Info
                               : Options::Command::Gui;
    if (options.modulePath.empty()) {
        options.modulePath = sim::besideProgram(QUILLMERE_MODULE_FILE);
    }
    return options;
}

} // namespace workbench
