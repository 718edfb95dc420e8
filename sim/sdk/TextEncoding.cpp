/*
 * Turns the bytes of a text file into UTF-8 and back, and finds where UTF-8 text breaks its rules.
 * decodeText picks the encoding from the mark at the start and converts UTF-16 unit by unit.
 * encodeText goes the other way from the encoding and stray end that decodeText returned, so the
 * two results belong together. UTF-8 checking rests on utf8SequenceLength, reached through
 * firstCharacter, which the length, stray-byte and encoding functions use to step through text. No
 * state is kept between calls.
 */
#include "TextEncoding.h"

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

// Splits the character into six-bit groups behind a lead byte that tells the length. U+20AC takes
// the three-byte branch: 0xE0 | 0x2, 0x80 | 0x02, 0x80 | 0x2C, which is E2 82 AC.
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

// The text of whole UTF-16 units (an odd last byte is the caller's); nothing for half a
// surrogate pair.
std::optional<std::string> utf8OfUtf16(std::string_view bytes, bool bigEndian) {
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        // Through unsigned char, so that a byte of 0x80 or more is not sign-extended into the
        // upper bits of the unit.
        const std::uint32_t first = static_cast<unsigned char>(bytes[i]);
        const std::uint32_t second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8U) | second : (second << 8U) | first;
    };
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t unit = unitAt(i);
        if (isHighSurrogate(unit)) {
            // The bounds test comes first: unitAt(i + 2) would read past the end when a high
            // surrogate is the last unit.
            if (i + 2 >= bytes.size() || !isLowSurrogate(unitAt(i + 2))) {
                return std::nullopt;
            }
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The extra step of two then skips the low half.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        } else if (isLowSurrogate(unit)) {
            // A low half that follows no high half; paired ones were consumed above.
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

// The length of the valid UTF-8 sequence of two to four bytes at the start of `text`, or 0.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // Leads 0x80 to 0xC1 and those above 0xF4 match no branch and leave the length at 0: they are
    // continuation bytes, starts of overlong two-byte forms, or lie beyond Unicode. ASCII gets 0
    // here too, so callers handle it first.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;  // no overlong forms
        high = lead == 0xed ? 0x9f : 0xbf; // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be an overlong form of something under
        // 0x10000; after 0xF4 one above 0x8F would pass U+10FFFF.
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    }
    // The size is tested before byte(1) is read, so a sequence cut off at the end of the text
    // counts as invalid.
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) {
            return 0;
        }
    }
    return length;
}

} // namespace

Utf8Character firstCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    const std::size_t length = utf8SequenceLength(text);
    if (length == 0) {
        return {0xFFFD, 1, false};
    }
    // The lead byte's bits, then six from each byte that follows.
    char32_t value = lead & (0x7f >> length);
    // The mask left the lead's payload: for E2 82 AC it is 0x7f >> 3 = 0x0f, giving 2, which grows
    // to 0x82 and then 0x20AC.
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (static_cast<char32_t>(static_cast<unsigned char>(text[i])) & 0x3f);
    }
    return {value, length, true};
}

// `at` must be below the size of the text, since firstCharacter reads the front of what is left.
std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    const auto character = firstCharacter(text.substr(at));
    return character.valid ? character.length : 0;
}

std::size_t firstStrayByte(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto character = firstCharacter(text.substr(at));
        if (!character.valid) {
            return at;
        }
        // The length is at least 1 even for a bad byte, so walks like this one always move on.
        at += character.length;
    }
    return std::string_view::npos;
}

bool dropByteOrderMark(std::string_view& text) {
    if (!text.starts_with(kByteOrderMark)) {
        return false;
    }
    text.remove_prefix(kByteOrderMark.size());
    return true;
}

std::optional<DecodedText> decodeText(std::string_view bytes) {
    for (const bool bigEndian : {false, true}) {
        if (bytes.starts_with(bigEndian ? kBigEndianMark : kLittleEndianMark)) {
            const auto units = bytes.substr(2);
            // With five bytes after the mark, four are decoded and the fifth becomes strayEnd.
            const auto whole = units.size() - units.size() % 2;
            auto text = utf8OfUtf16(units.substr(0, whole), bigEndian);
            if (!text) {
                return std::nullopt;
            }
            return DecodedText{bigEndian ? TextEncoding::Utf16BigEndian
                                         : TextEncoding::Utf16LittleEndian,
                               std::move(*text), std::string(units.substr(whole))};
        }
    }
    // Moves the start of `bytes` past the mark, so the text built below does not hold it.
    const bool marked = dropByteOrderMark(bytes);
    return DecodedText{
        marked ? TextEncoding::Utf8WithMark : TextEncoding::Utf8, std::string(bytes), {}};
}

std::string encodeText(std::string_view utf8, TextEncoding encoding, std::string_view strayEnd) {
    if (!isUtf16(encoding)) {
        const std::string_view mark =
            encoding == TextEncoding::Utf8WithMark ? kByteOrderMark : std::string_view();
        // Bytes are copied unchecked here, so invalid UTF-8 survives a round trip in these two
        // encodings.
        return std::string(mark) + std::string(utf8) + std::string(strayEnd);
    }
    const bool bigEndian = encoding == TextEncoding::Utf16BigEndian;
    std::string bytes(bigEndian ? kBigEndianMark : kLittleEndianMark);
    for (std::size_t at = 0; at < utf8.size();) {
        const auto character = firstCharacter(utf8.substr(at));
        at += character.length;
        if (character.value >= 0x10000) {
            // The reverse of the joining in utf8OfUtf16: U+1F600 less 0x10000 is 0xF600, whose top
            // ten bits give D83D and low ten DE00.
            appendUtf16(bytes, 0xD800 + ((character.value - 0x10000) >> 10), bigEndian);
            appendUtf16(bytes, 0xDC00 + ((character.value - 0x10000) & 0x3FF), bigEndian);
        } else {
            appendUtf16(bytes, character.value, bigEndian);
        }
    }
    return bytes + std::string(strayEnd);
}

std::string_view nameOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8WithMark:
        return "UTF-8 with a byte-order mark";
    case TextEncoding::Utf16LittleEndian:
        return "UTF-16 (little-endian)";
    case TextEncoding::Utf16BigEndian:
        return "UTF-16 (big-endian)";
    }
    return "text";
}

bool isUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
}

} // namespace sim
