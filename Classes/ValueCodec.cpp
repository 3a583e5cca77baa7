/*
 * Turns bytes into Base64 text and back, and cuts delimited text into pieces. Saving and parsing
 * take the fastest kernel, and encodeWith or decodeWith lets its bulk step do as many whole groups
 * as it will. The input count that step returns also fixes where the output goes on, as 3 bytes
 * match 4 characters. Plain loops then finish the remaining groups and the tail, so the result
 * does not depend on how early a kernel stops. The two split functions share one scan.
 */
#include "ValueCodec.h"

#include <array>
#include <cstring>

#include "ValueCodecKernels.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Lies above the six value bits, so one test on several lookups ORed together finds a bad
// character among them.
constexpr uint8_t kInvalid = 0x80;

constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& value : table) value = kInvalid;
    // The loop ends before the string's closing zero, which stays invalid like "=" and whitespace.
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<uint8_t, 256> kDecode = makeDecodeTable();

// The two characters of every 12-bit value: one lookup per half of a 3-byte group.
constexpr std::array<char, 8192> makePairTable() {
    std::array<char, 8192> table{};
    for (size_t v = 0; v < 4096; ++v) {
        // For v = 65 this stores "BB", as 65 >> 6 and 65 & 63 are both 1.
        table[2 * v] = kAlphabet[v >> 6];
        table[2 * v + 1] = kAlphabet[v & 63];
    }
    return table;
}

constexpr std::array<char, 8192> kPairs = makePairTable();

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr bool kBigEndian = true;
#else
constexpr bool kBigEndian = false;
#endif

// Per character position in a group, its 6 bits already placed in the word whose first three
// bytes in memory are the group's three bytes; the fourth byte flags a non-alphabet character.
constexpr uint32_t kBadWord = kBigEndian ? 0x000000FFu : 0xFF000000u;

constexpr std::array<uint32_t, 256> makeWordTable(int position) {
    std::array<uint32_t, 256> table{};
    for (size_t c = 0; c < 256; ++c) {
        if (kDecode[c] & kInvalid) {
            table[c] = kBadWord;
            continue;
        }
        // Position 0 shifts by 18, position 3 by 0. "T" has the value 19, so at position 0 the
        // group is 0x4C0000.
        const uint32_t group = uint32_t{kDecode[c]} << (18 - 6 * position);
        // The group's top byte must come first in memory: on a little-endian machine 0x4C0000
        // becomes 0x0000004C.
        table[c] = kBigEndian
                       ? group << 8
                       : ((group >> 16) & 0xFF) | (((group >> 8) & 0xFF) << 8) | ((group & 0xFF) << 16);
    }
    return table;
}

constexpr std::array<uint32_t, 256> kWord0 = makeWordTable(0);
constexpr std::array<uint32_t, 256> kWord1 = makeWordTable(1);
constexpr std::array<uint32_t, 256> kWord2 = makeWordTable(2);
constexpr std::array<uint32_t, 256> kWord3 = makeWordTable(3);

using Bulk = size_t (*)(const unsigned char*, size_t, char*);

std::string encodeWith(Bulk bulk, const void* bytes, uint32_t length) {
    std::string out;
    if (length == 0 || bytes == nullptr) return out;
    const auto* in = static_cast<const unsigned char*>(bytes);
    // Rounds up to whole groups, so 4 bytes give 8 characters. Where size_t has 64 bits, the cast
    // keeps the + 2 from wrapping for a length near the top of uint32_t.
    out.resize((static_cast<size_t>(length) + 2) / 3 * 4);
    char* o = &out[0];
    size_t i = bulk(in, length, o);
    o += i / 3 * 4;
    for (; i + 3 <= length; i += 3) {
        uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
        o += 4;
    }
    size_t rest = length - i;
    // One byte fills two characters, with four zero bits added: "M" (0x4D) gives 19 and 16, hence
    // "TQ==".
    if (rest == 1) {
        uint32_t v = uint32_t{in[i]} << 16;
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = '=';
        o[3] = '=';
    } else if (rest == 2) {
        uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = '=';
    }
    return out;
}

