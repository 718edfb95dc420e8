// The allocation functions' declarations as Microsoft's ABI names them, with the placement
// forms inline. std::nothrow is defined by the runtime (msvc/runtime).
#pragma once
#include <vcruntime.h>

#pragma pack(push, _CRT_PACKING)

extern "C++" {
namespace std {
// The explicit constructor keeps a bare {} from converting to nothrow_t, so a call such as
// operator new(n, {}) cannot pick the nothrow form by accident.
struct nothrow_t {
    explicit nothrow_t() = default;
};
extern const nothrow_t nothrow;
// A type of its own over size_t, so that overload resolution can tell operator delete(block, size)
// from operator delete(block, alignment).
enum class align_val_t : size_t {};
} // namespace std

// Does not return null: a failed allocation ends in std::bad_alloc, or in whatever the new handler
// throws.
[[nodiscard]] __declspec(allocator) void* __cdecl operator new(size_t _Size);
// Reports failure by returning null, so the caller must test the result.
[[nodiscard]] __declspec(allocator) void* __cdecl operator new(size_t _Size,
                                                               const std::nothrow_t&) noexcept;
[[nodiscard]] __declspec(allocator) void* __cdecl operator new[](size_t _Size);
[[nodiscard]] __declspec(allocator) void* __cdecl operator new[](size_t _Size,
                                                                 const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* _Block) noexcept;
void __cdecl operator delete(void* _Block, const std::nothrow_t&) noexcept;
void __cdecl operator delete[](void* _Block) noexcept;
void __cdecl operator delete[](void* _Block, const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* _Block, size_t _Size) noexcept;
void __cdecl operator delete[](void* _Block, size_t _Size) noexcept;

// The compiler picks the align_val_t forms for types aligned beyond the default for new, 16 bytes
// on x64: a type declared alignas(32) comes here with _Al = 32, one declared alignas(8) does not.
[[nodiscard]] __declspec(allocator) void* __cdecl operator new(size_t _Size, std::align_val_t _Al);
[[nodiscard]] __declspec(allocator) void* __cdecl operator new(size_t _Size, std::align_val_t _Al,
                                                               const std::nothrow_t&) noexcept;
[[nodiscard]] __declspec(allocator) void* __cdecl operator new[](size_t _Size,
                                                                 std::align_val_t _Al);
[[nodiscard]] __declspec(allocator) void* __cdecl operator new[](size_t _Size, std::align_val_t _Al,
                                                                 const std::nothrow_t&) noexcept;
// Takes only blocks from the align_val_t forms of new. They come from _aligned_malloc, whose
// blocks free() cannot release.
void __cdecl operator delete(void* _Block, std::align_val_t _Al) noexcept;
void __cdecl operator delete(void* _Block, std::align_val_t _Al, const std::nothrow_t&) noexcept;
void __cdecl operator delete[](void* _Block, std::align_val_t _Al) noexcept;
void __cdecl operator delete[](void* _Block, std::align_val_t _Al, const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* _Block, size_t _Size, std::align_val_t _Al) noexcept;
void __cdecl operator delete[](void* _Block, size_t _Size, std::align_val_t _Al) noexcept;

#ifndef __PLACEMENT_NEW_INLINE
#define __PLACEMENT_NEW_INLINE
// Allocates nothing: the caller supplies storage that is large enough and suitably aligned, and
// keeps ownership of it.
[[nodiscard]] inline void* __cdecl operator new(size_t, void* _Where) noexcept {
    return _Where;
}
// Called when a constructor throws during placement new. It is empty because the storage still
// belongs to the caller.
inline void __cdecl operator delete(void*, void*) noexcept {}
#endif
#ifndef __PLACEMENT_VEC_NEW_INLINE
#define __PLACEMENT_VEC_NEW_INLINE
[[nodiscard]] inline void* __cdecl operator new[](size_t, void* _Where) noexcept {
    return _Where;
}
inline void __cdecl operator delete[](void*, void*) noexcept {}
#endif
}

#pragma pack(pop)
