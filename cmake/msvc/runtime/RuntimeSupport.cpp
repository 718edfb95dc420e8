// Small pieces the compiler's output refers to and Visual Studio's static runtime defines.
#include <eh.h>
#include <exception>

extern "C" {
// Referred to by every object that uses floating point.
int _fltused = 0x9875;

// What a noexcept function that throws calls. Windows' Universal C runtime does not export it.
__declspec(noreturn) void __std_terminate() {
    std::terminate();
}

// std::uncaught_exceptions(): the runtime's count of exceptions being thrown on this thread,
// which Windows' Universal C runtime exports only by its address.
int __cdecl __uncaught_exceptions() {
    return *__processing_throw();
}
}

// __chkstk: touches each page of a large stack frame in order (rax bytes, below the return
// address) so that the guard page grows the stack; every register but the flags is kept. Its
// unwind data (the two pushes) lets a stack walk pass through it, as one does when a probe
// faults on a stack that cannot grow.
__asm__(".text\n"
        ".globl __chkstk\n"
        ".def __chkstk; .scl 2; .type 32; .endef\n"
        ".p2align 4\n"
        ".seh_proc __chkstk\n"
        "__chkstk:\n"
        "    pushq %rcx\n"
        "    .seh_pushreg %rcx\n"
        "    pushq %rax\n"
        "    .seh_pushreg %rax\n"
        "    .seh_endprologue\n"
        "    cmpq $0x1000, %rax\n"
        "    leaq 24(%rsp), %rcx\n"
        "    jb 1f\n"
        "2:\n"
        "    subq $0x1000, %rcx\n"
        "    testq %rcx, (%rcx)\n"
        "    subq $0x1000, %rax\n"
        "    cmpq $0x1000, %rax\n"
        "    ja 2b\n"
        "1:\n"
        "    subq %rax, %rcx\n"
        "    testq %rcx, (%rcx)\n"
        "    popq %rax\n"
        "    popq %rcx\n"
        "    retq\n"
        ".seh_endproc\n");
