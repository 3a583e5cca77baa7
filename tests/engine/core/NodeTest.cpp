/*
 * Checks the scene tree node by node: drawing order, lookup, coordinate conversion, bounds and hit
 * tests, inherited opacity and colour, entering and leaving the stage, and pausing or stopping a
 * node's work. The drawing, geometry and colour tests use loose trees and need no running scene.
 * Those about timers, actions and listeners put their nodes in a scene and move time with step()
 * or advance(). Probe nodes write their life-cycle calls to a journal, and Drawn nodes write their
 * names to a recording renderer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Probes.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class NodeTest : public testing::EngineTest {
protected:
    Journal journal;  // outlives the nodes, which go at tear-down
};

struct RecordingRenderer : Renderer {
    std::vector<std::string> drawn;
};

// Its draw() puts its name on a list instead of painting. The renderer is cast without a check, so
// such a node must be visited with a RecordingRenderer, as drawOrder() does.
class Drawn : public Node {
public:
    static Drawn* make(const std::string& name, int z = 0) {
        auto* node = createInstance<Drawn>();
        node->setName(name);
        node->setLocalZOrder(z);
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform&) override {
        static_cast<RecordingRenderer&>(renderer).drawn.push_back(getName());
    }
};

// Visits the tree directly, without the director or a frame, so `root` need not be on stage. The
// returned names are in the order in which the nodes were drawn.
std::vector<std::string> drawOrder(Node* root) {
    RecordingRenderer renderer;
    root->visit(renderer, AffineTransform::identity());
    return renderer.drawn;
}

TEST_F(NodeTest, DrawOrderFollowsZThenArrivalWithNegativeZBeforeTheParent) {
    Drawn* parent = Drawn::make("parent");
    // The z handed to addChild is the one that counts here; make() has already set 0 on each
    // child.
    parent->addChild(Drawn::make("a0"), 0);
    parent->addChild(Drawn::make("b5"), 5);
    parent->addChild(Drawn::make("c-1"), -1);
    parent->addChild(Drawn::make("d0"), 0);
    parent->addChild(Drawn::make("min"), INT_MIN);
    parent->addChild(Drawn::make("e5"), 5);
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"min", "c-1", "parent", "a0", "d0", "b5", "e5"}));

    // A changed z makes the child the last arrival of its new z.
    parent->getChildByName("a0")->setLocalZOrder(5);
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"min", "c-1", "parent", "d0", "b5", "e5", "a0"}));

    // Hidden nodes draw nothing, children included; names find the first match in drawing order.
    Drawn* hidden = Drawn::make("hidden");
    hidden->addChild(Drawn::make("inside"));
    hidden->setVisible(false);
    parent->addChild(hidden, 1);
    parent->addChild(Drawn::make("d0"), 9);
    // The seven names from before and the new "d0" at z 9. "hidden" would be the ninth and
    // "inside" the tenth.
    EXPECT_EQ(drawOrder(parent).size(), 8u);
    // Two children are called "d0"; the one at z 0 is drawn before the one at z 9 and so is the
    // one found.
    EXPECT_EQ(parent->getChildByName("d0")->getLocalZOrder(), 0);
    EXPECT_EQ(parent->getChildByName("nobody"), nullptr);
}

TEST_F(NodeTest, TagsFindChildrenAndInvalidTagIsTheDefault) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    parent->addChild(Node::create());
    parent->addChild(tagged, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(Node::create()->getTag(), Node::kInvalidTag);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(tagged->getParent(), nullptr);
}

// The settings that make up a node's transform. Angles are in degrees, a positive rotation turns
// clockwise, and an empty size leaves the anchor without effect.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation, skewX;
};

// A point in the parent's own space and the place in the world where it must land, checked in both
// directions.
struct ConversionCase {
    const char* what;
    Placement parent;
    Vec2 local;
    Vec2 world;
};

void place(Node* node, const Placement& p) {
    node->setPosition(p.position);
    node->setAnchorPoint(p.anchor);
    node->setContentSize(p.size);
    node->setScaleX(p.scaleX);
    node->setScaleY(p.scaleY);
    node->setRotation(p.rotation);
    node->setSkewX(p.skewX);
}

TEST_F(NodeTest, SpaceConversionThroughTheParentTransform) {
    // Scale comes first, then rotation, then the move: (10,0) doubles to (20,0), turns clockwise
    // to (0,-20) and lands on (100,80). The anchor of a 100x50 node is its point (50,25), which
    // sits on the position, so the corner (0,0) falls at (150,175) while the anchor point itself
    // stays put under scaling. A skew of 45 degrees adds y * tan 45 to x, taking (0,10) to
    // (10,10).
    const ConversionCase cases[] = {
        {"moved", {{30, 40}, {0, 0}, {}, 1, 1, 0, 0}, {1, 2}, {31, 42}},
        {"rotated clockwise and scaled", {{100, 100}, {0, 0}, {}, 2, 2, 90, 0}, {10, 0}, {100, 80}},
        {"anchored in the middle", {{200, 200}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0}, {0, 0}, {150, 175}},
        {"anchored and scaled about the anchor",
         {{200, 200}, {0.5f, 0.5f}, {100, 50}, 2, 1, 0, 0},
         {50, 25},
         {200, 200}},
        {"mirrored", {{0, 0}, {0, 0}, {}, -1, 1, 0, 0}, {10, 3}, {-10, 3}},
        {"skewed", {{0, 0}, {0, 0}, {}, 1, 1, 0, 45}, {0, 10}, {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        place(parent, c.parent);
        EXPECT_TRUE(parent->convertToWorldSpace(c.local).fuzzyEquals(c.world, 1e-3f));
        EXPECT_TRUE(parent->convertToNodeSpace(c.world).fuzzyEquals(c.local, 1e-3f));
    }
}

TEST_F(NodeTest, ConversionGoesThroughEveryAncestor) {
    Node* grand = Node::create();
    grand->setScale(2);
    Node* parent = Node::create();
    parent->setPosition(10, 0);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition(5, 0);
    grand->addChild(parent);
    parent->addChild(child);
    // (5,0) turns clockwise to (0,-5), moves to (10,-5), doubles to (20,-10).
    EXPECT_TRUE(child->convertToWorldSpace({0, 0}).fuzzyEquals({20, -10}, 1e-3f));
    EXPECT_TRUE(child->convertToNodeSpace({20, -10}).fuzzyEquals({0, 0}, 1e-3f));
    // Undone from the outside in: halved to (10,-6), moved back to (0,-6), turned back to (6,0),
    // and less the child's own 5 gives (1,0).
    EXPECT_TRUE(child->convertToNodeSpace({20, -12}).fuzzyEquals({1, 0}, 1e-3f));
}

TEST_F(NodeTest, LayersSitAtTheirOriginAndScaleAboutTheirCentre) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(720, 1280));
    EXPECT_TRUE(layer->convertToWorldSpace({0, 0}).fuzzyEquals({0, 0}, 1e-3f));
    layer->setScale(2);
    EXPECT_TRUE(layer->convertToWorldSpace({360, 640}).fuzzyEquals({360, 640}, 1e-3f));
    // Scaling leaves the centre (360,640) where it is, so the corner moves out to 360 - 2 * 360 =
    // -360 and 640 - 2 * 640 = -640. Before scaling the middle anchor does not shift the layer,
    // unlike a plain node's.
    EXPECT_TRUE(layer->convertToWorldSpace({0, 0}).fuzzyEquals({-360, -640}, 1e-3f));
}

TEST_F(NodeTest, BoundingBoxCoversTheTransformedContent) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 20);
    // The anchor is the middle, so the box starts half a size before the position: 10 - 50 = -40
    // and 20 - 25 = -5. After a quarter turn the sides swap, giving 10 - 25 = -15 and 20 - 50 =
    // -30.
    EXPECT_EQ(node->getBoundingBox(), Rect(-40, -5, 100, 50));
    node->setRotation(90);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, -15, 1e-3);
    EXPECT_NEAR(box.origin.y, -30, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
}

TEST_F(NodeTest, HitTestUsesTheTransformedContentAndFailsUnderAHiddenAncestor) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    Node* node = Node::create();
    node->setContentSize({10, 10});
    parent->addChild(node);
    // Doubled and moved by 100, the 10x10 node covers world x 100 to 120 and y 0 to 20. The two
    // misses lie one unit beyond its right and left edges.
    EXPECT_TRUE(node->hitTest({120, 20}));  // far corner, edges included
    EXPECT_FALSE(node->hitTest({121, 10}));
    EXPECT_FALSE(node->hitTest({99, 10}));
    parent->setVisible(false);
    // The point is the middle of the node, so nothing but the hidden parent can make it miss.
    EXPECT_FALSE(node->hitTest({110, 10}));
}

TEST_F(NodeTest, OpacityAndColourDoNotCascadeUntilSwitchedOn) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child itself does not pass it on
    child->setOpacity(128);
    // The two opacities multiply: 128 * 128 / 255 is 64.25, kept as 64. The child's own value
    // stays at 128, apart from what is displayed.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->removeChild(late);
    // Leaving the parent gives the node its own full opacity back; the inherited 128 must not
    // stick.
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(false);
    // This 128 is the child's own opacity, showing again now that the parent's no longer
    // multiplies it down to 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, AddingToARunningParentEntersAtOnceAndRemovingExitsAndCleansUp) {
    Scene* scene = runScene();
    ProbeNode* parent = ProbeNode::make(&journal, "parent");
    ProbeNode* child = ProbeNode::make(&journal, "child");
    // The parent is still off stage, so nothing is journalled until it joins the scene and takes
    // the child in with it.
    parent->addChild(child);
    scene->addChild(parent);
    EXPECT_EQ(journal, (Journal{"parent.enter", "child.enter", "parent.entered", "child.entered"}));
    EXPECT_TRUE(child->isRunning());

    int fired = 0;
    child->schedule([&](float) { ++fired; }, "tick");
    child->runAction(Progress::create(1));
    auto* listener = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, child);

    journal.clear();
    // The extra references keep both nodes alive once the tree lets go of them and step() empties
    // the autorelease pool. They are given back at the end of the test.
    child->retain();
    parent->retain();
    parent->removeFromParent();
    EXPECT_EQ(journal, (Journal{"parent.exit", "child.exit", "parent.cleanup", "child.cleanup"}));
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(listener->isRegistered());
    step(3);
    EXPECT_EQ(fired, 0);

    // An orphan has nothing to leave; a parented child cannot be added twice.
    journal.clear();
    parent->removeFromParent();
    EXPECT_TRUE(journal.empty());
    // The child has to leave its first parent before `other` can take it. The later addChild on
    // `third` skips this step and is ignored.
    child->removeFromParent();
    Node* other = Node::create();
    other->addChild(child);
    Node* third = Node::create();
    third->addChild(child);
    EXPECT_EQ(child->getParent(), other);
    EXPECT_EQ(third->getChildrenCount(), 0u);
    child->release();
    parent->release();
}

TEST_F(NodeTest, PauseHoldsTimersAndActionsWithTheTimeTheyHadLeft) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
    // A plain pointer is enough here: the action lasts 1 s and just 0.5 s of it runs, so the node
    // still holds it at the last check.
    Progress* progress = Progress::create(1);
    node->runAction(progress);
    advance(0.25f);
    node->pause();
    advance(2);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(progress->getElapsed(), 0.25f, 1e-4);
    node->resume();
    // The timer had 0.25 s of its 0.5 s left when it was paused. It fires now because the pause
    // neither used that time up nor started the wait again.
    advance(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(progress->getElapsed(), 0.5f, 1e-4);
}

// Actions call the virtual setters, so a subclass's override sees every change.
class CountingOpacity : public Node {
public:
    void setOpacity(uint8_t opacity) override {
        ++calls;
        Node::setOpacity(opacity);
    }
    int calls = 0;
};

class FadeToZero : public ActionInterval {
public:
    // t runs from 0 to 1, so the last update gives exactly 0. The call goes through the target's
    // virtual setter, which is how the counting override gets to see it.
    void update(float t) override { getTarget()->setOpacity(static_cast<uint8_t>(255 * (1 - t))); }
};

TEST_F(NodeTest, ActionsReachOverriddenSetters) {
    Scene* scene = runScene();
    auto* node = createInstance<CountingOpacity>();
    scene->addChild(node);
    auto* fade = new FadeToZero();
    fade->initWithDuration(0.1f);
    node->runAction(fade);
    // `new` left this test with a reference of its own. The node has taken one by now, so giving
    // ours back leaves the action to it.
    fade->release();
    step(10);
    // Six frames cover the 0.1 s fade, with one setter call in each; the other four steps find the
    // action finished.
    EXPECT_EQ(node->calls, 6);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(NodeTest, StopActionsAndTimersEndsANodesOwnWorkButNotItsChildren) {
    auto* scene = runScene();
    auto* node = Node::create();
    auto* child = Node::create();
    node->addChild(child);
    scene->addChild(node);
    int ticks = 0, childTicks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    child->schedule([&](float) { ++childTicks; }, "tick");
    // One second is far more than the two frames before the stop, so the move is cut short and the
    // node would visibly drift on if it were still running.
    node->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    step(2);
    // Makes sure the timer was really running, as otherwise an unchanged count after the stop
    // would prove nothing.
    ASSERT_GT(ticks, 0);
    const int before = ticks;
    stopActionsAndTimers(node);
    const Vec2 stoppedAt = node->getPosition();
    step(10);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), stoppedAt);
    // `before` comes from two frames, while the child has been ticking for twelve by now.
    EXPECT_GT(childTicks, before) << "children keep their timers";
    stopActionsAndTimers(nullptr);  // harmless
}

}  // namespace
}  // namespace engine
