#pragma once

#include <filesystem>

// The temporaries registered (TemporaryName), kept so that a signal's handler may remove them:
// a few fixed slots, each a name and a flag, touched by the handler with system calls only.
namespace sim::files {

// Removes every temporary still registered; safe in a signal's handler.
void removeRegisteredTemporaries();

// The system's part: removing a file by its native name, safe in a signal's handler; and, once,
// making the program's end remove the registered temporaries.
void removeNow(const std::filesystem::path::value_type* name);
void removeTemporariesAtTheEnd();

} // namespace sim::files
