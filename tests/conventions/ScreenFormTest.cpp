// One way to write a screen: creation through engine::createBy / ENGINE_CREATE_FUNC and the exit
// through engine::stopActionsAndTimers, never written out again by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SourceTree.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

TEST(ScreenForm, NoHandWrittenCreate) {
    std::vector<std::string> found;
    for (const auto& file : conventions::classesSources()) {
        const bool allocates = file.code.find("new (std::nothrow)") != std::string::npos;
        if (allocates && file.code.find("->autorelease()") != std::string::npos) found.push_back(file.path);
    }
    EXPECT_TRUE(found.empty()) << "create through engine::createBy or ENGINE_CREATE_FUNC:" << joined(found);
}

TEST(ScreenForm, NoHandWrittenExit) {
    std::vector<std::string> found;
    for (const auto& file : conventions::classesSources()) {
        for (size_t at : conventions::occurrences(file.code, "stopAllActions();")) {
            const size_t next = file.code.find_first_not_of(" \n", at + 17);
            if (file.code.compare(next, 24, "unscheduleAllCallbacks()") == 0)
                found.push_back(file.path + ":" + std::to_string(conventions::lineOf(file.code, at)));
        }
    }
    EXPECT_TRUE(found.empty()) << "use engine::stopActionsAndTimers:" << joined(found);
}

}  // namespace
