/*
 * Drives a scroll view with simulated touches and frames and reads back its content offset. The
 * offset is the container's position inside the view with y pointing up, so content 1000 high in a
 * view 400 high runs from -600, with its top shown, to 0, with its bottom shown. Touch points are
 * world coordinates, and a finger moving up raises the offset. The tests set up through place and
 * mostly move the finger with drag, which leaves it down so that each test chooses when, or
 * whether, to release.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

struct CountingDelegate : ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

// A 400x400 view at (100, 100) over 400x1000 of content, top of the content shown.
class ScrollViewTest : public testing::EngineTest {
protected:
    ScrollView* place(Scene* scene, ScrollView::Direction direction = ScrollView::Direction::Vertical) {
        ScrollView* view = ScrollView::create(Size(400, 400));
        view->setPosition(100, 100);
        view->setDirection(direction);
        view->setContentSize(Size(400, 1000));
        view->setContentOffset(Vec2(0, -600));
        // Attached after the starting offset is set, so that change is not counted as a scroll.
        view->setDelegate(&delegate_);
        scene->addChild(view);
        return view;
    }
    // Presses at from and sends evenly spaced moves without lifting the finger; a touchUp has to
    // follow where the release matters.
    void drag(Vec2 from, Vec2 by, int steps) {
        touchDown(from);
        // Each point is worked out from the start, not from the one before, so the last move lands
        // on from + by without summed rounding. The casts keep i / steps from becoming an integer
        // division.
        for (int i = 1; i <= steps; ++i) touchMove(from + by * (float(i) / float(steps)));
    }
    // The view is given the address of this member, which therefore has to outlive the test body.
    CountingDelegate delegate_;
};

TEST_F(ScrollViewTest, DraggingMovesTheContainerAlongTheDirectionOnly) {
    Scene* scene = runScene();
    ScrollView* view = place(scene);
    EXPECT_EQ(view->getContentSize(), Size(400, 1000));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(400, 1000));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -600));

    drag({300, 300}, {0, 5}, 1);  // below the drag threshold: nothing moves
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    EXPECT_FALSE(view->isTouchMoved());
    touchMove({330, 400});  // now a drag: the content follows the finger, vertically only
    EXPECT_TRUE(view->isDragging());
    // The first move past the threshold counts from the touch down, including the 5 points held
    // back before: 400 - 300 = 100, and -600 + 100 = -500.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));
    touchMove({330, 450});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -450));
    touchUp({330, 450});
    // The flag survives the release, so code that runs on touch up can still tell a drag from a
    // tap.
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_GT(delegate_.scrolls, 0);

    // A touch outside the view is not taken.
    view->setContentOffset(Vec2(0, -300));
    drag({50, 50}, {0, 100}, 4);
    touchUp({50, 150});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, BounceSpringsBackAndNoBounceStopsAtTheEnds) {
    Scene* scene = runScene();
    ScrollView* view = place(scene);
    // Past the top of the list (content pulled down beyond offset -600).
    drag({300, 300}, {0, -200}, 4);
    // Only the direction of the overshoot is checked, which leaves the amount of resistance open.
    EXPECT_LT(view->getContentOffset().y, -600.f);
    touchUp({300, 100});
    advance(1.f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));

    view->setBounceable(false);
    drag({300, 300}, {0, -200}, 4);
    // Without bounce the offset is held during the drag itself, not merely corrected after the
    // release.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    touchUp({300, 100});
    view->setContentOffset(Vec2(0, 500));  // set by hand, also held within the ends
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ReleasedContentGlidesOnAndSlowsDown) {
    Scene* scene = runScene();
    ScrollView* view = place(scene);
    drag({300, 150}, {0, 60}, 3);  // 20 points a move: a quick flick upwards
    touchUp({300, 210});
    // Taken before a frame passes, so the two steps below measure the glide alone.
    const float released = view->getContentOffset().y;
    step(1);
    const float afterOne = view->getContentOffset().y;
    EXPECT_GT(afterOne, released);
    step(1);
    const float afterTwo = view->getContentOffset().y;
    EXPECT_LT(afterTwo - afterOne, afterOne - released);  // slowing down
    advance(5.f);
    const float settled = view->getContentOffset().y;
    // Ten more frames must change nothing: the glide has to come to a real stop, not creep on by
    // tiny amounts.
    step(10);
    EXPECT_EQ(view->getContentOffset().y, settled);
    EXPECT_LE(settled, 0.f);
}

TEST_F(ScrollViewTest, MoveCheckIsAskedBeforeEachMove) {
    Scene* scene = runScene();
    ScrollView* view = place(scene);
    std::vector<float> asked;
    bool allow = false;
    view->setMoveCheckCallback([&](Ref* sender, float dy) {
        EXPECT_EQ(sender, view);
        asked.push_back(dy);
        return allow;
    });
    drag({300, 300}, {0, 90}, 3);
    // The callback gets the distance since the previous move, 90 / 3 = 30 each time, and not the
    // total since the touch down.
    EXPECT_EQ(asked, (std::vector<float>{30, 30, 30}));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));  // every move ignored
    allow = true;
    touchMove({300, 420});
    // The finger stood at 390 after the refused moves, so the allowed ones add 30 and 20: -600 +
    // 50 = -550.
    touchMove({300, 440});
    // The ignored distance is not caught up later: only the allowed moves count.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -550));
    touchUp({300, 440});
}

TEST_F(ScrollViewTest, AnimatedOffsetAndTheTouchSwitch) {
    Scene* scene = runScene();
    ScrollView* view = place(scene);
    view->setContentOffset(Vec2(0, -100), true);
    EXPECT_TRUE(view->isAnimating());
    // An animated change leaves the offset alone until frames pass.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    advance(ScrollView::kAnimatedScrollDuration + 0.05f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
    EXPECT_FALSE(view->isAnimating());
    view->setContentOffsetInDuration(Vec2(0, -300), 1.f);
    advance(0.5f);
    // Halfway only the bounds are checked, so the test holds for any easing between the two ends.
    EXPECT_LT(view->getContentOffset().y, -100.f);
    EXPECT_GT(view->getContentOffset().y, -300.f);
    advance(0.6f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));

    EventListenerTouchOneByOne* first = view->getTouchListener();
    ASSERT_NE(first, nullptr);
    view->setTouchEnabled(false);
    // Switching touch off removes the listener altogether, so callers have to expect null here. A
    // pointer fetched earlier, such as first, must not be used from now on.
    EXPECT_EQ(view->getTouchListener(), nullptr);
    drag({300, 300}, {0, 100}, 4);
    touchUp({300, 400});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    view->setTouchEnabled(true);
    ASSERT_NE(view->getTouchListener(), nullptr);
    EXPECT_TRUE(dispatcher()->hasListener(view->getTouchListener()));
    drag({300, 300}, {0, 100}, 4);
    touchUp({300, 400});
    EXPECT_GT(view->getContentOffset().y, -300.f);

    // Off stage and back: the listener is registered again.
    RefPtr<Node> keep(view);
    // The extra reference in keep holds the view alive while it has no parent; otherwise the
    // scene's reference could be the last one and there would be nothing to add back.
    view->removeFromParentAndCleanup(false);
    EXPECT_EQ(view->getTouchListener(), nullptr);
    scene->addChild(view);
    EXPECT_NE(view->getTouchListener(), nullptr);
}

TEST_F(ScrollViewTest, SeesTouchesOfContentThatDoesNotSwallow) {
    Scene* scene = runScene();
    ScrollView* view = place(scene);
    Node* row = Node::create();
    row->setContentSize(Size(400, 100));
    row->setPosition(0, 800);  // shown at the top of the view
    view->getContainer()->addChild(row);
    int rowTouches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        // Counted before the hit test, so touches that the row turns down are included.
        ++rowTouches;
        return row->hitTest(t->getLocation());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, row);

    drag({300, 450}, {0, 50}, 5);
    touchUp({300, 500});
    EXPECT_EQ(rowTouches, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -550));  // the view scrolled the same touch

    listener->setSwallowTouches(true);
    drag({300, 420}, {0, 50}, 5);
    touchUp({300, 470});
    // With the offset at -550 the row spans 100 - 550 + 800 = 350 to 450 in the world, so the
    // touch at 420 hits it.
    EXPECT_EQ(rowTouches, 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -550));  // a swallowing row keeps it
}

TEST_F(ScrollViewTest, HorizontalAndHiddenViews) {
    Scene* scene = runScene();
    ScrollView* view = place(scene, ScrollView::Direction::Horizontal);
    view->setContentSize(Size(1000, 400));
    view->setContentOffset(Vec2(0, 0));
    // The finger moves on both axes, yet only x may change in a horizontal view.
    drag({300, 300}, {-100, 100}, 4);
    touchUp({200, 400});
    EXPECT_EQ(view->getContentOffset().y, 0.f);
    EXPECT_LT(view->getContentOffset().x, -50.f);
    view->setContentOffset(Vec2(0, 0));
    // Hiding an ancestor is enough to stop the view from taking touches; the view's own flag stays
    // untouched.
    scene->setVisible(false);
    drag({300, 300}, {-100, 0}, 4);
    touchUp({200, 300});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
