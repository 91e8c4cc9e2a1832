/* C, not C++: nothing in this file may give the rest of the program an
 * inline function built for instructions a machine may lack. */
#include "engine/sdl/decode_avx2.h"

#include <pthread.h>
#include <stddef.h>
#include <stdlib.h>

/* The decoder's large buffers are kept per thread and used again: a fresh
 * buffer the size of a picture costs a page fault every 4 KB, a third of a
 * large picture's decoding. Each block carries its capacity in front; a
 * thread's blocks are freed when it ends. */
enum { kKeepFrom = 64 * 1024, kKeptBlocks = 4, kKeptBytes = 8 * 1024 * 1024 };
typedef union {
    size_t capacity;
    max_align_t align;
} block_header;
typedef struct {
    block_header* blocks[kKeptBlocks];
    size_t bytes;
} kept_blocks;

static pthread_key_t keptKey;
static pthread_once_t keptOnce = PTHREAD_ONCE_INIT;
static int keyed; /* the key was made */

static void let_go(void* p) {
    kept_blocks* kept = p;
    for (int i = 0; i < kKeptBlocks; ++i) free(kept->blocks[i]);
    free(kept);
}

static void make_key(void) {
    keyed = pthread_key_create(&keptKey, let_go) == 0;
}

/* This thread's kept blocks; NULL when none can be kept. */
static kept_blocks* kept_here(void) {
    pthread_once(&keptOnce, make_key);
    if (!keyed) return NULL;
    kept_blocks* kept = pthread_getspecific(keptKey);
    if (kept) return kept;
    kept = calloc(1, sizeof *kept);
    if (kept && pthread_setspecific(keptKey, kept) != 0) {
        free(kept);
        return NULL;
    }
    return kept;
}

static void* slot_malloc(size_t size) {
    kept_blocks* kept = size >= kKeepFrom ? kept_here() : NULL;
    for (int i = 0; kept && i < kKeptBlocks; ++i) {
        block_header* h = kept->blocks[i];
        if (h && h->capacity >= size && h->capacity <= 2 * size) {
            kept->blocks[i] = NULL;
            kept->bytes -= h->capacity;
            return h + 1;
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
    kept_blocks* kept = h->capacity >= kKeepFrom ? kept_here() : NULL;
    if (kept && kept->bytes + h->capacity <= kKeptBytes) {
        for (int i = 0; i < kKeptBlocks; ++i) {
            if (!kept->blocks[i]) {
                kept->blocks[i] = h;
                kept->bytes += h->capacity;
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
    block_header* grown = realloc(h, sizeof(block_header) + size);
    if (!grown) return NULL;
    grown->capacity = size;
    return grown + 1;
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
