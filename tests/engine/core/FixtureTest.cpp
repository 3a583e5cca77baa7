/*
 * Checks what the other engine tests rely on in their fixture: how time is advanced, when posted
 * events run, how nodes are found by name and what is reset between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class FixtureTest : public testing::EngineTest {};

TEST_F(FixtureTest, AdvanceRunsWholeFramesThenTheRest) {
    Scene* scene = runScene();
    std::vector<float> deltas;
    scene->schedule([&](float dt) { deltas.push_back(dt); }, "tick");
    setFrameDelta(0.1f);
    // 0.25 s in frames of 0.1 s makes two whole frames and one of the remaining 0.05 s, hence
    // three deltas.
    advance(0.25f);
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_NEAR(deltas[2], 0.05f, 1e-5);
}

TEST_F(FixtureTest, PostedEventsRunAtTheStartOfTheNextFrame) {
    bool ran = false;
    postEvent([&] { ran = true; });
    EXPECT_FALSE(ran);
    step();
    EXPECT_TRUE(ran);
}

TEST_F(FixtureTest, FindByNameSearchesTheWholeRunningScene) {
    Scene* scene = runScene();
    Node* outer = Node::create();
    Node* inner = Node::create();
    inner->setName("deep");
    outer->addChild(inner);
    scene->addChild(outer);
    EXPECT_EQ(findByName("deep"), inner);
    EXPECT_EQ(findByName<Node>("deep", outer), inner);
    EXPECT_EQ(findByName("absent"), nullptr);
}

TEST_F(FixtureTest, EachTestGetsAnEmptyWritableFolderAndRunsTheResetHooks) {
    EXPECT_TRUE(std::filesystem::is_empty(writablePath()));
    EXPECT_EQ(FileUtils::getInstance().getWritablePath(), writablePath());
    int resets = 0;
    ResetRegistry::add("fixture-test", [&] { ++resets; });
    // Called by hand, these two play the passage from one test to the next inside a single body.
    // The hook refers to the local `resets`, so it is removed before the fixture's own tear-down
    // can run it again.
    TearDown();
    SetUp();
    ResetRegistry::remove("fixture-test");
    EXPECT_EQ(resets, 2);  // once leaving, once starting
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getWinSize(), Size(720, 1280));
}

}  // namespace
}  // namespace engine
