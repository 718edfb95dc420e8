#include "TextEncoding.h"

#include "ConsoleLine.h"

#include <cstdint>

namespace sim {
namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

bool isHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string& text, std::uint32_t character) {
    const auto byte = [&](std::uint32_t value) { text += static_cast<char>(value); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | (character >> 6));
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        byte(0xE0 | (character >> 12));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | (character >> 18));
        byte(0x80 | ((character >> 12) & 0x3F));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

std::optional<std::string> utf8OfUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t unit = unitAt(i);
        if (isHighSurrogate(unit)) {
            if (i + 2 >= bytes.size() || !isLowSurrogate(unitAt(i + 2))) {
                return std::nullopt;
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        } else if (isLowSurrogate(unit)) {
            return std::nullopt;
        }
        appendUtf8(text, unit);
    }
    return text;
}

void appendUtf16(std::string& bytes, std::uint32_t unit, bool bigEndian) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
}

// The character whose `length` bytes start at `at`, from valid UTF-8.
std::uint32_t characterAt(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 1) {
        return byte(0);
    }
    std::uint32_t character = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        character = (character << 6) | (byte(i) & 0x3F);
    }
    return character;
}

} // namespace

std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const std::uint32_t character = characterAt(text, at, length);
    const bool overlong =
        (length == 3 && character < 0x800) || (length == 4 && character < 0x10000);
    const bool outOfRange = character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF);
    return overlong || outOfRange ? 0 : length;
}

std::optional<DecodedText> decodeText(std::string_view bytes) {
    for (const bool bigEndian : {false, true}) {
        if (bytes.starts_with(bigEndian ? kBigEndianMark : kLittleEndianMark)) {
            auto text = utf8OfUtf16(bytes.substr(2), bigEndian);
            if (!text) {
                return std::nullopt;
            }
            return DecodedText{bigEndian ? TextEncoding::Utf16BigEndian
                                         : TextEncoding::Utf16LittleEndian,
                               std::move(*text)};
        }
    }
    const bool marked = dropByteOrderMark(bytes);
    return DecodedText{marked ? TextEncoding::Utf8WithMark : TextEncoding::Utf8,
                       std::string(bytes)};
}

std::string encodeText(std::string_view utf8, TextEncoding encoding) {
    if (!isUtf16(encoding)) {
        const std::string_view mark =
            encoding == TextEncoding::Utf8WithMark ? kByteOrderMark : std::string_view();
        return std::string(mark) + std::string(utf8);
    }
    const bool bigEndian = encoding == TextEncoding::Utf16BigEndian;
    std::string bytes(bigEndian ? kBigEndianMark : kLittleEndianMark);
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = utf8CharacterLength(utf8, at);
        const std::uint32_t character = length == 0 ? 0xFFFD : characterAt(utf8, at, length);
        at += length == 0 ? 1 : length;
        if (character >= 0x10000) {
            appendUtf16(bytes, 0xD800 + ((character - 0x10000) >> 10), bigEndian);
            appendUtf16(bytes, 0xDC00 + ((character - 0x10000) & 0x3FF), bigEndian);
        } else {
            appendUtf16(bytes, character, bigEndian);
        }
    }
    return bytes;
}

bool isUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
}

} // namespace sim
