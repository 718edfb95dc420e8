#pragma once

#include "pluginsdk/ApiExport.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// The small model of the game that the plugin's paths need. The SDK's actor handles point into
// it, so its parts stay where they are while a plugin step runs.
struct BRENWICKE_SDK_API GameModel {
    struct Playlist {
        std::int32_t id = 0;
        std::uint32_t ranked = 0;
    };
    struct Game {
        bool online = false;
        Playlist playlist;
        std::uint32_t canVoteToForfeit = 0;
    };
    struct Player {
        bool hasController = true;
        bool hasPri = true;
        std::string uniqueId = "1001";
        std::string partyLeaderId = "0";
    };

    static constexpr const char* kMenuMap = "menu";
    // The id of the leader of a party the local player is only a member of.
    static constexpr const char* kOtherPlayerId = "2002";

    std::optional<Game> game;
    Player player;
    std::string map = kMenuMap;

    // A match of the given playlist; online matches allow a forfeit vote.
    void startMatch(bool online, std::int32_t playlistId, bool ranked);
    // What the game looks like after travelling to freeplay training.
    void startFreeplay(std::string mapName);
    // Back in the menus: no game, nothing online.
    void leaveToMenus();
};

} // namespace sim
