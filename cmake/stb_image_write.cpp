// stb's PNG and JPEG writer, built for the workbench's pictures where no library of it exists.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
