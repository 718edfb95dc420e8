// The allocation functions, which Visual Studio's static runtime would bring, each in an object
// file of its own (this folder), so that a program may replace any of them: the linker takes ours
// only for what the program does not define. The array, sized and nothrow forms call the plain
// ones, as the standard says, so a replacement of those serves every form. Memory comes from
// the Universal C runtime's heap, the process heap every module of Visual Studio 2015 to 2022
// uses, so a text or handle made in one module can be freed in another.
#pragma once
#include <malloc.h>
#include <new.h>
#include <new>

namespace msvc_runtime {
// As the standard asks: on failure the new handler runs and the allocation is tried again, until
// there is no handler, which throws.
inline void* allocate(size_t size, size_t alignment)
{
    if (size == 0)
        size = 1;
    for (;;) {
        void* block = alignment ? _aligned_malloc(size, alignment) : malloc(size);
        if (block)
            return block;
        if (_callnewh(size) == 0)
            throw std::bad_alloc();
    }
}
} // namespace msvc_runtime
