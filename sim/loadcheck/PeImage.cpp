/*
 * Turns the bytes of a PE file into a PeImage: machine, format, sections, exports and imports.
 * Reader works in a fixed order, since each step rests on the one before: the headers give the
 * place of the section table, and the sections let the export and import tables be found. Header
 * fields are read by file offset through Fields, while the tables use addresses of the loaded
 * image, which heldFrom turns into file offsets. Damage found on the way ends the read with an
 * ImageRefused that carries the file's name, so a caller gets a whole PeImage or none.
 */
#include "PeImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace loadcheck {
namespace {

constexpr std::uint16_t kPe32 = 0x10b;
constexpr std::uint16_t kPe32Plus = 0x20b;
constexpr std::uint16_t kDllCharacteristic = 0x2000;
// These two are positions in the optional header's list of data directories, which read() copies
// into a vector in the same order.
constexpr std::size_t kExportDirectory = 0;
constexpr std::size_t kImportDirectory = 1;
// Beyond what any real table holds: a loop over a table the file says is larger is a damaged
// file, not a reason to run out of memory.
constexpr std::uint32_t kMostEntries = 1u << 20;

// Reads the file's fields at offsets checked against its size; a read outside is the file's
// damage, said once with what was being read.
class Fields {
public:
    Fields(const std::string& bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    // Reads a T at a file offset. The offset is compared first so that the subtraction cannot
    // wrap: in a 100-byte file a 4-byte read at 96 passes, and one at 97 leaves 3 bytes and is
    // refused. The copy by memcpy allows offsets that are not aligned for T.
    template <typename T> T at(std::size_t offset, const char* what) const {
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) {
            refuse(std::string("its ") + what + " lies outside the file");
        }
        T value{};
        std::memcpy(&value, bytes_.data() + offset, sizeof(T)); // PE is little-endian, as x86
        return value;
    }

    // Never returns, so callers may use a value straight after the check that would have refused
    // it.
    [[noreturn]] void refuse(const std::string& why) const {
        throw ImageRefused(name_ + " is not a DLL that can be read here: " + why);
    }

private:
    // Both are references, so the bytes and the name must outlive this object and the bytes must
    // stay where they are while it reads.
    const std::string& bytes_;
    const std::string& name_;
};

// An rva of 0 means that the image has no such table.
struct Directory {
    std::uint32_t rva = 0;
    std::uint32_t size = 0;
};

// The bytes the file holds from an address to the end of the section (or headers) it lies in.
std::optional<std::string_view> heldFrom(const PeImage& image, std::uint32_t rva) {
    const std::string_view file(image.bytes);
    std::uint64_t headersEnd = file.size();
    for (const auto& section : image.sections) {
        // The headers can reach no further than the first section's bytes, so the lowest file
        // offset among the sections bounds them.
        headersEnd = std::min<std::uint64_t>(headersEnd, section.fileOffset);
        // The first comparison keeps the unsigned subtraction from wrapping. With a section at rva
        // 0x1000, file offset 0x400 and 0x200 bytes, address 0x1010 maps to offset 0x410 with
        // 0x1f0 bytes left.
        if (rva >= section.rva && rva - section.rva < section.fileSize) {
            const std::uint64_t offset = section.fileOffset + std::uint64_t{rva - section.rva};
            return file.substr(offset, section.fileSize - (rva - section.rva));
        }
    }
    // The headers, which are in no section, are loaded as the start of the file.
    if (rva < headersEnd) {
        return file.substr(rva, headersEnd - rva);
    }
    // Addresses past a section's bytes in the file, such as data that is zero-filled on loading,
    // have nothing here to read.
    return std::nullopt;
}

class Reader {
public:
    Reader(PeImage& image, const std::string& name) : image_(image), fields_(image.bytes, name) {}

