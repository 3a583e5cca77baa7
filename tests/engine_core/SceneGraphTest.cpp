/*
 * Checks that a layer joining a running scene brings its child along, findable by name, and
 * measures 720x1280.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class SceneGraphTest : public testing::EngineTest {};

TEST_F(SceneGraphTest, RunSceneFindsNamedChildren) {
    Scene* scene = runScene();
    ASSERT_NE(scene, nullptr);
    Layer* layer = Layer::create();
    Node* leaf = Node::create();
    layer->addChild(leaf, 0, "leaf");
    scene->addChild(layer);
    // The leaf was attached before its layer joined the scene, so the running state has to pass
    // down.
    EXPECT_TRUE(leaf->isRunning());
    EXPECT_EQ(findByName("leaf"), leaf);
    EXPECT_EQ(layer->getContentSize(), Size(720, 1280));
}

}  // namespace
}  // namespace engine
