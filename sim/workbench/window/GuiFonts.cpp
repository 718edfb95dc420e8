#include "GuiFonts.h"
#include "SystemFolders.h"
#include "sdk/TextEncoding.h"

#include "store/files/SystemFiles.h"

#include <imgui.h>

#include <exception>

namespace workbench {
namespace {

constexpr std::uintmax_t kLargestFont = 64 << 20;
constexpr ImWchar kReplacement = 0xFFFD;
// Dear ImGui's own font is drawn at its size, 13 pixels at 96 DPI.
constexpr float kDefaultFontSize = 13.0f;
constexpr ImWchar kUnknownSign = 0xA4;
// Where the scripts of China, Japan and Korea begin (CJK radicals; kana and Hangul follow).
constexpr ImWchar kFirstEastAsian = 0x2E80;

// The first of the files that can be read.
std::optional<std::string> firstFont(const std::vector<std::filesystem::path>& names) {
    for (const auto& name : names) {
        try {
            // Read here rather than by Dear ImGui, which opens a file by its name in the ANSI
            // code page on Windows.
            if (auto bytes = sim::files::readRegularFile(name, kLargestFont)) {
                return bytes;
            }
        } catch (const std::exception&) {
            // Not a font to read: the next one.
        }
    }
    return std::nullopt;
}

} // namespace

GuiFonts::GuiFonts() : text_(firstFont(systemFonts().text)) {
    ImFontAtlas defaults;
    builder_.AddRanges(defaults.GetGlyphRangesDefault());
    builder_.AddChar(kReplacement);
}

// Read when the first character of those scripts is shown: it is a large file, and most
// sessions never need it.
void GuiFonts::readEastAsianFont() {
    eastAsianRead_ = true;
    eastAsian_ = firstFont(systemFonts().eastAsian);
}

void GuiFonts::note(std::string_view utf8) {
    while (!utf8.empty()) {
        const auto character = sim::firstCharacter(utf8);
        utf8.remove_prefix(character.length);
        // This build of Dear ImGui draws the Basic Multilingual Plane only; beyond it, U+FFFD.
        const auto drawn =
            static_cast<ImWchar>(character.value > 0xFFFF ? kReplacement : character.value);
        if (drawn >= 0x80 && !builder_.GetBit(drawn)) {
            builder_.AddChar(drawn);
            changed_ = true;
            if (drawn >= kFirstEastAsian && !eastAsianRead_) {
                readEastAsianFont();
            }
        }
    }
}

void GuiFonts::setScale(float scale) {
    scale_ = scale;
    changed_ = true;
}

bool GuiFonts::rebuildIfNeeded(ImFontAtlas& atlas) {
    if (!changed_) {
        return false;
    }
    changed_ = false;
    ranges_.clear();
    builder_.BuildRanges(&ranges_);
    atlas.Clear();
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false; // the bytes stay here, for the next build
    if (text_) {
        atlas.AddFontFromMemoryTTF(text_->data(), static_cast<int>(text_->size()), kSize * scale_,
                                   &config, ranges_.Data);
    } else {
        config.GlyphRanges = ranges_.Data;
        config.SizePixels = kDefaultFontSize * scale_;
        atlas.AddFontDefault(&config);
    }
    if (eastAsian_) {
        config.MergeMode = true; // only for the characters the text font lacks
        atlas.AddFontFromMemoryTTF(eastAsian_->data(), static_cast<int>(eastAsian_->size()),
                                   kSize * scale_, &config, ranges_.Data);
    }
    atlas.Build();
    // Dear ImGui's own font has no U+FFFD and would fall back on "?", which reads as text; the
    // currency sign, long the mark of a character unknown, stands in instead.
    ImFont& font = *atlas.Fonts[0];
    if (font.FallbackChar != kReplacement) {
        if (const ImFontGlyph* sign = font.FindGlyphNoFallback(kUnknownSign)) {
            font.FallbackChar = kUnknownSign;
            font.FallbackGlyph = sign;
        }
    }
    return true;
}

namespace {

GuiFonts* currentFonts() {
    return ImGui::GetCurrentContext() == nullptr ? nullptr
                                                 : static_cast<GuiFonts*>(ImGui::GetIO().UserData);
}

} // namespace

void noteShownText(std::string_view utf8) {
    if (auto* fonts = currentFonts()) {
        fonts->note(utf8);
    }
}

float scaledPixels(float pixels) {
    const auto* fonts = currentFonts();
    return fonts == nullptr ? pixels : pixels * fonts->scale();
}

} // namespace workbench
