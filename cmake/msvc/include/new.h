// The runtime's new-handler functions, which Visual Studio's <new.h> declares.
#pragma once
#include <vcruntime.h>
#ifdef __cplusplus
#include <vcruntime_new.h>
extern "C" {
#endif
typedef int(__cdecl* _PNH)(size_t);
_ACRTIMP int __cdecl _callnewh(size_t _Size);
_ACRTIMP _PNH __cdecl _query_new_handler(void);
_ACRTIMP int __cdecl _query_new_mode(void);
_ACRTIMP int __cdecl _set_new_mode(int _NewMode);
_ACRTIMP _PNH __cdecl _set_new_handler(_PNH _NewHandler);
#ifdef __cplusplus
}
#endif
