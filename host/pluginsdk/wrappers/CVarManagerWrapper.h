#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/OpaqueHostRecords.h"
#include "pluginsdk/wrappers/CVarWrapper.h"

#include <functional>
#include <string>
#include <vector>

// The host console: console variables and console commands. The host hands each plugin one,
// shared through BrenwickePlugin::cvarManagerRef, before onLoad. The commands a plugin adds are
// the plugin's: the host drops them when it unloads the plugin. Its variables outlive it, values
// included, so that loading it again finds them as they were.
class BRENWICKE_SDK_API CVarManagerWrapper {
public:
    using NotifierCallback = std::function<void(std::vector<std::string>)>;

    explicit CVarManagerWrapper(Brenwicke::PluginRecord* record) noexcept : record_(record) {}

    // Adds the console command `name`; the callback gets the command line's words, the name
    // first. Called one at a time: for a line typed at the console, on its own; for a line a
    // plugin runs through executeCommand, inside that plugin's callback, before executeCommand
    // returns.
    void registerNotifier(std::string name, NotifierCallback callback, std::string description,
                          unsigned char permissions);

    // Creates the variable `name` (names are case-sensitive) with the value text `defaultValue`
    // and returns a handle to it; a variable that already exists keeps its value. The host shows
    // `description` in its console's help, and offers the name in its completion when
    // `searchable`. `hasMin`/`min` and `hasMax`/`max` state the bounds of a numeric value, for
    // a host's settings UI; values set are not clamped. A variable with `saveToConfig` is kept by
    // the host between runs, and its saved value applies as it is registered.
    CVarWrapper registerCvar(std::string name, std::string defaultValue, std::string description,
                             bool searchable, bool hasMin, float min, bool hasMax, float max,
                             bool saveToConfig);

    // The variable of that name; the handle is invalid if there is none.
    CVarWrapper getCvar(std::string name);

    // Runs one console line before returning: a registered command, "<variable> <value>",
    // "queue", or "unreal_command <text>" for the game console. `log` asks the host to echo it.
    void executeCommand(std::string line, bool log);

private:
    Brenwicke::PluginRecord* record_;
};
