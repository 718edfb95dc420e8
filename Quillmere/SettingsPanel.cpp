// The plugin's page in the host's settings window.
#include "Quillmere.h"

#include <imgui.h>

void Quillmere::drawSettingsPanel() {
    // A host that draws before binding its context would leave Dear ImGui without one.
    if (ImGui::GetCurrentContext() == nullptr) {
        return;
    }
    drawSettingCheckbox("Enable plugin", "QuillmereEnabled");
    ImGui::Separator();
    drawSettingCheckbox("Enable auto queue", "queueEnabled");
    drawSettingCheckbox("Launch freeplay on game end", "launchFreeplayEnabled");
    drawSettingCheckbox("Delay leave in order for MMR to update (goal replays will play at the "
                        "end of matches)",
                        "delayLeaveEnabled");
    ImGui::Separator();
    drawSettingCheckbox("Enable for casual", "casualEnabled");
    drawSettingCheckbox("Enable for tournaments", "tournamentsEnabled");
    drawSettingCheckbox("Enable for private matches and custom tournaments", "privateEnabled");
    ImGui::Separator();
    ImGui::Text("Settings for leaving/queueing using keybind (bind \"leaveMatch\")");
    ImGui::Spacing();
    drawSettingCheckbox("Enable queueing when leaving using keybind", "manualQueueEnabled");
    drawSettingCheckbox("launch freeplay when leaving using keybind",
                        "manualLaunchFreeplayEnabled");
}

// A check box showing a boolean variable; a click writes the variable, never the bound member.
// A variable that does not exist leaves its row out.
void Quillmere::drawSettingCheckbox(const char* label, const char* variableName) {
    if (!cvarManagerRef) {
        return;
    }
    CVarWrapper variable = cvarManagerRef->getCvar(variableName);
    if (!variable) {
        return;
    }
    bool value = variable.getBoolValue();
    if (ImGui::Checkbox(label, &value)) {
        variable.setValue(value ? 1 : 0);
    }
}

std::string Quillmere::panelTitle() {
    return "Quillmere";
}

void Quillmere::bindUiContext(std::uintptr_t context) {
    ImGui::SetCurrentContext(reinterpret_cast<ImGuiContext*>(context));
}
