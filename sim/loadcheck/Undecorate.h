#pragma once

#include <optional>
#include <string>

namespace loadcheck {

// A decorated name of Microsoft's C++ ABI ("?str@UniqueIDWrapper@@QEBA?AV?$basic_string@...")
// as the declaration it stands for, by the system's own demangler: dbghelp's on Windows
// (UndecorateWindows.cpp), LLVM's elsewhere (UndecoratePosix.cpp). Nothing for a name
// that is not decorated, or that the demangler cannot read.
std::optional<std::string> undecorated(const std::string& decorated);

// Which demangler that is, for the answer's last words.
const char* demanglerName();

} // namespace loadcheck
