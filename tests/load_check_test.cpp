// The load check's parts: the PE reader held to llvm-readobj's reading of the same DLLs and
// refusing damaged ones in a sentence, the two demanglers' spellings written alike, and the
// answers that depend on the system's own DLLs.
#include "Declaration.h"
#include "LoadCheck.h"
#include "PeImage.h"
#include "Undecorate.h"
#include "store/files/Utf8Path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using loadcheck::DllFile;
using loadcheck::PeImage;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A path that can't be opened gives an empty string, not an error, so callers that need content
// check for it. Binary mode matters on Windows, where text mode would alter the line endings and
// with them every later offset.
std::string bytesOf(const std::string& path) {
    std::ifstream in(sim::files::pathOf(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The DllFile is named by the last path component, so "as-built/pluginsdk.dll" and
// "32-bit/pluginsdk.dll" are both "pluginsdk.dll", while the full path goes to the reader to name
// the file if it is refused.
DllFile fixture(const std::string& name) {
    const std::string path = LOAD_FIXTURES "/" + name;
    return {path.substr(path.rfind('/') + 1), loadcheck::readPeImage(bytesOf(path), path)};
}

// What llvm-readobj's listing says of a DLL, in the reader's terms: "export ORDINAL NAME RVA" or
// "... -> FORWARDER", and "import DLL NAME" or "import DLL #ORDINAL".
std::set<std::string> readobjView(const std::string& listing) {
    // A set, because the two views are compared by content: neither tool's order of entries
    // matters.
    std::set<std::string> view;
    std::istringstream in(bytesOf(listing));
    // These carry over from line to line: an entry is spread over several lines and is written out
    // only at the line that completes it.
    std::string line, dll, ordinal, name, rva;
    bool inImport = false;
    while (std::getline(in, line)) {
        if (line == "Export {" || line == "Import {") {
            inImport = line == "Import {";
            // Cleared at each block so that an export can't take the ordinal or name of the one
            // before. The DLL's name is not cleared; an import block's own Name line replaces it
            // before its symbols are read.
            ordinal = name = rva = "";
            continue;
        }
        const auto colon = line.find(": ");
        if (!line.starts_with("  ") || colon == std::string::npos) {
            continue;
        }
        // The label starts after the two-space indent: in "  Ordinal: 5" the colon is at 9, so
        // seven characters from 2 give "Ordinal" and the value is "5". Lines nested deeper keep
        // leading spaces in their label and so match none of the cases below.
        const std::string label = line.substr(2, colon - 2);
        const std::string value = line.substr(colon + 2);
        if (label == "Ordinal") {
            ordinal = value;
        } else if (label == "Name") {
            (inImport ? dll : name) = value;
        } else if (label == "RVA" && std::stoul(value, nullptr, 16) != 0) { // 0: a gap
            // The listing gives the RVA in hexadecimal and readerView writes it in decimal, so
            // 0x1010 becomes 4112 here. Ordinal and Name must already have been read.
            view.insert("export " + ordinal + " " + name + " " +
                        std::to_string(std::stoul(value, nullptr, 16)));
        } else if (label == "ForwardedTo") {
            view.insert("export " + ordinal + " " + name + " -> " + value);
        } else if (label == "Symbol") {
            // "NAME (HINT)", or " (ORDINAL)" for an import by ordinal.
            const auto open = value.rfind(" (");
            const std::string symbol = value.substr(0, open);
            // For "GetLastError (612)" the bracket is found at 12 and the length is 18, so three
            // characters from 14 give "612". For " (26)" the symbol is empty and the number is
            // "26", which is written as "#26".
            const std::string number = value.substr(open + 2, value.size() - open - 3);
            view.insert("import " + dll + " " + (symbol.empty() ? "#" + number : symbol));
        }
    }
    return view;
}

// Must spell each entry exactly as readobjView does, since the test compares the strings. A gap in
// the export table has to be absent from image.exports too, or the sets would differ.
std::set<std::string> readerView(const PeImage& image) {
    std::set<std::string> view;
    for (const auto& entry : image.exports) {
        view.insert(
            "export " + std::to_string(entry.ordinal) + " " + entry.name + " " +
            (entry.forwardedTo.empty() ? std::to_string(entry.rva) : "-> " + entry.forwardedTo));
    }
    for (const auto& dll : image.imports) {
        for (const auto& import : dll.imports) {
            // Whether an ordinal is present decides the form; the name is used only when there is
            // none.
            view.insert("import " + dll.name + " " +
                        (import.ordinal ? "#" + std::to_string(*import.ordinal) : import.name));
        }
    }
    return view;
}

TEST(PeReaderTest, ReadsEveryExportAndImportAsLlvmReadobjDoes) {
    const std::pair<const char*, const char*> listings[] = {
#include "ReadobjListings.inc"
    };
    // Guards against a list that came out short, with which the loop below would pass having
    // compared little.
    ASSERT_GE(std::size(listings), 10u);
    for (const auto& [dll, listing] : listings) {
        SCOPED_TRACE(dll);
        const auto expected = readobjView(listing);
        // A missing listing reads as empty text and so gives an empty view; this stops the test
        // there with a message that names the listing.
        ASSERT_FALSE(expected.empty()) << listing << " lists nothing";
        EXPECT_EQ(readerView(loadcheck::readPeImage(bytesOf(dll), dll)), expected);
    }
}

TEST(PeReaderTest, SaysEachDllsKind) {
    EXPECT_EQ(loadcheck::kindOf(fixture("as-built/pluginsdk.dll").image), "64-bit (PE32+ for x64)");
    EXPECT_EQ(loadcheck::kindOf(fixture("32-bit/pluginsdk.dll").image), "32-bit (PE32 for x86)");
}

// A field of the file written over with a value that points outside it.
struct Damage {
    const char* what;
    // A function, not a number, because the PE header's place is itself read from the file.
    std::size_t (*offset)(const std::string& bytes); // where the field is
    std::uint32_t value;
    const char* said;
};

// Copies the four bytes because the field need not be aligned. It takes them in the machine's own
// order, which has to be little-endian as in the file, and the caller must keep at + 4 within the
// bytes.
std::uint32_t u32At(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// The DOS header holds the PE header's file offset at 0x3c; the damage offsets below are counted
// from there.
std::size_t peHeader(const std::string& bytes) {
    return u32At(bytes, 0x3c);
}

TEST(PeReaderTest, RefusesADamagedFileInASentenceNamingIt) {
    const std::string good = bytesOf(LOAD_FIXTURES "/as-built/pluginsdk.dll");
    // From the PE header, 24 skips the 4-byte signature and the 20-byte file header. In a 64-bit
    // optional header the export directory entry is at 112 and the import entry 8 bytes on, at
    // 120. That header is 240 bytes long, so 24 + 240 + 20 is the first section's raw data
    // pointer. A 32-bit DLL would need other offsets.
    const Damage damages[] = {
        {"the PE header beyond the end", [](const std::string&) -> std::size_t { return 0x3c; },
         0x7ffffff0, "its PE header lies outside the file"},
        {"the export table beyond the end",
         [](const std::string& b) { return peHeader(b) + 24 + 112; }, 0x7ffffff0,
         "its export table lies outside the file"},
        {"a section beyond the end",
         [](const std::string& b) { return peHeader(b) + 24 + 240 + 20; }, 0x7ffffff0,
         "a section lies beyond the end of the file"},
        {"the import table beyond the end",
         [](const std::string& b) { return peHeader(b) + 24 + 120; }, 0x7ffffff0,
         "its import table lies outside the file"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Each case starts from an undamaged copy, so only one field is wrong at a time and the
        // message can be tied to it.
        std::string bytes = good;
        std::memcpy(bytes.data() + damage.offset(bytes), &damage.value, 4);
        try {
            loadcheck::readPeImage(bytes, "broken.dll");
            // Reached only if the reader accepted the file. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const loadcheck::ImageRefused& refused) {
            EXPECT_THAT(refused.what(),
                        AllOf(StartsWith("broken.dll is not a DLL that can be read here: "),
                              HasSubstr(damage.said)));
        }
    }
    // Cuts at different depths: 0 is an empty file, and 63 is one byte short of the 64 needed to
    // read the offset at 0x3c.
    for (const std::size_t length : {0u, 2u, 63u, 200u, 600u, 1100u}) {
        EXPECT_THROW(loadcheck::readPeImage(good.substr(0, length), "cut.dll"),
                     loadcheck::ImageRefused)
            << length;
    }
}

// Both demanglers' texts for one name, written alike: LLVM's on Linux, dbghelp's on Windows.
TEST(DeclarationTest, BothDemanglersSpellingsAreWrittenAlike) {
    const char* llvm = "public: void __cdecl CVarManagerWrapper::registerNotifier(class "
                       "std::basic_string<char, struct std::char_traits<char>, class "
                       "std::allocator<char>>, class std::function<void __cdecl(class "
                       "std::vector<class std::basic_string<char, struct std::char_traits<char>, "
                       "class std::allocator<char>>, class std::allocator<class "
                       "std::basic_string<char, struct std::char_traits<char>, class "
                       "std::allocator<char>>>>)>, class UniqueIDWrapper const &, unsigned char) "
                       "const";
    // Differs from the text above only in spelling: no space after commas, "> >" for ">>", added
    // __ptr64 marks, and no space before the final const.
    const char* dbghelp = "public: void __cdecl CVarManagerWrapper::registerNotifier(class "
                          "std::basic_string<char,struct std::char_traits<char>,class "
                          "std::allocator<char> >,class std::function<void __cdecl(class "
                          "std::vector<class std::basic_string<char,struct "
                          "std::char_traits<char>,class std::allocator<char> >,class "
                          "std::allocator<class std::basic_string<char,struct "
                          "std::char_traits<char>,class std::allocator<char> > > >)>,class "
                          "UniqueIDWrapper const & __ptr64,unsigned char)const __ptr64";
    const auto fromLlvm = loadcheck::declarationOf(llvm);
    const auto fromDbghelp = loadcheck::declarationOf(dbghelp);
    // Both are dereferenced below, so a text that could not be parsed must end the test here.
    ASSERT_TRUE(fromLlvm && fromDbghelp);
    // The common form drops the access, the calling convention, the class and struct keywords and
    // the default traits and allocator arguments, and moves const before the type.
    EXPECT_EQ(fromLlvm->text(), "void CVarManagerWrapper::registerNotifier(std::string, "
                                "std::function<void(std::vector<std::string>)>, "
                                "const UniqueIDWrapper&, unsigned char) const");
    EXPECT_EQ(fromDbghelp->text(), fromLlvm->text());
}

TEST(DeclarationTest, TheSystemsDemanglerReadsThePluginsNames) {
    const auto text = loadcheck::undecorated("?str@UniqueIDWrapper@@QEBA?AV?$basic_string@DU?$"
                                             "char_traits@D@std@@V?$allocator@D@2@@std@@XZ");
    ASSERT_TRUE(text) << loadcheck::demanglerName();
    EXPECT_EQ(loadcheck::declarationOf(*text)->text(), "std::string UniqueIDWrapper::str() const");
    // A plain C name has no decoration to undo, so the answer is empty, not the name itself.
    EXPECT_FALSE(loadcheck::undecorated("GetLastError"));
}

// A system whose folder holds only the DLLs named, read from the fixtures and Wine's own.
loadcheck::DllFinder systemWith(std::map<std::string, DllFile> dlls) {
    loadcheck::DllFinder finder;
    // The map is moved into the function, so the finder owns its DLLs and can outlive this call.
    // Names are matched exactly, case included, and one not in the map counts as absent from the
    // system.
    finder.system = [dlls = std::move(dlls)](const std::string& name) -> std::optional<DllFile> {
        const auto found = dlls.find(name);
        return found == dlls.end() ? std::nullopt : std::optional(found->second);
    };
    return finder;
}

DllFile wineDll(const std::string& name) {
    const std::string path = WINE_DLLS "/" + name;
    return {name, loadcheck::readPeImage(bytesOf(path), path)};
}

TEST(LoadCheckTest, WhatTheSystemLacksIsSaidWithWhatBringsIt) {
    const auto plugin = fixture("plugin/Quillmere.dll");
    const auto framework = fixture("as-built/pluginsdk.dll");
    // Only kernel32.dll is supplied, so the missing runtime alone has to turn the verdict.
    const auto noRuntime = loadcheck::checkLoad(
        plugin, framework, systemWith({{"kernel32.dll", wineDll("kernel32.dll")}}));
    EXPECT_EQ(noRuntime.verdict, loadcheck::Verdict::WillNotLoad);
    EXPECT_THAT(noRuntime.lines.front(), StartsWith("Quillmere.dll will not load on this Windows"));
    EXPECT_THAT(noRuntime.lines,
                Contains("This Windows lacks the Universal C Runtime (ucrtbase.dll is not in its "
                         "system folder): Windows 7 and 8.1 need update KB2999226."));
    // A kernel32.dll without the plugin's GetLastError: another DLL's exports stand for it.
    const auto oldKernel = loadcheck::checkLoad(
        plugin, framework,
        systemWith({{"kernel32.dll", {"kernel32.dll", fixture("forwarded/sdkcore.dll").image}},
                    {"ucrtbase.dll", wineDll("ucrtbase.dll")}}));
    // The runtime is present this time, so the complaint is about a DLL that is found but lacks an
    // export, not about a missing DLL.
    EXPECT_THAT(oldKernel.lines,
                Contains("This Windows' kernel32.dll lacks 1 name Quillmere.dll imports from it "
                         "(GetLastError): it needs Windows 10 or 11."));
    // The same plugin and framework with both system DLLs in place: it shows that the two answers
    // above came from what was taken away.
    const auto whole =
        loadcheck::checkLoad(plugin, framework,
                             systemWith({{"kernel32.dll", wineDll("kernel32.dll")},
                                         {"ucrtbase.dll", wineDll("ucrtbase.dll")}}));
    EXPECT_EQ(whole.verdict, loadcheck::Verdict::Loads) << whole.lines.front();
}

TEST(LoadCheckTest, AnImportByOrdinalIsFoundByTheFrameworksNumbering) {
    const auto plugin = fixture("ordinal-plugin/Quillmere.dll");
    // No system lookup is given in either check here; what changes between them is the framework's
    // export table.
    const auto loads = loadcheck::checkLoad(plugin, fixture("as-built/pluginsdk.dll"), {});
    EXPECT_EQ(loads.verdict, loadcheck::Verdict::Loads) << loads.lines.front();
    // With one export fewer, the last ordinal is not there.
    const auto missing =
        loadcheck::checkLoad(plugin, fixture("destructor-not-exported/pluginsdk.dll"), {});
    // An import by ordinal carries no name, so the message can give only the number.
    EXPECT_THAT(missing.lines, Contains(HasSubstr("imports ordinal 26, which the framework does "
                                                  "not export")));
}

} // namespace
