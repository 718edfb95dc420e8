#include "CommandLine.h"

#include "ExitStatus.h"
#include "Printable.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <regex>
#include <string_view>

namespace workbench {
namespace {

constexpr std::string_view kProgram = "quillmere-host";

// The first of the words before the command that is not an option the program knows, if any:
// the library would only say that a command is missing.
std::optional<std::string> unknownLeadingOption(CLI::App& app, int argc, char** argv) {
    for (int i = 1; i < argc && argv[i][0] == '-'; ++i) {
        const std::string word = argv[i];
        if (word == "--") {
            break;
        }
        const auto name = word.substr(0, word.find('='));
        if (!app.get_option_no_throw(name) && name != "-h" && name != "--help") {
            return word;
        }
    }
    return std::nullopt;
}

// The library's message in the tool's own words.
std::string inOwnWords(const CLI::ParseError& error, int argc, char** argv) {
    std::string what = error.what();
    std::smatch match;
    // "--config: At Most 1 required but received 2"
    static const std::regex kRepeated(R"(^(\S+): At Most 1 required but received (\d+)$)");
    if (std::regex_match(what, match, kRepeated)) {
        return match[1].str() + " given " + (match[2] == "2" ? "twice" : match[2].str() + " times");
    }
    // "The following argument was not expected: --bogus"
    static const std::regex kExtra(
        R"(^The following arguments? (?:was|were) not expected: (\S+).*$)");
    if (std::regex_match(what, match, kExtra)) {
        const std::string extra = match[1].str();
        return (extra.starts_with("-") ? "unknown option " : "unexpected argument ") + extra;
    }
    if (argc > 1 && argv[1][0] != '-' && dynamic_cast<const CLI::RequiredError*>(&error) &&
        std::string_view(what).find("subcommand") != std::string_view::npos) {
        return std::string("unknown command \"") + argv[1] + "\"";
    }
    if (!what.empty()) {
        what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    }
    return what;
}

void sayUsageError(const std::string& what, const std::string& where) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", std::string(kProgram).c_str(),
                 printable(what).c_str(), where.c_str());
}

} // namespace

void describeProgram(CLI::App& app) {
    app.description("Loads the Quillmere module into a simulated host and plays the game at it.");
    app.name(std::string(kProgram));
    app.set_version_flag("-V,--version", std::string(kProgram) + " " + QUILLMERE_VERSION);
    app.require_subcommand(1);
    // Options are the GNU forms on every system: an argument that starts with / is a path.
    app.allow_windows_style_options(false);
    app.footer("Exit status: 0 done, 1 the module or the host failed (or the output could not be "
               "written), 2 bad usage or bad input.");
}

// The first option written with = and nothing after it, if any: the library would take the
// next argument as its value, a scenario file as the settings file.
std::optional<std::string> emptyAfterEquals(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") {
            break;
        }
        if (word.starts_with("--") && word.size() > 3 && word.ends_with('=')) {
            return std::string(word.substr(0, word.size() - 1));
        }
    }
    return std::nullopt;
}

std::optional<int> readCommandLine(CLI::App& app, int argc, char** argv) {
    if (const auto option = unknownLeadingOption(app, argc, argv)) {
        sayUsageError("unknown option " + *option, std::string(kProgram));
        return kBadInput;
    }
    if (const auto option = emptyAfterEquals(argc, argv)) {
        std::string where(kProgram);
        if (argc > 1 && argv[1][0] != '-') {
            where += std::string(" ") + argv[1];
        }
        sayUsageError(*option + ": the file name is empty", where);
        return kBadInput;
    }
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            app.exit(error); // --help or --version, on standard output
            return kDone;
        }
        std::string where(kProgram);
        for (const auto* command : app.get_subcommands()) {
            where += " " + command->get_name();
        }
        sayUsageError(inOwnWords(error, argc, argv), where);
        return kBadInput;
    }
}

} // namespace workbench
