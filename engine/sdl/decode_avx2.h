#pragma once
// stb_image built a second time for AVX2, FMA, BMI and BMI2: the desktop's
// pictures decode in about half the time. Only for machines that have those
// instructions (the renderer asks); the library's own decoder serves the
// others, with the same pixels.
#ifdef __cplusplus
extern "C" {
#endif

// The picture as RGBA, 4 bytes a pixel, to free with slot_decode_avx2_free
// (on any thread); NULL with *failure set when it cannot be decoded.
unsigned char* slot_decode_avx2(const char* path, int* width, int* height, const char** failure);
void slot_decode_avx2_free(unsigned char* pixels);

#ifdef __cplusplus
}
#endif
