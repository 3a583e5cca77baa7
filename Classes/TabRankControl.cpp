/*
 * Builds a sprite with two tab pictures, one shown at a time, and turns a tap on its left or right
 * half into a rank type. create stores the choices, loads the background, registers the touch
 * listener and adds the tabs. The listener remembers the pressed half from touch to release, and a
 * valid release goes through updateRankType to showRankType before the owner's callback runs.
 * onExit drops the listener and onEnter registers it again.
 */
#include "TabRankControl.h"

#include <new>

#include "ClickSound.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeExit.h"
#include "gui/zoxFunctions.h"

namespace {

struct Artwork {
    const char* background;
    const char* leftTab;
    const char* rightTab;
};

constexpr Artwork kChallengeArtwork{"challenge/rank_bg.png", "challenge/rank_default.png",
                                    "challenge/rank_like.png"};
constexpr Artwork kSongArtwork{"song/rank_bg.png", "song/rank_difficult.png", "song/rank_like.png"};

const Artwork& artworkFor(bool isChallenge) {
    return isChallenge ? kChallengeArtwork : kSongArtwork;
}

}  // namespace

TabRankControl* TabRankControl::create(SONG_RANK_TYPE rankType, bool isChallenge) {
    // Both fields are set before init, which picks the background by isChallenge_, and before
    // buildTabs, which ends by showing the tab for rankType_.
    return engine::createBy<TabRankControl>([&](TabRankControl* control) {
        control->rankType_ = rankType;
        control->isChallenge_ = isChallenge;
        if (!control->init()) return false;
        control->registerListener();
        control->buildTabs();
        return true;
    });
}

TabRankControl::~TabRankControl() {
    removeListener();
    engine::stopActionsAndTimers(this);
}

bool TabRankControl::init() {
    return initWithSpriteFrameName(artworkFor(isChallenge_).background);
}

void TabRankControl::onEnter() {
    engine::Sprite::onEnter();
    // Does nothing on the first entry, since create has registered already; it matters after an
    // onExit.
    registerListener();
}

void TabRankControl::onExit() {
    removeListener();
    engine::Sprite::onExit();
}

void TabRankControl::removeListener() {
    if (!touchListener_) return;
    getEventDispatcher()->removeEventListener(touchListener_.get());
    // Clearing the pointer makes a second call, as from the destructor after onExit, return early,
    // and lets registerListener build a new listener.
    touchListener_.reset();
}

void TabRankControl::buildTabs() {
    const Artwork& artwork = artworkFor(isChallenge_);
    const engine::Size& size = getContentSize();
    // The two tabs meet at the centre with a 2-point gap.
    leftTab_ = zox_CreateSprite(artwork.leftTab);
    leftTab_->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    // With a width of 200 the left tab ends at x 99 and the right one starts at 101.
    leftTab_->setPosition(size.width * 0.5f - 1.f, size.height * 0.5f);
    addChild(leftTab_);
    rightTab_ = zox_CreateSprite(artwork.rightTab);
    rightTab_->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    rightTab_->setPosition(size.width * 0.5f + 1.f, size.height * 0.5f);
    addChild(rightTab_);
    showRankType();
}

// A value other than the two known ones leaves both tabs as they are.
void TabRankControl::showRankType() {
    if (rankType_ == SONG_RANK_LIKE) {
        leftTab_->setVisible(false);
        rightTab_->setVisible(true);
    } else if (rankType_ == SONG_RANK_DEFAULT) {
        leftTab_->setVisible(true);
        rightTab_->setVisible(false);
    }
}

void TabRankControl::updateRankType(SONG_RANK_TYPE rankType) {
    rankType_ = rankType;
    showRankType();
}

bool TabRankControl::isInside(const engine::Vec2& nodePoint) const {
    const engine::Size& size = getContentSize();
    return engine::Rect(0.f, 0.f, size.width, size.height).containsPoint(nodePoint);
}

int TabRankControl::halfOf(const engine::Vec2& nodePoint) const {
    // A point exactly on the middle line counts as right: at width 200, x 100 gives 1.
    return nodePoint.x < getContentSize().width * 0.5f ? 0 : 1;
}

void TabRankControl::registerListener() {
    if (touchListener_) return;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        if (!isInside(point)) return false;
        touchCancelled_ = false;
        pressedHalf_ = halfOf(point);
        return true;
    };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Once the touch leaves its half it stays cancelled, even if the finger slides back.
        if (touchCancelled_) return;
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        if (!isInside(point) || halfOf(point) != pressedHalf_) touchCancelled_ = true;
    };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (touchCancelled_) return;
        // The list may rebuild itself, and drop the control, from the callback.
        engine::RefPtr<TabRankControl> keep(this);
        if (pressedHalf_ == 0 && rankType_ == SONG_RANK_LIKE) {
            updateRankType(SONG_RANK_DEFAULT);
        } else if (pressedHalf_ == 1 && rankType_ == SONG_RANK_DEFAULT) {
            updateRankType(SONG_RANK_LIKE);
        }
        if (tabRankSelectCallback_) {
            // The copy keeps the function alive while it runs, should the owner set another
            // callback from inside it.
            Callback callback = tabRankSelectCallback_;
            callback(this, rankType_);
        }
        playClickSound();
    };
    touchListener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) { touchCancelled_ = true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}
