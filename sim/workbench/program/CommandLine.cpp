#include "CommandLine.h"
#include "ProgramIdentity.h"
#include "ProgramName.h"

#include "ExitStatus.h"
#include "ProgramText.h"
#include "TerminalWidth.h"
#include "TextWrap.h"

#include "sdk/NearestNames.h"
#include "store/files/SystemFiles.h"
#include "store/files/Utf8Path.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace workbench {
namespace {

// Every name an option of the command goes by, "--config" and "-h" alike.
std::vector<std::string> optionNames(const CLI::App& command) {
    std::vector<std::string> names{"--help"};
    for (const auto* option : command.get_options()) {
        for (const auto& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
        for (const auto& name : option->get_snames()) {
            names.push_back("-" + name);
        }
    }
    return names;
}

// "unknown option --confg; did you mean --config?"
std::string unknownOption(const CLI::App& command, const std::string& word) {
    const auto name = word.substr(0, word.find('='));
    return "unknown option " + word + sim::didYouMean(name, optionNames(command));
}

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

// The library's message, as the tool's other messages begin: in lower case.
std::string inOwnWords(const CLI::ParseError& error) {
    std::string what = error.what();
    if (!what.empty()) {
        what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    }
    return what;
}

// The command's name, if the first word names one; what is wrong with it otherwise.
std::optional<std::string> unknownCommand(CLI::App& app, int argc, char** argv) {
    if (argc < 2) {
        std::string names;
        for (const auto* command : app.get_subcommands([](CLI::App*) { return true; })) {
            names += (names.empty() ? "" : ", ") + command->get_name();
        }
        return "a command is needed: " + names;
    }
    const std::string word = argv[1];
    if (word.starts_with("-")) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto* command : app.get_subcommands([](CLI::App*) { return true; })) {
        names.push_back(command->get_name());
    }
    if (std::find(names.begin(), names.end(), word) != names.end()) {
        return std::nullopt;
    }
    const auto path = sim::files::pathOf(word);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        return "\"" + word + "\" is a file, not a command: play it with " +
               std::string(kProgramName) + " run FILE, or open the window on it with " +
               app.get_name() + " gui FILE";
    }
    if (std::filesystem::is_directory(path, error)) {
        return "\"" + word +
               "\" is a folder, not a command or a scenario file: give the scenario "
               "files in it, or play them all as tests with " +
               std::string(kProgramName) + " test FOLDER";
    }
    if (sim::files::isDeviceName(path) || std::filesystem::is_character_file(path, error) ||
        std::filesystem::is_block_file(path, error)) {
        return "\"" + word + "\" names a device, not a command";
    }
    return "unknown command \"" + word + "\"" + sim::didYouMean(word, names);
}

// What the library let through, said in the tool's words: a word it did not take, or an option
// given more than once.
std::optional<std::string> leftOver(const CLI::App& command) {
    for (const auto& extra : command.remaining()) {
        if (extra == "--") {
            continue; // the end of the options, which the library keeps among the extras
        }
        return extra.starts_with("-") ? unknownOption(command, extra)
                                      : "unexpected argument " + extra;
    }
    for (const auto* option : command.get_options()) {
        if (!option->get_positional() && option->count() > 1) {
            return option->get_name() + " given " +
                   (option->count() == 2 ? std::string("twice")
                                         : std::to_string(option->count()) + " times");
        }
    }
    return std::nullopt;
}

void sayUsageError(const std::string& what, const std::string& where) {
    sayOnStandardError(what + " (see " + where + " --help)");
}

} // namespace

void describeProgram(CLI::App& app, const std::string& command) {
    app.description("Loads the Quillmere module into a simulated host and plays the game at it.");
    app.name(command);
    app.set_version_flag("-V,--version", command + " " + QUILLMERE_VERSION);
    app.require_subcommand(1);
    // Options are the GNU forms on every system: an argument that starts with / is a path.
    app.allow_windows_style_options(false);
    // Words the library does not take and options given twice are judged after parsing, by
    // the tool itself (leftOver): the commands added from now on take these defaults.
    app.allow_extras();
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.footer("Exit status: 0 done, 1 the module or the host failed (or the output could not be "
               "written, or a scenario's expectation was not met), 2 bad usage or bad input.\n"
               "The lines of scenario files: " +
               command + " help; on one: " + command + " help WORD; topics: " + command +
               " help playlists, click or console." + std::string(startedFromExplorerHelp()));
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
        sayUsageError(unknownOption(app, *option), app.get_name());
        return kBadInput;
    }
    if (const auto option = emptyAfterEquals(argc, argv)) {
        std::string where = app.get_name();
        if (argc > 1 && argv[1][0] != '-') {
            where += std::string(" ") + argv[1];
        }
        sayUsageError(*option + ": the file name is empty", where);
        return kBadInput;
    }
    if (const auto why = unknownCommand(app, argc, argv)) {
        sayUsageError(*why, app.get_name());
        return kBadInput;
    }
    std::string where = app.get_name();
    try {
        app.parse(argc, argv);
        for (const auto* command : app.get_subcommands()) {
            where += " " + command->get_name();
            if (const auto why = leftOver(*command)) {
                sayUsageError(*why, where);
                return kBadInput;
            }
        }
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) { // --help or --version
            std::ostringstream said;
            app.exit(error, said);
            Utf8Console::showToRead(wrapHangingLines(said.str(), helpColumns()));
            return kDone;
        }
        for (const auto* command : app.get_subcommands()) {
            where += " " + command->get_name();
        }
        sayUsageError(inOwnWords(error), where);
        return kBadInput;
    }
}

} // namespace workbench
