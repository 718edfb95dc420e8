#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/wrappers/PlayerReplicationInfoWrapper.h"

// The local player's replication info, with its party.
class BRENWICKE_SDK_API PriWrapper : public PlayerReplicationInfoWrapper {
public:
    using PlayerReplicationInfoWrapper::PlayerReplicationInfoWrapper;

    // The id of the player's party leader, "0" when the player is in no party.
    UniqueIDWrapper GetPartyLeaderID() const;
};
