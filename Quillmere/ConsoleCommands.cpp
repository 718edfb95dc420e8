// The console commands "toggleQuillmere" and "leaveMatch".
#include "Quillmere.h"

void Quillmere::registerNotifiers() {
    cvarManagerRef->registerNotifier(
        "toggleQuillmere", [this](std::vector<std::string>) { onToggleCommand(); }, "", 0);
    cvarManagerRef->registerNotifier(
        "leaveMatch", [this](std::vector<std::string>) { onLeaveCommand(); }, "", 0);
}

void Quillmere::onToggleCommand() {
    toggleSetting("QuillmereEnabled");
    // The host ran the toggle before executeCommand returned, so this reads the new value.
    CVarWrapper variable = cvarManagerRef->getCvar("QuillmereEnabled");
    // toggleSetting also does nothing when the variable is missing, so no toast claims a change.
    if (!variable) {
        return;
    }
    showToast(variable.getBoolValue() ? "Quillmere is now enabled!" : "Quillmere is now disabled!");
}

void Quillmere::onLeaveCommand() {
    {
        ServerWrapper onlineGame = gameWrapperRef->GetOnlineGame();
        // Without an online game the command goes ahead whatever the flag says. Within one it
        // needs gameEnded, which the match-end and forfeit hooks set even while the plugin is
        // disabled.
        if (onlineGame && !gameEnded) {
            showToast("Can't leave because game hasn't ended");
            return;
        }
    }
    exitMatch(*manualLaunchFreeplayEnabled);
    // The exit goes out first and the queue command follows from a 0.1 s timer, whereas
    // onMatchEnded queues before it leaves.
    if (*manualQueueEnabled) {
        queueAfterDelay();
    }
}

void Quillmere::showToast(const std::string& message) {
    gameWrapperRef->Toast("Quillmere", message, "default", 3.5f, 0, 290.0f, 60.0f);
}
