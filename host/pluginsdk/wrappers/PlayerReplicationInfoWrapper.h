#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/wrappers/ActorWrapper.h"
#include "pluginsdk/wrappers/UniqueIDWrapper.h"

// What the game replicates about one player.
class BRENWICKE_SDK_API PlayerReplicationInfoWrapper : public ActorWrapper {
public:
    using ActorWrapper::ActorWrapper;

    UniqueIDWrapper GetUniqueIdWrapper() const;
};
