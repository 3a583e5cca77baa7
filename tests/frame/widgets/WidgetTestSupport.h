/*
 * Starts screen tests with the home and game sprite sheets, and names the touch-counting view.
 */
#pragma once

#include "support/ScreenTest.h"

namespace widgets_test {

using Below = test_support::TouchCountingNode;

class WidgetTest : public test_support::ScreenTest {
protected:
    void SetUp() override { ScreenTest::SetUp({"img/home.plist", "img/game.plist"}); }
};

}  // namespace widgets_test
