/*
 * Alignment 0 makes allocate use malloc, matching free in scalar delete.
 */
#include "Allocate.h"

void* operator new(size_t size) {
    return msvc_runtime::allocate(size, 0);
}
