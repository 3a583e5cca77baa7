#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The value codec's inner loops, chosen once at run time. Exposed so that the tests and the fuzz
// targets can hold every kernel this machine runs to the same results.
namespace valuecodec {

enum class Kernel { kPortable, kAvx2 };

// Whether this build and this processor run the kernel. The portable one runs everywhere.
bool available(Kernel kernel);
// The kernel vunaSaveData and vunaParseData use.
Kernel fastest();

// vunaSaveData and vunaParseData on the given kernel, which must be available.
std::string encode(Kernel kernel, const void* bytes, uint32_t length);
std::string decode(Kernel kernel, const std::string& text);

// Bulk steps. Encoding takes whole 3-byte groups, decoding whole 4-character groups of alphabet
// characters only; each returns how much input it took (maybe less than it could) and writes the
// output for it. The portable decoder also writes the byte after, but only while a whole group
// of input follows. The callers finish the rest with the exact stopping rules.
size_t encodePortable(const unsigned char* in, size_t length, char* out);
size_t decodePortable(const unsigned char* in, size_t length, char* out);
size_t encodeAvx2(const unsigned char* in, size_t length, char* out);
size_t decodeAvx2(const unsigned char* in, size_t length, char* out);
bool avx2Supported();

}  // namespace valuecodec
