#pragma once

#include "pluginsdk/ApiExport.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text as files and typed lines hold it: the one UTF-8 decoder, and the byte-order marks.
namespace sim {

// The first character of UTF-8 text (which is not empty): the character and the bytes it takes.
// A byte that starts no valid sequence (a stray byte, an overlong form, a surrogate) is not a
// character: it takes one byte and stands for U+FFFD.
struct Utf8Character {
    char32_t value;
    std::size_t length;
    bool valid;
};
BRENWICKE_SDK_API Utf8Character firstCharacter(std::string_view text);

// How many bytes from `at` make one whole, shortest-form UTF-8 character; 0 where they do not.
BRENWICKE_SDK_API std::size_t utf8CharacterLength(std::string_view text, std::size_t at);
// Where the first byte that is not part of a UTF-8 character is; npos if the text is UTF-8.
BRENWICKE_SDK_API std::size_t firstStrayByte(std::string_view text);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; // UTF-8's
// Takes a UTF-8 byte-order mark off the start of a text, as every reader of text here ignores
// one; whether there was one.
BRENWICKE_SDK_API bool dropByteOrderMark(std::string_view& text);

// How a text file's bytes hold its text, as editors on Windows save it: UTF-8, with or without
// its byte-order mark, or UTF-16 (Notepad's "Unicode", PowerShell 5.1's `>`) in either byte
// order, which always begins with its mark. A file is written back as it was read.
enum class TextEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct DecodedText {
    TextEncoding encoding = TextEncoding::Utf8;
    std::string utf8; // without the byte-order mark
    // UTF-16 that ends in half a unit: that last byte, kept to be written back as it was.
    std::string strayEnd;
};

// The text the bytes hold; nothing where they begin with UTF-16's mark but hold half a
// surrogate pair. Bytes without a UTF-16 mark are taken as they are, valid UTF-8 or not.
BRENWICKE_SDK_API std::optional<DecodedText> decodeText(std::string_view bytes);

// The bytes that hold the text in that encoding, with its mark where it has one, and then the
// stray end. UTF-16 holds only characters: a byte of the text that is not part of one becomes
// U+FFFD there, so a writer that must keep every byte escapes those first.
BRENWICKE_SDK_API std::string encodeText(std::string_view utf8, TextEncoding encoding,
                                         std::string_view strayEnd = {});

BRENWICKE_SDK_API bool isUtf16(TextEncoding encoding);

// The encoding in words, for what is said of a file: "UTF-16 (little-endian)".
BRENWICKE_SDK_API std::string_view nameOf(TextEncoding encoding);

} // namespace sim
