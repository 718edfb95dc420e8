// What the built module shows a host: its export table and its entry record.
#include "LoadedPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>

namespace {

#if !defined(_WIN32)
std::set<std::string> exportedNames(const std::string& module) {
    const std::string command = "nm --dynamic --defined-only --just-symbols '" + module + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    char line[1024];
    while (pipe && std::fgets(line, sizeof line, pipe.get())) {
        std::string name(line);
        name.erase(name.find_last_not_of("\r\n") + 1);
        names.insert(name);
    }
    return names;
}

// The entry record, the two entry functions, and the SDK's plugin base class whole: its members,
// its table of virtual operations and its type information. Nothing of the C++ runtime or of
// Dear ImGui. (The Windows DLL's tables are checked with objdump, outside this program.)
TEST(ModuleBoundary, ExportsExactlyTheEntriesAndThePluginBaseClass) {
    const std::string base = "N9Brenwicke6Plugin15BrenwickePlugin";
    EXPECT_THAT(exportedNames(test::kModulePath),
                testing::UnorderedElementsAre(
                    "exports", "getPlugin", "deleteMe", "_Z" + base + "C1Ev", "_Z" + base + "C2Ev",
                    "_Z" + base + "C1ERKS1_", "_Z" + base + "C2ERKS1_", "_Z" + base + "C1EOS1_",
                    "_Z" + base + "C2EOS1_", "_Z" + base + "aSERKS1_", "_Z" + base + "aSEOS1_",
                    "_Z" + base + "D1Ev", "_Z" + base + "D2Ev", "_Z" + base + "6onLoadEv",
                    "_Z" + base + "8onUnloadEv", "_ZTV" + base + "E", "_ZTI" + base + "E",
                    "_ZTS" + base + "E"));
}
#endif

TEST(ModuleBoundary, EntryRecordDescribesThePlugin) {
    const sim::PluginModule module(test::kModulePath);
    const PluginEntryRecord& entry = module.entry();
    EXPECT_EQ(entry.apiVersion, 95u);
    EXPECT_THAT(entry.sourcePath, testing::EndsWith("/Quillmere/Quillmere.cpp"));
    EXPECT_EQ(entry.sourcePath[0], '/');
    EXPECT_STREQ(entry.typeName, "Quillmere");
    EXPECT_STREQ(entry.title, "Automatically leave matches");
    EXPECT_STREQ(entry.versionText, "1.0.0.201");
    EXPECT_EQ(entry.kindFlags, 1u);
    EXPECT_EQ(reinterpret_cast<void*>(entry.createFn), module.symbol("getPlugin"));
    EXPECT_EQ(reinterpret_cast<void*>(entry.destroyFn), module.symbol("deleteMe"));
}

TEST(ModuleBoundary, AHostRefusesWhatIsNotAPluginModule) {
    EXPECT_THROW(sim::PluginModule("/nonexistent/Quillmere.so"), sim::ModuleError);
    EXPECT_THAT(
        [] { sim::PluginModule notAPlugin(test::kSdkLibraryPath); },
        testing::ThrowsMessage<sim::ModuleError>(testing::HasSubstr("exports no \"exports\"")));
}

} // namespace
