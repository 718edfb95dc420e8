// The C runtime's <time.h>, with timespec and timespec_get as the Universal C runtime has them.
#pragma once
#include_next <time.h>

#ifdef __cplusplus
extern "C" {
#endif
#ifndef _CRT_NO_TIME_T
struct _timespec32 {
    __time32_t tv_sec;
    long tv_nsec;
};
// Keeps the 64-bit seconds whatever time_t is; the runtime's _timespec64_get fills this form.
struct _timespec64 {
    __time64_t tv_sec;
    long tv_nsec;
};
struct timespec {
    time_t tv_sec;
    long tv_nsec;
};
#endif
#ifndef TIME_UTC
#define TIME_UTC 1
#endif
_ACRTIMP int __cdecl _timespec32_get(struct _timespec32*, int);
_ACRTIMP int __cdecl _timespec64_get(struct _timespec64*, int);
#ifndef _CRT_NO_TIME_T
_ACRTIMP errno_t __cdecl _localtime64_s(struct tm*, const __time64_t*);
_ACRTIMP errno_t __cdecl _gmtime64_s(struct tm*, const __time64_t*);
// The result comes first and the time second, the reverse of C11's Annex K order.
static __inline errno_t __cdecl localtime_s(struct tm* result, const time_t* t) {
    return _localtime64_s(result, t);
}
static __inline errno_t __cdecl gmtime_s(struct tm* result, const time_t* t) {
    return _gmtime64_s(result, t);
}
#endif
// The cast relies on time_t being __time64_t, which gives both structs the same layout. Returns
// base on success and 0 on failure.
static __inline int __cdecl timespec_get(struct timespec* ts, int base) {
    return _timespec64_get((struct _timespec64*)ts, base);
}
#ifdef __cplusplus
}
#endif
