// The C runtime's <wctype.h>, with iswblank, which the Universal C runtime exports and the
// headers at hand leave out of this header's list.
#pragma once
#include_next <wctype.h>
#ifdef __cplusplus
extern "C" {
#endif
_ACRTIMP int __cdecl iswblank(wint_t);
#ifdef __cplusplus
}
#endif
