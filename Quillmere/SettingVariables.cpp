// The ten console variables and the shared values bound to them.
#include "Quillmere.h"

// In order of creation and registration. Every value starts as its variable's default.
const Quillmere::Setting Quillmere::kSettings[] = {
    {"QuillmereEnabled", "1", &Quillmere::pluginEnabled, nullptr},
    {"trainingMap", "EuroStadium_Night_P", nullptr, &Quillmere::trainingMap},
    {"delayLeaveEnabled", "0", &Quillmere::delayLeaveEnabled, nullptr},
    {"casualEnabled", "1", &Quillmere::casualEnabled, nullptr},
    {"queueEnabled", "1", &Quillmere::queueEnabled, nullptr},
    {"launchFreeplayEnabled", "1", &Quillmere::launchFreeplayEnabled, nullptr},
    {"tournamentsEnabled", "1", &Quillmere::tournamentsEnabled, nullptr},
    {"privateEnabled", "0", &Quillmere::privateEnabled, nullptr},
    {"manualQueueEnabled", "1", &Quillmere::manualQueueEnabled, nullptr},
    {"manualLaunchFreeplayEnabled", "1", &Quillmere::manualLaunchFreeplayEnabled, nullptr},
};

void Quillmere::createSettingValues() {
    for (const auto& setting : kSettings) {
        const std::string defaultValue = setting.defaultValue;
        if (setting.boolValue) {
            this->*setting.boolValue = std::make_shared<bool>(defaultValue == "1");
        } else {
            this->*setting.textValue = std::make_shared<std::string>(defaultValue);
        }
    }
}

void Quillmere::registerSettings() {
    for (const auto& setting : kSettings) {
        CVarWrapper variable = cvarManagerRef->registerCvar(setting.name, setting.defaultValue, "",
                                                            true, false, 0.0f, false, 0.0f, true);
        if (setting.boolValue) {
            variable.bindTo(this->*setting.boolValue);
        } else {
            variable.bindTo(this->*setting.textValue);
        }
    }
}

void Quillmere::toggleSetting(const std::string& name) {
    CVarWrapper variable = cvarManagerRef->getCvar(name);
    if (!variable) {
        return;
    }
    // The host console carries the change into the variable and, through the binding, the member.
    cvarManagerRef->executeCommand(name + " " + (variable.getBoolValue() ? "0" : "1"), true);
}
