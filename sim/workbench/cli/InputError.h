#pragma once

#include <stdexcept>

namespace workbench {

// Input that cannot be used, said in one line: a file that cannot be read, for instance. The
// command then ends with kBadInput.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace workbench