    void read() {
        if (image_.bytes.size() > kLargestImage) {
            fields_.refuse("it is larger than " + std::to_string(kLargestImage >> 20) +
                           " MiB, far more than a DLL");
        }
        // A DOS header is 64 bytes long, and its last four, at 0x3c, hold the offset of the PE
        // header read next.
        if (image_.bytes.size() < 64 || image_.bytes.compare(0, 2, "MZ") != 0) {
            fields_.refuse("it does not begin as a Windows program or DLL does (\"MZ\")");
        }
        const auto pe = fields_.at<std::uint32_t>(0x3c, "PE header");
        if (fields_.at<std::uint32_t>(pe, "PE header") != 0x00004550) { // "PE\0\0"
            fields_.refuse("it has no PE header (it may be a 16-bit or DOS program)");
        }
        const std::size_t coff = pe + std::size_t{4};
        image_.machine = fields_.at<std::uint16_t>(coff, "file header");
        const auto sectionCount = fields_.at<std::uint16_t>(coff + 2, "file header");
        const auto optionalSize = fields_.at<std::uint16_t>(coff + 16, "file header");
        image_.isDll =
            (fields_.at<std::uint16_t>(coff + 18, "file header") & kDllCharacteristic) != 0;
        const std::size_t optional = coff + 20;
        const auto magic = fields_.at<std::uint16_t>(optional, "optional header");
        if (magic != kPe32 && magic != kPe32Plus) {
            fields_.refuse("its optional header is neither PE32 nor PE32+");
        }
        // The two formats place later fields differently: PE32+ has an 8-byte image base at 24,
        // PE32 a 4-byte one at 28, and the directory count moves from 92 to 108.
        image_.pe32Plus = magic == kPe32Plus;
        image_.imageBase = image_.pe32Plus
                               ? fields_.at<std::uint64_t>(optional + 24, "optional header")
                               : fields_.at<std::uint32_t>(optional + 28, "optional header");
        const std::size_t countAt = optional + (image_.pe32Plus ? 108 : 92);
        // Capped at 16 to fit the vector below. Directories the file does not give keep an rva of
        // 0 and so count as absent.
        const auto directoryCount =
            std::min<std::uint32_t>(fields_.at<std::uint32_t>(countAt, "optional header"), 16);
        if (countAt + 4 + std::size_t{directoryCount} * 8 > optional + optionalSize) {
            fields_.refuse("its data directories run past its optional header");
        }
        std::vector<Directory> directories(16);
        for (std::uint32_t i = 0; i < directoryCount; ++i) {
            directories[i] = {fields_.at<std::uint32_t>(countAt + 4 + i * 8, "data directory"),
                              fields_.at<std::uint32_t>(countAt + 8 + i * 8, "data directory")};
        }
        // The section table starts where the optional header ends by its stated size, not after
        // the last directory read.
        const std::size_t sectionsAt = optional + optionalSize;
        for (std::uint16_t i = 0; i < sectionCount; ++i) {
            const std::size_t at = sectionsAt + std::size_t{i} * 40;
            // These follow the order of Section's members, not of the 40-byte table row, which has
            // the virtual size at 8, the rva at 12, the file size at 16 and the file offset at 20.
            PeImage::Section section{fields_.at<std::uint32_t>(at + 12, "section table"),
                                     fields_.at<std::uint32_t>(at + 8, "section table"),
                                     fields_.at<std::uint32_t>(at + 20, "section table"),
                                     fields_.at<std::uint32_t>(at + 16, "section table")};
            // A section's bytes in the file beyond its size in memory are not loaded.
            section.fileSize = std::min(section.fileSize, section.virtualSize ? section.virtualSize
                                                                              : section.fileSize);
            // Added in 64 bits so that two large 32-bit fields cannot wrap to a small sum.
            // heldFrom relies on this check when it cuts a section out of the file.
            if (std::uint64_t{section.fileOffset} + section.fileSize > image_.bytes.size()) {
                fields_.refuse("a section lies beyond the end of the file (it may be cut short)");
            }
            image_.sections.push_back(section);
        }
        // The tables come last because their addresses can be resolved only once the sections are
        // known.
        if (directories[kExportDirectory].rva != 0) {
            readExports(directories[kExportDirectory]);
        }
        if (directories[kImportDirectory].rva != 0) {
            readImports(directories[kImportDirectory]);
        }
    }

private:
    // Like Fields::at, but for an address of the loaded image: the value must lie whole within one
    // section or the headers.
    template <typename T> T at(std::uint32_t rva, const char* what) const {
        const auto held = image_.bytesAt(rva, sizeof(T));
        if (!held) {
            fields_.refuse(std::string("its ") + what + " lies outside the file");
        }
        T value{};
        std::memcpy(&value, held->data(), sizeof(T));
        return value;
    }

