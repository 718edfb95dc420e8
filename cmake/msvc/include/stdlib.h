// The C runtime's <stdlib.h>, with the quick_exit pair and fabsl that the C++ library names.
#pragma once
// atexit and _onexit register with the module's own table, so they are the module's own
// functions (msvc/runtime), never imported: the headers at hand declare them as imports.
#define atexit __runtime_headers_atexit
#define _onexit __runtime_headers_onexit
#include_next <stdlib.h>
#undef atexit
#undef _onexit
#include <errno.h> // ERANGE, which the C++ library takes from here

#ifdef __cplusplus
extern "C" {
#endif
int __cdecl atexit(void(__cdecl*)(void));
_onexit_t __cdecl _onexit(_onexit_t);
_ACRTIMP __declspec(noreturn) void __cdecl quick_exit(int);
_ACRTIMP int __cdecl at_quick_exit(void(__cdecl*)(void));
_ACRTIMP errno_t __cdecl _dupenv_s(char**, size_t*, const char*);
_ACRTIMP errno_t __cdecl _wdupenv_s(wchar_t**, size_t*, const wchar_t*);
_ACRTIMP unsigned int __cdecl _set_abort_behavior(unsigned int, unsigned int);
#ifndef _WRITE_ABORT_MSG
#define _WRITE_ABORT_MSG 0x1
#define _CALL_REPORTFAULT 0x2
#endif
_ACRTIMP __declspec(noreturn) void __cdecl _invoke_watson(const wchar_t*, const wchar_t*,
                                                          const wchar_t*, unsigned int, uintptr_t);
#ifdef __cplusplus
}
#endif
#include <math.h> // fabsl, which the C++ library takes from here
#ifdef __cplusplus
extern "C++" {
inline long __cdecl abs(long x) noexcept {
    return labs(x);
}
inline long long __cdecl abs(long long x) noexcept {
    return llabs(x);
}
}
#endif
#ifdef __cplusplus
extern "C" {
#endif
#ifdef __cplusplus
}
#endif
