// quillmere-host check FRAMEWORK: whether Quillmere.dll loads into a player's framework, read
// from the files alone.
#include "Commands.h"
#include "ExitStatus.h"
#include "FileNameOption.h"
#include "HostOptions.h"
#include "InputError.h"
#include "ProgramText.h"
#include "SystemFolders.h"
#include "TerminalWidth.h"
#include "TextWrap.h"

#include "FrameworkSearch.h"
#include "LoadCheck.h"
#include "host/ProgramLocation.h"
#include "store/files/SystemFiles.h"
#include "store/files/Utf8Path.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace workbench {
namespace {

namespace fs = std::filesystem;
using loadcheck::DllFile;

constexpr const char* kPluginDll = "Quillmere.dll";
// The columns of the window the windowed program shows the answer in: it fits 800x600.
constexpr int kWindowColumns = 72;

// The answer as a person reads it: on a terminal or in the window, each line wrapped at blanks,
// its further lines under its start and two further in; elsewhere (a file, a pipe, a script)
// a line each, whole.
std::string laidOut(const std::string& text) {
    const auto columns =
        Utf8Console::outputUnseen() ? std::optional(kWindowColumns) : terminalColumns();
    if (!columns) {
        return text;
    }
    std::string out;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        const std::string_view line(text.data() + start, end - start);
        const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
        const std::string margin(indent, ' ');
        const auto rows = wrapWords(line.substr(indent),
                                    std::max(20, *columns - 1 - static_cast<int>(indent) - 2));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            out += margin + (row == 0 ? "" : "  ") + rows[row] + "\n";
        }
        out += rows.empty() ? "\n" : "";
    }
    return out;
}

// A DLL's file, read whole; what keeps it from being read is said as bad input.
std::optional<DllFile> readDll(const fs::path& path, const std::string& shownName) {
    std::optional<std::string> bytes;
    try {
        bytes = sim::files::readRegularFile(path, loadcheck::kLargestImage);
    } catch (const sim::FileError& error) {
        switch (error.kind()) {
        case sim::FileError::Kind::TooLarge:
            throw InputError(shownName + " is not a DLL that can be read here: it is larger than " +
                             std::to_string(loadcheck::kLargestImage >> 20) +
                             " MiB, far more than a DLL");
        case sim::FileError::Kind::NotAFile:
            throw InputError(shownName + " is not a file");
        default:
            throw InputError("cannot read " + shownName + ": " + error.reason());
        }
    }
    if (!bytes) {
        return std::nullopt;
    }
    try {
        return DllFile{shownName, loadcheck::readPeImage(std::move(*bytes), shownName)};
    } catch (const loadcheck::ImageRefused& refused) {
        throw InputError(refused.what());
    }
}

// The plugin's DLL: the one named, else the one beside the program, as the plugin's zip has it.
DllFile pluginDll(const std::string& modulePath) {
    const std::string path = modulePath.empty() ? sim::besideProgram(kPluginDll) : modulePath;
    auto dll = readDll(sim::files::pathOf(path), modulePath.empty() ? kPluginDll : modulePath);
    if (dll) {
        // Said by its name, as the framework's plugins folder holds it.
        dll->shownName = sim::files::textOf(sim::files::pathOf(path).filename());
        return std::move(*dll);
    }
    if (!modulePath.empty()) {
        throw InputError("cannot read " + modulePath + ": there is no such file");
    }
    throw InputError(std::string("no ") + kPluginDll + " stands beside the program (looked for " +
                     path + "): " +
                     (windowsSystemFolder() ? "keep the workbench's files together, or name "
                                              "the plugin's DLL with --module PATH"
                                            : "on this system, name the plugin's Windows DLL "
                                              "with --module PATH (the plugin's zip holds it)"));
}

// What the check may follow: DLLs beside the framework's, and on Windows the system's own.
loadcheck::DllFinder finderFor(const fs::path& framework) {
    // A DLL of that name in the folder, said by its path.
    const auto inFolder = [](fs::path folder) {
        return [folder = std::move(folder)](const std::string& name) {
            const auto path = folder / sim::files::pathOf(name);
            return readDll(path, sim::files::textOf(path));
        };
    };
    loadcheck::DllFinder finder;
    finder.besideFramework = inFolder(framework.parent_path());
    if (const auto system = windowsSystemFolder()) {
        finder.system = inFolder(*system);
    }
    return finder;
}

// The answer for one framework file, and its status.
int checkOne(const DllFile& plugin, const fs::path& path, std::string& text) {
    const std::string shown = sim::files::textOf(path);
    auto framework = readDll(path, shown);
    if (!framework) {
        throw InputError("cannot read " + shown + ": there is no such file or folder");
    }
    try {
        const auto answer = loadcheck::checkLoad(plugin, *framework, finderFor(path));
        for (const auto& line : answer.lines) {
            text += line + "\n";
        }
        return answer.verdict == loadcheck::Verdict::Loads ? kDone : kFailed;
    } catch (const loadcheck::ImageRefused& refused) {
        throw InputError(refused.what());
    }
}

int check(const std::string& given, const std::string& modulePath) {
    const fs::path path = sim::files::pathOf(given);
    const auto search = loadcheck::findFramework(path);
    if (search.found.empty()) {
        throw InputError(
            "there is no " + std::string(loadcheck::kSdkDll) + " in " + given + " or in the " +
            std::to_string(search.foldersLookedThrough - 1) + " folders below it" +
            (search.cutShort ? " that were looked through (the deepest and the "
                               "most after the first were left)"
                             : "") +
            ": give the framework's " + loadcheck::kSdkDll + " itself, or the folder it is in");
    }
    // The framework named is looked for first: what the person gave is said before the plugin.
    if (std::error_code error; !fs::exists(path, error)) {
        throw InputError("cannot read " + given + ": there is no such file or folder");
    }
    const DllFile plugin = pluginDll(modulePath);
    std::string text;
    int status = kDone;
    if (search.found.size() == 1) {
        status = checkOne(plugin, search.found.front(), text);
    } else {
        text = "There are " + std::to_string(search.found.size()) + " " + loadcheck::kSdkDll +
               " files in " + given + ": each is checked.\n";
        for (const auto& found : search.found) {
            text += "\n" + sim::files::textOf(found) + ":\n";
            status = std::max(status, checkOne(plugin, found, text));
        }
    }
    Utf8Console::showToRead(laidOut(text));
    return status;
}

} // namespace

void addCheckCommand(CLI::App& app, CommandAction& chosen) {
    auto framework = std::make_shared<std::string>();
    auto modulePath = std::make_shared<std::string>();
    auto* command = app.add_subcommand(
        "check", "say whether Quillmere.dll loads into a framework, before the game starts: "
                 "status 0 it loads, 1 it will not, 2 the files could not be read");
    command
        ->add_option("framework", *framework,
                     "the framework's pluginsdk.dll, or a folder it is in or below")
        ->type_name("FRAMEWORK")
        ->required()
        ->check(nonEmptyFileName());
    addModuleOption(*command, *modulePath);
    command->callback([framework, modulePath, &chosen] {
        chosen = [framework, modulePath] { return check(*framework, *modulePath); };
    });
}

} // namespace workbench
