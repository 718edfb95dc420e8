#include "World.h"

#include <exception>
#include <limits>

namespace sim {

World::World() = default;
World::~World() = default;

Brenwicke::HostSession* World::openSession() {
    sessions_.push_back(std::make_unique<Brenwicke::HostSession>(Brenwicke::HostSession{this}));
    return sessions_.back().get();
}

void World::closeSession(Brenwicke::HostSession* session, bool keepTimers) {
    hooks_.dropOwnedBy(session);
    commands_.dropOwnedBy(session);
    for (auto* variable : variables_.inOrder()) {
        variable->dropBindingsOf(session);
    }
    if (!keepTimers) {
        timers_.dropOwnedBy(session);
    }
}

void World::useConfiguration(const std::filesystem::path& file) {
    configuration_ = std::make_unique<SavedConfiguration>(file);
    for (const auto& warning : configuration_->warnings()) {
        say("warning: " + warning);
    }
}

void World::runGameFunction(const std::string& functionName) {
    hooks_.forEachCallback(functionName, [&](const Hooks::Callback& callback) {
        deliver([&] { callback(functionName); });
    });
    settle();
}

void World::wait(Millis ms) {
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
    while (auto due = timers_.takeDue(until)) {
        clock_ = due->at;
        deliver(due->callback);
    }
}

void World::showToast(ToastRecord toast) {
    timeline_.record("toast", toast.title + " | " + toast.message);
    toasts_.push_back(std::move(toast));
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
    settling_ = true;
    while (!reactions_.empty()) {
        const auto reaction = std::move(reactions_.front());
        reactions_.pop_front();
        reaction();
    }
    settling_ = false;
}

} // namespace sim
