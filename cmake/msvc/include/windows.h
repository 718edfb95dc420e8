// Windows' <windows.h>, with what Windows 8 and 10 added that the headers at hand lack and the
// STL's compiled part uses: a file's 128-bit identity, deleting with POSIX semantics, and the
// temporary folder of Windows 11 (which the STL looks up at run time and does without).
#pragma once
#include_next <windows.h>
#include <windef.h> // its keyword fix

// The structured exception filter's intrinsics, by the names Windows' <excpt.h> gives them.
#ifndef GetExceptionCode
#define GetExceptionCode _exception_code
#define GetExceptionInformation() ((struct _EXCEPTION_POINTERS*)_exception_info())
#endif

#ifndef FILE_ID_128_DEFINED
#define FILE_ID_128_DEFINED
typedef struct _FILE_ID_128 {
    BYTE Identifier[16];
} FILE_ID_128, *PFILE_ID_128;
typedef struct _FILE_ID_INFO {
    ULONGLONG VolumeSerialNumber;
    FILE_ID_128 FileId;
} FILE_ID_INFO, *PFILE_ID_INFO;
#endif

#ifndef FILE_DISPOSITION_FLAG_DELETE
#define FILE_DISPOSITION_FLAG_DELETE 0x00000001
#define FILE_DISPOSITION_FLAG_POSIX_SEMANTICS 0x00000002
#define FILE_DISPOSITION_FLAG_IGNORE_READONLY_ATTRIBUTE 0x00000010
typedef struct _FILE_DISPOSITION_INFO_EX {
    DWORD Flags;
} FILE_DISPOSITION_INFO_EX, *PFILE_DISPOSITION_INFO_EX;
#endif

#if defined(__cplusplus) && !defined(GetTempPath2W)
extern "C" DWORD WINAPI GetTempPath2W(DWORD, LPWSTR);
#endif
