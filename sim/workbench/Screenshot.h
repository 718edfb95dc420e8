#pragma once

#include <filesystem>
#include <optional>

struct GLFWwindow;

namespace workbench {

enum class ImageFormat { Png, Jpeg };

// The format a picture's file name asks for: .png, or .jpg or .jpeg, in any case. Nothing for
// any other name, so that a name never lies about its content.
std::optional<ImageFormat> imageFormatOf(const std::filesystem::path& file);

// Writes what the window shows in the format its name asks for. Throws std::runtime_error with
// the reason if it cannot.
void saveScreenshot(GLFWwindow* window, const std::filesystem::path& file);

} // namespace workbench
