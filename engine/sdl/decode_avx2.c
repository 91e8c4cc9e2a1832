/* C, not C++: nothing in this file may give the rest of the program an
 * inline function built for instructions a machine may lack. */
#include "engine/sdl/decode_avx2.h"

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

/* The decoder's large buffers are kept per thread and used again: a fresh
 * buffer the size of a picture costs a page fault every 4 KB, a third of a
 * large picture's decoding. Each block carries its capacity in front. */
enum { kKeepFrom = 64 * 1024, kKeptBlocks = 4, kKeptBytes = 8 * 1024 * 1024 };
typedef union {
    size_t capacity;
    max_align_t align;
} block_header;
static _Thread_local block_header* kept[kKeptBlocks];
static _Thread_local size_t keptBytes;

static void* slot_malloc(size_t size) {
    if (size >= kKeepFrom) {
        for (int i = 0; i < kKeptBlocks; ++i) {
            block_header* h = kept[i];
            if (h && h->capacity >= size && h->capacity <= 2 * size) {
                kept[i] = NULL;
                keptBytes -= h->capacity;
                return h + 1;
            }
        }
    }
    block_header* h = malloc(sizeof(block_header) + size);
    if (!h) return NULL;
    h->capacity = size;
    return h + 1;
}

static void slot_free(void* p) {
    if (!p) return;
    block_header* h = (block_header*)p - 1;
    if (h->capacity >= kKeepFrom && keptBytes + h->capacity <= kKeptBytes) {
        for (int i = 0; i < kKeptBlocks; ++i) {
            if (!kept[i]) {
                kept[i] = h;
                keptBytes += h->capacity;
                return;
            }
        }
    }
    free(h);
}

static void* slot_realloc(void* p, size_t size) {
    if (!p) return slot_malloc(size);
    block_header* h = (block_header*)p - 1;
    if (h->capacity >= size) return p;
    void* grown = slot_malloc(size);
    if (!grown) return NULL;
    memcpy(grown, p, h->capacity);
    slot_free(p);
    return grown;
}

#define STBI_MALLOC(size) slot_malloc(size)
#define STBI_REALLOC(p, size) slot_realloc(p, size)
#define STBI_FREE(p) slot_free(p)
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
