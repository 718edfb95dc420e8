// The C runtime's <malloc.h>, with _malloca and _freea: a buffer that may come from the stack,
// here always from the heap.
#pragma once
#include_next <malloc.h>
#ifndef _malloca
#define _malloca(size) malloc(size)
#define _freea(p) free(p)
#endif
