// Orbits' own building blocks: the drawing node's bands, the layer base, ring links and the
// folder's utilities.
#include <gtest/gtest.h>

#include <cmath>

#include "LittleGames/huan/BasicLayer.h"
#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/Utilities.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vec2;

// Checks the parts that Orbits is built from, without launching the game. The drawing node is
// tested through the triangles it collects, the rings through the links and contact points they
// report, and the runner, button and carousel through the positions they hand back. Most tests
// build their own objects and need no order between them. The sound test works on a singleton, and
// drops it to show that the switches come back from the user defaults.
class OrbitsRingTest : public engine::testing::EngineTest {};

TEST_F(OrbitsRingTest, BandsAppendTwoTrianglesASegmentAndFadeOutward) {
    MyDrawNode* node = MyDrawNode::create();
    ASSERT_NE(node, nullptr);
    const engine::Color4F red(1, 0, 0, 1);
    node->drawOutSolidSector(Vec2(), Vec2(1, 1), 10, 20, 6.2831855f, 12, red);
    // Each of the 12 segments is a quad cut into two triangles, hence 24.
    ASSERT_EQ(node->getTriangles().size(), 24u);
    const auto& first = node->getTriangles().front();
    EXPECT_FLOAT_EQ(first[0].color.a, 1.f) << "inner arc opaque";
    EXPECT_FLOAT_EQ(first[1].color.a, 0.f) << "outer arc clear";
    EXPECT_NEAR(first[0].position.length(), 10.f, 1e-3f);
    EXPECT_NEAR(first[1].position.length(), 20.f, 1e-3f);
    // Direction (1, 1) starts the band at 45 degrees clockwise from +y.
    EXPECT_NEAR(first[0].position.x, first[0].position.y, 1e-3f);

    // The reference first points into the triangle list, so it must not be used after this clear.
    node->clear();
    node->drawSolidSector(Vec2(), Vec2(1, 1), 103.5f, 113.5f, 6.2831855f, 5, red);
    // The band is split into an inner and an outer half, so 5 segments give 5 * 2 * 2 = 20
    // triangles.
    ASSERT_EQ(node->getTriangles().size(), 20u);
    // The middle of 103.5 and 113.5 is 108.5, and the split lies at that value cut to a whole
    // number, 108.
    EXPECT_NEAR(node->getTriangles()[0][1].position.length(), 108.f, 1e-3f) << "split at the whole middle";

    node->clear();
    node->drawSolidCircleSoft(Vec2(), 5.f, 360.f, 30, red);
    const size_t small = node->getTriangles().size();
    node->clear();
    node->drawSolidCircleSoft(Vec2(), 6.f, 360.f, 30, red);
    // The rim is one more band of 30 segments with two triangles each, so 60. A radius of exactly
    // 5 does not get it yet.
    EXPECT_EQ(node->getTriangles().size(), small + 60u) << "only a disc above 5 points gets the soft rim";
}

TEST_F(OrbitsRingTest, TheLayerBaseShowsNothingOfItsOwn) {
    auto* layer = engine::createInstance<BasicLayer>();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getBackgroundLayer(), nullptr);
    ASSERT_NE(layer->getResolutionLayer(), nullptr);
    EXPECT_EQ(layer->getBackgroundLayer()->getOpacity(), 0);
    EXPECT_EQ(layer->getResolutionLayer()->getOpacity(), 0);
    EXPECT_EQ(layer->getResolutionLayer()->getContentSize(), engine::Size(320, 480));
    // The position centres the 320 by 480 layer on a 720 by 1280 screen: (720 - 320) / 2 = 200 and
    // (1280 - 480) / 2 = 400.
    EXPECT_EQ(layer->getResolutionLayer()->getPosition(), Vec2(200, 400));
}

