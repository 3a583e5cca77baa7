// The value codec's AVX2 kernels: 24 bytes to 32 characters and back per step. Built for every
// x86 target with the instructions enabled per function, and run only where the processor has them.
#include "ValueCodecKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#define BRISVALE_AVX2 __attribute__((target("avx2")))

namespace valuecodec {

bool avx2Supported() {
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported;
}

namespace {

BRISVALE_AVX2 size_t encodeBlocks(const unsigned char* in, size_t length, char* out) {
    // Each 128-bit lane takes 12 bytes: four groups, each spread to the bytes b1 b0 b2 b1 of a word.
    const __m256i spread = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,  //
                                            1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    // In the 16-bit halves b0:b1 and b1:b2 the four 6-bit values sit at bits 10, 4 and 6, 0:
    // a high multiply shifts the first and third down, a low one the second and fourth up.
    const __m256i highBits = _mm256_set1_epi32(0x0FC0FC00);
    const __m256i highShift = _mm256_set1_epi32(0x04000040);
    const __m256i lowBits = _mm256_set1_epi32(0x003F03F0);
    const __m256i lowShift = _mm256_set1_epi32(0x01000010);
    // Index to character: what to add, looked up by a class 0 (a-z), 1-10 (0-9), 11 (+),
    // 12 (/) and 13 (A-Z).
    const __m256i offsets =
        _mm256_setr_epi8(71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 65, 0, 0,  //
                         71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 65, 0, 0);
    size_t i = 0;
    for (; i + 28 <= length; i += 24) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 12));
        __m256i words = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
        words = _mm256_shuffle_epi8(words, spread);
        const __m256i a = _mm256_mulhi_epu16(_mm256_and_si256(words, highBits), highShift);
        const __m256i b = _mm256_mullo_epi16(_mm256_and_si256(words, lowBits), lowShift);
        const __m256i index = _mm256_or_si256(a, b);
        __m256i cls = _mm256_subs_epu8(index, _mm256_set1_epi8(51));
        const __m256i upper = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), index);
        cls = _mm256_or_si256(cls, _mm256_and_si256(upper, _mm256_set1_epi8(13)));
        const __m256i text = _mm256_add_epi8(index, _mm256_shuffle_epi8(offsets, cls));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), text);
        out += 32;
    }
    return i;
}

// Character classes by nibble: a character is outside the alphabet when the bit of its high
// nibble is set in the entry of its low nibble. High nibbles 2 to 7 have a bit each; the others
// share one that every low-nibble entry has.
struct NibbleTables {
    char low[16];
    char high[16];
};

constexpr bool inAlphabet(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

constexpr NibbleTables makeNibbleTables() {
    NibbleTables t{};
    for (int h = 0; h < 16; ++h) t.high[h] = static_cast<char>(h >= 2 && h <= 7 ? 1 << (h - 2) : 1 << 6);
    for (int l = 0; l < 16; ++l) {
        int bits = 1 << 6;
        for (int h = 2; h <= 7; ++h)
            if (!inAlphabet(h << 4 | l)) bits |= 1 << (h - 2);
        t.low[l] = static_cast<char>(bits);
    }
    return t;
}

constexpr NibbleTables kNibbles = makeNibbleTables();

// What to add to a character to get its value, by high nibble; '/' looks one entry lower.
constexpr char kShift[16] = {0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0};

BRISVALE_AVX2 inline __m256i lanes16(const char* table) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)));
}

BRISVALE_AVX2 size_t decodeBlocks(const unsigned char* in, size_t length, char* out) {
    const __m256i lowTable = lanes16(kNibbles.low);
    const __m256i highTable = lanes16(kNibbles.high);
    const __m256i shiftTable = lanes16(kShift);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i slash = _mm256_set1_epi8('/');
    // The four 6-bit values of a word joined into 24 bits, then the three bytes of each word
    // gathered at the front of each lane, and the two lanes' 12 bytes side by side.
    const __m256i pairs = _mm256_set1_epi32(0x01400140);
    const __m256i quads = _mm256_set1_epi32(0x00011000);
    const __m256i gather = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,  //
                                            2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    size_t i = 0;
    for (; i + 32 <= length; i += 32) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi32(c, 4), nibble);
        const __m256i low = _mm256_and_si256(c, nibble);
        const __m256i bad =
            _mm256_and_si256(_mm256_shuffle_epi8(lowTable, low), _mm256_shuffle_epi8(highTable, high));
        if (!_mm256_testz_si256(bad, bad)) break;  // the exact rules take it from this block
        const __m256i row = _mm256_add_epi8(high, _mm256_cmpeq_epi8(c, slash));
        const __m256i values = _mm256_add_epi8(c, _mm256_shuffle_epi8(shiftTable, row));
        const __m256i joined = _mm256_madd_epi16(_mm256_maddubs_epi16(values, pairs), quads);
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(joined, gather), lanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm256_extracti128_si256(bytes, 1));
        out += 24;
    }
    return i;
}

}  // namespace

// Plain functions around the AVX2 ones: a target attribute on a declared function would make
// another version of it rather than its definition.
size_t encodeAvx2(const unsigned char* in, size_t length, char* out) {
    return encodeBlocks(in, length, out);
}

size_t decodeAvx2(const unsigned char* in, size_t length, char* out) {
    return decodeBlocks(in, length, out);
}

}  // namespace valuecodec

#else

namespace valuecodec {

bool avx2Supported() {
    return false;
}

size_t encodeAvx2(const unsigned char*, size_t, char*) {
    return 0;
}

size_t decodeAvx2(const unsigned char*, size_t, char*) {
    return 0;
}

}  // namespace valuecodec

#endif
