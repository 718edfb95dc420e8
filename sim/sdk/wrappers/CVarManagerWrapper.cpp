#include "pluginsdk/wrappers/CVarManagerWrapper.h"

#include "../World.h"

#include <cstdio>

namespace {

const char* flag(bool value) {
    return value ? "1" : "0";
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

void CVarManagerWrapper::registerNotifier(std::string name, NotifierCallback callback,
                                          std::string description, unsigned char permissions) {
    auto& world = *session_->world;
    world.journal().add(
        {"registerNotifier ", name, " \"", description, "\" ", std::to_string(permissions)});
    world.commands().add(std::move(name),
                         {session_, std::move(callback), std::move(description), permissions});
}

CVarWrapper CVarManagerWrapper::registerCvar(std::string name, std::string defaultValue,
                                             std::string description, bool searchable, bool hasMin,
                                             float min, bool hasMax, float max, bool saveToConfig) {
    auto& world = *session_->world;
    world.journal().add({"registerCvar ", name, " \"", defaultValue, "\" \"", description,
                         "\" searchable=", flag(searchable), " hasMin=", flag(hasMin),
                         " min=", number(min), " hasMax=", flag(hasMax), " max=", number(max),
                         " save=", flag(saveToConfig)});
    auto& variable =
        world.registerVariable(name, {std::move(defaultValue), std::move(description), searchable,
                                      hasMin, min, hasMax, max, saveToConfig});
    return CVarWrapper(&variable, session_);
}

CVarWrapper CVarManagerWrapper::getCvar(std::string name) {
    auto& world = *session_->world;
    auto* variable = world.variables().find(name);
    world.journal().add({"getCvar ", name, variable ? "" : " (none)"});
    return CVarWrapper(variable, session_);
}

void CVarManagerWrapper::executeCommand(std::string line, bool log) {
    auto& world = *session_->world;
    world.journal().add({"executeCommand ", line, " ", flag(log)});
    world.timeline().record("console", line);
    world.runHostCommand(line);
}
