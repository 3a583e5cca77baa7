/*
 * Checks the engine's reference counting with small objects that report their own births and
 * deaths through an int the test owns. A new object starts with one reference; autorelease()
 * leaves that one to the pool, and step() runs a frame that makes the pool let go. Vector and Map
 * add and drop references of their own on top.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class ObjectsTest : public testing::EngineTest {};

struct Counted : Ref {
    explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }
    int* alive_;
};

TEST_F(ObjectsTest, AutoreleasedObjectLivesUntilTheFrameEndsUnlessRetained) {
    int alive = 0;
    auto* kept = new Counted(&alive);
    kept->autorelease();
    kept->retain();
    (new Counted(&alive))->autorelease();
    EXPECT_EQ(alive, 2);
    step();
    // The pool released both objects once. kept had two references, from new and retain(), so it
    // alone survives.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(alive, 0);
}

TEST_F(ObjectsTest, ContainersHoldOneReferencePerSlot) {
    int alive = 0;
    auto* a = new Counted(&alive);
    auto* b = new Counted(&alive);
    {
        Vector<Counted*> list{a, b, a};
        EXPECT_EQ(a->getReferenceCount(), 3u);
        Vector<Counted*> copy = list;
        // One reference from new, two slots in list and two in copy. Erasing with true then clears
        // both slots of a in list, leaving 3.
        EXPECT_EQ(a->getReferenceCount(), 5u);
        list.eraseObject(a, true);
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        list.pushBack(nullptr);  // refused
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(list.at(5), nullptr);

        Map<std::string, Counted*> map;
        map.insert("x", a);
        map.insert("x", b);  // replaces and lets go of a
        // The first insert raised a to 4; giving the key to b brought it back to 3.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_EQ(map.at("x"), b);
        EXPECT_EQ(map.at("missing"), nullptr);
        EXPECT_EQ(map.erase("missing"), 0u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(alive, 0);
}

class Refusing : public Node {
public:
    ENGINE_CREATE_FUNC(Refusing)
    static int destroyed;
    ~Refusing() override { ++destroyed; }

protected:
    bool init() override { return false; }
};
int Refusing::destroyed = 0;

TEST_F(ObjectsTest, FailedInitDestroysTheObjectAndYieldsNull) {
    // The counter is static, so a repeated run in one process would otherwise start at 1.
    Refusing::destroyed = 0;
    EXPECT_EQ(Refusing::create(), nullptr);
    EXPECT_EQ(Refusing::destroyed, 1);
    Node* node = Node::create();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(node));
}

}  // namespace
}  // namespace engine
