#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/wrappers/GameEventWrapper.h"

// The current game as the game's server runs it.
class BRENWICKE_SDK_API ServerWrapper : public GameEventWrapper {
public:
    using GameEventWrapper::GameEventWrapper;
};