    std::string textAt(std::uint32_t rva, const char* what) const {
        auto text = image_.textAt(rva);
        if (!text) {
            fields_.refuse(std::string("a name in its ") + what + " lies outside the file");
        }
        return *text;
    }

    // Joins three tables: names[i] belongs to the function at index ordinals[i], and that index
    // plus the base is the ordinal importers use. With base 1 and ordinals[0] equal to 2, the
    // first name goes to functions[2], which is ordinal 3.
    void readExports(const Directory& directory) {
        const auto base = at<std::uint32_t>(directory.rva + 16, "export table");
        const auto functionCount = at<std::uint32_t>(directory.rva + 20, "export table");
        const auto nameCount = at<std::uint32_t>(directory.rva + 24, "export table");
        const auto functions = at<std::uint32_t>(directory.rva + 28, "export table");
        const auto names = at<std::uint32_t>(directory.rva + 32, "export table");
        const auto ordinals = at<std::uint32_t>(directory.rva + 36, "export table");
        // Must come before the vector below, whose size is taken from the file.
        if (functionCount > kMostEntries || nameCount > kMostEntries) {
            fields_.refuse("its export table claims more entries than any DLL has");
        }
        std::vector<std::string> nameOf(functionCount);
        for (std::uint32_t i = 0; i < nameCount; ++i) {
            // Entries here are 2 bytes wide, against 4 in the name and function tables.
            const auto index = at<std::uint16_t>(ordinals + i * 2, "export table");
            if (index >= functionCount) {
                fields_.refuse("an exported name points past its export table");
            }
            nameOf[index] =
                textAt(at<std::uint32_t>(names + i * 4, "export table"), "export table");
        }
        for (std::uint32_t i = 0; i < functionCount; ++i) {
            const auto rva = at<std::uint32_t>(functions + i * 4, "export table");
            if (rva == 0) {
                continue; // a gap in the ordinals
            }
            // The ordinal comes from the position i, so skipped gaps do not shift the ordinals
            // after them.
            Export entry{nameOf[i], base + i, rva, {}};
            // An address within the export table itself names another DLL's export.
            if (rva >= directory.rva && rva - directory.rva < directory.size) {
                entry.forwardedTo = textAt(rva, "export table");
            }
            image_.exports.push_back(std::move(entry));
        }
    }

