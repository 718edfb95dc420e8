// quillmere-host help [TOPIC]: the lines scenario files hold, or a topic, as the shell's help
// shows them, wrapped to the terminal (80 columns when not on one).
#include "Commands.h"
#include "ExitStatus.h"
#include "FileNameOption.h"
#include "HelpTopics.h"
#include "HostStart.h"
#include "InputError.h"
#include "ProgramText.h"
#include "TerminalWidth.h"
#include "TypedLines.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace workbench {
namespace {

struct HelpOptions {
    HostOptions host;
    std::string about;
};

constexpr const char* kWhereTyped =
    "quillmere-host run plays these lines from files, and the shell and the window take them "
    "typed; Tab completes them there.";

int help(const HelpOptions& options) {
    const HelpLayout layout{helpColumns()};
    std::optional<std::vector<std::string>> lines;
    if (isHelpTopic(options.about)) { // a host is started only for a topic
        HostOptions quiet = options.host;
        quiet.printTimeline = false;
        lines = topicHelp(options.about, *startHost(quiet), layout);
    } else {
        lines = lineHelp(options.about, kWhereTyped, layout);
    }
    if (!lines) {
        throw InputError(unknownHelpSentence(options.about));
    }
    std::string text;
    for (const auto& line : *lines) {
        text += line + "\n";
    }
    Utf8Console::showToRead(text);
    return kDone;
}

} // namespace

void addHelpCommand(CLI::App& app, CommandAction& chosen) {
    auto options = std::make_shared<HelpOptions>();
    auto* command = app.add_subcommand(
        "help", "the lines a scenario file holds (the shell's help), or help on a line's word or "
                "a topic: playlists, click, console (asked of the plugin, loaded from the "
                "default settings)");
    // The plugin is asked only for its page and its console's words: its timers never run here.
    addModuleOption(*command, options->host.modulePath);
    addFileNameOption(*command, "--config", options->host.settingsFile,
                      "for help console: the settings saved in this file")
        ->type_name("PATH");
    command->add_option("about", options->about, "a line's first word, or a topic")
        ->type_name("WORD");
    command->callback([options, &chosen] { chosen = [options] { return help(*options); }; });
}

} // namespace workbench
