#pragma once

#include <cstddef>
#include <string_view>

namespace workbench {

// The first character of UTF-8 text (which is not empty): the character and the bytes it takes.
// A byte that starts no valid sequence (a stray byte, an overlong form, a surrogate) is not a
// character: it takes one byte and stands for U+FFFD.
struct Utf8Character {
    char32_t value;
    std::size_t length;
    bool valid;
};
Utf8Character firstCharacter(std::string_view text);

} // namespace workbench
