/*
 * Sized array delete ignores the size and calls the unsized form.
 */
#include "Allocate.h"

void operator delete[](void* block, size_t) noexcept {
    ::operator delete[](block);
}
