// The Windows programs' text: wide text and UTF-8, each to the other, whole. The programs carry
// the UTF-8 manifest, which makes the ANSI code page UTF-8 and so would hide a conversion made
// through it; this test program carries none, so such a conversion loses the letters here.
#include "WideTextWindows.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

TEST(WindowsText, WideTextAndUtf8CarryEveryLetterEachWay) {
    ASSERT_NE(GetACP(), static_cast<UINT>(CP_UTF8)) << "the test means nothing in a UTF-8 process";
    const struct {
        const wchar_t* wide;
        const char* utf8;
    } texts[] = {
        {L"Ωμέγα", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"},
        {L"日本の道", "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x81\xAE\xE9\x81\x93"},
        {L"Caf\u00e9 \U0001F3AE", "Caf\xC3\xA9 \xF0\x9F\x8E\xAE"},
        {L"", ""},
    };
    for (const auto& text : texts) {
        EXPECT_EQ(workbench::utf8Of(text.wide), text.utf8);
        EXPECT_EQ(workbench::wideOf(text.utf8), text.wide);
    }
}

} // namespace
