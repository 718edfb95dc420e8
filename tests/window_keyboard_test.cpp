// The window's panels with the plugin's page, drawn headless and used by the keyboard alone:
// Tab and Shift+Tab reach every control in the order drawn, and Space and Enter press them as a
// click does, kept in the session as a click would be.
#include "GuiClock.h"
#include "GuiPanels.h"
#include "GuiSession.h"
#include "LoadedPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

namespace {

// The keys' places in the frames' key array; a real backend gives its own.
enum Key { kTab = 1, kEnter, kSpace, kPageUp };

ImGuiContext* headlessContext() {
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context); // the host's settings window has a context of its own
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60.0f;
    io.KeyMap[ImGuiKey_Tab] = kTab;
    io.KeyMap[ImGuiKey_Enter] = kEnter;
    io.KeyMap[ImGuiKey_Space] = kSpace;
    io.KeyMap[ImGuiKey_PageUp] = kPageUp;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    return context;
}

class KeyboardAlone : public testing::Test {
protected:
    KeyboardAlone() {
        for (int i = 0; i < 3; ++i) {
            frame();
        }
    }
    ~KeyboardAlone() override { ImGui::DestroyContext(context); }

    void frame() {
        ImGui::SetCurrentContext(context);
        ImGui::NewFrame();
        panels.draw();
        ImGui::Render();
    }
    // A key pressed in one frame and let go in the next, as the window's input queue hands them.
    void press(Key key, bool shift = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.KeyShift = shift;
        io.KeysDown[key] = true;
        frame();
        io.KeysDown[key] = false;
        frame();
        io.KeyShift = false;
    }
    void type(const char* text) {
        ImGui::GetIO().AddInputCharactersUTF8(text);
        frame();
    }
    std::string focused() const { return panels.focused().value_or("(nothing)"); }
    bool timelineHolds(const std::string& line) {
        const auto lines = plugin.world().timeline().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    test::LoadedPlugin plugin;
    ImGuiContext* context = headlessContext();
    workbench::GuiSession session{plugin.host, std::nullopt};
    workbench::GuiClock clock{0, false};
    workbench::GuiPanels panels{plugin.host, context, session, clock, std::nullopt};
};

// From the input line, where the keyboard starts, Tab goes round every control that can act
// now, in the order drawn: the page's check boxes, the Game panel's, the timeline's, and back to
// the input line; Shift+Tab goes the same way back.
TEST_F(KeyboardAlone, TabReachesEveryControlInTheOrderDrawn) {
    ASSERT_EQ(focused(), "line");
    std::vector<std::string> reached;
    do {
        press(kTab);
        reached.push_back(focused());
    } while (reached.back() != "line" && reached.size() < 100);
    EXPECT_THAT(reached,
                testing::ElementsAre(
                    "Enable plugin", "Enable auto queue", "Launch freeplay on game end",
                    "Delay leave in order for MMR to update (goal replays will play at the end "
                    "of matches)",
                    "Enable for casual", "Enable for tournaments",
                    "Enable for private matches and custom tournaments",
                    "Enable queueing when leaving using keybind",
                    "launch freeplay when leaving using keybind", "playlist", "ranked",
                    "Online match", "Offline game", "No game", "Match ended",
                    "Forfeit vote withdrawn", "Freeplay loaded", "none", "leader", "member",
                    "leaveMatch", "toggleQuillmere", "Unload", "Resume", "+0.1 s", ">", "console",
                    "game", "toast", "cvar", "host", "error", "Copy", "Save timeline",
                    "timeline file", "Save session", "session file", "line"));
    std::vector<std::string> back;
    for (std::size_t i = 0; i < reached.size(); ++i) {
        press(kTab, true);
        back.push_back(focused());
    }
    std::vector<std::string> expected(reached.rbegin() + 1, reached.rend());
    expected.push_back("line");
    EXPECT_EQ(back, expected);
}

// Space or Enter on a check box of the page toggles it and is kept as its click line; Enter on
// a button plays its line; a text field reached takes what is typed.
TEST_F(KeyboardAlone, SpaceAndEnterPressWhatTheKeyboardIsOn) {
    press(kTab);
    ASSERT_EQ(focused(), "Enable plugin");
    press(kSpace);
    EXPECT_TRUE(timelineHolds("0.000 > click Enable plugin"));
    EXPECT_TRUE(timelineHolds("0.000 cvar QuillmereEnabled 0"));
    press(kTab);
    press(kEnter);
    EXPECT_TRUE(timelineHolds("0.000 cvar queueEnabled 0"));
    EXPECT_THAT(session.lines(),
                testing::ElementsAre("click Enable plugin", "click Enable auto queue"));

    while (focused() != "Match ended") {
        press(kTab);
    }
    press(kEnter);
    EXPECT_TRUE(timelineHolds("0.000 > event match-ended"));
    // A button whose label changes as it is pressed keeps the keyboard.
    while (focused() != "Unload") {
        press(kTab);
    }
    press(kEnter);
    EXPECT_EQ(focused(), "Load");
    press(kEnter);
    EXPECT_TRUE(timelineHolds("0.000 > load"));

    // Shift+Tab from the page's first box goes round to the input line, which takes the keys.
    while (focused() != "Enable plugin") {
        press(kTab, true);
    }
    press(kTab, true);
    ASSERT_EQ(focused(), "line");
    type("map typed_after_tabbing");
    press(kEnter);
    EXPECT_TRUE(timelineHolds("0.000 > map typed_after_tabbing"));
}

// In the input line Tab completes what is typed, and moves on only from an empty line.
TEST_F(KeyboardAlone, TabInTheInputLineCompletesWhileItHoldsText) {
    type("consol");
    press(kTab);
    EXPECT_EQ(focused(), "line");
    press(kEnter);
    EXPECT_THAT(session.lines(), testing::IsEmpty()); // "console " alone is refused, not played
    press(kTab);
    EXPECT_EQ(focused(), "Enable plugin");
}

// Once the timeline's list is long enough to scroll, the keyboard reaches it too, between the
// file buttons and the input line, and Page Up there scrolls it.
TEST_F(KeyboardAlone, TheTimelineListIsReachedOnceItScrolls) {
    for (int line = 0; line < 60; ++line) {
        session.play("map m" + std::to_string(line), 0);
    }
    frame();
    frame();
    while (focused() != "session file") {
        press(kTab, true);
    }
    press(kTab);
    ASSERT_EQ(focused(), "timeline list");
    const ImGuiWindow* list = ImGui::GetCurrentContext()->NavWindow;
    const float bottom = list->Scroll.y;
    EXPECT_GT(bottom, 0.0f);
    press(kPageUp);
    EXPECT_LT(list->Scroll.y, bottom);
    press(kTab);
    EXPECT_EQ(focused(), "line");
}

// The control the keyboard is on shows its tooltip, wrapped within an 800x600 window however
// long it is (Save session's runs past 800 pixels on one line), at 96 DPI and with text twice
// as large, as at 192.
TEST_F(KeyboardAlone, ATooltipShownFitsTheWindow) {
    while (focused() != "Save session") {
        press(kTab, true);
    }
    for (const float scale : {1.0f, 2.0f}) {
        ImGui::GetIO().FontGlobalScale = scale;
        frame();
        frame();
        const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->Active);
        EXPECT_GE(tip->Pos.x, 0.0f) << "at " << scale;
        EXPECT_LE(tip->Pos.x + tip->Size.x, 800.0f) << "at " << scale;
    }
}

} // namespace
