// The program's text on POSIX systems: the arguments are the bytes given, and the terminal takes
// UTF-8 as it is.
#include "ProgramText.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace workbench {

// Nothing to relay.
struct Utf8Console::Relay {};

void Utf8Console::settle() {}

std::optional<int> Utf8Console::outputColumns() {
    return std::nullopt;
}

ProgramArguments::ProgramArguments(int argc, char** argv) : texts_(argv, argv + argc) {
    for (auto& text : texts_) {
        pointers_.push_back(text.data());
    }
    pointers_.push_back(nullptr);
}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

int Utf8Console::end(int status) {
    return status;
}

// A terminal, a file or a pipe: standard error is seen, or kept, where it goes.
void Utf8Console::keepIfUnseen(std::string_view) {}

bool Utf8Console::outputUnseen() {
    return false;
}

bool Utf8Console::errorShownWithOutput() {
    struct stat output {};
    struct stat error {};
    return isatty(STDOUT_FILENO) != 0 && isatty(STDERR_FILENO) != 0 &&
           fstat(STDOUT_FILENO, &output) == 0 && fstat(STDERR_FILENO, &error) == 0 &&
           output.st_rdev == error.st_rdev;
}

void Utf8Console::showToRead(const std::string& text) {
    std::fputs(text.c_str(), stdout);
}

std::string_view startedFromExplorerHelp() {
    return "";
}

} // namespace workbench
