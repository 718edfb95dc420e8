// The window's input queue: each frame takes the input that waits up to and including one event
// that changes a state Dear ImGui reads once a frame (a key, a button), so that keys pressed
// together are each seen, and text goes with them in the order it came; and the pointer as the
// window hands it on.
#include "QueuedPointer.h"
#include "InputQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

// An event as the test writes it: "+Return" a press, "-Return" a release, "a" a character.
using Event = std::string;

bool changesAState(const Event& event) {
    return event.front() == '+' || event.front() == '-';
}

// The frames the queue hands the events in, each the events it took.
std::vector<std::vector<Event>> framesOf(const std::vector<Event>& events) {
    workbench::InputQueue<Event> queue;
    for (const auto& event : events) {
        queue.push(event);
    }
    std::vector<std::vector<Event>> frames;
    while (queue.pending()) {
        auto& frame = frames.emplace_back();
        queue.forwardOneFrame([&](const Event& event) {
            frame.push_back(event);
            return changesAState(event);
        });
    }
    return frames;
}

TEST(InputQueue, HandsEachKeyChangeAFrameOfItsOwnWithTheTextBeforeIt) {
    using Frames = std::vector<std::vector<Event>>;
    const struct {
        const char* what;
        std::vector<Event> events;
        Frames frames;
    } cases[] = {
        {"BackSpace and Return together",
         {"+BackSpace", "-BackSpace", "+Return", "-Return"},
         {{"+BackSpace"}, {"-BackSpace"}, {"+Return"}, {"-Return"}}},
        {"a line typed and entered",
         {"+m", "m", "-m", "+a", "a", "-a", "+Return", "-Return"},
         {{"+m"}, {"m", "-m"}, {"+a"}, {"a", "-a"}, {"+Return"}, {"-Return"}}},
        {"text alone, in one frame and in order", {"m", "a", "p"}, {{"m", "a", "p"}}},
        {"text after the last key", {"+Return", "x", "y"}, {{"+Return"}, {"x", "y"}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(framesOf(row.events), row.frames);
    }
}

TEST(InputQueue, SaysWhetherAnythingCame) {
    workbench::InputQueue<Event> queue;
    EXPECT_FALSE(queue.takeActivity());
    queue.noteActivity();
    EXPECT_TRUE(queue.takeActivity());
    EXPECT_FALSE(queue.takeActivity());
    queue.push("a");
    EXPECT_TRUE(queue.takeActivity());
    EXPECT_TRUE(queue.pending());
}

// The backend reads the pointer live each frame; the window puts in its place the pointer as the
// queue has handed it on, so that a click waiting behind keys is not seen before them.
TEST(QueuedPointer, TakesThePlaceOfThePointerReadLive) {
    ImGuiIO io;
    workbench::QueuedPointer pointer;
    io.MousePos = ImVec2(10, 10);
    pointer.placeIn(io);
    EXPECT_EQ(io.MousePos.x, 10) << "nothing handed yet: the live place stays";

    io.MouseDown[0] = true; // pressed already, its event still waiting in the queue
    pointer.moved(100, 200);
    pointer.placeIn(io);
    pointer.buttonsIn(io);
    EXPECT_EQ(io.MousePos.x, 100);
    EXPECT_EQ(io.MousePos.y, 200);
    EXPECT_FALSE(io.MouseDown[0]);

    pointer.button(0, true);
    pointer.button(99, true); // no such button: nothing happens
    pointer.buttonsIn(io);
    EXPECT_TRUE(io.MouseDown[0]);

    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX); // the backend found it away from the window
    pointer.placeIn(io);
    EXPECT_EQ(io.MousePos.x, -FLT_MAX);

    pointer.left(); // gone, and read live outside the window while it has the keyboard
    io.MousePos = ImVec2(-5, 300);
    pointer.placeIn(io);
    EXPECT_EQ(io.MousePos.x, -5);
}

} // namespace
