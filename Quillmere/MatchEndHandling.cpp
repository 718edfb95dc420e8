// Leaving an online match by itself once it has ended.
#include "Quillmere.h"

namespace {

enum class PlaylistClass { Casual, Tournament, Private, Other };

// Playlist ids compare as unsigned 32-bit numbers: a negative id is in no listed class.
PlaylistClass classOf(std::int32_t playlistId) {
    const auto id = static_cast<std::uint32_t>(playlistId);
    if (id == 6 || id == 7 || id == 8 || id == 22 || id == 24) {
        return PlaylistClass::Private;
    }
    if (id == 34) {
        return PlaylistClass::Tournament;
    }
    if (id >= 1 && id <= 4) {
        return PlaylistClass::Casual;
    }
    return PlaylistClass::Other;
}

} // namespace

void Quillmere::hookAll() {
    gameWrapperRef->HookEvent("Function TAGame.GameEvent_Soccar_TA.EventMatchEnded",
                              [this](std::string) { onMatchEnded(); });
    gameWrapperRef->HookEvent("Function TAGame.GameEvent_TA.OnCanVoteForfeitChanged",
                              [this](std::string) { onForfeitChanged(); });
    gameWrapperRef->HookEvent("Function TAGame.Car_Freeplay_TA.HandleAllAssetsLoaded",
                              [this](std::string) { rememberTrainingMap(); });
    gameWrapperRef->HookEvent("Function TAGame.GameEvent_Soccar_TA.Destroyed",
                              [this](std::string) { onGameDestroyed(); });
}

void Quillmere::onMatchEnded() {
    gameEnded = true;
    if (!*pluginEnabled) {
        return;
    }
    ServerWrapper game = gameWrapperRef->GetCurrentGameState();
    if (game.IsNull()) {
        return;
    }
    GameSettingPlaylistWrapper playlist = game.GetPlaylist();
    const std::int32_t playlistId = playlist.GetPlaylistId();
    if (!isPlaylistEnabled(playlistId)) {
        return;
    }
    // Queue while still in the match, then leave.
    if (shouldQueue(playlistId)) {
        sendQueue();
    }
    // On ranked playlists the delay lets the player's rating update first; the setting is read
    // when the exit comes.
    if (*delayLeaveEnabled && playlist.GetbRanked() != 0) {
        runAfter(0.4f, [](Quillmere& self) { self.exitMatch(*self.launchFreeplayEnabled); });
    } else {
        exitMatch(*launchFreeplayEnabled);
    }
}

void Quillmere::onForfeitChanged() {
    ServerWrapper game = gameWrapperRef->GetCurrentGameState();
    if (game.IsNull() || game.GetbCanVoteToForfeit() != 0) {
        return;
    }
    // The forfeit vote was withdrawn: the match is over.
    gameEnded = true;
    if (!*pluginEnabled) {
        return;
    }
    GameSettingPlaylistWrapper playlist = game.GetPlaylist();
    const std::int32_t playlistId = playlist.GetPlaylistId();
    if (!isPlaylistEnabled(playlistId)) {
        return;
    }
    // A delayed exit, or a queue that must go out before the exit, is onMatchEnded's to do.
    if (playlist.GetbRanked() != 0 && *delayLeaveEnabled) {
        return;
    }
    const bool queue = shouldQueue(playlistId);
    const bool leader = isPartyLeader();
    if (queue && leader) {
        return;
    }
    exitMatch(*launchFreeplayEnabled);
    if (queue) {
        queueAfterDelay();
    }
}

bool Quillmere::isPlaylistEnabled(std::int32_t playlistId) const {
    switch (classOf(playlistId)) {
    case PlaylistClass::Private:
        return *privateEnabled;
    case PlaylistClass::Tournament:
        return *tournamentsEnabled;
    case PlaylistClass::Casual:
        return *casualEnabled;
    case PlaylistClass::Other:
        break;
    }
    return true;
}

bool Quillmere::shouldQueue(std::int32_t playlistId) const {
    if (!*queueEnabled) {
        return false;
    }
    const PlaylistClass playlistClass = classOf(playlistId);
    if (playlistClass == PlaylistClass::Private || playlistClass == PlaylistClass::Tournament) {
        return false;
    }
    // Without a controller or its PRI the player counts as in no party.
    PriWrapper pri = localPlayerPri();
    if (!pri || pri.GetPartyLeaderID().str() == "0") {
        return true;
    }
    return isPartyLeader();
}

bool Quillmere::isPartyLeader() const {
    PriWrapper pri = localPlayerPri();
    return pri && pri.GetPartyLeaderID() == pri.GetUniqueIdWrapper();
}

PriWrapper Quillmere::localPlayerPri() const {
    PlayerControllerWrapper controller = gameWrapperRef->GetPlayerController();
    return controller ? controller.GetPRI() : PriWrapper(nullptr);
}
