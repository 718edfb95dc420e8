/*
 * Holds the rules by which the game model changes between menus, match and freeplay, and by which
 * the player's party role and presence are read from, and written to, plain fields.
 */
#include "GameModel.h"

namespace sim {

PartyRole GameModel::Player::partyRole() const {
    if (partyLeaderId == kNoParty) {
        return PartyRole::None;
    }
    return partyLeaderId == uniqueId ? PartyRole::Leader : PartyRole::Member;
}

void GameModel::Player::takePartyRole(PartyRole role) {
    switch (role) {
    case PartyRole::None:
        partyLeaderId = kNoParty;
        break;
    case PartyRole::Leader:
        // The id is copied, so changing uniqueId afterwards makes partyRole() answer Member.
        partyLeaderId = uniqueId;
        break;
    case PartyRole::Member:
        partyLeaderId = kOtherPlayerId;
        break;
    }
}

PlayerPresence GameModel::Player::presence() const {
    if (!hasController) {
        return PlayerPresence::NoController;
    }
    return hasPri ? PlayerPresence::Present : PlayerPresence::NoReplicationInfo;
}

void GameModel::Player::setPresence(PlayerPresence presence) {
    // NoController clears both flags; NoReplicationInfo clears only hasPri, which is how
    // presence() tells them apart.
    hasController = presence != PlayerPresence::NoController;
    hasPri = presence == PlayerPresence::Present;
}

void GameModel::startMatch(bool online, std::int32_t playlistId, bool ranked) {
    // The map is left as it was; startMatch(true, 10, true) gives playlist 10 with ranked 1 and
    // canVoteToForfeit 1.
    game = Game{online, Playlist{playlistId, ranked ? 1u : 0u}, online ? 1u : 0u};
}

void GameModel::startFreeplay(std::string mapName) {
    game = Game{false, Playlist{0, 0}, 0};
    map = std::move(mapName);
}

void GameModel::leaveToMenus() {
    game.reset();
    map = kMenuMap;
}

} // namespace sim
