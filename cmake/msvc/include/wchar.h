// The C runtime's <wchar.h>, with mbstate_t as the Universal C runtime has it (<corecrt.h>).
// The C runtime headers at hand make it an int, which changes the mangled name of every C++
// function that takes one (the C++ library's codecvt members among them), so their
// declarations are renamed out of the way and declared again over the struct.
#pragma once
#include <corecrt.h>

#define mbstate_t __runtime_headers_mbstate_t
#define mbrlen __runtime_headers_mbrlen
#define mbrtowc __runtime_headers_mbrtowc
#define mbsrtowcs __runtime_headers_mbsrtowcs
#define wcrtomb __runtime_headers_wcrtomb
#define wcsrtombs __runtime_headers_wcsrtombs
#include_next <wchar.h>
#undef mbstate_t
#undef mbrlen
#undef mbrtowc
#undef mbsrtowcs
#undef wcrtomb
#undef wcsrtombs

#ifdef __cplusplus
extern "C" {
#endif
_ACRTIMP size_t __cdecl mbrlen(const char*, size_t, mbstate_t*);
_ACRTIMP size_t __cdecl mbrtowc(wchar_t*, const char*, size_t, mbstate_t*);
_ACRTIMP size_t __cdecl mbsrtowcs(wchar_t*, const char**, size_t, mbstate_t*);
_ACRTIMP size_t __cdecl wcrtomb(char*, wchar_t, mbstate_t*);
_ACRTIMP size_t __cdecl wcsrtombs(char*, const wchar_t**, size_t, mbstate_t*);
_ACRTIMP int __cdecl fwide(FILE*, int);
_ACRTIMP int __cdecl mbsinit(const mbstate_t*);
_ACRTIMP long double __cdecl wcstold(const wchar_t*, wchar_t**);

static __inline int __cdecl vfwscanf(FILE* stream, const wchar_t* format, va_list args) {
    return __stdio_common_vfwscanf(_CRT_INTERNAL_LOCAL_SCANF_OPTIONS, stream, format, NULL, args);
}
static __inline int __cdecl vwscanf(const wchar_t* format, va_list args) {
    return vfwscanf(stdin, format, args);
}
static __inline int __cdecl vswscanf(const wchar_t* buffer, const wchar_t* format, va_list args) {
    return __stdio_common_vswscanf(_CRT_INTERNAL_LOCAL_SCANF_OPTIONS, buffer, (size_t)-1, format,
                                   NULL, args);
}
#ifdef __cplusplus
}
#endif
