/*
 * Passes calls on to the World it was built with, which holds the journal, consoles, hooks, timers
 * and toasts; nothing is kept here.
 */
#include "PluginServices.h"

#include "World.h"

namespace sim {

Journal& PluginServices::journal() {
    return world_.journal_;
}

Millis PluginServices::now() const {
    return world_.now();
}

GameModel& PluginServices::game() {
    return world_.game_;
}

HostConsole& PluginServices::console() {
    return world_.console_;
}

void PluginServices::executeCommand(const std::string& line) {
    // Recorded before it runs, so whatever the command itself records comes after its line.
    world_.timeline_.record(TimelineKind::Console, line);
    world_.console_.run(line);
}

void PluginServices::executeGameCommand(std::string line) {
    // Recorded first, since the string is then moved away.
    world_.timeline_.record(TimelineKind::Game, line);
    world_.gameConsole_.send(std::move(line));
}

void PluginServices::addHook(std::string functionName, const void* owner,
                             Hooks::Callback callback) {
    world_.hooks_.add(std::move(functionName), owner, std::move(callback));
}

void PluginServices::armTimer(Millis delay, const void* owner, Timers::Callback callback) {
    // The timer takes a point in time: at 1000, a delay of 250 gives 1250.
    world_.timers_.arm(world_.now() + delay, owner, std::move(callback));
}

void PluginServices::showToast(ToastRecord toast) {
    toast.shownAt = world_.now();
    world_.timeline_.record(TimelineKind::Toast, toast.title + " | " + toast.message);
    world_.toasts_.push_back(std::move(toast));
}

} // namespace sim
