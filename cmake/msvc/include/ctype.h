// The C runtime's <ctype.h>, with the table of character classes the Universal C runtime exports.
#pragma once
#include_next <ctype.h>
#ifdef __cplusplus
extern "C" {
#endif
_ACRTIMP const unsigned short* __cdecl __pctype_func(void);
#ifdef __cplusplus
}
#endif
