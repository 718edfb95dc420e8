// The C runtime's <locale.h>, with the locale queries and locks the Universal C runtime exports
// for the C++ library's compiled part.
#pragma once
#include_next <locale.h>

#ifdef __cplusplus
extern "C" {
#endif
_ACRTIMP wchar_t** __cdecl ___lc_locale_name_func(void);
_ACRTIMP unsigned int __cdecl ___lc_codepage_func(void);
_ACRTIMP unsigned int __cdecl ___lc_collate_cp_func(void);
_ACRTIMP void __cdecl _lock_locales(void);
_ACRTIMP void __cdecl _unlock_locales(void);
#ifdef __cplusplus
}
#endif
