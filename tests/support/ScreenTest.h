#pragma once

#include <initializer_list>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/EngineTest.h"
#include "support/TouchCountingNode.h"

namespace test_support {

// The base of every screen and widget test of the game: the built asset package as resources,
// the given sprite sheets loaded, a running scene and, below everything on it, a full-window node
// that counts the touches that get through.
//
//   class PurchaseDialogTest : public test_support::ScreenTest {
//   protected:
//       void SetUp() override { ScreenTest::SetUp({"img/home.plist"}); }
//   };
//   TEST_F(PurchaseDialogTest, CloseButtonRemovesTheDialog) {
//       scene_->addChild(PurchaseDialog::create(), overlay::kOverlayZOrder, overlay::kPurchase);
//       step();
//       press(findByName("close"));
//       EXPECT_EQ(findByName(overlay::kPurchase), nullptr);
//       EXPECT_EQ(below_->began, 0);  // the dialog swallowed the touch
//   }
class ScreenTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { SetUp({}); }
    void SetUp(std::initializer_list<const char*> spriteSheets) {
        EngineTest::SetUp();
        usePackageResources();
        for (const char* sheet : spriteSheets)
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        scene_ = runScene();
        below_ = TouchCountingNode::create();
        scene_->addChild(below_, kBelowZOrder);
    }

    // A drag in equal steps, as a finger moves.
    void dragTo(const engine::Vec2& from, const engine::Vec2& to, int steps = 4, int id = 0) {
        for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    }
    // The world centre of a node.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    // Taps a button and runs the frames its delayed click needs.
    void press(engine::Node* button, int frames = 3) {
        tap(centreOf(button));
        step(frames);
    }

    static constexpr int kBelowZOrder = -100;
    engine::Scene* scene_ = nullptr;
    TouchCountingNode* below_ = nullptr;
};

}  // namespace test_support
