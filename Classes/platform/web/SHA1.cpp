/*
 * Computes a SHA-1 hash over bytes that may arrive in several pieces. addBytes collects them in a
 * 64-byte block and runs processBlock on each full one, which folds it into the five state words.
 * getDigest pads the message through the same path and stores the result, after which further
 * bytes are ignored. getFingerprint turns that digest into text.
 */
#include "platform/web/SHA1.h"

#include <cstdio>
#include <cstring>

SHA1::SHA1() : state{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u}, block{} {}

namespace {
// Volatile writes, so clearing what was hashed (a signing key among it) is not optimised away.
void clearBytes(void* data, size_t size) {
    volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) p[i] = 0;
}
}  // namespace

SHA1::~SHA1() {
    clearBytes(state, sizeof(state));
    clearBytes(block, sizeof(block));
    clearBytes(digest.data(), digest.size());
    blockFill = 0;
    byteCount = 0;
}

uint32_t SHA1::lrot(uint32_t x, int bits) {
    // bits must be 1 to 31, because 0 would shift a 32-bit value by 32, which is undefined; the
    // callers here use 1, 5 and 30.
    return (x << bits) | (x >> (32 - bits));
}

void SHA1::storeBigEndianUint32(unsigned char* bytes, uint32_t word) {
    bytes[0] = static_cast<unsigned char>(word >> 24);
    bytes[1] = static_cast<unsigned char>(word >> 16);
    bytes[2] = static_cast<unsigned char>(word >> 8);
    bytes[3] = static_cast<unsigned char>(word);
}

void SHA1::processBlock() {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
        // Each byte is widened to unsigned before the shift, since a promoted int could overflow
        // its sign bit at 24 places. The first byte becomes the highest.
        w[i] = (uint32_t(block[i * 4]) << 24) | (uint32_t(block[i * 4 + 1]) << 16) |
               (uint32_t(block[i * 4 + 2]) << 8) | uint32_t(block[i * 4 + 3]);
    }
    // Every later word depends on words up to 16 places back, so the schedule has to be filled in
    // rising order.
    for (int i = 16; i < 80; ++i) w[i] = lrot(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        // t needs the old values of a to e, so it is computed before the shifting below, which
        // must run from e upwards to avoid overwriting a value still to be moved.
        uint32_t t = lrot(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = lrot(b, 30);
        b = a;
        a = t;
    }
    // Adding to the old state, not replacing it, chains each block to the ones before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void SHA1::addBytes(const void* data, int32_t num) {
    if (finished || num <= 0 || data == nullptr) return;
    const unsigned char* in = static_cast<const unsigned char*>(data);
    byteCount += static_cast<uint32_t>(num);
    while (num > 0) {
        // With 60 bytes waiting and 10 arriving, 4 complete the block, which is processed, and the
        // remaining 6 start the next one. Between calls blockFill therefore stays between 0 and
        // 63.
        int32_t take = 64 - blockFill;
        if (take > num) take = num;
        std::memcpy(block + blockFill, in, static_cast<size_t>(take));
        blockFill += take;
        in += take;
        num -= take;
        if (blockFill == 64) {
            processBlock();
            blockFill = 0;
        }
    }
}

SHA1::Digest SHA1::getDigest() {
    if (finished) return digest;
    // Length in bits, taken before the padding is counted.
    const uint64_t bitCount = uint64_t(byteCount) * 8u;
    unsigned char pad[72] = {0x80};
    // Padding stops at byte 56 of a block to leave 8 for the length. With 3 bytes waiting it is 53
    // long, and 3 + 53 + 8 fills one block; with 60 waiting it is 60 long, and the total of 128
    // fills two. The longest case is 64, at 56 waiting, which fits in pad.
    int32_t padLen = (blockFill < 56 ? 56 : 120) - blockFill;
    unsigned char lengthField[8];
    storeBigEndianUint32(lengthField, static_cast<uint32_t>(bitCount >> 32));
    storeBigEndianUint32(lengthField + 4, static_cast<uint32_t>(bitCount));
    addBytes(pad, padLen);
    addBytes(lengthField, 8);
    for (int i = 0; i < 5; ++i) storeBigEndianUint32(digest.data() + i * 4, state[i]);
    // Set only after the padding and length are in, because addBytes ignores its input once this
    // is true.
    finished = true;
    return digest;
}

std::string SHA1::getFingerprint() {
    static const char hex[] = "0123456789abcdef";
    const Digest d = getDigest();
    std::string text;
    text.reserve(40);
    for (unsigned char byte : d) {
        // High half first: the byte 0x0A becomes 0a, so leading zeros are kept and the text has 40
        // digits.
        text += hex[byte >> 4];
        text += hex[byte & 0x0F];
    }
    return text;
}

void SHA1::hexPrinter(const unsigned char* bytes, int count) {
    for (int i = 0; i < count; ++i) std::printf(" %02x", bytes[i]);
}
