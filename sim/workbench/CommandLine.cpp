#include "CommandLine.h"

#include "ExitStatus.h"
#include "Printable.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>

namespace workbench {

void describeProgram(CLI::App& app) {
    app.description("Loads the Quillmere module into a simulated host and plays the game at it.");
    app.name("quillmere-host");
    app.set_version_flag("-V,--version", QUILLMERE_VERSION);
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 the module or the host failed (or the output could not be "
               "written), 2 bad usage or bad input.");
}

std::optional<int> readCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            app.exit(error); // --help or --version, on standard output
            return kDone;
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
        return kBadInput;
    }
}

} // namespace workbench
