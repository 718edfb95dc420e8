#include "GameModel.h"

namespace sim {

void GameModel::startMatch(bool online, std::int32_t playlistId, bool ranked) {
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
