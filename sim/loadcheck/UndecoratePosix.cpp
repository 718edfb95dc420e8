/*
 * Asks LLVM's Microsoft demangler for a declaration, passing on only names that begin with a
 * question mark.
 */
#include "Undecorate.h"

#include <llvm/Demangle/Demangle.h>

#include <cstdlib>
#include <memory>

namespace loadcheck {

std::optional<std::string> undecorated(const std::string& decorated) {
    if (!decorated.starts_with('?')) {
        return std::nullopt;
    }
    int status = 0;
    // The demangler returns a malloc'd buffer, so free must release it, on the failure path too.
    const std::unique_ptr<char, decltype(&std::free)> text(
        llvm::microsoftDemangle(decorated.c_str(), nullptr, nullptr, nullptr, &status), &std::free);
    if (status != llvm::demangle_success || !text) {
        return std::nullopt;
    }
    return std::string(text.get());
}

const char* demanglerName() {
    return "LLVM's";
}

} // namespace loadcheck
