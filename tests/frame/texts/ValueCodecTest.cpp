/*
 * Checks the Base64 encoding of stored values, the interchangeable kernels behind it, and two ways
 * of splitting text. The public functions are held against fixed examples, and the kernels against
 * a plain reference codec, so that a fault shared by an encoder and its decoder cannot cancel out.
 * Random bytes come from fixed seeds, which makes a failure repeatable.
 */
#include "ValueCodec.h"

#include <gtest/gtest.h>

#include "ValueCodecKernels.h"
#include "support/ValueCodecReference.h"

#include <random>
#include <string>
#include <vector>

namespace {

std::string encode(const std::string& bytes) {
    return vunaSaveData(bytes.data(), bytes.size());
}

struct CodecCase {
    std::string plain;
    std::string encoded;
};

TEST(ValueCodec, EncodesAndDecodesStandardBase64) {
    // One byte fills two characters and needs two "=" signs, two bytes fill three and need one.
    // The case with a zero byte passes its length explicitly, because a plain literal would end at
    // the zero.
    const std::vector<CodecCase> cases = {
        {"", ""},
        {"abc", "YWJj"},
        {"100", "MTAw"},
        {"5", "NQ=="},
        {"12", "MTI="},
        {std::string("\0\xff\x10", 3), "AP8Q"},
        {"\xfb\xff", "+/8="},
        {"hello world", "aGVsbG8gd29ybGQ="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(vunaParseData(c.encoded), c.plain) << c.encoded;
    }
}

TEST(ValueCodec, DecodingStopsEarlyWithoutFailing) {
    // Decoding keeps each byte whose 8 bits arrived before the stop. In "MT*w" the letters M and T
    // supply 12 bits, enough for "1", and the spare 4 are dropped; "MTA" supplies 18 bits and
    // gives "10". The text with an embedded zero states its length of 9 so that the part after the
    // zero is really passed in.
    const std::vector<CodecCase> cases = {
        {"5", "NQ"},            // padding is optional
        {"", "N"},              // a lone character gives nothing
        {"", "0"},              // the default text of an absent integer key
        {"100", "MTAw\nMTAw"},  // a line break ends decoding
        {"100", "MTAw MTAw"},   // so does a space
        {"100", "MTAw\tMTAw"},
        {"5", "NQ==MTAw"},  // the first "=" ends decoding
        {"", "=MTAw"},
        {"1", "MT*w"},  // an invalid character inside a group keeps what came before
        {"", "-_"},     // url-safe letters are not part of the alphabet
        {"abc", std::string("YWJj\0YWJj", 9)},
        {"10", "MTA"},
    };
    for (const auto& c : cases) EXPECT_EQ(vunaParseData(c.encoded), c.plain) << c.encoded;
}

TEST(ValueCodec, RoundTripsEveryLengthAndByte) {
    std::mt19937 random(7);
    for (size_t length = 0; length < 300; ++length) {
        std::string bytes(length, '\0');
        for (auto& b : bytes) b = static_cast<char>(random());
        std::string text = encode(bytes);
        // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 =
        // 8, and 0 bytes give 0.
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        // A line break ends decoding, so an encoder that wrapped its lines would lose data on the
        // way back.
        ASSERT_EQ(text.find_first_of("\r\n"), std::string::npos);
        ASSERT_EQ(vunaParseData(text), bytes) << length;
    }
}

// Every kernel this machine runs: the portable one always, the wide one where the processor has it.
std::vector<valuecodec::Kernel> kernels() {
    std::vector<valuecodec::Kernel> out;
    // A new kernel has to be added to this list, and to nameOf, before the tests below cover it.
    for (auto k : {valuecodec::Kernel::kPortable, valuecodec::Kernel::kAvx2})
        if (valuecodec::available(k)) out.push_back(k);
    return out;
}

const char* nameOf(valuecodec::Kernel k) {
    return k == valuecodec::Kernel::kPortable ? "portable" : "avx2";
}

TEST(ValueCodecKernels, ThePortableKernelAlwaysRunsAndTheChosenOneRunsHere) {
    EXPECT_TRUE(valuecodec::available(valuecodec::Kernel::kPortable));
    // The automatic choice must be a kernel this processor can run.
    EXPECT_TRUE(valuecodec::available(valuecodec::fastest()));
}

TEST(ValueCodecKernels, EveryKernelEncodesAndDecodesEveryLengthAsThePlainCodec) {
    std::mt19937 random(11);
    for (auto kernel : kernels()) {
        SCOPED_TRACE(nameOf(kernel));
        // Past several wide blocks, so that each length ends the bulk steps at another place.
        for (size_t length = 0; length < 400; ++length) {
            std::string bytes(length, '\0');
            for (auto& b : bytes) b = static_cast<char>(random());
            std::string text = valuecodec::encode(kernel, bytes.data(), static_cast<uint32_t>(length));
            // Comparing with the reference first proves the text itself right before it is used to
            // judge the decoder.
            ASSERT_EQ(text, reference::encode(bytes)) << length;
            ASSERT_EQ(valuecodec::decode(kernel, text), bytes) << length;
            // When the length is a multiple of 3 there is no "=", find returns npos, and substr
            // then keeps the whole text.
            std::string noPadding = text.substr(0, text.find('='));
            ASSERT_EQ(valuecodec::decode(kernel, noPadding), bytes) << length;
        }
    }
}

TEST(ValueCodecKernels, DecodingStopsAtTheSamePlaceOnEveryKernel) {
    // A stop character at every position of a long text, inside and across the wide blocks.
    std::mt19937 random(5);
    // 150 is a multiple of 3, so the 200 characters hold no padding and the inserted stop is the
    // first one.
    std::string bytes(150, '\0');
    for (auto& b : bytes) b = static_cast<char>(random());
    const std::string text = reference::encode(bytes);
    // Several stops sit right beside an alphabet range, such as "@" before "A", "[" after "Z" and
    // ":" after "9", where a range check that is off by one would show. The values 0x80 and 0xff
    // are negative where char is signed.
    const std::string stops[] = {"=",    " ",    "\n", "\r", "\t", "*", "-", "_", ".",   std::string(1, '\0'),
                                 "\x80", "\xff", "@",  "[",  "`",  "{", ":", ",", "\x7f"};
    for (auto kernel : kernels()) {
        SCOPED_TRACE(nameOf(kernel));
        for (size_t at = 0; at < text.size(); ++at) {
            for (const std::string& stop : stops) {
                std::string broken = text;
                broken[at] = stop[0];
                ASSERT_EQ(valuecodec::decode(kernel, broken), reference::decode(broken))
                    << "stop " << static_cast<int>(static_cast<unsigned char>(stop[0])) << " at " << at;
            }
            // Also covers text that simply ends, at each length from 0 to 199.
            std::string cut = text.substr(0, at);
            ASSERT_EQ(valuecodec::decode(kernel, cut), reference::decode(cut)) << "cut at " << at;
        }
    }
}

TEST(ValueCodecKernels, EveryCharacterIsTakenOrRefusedAsThePlainCodecDoes) {
    for (auto kernel : kernels()) {
        SCOPED_TRACE(nameOf(kernel));
        for (int c = 0; c < 256; ++c) {
            // The character in every place of two wide blocks.
            for (size_t at = 0; at < 64; ++at) {
                // "Q" belongs to the alphabet, so only the character under test can stop the
                // decoding.
                std::string text(64, 'Q');
                text[at] = static_cast<char>(c);
                ASSERT_EQ(valuecodec::decode(kernel, text), reference::decode(text)) << c << " at " << at;
            }
        }
    }
}

struct SplitCase {
    std::string text;
    std::string delimiter;
    std::vector<std::string> pieces;
};

TEST(Split, KeepsEmptyAndTrailingPieces) {
    // The number of pieces is one more than the number of separators, so "a;;b" gives three and an
    // empty text gives one empty piece. An empty delimiter never matches and returns the text
    // whole.
    const std::vector<SplitCase> cases = {
        {"1;2;3", ";", {"1", "2", "3"}},
        {"", ";", {""}},
        {"a;", ";", {"a", ""}},
        {"a;;b", ";", {"a", "", "b"}},
        {";", ";", {"", ""}},
        {"abc", ";", {"abc"}},
        {"1, 2, , 3", ", ", {"1", "2", "", "3"}},
        {"x--y", "-", {"x", "", "y"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, c.delimiter), c.pieces) << c.text;
}

TEST(Split, SplitStringDropsTheTextAfterTheLastSeparator) {
    // Here a piece counts only once a separator closes it: "a;b" yields just "a", and "abc" yields
    // nothing. An empty delimiter closes no piece, so the result is empty.
    const std::vector<SplitCase> cases = {
        {"a;b", ";", {"a"}},   {"a;b;", ";", {"a", "b"}},    {"abc", ";", {}}, {"", ";", {}},
        {";;", ";", {"", ""}}, {"a::b::", "::", {"a", "b"}}, {"a;b;", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitString(c.text, c.delimiter), c.pieces) << c.text;
}

}  // namespace
