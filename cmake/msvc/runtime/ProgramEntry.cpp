// A program's entry point, for the console and the windowed subsystem alike: the C runtime is
// told which it is, the arguments are made, static objects are constructed, and main's status
// ends the process, which runs the exit table (atexit registers with the process's).
#include <corecrt_startup.h>
#include <stdlib.h>
#include <windows.h>

#include "ModuleStart.h"

// The C runtime headers at hand name the older runtime's function; the Universal one exports this.
#undef _set_app_type
extern "C" void __cdecl _set_app_type(_crt_app_type);

extern "C" IMAGE_DOS_HEADER __ImageBase;
int main(int argc, char** argv);

extern "C" int __cdecl atexit(void(__cdecl* function)(void)) {
    return _crt_atexit(reinterpret_cast<_PVFV>(function));
}

extern "C" _onexit_t __cdecl _onexit(_onexit_t function) {
    return _crt_atexit(reinterpret_cast<_PVFV>(function)) == 0 ? function : nullptr;
}

namespace {
bool isWindowed() {
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS64*>(
        reinterpret_cast<const char*>(&__ImageBase) + __ImageBase.e_lfanew);
    return headers->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}
} // namespace

extern "C" __attribute__((no_stack_protector)) int mainCRTStartup() {
    initialiseSecurityCookie();
    _set_app_type(isWindowed() ? _crt_gui_app : _crt_console_app);
    if (_configure_narrow_argv(_crt_argv_unexpanded_arguments) != 0 ||
        _initialize_narrow_environment() != 0 || !runInitialisers())
        _exit(255);
    exit(main(*__p___argc(), *__p___argv()));
}
