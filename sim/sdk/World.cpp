/*
 * Runs plugin callbacks on the virtual clock and holds back the game's reactions until the
 * outermost callback has returned. Hooks and timers go through deliver, which the host console is
 * also given for its callbacks; it counts nesting in depth_. It then calls settle, which lets the
 * game console react once depth_ is back at zero.
 */
#include "World.h"

#include <exception>
#include <limits>

namespace sim {

World::World()
    : gameConsole_(game_, timeline_,
                   [this](const std::string& functionName) { runGameFunction(functionName); }),
      console_(timeline_, gameConsole_,
               [this](const std::function<void()>& callback) { deliver(callback); }) {}

World::~World() = default;

Brenwicke::PluginRecord* World::recordPlugin() {
    pluginRecords_.push_back(
        std::make_unique<Brenwicke::PluginRecord>(Brenwicke::PluginRecord{&services_}));
    return pluginRecords_.back().get();
}

void World::dropPlugin(Brenwicke::PluginRecord* record, bool keepTimers) {
    hooks_.dropOwnedBy(record);
    console_.dropOwnedBy(record);
    if (!keepTimers) {
        timers_.dropOwnedBy(record);
    }
}

void World::typeConsoleLine(std::string_view line) {
    console_.run(line);
    settle();
}

void World::runGameFunction(const std::string& functionName) {
    hooks_.forEachCallback(functionName, [&](const Hooks::Callback& callback) {
        deliver([&] { callback(functionName); });
    });
    settle();
}

void World::wait(Millis ms) {
    // Compares with the room left because clock_ + ms could overflow; a longer wait stops at the
    // largest Millis.
    const Millis until = ms > std::numeric_limits<Millis>::max() - clock_
                             ? std::numeric_limits<Millis>::max()
                             : clock_ + ms;
    fireTimersUntil(until);
    clock_ = until;
}

void World::runOutTimers() {
    fireTimersUntil(std::numeric_limits<Millis>::max());
}

void World::fireTimersUntil(Millis until) {
    // Looks again after each callback, so a timer armed by one still fires if due by `until`.
    while (auto due = timers_.takeDue(until)) {
        clock_ = due->at;
        deliver(due->callback);
    }
}

void World::deliver(const std::function<void()>& callback) {
    ++depth_;
    try {
        callback();
    } catch (const std::exception& error) {
        say(std::string("a plugin callback failed: ") + error.what());
    } catch (...) {
        say("a plugin callback failed");
    }
    --depth_;
    settle();
}

void World::settle() {
    if (depth_ > 0 || settling_) {
        return;
    }
    // Hooks run during a reaction end in settle again; the flag makes that call return instead of
    // nesting react.
    settling_ = true;
    gameConsole_.react();
    settling_ = false;
}

} // namespace sim
