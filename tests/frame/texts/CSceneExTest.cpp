/*
 * Exercises the base scene through a subclass that counts how often each hook is called. Input is
 * simulated by the engine fixture and reaches the hooks only while the scene is on stage; touches
 * also depend on flags set when the scene is built. Scene changes are followed by a step so that
 * the director can carry them out before the state is read. The background switch is static and
 * shared by all scenes, so the fixture turns it off after each test.
 */
#include "CSceneEx.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class ProbeScene : public CSceneEx {
public:
    // Follows the engine's ownership rule: the caller gets an autoreleased scene and must not
    // delete it. A scene whose init fails has not been handed to the pool yet and is deleted
    // directly.
    static ProbeScene* create(bool touch = false, bool topTouch = false) {
        auto* scene = new ProbeScene(touch, topTouch);
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }

    void onkeyBack() override { ++back; }
    void onKeyMenu() override { ++menu; }
    bool TouchBegin(engine::Touch*, engine::Event*) override {
        ++began;
        // The answer decides whether the rest of the touch is delivered: with false, neither moves
        // nor the end follow.
        return claim;
    }
    void TouchMoved(engine::Touch*, engine::Event*) override { ++moved; }
    void TouchEnded(engine::Touch*, engine::Event*) override { ++ended; }
    bool top_touchBegin(engine::Touch*, engine::Event*) override {
        ++topBegan;
        // Leaves the touch unclaimed, so the top node only observes it.
        return false;
    }

    int back = 0, menu = 0, began = 0, moved = 0, ended = 0, topBegan = 0;
    bool claim = true;

private:
    // The flags belong to the base class and cannot go in an initialiser list. Setting them here
    // puts them in place before init and the first time on stage.
    ProbeScene(bool touch, bool topTouch) {
        m_isEnableTouch = touch;
        m_isEnableTopTouch = topTouch;
    }
};

class CSceneExTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // Left on, the switch would give scenes in later tests a white layer that they do not
        // expect.
        CSceneEx::setEnableBgColor(false);
        EngineTest::TearDown();
    }
};

TEST_F(CSceneExTest, BackgroundColourLayer) {
    auto* plain = ProbeScene::create();
    EXPECT_EQ(plain->getBgColorLayer(), nullptr);
    plain->removeBgColor();  // nothing to remove

    plain->setSceneBgColor(engine::Color4B{255, 0, 0, 128});
    engine::LayerColor* layer = plain->getBgColorLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), plain);
    EXPECT_EQ(layer->getLocalZOrder(), -2);
    EXPECT_EQ(layer->getColor4B(), (engine::Color4B{255, 0, 0, 128}));

    // A second colour reuses the existing layer and changes only red, green and blue: the 255
    // passed as opacity here is ignored and 128 remains.
    plain->setSceneBgColor(engine::Color4B{0, 0, 255, 255});
    EXPECT_EQ(plain->getBgColorLayer(), layer);
    EXPECT_EQ(layer->getColor4B(), (engine::Color4B{0, 0, 255, 128}));  // the opacity stays
    EXPECT_EQ(plain->getChildren().size(), 1u);

    plain->removeBgColor();
    EXPECT_EQ(plain->getBgColorLayer(), nullptr);
    EXPECT_TRUE(plain->getChildren().empty());

    // The switch acts when a scene is created, so it has to be on before the next create.
    CSceneEx::setEnableBgColor(true);
    auto* white = ProbeScene::create();
    ASSERT_NE(white->getBgColorLayer(), nullptr);
    EXPECT_EQ(white->getBgColorLayer()->getColor4B(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(white->getBgColorLayer()->getLocalZOrder(), -2);
}

TEST_F(CSceneExTest, KeysReachTheHooksOnReleaseWhileOnStage) {
    auto* scene = ProbeScene::create();
    EXPECT_FALSE(scene->getIsActive());
    runScene(scene);
    EXPECT_TRUE(scene->getIsActive());

    // Pressing alone must do nothing; the hooks belong to the release.
    keyPress(engine::KeyCode::Back);
    keyPress(engine::KeyCode::Menu);
    EXPECT_EQ(scene->back + scene->menu, 0);
    keyRelease(engine::KeyCode::Back);
    EXPECT_EQ(scene->back, 1);
    keyRelease(engine::KeyCode::Menu);
    EXPECT_EQ(scene->menu, 1);
    // Other keys, given by name or as a raw code, must reach neither hook.
    keyRelease(engine::KeyCode::A);
    keyRelease(7);
    EXPECT_EQ(scene->back, 1);
    EXPECT_EQ(scene->menu, 1);

    // Covered by another scene: off stage and deaf to keys; back on top: listening again.
    director()->pushScene(engine::Scene::create());
    // The pushed scene takes over during this frame, and only then does the covered one leave the
    // stage.
    step();
    EXPECT_FALSE(scene->getIsActive());
    keyRelease(engine::KeyCode::Back);
    EXPECT_EQ(scene->back, 1);
    director()->popScene();
    step();
    EXPECT_TRUE(scene->getIsActive());
    keyRelease(engine::KeyCode::Back);
    EXPECT_EQ(scene->back, 2);
}

TEST_F(CSceneExTest, TouchesReachOnlyScenesThatAskForThem) {
    auto* deaf = ProbeScene::create(false);
    runScene(deaf);
    touchDown({100, 100});
    touchMove({120, 100});
    touchUp({120, 100});
    EXPECT_EQ(deaf->began + deaf->moved + deaf->ended, 0);

    // Replaces the first scene; the same gesture now reaches a scene built with touch enabled.
    auto* touchy = ProbeScene::create(true);
    runScene(touchy);
    touchDown({100, 100});
    touchMove({120, 100});
    touchUp({120, 100});
    EXPECT_EQ(touchy->began, 1);
    EXPECT_EQ(touchy->moved, 1);
    EXPECT_EQ(touchy->ended, 1);

    touchy->claim = false;  // an unclaimed touch gets no moves or end
    touchDown({100, 100});
    touchMove({120, 100});
    touchUp({120, 100});
    EXPECT_EQ(touchy->began, 2);
    EXPECT_EQ(touchy->moved, 1);
    EXPECT_EQ(touchy->ended, 1);
}

TEST_F(CSceneExTest, TopTouchNodeIsAddedOnceAcrossVisits) {
    auto* scene = ProbeScene::create(false, true);
    runScene(scene);
    tap({10, 10});
    EXPECT_EQ(scene->topBegan, 1);
    // The two flags are independent: the top touch works while the ordinary touch hooks stay
    // silent.
    EXPECT_EQ(scene->began, 0);
    // Taken after the first visit, so the count already includes the top touch node. If coming
    // back added another, the number of children would grow and the next tap would be counted
    // twice, giving 3 instead of 2.
    size_t children = scene->getChildren().size();
    director()->pushScene(engine::Scene::create());
    step();
    director()->popScene();
    step();
    EXPECT_EQ(scene->getChildren().size(), children);
    tap({10, 10});
    EXPECT_EQ(scene->topBegan, 2);
}

TEST_F(CSceneExTest, EndStopsTheApplication) {
    auto* scene = ProbeScene::create();
    runScene(scene);
    EXPECT_TRUE(scene->getResources().empty());
    scene->end();
    // The director ends during the next frame and not inside end() itself.
    step();
    EXPECT_TRUE(director()->isEnded());
}

}  // namespace
