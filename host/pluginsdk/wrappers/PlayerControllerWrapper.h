#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/wrappers/ActorWrapper.h"
#include "pluginsdk/wrappers/PriWrapper.h"

// The local player's controller.
class BRENWICKE_SDK_API PlayerControllerWrapper : public ActorWrapper {
public:
    using ActorWrapper::ActorWrapper;

    // Null while the player has no replication info.
    PriWrapper GetPRI() const;
};
