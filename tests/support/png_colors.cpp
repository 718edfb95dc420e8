// Prints how many different colours a PNG file has: a blank picture has one or two.
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdio>
#include <set>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_colors FILE.png\n");
        return 2;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
    if (!pixels) {
        std::fprintf(stderr, "png_colors: cannot read %s\n", argv[1]);
        return 1;
    }
    std::set<std::uint32_t> colours;
    for (long i = 0; i < static_cast<long>(width) * height; ++i) {
        const unsigned char* p = pixels + i * 4;
        colours.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
    stbi_image_free(pixels);
    std::printf("%dx%d %zu\n", width, height, colours.size());
    return 0;
}