TEST_F(OrbitsRingTest, LinksAndContactPoints) {
    Circle* a = Circle::create(0, 108.5f);
    Circle* b = Circle::create(0, 108.5f);
    Circle* c = Circle::create(0, 108.5f);
    Circle* d = Circle::create(0, 108.5f);
    // The centres lie 217 apart, twice the radius, so linked rings touch. b is above a, d above b,
    // and c stands to the right of d.
    a->setPosition(0, 0);
    b->setPosition(0, 217);
    c->setPosition(217, 217);
    d->setPosition(0, 434);
    // The ring that makes the call becomes the previous one and its argument the next one, so the
    // chain runs a, b, d.
    a->connectMutual(b);
    b->connectMutual(d);
    EXPECT_TRUE(b->testHasConnect(a));
    EXPECT_TRUE(a->testHasConnect(b));
    // Only direct neighbours count as connected; a reaches d only through b.
    EXPECT_FALSE(a->testHasConnect(d));
    const auto points = b->getPreAndNextPos();
    ASSERT_EQ(points.size(), 2u);
    // The points are in b's own coordinates, with its centre at (108.5, 108.5). The lower contact
    // is therefore (108.5, 0) and the upper one lies at y = 217.
    EXPECT_NEAR(points[0].x, 108.5f, 1e-3f);
    EXPECT_NEAR(points[0].y, 0.f, 1e-3f) << "towards the ring below";
    EXPECT_NEAR(points[1].y, 217.f, 1e-3f) << "towards the ring above";
    b->connectMutual(c);
    EXPECT_TRUE(b->getPreAndNextPos().empty()) << "two next rings: no single contact pair";
    EXPECT_EQ(Circle::getLastNextCircle(a), d);
    // b lies straight above a, so the direction is a quarter turn, half of pi.
    EXPECT_NEAR(b->getNextCircleStartRadian(a), 1.5707964f, 1e-4f) << "from a towards b";
    // Clearing a ring must cut the links on both sides, or a and d would go on pointing at a ring
    // that is free for reuse.
    b->clearSelfInfo();
    EXPECT_TRUE(a->getNextCircles().empty());
    EXPECT_TRUE(d->getPreCircles().empty());
    EXPECT_EQ(b->getSerialNum(), -1);
}

TEST_F(OrbitsRingTest, TheSoundSwitchesAreStored) {
    Audio* audio = Audio::getInstance();
    EXPECT_TRUE(audio->getMusicCanPlay());
    audio->setSoundCanPlay(false);
    audio->setMusicCanPlay(false);
    // The fallback is true, so reading false proves that the value was really written.
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("sound", true));
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("music", true));
    // The headless log keeps earlier calls, so the test compares the count before and after
    // instead of expecting zero.
    const size_t before = engine::AudioEngine::getInstance().headless()->callsOf("playEffect").size();
    audio->playEffect("audio/a.mp3", false);
    EXPECT_EQ(engine::AudioEngine::getInstance().headless()->callsOf("playEffect").size(), before);
    // This drops the instance, so audio must not be used afterwards. The next getInstance builds a
    // new one, which has to load its switches from the store.
    Audio::purgeInstance();
    EXPECT_FALSE(Audio::getInstance()->getSoundCanPlay()) << "read back from the store";
}

TEST_F(OrbitsRingTest, TheCircleRunnerAndTheButtonExtras) {
    Role* role = Role::create();
    ASSERT_NE(role, nullptr);
    role->setLineSpeed(100);
    role->startRunAroundCenter({Vec2(100, 100), 50, 0, 90, false});
    for (float dt : {0.1f, 0.7f, 2.f}) {
        SCOPED_TRACE(dt);
        role->update(dt);
        EXPECT_NEAR(role->getPosition().distance(Vec2(100, 100)), 50.f, 1e-3f);
    }
    // The perimeter is 2 * pi * 50, which is 314.159.
    EXPECT_NEAR(role->getPerimeter(), 314.159f, 0.01f);

    PButton* button = PButton::create("", "", "");
    ASSERT_NE(button, nullptr);
    button->setChildPosition("icon", Vec2(3, 4));
    EXPECT_EQ(button->getChildPosition("icon"), Vec2(3, 4));
    // A name that was never set gives the zero vector.
    EXPECT_EQ(button->getChildPosition("never"), Vec2());
    button->setCurAndPrePosition(Vec2(7, 8));
    EXPECT_EQ(button->getPerPosition(), Vec2(7, 8));
    engine::Node* extra = engine::Node::create();
    button->setExtraNode(extra);
    button->setExtraNode(nullptr);
    EXPECT_EQ(button->getExtraNode(), extra) << "a null node is ignored";
}

TEST_F(OrbitsRingTest, TheCarouselPlacesCardsUpwardAndSmaller) {
    CoverView* view = CoverView::create(engine::Rect(0, 0, 400, 600), engine::Size(400, 2000), 200, 0.1f);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 3; ++i) view->addCard(engine::Node::create());
    EXPECT_EQ(view->getCardNum(), 3);
    // Card 0 sits in the middle of the view at (200, 300), and each further card is 200 higher, so
    // card 1 is at y = 500.
    EXPECT_EQ(view->getCardByIndex(1)->getPosition(), Vec2(200, 500));
    // Each step away from the current card takes off 0.1, so two steps leave 0.8.
    EXPECT_FLOAT_EQ(view->getCardByIndex(2)->getScale(), 0.8f);
    EXPECT_EQ(view->getCardByIndex(3), nullptr);
    EXPECT_EQ(view->getCurCardIndex(), 0);
    view->startMiddleIndex(2);
    EXPECT_EQ(view->getCurCardIndex(), 2);
}

}  // namespace
