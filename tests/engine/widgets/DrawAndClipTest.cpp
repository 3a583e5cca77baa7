/*
 * Checks the geometry that DrawNode records for its shapes and how a ClippingNode carries its
 * stencil on and off the stage. Shapes are judged by counts, areas and bounds of the stored
 * triangles and lines, so nothing has to be rendered. The stencil starts and stops running
 * together with its clipping node, although it is not among the node's children.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"

namespace engine {
namespace {

class DrawAndClipTest : public testing::EngineTest {};

// Half the cross product of two edges. The absolute value makes the result independent of the
// winding order.
float area(const DrawNode::Triangle& t) {
    return 0.5f * std::fabs((t[1].position - t[0].position).cross(t[2].position - t[0].position));
}

TEST_F(DrawAndClipTest, FilledShapesBecomeTrianglesAndOutlinesLines) {
    DrawNode* node = DrawNode::create(2.f);
    const Color4F green(0, 1, 0, 1);
    node->drawSolidCircle(Vec2(60, 60), 60, 360, 360, 1, 1, green);
    ASSERT_EQ(node->getTriangles().size(), 360u);
    float total = 0.f;
    for (const auto& t : node->getTriangles()) {
        total += area(t);
        EXPECT_EQ(t[0].color, green);
    }
    // 360 segments of radius 60 come to about 11309, just under the true circle; the tolerance is
    // 36.
    EXPECT_NEAR(total, 3.14159f * 3600.f, 0.01f * 3600.f);
    EXPECT_NEAR(node->getDrawnBounds().size.width, 120.f, 0.01f);

    node->clear();
    EXPECT_TRUE(node->getTriangles().empty());
    node->drawSolidRect(Vec2(0, 0), Vec2(10, 20), green);
    node->drawPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, green, 0.f, green);
    node->drawRect(Vec2(0, 0), Vec2(5, 5), green);
    node->drawCircle(Vec2(0, 0), 10, 0, 8, true, green);
    // The rectangle gives 2 triangles and the four-point polygon another 2.
    EXPECT_EQ(node->getTriangles().size(), 4u);
    // Four sides of the rectangle, eight segments of the circle, and one line to the centre
    // requested by the true argument.
    EXPECT_EQ(node->getLines().size(), 4u + 8u + 1u);
    EXPECT_EQ(node->getLines()[0].width, 2.f);
    // Per-vertex colours stay as given.
    node->addTriangle({{0, 0}, Color4F(1, 0, 0, 1)}, {{1, 0}, Color4F(1, 0, 0, 0)},
                      {{0, 1}, Color4F(1, 0, 0, 0)});
    EXPECT_EQ(node->getTriangles().back()[1].color.a, 0.f);
    unsigned before = node->getRevision();
    node->drawDot(Vec2(3, 3), 2, green);
    EXPECT_GT(node->getRevision(), before);
}

TEST_F(DrawAndClipTest, StencilLivesWithTheClippingNode) {
    Scene* scene = runScene();
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidCircle(Vec2(0, 0), 10, 0, 16, Color4F(0, 1, 0, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_EQ(clip->getChildrenCount(), 0u);  // the stencil is no child
    EXPECT_FALSE(stencil->isRunning());
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    // Actions on the stencil run while the clipping node is on stage.
    stencil->runAction(MoveBy::create(0.5f, Vec2(50, 0)));
    advance(0.6f);
    EXPECT_NEAR(stencil->getPositionX(), 50.f, 0.01f);
    // Keeps the stencil alive for the checks below, since removing the clipping node may release
    // the last other reference to it.
    RefPtr<Node> keep(stencil);
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
