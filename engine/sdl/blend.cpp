#include "engine/sdl/blend.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace eng::sdl {
namespace {

// x / 255, exact for every x up to 65535: SDL divides by 255 where it modulates.
constexpr std::uint32_t div255(std::uint32_t x) {
    return (x * 0x8081u) >> 23;
}

constexpr std::uint32_t at(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

// SDL's blend of a picture's own alpha, nothing modulated: each channel's two
// shares truncated apart; no alpha keeps the frame, full alpha the picture.
void mixRow(const std::uint32_t* s, std::uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = s[i] >> 24;
        if (a == 0) continue;
        if (a == 255) {
            d[i] = s[i];
            continue;
        }
        std::uint32_t out = (((a * 255) >> 8) + ((at(d[i], 24) * (255 - a)) >> 8)) << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= (((at(s[i], shift) * a) >> 8) + ((at(d[i], shift) * (255 - a)) >> 8)) << shift;
        d[i] = out;
    }
}

// SDL's blend of a tinted or faded picture: the tint, then the alpha, applied
// to the picture's channels, each a division by 255.
void tintedMixRow(const std::uint32_t* s, std::uint32_t* d, int n, const std::uint32_t (&m)[4]) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = div255(at(s[i], 24) * m[3]);
        const std::uint32_t keep = 255 - a;
        std::uint32_t out = (a + div255(keep * at(d[i], 24))) << 24;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t value = div255(div255(at(s[i], c * 8) * m[c]) * a);
            out |= (value + div255(keep * at(d[i], c * 8))) << (c * 8);
        }
        d[i] = out;
    }
}

// SDL's unblended copy of a tinted or faded picture: each channel scaled by
// the tint, the alpha by the opacity.
void tintedCopyRow(const std::uint32_t* s, std::uint32_t* d, int n, const std::uint32_t (&m)[4]) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= div255(at(s[i], c * 8) * m[c]) << (c * 8);
        d[i] = out;
    }
}

#if defined(__x86_64__)
// Eight pixels at a time, the same sums: each pixel's four channels as 16-bit
// lanes (blue, green, red, alpha), two pixels to a 128-bit half.

#define SLOT_AVX2 __attribute__((target("avx2")))

SLOT_AVX2 inline __m256i div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

SLOT_AVX2 inline __m256i tintLanes(const std::uint32_t (&m)[4]) {
    const auto at = [&](int c) { return static_cast<short>(m[c]); };
    return _mm256_setr_epi16(at(0), at(1), at(2), at(3), at(0), at(1), at(2), at(3), at(0), at(1), at(2),
                             at(3), at(0), at(1), at(2), at(3));
}

// Four pixels' lanes of picture and frame, and the picture's alpha in each lane.
SLOT_AVX2 inline __m256i mixHalf(__m256i s, __m256i d, __m256i a) {
    const __m256i low = _mm256_set1_epi16(0xff);
    // The picture's alpha lane is weighed by 255, as SDL's blitter does.
    const __m256i sw = _mm256_blend_epi16(a, low, 0x88);
    const __m256i dw = _mm256_xor_si256(a, low);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, sw), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d, dw), 8));
}

constexpr int kClear = 1, kOpaque = 2;

// Eight pixels all without alpha (kClear), all of full alpha (kOpaque), or neither (0).
SLOT_AVX2 inline int alphaKind(__m256i src) {
    const __m256i alpha = _mm256_and_si256(src, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
    if (_mm256_testz_si256(alpha, alpha)) return kClear;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(static_cast<int>(0xff000000u)))) ==
        -1)
        return kOpaque;
    return 0;
}

struct Mix {
    SLOT_AVX2 int plain(__m256i src) const { return alphaKind(src); }
    SLOT_AVX2 __m256i operator()(__m256i src, __m256i dst) const {
        const __m256i zero = _mm256_setzero_si256();
        // Each pixel's alpha into its four lanes, from the first or the second pair.
        const __m256i alphaLo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3,
                                                 -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
        const __m256i alphaHi =
            _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11, -1,
                             11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
        const __m256i alpha = _mm256_srli_epi32(src, 24);
        const __m256i lo = mixHalf(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero),
                                   _mm256_shuffle_epi8(src, alphaLo));
        const __m256i hi = mixHalf(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero),
                                   _mm256_shuffle_epi8(src, alphaHi));
        __m256i out = _mm256_packus_epi16(lo, hi);
        out = _mm256_blendv_epi8(out, src, _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255)));
        return _mm256_blendv_epi8(out, dst, _mm256_cmpeq_epi32(alpha, zero));
    }
};

