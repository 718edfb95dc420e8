// Windows' <windef.h>, without its definition of the keyword inline as __inline, which the
// headers at hand make for every Microsoft-compatible compiler and C++ forbids; and with the name
// that says the DPI awareness contexts are declared.
#pragma once
#include_next <windef.h>
#if defined(__cplusplus) && defined(inline)
#undef inline
#endif
// The DPI awareness contexts are declared above, as the Windows SDK's header says by this name.
#ifndef _DPI_AWARENESS_CONTEXTS_
#define _DPI_AWARENESS_CONTEXTS_
#endif
