// Creating and destroying the single plugin object through getPlugin and deleteMe, with this
// test acting as the host step by step.
#include "LoadedPlugin.h"
#include "ManualHost.h"
#include "TimelineLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AllocationProbe.h"
#include "host/HandlesFromModule.h"

#include <memory>

namespace {

using test::ManualHost;
using test::PluginHandle;

TEST(GetPlugin, ReturnsTheModulesOwnHandleEveryTime) {
    ManualHost host;
    PluginHandle* first = host.getPlugin();
    PluginHandle* second = host.getPlugin();
    EXPECT_EQ(first, second);
    ASSERT_TRUE(*first);
    EXPECT_EQ(first->use_count(), 1); // getPlugin adds no reference
    EXPECT_EQ(first->get(), second->get());
    host.deleteMe();
}

TEST(DeleteMe, DoesNothingWithoutAnObject) {
    ManualHost host;
    host.deleteMe();
    PluginHandle* handle = host.getPlugin();
    host.deleteMe();
    EXPECT_FALSE(*handle);
    host.deleteMe();
    EXPECT_FALSE(*handle);
}

TEST(GetPlugin, AfterDeleteMeMakesANewObjectWithEmptyHandles) {
    ManualHost host;
    PluginHandle* handle = host.getPlugin();
    host.load(*handle);
    const std::weak_ptr<Brenwicke::Plugin::BrenwickePlugin> old = *handle;
    host.deleteMe();
    EXPECT_TRUE(old.expired());
    handle = host.getPlugin();
    ASSERT_TRUE(*handle);
    EXPECT_FALSE((*handle)->cvarManagerRef);
    EXPECT_FALSE((*handle)->gameWrapperRef);
    host.deleteMe();
}

// deleteMe drops only the module's reference; the host's copy keeps the object, and the values
// the host holds through its bindings outlive the object with their last contents.
TEST(DeleteMe, TheHostsCopyKeepsTheObjectAndItsBoundValuesOutliveIt) {
    ManualHost host;
    PluginHandle* handle = host.getPlugin();
    PluginHandle copy = *handle;
    host.load(copy);
    const auto queueEnabled =
        host.world.console().variables().find("queueEnabled")->boolBindings.front().value;
    const auto trainingMap =
        host.world.console().variables().find("trainingMap")->textBindings.front().value;
    EXPECT_EQ(queueEnabled.use_count(), 3); // the plugin, the binding, this test

    host.deleteMe();
    EXPECT_FALSE(*handle);
    EXPECT_EQ(copy.use_count(), 1);
    EXPECT_EQ(queueEnabled.use_count(), 3);
    host.world.typeConsoleLine("queueEnabled 0");

    copy.reset();
    EXPECT_EQ(queueEnabled.use_count(), 2);
    EXPECT_FALSE(*queueEnabled);
    EXPECT_EQ(*trainingMap, "EuroStadium_Night_P");
}

TEST(SharedCvarManager, OutlivesThePluginUntilTheNextLoadReplacesIt) {
    ManualHost host;
    const auto firstManager = host.load(*host.getPlugin());
    EXPECT_EQ(firstManager.use_count(), 3); // the host, cvarManagerRef, sharedCvarManager
    host.deleteMe();
    EXPECT_EQ(firstManager.use_count(), 2);

    const auto secondManager = host.load(*host.getPlugin());
    EXPECT_EQ(firstManager.use_count(), 1);
    EXPECT_EQ(secondManager.use_count(), 3);
    host.deleteMe();
}

TEST(OnLoad, ClearsTheMatchEndedFlag) {
    test::LoadedPlugin plugin;
    plugin.play({"game online playlist=6 ranked=0", "event match-ended"});
    plugin.host.plugin()->onLoad();
    EXPECT_THAT(plugin.play({"console leaveMatch"}),
                testing::ElementsAre(test::refusalAt("0.000")));
}

TEST(GetPlugin, AFailedAllocationLeavesTheHandleEmpty) {
#if defined(_WIN32)
    GTEST_SKIP() << "a DLL allocates with its own C++ runtime, out of this program's reach";
#endif
    if (!probe::inCharge()) {
        GTEST_SKIP() << "another operator new is in charge (Valgrind?)";
    }
    ManualHost host;
    probe::failAllocations(true);
    PluginHandle* handle = host.getPlugin();
    probe::failAllocations(false);
    EXPECT_FALSE(*handle);
    EXPECT_EQ(handle->get(), nullptr);
    // The module is still usable: the next call makes the object.
    ASSERT_TRUE(*host.getPlugin());
    host.deleteMe();
}

} // namespace

// The watch that keeps a module open while its handles are held counts weak handles too.
TEST(HandlesFromModule, CountsAHandleHeldSharedOrWeak) {
    auto handle = std::make_shared<int>(1);
    sim::HandlesFromModule handles;
    handles.watch(handle);
    handles.watch(handle); // a second host given the module's same handle
    EXPECT_EQ(handles.stillHeld(), 1u);
    std::weak_ptr<int> weak = handle;
    handle.reset();
    EXPECT_EQ(handles.stillHeld(), 1u) << "a weak handle still holds the control block";
    weak.reset();
    EXPECT_EQ(handles.stillHeld(), 0u);
}

// A host lets go of everything the module made, handles to the plugin object included, before
// it closes the module: the module closes without a word.
TEST(ModuleLifetime, TheHostLetsGoOfTheModulesHandlesBeforeClosingIt) {
    testing::internal::CaptureStderr();
    {
        test::LoadedPlugin plugin;
        plugin.play({"game online playlist=11 ranked=1", "event match-ended"});
        plugin.host.unload();
        plugin.host.load();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "")
        << "expected the module to close with nothing it made still held";
}
