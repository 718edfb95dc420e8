// A DLL's entry point and exit table: static objects are constructed when the DLL is loaded and
// destroyed, in reverse, when it is unloaded, from a table of the module's own (atexit here
// registers there, not with the process).
#include <corecrt_startup.h>
#include <windows.h>

#include "ModuleStart.h"

extern "C" {
struct __type_info_node;
extern __type_info_node __type_info_root_node;
void __cdecl __std_type_info_destroy_list(__type_info_node*);
}

namespace {
_onexit_table_t moduleExitTable;
}

extern "C" int __cdecl atexit(void(__cdecl* function)(void)) {
    return _register_onexit_function(&moduleExitTable, reinterpret_cast<_onexit_t>(function));
}

extern "C" _onexit_t __cdecl _onexit(_onexit_t function) {
    return _register_onexit_function(&moduleExitTable, function) == 0 ? function : nullptr;
}

extern "C" __attribute__((no_stack_protector)) BOOL WINAPI _DllMainCRTStartup(HINSTANCE,
                                                                              DWORD reason,
                                                                              LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        initialiseSecurityCookie();
        if (_initialize_onexit_table(&moduleExitTable) != 0)
            return FALSE;
        return runInitialisers() ? TRUE : FALSE;
    }
    if (reason == DLL_PROCESS_DETACH) {
        _execute_onexit_table(&moduleExitTable);
        __std_type_info_destroy_list(&__type_info_root_node);
    }
    return TRUE;
}
