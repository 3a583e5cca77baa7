/*
 * Checks SHA1 in three ways: against published digests, against itself when the input comes in
 * pieces, and against the system's sha1sum on random bytes. The tests go through addBytes() and
 * then getFingerprint(), which gives the digest as hex text. The last test needs a writable /tmp
 * and sha1sum on the path.
 */
#include "platform/web/SHA1.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// addBytes() takes its length as int32_t, so the text has to stay below 2 GiB.
std::string fingerprintOf(const std::string& text) {
    SHA1 sha;
    sha.addBytes(text.data(), static_cast<int32_t>(text.size()));
    return sha.getFingerprint();
}

// Debian's sha1sum on the same bytes, through a temporary file.
std::string sha1sumOf(const std::vector<unsigned char>& bytes) {
    // mkstemp() writes the real name over the X characters, so this has to be an array and not a
    // pointer to a literal.
    char path[] = "/tmp/sha1_input_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return "mkstemp failed";
    // Empty input skips the write and leaves an empty file to hash. A failure returns a text that
    // can match no digest, so the caller's comparison fails and shows the reason.
    if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        close(fd);
        unlink(path);
        return "write failed";
    }
    close(fd);
    std::string command = std::string("sha1sum ") + path;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe) {
        char buffer[128];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    unlink(path);
    // sha1sum prints the digest before the file name, and a SHA-1 digest is 40 hex digits. If the
    // command gave nothing, the result is empty and matches no digest.
    return out.substr(0, 40);
}

}  // namespace

TEST(SHA1, PublishedVectors) {
    const struct {
        std::string message;
        const char* fingerprint;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
         "mnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fingerprintOf(c.message), c.fingerprint) << "length " << c.message.size();
    }
}

TEST(SHA1, PiecesGiveTheSameDigestAsTheWhole) {
    // The million "a" in uneven pieces crosses block borders at every offset.
    SHA1 sha;
    const std::string piece(997, 'a');
    int32_t left = 1000000;
    while (left > 0) {
        // 1003 full pieces cover 999991 bytes, so the last one has only 9.
        int32_t n = left < 997 ? left : 997;
        sha.addBytes(piece.data(), n);
        // Adding zero bytes must leave the digest unchanged.
        sha.addBytes(piece.data(), 0);
        left -= n;
    }
    EXPECT_EQ(sha.getFingerprint(), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    // Taking it again answers the same, and nothing more is added after the end.
    sha.addBytes("x", 1);
    EXPECT_EQ(sha.getFingerprint(), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(SHA1, MatchesSha1sumOnRandomInputs) {
    // The fixed seed repeats the same inputs from run to run, so a failure can be reproduced.
    std::mt19937 rng(20261227);
    // Lengths around the padding borders, then random ones.
    std::vector<size_t> lengths = {1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129};
    for (int i = 0; i < 8; ++i) lengths.push_back(std::uniform_int_distribution<size_t>(0, 5000)(rng));
    // Padding takes one byte plus an 8-byte length: 55 bytes just fill a 64-byte block, while 56
    // need a second one.
    for (size_t length : lengths) {
        std::vector<unsigned char> bytes(length);
        for (auto& b : bytes) b = static_cast<unsigned char>(rng());
        SHA1 sha;
        // Fed in random-sized pieces.
        size_t at = 0;
        while (at < length) {
            // The minimum keeps the last piece inside the buffer. A random length of 0 skips this
            // loop and hashes the empty message.
            size_t n = std::min(length - at, std::uniform_int_distribution<size_t>(1, 200)(rng));
            sha.addBytes(bytes.data() + at, static_cast<int32_t>(n));
            at += n;
        }
        EXPECT_EQ(sha.getFingerprint(), sha1sumOf(bytes)) << "length " << length;
    }
}
