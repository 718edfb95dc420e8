#pragma once

// What quillmere-host gui is given, and what its window starts from: the settings it shows, the
// files it is to write (checked before it opens), the scenario files played into it, and its end.
#include "GuiSession.h"
#include "HostStart.h"
#include "InputError.h"
#include "ScenarioFiles.h"

#include "host/PluginHost.h"
#include "host/Scenario.h"
#include "store/files/FileError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace workbench {

struct GuiOptions {
    HostOptions host;
    std::vector<std::string> files;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> recording;
    std::optional<std::filesystem::path> controls;
    bool countFrames = false;
    bool demo = false;
    bool fromDefaults = false; // as run plays files: from the defaults, saving nothing
    bool expect = false;
};

// What the status line keeps saying while the window plays from the defaults.
constexpr const char* kPlayedFromDefaults =
    "played from the default settings, as run plays it: nothing is saved (gui alone shows your "
    "settings)";

// Where the window's settings come from: the demo, and files opened from the desktop, start
// from the defaults and save nothing; a picture starts from the defaults, or the file named,
// and saves nothing, so that it comes out the same every time; else the user's.
std::optional<std::filesystem::path> settingsOf(const GuiOptions& options);

// A file the window is to write that cannot be written is a mistake on the command line, said
// before the window opens: a session is not lost at its end for a folder that does not exist.
template <typename Step> auto beforeTheWindowOpens(Step step) {
    try {
        return step();
    } catch (const sim::FileError& error) {
        throw InputError(error.what());
    }
}

// The files the window is to write, said before the window opens: each writable, none of them a
// file to play or another of them, and a recording replacing nothing but a recording.
void checkOutputs(const GuiOptions& options, const std::optional<std::filesystem::path>& settings);

// The host behind the window: those settings, saved unless for a picture, their values left
// for the session to play.
HostOptions hostOptionsOf(const GuiOptions& options,
                          const std::optional<std::filesystem::path>& settings);

// The files' lines, played and recorded like lines typed in the window; their timers then fire
// as the workbench clock reaches them. An expectation not met stops the files there, and is
// given back for the window to show (a line not understood stops the command, as before).
std::optional<sim::ScenarioError> playFiles(const std::vector<ScenarioFile>& scenarios,
                                            sim::PluginHost& host, GuiSession& session);

// What the window says of files whose expectations were all met: that they passed, and how much
// they checked; nothing for files that check nothing.
std::optional<std::string> passedNote(const std::vector<ScenarioFile>& scenarios);

// What the window's title names: the file it shows (the demo, standard input), the first of
// several, or nothing.
std::string shownInTitle(const std::vector<ScenarioFile>& scenarios);

// The end: the recording completed, what could not be saved named, and the status.
int finish(GuiSession& session, sim::PluginHost& host);

} // namespace workbench
