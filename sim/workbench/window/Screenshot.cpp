/*
 * Reads the drawn frame back from OpenGL, encodes it in memory as PNG or JPEG by the file's
 * extension, and only then writes the file, so that a picture that fails to encode leaves the file
 * as it was.
 */
#include "Screenshot.h"

#include "store/FileWriting.h"
#include "store/files/Utf8Path.h"

#include <GL/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace workbench {
namespace {

// stb hands over the encoded picture in pieces, in order, so each is added at the end of the
// string that `context` points to.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

} // namespace

std::optional<ImageFormat> imageFormatOf(const std::filesystem::path& file) {
    auto extension = file.extension().string();
    // Goes through unsigned char because tolower is undefined for a negative char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") {
        return ImageFormat::Png;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return ImageFormat::Jpeg;
    }
    return std::nullopt;
}

void saveScreenshot(PixelSize size, const std::filesystem::path& file) {
    const int width = size.width;
    const int height = size.height;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    // No padding between rows: 801 pixels take 3204 bytes, the row size given to the PNG encoder.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom up, an image file's top down.
    stbi_flip_vertically_on_write(1);
    std::string image;
    const int encoded =
        imageFormatOf(file) == ImageFormat::Jpeg
            ? stbi_write_jpg_to_func(appendBytes, &image, width, height, 4, pixels.data(), 95)
            : stbi_write_png_to_func(appendBytes, &image, width, height, 4, pixels.data(),
                                     static_cast<int>(rowBytes));
    if (!encoded) {
        throw std::runtime_error("cannot write " + sim::files::textOf(file) +
                                 ": the picture did not encode");
    }
    sim::writeFile(file, image);
}

} // namespace workbench
