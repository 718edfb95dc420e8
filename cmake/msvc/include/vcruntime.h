// The compiler runtime's base header, which the C++ library includes first. Visual Studio ships
// it and nothing else does, so the macros the library and the C runtime's headers expect of it
// are written here from the ABI's published facts; the types come from the C runtime's headers.
#pragma once
#define _VCRUNTIME_H

#include <corecrt.h>
#include <stddef.h>
#include <stdarg.h>
#include <sal.h>

#ifndef _CRT_PACKING
#define _CRT_PACKING 8
#endif

#define _CRT_BEGIN_C_HEADER __pragma(pack(push, _CRT_PACKING)) extern "C" {
#define _CRT_END_C_HEADER                                                                          \
    }                                                                                              \
    __pragma(pack(pop))
#ifndef __cplusplus
#undef _CRT_BEGIN_C_HEADER
#undef _CRT_END_C_HEADER
#define _CRT_BEGIN_C_HEADER __pragma(pack(push, _CRT_PACKING))
#define _CRT_END_C_HEADER __pragma(pack(pop))
#endif

// The runtime's C++ entry points (exceptions, type_info's names) are exported by the Universal
// C runtime, which every module here links: no import attribute, the import library decides.
#define _VCRTIMP
// The C++ library's compiled part is built into each module (msvc/CMakeLists.txt), as Visual
// Studio's static library would be: nothing of it is imported.
#ifndef _CRTIMP2
#define _CRTIMP2
#endif
#ifndef _MRTIMP2
#define _MRTIMP2
#endif

#define _CRT_STRINGIZE_(x) #x
#define _CRT_STRINGIZE(x) _CRT_STRINGIZE_(x)
#define _CRT_WIDE_(s) L##s
#define _CRT_WIDE(s) _CRT_WIDE_(s)
#define _CRT_CONCATENATE_(a, b) a##b
#define _CRT_CONCATENATE(a, b) _CRT_CONCATENATE_(a, b)
#define _CRT_UNPARENTHESIZE_(...) __VA_ARGS__
#define _CRT_UNPARENTHESIZE(...) _CRT_UNPARENTHESIZE_ __VA_ARGS__

#define _VCRT_ALLOCATOR __declspec(allocator)
#define _VCRT_RESTRICT __declspec(restrict)
#define _VCRT_NOALIAS __declspec(noalias)
#define _CRT_GUARDOVERFLOW
#ifndef _CRTALLOCATOR
#define _CRTALLOCATOR __declspec(allocator)
#endif
#ifndef _CRTRESTRICT
#define _CRTRESTRICT __declspec(restrict)
#endif
#define _CRT_DEPRECATE_TEXT(text) __declspec(deprecated(text))
#ifndef _CRT_INSECURE_DEPRECATE
#define _CRT_INSECURE_DEPRECATE(replacement)
#endif
#define _CRT_NOPRAGMA_LIBS 1
#define _CRT_UNUSED(x) (void)(x)

#ifndef __CLRCALL_PURE_OR_CDECL
#define __CLRCALL_PURE_OR_CDECL __cdecl
#endif
#ifndef __CLRCALL_OR_CDECL
#define __CLRCALL_OR_CDECL __cdecl
#endif
#ifndef __CLR_OR_THIS_CALL
#define __CLR_OR_THIS_CALL
#endif
#ifndef __CRTDECL
#define __CRTDECL __cdecl
#endif
#ifndef _UNALIGNED
#define _UNALIGNED __unaligned
#endif
// Which standard the C++ library serves: as Microsoft's compiler says it, by _MSVC_LANG.
#ifndef _HAS_CXX17
#if defined(_MSVC_LANG) && _MSVC_LANG > 201402L
#define _HAS_CXX17 1
#else
#define _HAS_CXX17 0
#endif
#endif
#ifndef _HAS_CXX20
#if _HAS_CXX17 && _MSVC_LANG > 201703L
#define _HAS_CXX20 1
#else
#define _HAS_CXX20 0
#endif
#endif
#ifndef _HAS_CXX23
#if _HAS_CXX20 && _MSVC_LANG > 202002L
#define _HAS_CXX23 1
#else
#define _HAS_CXX23 0
#endif
#endif

// The C++ library's satellite DLLs (memory resources, special maths) are built in as well.
#ifndef _CRT_SATELLITE_1
#define _CRT_SATELLITE_1
#endif
#ifndef _CRT_SATELLITE_2
#define _CRT_SATELLITE_2
#endif
#ifndef _CRT_SATELLITE_CODECVT_IDS
#define _CRT_SATELLITE_CODECVT_IDS
#endif
#ifndef _CRT_SATELLITE_CODECVT_IDS_NOIMPORT
#define _CRT_SATELLITE_CODECVT_IDS_NOIMPORT
#endif
#ifndef _PGLOBAL
#define _PGLOBAL
#endif
#ifndef _MSVC_CONSTEXPR
#define _MSVC_CONSTEXPR
#endif

#ifndef _HAS_EXCEPTIONS
#define _HAS_EXCEPTIONS 1
#endif
#ifndef _HAS_NODISCARD
#define _HAS_NODISCARD 1
#endif
#ifndef _NODISCARD
#define _NODISCARD [[nodiscard]]
#endif

#ifndef _VCRT_COMPILER_PREPROCESSOR
#define _VCRT_COMPILER_PREPROCESSOR 1
#endif

#ifdef __cplusplus
extern "C" {
#endif
__declspec(noreturn) void __cdecl _invalid_parameter_noinfo_noreturn(void);
#ifdef __cplusplus
}
#endif
#ifndef _CRT_SECURE_INVALID_PARAMETER
#define _CRT_SECURE_INVALID_PARAMETER(expr) _invalid_parameter_noinfo_noreturn()
#endif
