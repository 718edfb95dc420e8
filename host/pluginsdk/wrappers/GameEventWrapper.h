#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/wrappers/ActorWrapper.h"
#include "pluginsdk/wrappers/GameSettingPlaylistWrapper.h"

#include <cstdint>

// A game event: one match, online or not.
class BRENWICKE_SDK_API GameEventWrapper : public ActorWrapper {
public:
    using ActorWrapper::ActorWrapper;

    GameSettingPlaylistWrapper GetPlaylist() const;
    // Nonzero while the players may vote to forfeit.
    std::uint32_t GetbCanVoteToForfeit() const;
};
