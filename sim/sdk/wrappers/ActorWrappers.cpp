// The game's actors: handles that point into the simulated game model.
#include "pluginsdk/wrappers/GameEventWrapper.h"
#include "pluginsdk/wrappers/GameSettingPlaylistWrapper.h"
#include "pluginsdk/wrappers/PlayerControllerWrapper.h"
#include "pluginsdk/wrappers/PriWrapper.h"

#include "../GameModel.h"

using sim::GameModel;

namespace {

// The cast checks nothing: the address must be that of a GameModel::Game, and callers test
// IsNull() first.
const GameModel::Game* gameAt(const void* address) {
    return static_cast<const GameModel::Game*>(address);
}

GameModel::Player* playerAt(void* address) {
    return static_cast<GameModel::Player*>(address);
}

} // namespace

GameSettingPlaylistWrapper GameEventWrapper::GetPlaylist() const {
    // The playlist handle points into the game object itself, not at a copy, so it is of use only
    // while that game exists.
    return GameSettingPlaylistWrapper(IsNull() ? nullptr : &gameAt(memoryAddress())->playlist);
}

std::uint32_t GameEventWrapper::GetbCanVoteToForfeit() const {
    return IsNull() ? 0 : gameAt(memoryAddress())->canVoteToForfeit;
}

std::int32_t GameSettingPlaylistWrapper::GetPlaylistId() const {
    // A null handle answers 0, which a caller cannot tell from a playlist whose id is 0.
    return IsNull() ? 0 : static_cast<const GameModel::Playlist*>(memoryAddress_)->id;
}

std::uint32_t GameSettingPlaylistWrapper::GetbRanked() const {
    return IsNull() ? 0 : static_cast<const GameModel::Playlist*>(memoryAddress_)->ranked;
}

PriWrapper PlayerControllerWrapper::GetPRI() const {
    auto* player = IsNull() ? nullptr : playerAt(memoryAddress());
    // The new handle carries the same player address as the controller, which is why the ID
    // getters below can cast it back with playerAt. A player without hasPri gives a null handle,
    // and those getters then answer "0".
    return PriWrapper(player && player->hasPri ? player : nullptr);
}

UniqueIDWrapper PlayerReplicationInfoWrapper::GetUniqueIdWrapper() const {
    return UniqueIDWrapper(IsNull() ? "0" : playerAt(memoryAddress())->uniqueId);
}

UniqueIDWrapper PriWrapper::GetPartyLeaderID() const {
    return UniqueIDWrapper(IsNull() ? "0" : playerAt(memoryAddress())->partyLeaderId);
}
