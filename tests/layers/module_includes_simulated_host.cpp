// Must not compile: a plugin module reaches the host only through the SDK's declarations.
#include "sdk/World.h"
