// Initialisation: the tables of initialisers the compiler places in the .CRT$X* sections, run in
// order by the entry points, the thread-local storage directory, and the functions by which a
// function's static variable is initialised once even when threads race for it (the compiler
// calls them by these names).
#include <limits.h>
#include <windows.h>

#include "ModuleStart.h"

extern "C" {
typedef void(__cdecl* _PVFV)(void);
typedef int(__cdecl* _PIFV)(void);

#pragma section(".CRT$XIA", long, read)
#pragma section(".CRT$XIZ", long, read)
#pragma section(".CRT$XCA", long, read)
#pragma section(".CRT$XCZ", long, read)
#pragma section(".CRT$XLA", long, read)
#pragma section(".CRT$XLZ", long, read)
__declspec(allocate(".CRT$XIA")) _PIFV __xi_a[] = {nullptr};
__declspec(allocate(".CRT$XIZ")) _PIFV __xi_z[] = {nullptr};
__declspec(allocate(".CRT$XCA")) _PVFV __xc_a[] = {nullptr};
__declspec(allocate(".CRT$XCZ")) _PVFV __xc_z[] = {nullptr};
__declspec(allocate(".CRT$XLA")) PIMAGE_TLS_CALLBACK __xl_a = nullptr;
__declspec(allocate(".CRT$XLZ")) PIMAGE_TLS_CALLBACK __xl_z = nullptr;

int __cdecl _initterm_e(_PIFV* first, _PIFV* last);
void __cdecl _initterm(_PVFV* first, _PVFV* last);

// The thread-local storage directory; the loader fills _tls_index.
ULONG _tls_index = 0;
#pragma section(".tls", long, read, write)
#pragma section(".tls$ZZZ", long, read, write)
__declspec(allocate(".tls")) char _tls_start = 0;
__declspec(allocate(".tls$ZZZ")) char _tls_end = 0;
extern const IMAGE_TLS_DIRECTORY64 _tls_used = {reinterpret_cast<ULONGLONG>(&_tls_start),
                                                reinterpret_cast<ULONGLONG>(&_tls_end),
                                                reinterpret_cast<ULONGLONG>(&_tls_index),
                                                reinterpret_cast<ULONGLONG>(&__xl_a + 1),
                                                0,
                                                {}};

// A guard holds 0 (not begun), -1 (being initialised), or the epoch its initialisation ended in;
// a thread that has seen an epoch need not take the lock for guards that ended before it.
int _Init_global_epoch = INT_MIN;
__declspec(thread) int _Init_thread_epoch = INT_MIN;
}

namespace {
SRWLOCK initLock = SRWLOCK_INIT;
CONDITION_VARIABLE initDone = CONDITION_VARIABLE_INIT;
constexpr int kBeingInitialised = -1;
} // namespace

extern "C" void __cdecl _Init_thread_header(int* guard) noexcept {
    AcquireSRWLockExclusive(&initLock);
    while (*guard == kBeingInitialised)
        SleepConditionVariableSRW(&initDone, &initLock, INFINITE, 0);
    if (*guard == 0)
        *guard = kBeingInitialised;
    else
        _Init_thread_epoch = _Init_global_epoch;
    ReleaseSRWLockExclusive(&initLock);
}

extern "C" void __cdecl _Init_thread_footer(int* guard) noexcept {
    AcquireSRWLockExclusive(&initLock);
    ++_Init_global_epoch;
    *guard = _Init_global_epoch;
    _Init_thread_epoch = _Init_global_epoch;
    ReleaseSRWLockExclusive(&initLock);
    WakeAllConditionVariable(&initDone);
}

extern "C" void __cdecl _Init_thread_abort(int* guard) noexcept {
    AcquireSRWLockExclusive(&initLock);
    *guard = 0;
    ReleaseSRWLockExclusive(&initLock);
    WakeAllConditionVariable(&initDone);
}

bool runInitialisers() {
    if (_initterm_e(__xi_a, __xi_z) != 0)
        return false;
    _initterm(__xc_a, __xc_z);
    return true;
}
