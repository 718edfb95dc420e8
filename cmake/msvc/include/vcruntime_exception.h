// std::exception as Microsoft's ABI lays it out: a virtual table pointer, then the message and a
// flag saying whether the exception owns (and must free) its copy of it, 24 bytes in all. The
// copy and the free are the runtime's own, so an exception made in one module is released
// correctly in another.
#pragma once
#include <vcruntime.h>
#include <eh.h>

#pragma pack(push, _CRT_PACKING)

extern "C" {
struct __std_exception_data {
    const char* _What;
    bool _DoFree;
};
void __cdecl __std_exception_copy(const __std_exception_data* _From, __std_exception_data* _To);
void __cdecl __std_exception_destroy(__std_exception_data* _Data);
}

namespace std {
class exception {
public:
    exception() noexcept : _Data() {}
    explicit exception(const char* const _Message) noexcept : _Data() {
        const __std_exception_data _Init = {_Message, true};
        __std_exception_copy(&_Init, &_Data);
    }
    // A message that lives as long as the program (a string literal): neither copied nor freed.
    exception(const char* const _Message, int) noexcept : _Data() { _Data._What = _Message; }
    exception(const exception& _Other) noexcept : _Data() {
        __std_exception_copy(&_Other._Data, &_Data);
    }
    exception& operator=(const exception& _Other) noexcept {
        if (this != &_Other) {
            __std_exception_destroy(&_Data);
            __std_exception_copy(&_Other._Data, &_Data);
        }
        return *this;
    }
    virtual ~exception() noexcept { __std_exception_destroy(&_Data); }
    [[nodiscard]] virtual const char* what() const {
        return _Data._What ? _Data._What : "Unknown exception";
    }

private:
    __std_exception_data _Data;
};

class bad_exception : public exception {
public:
    bad_exception() noexcept : exception("bad exception", 1) {}
};

class bad_alloc : public exception {
public:
    bad_alloc() noexcept : exception("bad allocation", 1) {}

private:
    friend class bad_array_new_length;
    bad_alloc(const char* const _Message) noexcept : exception(_Message, 1) {}
};

class bad_array_new_length : public bad_alloc {
public:
    bad_array_new_length() noexcept : bad_alloc("bad array new length") {}
};
} // namespace std

#pragma pack(pop)
