// Leaving an online match by itself once it has ended.
#include "Quillmere.h"

namespace {

// Playlist ids compare as unsigned 32-bit numbers: a negative id is in no listed class.
bool isPrivatePlaylist(std::uint32_t id) {
    return id == 6 || id == 7 || id == 8 || id == 22 || id == 24;
}

bool isTournamentPlaylist(std::uint32_t id) {
    return id == 34;
}

bool isCasualPlaylist(std::uint32_t id) {
    return id >= 1 && id <= 4;
}

std::uint32_t classId(std::int32_t playlistId) {
    return static_cast<std::uint32_t>(playlistId);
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
    // On ranked playlists the delay lets the player's rating update first.
    if (*delayLeaveEnabled && playlist.GetbRanked() != 0) {
        runAfter(0.4f, &Quillmere::exitMatch);
    } else {
        exitMatch();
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
    exitMatch();
    if (queue) {
        queueAfterDelay();
    }
}

bool Quillmere::isPlaylistEnabled(std::int32_t playlistId) const {
    const std::uint32_t id = classId(playlistId);
    if (isPrivatePlaylist(id)) {
        return *privateEnabled;
    }
    if (isTournamentPlaylist(id)) {
        return *tournamentsEnabled;
    }
    if (isCasualPlaylist(id)) {
        return *casualEnabled;
    }
    return true;
}

bool Quillmere::shouldQueue(std::int32_t playlistId) const {
    if (!*queueEnabled) {
        return false;
    }
    const std::uint32_t id = classId(playlistId);
    if (isPrivatePlaylist(id) || isTournamentPlaylist(id)) {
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

void Quillmere::exitMatch() {
    if (*launchFreeplayEnabled) {
        launchFreeplay();
    } else {
        sendDisconnect();
    }
}
