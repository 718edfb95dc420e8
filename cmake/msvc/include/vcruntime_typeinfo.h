// type_info as Microsoft's ABI lays it out: a virtual table pointer, then the undecorated name
// (made on first use) and the decorated name. Comparing, hashing and naming are the runtime's.
// Its virtual table and destructor are the runtime's too (msvc/runtime), as the compiler's type
// descriptors point at them.
#pragma once
#include <vcruntime_exception.h>

#pragma pack(push, _CRT_PACKING)

extern "C" {
// Left incomplete here, since this header only passes the root node's address on to the runtime.
struct __type_info_node;
extern __type_info_node __type_info_root_node;
// The name's characters run on past the one-element array, so sizeof does not cover them and a
// copy would cut the name short. Construction and copying are deleted for that reason.
struct __std_type_info_data {
    const char* _UndecoratedName;
    const char _DecoratedName[1];
    __std_type_info_data() = delete;
    __std_type_info_data(const __std_type_info_data&) = delete;
    __std_type_info_data& operator=(const __std_type_info_data&) = delete;
};
// Zero means the same type; the sign otherwise gives the order that before() reports.
int __cdecl __std_type_info_compare(const __std_type_info_data* _Lhs,
                                    const __std_type_info_data* _Rhs);
size_t __cdecl __std_type_info_hash(const __std_type_info_data* _Data);
const char* __cdecl __std_type_info_name(__std_type_info_data* _Data, __type_info_node* _RootNode);
}

class type_info {
public:
    type_info(const type_info&) = delete;
    type_info& operator=(const type_info&) = delete;

    size_t hash_code() const noexcept { return __std_type_info_hash(&_Data); }
    // Asks the runtime instead of comparing addresses, because two modules can each hold a
    // descriptor of the same type.
    bool operator==(const type_info& _Other) const noexcept {
        return __std_type_info_compare(&_Data, &_Other._Data) == 0;
    }
    bool before(const type_info& _Other) const noexcept {
        return __std_type_info_compare(&_Data, &_Other._Data) < 0;
    }
    // The text made on the first call hangs on this module's root node. A DLL's entry point
    // destroys that list at unload, so the pointer must not be kept beyond it.
    const char* name() const noexcept {
        return __std_type_info_name(&_Data, &__type_info_root_node);
    }
    const char* raw_name() const noexcept { return _Data._DecoratedName; }
    virtual ~type_info() noexcept;

private:
    // Mutable because name() is const yet lets the runtime fill in _UndecoratedName.
    mutable __std_type_info_data _Data;
};

namespace std {
using ::type_info;

class bad_cast : public exception {
public:
    // The int argument selects the exception constructor that keeps the pointer without copying
    // the text, so the message must be a literal or live as long.
    bad_cast() noexcept : exception("bad cast", 1) {}
    static bad_cast __construct_from_string_literal(const char* const _Message) noexcept {
        return bad_cast(_Message, 1);
    }

private:
    bad_cast(const char* const _Message, int) noexcept : exception(_Message, 1) {}
};

class bad_typeid : public exception {
public:
    bad_typeid() noexcept : exception("bad typeid", 1) {}
    static bad_typeid __construct_from_string_literal(const char* const _Message) noexcept {
        return bad_typeid(_Message, 1);
    }

private:
    // Lets __non_rtti_object reach the private constructor that takes a message.
    friend class __non_rtti_object;
    bad_typeid(const char* const _Message, int) noexcept : exception(_Message, 1) {}
};

// Deriving from bad_typeid means a handler for bad_typeid catches this too.
class __non_rtti_object : public bad_typeid {
public:
    static __non_rtti_object __construct_from_string_literal(const char* const _Message) noexcept {
        return __non_rtti_object(_Message, 1);
    }

private:
    __non_rtti_object(const char* const _Message, int) noexcept : bad_typeid(_Message, 1) {}
};
} // namespace std

#pragma pack(pop)
