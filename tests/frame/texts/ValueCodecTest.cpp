#include "ValueCodec.h"

#include <gtest/gtest.h>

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
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        ASSERT_EQ(text.find_first_of("\r\n"), std::string::npos);
        ASSERT_EQ(vunaParseData(text), bytes) << length;
    }
}

struct SplitCase {
    std::string text;
    std::string delimiter;
    std::vector<std::string> pieces;
};

TEST(Split, KeepsEmptyAndTrailingPieces) {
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
    const std::vector<SplitCase> cases = {
        {"a;b", ";", {"a"}},   {"a;b;", ";", {"a", "b"}},    {"abc", ";", {}}, {"", ";", {}},
        {";;", ";", {"", ""}}, {"a::b::", "::", {"a", "b"}}, {"a;b;", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitString(c.text, c.delimiter), c.pieces) << c.text;
}

}  // namespace
