#include "pluginsdk/wrappers/CVarManagerWrapper.h"

#include "../HostConsole.h"
#include "../PluginRecord.h"
#include "../PluginServices.h"

#include <cstdio>

namespace {

const char* flag(bool value) {
    return value ? "1" : "0";
}

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 1000000 gives
// "1e+06".
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

void CVarManagerWrapper::registerNotifier(std::string name, NotifierCallback callback,
                                          std::string description, unsigned char permissions) {
    auto& host = *record_->services;
    host.journal().add(
        {"registerNotifier ", name, " \"", description, "\" ", std::to_string(permissions)});
    host.console().commands().add(
        std::move(name), {record_, std::move(callback), std::move(description), permissions});
}

CVarWrapper CVarManagerWrapper::registerCvar(std::string name, std::string defaultValue,
                                             std::string description, bool searchable, bool hasMin,
                                             float min, bool hasMax, float max, bool saveToConfig) {
    auto& host = *record_->services;
    host.journal().add({"registerCvar ", name, " \"", defaultValue, "\" \"", description,
                        "\" searchable=", flag(searchable), " hasMin=", flag(hasMin),
                        " min=", number(min), " hasMax=", flag(hasMax), " max=", number(max),
                        " save=", flag(saveToConfig)});
    auto& variable =
        host.console().registerVariable(name, {std::move(defaultValue), std::move(description),
                                               searchable, hasMin, min, hasMax, max, saveToConfig});
    return CVarWrapper(&variable, record_);
}

CVarWrapper CVarManagerWrapper::getCvar(std::string name) {
    auto& host = *record_->services;
    auto* variable = host.console().variables().find(name);
    host.journal().add({"getCvar ", name, variable ? "" : " (none)"});
    return CVarWrapper(variable, record_);
}

void CVarManagerWrapper::executeCommand(std::string line, bool log) {
    auto& host = *record_->services;
    host.journal().add({"executeCommand ", line, " ", flag(log)});
    host.executeCommand(line);
}
