// The compiler runtime's internal header, which the STL's compiled part includes and only
// Visual Studio ships: the runtime's own allocation names and a few helper macros.
#pragma once
#include <stdlib.h>
#include <malloc.h>
#include <wchar.h>
#include <windows.h>

#define _malloc_crt malloc
#define _calloc_crt calloc
#define _realloc_crt realloc
#define _free_crt free

#ifdef __cplusplus
#include <intrin.h>
// Reads a pointer that other threads write with interlocked operations.
template <class T> T __crt_interlocked_read_pointer(T const volatile* target) noexcept {
    return static_cast<T>(_InterlockedCompareExchangePointer(
        reinterpret_cast<void* volatile*>(const_cast<T volatile*>(target)), nullptr, nullptr));
}

// A buffer from the stack or the heap (_malloca), freed as it leaves its scope.
template <class T> class __crt_scoped_stack_ptr {
public:
    explicit __crt_scoped_stack_ptr(T* p) noexcept : _p(p) {}
    __crt_scoped_stack_ptr(const __crt_scoped_stack_ptr&) = delete;
    __crt_scoped_stack_ptr& operator=(const __crt_scoped_stack_ptr&) = delete;
    ~__crt_scoped_stack_ptr() { _freea(_p); }
    T* get() const noexcept { return _p; }
    explicit operator bool() const noexcept { return _p != nullptr; }

private:
    T* _p;
};
#define _malloca_crt_t(T, n) static_cast<T*>(_malloca((n) * sizeof(T)))

template <class T> T __crt_interlocked_exchange_pointer(T volatile* target, T value) noexcept {
    return static_cast<T>(
        _InterlockedExchangePointer(reinterpret_cast<void* volatile*>(target), value));
}

// A buffer from the heap, freed as it leaves its scope.
template <class T> class __crt_unique_heap_ptr {
public:
    explicit __crt_unique_heap_ptr(T* p = nullptr) noexcept : _p(p) {}
    __crt_unique_heap_ptr(__crt_unique_heap_ptr&& other) noexcept : _p(other.release()) {}
    __crt_unique_heap_ptr& operator=(__crt_unique_heap_ptr&& other) noexcept {
        free(_p);
        _p = other.release();
        return *this;
    }
    ~__crt_unique_heap_ptr() { free(_p); }
    T* get() const noexcept { return _p; }
    T* release() noexcept {
        T* p = _p;
        _p = nullptr;
        return p;
    }
    explicit operator bool() const noexcept { return _p != nullptr; }

private:
    T* _p;
};
#define _malloc_crt_t(T, n) __crt_unique_heap_ptr<T>(static_cast<T*>(malloc((n) * sizeof(T))))
#define _calloc_crt_t(T, n) __crt_unique_heap_ptr<T>(static_cast<T*>(calloc((n), sizeof(T))))
#endif
