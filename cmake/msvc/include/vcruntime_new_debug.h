// The debug runtime's allocation forms, which release builds never call.
#pragma once
#include <vcruntime_new.h>
