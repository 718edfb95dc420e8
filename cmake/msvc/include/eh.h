// The C runtime's <eh.h>, with its functions given C linkage, as the Universal C runtime exports
// them by their plain names (the headers at hand declare them as C++ functions, whose mangled
// names no runtime exports), and the handler getters the compiler runtime's header declares.
#pragma once

#define terminate __runtime_headers_terminate
#define unexpected __runtime_headers_unexpected
#define set_terminate __runtime_headers_set_terminate
#define set_unexpected __runtime_headers_set_unexpected
#define set_se_translator __runtime_headers_set_se_translator
#include_next <eh.h>
#undef terminate
#undef unexpected
#undef set_terminate
#undef set_unexpected
#undef set_se_translator

extern "C" {
_ACRTIMP terminate_function __cdecl set_terminate(terminate_function);
_ACRTIMP unexpected_function __cdecl set_unexpected(unexpected_function);
_ACRTIMP _se_translator_function __cdecl set_se_translator(_se_translator_function);
_ACRTIMP __declspec(noreturn) void __cdecl terminate(void);
_ACRTIMP __declspec(noreturn) void __cdecl unexpected(void);
_ACRTIMP terminate_handler __cdecl _get_terminate(void);
_ACRTIMP unexpected_handler __cdecl _get_unexpected(void);
_ACRTIMP int* __cdecl __processing_throw(void);
_ACRTIMP bool __cdecl __uncaught_exception(void);
// How many exceptions are being thrown: the runtime counts them; made from that count in
// msvc/runtime, as Windows' Universal C runtime does not export it.
int __cdecl __uncaught_exceptions(void);
}
