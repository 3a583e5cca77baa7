/*
 * Tests three widgets that show a state by swapping or hiding sprites: a like button, a two-tab
 * rank control and a row of crowns. The first two are driven by touches, and each test checks the
 * callback, the picture shown and the number of click sounds. The crown row takes no touches here
 * and is checked through its width and its crowns. The sprites come from the shared frame cache,
 * so a widget whose frame is missing from it cannot be created.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ClickSound.h"
#include "CrownsView.h"
#include "LikeButton.h"
#include "TabRankControl.h"
#include "WidgetTestSupport.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

using engine::Vec2;
using widgets_test::WidgetTest;

constexpr char kLike[] = "challenge/like.png";  // 56 x 52
constexpr char kLikeDisable[] = "challenge/like_disable.png";
const Vec2 kCentre{360, 640};

class ToggleWidgetsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Counts the click sounds instead of playing them, so tests can tell a silent change from
        // one with a sound.
        setClickSoundPlayer([this] { ++clickSounds; });
    }
    LikeButton* addLikeButton(bool isLike) {
        LikeButton* button = LikeButton::create(isLike, kLike, kLikeDisable);
        button->setPosition(kCentre);
        // Records the sender together with the new state, not the state before the tap.
        button->setIsLikeUpdateCallback(
            [this](engine::Ref* sender, bool like) { toggles.emplace_back(sender, like); });
        scene_->addChild(button);
        return button;
    }
    // Compares with the frame now in the cache, so the name must still be registered when this is
    // called.
    bool shows(engine::Sprite* sprite, const char* frame) const {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    int clickSounds = 0;
    std::vector<std::pair<engine::Ref*, bool>> toggles;
};

// The limit is a quarter of the width: for a 56 point picture that is 14, so 0.2 (11.2) is inside
// and 0.3 (16.8) is outside, where the touch goes to the view below.
TEST_F(ToggleWidgetsTest, LikeAreaReachesAQuarterBeyondTheEdge) {
    LikeButton* button = addLikeButton(false);
    const float width = button->getContentSize().width;
    const float left = kCentre.x - width * 0.5f;
    tap({left - 0.2f * width, kCentre.y});
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_TRUE(toggles[0].second);
    tap({left - 0.3f * width, kCentre.y});
    EXPECT_EQ(toggles.size(), 1u);
    EXPECT_EQ(below_->began, 1);
}

TEST_F(ToggleWidgetsTest, LikeGivesUpAfterAVerticalDriftOverFivePoints) {
    struct Case {
        float drift;
        bool toggles;
    };
    // A drift of exactly 5 is still a tap. The limit holds in both directions, as the case with -6
    // shows.
    for (const Case& c : {Case{5.f, true}, Case{6.f, false}, Case{-6.f, false}}) {
        SCOPED_TRACE(c.drift);
        toggles.clear();
        LikeButton* button = addLikeButton(false);
        touchDown(kCentre);
        dragTo(kCentre, kCentre + Vec2(0, c.drift));
        touchUp(kCentre + Vec2(0, c.drift));
        EXPECT_EQ(toggles.size(), c.toggles ? 1u : 0u);
        // Each button starts as not liked, so its state afterwards is true exactly when the tap
        // counted.
        EXPECT_EQ(button->getIsLike(), c.toggles);
        button->removeFromParent();
    }
}

TEST_F(ToggleWidgetsTest, LikeSoundsOnlyWhenUnliking) {
    LikeButton* button = addLikeButton(true);
    tap(kCentre);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(toggles[0], std::make_pair(static_cast<engine::Ref*>(button), false));
    EXPECT_TRUE(shows(button, kLikeDisable));
    EXPECT_EQ(clickSounds, 1);

    // Liking again changes the picture and reports the change but adds no click sound.
    tap(kCentre);
    EXPECT_EQ(toggles.back().second, true);
    EXPECT_TRUE(shows(button, kLike));
    EXPECT_EQ(clickSounds, 1);

    // Setting the state from code changes only the picture: no callback and no sound. That makes
    // it fit for showing a state that was decided elsewhere.
    button->updateIsLike(false);
    EXPECT_TRUE(shows(button, kLikeDisable));
    EXPECT_EQ(toggles.size(), 2u);
    EXPECT_EQ(clickSounds, 1);
}

TEST_F(ToggleWidgetsTest, HiddenLikeButtonLetsTheTouchThrough) {
    LikeButton* button = addLikeButton(false);
    button->setVisible(false);
    tap(kCentre);
    EXPECT_TRUE(toggles.empty());
    EXPECT_EQ(below_->began, 1);
    EXPECT_EQ(LikeButton::create(false, kLike, "no/such.png"), nullptr);
}

TEST_F(ToggleWidgetsTest, RankTabsSwitchOnlyToTheOtherTab) {
    TabRankControl* tabs = TabRankControl::create(SONG_RANK_DEFAULT, true);
    ASSERT_NE(tabs, nullptr);
    tabs->setPosition(kCentre);
    std::vector<SONG_RANK_TYPE> chosen;
    tabs->setTabRankSelectCallback([&chosen](engine::Ref*, SONG_RANK_TYPE type) { chosen.push_back(type); });
    scene_->addChild(tabs);
    // A quarter of the width to either side of the centre is the middle of each half, clear of the
    // border between the tabs.
    const float quarter = tabs->getContentSize().width * 0.25f;
    const Vec2 left = kCentre - Vec2(quarter, 0);
    const Vec2 right = kCentre + Vec2(quarter, 0);

    EXPECT_TRUE(tabs->getLeftTab()->isVisible());
    EXPECT_FALSE(tabs->getRightTab()->isVisible());
    // The two tab pictures almost cover each other and one is visible at a time, so a touch is
    // matched to a half of the control and not to a picture.
    EXPECT_FLOAT_EQ(tabs->getRightTab()->getPositionX() - tabs->getLeftTab()->getPositionX(), 2.f);

    tap(left);  // the tab already chosen: reported, sounded, nothing changes
    EXPECT_EQ(chosen, (std::vector<SONG_RANK_TYPE>{SONG_RANK_DEFAULT}));
    EXPECT_EQ(clickSounds, 1);
    EXPECT_TRUE(tabs->getLeftTab()->isVisible());

    // The right half stands for SONG_RANK_LIKE. The callback gets the new type, and the tabs swap
    // their visibility.
    tap(right);
    EXPECT_EQ(chosen.back(), SONG_RANK_LIKE);
    EXPECT_EQ(tabs->getRankType(), SONG_RANK_LIKE);
    EXPECT_FALSE(tabs->getLeftTab()->isVisible());
    EXPECT_TRUE(tabs->getRightTab()->isVisible());

    // Sliding into the other half gives the touch up.
    touchDown(right);
    dragTo(right, left);
    touchUp(left);
    // The drag added neither a callback nor a sound, and the control stays on the tab it had.
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_EQ(tabs->getRankType(), SONG_RANK_LIKE);
    EXPECT_EQ(clickSounds, 2);
}

TEST_F(ToggleWidgetsTest, RankTabsArtworkAndMissingFrames) {
    // The second argument picks the artwork: false takes the frames under song/, true those under
    // challenge/.
    TabRankControl* song = TabRankControl::create(SONG_RANK_LIKE, false);
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(shows(song, "song/rank_bg.png"));
    EXPECT_TRUE(shows(song->getRightTab(), "song/rank_like.png"));
    EXPECT_TRUE(song->getRightTab()->isVisible());
    song->updateRankType(SONG_RANK_DEFAULT);
    EXPECT_TRUE(shows(song->getLeftTab(), "song/rank_difficult.png"));
    EXPECT_TRUE(song->getLeftTab()->isVisible());

    // With its background frame gone the control is not built at all, so create has to be checked
    // for null.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("challenge/rank_bg.png");
    EXPECT_EQ(TabRankControl::create(SONG_RANK_DEFAULT, true), nullptr);
}

TEST_F(ToggleWidgetsTest, CrownRowWidthAndLooks) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* earned = frames.getSpriteFrameByName("over/crown.png");  // 84 x 70
    engine::SpriteFrame* notEarned = frames.getSpriteFrameByName("over/crown_disable.png");
    // Each crown takes its own width of 84 plus a gap of 10, which makes 94.
    const float pitch = 84.f + 10.f;

    // Without a frame for crowns not earned, those are hidden and take no room: 0 crowns give
    // width 0, and 2 give 188.
    CrownsView* hidden = CrownsView::create(earned, nullptr, 0);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->getIsDisableCrownShow());
    EXPECT_FLOAT_EQ(hidden->getContentSize().width, 0.f);
    hidden->updateCrownView(2);
    EXPECT_FLOAT_EQ(hidden->getContentSize().width, 2 * pitch);
    EXPECT_TRUE(hidden->getCrown(1)->isVisible());
    EXPECT_FALSE(hidden->getCrown(2)->isVisible());
    // Crown 1 sits in the middle of the second place: 1.5 * 94 = 141.
    EXPECT_FLOAT_EQ(hidden->getCrown(1)->getPositionX(), 1.5f * pitch);

    // With the second frame all three places are always filled, so the width is 282 however many
    // are earned.
    CrownsView* shown = CrownsView::create(earned, notEarned, 1);
    EXPECT_FLOAT_EQ(shown->getContentSize().width, 3 * pitch);
    EXPECT_TRUE(shown->getCrown(0)->isFrameDisplayed(earned));
    EXPECT_TRUE(shown->getCrown(1)->isFrameDisplayed(notEarned));
    EXPECT_TRUE(shown->getCrown(2)->isFrameDisplayed(notEarned));
    // A count above 3 shows the full row.
    shown->updateCrownView(5);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown->getCrown(i)->isFrameDisplayed(earned));

    // The opacity is passed on to the crowns while the row itself keeps 255, so reading it back
    // from the row does not give the value set.
    shown->setOpacity(128);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown->getCrown(i)->getOpacity(), 128);
    EXPECT_EQ(shown->getOpacity(), 255);

    EXPECT_EQ(CrownsView::create(nullptr, notEarned, 1), nullptr);
}

}  // namespace