SLOT_AVX2 inline __m256i tintedMixHalf(__m256i s, __m256i d, __m256i tint) {
    const __m256i tinted = div255x16(_mm256_mullo_epi16(s, tint));
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tinted, 0xff), 0xff);
    // Colour lanes take the alpha; the alpha lane is the alpha.
    const __m256i own = _mm256_blend_epi16(div255x16(_mm256_mullo_epi16(tinted, a)), a, 0x88);
    return _mm256_add_epi16(own,
                            div255x16(_mm256_mullo_epi16(_mm256_xor_si256(a, _mm256_set1_epi16(0xff)), d)));
}

struct TintedMix {
    __m256i tint;
    // No alpha stays none through any tint; full alpha is tinted.
    SLOT_AVX2 int plain(__m256i src) const { return alphaKind(src) == kClear ? kClear : 0; }
    SLOT_AVX2 __m256i operator()(__m256i src, __m256i dst) const {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i lo =
            tintedMixHalf(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero), tint);
        const __m256i hi =
            tintedMixHalf(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero), tint);
        return _mm256_packus_epi16(lo, hi);
    }
};

struct TintedCopy {
    __m256i tint;
    SLOT_AVX2 int plain(__m256i) const { return 0; }
    SLOT_AVX2 __m256i operator()(__m256i src, __m256i) const {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(src, zero), tint));
        const __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(src, zero), tint));
        return _mm256_packus_epi16(lo, hi);
    }
};

// A row eight pixels at a time; the last few through a mask, which neither
// reads nor writes past the row's end.
template <class Kernel>
SLOT_AVX2 void rowAvx2(const std::uint32_t* s, std::uint32_t* d, int n, const Kernel& kernel) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        // Pictures are mostly wholly clear or wholly opaque: eight such pixels
        // leave the frame as it is, or are the picture's.
        if (const int kind = kernel.plain(src)) {
            if (kind == kOpaque) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), src);
            continue;
        }
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), kernel(src, dst));
    }
    if (i == n) return;
    const __m256i mask =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const auto* from = reinterpret_cast<const int*>(s + i);
    auto* to = reinterpret_cast<int*>(d + i);
    _mm256_maskstore_epi32(to, mask,
                           kernel(_mm256_maskload_epi32(from, mask), _mm256_maskload_epi32(to, mask)));
}

SLOT_AVX2 void mixRowAvx2(const std::uint32_t* s, std::uint32_t* d, int n) {
    rowAvx2(s, d, n, Mix{});
}

SLOT_AVX2 void tintedMixRowAvx2(const std::uint32_t* s, std::uint32_t* d, int n,
                                const std::uint32_t (&m)[4]) {
    rowAvx2(s, d, n, TintedMix{tintLanes(m)});
}

SLOT_AVX2 void tintedCopyRowAvx2(const std::uint32_t* s, std::uint32_t* d, int n,
                                 const std::uint32_t (&m)[4]) {
    rowAvx2(s, d, n, TintedCopy{tintLanes(m)});
}

#endif

bool eightAtATime() {
#if defined(__x86_64__)
    static const bool yes = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return yes;
#else
    return false;
#endif
}

void blitRows(const Blit& b, bool wide) {
    if (b.width <= 0 || b.height <= 0) return;
    const bool tinted = (b.r & b.g & b.b) != 255 || b.a != 255;
    const std::uint32_t m[4] = {b.b, b.g, b.r, b.a};
    for (int y = 0; y < b.height; ++y) {
        const std::uint32_t* s = b.source + static_cast<std::ptrdiff_t>(y) * b.sourcePitch;
        std::uint32_t* d = b.target + static_cast<std::ptrdiff_t>(y) * b.targetPitch;
        if (!b.blend && !tinted) {
            std::memcpy(d, s, static_cast<std::size_t>(b.width) * 4);
        } else if (wide) {
#if defined(__x86_64__)
            if (!b.blend) {
                tintedCopyRowAvx2(s, d, b.width, m);
            } else if (tinted) {
                tintedMixRowAvx2(s, d, b.width, m);
            } else {
                mixRowAvx2(s, d, b.width);
            }
#endif
        } else if (!b.blend) {
            tintedCopyRow(s, d, b.width, m);
        } else if (tinted) {
            tintedMixRow(s, d, b.width, m);
        } else {
            mixRow(s, d, b.width);
        }
    }
}

}  // namespace

void blit(const Blit& b) {
    blitRows(b, eightAtATime());
}

void blitOneAtATime(const Blit& b) {
    blitRows(b, false);
}

}  // namespace eng::sdl
