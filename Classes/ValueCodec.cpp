#include "ValueCodec.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0x80;

constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& value : table) value = kInvalid;
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<uint8_t, 256> kDecode = makeDecodeTable();

}  // namespace

std::string vunaSaveData(const void* bytes, uint32_t length) {
    std::string out;
    if (length == 0 || bytes == nullptr) return out;
    const auto* in = static_cast<const unsigned char*>(bytes);
    out.resize((static_cast<size_t>(length) + 2) / 3 * 4);
    char* o = &out[0];
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
        o += 4;
    }
    size_t rest = length - i;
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

std::string vunaParseData(const std::string& text) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    std::string out;
    out.resize(n / 4 * 3 + 3);
    char* const begin = &out[0];
    char* o = begin;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]], d = kDecode[in[i + 3]];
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
    if (count == 2) {
        *o++ = static_cast<char>(v >> 4);
    } else if (count == 3) {
        *o++ = static_cast<char>(v >> 10);
        *o++ = static_cast<char>(v >> 2);
    }
    out.resize(static_cast<size_t>(o - begin));
    return out;
}

namespace {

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
    text += delimiter;
    return scan(text, delimiter);
}

std::vector<std::string> splitString(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {};
    return scan(text, separator);
}
