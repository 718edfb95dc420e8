// The buffer-security check (/GS, on in a Visual Studio Release build): the compiler keeps
// __security_cookie, mixed with the frame's address, beside a function's arrays and hands it to
// __security_check_cookie before the function returns. A value that changed means the frame was
// overrun: the process ends at once, as Windows ends it, with STATUS_STACK_BUFFER_OVERRUN, before
// a return address written over can be followed.
#include <intrin.h>
#include <stdint.h>
#include <windows.h>

#include "ModuleStart.h"

namespace {
// Visual Studio's value for 64-bit modules before the entry point sets it.
constexpr uintptr_t kDefaultCookie = 0x00002B992DDFA232;
// FAST_FAIL_STACK_COOKIE_CHECK_FAILURE
constexpr unsigned kStackCookieCheckFailure = 2;
} // namespace

extern "C" {
uintptr_t __security_cookie = kDefaultCookie;
uintptr_t __security_cookie_complement = ~kDefaultCookie;

__declspec(noreturn) void __cdecl __report_gsfailure(uintptr_t) {
    __fastfail(kStackCookieCheckFailure);
}

void __cdecl __security_check_cookie(uintptr_t cookie) {
    if (cookie != __security_cookie) {
        __report_gsfailure(cookie);
    }
}
}

// Mixed as Visual Studio mixes it: the time, the process and thread, the performance counter and
// where the stack is; its top 16 bits clear, and never the default.
__attribute__((no_stack_protector)) void initialiseSecurityCookie() {
    if (__security_cookie != kDefaultCookie) {
        return;
    }
    FILETIME time{};
    GetSystemTimeAsFileTime(&time);
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    uintptr_t cookie = (static_cast<uintptr_t>(time.dwHighDateTime) << 32) ^ time.dwLowDateTime;
    cookie ^= GetCurrentThreadId();
    cookie ^= static_cast<uintptr_t>(GetCurrentProcessId()) << 32;
    cookie ^=
        static_cast<uintptr_t>(counter.QuadPart) << 32 ^ static_cast<uintptr_t>(counter.QuadPart);
    cookie ^= reinterpret_cast<uintptr_t>(&cookie);
    cookie &= 0x0000FFFFFFFFFFFF;
    if (cookie == kDefaultCookie || cookie == 0) {
        cookie = kDefaultCookie + 1;
    }
    __security_cookie = cookie;
    __security_cookie_complement = ~cookie;
}
