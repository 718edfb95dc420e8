// The over-aligned forms, which pair with each other only.
#include "Allocate.h"

// A nonzero alignment sends allocate to _aligned_malloc: al = 64 requests a block on a 64-byte
// boundary.
void* operator new(size_t size, std::align_val_t al) {
    return msvc_runtime::allocate(size, static_cast<size_t>(al));
}
void* operator new[](size_t size, std::align_val_t al) {
    return ::operator new(size, al);
}
// Catches everything, since a new handler may throw something other than bad_alloc and an
// exception leaving a noexcept function would terminate the program.
void* operator new(size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size, al);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    try {
        return ::operator new[](size, al);
    } catch (...) {
        return nullptr;
    }
}
// The other aligned deletes all end here, directly or through the array form, so this must stay
// the counterpart of _aligned_malloc.
void operator delete(void* block, std::align_val_t) noexcept {
    _aligned_free(block);
}
void operator delete[](void* block, std::align_val_t al) noexcept {
    ::operator delete(block, al);
}
void operator delete(void* block, std::align_val_t al, const std::nothrow_t&) noexcept {
    ::operator delete(block, al);
}
void operator delete[](void* block, std::align_val_t al, const std::nothrow_t&) noexcept {
    ::operator delete[](block, al);
}
void operator delete(void* block, size_t, std::align_val_t al) noexcept {
    ::operator delete(block, al);
}
void operator delete[](void* block, size_t, std::align_val_t al) noexcept {
    ::operator delete[](block, al);
}