std::string decodeWith(Bulk bulk, const std::string& text) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    std::string out;
    // The three spare bytes cover a tail of up to two and keep the buffer from being empty for
    // empty text.
    out.resize(n / 4 * 3 + 3);
    char* const begin = &out[0];
    size_t i = bulk(in, n, begin);
    char* o = begin + i / 4 * 3;
    for (; i + 4 <= n; i += 4) {
        uint32_t a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]], d = kDecode[in[i + 3]];
        // The good characters before the bad one are picked up again by the tail loop below.
        if ((a | b | c | d) & kInvalid) break;
        uint32_t v = (a << 18) | (b << 12) | (c << 6) | d;
        o[0] = static_cast<char>(v >> 16);
        o[1] = static_cast<char>(v >> 8);
        o[2] = static_cast<char>(v);
        o += 3;
    }
    // The last group: complete groups were taken above, so at most three characters count here.
    uint32_t v = 0;
    int count = 0;
    for (; i < n && count < 3; ++i, ++count) {
        uint32_t t = kDecode[in[i]];
        if (t & kInvalid) break;
        v = (v << 6) | t;
    }
    // Two characters hold 12 bits and three hold 18; the 4 or 2 low bits left over are dropped, so
    // "TWE=" gives "Ma". A single character has only 6 bits, too few for a byte.
    if (count == 2) {
        *o++ = static_cast<char>(v >> 4);
    } else if (count == 3) {
        *o++ = static_cast<char>(v >> 10);
        *o++ = static_cast<char>(v >> 2);
    }
    out.resize(static_cast<size_t>(o - begin));
    return out;
}

// The wide kernel first, the portable one on what it leaves.
size_t encodeAvx2Then(const unsigned char* in, size_t length, char* out) {
    // The wide kernel loads 28 bytes to use 24, so for 60 bytes it stops at 48; the rest is
    // written from character 64 on.
    size_t i = valuecodec::encodeAvx2(in, length, out);
    return i + valuecodec::encodePortable(in + i, length - i, out + i / 3 * 4);
}

size_t decodeAvx2Then(const unsigned char* in, size_t length, char* out) {
    // Stops ahead of a block with a bad character; the portable step can still take good groups
    // from that block.
    size_t i = valuecodec::decodeAvx2(in, length, out);
    return i + valuecodec::decodePortable(in + i, length - i, out + i / 4 * 3);
}

Bulk encoder(valuecodec::Kernel kernel) {
    return kernel == valuecodec::Kernel::kAvx2 ? encodeAvx2Then : valuecodec::encodePortable;
}

Bulk decoder(valuecodec::Kernel kernel) {
    return kernel == valuecodec::Kernel::kAvx2 ? decodeAvx2Then : valuecodec::decodePortable;
}

}  // namespace

namespace valuecodec {

size_t encodePortable(const unsigned char* in, size_t length, char* out) {
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        // "Man" is 0x4D616E: its halves 0x4D6 and 0x16E look up "TW" and "Fu".
        std::memcpy(out, &kPairs[(v >> 12) * 2], 2);
        std::memcpy(out + 2, &kPairs[(v & 0xFFF) * 2], 2);
        out += 4;
    }
    return i;
}

size_t decodePortable(const unsigned char* in, size_t length, char* out) {
    // Each group is stored as a whole word, one byte past its three: so the last group is left to
    // the caller, whose output has room for its three bytes only.
    size_t i = 0;
    for (; i + 8 <= length; i += 4) {
        const uint32_t word = kWord0[in[i]] | kWord1[in[i + 1]] | kWord2[in[i + 2]] | kWord3[in[i + 3]];
        if (word & kBadWord) break;
        std::memcpy(out, &word, 4);
        out += 3;
    }
    return i;
}

bool available(Kernel kernel) {
    return kernel == Kernel::kPortable || avx2Supported();
}

Kernel fastest() {
    static const Kernel kernel = available(Kernel::kAvx2) ? Kernel::kAvx2 : Kernel::kPortable;
    return kernel;
}

std::string encode(Kernel kernel, const void* bytes, uint32_t length) {
    return encodeWith(encoder(kernel), bytes, length);
}

std::string decode(Kernel kernel, const std::string& text) {
    return decodeWith(decoder(kernel), text);
}

}  // namespace valuecodec

std::string vunaSaveData(const void* bytes, uint32_t length) {
    return valuecodec::encode(valuecodec::fastest(), bytes, length);
}

std::string vunaParseData(const std::string& text) {
    return valuecodec::decode(valuecodec::fastest(), text);
}

namespace {

// The delimiter must not be empty; both callers check that. Text after the last delimiter is not
// returned, so "a,b" gives just "a".
std::vector<std::string> scan(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t at = text.find(delimiter, pos);
        if (at == std::string::npos) break;
        pieces.emplace_back(text, pos, at - pos);
        pos = at + delimiter.size();
    }
    return pieces;
}

}  // namespace

std::vector<std::string> split(std::string text, const std::string& delimiter) {
    // An empty delimiter would be found at every position and never advance the scan.
    if (delimiter.empty()) return {std::move(text)};
    // Makes the last piece end in a delimiter too: "a,b" becomes "a,b," and gives "a" and "b".
    text += delimiter;
    return scan(text, delimiter);
}

std::vector<std::string> splitString(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {};
    return scan(text, separator);
}
