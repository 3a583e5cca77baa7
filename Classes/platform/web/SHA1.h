#pragma once

#include <array>
#include <cstdint>
#include <string>

// SHA-1 of one message, fed in pieces. Signs the requests of the world-best service.
class SHA1 {
public:
    using Digest = std::array<uint8_t, 20>;

    SHA1();
    ~SHA1();
    SHA1(const SHA1&) = delete;
    SHA1& operator=(const SHA1&) = delete;

    // Appends `num` bytes; 0 or a negative count adds nothing. Ignored once the digest is taken.
    void addBytes(const void* data, int32_t num);
    // Finishes the message; each state word big-endian. Later calls answer the same digest.
    Digest getDigest();
    // The digest as 40 lowercase hexadecimal digits.
    std::string getFingerprint();

    // Debugging aid: each byte as a space and two lowercase hex digits on standard output.
    static void hexPrinter(const unsigned char* bytes, int count);

private:
    static uint32_t lrot(uint32_t x, int bits);
    static void storeBigEndianUint32(unsigned char* bytes, uint32_t word);
    void processBlock();

    uint32_t state[5];
    unsigned char block[64];
    int32_t blockFill = 0;
    // The message length counter is 32-bit: one message holds fewer than 2^31 bytes.
    uint32_t byteCount = 0;
    bool finished = false;
    Digest digest{};
};
