#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace loadcheck {

// What a Windows DLL's file says of how it loads, read from its bytes alone (never loaded as
// code), after Microsoft's published PE format: its kind, the names it exports and the names it
// imports. Every offset the file gives is checked against the file before it is read.

// A file that is not a PE image, or whose tables point outside it: one sentence, naming it.
class ImageRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The machines a DLL of interest here is built for.
enum class Machine : std::uint16_t {
    X86 = 0x014c,
    X64 = 0x8664,
    Arm64 = 0xaa64,
};

struct Export {
    std::string name;        // empty for an export by ordinal alone
    std::uint32_t ordinal;   // the ordinal base included, as importers name it
    std::uint32_t rva;       // where it is, unless forwarded
    std::string forwardedTo; // "OTHER.Name" or "OTHER.#7", else empty
};

struct Import {
    std::string name;                     // empty when imported by ordinal
    std::optional<std::uint16_t> ordinal; // set when imported by ordinal
};

struct ImportedDll {
    std::string name; // as the file spells it
    std::vector<Import> imports;
};

struct PeImage {
    std::uint16_t machine = 0;
    bool pe32Plus = false; // PE32+ (64-bit) rather than PE32
    bool isDll = false;
    std::uint64_t imageBase = 0;
    std::vector<Export> exports;
    std::vector<ImportedDll> imports;

    // The bytes of the file at an address of the loaded image, if all `size` of them are held in
    // one section of the file (or its headers).
    std::optional<std::string_view> bytesAt(std::uint32_t rva, std::size_t size) const;
    // The text that starts at an address, up to its NUL, if the file holds it whole.
    std::optional<std::string> textAt(std::uint32_t rva) const;
    // The export of that name, if any.
    const Export* exportNamed(std::string_view name) const;

    struct Section {
        std::uint32_t rva;
        std::uint32_t virtualSize;
        std::uint32_t fileOffset;
        std::uint32_t fileSize;
    };
    std::vector<Section> sections;
    std::string bytes; // the whole file
};

// The largest file read: far more than any framework's DLL.
inline constexpr std::size_t kLargestImage = 256u << 20;

// Reads a PE image from a file's bytes; `name` is how the file is called in a refusal.
PeImage readPeImage(std::string bytes, const std::string& name);

// The kind of DLL the image is, in words: "64-bit (PE32+ for x64)".
std::string kindOf(const PeImage& image);

} // namespace loadcheck
