/* C, not C++: nothing in this file may give the rest of the program an
 * inline function built for instructions a machine may lack. */
#include "engine/sdl/decode_avx2.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
/* Its unused functions; C warns of them at the end of the file. */
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>

unsigned char* slot_decode_avx2(const char* path, int* width, int* height, const char** failure) {
    int channels = 0;
    unsigned char* pixels = stbi_load(path, width, height, &channels, 4);
    if (!pixels) *failure = stbi_failure_reason();
    return pixels;
}

void slot_decode_avx2_free(unsigned char* pixels) {
    stbi_image_free(pixels);
}
