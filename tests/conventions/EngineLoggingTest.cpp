// The engine and the desktop program log like the game: every line with a level and its module's tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SourceTree.h"

namespace {

TEST(Logging, EngineAndDesktopLinesHaveALevelAndATag) {
    // A bare log( or engine::log( call, not logAt( or a word such as catalog(.
    auto isBareLog = [](const std::string& code, size_t at) {
        if (at >= 8 && code.compare(at - 8, 8, "engine::") == 0) return true;
        if (at == 0) return true;
        const char before = code[at - 1];
        return !conventions::isWordChar(before) && before != ':' && before != '.' && before != '>';
    };
    std::vector<std::string> found;
    for (const char* folder : {"engine", "desktop"}) {
        for (const auto& file : conventions::sourcesUnder(std::string(BRISVALE_SOURCE_DIR) + "/" + folder)) {
            if (file.path == "base/Log.cpp" || file.path == "base/Log.h") continue;  // where it is defined
            for (size_t at : conventions::occurrences(file.code, "log(")) {
                if (!isBareLog(file.code, at)) continue;
                found.push_back(std::string(folder) + "/" + file.path + ":" +
                                std::to_string(conventions::lineOf(file.code, at)));
            }
        }
    }
    std::string list;
    for (const auto& place : found) list += "\n  " + place;
    EXPECT_TRUE(found.empty()) << "log through logAt with the file's tag:" << list;
}

}  // namespace
