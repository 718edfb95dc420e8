// Ten thousand loads and unloads in one process: the memory in use stays flat (and the
// sanitizer build's leak check stays clean).
#include "LoadedPlugin.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void cycle(sim::PluginHost& host, int times) {
    for (int i = 0; i < times; ++i) {
        host.load();
        host.world().typeConsoleLine(i % 2 == 0 ? "queueEnabled 0" : "queueEnabled 1");
        host.world().typeConsoleLine("leaveMatch");
        host.unload();
        host.world().runOutTimers();
        host.world().timeline().clear();
    }
}

TEST(LoadCycles, TenThousandKeepTheMemoryInUseFlat) {
    sim::PluginHost host(test::kModulePath, {});
    host.world().journal().setEnabled(false);
    cycle(host, 1000); // let every pool and container reach its working size
#if defined(__GLIBC__)
    const auto settled = mallinfo2().uordblks;
#endif
    cycle(host, 9000);
#if defined(__GLIBC__)
    // Sanitizer builds keep their own heap and report nothing here; their leak check covers it.
    EXPECT_LE(mallinfo2().uordblks, settled + 16 * 1024);
#endif
    EXPECT_EQ(host.world().console().variables().find("QuillmereEnabled")->boolBindings.size(), 0u);
}

} // namespace
