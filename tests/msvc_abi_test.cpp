// Values crossing between separately built Windows modules in Microsoft's C++ ABI: the test
// program, the SDK library (pluginsdk.dll) and the plugin (Quillmere.dll) each carry their own
// copy of the C++ library's compiled part and of the runtime's static pieces, and share the
// Universal C runtime's heap, as modules built with Visual Studio do.
#include "LoadedPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
void __chkstk();
extern std::uintptr_t __security_cookie;
}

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

// The exit status of the stack cookie's probe program, run with `argument`.
DWORD probeEndsWith(const wchar_t* argument) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const auto probe = std::filesystem::path(self).parent_path() / L"stack_cookie_probe.exe";
    std::wstring line = L"\"" + probe.wstring() + L"\" " + argument;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(probe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "the probe did not start: error " << GetLastError();
        return 0;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

// As a Visual Studio Release build: the cookie is the process's own, and a frame overrun ends the
// process before its return address is followed.
TEST(MsvcRuntime, TheBufferSecurityCheckStopsAnOverrunStack) {
    EXPECT_NE(__security_cookie, std::uintptr_t{0x00002B992DDFA232}) << "the cookie was never set";
    EXPECT_EQ(probeEndsWith(L"intact"), 0u);
    EXPECT_EQ(probeEndsWith(L"overrun"), static_cast<DWORD>(STATUS_STACK_BUFFER_OVERRUN));
}

// A stack walk that meets __chkstk (a probe faulting on a stack that cannot grow) passes through
// it to its caller, with the two registers it pushed.
TEST(MsvcRuntime, AStackWalkPassesThroughChkstk) {
    const auto start = reinterpret_cast<DWORD64>(&__chkstk);
    const DWORD64 afterPushes = start + 2; // push %rcx; push %rax: a byte each
    DWORD64 imageBase = 0;
    auto* entry = RtlLookupFunctionEntry(afterPushes, &imageBase, nullptr);
    ASSERT_NE(entry, nullptr) << "__chkstk has no unwind data";
    EXPECT_EQ(imageBase + entry->BeginAddress, start);
    // Its frame inside the loop: rax, then rcx, then the caller's return address.
    alignas(16) DWORD64 stack[4] = {0xAAAA, 0xCCCC, 0x12345678, 0};
    CONTEXT context{};
    context.Rsp = reinterpret_cast<DWORD64>(&stack[0]);
    context.Rip = afterPushes;
    void* handlerData = nullptr;
    DWORD64 frame = 0;
    RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, entry, &context, &handlerData,
                     &frame, nullptr);
    EXPECT_EQ(context.Rip, 0x12345678u);
    EXPECT_EQ(context.Rsp, reinterpret_cast<DWORD64>(&stack[3]));
    EXPECT_EQ(context.Rax, 0xAAAAu);
    EXPECT_EQ(context.Rcx, 0xCCCCu);
}

} // namespace
