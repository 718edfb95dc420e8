// type_info's destructor and virtual table, and the list of names made for it. The compiler's
// type descriptors point at the table by its decorated name, but no compiler emits it, since no
// code may construct a type_info: Visual Studio's static runtime defines it, and so does this.
#include <typeinfo>

extern "C" {
// The runtime keeps the undecorated names it makes for name() in this list, one per module.
struct __type_info_node {
    alignas(16) void* _Header[2];
};
__type_info_node __type_info_root_node{};

void* quillmere_type_info_deleting_destructor(type_info* self, unsigned int flags) {
    self->~type_info();
    if (flags & 1)
        ::operator delete(self);
    return self;
}
}

type_info::~type_info() noexcept {}

// ??_7type_info@@6B@: one slot, the deleting destructor.
__asm__(".section .rdata,\"dr\"\n"
        ".globl \"??_7type_info@@6B@\"\n"
        ".p2align 3\n"
        "\"??_7type_info@@6B@\":\n"
        ".quad quillmere_type_info_deleting_destructor\n"
        ".text\n");
