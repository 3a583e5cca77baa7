// Overlay, notification and analytics names are written once, in their headers; everything else
// uses the constants, so a renamed overlay cannot leave a caller looking for the old name.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace {

using conventions::SourceFile;

// Paths relative to Classes/, the form of SourceFile::path. These files may spell the names out,
// and both source scans below skip them.
const std::set<std::string> kNameFiles = {"OverlayNames.h", "NotificationNames.h",
                                          "platform/AnalyticsEvents.h", "platform/AnalyticsEvents.cpp"};

// The values of `constexpr const char* kName = "value";` in one of the headers.
std::vector<std::string> namesDeclaredIn(const std::vector<SourceFile>& files, const std::string& header) {
    std::vector<std::string> names;
    for (const auto& file : files) {
        if (file.path != header) continue;
        // The pattern ends in the k of the name, so only constants named in the kCamel form are
        // collected.
        for (size_t at : conventions::occurrences(file.code, "constexpr const char* k")) {
            const size_t quote = file.code.find("= \"", at);
            // A semicolon before the quote means this declaration has no literal and the one found
            // belongs to a later line.
            if (quote == std::string::npos || file.code.find(';', at) < quote) continue;
            // The pattern before the value is three characters long, so quote + 3 is its first
            // character: kQuit = "quit" gives quit.
            const size_t end = file.code.find('"', quote + 3);
            names.push_back(file.code.substr(quote + 3, end - quote - 3));
        }
    }
    return names;
}

std::string where(const SourceFile& file, size_t offset) {
    return file.path + ":" + std::to_string(conventions::lineOf(file.code, offset));
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

// Checks only that the expected names are present; a header may declare more. It also shows that
// namesDeclaredIn still understands how the headers are written, which the next test builds on.
TEST(SharedNames, HeadersDeclareTheNamesTheGameReliesOn) {
    const auto files = conventions::classesSources();
    struct Case {
        const char* header;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"OverlayNames.h", {"dialog", "dialog_banLayer", "dialog_progress", "purchase", "quit"}},
        {"NotificationNames.h",
         {"notify_language", "preload", "update_ani", "song_select", "instrument", "pause", "resume",
          "BannerShow"}},
        {"platform/AnalyticsEvents.h", {"over_page", "addcoin", "revival_dialog"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const auto declared = namesDeclaredIn(files, c.header);
        for (const auto& name : c.expected) {
            EXPECT_NE(std::find(declared.begin(), declared.end(), name), declared.end()) << name;
        }
    }
}

TEST(SharedNames, NoNameIsWrittenOutsideItsHeader) {
    const auto files = conventions::classesSources();
    std::set<std::string> names;
    for (const char* header : {"OverlayNames.h", "NotificationNames.h", "platform/AnalyticsEvents.h"}) {
        const auto declared = namesDeclaredIn(files, header);
        // A header that moved or changed its form would add no names, and the scan below would
        // then pass without looking for them.
        EXPECT_FALSE(declared.empty()) << header;
        names.insert(declared.begin(), declared.end());
    }
    // Formatted analytics names, built only by platform/AnalyticsEvents.cpp.
    const char* const patterns[] = {"_revival_coin", "_revival_video", "_clicks", "challenge_%",
                                    "theme_select_"};
    std::vector<std::string> found;
    for (const auto& file : files) {
        if (kNameFiles.count(file.path)) continue;
        for (const auto& literal : conventions::stringLiterals(file.code)) {
            // A declared name must match the whole literal, whatever the literal is used for:
            // "quit" is reported, "quit_button" is not.
            bool shared = names.count(literal.text) > 0;
            // The patterns match anywhere in the literal, because the rest is filled in by
            // formatting: "challenge_%d" is caught through "challenge_%".
            for (const char* pattern : patterns) shared |= literal.text.find(pattern) != std::string::npos;
            if (shared) found.push_back(where(file, literal.offset) + ": \"" + literal.text + "\"");
        }
    }
    EXPECT_TRUE(found.empty()) << "use OverlayNames.h, NotificationNames.h or platform/AnalyticsEvents.h:"
                               << joined(found);
}

// The numbers alone are too common to forbid, so one is reported only when its statement also
// speaks of adding a child or of a z-order.
TEST(SharedNames, OverlayZOrdersAreWrittenOnce) {
    const std::set<std::string> zOrders = {"101", "501", "1001", "10000"};
    std::vector<std::string> found;
    for (const auto& file : conventions::classesSources()) {
        if (kNameFiles.count(file.path)) continue;
        const std::string& code = file.code;
        for (size_t i = 0; i < code.size(); ++i) {
            // A number starts at a digit with no word character before it, so the digits of a name
            // such as item101 are not looked at.
            if (!std::isdigit(static_cast<unsigned char>(code[i])) ||
                (i > 0 && conventions::isWordChar(code[i - 1])))
                continue;
            // The whole word is compared, so 1010 or 101f does not count as 101.
            const std::string number = conventions::wordAt(code, i);
            if (zOrders.count(number)) {
                // The statement is taken to begin at the last semicolon or brace, and only the
                // text before the number is searched. "addChild(layer, 101)" is reported,
                // "setTag(101)" is not.
                const size_t statement = code.find_last_of(";{}", i);
                const std::string before =
                    code.substr(statement == std::string::npos ? 0 : statement, i - statement);
                if (before.find("addChild") != std::string::npos ||
                    before.find("ZOrder") != std::string::npos)
                    found.push_back(where(file, i) + ": " + number);
            }
            // Moves past the number; the loop's own step then skips the character behind it, which
            // cannot start another number.
            i += number.size();
        }
    }
    EXPECT_TRUE(found.empty()) << "use OverlayNames.h:" << joined(found);
}

}  // namespace
