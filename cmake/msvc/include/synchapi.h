// Windows' <synchapi.h>, which the STL's compiled part includes alone: the SDK's includes the
// base types and the slim locks it relies on, which Windows' headers at hand keep in <windows.h>.
#pragma once
#include <windows.h>
#include_next <synchapi.h>
