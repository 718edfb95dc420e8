// Values crossing between separately built Windows modules in Microsoft's C++ ABI: the test
// program, the SDK library (pluginsdk.dll) and the plugin (Quillmere.dll) each carry their own
// copy of the C++ library's compiled part and of the runtime's static pieces, and share the
// Universal C runtime's heap, as modules built with Visual Studio do.
#include "LoadedPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

::CVarManagerWrapper& consoleOf(test::LoadedPlugin& plugin) {
    return *plugin.host.plugin()->cvarManagerRef;
}

TEST(MicrosoftLayout, AShortTextLivesInsideTheStringObject) {
    const std::string text = "short";
    EXPECT_EQ(static_cast<const void*>(text.data()), static_cast<const void*>(&text))
        << "expected the small-string buffer at offset 0, as Microsoft's library has it";
}

// A text passed by value is destroyed by the callee: made here, freed in pluginsdk.dll; the
// words the command gets are made there and freed here; the callback made here is called
// there.
TEST(AcrossTheBoundary, TextsAndCallbacksMadeOnOneSideAreFreedAndCalledOnTheOther) {
    test::LoadedPlugin plugin;
    std::vector<std::string> heard;
    consoleOf(plugin).registerNotifier(
        "boundaryProbe", [&](std::vector<std::string> words) { heard = std::move(words); },
        "a command of the test's", 0);
    const std::string longWord(200, 'w'); // beyond the small-string buffer: on the heap
    consoleOf(plugin).executeCommand("boundaryProbe " + longWord, false);
    EXPECT_THAT(heard, testing::ElementsAre("boundaryProbe", longWord));
}

// A shared handle made here is kept by pluginsdk.dll and released there when the plugin is
// unloaded; the plugin object, made in Quillmere.dll, is released here.
TEST(AcrossTheBoundary, SharedHandlesMadeOnOneSideAreReleasedOnTheOther) {
    test::LoadedPlugin plugin;
    auto bound = std::make_shared<std::string>();
    consoleOf(plugin).getCvar("trainingMap").bindTo(bound);
    EXPECT_EQ(*bound, "EuroStadium_Night_P");
    EXPECT_EQ(bound.use_count(), 2);
    std::weak_ptr<Brenwicke::Plugin::BrenwickePlugin> object = plugin.host.plugin();
    plugin.host.unload();
    EXPECT_EQ(bound.use_count(), 1) << "expected pluginsdk.dll to release the value it kept";
    EXPECT_TRUE(object.expired()) << "expected the module's object released through its own block";
}

// Wine's own C++ library, an implementation of the ABI written apart from ours, throws; our
// code catches by type, so the type descriptors and the exception's layout agree.
TEST(AcrossTheBoundary, AnExceptionThrownByAnotherImplementationIsCaughtByType) {
    HMODULE library = LoadLibraryW(L"msvcp140.dll");
    ASSERT_NE(library, nullptr) << "expected the system's msvcp140.dll";
    using Thrower = void (*)(const char*);
    const auto throwOutOfRange =
        reinterpret_cast<Thrower>(GetProcAddress(library, "?_Xout_of_range@std@@YAXPEBD@Z"));
    ASSERT_NE(throwOutOfRange, nullptr);
    try {
        throwOutOfRange("thrown by the system's library");
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::out_of_range& caught) {
        EXPECT_STREQ(caught.what(), "thrown by the system's library");
    }
    FreeLibrary(library);
}

} // namespace
