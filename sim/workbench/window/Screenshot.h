#pragma once

#include <filesystem>
#include <optional>

#include "GuiPlatform.h"

namespace workbench {

enum class ImageFormat { Png, Jpeg };

// The format a picture's file name asks for: .png, or .jpg or .jpeg, in any case. Nothing for
// any other name, so that a name never lies about its content.
std::optional<ImageFormat> imageFormatOf(const std::filesystem::path& file);

// Writes the frame just drawn, `size` pixels, in the format the file's name asks for. Throws
// std::runtime_error with the reason if it cannot.
void saveScreenshot(PixelSize size, const std::filesystem::path& file);

} // namespace workbench
