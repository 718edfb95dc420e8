#pragma once

#include "pluginsdk/plugin/BrenwickePlugin.h"
#include "pluginsdk/plugin/PluginSettingsWindow.h"

#include <cstdint>
#include <memory>
#include <string>

// Takes the player out of an online match once it is over: into freeplay training on the map
// last trained on, or to the menus, and optionally back into the matchmaking queue.
//
// The host delivers hooks, commands, timers and settings-page calls one at a time, so nothing
// here is locked. Every callback handed to the host captures the object's address only.
// The SDK's base has a non-virtual destructor by design; this class is destroyed through its
// own type only (see PluginSettingsWindow's virtual destructor).
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
class Quillmere final : public Brenwicke::Plugin::BrenwickePlugin,
                        public Brenwicke::Plugin::PluginSettingsWindow {
public:
    Quillmere();
    ~Quillmere() override;
    Quillmere(const Quillmere&) = delete;
    Quillmere& operator=(const Quillmere&) = delete;

    // BrenwickePlugin
    void onLoad() override;

    // PluginSettingsWindow (SettingsPanel.cpp)
    void drawSettingsPanel() override;
    std::string panelTitle() override;
    void bindUiContext(std::uintptr_t context) override;

private:
    // One console variable and the member bound to it: a bool member, or else the text member.
    struct Setting {
        const char* name;
        const char* defaultValue;
        std::shared_ptr<bool> Quillmere::*boolValue;
        std::shared_ptr<std::string> Quillmere::*textValue;
    };
    static const Setting kSettings[]; // its length is its initialiser's

    // Setting variables (SettingVariables.cpp)
    void createSettingValues();
    void registerSettings();
    void toggleSetting(const std::string& name);

    // Settings panel (SettingsPanel.cpp)
    void drawSettingCheckbox(const char* label, const char* variableName);

    // Match-end handling (MatchEndHandling.cpp)
    void hookAll();
    void onMatchEnded();
    void onForfeitChanged();
    bool isPlaylistEnabled(std::int32_t playlistId) const;
    bool shouldQueue(std::int32_t playlistId) const;
    bool isPartyLeader() const;
    // The local player's PRI; null if the controller or the PRI is missing.
    PriWrapper localPlayerPri() const;

    // Exit actions (ExitActions.cpp)
    // Takes the player out of the match: into freeplay on the training map, or to the menus.
    void exitMatch(bool intoFreeplay);
    void launchFreeplay();
    void sendDisconnect();
    void sendQueue();
    void queueAfterDelay();
    void rememberTrainingMap();
    void onGameDestroyed();
    // Runs `action` on this object after `seconds`, unless the object is gone by then: a host
    // may keep a plugin's pending timers after it let the plugin go.
    void runAfter(float seconds, void (*action)(Quillmere& plugin));

    // Console commands (ConsoleCommands.cpp)
    void registerNotifiers();
    void onToggleCommand();
    void onLeaveCommand();
    void showToast(const std::string& message);

    bool gameEnded = false;

    std::shared_ptr<bool> pluginEnabled;
    std::shared_ptr<std::string> trainingMap;
    std::shared_ptr<bool> delayLeaveEnabled;
    std::shared_ptr<bool> casualEnabled;
    std::shared_ptr<bool> queueEnabled;
    std::shared_ptr<bool> launchFreeplayEnabled;
    std::shared_ptr<bool> tournamentsEnabled;
    std::shared_ptr<bool> privateEnabled;
    std::shared_ptr<bool> manualQueueEnabled;
    std::shared_ptr<bool> manualLaunchFreeplayEnabled;

    // Expires when the object dies; pending timers hold it weakly.
    std::shared_ptr<const bool> alive;
};
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif
