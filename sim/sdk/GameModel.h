#pragma once

#include "NamedValues.h"
#include "pluginsdk/ApiExport.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// The local player's place in a party: in none, its leader, or a member who is not the leader.
enum class PartyRole { None, Leader, Member };
inline constexpr NamedValue<PartyRole> kPartyRoles[] = {
    {"none", PartyRole::None}, {"leader", PartyRole::Leader}, {"member", PartyRole::Member}};

// Whether the local player's controller and its replication info exist.
enum class PlayerPresence { Present, NoController, NoReplicationInfo };
inline constexpr NamedValue<PlayerPresence> kPlayerPresences[] = {
    {"ok", PlayerPresence::Present},
    {"no-controller", PlayerPresence::NoController},
    {"no-pri", PlayerPresence::NoReplicationInfo}};
// The same, in the words a person reads them in.
inline constexpr NamedValue<PlayerPresence> kPlayerPresencesInWords[] = {
    {"present", PlayerPresence::Present},
    {"no controller", PlayerPresence::NoController},
    {"no replication info", PlayerPresence::NoReplicationInfo}};

// The small model of the game that the plugin's paths need. The SDK's actor handles point into
// it, so its parts stay where they are while a plugin step runs.
struct BRENWICKE_SDK_API GameModel {
    static constexpr const char* kMenuMap = "menu";
    // The party leader id of a player in no party.
    static constexpr const char* kNoParty = "0";
    // The id of the leader of a party the local player is only a member of.
    static constexpr const char* kOtherPlayerId = "2002";

    struct Playlist {
        std::int32_t id = 0;
        std::uint32_t ranked = 0;
    };
    struct Game {
        bool online = false;
        Playlist playlist;
        std::uint32_t canVoteToForfeit = 0;
    };
    struct BRENWICKE_SDK_API Player {
        bool hasController = true;
        bool hasPri = true;
        std::string uniqueId = "1001";
        std::string partyLeaderId = kNoParty;

        // A party leader id of "0" is no party; the player's own id, its leader; another id,
        // a member.
        PartyRole partyRole() const;
        void takePartyRole(PartyRole role);
        PlayerPresence presence() const;
        void setPresence(PlayerPresence presence);
    };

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
