// The C runtime's base header, with mbstate_t as the Universal C runtime defines it here: a
// struct named _Mbstatet (the headers at hand make it an int in <wchar.h>; see wchar.h).
#pragma once
#include_next <corecrt.h>

#ifdef __cplusplus
extern "C" {
#endif
typedef struct _Mbstatet {
    unsigned long _Wchar;
    unsigned short _Byte, _State;
} _Mbstatet;
typedef _Mbstatet mbstate_t;
#ifdef __cplusplus
}
#endif
