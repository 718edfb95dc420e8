#pragma once

#include "pluginsdk/ApiExport.h"

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// How a text file's bytes hold its text, as editors on Windows save it: UTF-8, with or without
// its byte-order mark, or UTF-16 (Notepad's "Unicode", PowerShell 5.1's `>`) in either byte
// order, which always begins with its mark. A file is written back as it was read.
enum class TextEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct DecodedText {
    TextEncoding encoding = TextEncoding::Utf8;
    std::string utf8; // without the byte-order mark
};

// The text the bytes hold; nothing where they begin with UTF-16's mark but are not UTF-16 (an
// odd count of bytes, or half a surrogate pair). Bytes without a UTF-16 mark are taken as they
// are, valid UTF-8 or not.
BRENWICKE_SDK_API std::optional<DecodedText> decodeText(std::string_view bytes);

// The bytes that hold the text in that encoding, with its mark where it has one. UTF-16 holds
// only characters: a byte of the text that is not part of one becomes U+FFFD there, so a writer
// that must keep every byte escapes those first (utf8CharacterLength finds them).
BRENWICKE_SDK_API std::string encodeText(std::string_view utf8, TextEncoding encoding);

BRENWICKE_SDK_API bool isUtf16(TextEncoding encoding);

// How many bytes from `at` make one whole, shortest-form UTF-8 character; 0 where they do not.
BRENWICKE_SDK_API std::size_t utf8CharacterLength(std::string_view text, std::size_t at);

} // namespace sim
