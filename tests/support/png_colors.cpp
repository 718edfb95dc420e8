// Prints a PNG file's size and how many different colours it has (a blank picture has one or
// two), and, given a colour as RRGGBB, how many of its pixels have exactly that colour.
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: png_colors FILE.png [RRGGBB]\n");
        return 2;
    }
    const long wanted = argc == 3 ? std::strtol(argv[2], nullptr, 16) : -1;
    long matching = 0;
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
        const auto colour = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        colours.insert(colour);
        matching += static_cast<long>(colour) == wanted ? 1 : 0;
    }
    stbi_image_free(pixels);
    if (wanted < 0) {
        std::printf("%dx%d %zu\n", width, height, colours.size());
    } else {
        std::printf("%dx%d %zu %ld\n", width, height, colours.size(), matching);
    }
    return 0;
}
