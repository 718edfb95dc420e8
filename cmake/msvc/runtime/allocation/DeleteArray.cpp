/*
 * Array delete forwards to scalar delete, so replacing that covers both.
 */
#include "Allocate.h"

void operator delete[](void* block) noexcept {
    ::operator delete(block);
}
