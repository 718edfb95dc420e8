/*
 * Judges from import and export tables whether a plugin DLL would load into a framework.
 * checkLoad() first refuses, by throwing ImageRefused, files that are not such a pair; then it
 * looks up each import from the SDK's DLL with resolves() and has missingImport() explain the
 * failures by comparing declarations. checkSystem() holds the plugin's other imports to the
 * system's DLLs. The findings collect in separate lists and are joined at the end: verdict,
 * missing imports, further findings, advice. Pointers into the two images are kept throughout, so
 * these must stay alive and unchanged meanwhile.
 */
#include "LoadCheck.h"

#include "Declaration.h"
#include "Undecorate.h"
#include "pluginsdk/plugin/PluginEntryRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>

namespace loadcheck {
namespace {

// Forwarders followed at most this deep: a loop among damaged files ends.
constexpr int kDeepestForwarding = 8;

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The DLL that serves an imported DLL's names: an API set of the Universal C Runtime is served
// by ucrtbase.dll; other API sets by the system, whichever DLL the system's schema names.
std::string servingDll(const std::string& imported) {
    // "api-ms-win-crt-heap-l1-1-0.dll" and "api-ms-win-crt-stdio-l1-1-0.dll" both become
    // "ucrtbase.dll", so checkSystem() gathers their names under one DLL.
    const auto name = lowered(imported);
    return name.starts_with("api-ms-win-crt-") ? "ucrtbase.dll" : name;
}

// API sets are names the Windows loader maps to real DLLs, so a file of that name need not exist;
// resolves() therefore stops at them.
bool isApiSet(const std::string& dll) {
    const auto name = lowered(dll);
    return name.starts_with("api-ms-") || name.starts_with("ext-ms-");
}

// The ending alone would not do: "world.dll" also ends in "d.dll".
bool isDebugRuntime(const std::string& dll) {
    const auto name = lowered(dll);
    // ucrtbased.dll, and Visual C++'s runtimes with the debug "d": msvcp140d.dll,
    // vcruntime140d.dll.
    return name == "ucrtbased.dll" ||
           (name.ends_with("d.dll") &&
            (name.starts_with("msvcp") || name.starts_with("msvcr") ||
             name.starts_with("vcruntime") || name.starts_with("concrt")));
}

// The declaration a decorated name stands for, if it is a function's.
std::optional<Declaration> declared(const std::string& decorated) {
    const auto text = undecorated(decorated);
    return text ? declarationOf(*text) : std::nullopt;
}

std::string importName(const Import& import) {
    return import.ordinal ? "ordinal " + std::to_string(*import.ordinal) : import.name;
}

// The export an import names: by ordinal, or by name.
const Export* exportFor(const PeImage& image, const Import& import) {
    // An ordinal decides alone when there is one; the name is then not looked at. Null means the
    // DLL has no such export.
    if (import.ordinal) {
        const auto found =
            std::find_if(image.exports.begin(), image.exports.end(),
                         [&](const Export& entry) { return entry.ordinal == *import.ordinal; });
        return found == image.exports.end() ? nullptr : &*found;
    }
    return image.exportNamed(import.name);
}

// Whether a DLL exports what an import names, followed through forwarders into the DLLs beside
// it; what could not be followed is noted.
bool resolves(const DllFile& dll, const Import& import, const DllFinder& finder, int depth,
              std::vector<std::string>& notes) {
    // `depth` counts the forwarders already followed, from 0 in checkLoad(). True also covers what
    // cannot be settled here; false makes checkLoad() count the import as missing.
    const Export* entry = exportFor(dll.image, import);
    if (entry == nullptr) {
        return false;
    }
    if (entry->forwardedTo.empty()) {
        return true;
    }
    // A forwarder reads as DLL, dot, name: "NTDLL.RtlAllocateHeap" gives the target "NTDLL.dll"
    // and the name "RtlAllocateHeap". The split is at the last dot, so a DLL's name may hold dots
    // of its own. With the limit at 8, a ninth forwarder in a row is refused.
    const auto dot = entry->forwardedTo.rfind('.');
    if (dot == std::string::npos || depth >= kDeepestForwarding) {
        notes.push_back(importName(import) + " is forwarded to " + entry->forwardedTo +
                        ", which names no DLL that can be followed");
        return false;
    }
    const std::string target = entry->forwardedTo.substr(0, dot) + ".dll";
    const std::string name = entry->forwardedTo.substr(dot + 1);
    if (isApiSet(target)) {
        return true; // the system serves it
    }
    Import next{name, std::nullopt};
    // A forwarder to an ordinal writes it after '#': "#12" becomes the ordinal 12 with an empty
    // name.
    if (name.starts_with('#')) {
        next = {{}, static_cast<std::uint16_t>(std::strtoul(name.c_str() + 1, nullptr, 10))};
    }
    // The framework's folder is asked first, the system only if that has nothing. Either finder
    // may be unset and is then passed over.
    auto forwarded = finder.besideFramework ? finder.besideFramework(target) : std::nullopt;
    if (!forwarded && finder.system) {
        forwarded = finder.system(target);
    }
    if (!forwarded) {
        // Not finding the DLL here does not prove that the load fails, so the import counts as
        // resolved and the doubt goes into a note, which checkLoad() shows among the further
        // findings.
        notes.push_back(importName(import) + " is forwarded to " + entry->forwardedTo + ", and " +
                        target +
                        " is not in the framework's folder: Windows looks for it where "
                        "it looks for any DLL, and the load fails if it is nowhere");
        return true;
    }
    return resolves(*forwarded, next, finder, depth + 1, notes);
}

// versionText stays empty if its address cannot be read as text; checkLoad() then leaves the
// version out of its sentence.
struct EntryRecord {
    std::uint64_t apiVersion = 0;
    std::string versionText;
};

// The plugin's entry record, read from the file as the SDK lays it out: the SDK revision it was
// built against, and its version.
EntryRecord entryRecordOf(const DllFile& plugin) {
    const Export* entry = plugin.image.exportNamed(BRENWICKE_ENTRY_RECORD_NAME);
    const auto record =
        entry ? plugin.image.bytesAt(entry->rva, sizeof(PluginEntryRecord)) : std::nullopt;
    if (!record) {
        throw ImageRefused(plugin.shownName +
                           " is not a plugin for the framework: it exports no entry record");
    }
    EntryRecord read;
    // Copied field by field at the struct's offsets, since raw bytes carry no promise of the
    // alignment a PluginEntryRecord needs.
    std::memcpy(&read.apiVersion, record->data() + offsetof(PluginEntryRecord, apiVersion),
                sizeof read.apiVersion);
    std::uint64_t version = 0; // an address in the image, as the DLL's file holds it
    std::memcpy(&version, record->data() + offsetof(PluginEntryRecord, versionText),
                sizeof version);
    // The file holds a pointer as if the DLL sat at its preferred base, so subtracting imageBase
    // gives the relative address: 0x180003000 less 0x180000000 is 0x3000. An address at or below
    // the base, or too far above it for 32 bits, leaves the text empty.
    if (version > plugin.image.imageBase && version - plugin.image.imageBase < UINT32_MAX) {
        read.versionText =
            plugin.image.textAt(static_cast<std::uint32_t>(version - plugin.image.imageBase))
                .value_or("");
    }
    return read;
}

// The framework's exports with the declarations they stand for.
struct Offered {
    const Export* entry;
    std::optional<Declaration> declaration;
};

// The sentences for one missing import: what the plugin calls, the framework's nearest export
// of the same function, and how they differ.
std::vector<std::string> missingImport(const Import& import, const std::vector<Offered>& offered,
                                       const std::string& plugin) {
    // An import by ordinal, or one whose name gives no declaration, has nothing to compare, so a
    // single line is the whole explanation.
    const auto wanted = import.ordinal ? std::nullopt : declared(import.name);
    if (!wanted) {
        return {"  " + plugin + " imports " + importName(import) +
                ", which the framework does "
                "not export"};
    }
    std::vector<std::string> lines{"  " + plugin + " calls: " + wanted->text()};
    const Offered* nearest = nullptr;
    std::vector<std::string> nearestWords;
    // Overloads share a qualified name, so several exports may match. The one with the fewest
    // difference sentences wins, and on a tie the earlier one stays: an overload with 1 difference
    // beats one with 3.
    for (const auto& candidate : offered) {
        if (!candidate.declaration || candidate.declaration->name != wanted->name) {
            continue;
        }
        auto words = differencesInWords(*wanted, *candidate.declaration, plugin);
        if (nearest == nullptr || words.size() < nearestWords.size()) {
            nearest = &candidate;
            nearestWords = std::move(words);
        }
    }
    if (nearest == nullptr) {
        const bool ownerThere = std::any_of(offered.begin(), offered.end(), [&](const Offered& o) {
            return o.declaration && o.declaration->owner() == wanted->owner();
        });
        std::string line = "  the framework exports no `" + wanted->name + "`";
        if (wanted->member().starts_with('~')) {
            line += ": its build may have made the destructor inline, which leaves nothing to "
                    "import";
        } else if (!ownerThere && !wanted->owner().empty()) {
            line += ", nor anything else of `" + wanted->owner() + "`";
        }
        lines.push_back(line);
        return lines;
    }
    lines.push_back("  the framework has: " + nearest->declaration->text());
    // No difference in words, yet the import did not resolve: either the export is there but its
    // forwarder could not be followed to an end, or the decorated names differ in something the
    // tidied declarations do not show. In the second case the framework's decorated name is quoted
    // instead.
    if (nearestWords.empty() && !nearest->entry->forwardedTo.empty()) {
        nearestWords.push_back("the framework forwards it to " + nearest->entry->forwardedTo +
                               ", which is not there");
    } else if (nearestWords.empty()) {
        nearestWords.push_back("the framework's `" + wanted->member() + "` is decorated " +
                               nearest->entry->name + " there");
    }
    for (const auto& words : nearestWords) {
        lines.push_back("    " + words);
    }
    return lines;
}

std::string countOf(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Three names "a", "b" and "c" give "a, b and c"; one name stands alone, and an empty list gives
// an empty text.
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

// Each system DLL the plugin imports from, held to the one the system's loader finds; a sentence
// each, and whether all are there.
bool checkSystem(const DllFile& plugin, const DllFinder& finder, std::vector<std::string>& lines) {
    // Keyed by the serving DLL, so each is reported once and in the order of the names. The SDK's
    // DLL is left out, since checkLoad() resolves those imports itself.
    std::map<std::string, std::vector<const Import*>> bySystemDll;
    for (const auto& dll : plugin.image.imports) {
        if (lowered(dll.name) != kSdkDll) {
            for (const auto& import : dll.imports) {
                bySystemDll[servingDll(dll.name)].push_back(&import);
            }
        }
    }
    std::vector<std::string> names;
    for (const auto& [dll, imports] : bySystemDll) {
        names.push_back(dll);
    }
    if (names.empty()) {
        return true;
    }
    // Without a finder for system DLLs nothing can be said against them, so the result is true and
    // a sentence tells that they went unchecked.
    if (!finder.system) {
        lines.push_back("What " + plugin.shownName + " imports from " + listed(names) +
                        " is Windows' own, and is not checked on this system: on the Windows "
                        "the game runs on, quillmere-host.exe check checks it there.");
        return true;
    }
    bool all = true;
    for (const auto& [dll, imports] : bySystemDll) {
        const auto found = finder.system(dll);
        if (!found) {
            lines.push_back(dll == "ucrtbase.dll"
                                ? "This Windows lacks the Universal C Runtime (ucrtbase.dll is "
                                  "not in its system folder): Windows 7 and 8.1 need update "
                                  "KB2999226."
                                : "This Windows has no " + dll + " in its system folder.");
            all = false;
            continue;
        }
        std::vector<std::string> missing;
        for (const Import* import : imports) {
            // Only the export's presence is asked for; a system DLL's own forwarders are not
            // followed.
            if (exportFor(found->image, *import) == nullptr) {
                missing.push_back(importName(*import));
            }
        }
        if (missing.empty()) {
            lines.push_back("This Windows' " + found->shownName + " has all " +
                            std::to_string(imports.size()) + " names " + plugin.shownName +
                            " imports from it.");
        } else {
            lines.push_back("This Windows' " + found->shownName + " lacks " +
                            countOf(missing.size(), "name", "names") + " " + plugin.shownName +
                            " imports from it (" + listed(missing) + ")" +
                            (dll == "ucrtbase.dll" ? ": Windows 7 and 8.1 need update KB2999226"
                                                   : ": it needs Windows 10 or 11") +
                            ".");
            all = false;
        }
    }
    return all;
}

} // namespace

// Throws ImageRefused when the two files are not a plugin and a framework to compare; a plugin
// that will not load is an ordinary answer with the verdict WillNotLoad.
LoadAnswer checkLoad(const DllFile& plugin, const DllFile& framework, const DllFinder& finder) {
    const std::string& name = plugin.shownName;
    if (!plugin.image.isDll || plugin.image.machine != static_cast<std::uint16_t>(Machine::X64) ||
        !plugin.image.pe32Plus) {
        throw ImageRefused(name + " is not the plugin's 64-bit DLL: it is " +
                           (plugin.image.isDll ? "a DLL " : "a program ") + kindOf(plugin.image));
    }
    const auto sdk =
        std::find_if(plugin.image.imports.begin(), plugin.image.imports.end(),
                     [](const ImportedDll& dll) { return lowered(dll.name) == kSdkDll; });
    if (sdk == plugin.image.imports.end()) {
        throw ImageRefused(name + " is not a plugin for the framework: it imports nothing from " +
                           kSdkDll);
    }
    const EntryRecord record = entryRecordOf(plugin);

    std::vector<Offered> offered;
    for (const auto& entry : framework.image.exports) {
        offered.push_back({&entry, declared(entry.name)});
    }
    std::set<std::string> classes;
    for (const auto& import : sdk->imports) {
        if (auto declaration = declared(import.name)) {
            classes.insert(declaration->owner());
        }
    }
    // One shared class is enough here: a framework of another revision, with changed signatures,
    // must pass so that its differences can be listed below. A DLL that shares none is refused,
    // and the message lists the classes looked for.
    if (std::none_of(offered.begin(), offered.end(), [&](const Offered& o) {
            return o.declaration && classes.count(o.declaration->owner());
        })) {
        throw ImageRefused(framework.shownName + " is not the framework's " + kSdkDll +
                           ": it exports nothing of the SDK's classes " + name + " uses (" +
                           listed({classes.begin(), classes.end()}) + ")");
    }
    if (!framework.image.isDll) {
        throw ImageRefused(framework.shownName + " is a program, not the framework's " + kSdkDll);
    }

    LoadAnswer answer;
    auto& lines = answer.lines;
    const std::string imports = std::to_string(sdk->imports.size());
    // Decorated names encode pointer size and calling convention, so against a 32-bit framework
    // the SDK's member functions would look missing though they are declared alike. Imports are
    // therefore compared only between DLLs of one kind, and `missingCount` stays 0 otherwise.
    const bool sameKind = framework.image.machine == plugin.image.machine &&
                          framework.image.pe32Plus == plugin.image.pe32Plus;
    std::vector<std::string> missing, notes;
    std::size_t missingCount = 0;
    if (sameKind) {
        for (const auto& import : sdk->imports) {
            if (!resolves(framework, import, finder, 0, notes)) {
                // Counted apart from `missing`, which can take several lines for one import.
                ++missingCount;
                for (auto& line : missingImport(import, offered, name)) {
                    missing.push_back(std::move(line));
                }
            }
        }
    }
    std::vector<std::string> debugRuntimes;
    for (const auto& dll : framework.image.imports) {
        if (isDebugRuntime(dll.name)) {
            debugRuntimes.push_back(lowered(dll.name));
        }
    }
    std::vector<std::string> more;
    if (sameKind) { // otherwise the first line says it
        more.push_back("Both are " + kindOf(plugin.image) +
                       " DLLs, as a plugin and its framework must be.");
    }
    more.push_back(debugRuntimes.empty()
                       ? "The framework is a release build: its " + std::string(kSdkDll) +
                             " imports none of Visual Studio's debug runtimes."
                       : "The framework is a debug build: its " + std::string(kSdkDll) +
                             " imports " + listed(debugRuntimes) +
                             ", Visual Studio's debug runtimes, whose texts and handles are laid "
                             "out otherwise; " +
                             name + " is for release frameworks.");
    for (const auto& note : notes) {
        more.push_back("In " + framework.shownName + ", " + note + ".");
    }
    // Runs whatever was found so far, as its sentences belong to the answer even if the verdict
    // rests on something else; it adds them after the notes.
    const bool systemHolds = checkSystem(plugin, finder, more);

    // WillNotLoad stands unless the last branch is reached. The first cause that applies gives the
    // sentence; a framework of another kind is not taken for one with missing imports, because its
    // count is 0. With 3 of 40 missing, the line says "3 of its 40 imports".
    answer.verdict = Verdict::WillNotLoad;
    if (missingCount > 0) {
        lines.push_back(name + " will not load into this framework: " +
                        std::to_string(missingCount) + " of its " + imports + " imports from " +
                        kSdkDll + (missingCount == 1 ? " is" : " are") + " missing.");
    } else if (!sameKind) {
        lines.push_back(name + " will not load into this framework: its " + kSdkDll + " is " +
                        kindOf(framework.image) + ", and " + name + " is " + kindOf(plugin.image) +
                        ".");
    } else if (!debugRuntimes.empty()) {
        lines.push_back(name + " will not work with this framework: all " + imports +
                        " of its imports from " + kSdkDll +
                        " are there, but the framework is a "
                        "debug build.");
    } else if (!systemHolds) {
        lines.push_back(name + " will not load on this Windows: all " + imports +
                        " of its imports from " + kSdkDll +
                        " are there, but the system lacks "
                        "what it imports from Windows.");
    } else {
        answer.verdict = Verdict::Loads;
        lines.push_back(name + " loads into this framework: all " + imports +
                        " of its imports from " + kSdkDll + " are there.");
    }
    // An empty string is a blank line between blocks; without missing imports, their block and its
    // blank line fall away.
    if (!missing.empty()) {
        lines.emplace_back();
        lines.insert(lines.end(), missing.begin(), missing.end());
    }
    lines.emplace_back();
    lines.insert(lines.end(), more.begin(), more.end());
    lines.emplace_back();
    const std::string built = name + (record.versionText.empty() ? "" : " " + record.versionText) +
                              " was built against the framework's SDK of API version " +
                              std::to_string(record.apiVersion) + ", as its entry record says";
    // The advice asks about kind and debug build ahead of missing imports, where the verdict has
    // them after. For a debug build that also lacks 3 imports, the first line names the missing
    // imports, but the advice is to use a release framework.
    if (answer.verdict == Verdict::Loads) {
        lines.push_back(built + ". Put it into the framework's plugins folder and load it from "
                                "the framework's plugin manager.");
    } else if (!sameKind || !debugRuntimes.empty()) {
        lines.push_back("What you can do: " + built +
                        ", for the framework as it is distributed "
                        "for the game, 64-bit and a release build; use that framework, or report "
                        "this answer, whole, where you got Quillmere.");
    } else if (missingCount > 0) {
        lines.push_back("What you can do: " + built + "; your framework's " + kSdkDll +
                        " is of another revision. Look for a " + name +
                        " built for your "
                        "framework's version, or report this answer, whole, where you got "
                        "Quillmere.");
    } else {
        lines.push_back("What you can do: bring this Windows up to date (Windows 10 or 11 carry "
                        "everything " +
                        name +
                        " needs), or report this answer, whole, where you "
                        "got Quillmere.");
    }
    return answer;
}

} // namespace loadcheck
