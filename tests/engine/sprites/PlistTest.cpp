/*
 * Checks the property list parser: typed values in file order, null for malformed input, and the
 * brace notation for points, sizes and rects. Well-formed documents are parsed once and queried
 * through PlistValue, whose lookups and conversions fall back instead of failing. Malformed ones
 * run as parameters of a fixture that captures the log, since each must leave a message as well as
 * give null. The geometry parsers return optionals, which are tested for a value before being
 * read.
 */
#include "engine/services/Plist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"

using engine::PlistValue;
namespace Plist = engine::Plist;

namespace {

// The keys are deliberately out of alphabetical order, so a parser that sorted them would fail the
// comparison of keys().
const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>zeta</key><string>last in the alphabet, first in the file</string>
  <key>count</key><integer>-42</integer>
  <key>ratio</key><real>0.25</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>when</key><date>2024-01-02T03:04:05Z</date>
  <key>blob</key><data>AAEC</data>
  <key>empty</key><string></string>
  <key>list</key><array><integer>1</integer><dict><key>inner</key><string>x</string></dict></array>
</dict>
</plist>)";

TEST(PlistTest, ReadsEveryValueKindInFileOrder) {
    PlistValue root = Plist::parse(kDocument);
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root.keys(), (std::vector<std::string>{"zeta", "count", "ratio", "yes", "no", "when", "blob",
                                                     "empty", "list"}));
    EXPECT_EQ(root["count"].asInteger(), -42);
    EXPECT_DOUBLE_EQ(root["ratio"].asReal(), 0.25);
    EXPECT_TRUE(root["yes"].asBool());
    // The fallback is the opposite of the stored value, so false can only have come from the
    // document.
    EXPECT_FALSE(root["no"].asBool(true));
    EXPECT_EQ(root["when"].asString(), "2024-01-02T03:04:05Z");
    // Dates and data are handed back as the text in the file, without decoding.
    EXPECT_EQ(root["blob"].asString(), "AAEC");
    EXPECT_EQ(root["empty"].type(), PlistValue::Type::String);
    // An empty string that is present counts as a value, so the fallback is not used.
    EXPECT_EQ(root["empty"].asString("fallback"), "");
    EXPECT_EQ(root["list"].size(), 2u);
    EXPECT_EQ(root["list"][0].asInteger(), 1);
    EXPECT_EQ(root["list"][1]["inner"].asString(), "x");
    // Missing things read as null, and lookups through them stay null.
    EXPECT_TRUE(root["absent"].isNull());
    // Chains a missing key, a key looked up in null and an index into null; callers can therefore
    // walk a path without checking each step.
    EXPECT_TRUE(root["absent"]["deeper"][3].isNull());
    EXPECT_TRUE(root["list"][9].isNull());
    EXPECT_EQ(root["absent"].asInteger(7), 7);
    // Scalars convert where it is meaningful.
    EXPECT_EQ(root["count"].asString(), "-42");
    // Text that is not a number gives the caller's fallback.
    EXPECT_EQ(root["zeta"].asInteger(5), 5);
}

// Joins the log capture of ResourceTest with a string parameter, so every malformed input becomes
// a test of its own.
class PlistMalformedTest : public ResourceTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PlistMalformedTest, GivesNullAndLogs) {
    PlistValue value = Plist::parse(GetParam());
    EXPECT_TRUE(value.isNull());
    EXPECT_FALSE(logLines().empty());
}

// The tags are balanced at any depth, so with 90 levels the nesting itself is the only thing to
// reject.
std::string deepArrays(int depth) {
    std::string xml = "<plist>";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</plist>";
}

// Among the inputs are a key without a value, a value without a key, a number with trailing
// letters, an integer too large for 64 bits, an unknown element and a plist with nothing in it.
INSTANTIATE_TEST_SUITE_P(Inputs, PlistMalformedTest,
                         ::testing::Values(std::string(), "not xml at all",
                                           "<plist><dict><key>a</key></dict>",
                                           "<plist><dict><key>a</key></dict></plist>",
                                           "<plist><dict><string>x</string></dict></plist>",
                                           "<plist><integer>12abc</integer></plist>",
                                           "<plist><integer>99999999999999999999999</integer></plist>",
                                           "<plist><real>fast</real></plist>", "<plist><widget/></plist>",
                                           "<plist></plist>", std::string("<plist>\0<dict/></plist>", 22),
                                           deepArrays(90)));

TEST(PlistTest, ReadsFileThroughFileUtils) {
    // A missing file reads as null, just like a malformed document.
    EXPECT_TRUE(Plist::readFile("no/such/file.plist").isNull());
}

// Points and sizes use only a and b; rects use all four as x, y, width and height. Invalid cases
// hold zeros that are never compared.
struct GeometryCase {
    const char* text;
    bool valid;
    float a, b, c, d;
};

TEST(PlistTest, ParsesPointsSizesAndRects) {
    // One table serves both parsePoint and parseSize, which must accept the same texts. Spaces are
    // allowed around braces and numbers, but not trailing text, nan, or 1e99, which does not fit a
    // float.
    const GeometryCase points[] = {
        {"{1,2}", true, 1, 2, 0, 0},     {" { 1.5 , -2 } ", true, 1.5f, -2, 0, 0},
        {"{0,0}", true, 0, 0, 0, 0},     {"", false, 0, 0, 0, 0},
        {"{1}", false, 0, 0, 0, 0},      {"{1,2", false, 0, 0, 0, 0},
        {"1,2", false, 0, 0, 0, 0},      {"{a,b}", false, 0, 0, 0, 0},
        {"{1,2}x", false, 0, 0, 0, 0},   {"{nan,1}", false, 0, 0, 0, 0},
        {"{1e99,1}", false, 0, 0, 0, 0},
    };
    for (const auto& c : points) {
        auto point = Plist::parsePoint(c.text);
        auto size = Plist::parseSize(c.text);
        // Stops the test on a mismatch, so the optionals below are not read while empty.
        ASSERT_EQ(point.has_value(), c.valid) << c.text;
        ASSERT_EQ(size.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(*point, engine::Vec2(c.a, c.b)) << c.text;
            EXPECT_EQ(*size, engine::Size(c.a, c.b)) << c.text;
        }
    }
    // The last text has as many opening as closing braces but in the wrong order, so counting them
    // is not enough. Four bare numbers in one pair of braces are refused too.
    const GeometryCase rects[] = {
        {"{{1,2},{3,4}}", true, 1, 2, 3, 4},  {"{ {0, 0} , {10.5,20} }", true, 0, 0, 10.5f, 20},
        {"{{1,2},{3}}", false, 0, 0, 0, 0},   {"{{1,2}}", false, 0, 0, 0, 0},
        {"{1,2,3,4}", false, 0, 0, 0, 0},     {"{{1,2},{3,4}", false, 0, 0, 0, 0},
        {"}{1,2},{3,4}{", false, 0, 0, 0, 0},
    };
    for (const auto& c : rects) {
        auto rect = Plist::parseRect(c.text);
        ASSERT_EQ(rect.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(*rect, engine::Rect(c.a, c.b, c.c, c.d)) << c.text;
        }
    }
}

}  // namespace
