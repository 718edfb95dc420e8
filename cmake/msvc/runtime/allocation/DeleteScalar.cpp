/*
 * Releases what malloc gave the plain new; null does nothing.
 */
#include "Allocate.h"

void operator delete(void* block) noexcept {
    free(block);
}
