#pragma once

#include <imgui.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// The window's fonts: a text font (DejaVu Sans from Debian's fonts-dejavu-core, or one of
// Windows' fonts folder; Dear ImGui's own where none is found) and, merged into it, a font for
// Chinese, Japanese and Korean (DroidSansFallbackFull from Debian's fonts-droid-fallback, or one
// of Windows' own). This release of Dear ImGui makes its atlas up front, and the atlas for whole
// scripts would take seconds and many megabytes; so it holds Latin-1 and the characters the
// window has shown, and is made again before the next frame when a text brings one it lacks.
// A character that no font has is drawn as U+FFFD, a visible replacement, never as "?".
class GuiFonts {
public:
    static constexpr float kSize = 15.0f;

    // Reads the font files; makes nothing yet.
    GuiFonts();

    // Notes the characters of a text about to be shown.
    void note(std::string_view utf8);
    // The fonts are to be made at their sizes times the scale.
    void setScale(float scale);
    float scale() const { return scale_; }
    // Makes the atlas again if a text brought a character it lacks; whether it did (the
    // renderer's texture of it is then to be made again).
    bool rebuildIfNeeded(ImFontAtlas& atlas);

private:
    void readEastAsianFont();

    std::optional<std::string> text_;
    std::optional<std::string> eastAsian_;
    bool eastAsianRead_ = false;
    ImFontGlyphRangesBuilder builder_;
    ImVector<ImWchar> ranges_;
    float scale_ = 1.0f;
    bool changed_ = true;
};

// Notes the characters of a text about to be shown, for the fonts of the current Dear ImGui
// context's window (nothing where the context has none, as in tests without a window).
void noteShownText(std::string_view utf8);

// A length given in pixels at 100% and 96 DPI, at the scale that the current Dear ImGui
// context's window draws at.
float scaledPixels(float pixels);

} // namespace workbench
