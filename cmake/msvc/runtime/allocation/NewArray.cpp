/*
 * Array new forwards to scalar new, failure behaviour included.
 */
#include "Allocate.h"

void* operator new[](size_t size) {
    return ::operator new(size);
}
