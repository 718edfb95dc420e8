#pragma once

#include "PeImage.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace loadcheck {

// Whether a plugin DLL loads into a framework, judged from the two files as Windows' loader
// would judge them: both of one kind, every name the plugin imports from the framework's
// pluginsdk.dll exported there (through forwarders too), the framework a release build, and,
// where the system can be asked, every name it imports from the system exported by the
// system's own DLLs. Nothing is loaded or run.

// A DLL as read, with the name it is shown by.
struct DllFile {
    std::string shownName; // "Quillmere.dll", or the framework's path as given
    PeImage image;
};

// Where the DLLs a check may need are found; each returns nothing where there is no such file.
struct DllFinder {
    // A DLL in the framework's folder, as a forwarder names it ("other.dll").
    std::function<std::optional<DllFile>(const std::string& name)> besideFramework;
    // A system DLL as the loader finds it ("kernel32.dll"); unset where the system is not
    // Windows, which has none to ask.
    std::function<std::optional<DllFile>(const std::string& name)> system;
};

enum class Verdict {
    Loads = 0,
    WillNotLoad = 1,
};

struct LoadAnswer {
    Verdict verdict = Verdict::Loads;
    std::vector<std::string> lines; // the first says the verdict in a sentence
};

// The plugin's name for the SDK's DLL, as Windows compares names: in any case.
inline constexpr const char* kSdkDll = "pluginsdk.dll";

// Judges the load. Throws ImageRefused for a plugin that imports nothing from pluginsdk.dll or
// has no entry record, and for a framework file that holds none of the SDK's classes.
LoadAnswer checkLoad(const DllFile& plugin, const DllFile& framework, const DllFinder& finder);

} // namespace loadcheck