    // Walks 20-byte descriptors, one for each DLL, up to one whose three fields read here are
    // zero. Each leads to a list of thunks, ended by a zero thunk, that gives the names or
    // ordinals wanted from that DLL.
    void readImports(const Directory& directory) {
        const std::size_t thunkSize = image_.pe32Plus ? 8 : 4;
        for (std::uint32_t descriptor = directory.rva;; descriptor += 20) {
            // The limit is 1048576 / 64, or 16384 DLLs; it stops a table that lacks its closing
            // descriptor.
            if (image_.imports.size() > kMostEntries / 64) {
                fields_.refuse("its import table has no end");
            }
            const auto lookup = at<std::uint32_t>(descriptor, "import table");
            const auto nameRva = at<std::uint32_t>(descriptor + 12, "import table");
            const auto addresses = at<std::uint32_t>(descriptor + 16, "import table");
            if (nameRva == 0 && lookup == 0 && addresses == 0) {
                return;
            }
            ImportedDll dll{textAt(nameRva, "import table"), {}};
            // The lookup table, or where a linker left none, the address table it fills.
            const auto thunks = lookup != 0 ? lookup : addresses;
            for (std::uint32_t i = 0;; ++i) {
                if (i > kMostEntries) {
                    fields_.refuse("an import list has no end");
                }
                const std::uint32_t thunkRva = thunks + i * static_cast<std::uint32_t>(thunkSize);
                const std::uint64_t thunk = image_.pe32Plus
                                                ? at<std::uint64_t>(thunkRva, "import table")
                                                : at<std::uint32_t>(thunkRva, "import table");
                if (thunk == 0) {
                    break;
                }
                // The top bit of a thunk marks an import by ordinal: bit 63 in PE32+, bit 31 in
                // PE32. A PE32 thunk of 0x80000007 therefore means ordinal 7, held in the low 16
                // bits.
                const std::uint64_t byOrdinal = std::uint64_t{1} << (thunkSize * 8 - 1);
                if (thunk & byOrdinal) {
                    dll.imports.push_back({{}, static_cast<std::uint16_t>(thunk & 0xffff)});
                } else {
                    // A hint of two bytes, then the name.
                    const auto hint = static_cast<std::uint32_t>(thunk & 0x7fffffff);
                    dll.imports.push_back({textAt(hint + 2, "import table"), std::nullopt});
                }
            }
            image_.imports.push_back(std::move(dll));
        }
    }

    PeImage& image_;
    Fields fields_;
};

} // namespace

// The view points into this image's bytes and is good only while they are unchanged.
std::optional<std::string_view> PeImage::bytesAt(std::uint32_t rva, std::size_t size) const {
    const auto held = heldFrom(*this, rva);
    if (!held || held->size() < size) {
        return std::nullopt;
    }
    return held->substr(0, size);
}

std::optional<std::string> PeImage::textAt(std::uint32_t rva) const {
    const auto held = heldFrom(*this, rva);
    const auto end = held ? held->find('\0') : std::string_view::npos;
    if (end == std::string_view::npos) {
        return std::nullopt; // no text, or one that runs out of its section
    }
    return std::string(held->substr(0, end));
}

// Compares names exactly, case included, and returns the first match. The pointer leads into
// exports, so changing that vector can invalidate it.
const Export* PeImage::exportNamed(std::string_view name) const {
    const auto found = std::find_if(exports.begin(), exports.end(),
                                    [name](const Export& entry) { return entry.name == name; });
    return found == exports.end() ? nullptr : &*found;
}

// The bytes must be in the image before Reader is made, as it reads them there by reference. Being
// a DLL is recorded in isDll but not required.
PeImage readPeImage(std::string bytes, const std::string& name) {
    PeImage image;
    image.bytes = std::move(bytes);
    Reader(image, name).read();
    return image;
}

// A machine outside the enum falls through the switch to the hexadecimal form, as in "PE32 for
// machine 0x01c4". An x64 machine in a PE32 file is not called 64-bit.
std::string kindOf(const PeImage& image) {
    const auto machine = static_cast<Machine>(image.machine);
    const std::string format = image.pe32Plus ? "PE32+" : "PE32";
    switch (machine) {
    case Machine::X64:
        return image.pe32Plus ? "64-bit (" + format + " for x64)" : format + " for x64";
    case Machine::X86:
        return "32-bit (" + format + " for x86)";
    case Machine::Arm64:
        return "for ARM64 (" + format + ")";
    }
    return format + " for machine 0x" + [&] {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04x", image.machine);
        return std::string(hex);
    }();
}

} // namespace loadcheck
