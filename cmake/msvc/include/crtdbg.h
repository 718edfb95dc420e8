// The C runtime's debug report macros, which do nothing outside a debug build (no _DEBUG here).
#pragma once
#include_next <crtdbg.h>
#ifndef _ASSERT_EXPR
#define _ASSERT_EXPR(expr, message) ((void)0)
#endif
// Where reports go: nowhere outside a debug build, where these do nothing.
typedef void* _HFILE;
#define _CRTDBG_MODE_FILE 0x1
#define _CRTDBG_MODE_DEBUG 0x2
#define _CRTDBG_MODE_WNDW 0x4
#ifndef _CrtSetReportMode
#define _CrtSetReportMode(type, mode) ((int)0)
#endif
#ifndef _CrtSetReportFile
#define _CrtSetReportFile(type, file) ((_HFILE)0)
#endif
#ifndef _CRTDBG_FILE_STDERR
#define _CRTDBG_FILE_STDOUT ((_HFILE)-4)
#define _CRTDBG_FILE_STDERR ((_HFILE)-5)
#define _CRTDBG_REPORT_FILE ((_HFILE)-6)
#endif
// The debug heap's forms, which are the plain ones outside a debug build.
#ifndef _wcsdup_dbg
#define _wcsdup_dbg(s, type, file, line) _wcsdup(s)
#endif
#ifndef _strdup_dbg
#define _strdup_dbg(s, type, file, line) _strdup(s)
#endif
#ifndef _malloc_dbg
#define _malloc_dbg(size, type, file, line) malloc(size)
#endif
#ifndef _free_dbg
#define _free_dbg(p, type) free(p)
#endif
