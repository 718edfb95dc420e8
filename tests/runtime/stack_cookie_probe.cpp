// A program with a planted overrun: given "overrun", it writes past a buffer on its stack, which
// the buffer-security check must stop before the function returns (the process then ends with
// STATUS_STACK_BUFFER_OVERRUN); given "intact", it writes within the buffer and ends with 0.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The length comes from outside, so the compiler cannot see the overrun coming.
__declspec(noinline) int copyInto(const char* text, std::size_t length) {
    char buffer[16];
    std::memcpy(buffer, text, length);
    return buffer[length - 1];
}

} // namespace

int main(int argc, char** argv) {
    const std::string text(200, 'x');
    const bool overrun = argc > 1 && std::string(argv[1]) == "overrun";
    const int last = copyInto(text.c_str(), overrun ? text.size() : 8);
    std::printf("returned from the copy (%d)\n", last);
    return 0;
}
