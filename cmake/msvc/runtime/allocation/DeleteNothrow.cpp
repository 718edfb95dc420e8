/*
 * Called when a constructor throws after a nothrow new; both forward to the plain forms.
 */
#include "Allocate.h"

void operator delete(void* block, const std::nothrow_t&) noexcept {
    ::operator delete(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    ::operator delete[](block);
}
