/*
 * Draws one tile of the field, claims its touches and plays its notes. create stores the type and
 * notes before init builds the view from them. A press on a note tile runs TouchBeginImp, which
 * marks it played, sounds its notes and calls touchStartCallback; a long tile then climbs frame by
 * frame in onLongNoteUpdate. Lifting, cancelling, sliding off or reaching the top leads to
 * reportEnd, which passes on the first of them. listening_ records whether the tile should listen,
 * touchListener whether it does, so the wish survives leaving the stage.
 */
#include "game/BlockNode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <new>

#include "GameData.h"
#include "NotificationNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/ParticleSystem.h"
#include "gui/zoxFunctions.h"
#include "song/ThemeManager.h"

namespace {

constexpr float kPressedScale = 0.85f;
constexpr uint8_t kPressedOpacity = 100;
constexpr float kPressSeconds = 0.3f;
constexpr float kPrizeFadeSeconds = 0.2f;
constexpr uint8_t kStartPressedOpacity = 80;
// A long tile must be pressed near its bottom.
constexpr float kLongPressReach = 1.6f;
constexpr float kHoldTopWidthShare = 0.75f;
constexpr float kHoldTopVisibleShare = 0.956f;
constexpr float kHoldTopBelowFinger = 0.35f;
constexpr float kHoldTopAboveFinger = 0.65f;
constexpr float kScoreLabelGap = 20.f;
constexpr uint8_t kScoreLabelOpacity = 180;
constexpr float kScoreLabelScale = 0.9f;
constexpr float kScoreShowSeconds = 0.5f;
constexpr float kScoreFadeSeconds = 0.3f;
constexpr int kScoreGlyphWidth = 51;
constexpr int kScoreGlyphHeight = 87;
constexpr char kScoreCharMap[] = "img/number/game_long_tile_score.png";
// At most this many segments are hidden when a completed hold is released.
constexpr int kMaxHiddenSegments = 16;
constexpr uint8_t kFinishedBarOpacity = 100;
constexpr float kSpinnerStepSeconds = 0.2f;
constexpr float kSpinnerStepDegrees = -45.f;
constexpr unsigned int kSpinnerMaxSteps = 1000;
constexpr float kPreloadCheckDelay = 0.5f;
constexpr float kStartModeScale = 0.8f;
constexpr float kStartModePulseUp = 1.05f;
constexpr float kStartModePulseDown = 0.85f;
constexpr float kStartModePulseSeconds = 0.5f;
constexpr float kStartModeLongY = 0.1f;
constexpr float kSpotFlashSeconds = 0.2f;
constexpr float kSpotFadeSeconds = 0.3f;
constexpr float kSpotInnerEndScale = 0.01f;
constexpr float kSpotOuterEndScale = 3.f;
constexpr int kIceParticleZ = 10;
// A damaged song's huge tile length is kept inside int.
constexpr float kMaxTilesCount = 1 << 20;

constexpr char kHoldKey[] = "BlockNode_hold";
constexpr char kSpinnerKey[] = "BlockNode_spinner";
constexpr char kPreloadKey[] = "BlockNode_preload";
constexpr char kIceName[] = "ice";
constexpr char kParticleName[] = "particle";

// The format must hold exactly one %s, which takes the theme's name. snprintf cuts a result longer
// than 127 characters instead of overrunning the buffer.
std::string themed(const char* format) {
    const std::string theme = ThemeManager::getInstance()->getThemeStr();
    char name[128];
    std::snprintf(name, sizeof(name), format, theme.c_str());
    return name;
}

bool isPictureTheme() {
    return ThemeManager::getInstance()->isTxBlock();
}

// 1 for an image that failed to load, so that a missing picture leaves an empty tile.
float scaleFor(float wanted, float have) {
    return have > 0.f ? wanted / have : 1.f;
}

// Stretches a picture to a size without changing its anchor.
void stretch(engine::Sprite* sprite, float width, float height) {
    const engine::Size& size = sprite->getContentSize();
    sprite->setScale(scaleFor(width, size.width), scaleFor(height, size.height));
}

// Units a tile spans. Only a BLOCK_NOTE tile with a note can be longer than one, so 2.3 gives 3;
// the other types stay at 1 whatever their note says. The negated test sends a length that is not
// a number to 1, and the cap keeps the conversion to int in range.
int tilesFor(const SongNoteModel* note, BLOCK_TYPE type) {
    if (!note || type != BLOCK_NOTE) return 1;
    const float length = std::ceil(note->getTileLength());
    if (!(length >= 0.f)) return 1;
    return static_cast<int>(std::min(length, kMaxTilesCount));
}

}  // namespace

// ---- spot flash ----

bool BlockSpot::init() {
    if (!engine::Sprite::init()) return false;
    const float side = GameData::getInstance()->getBlockUnitWidth() / 2.f;
    setContentSize(engine::Size(side, side));
    innerSpot = zox_CreateSprite(themed("block_%s_light_spot_1.png"));
    outerSpot = zox_CreateSprite(themed("block_%s_light_spot_2.png"));
    innerSpot->setPosition(side / 2.f, side / 2.f);
    outerSpot->setPosition(side / 2.f, side / 2.f);
    addChild(innerSpot);
    addChild(outerSpot);
    setVisible(false);
    return true;
}

void BlockSpot::startSpot() {
    if (isPictureTheme()) return;
    setVisible(true);
    innerSpot->stopAllActions();
    outerSpot->stopAllActions();
    // A flash may start while the last one still runs, so both pictures first go back to full size
    // and the faded outer one to full opacity.
    outerSpot->setOpacity(255);
    innerSpot->setScale(1.f);
    outerSpot->setScale(1.f);
    innerSpot->runAction(engine::ScaleTo::create(kSpotFlashSeconds, kSpotInnerEndScale));
    outerSpot->runAction(engine::Spawn::create(engine::ScaleTo::create(kSpotFlashSeconds, kSpotOuterEndScale),
                                               engine::FadeOut::create(kSpotFadeSeconds)));
}

void BlockSpot::changeTheme() {
    innerSpot->setSpriteFrame(zox_GetSpriteFrame(themed("block_%s_light_spot_1.png")));
    outerSpot->setSpriteFrame(zox_GetSpriteFrame(themed("block_%s_light_spot_2.png")));
}

void BlockSpot::afterSpoted(engine::Node* node) {
    if (node) node->removeFromParent();
}

// ---- tile ----

BlockNode* BlockNode::create(SongNoteModel* note, const SongManager::NoteList& secondNotes, BLOCK_TYPE type) {
    // The fields are filled before init because buildView picks the view from them. A null note is
    // allowed and gives a one-unit tile.
    return engine::createBy<BlockNode>([&](BlockNode* tile) {
        tile->blockType = type;
        tile->mainNote = note;
        tile->secondNotes = secondNotes;
        tile->tilesCount = tilesFor(note, type);
        return tile->init();
    });
}

BlockNode* BlockNode::create(BLOCK_TYPE type) {
    return create(nullptr, {}, type);
}

// The unit size is copied from GameData once, so it must have been set, as BaseBlocksLayer::init
// does, before a tile is made; a later change does not resize the tile.
BlockNode::BlockNode()
    : unitWidth(GameData::getInstance()->getBlockUnitWidth()),
      unitHeight(GameData::getInstance()->getBlockUnitHeight()) {}

BlockNode::~BlockNode() {
    // The listener and the observer call back through a bare pointer to this tile, so both have to
    // go before it does.
    unregisterListener();
    engine::NotificationCenter::getInstance().removeObserver(this, notification::kPreload);
}

bool BlockNode::init() {
    if (!engine::Sprite::init()) return false;
    isLongTile = tilesCount > 1;
    // These types listen from the start; note and arcade tiles wait until addListener is called.
    if (blockType == BLOCK_GOLD || blockType == BLOCK_DIAMOND || blockType == BLOCK_START) addListener();
    buildView();
    return true;
}

void BlockNode::buildFittedBase(const std::string& image) {
    baseImage = zox_CreateSprite(image);
    const engine::Size& size = baseImage->getContentSize();
    // Kept for later: the pressed picture and the ice reuse the same two factors to match the
    // base.
    fitScaleX = scaleFor(unitWidth, size.width);
    fitScaleY = scaleFor(unitHeight, size.height);
    baseImage->setScale(fitScaleX, fitScaleY);
    baseImage->setPosition(unitWidth / 2.f, unitHeight / 2.f);
    addChild(baseImage);
}

void BlockNode::buildView() {
    switch (blockType) {
        case BLOCK_NOTE:
        case BLOCK_ARCADE:
            if (isLongTile) {
                buildLongTile();
            } else {
                buildShortTile();
            }
            break;
        case BLOCK_GOLD:
            setContentSize(engine::Size(unitWidth, unitHeight));
            buildFittedBase("block_gold.png");
            iconImage = zox_CreateSprite("block_gold_icon.png");
            iconImage->setPosition(unitWidth / 2.f, unitHeight / 2.f);
            addChild(iconImage);
            break;
        case BLOCK_DIAMOND: {
            setContentSize(engine::Size(unitWidth, unitHeight));
            iconImage = zox_CreateSprite("block_diamond_light.png");
            iconImage->setPosition(unitWidth / 2.f, unitHeight / 2.f);
            addChild(iconImage);
            engine::Sprite* icon = zox_CreateSprite("block_diamond_icon.png");
            const engine::Size& light = iconImage->getContentSize();
            icon->setPosition(light.width / 2.f, light.height / 2.f);
            // The icon hangs on the light picture, so hiding iconImage at the touch hides both.
            // This type has no baseImage, hence the null test before the fade in TouchBeginImp.
            iconImage->addChild(icon);
            break;
        }
        case BLOCK_START:
            buildStartTile();
            break;
        case BLOCK_ERROR:
            setContentSize(engine::Size(unitWidth, unitHeight));
            buildFittedBase("block_red.png");
            break;
    }
}

void BlockNode::buildShortTile() {
    setContentSize(engine::Size(unitWidth, unitHeight));
    buildFittedBase(themed("block_%s.png"));
    pressedImage = zox_CreateSprite(themed("block_%s_pressed.png"));
    pressedImage->setPosition(unitWidth / 2.f, unitHeight / 2.f);
    // Starts at 85% of the tile and hidden; the press shows it and grows it to the full fit.
    pressedImage->setScale(fitScaleX * kPressedScale, fitScaleY * kPressedScale);
    pressedImage->setOpacity(kPressedOpacity);
    pressedImage->setVisible(false);
    addChild(pressedImage);
}

// Stacks the pieces of a hold: segments at the lowest level, the bar and cap that rise over them,
// then the label and flash on top. The bar, cap, marks and label stay hidden until the hold needs
// them.
void BlockNode::buildLongTile() {
    ThemeManager* themes = ThemeManager::getInstance();
    const int n = tilesCount;
    const float height = unitHeight * static_cast<float>(n);
    setContentSize(engine::Size(unitWidth, height));

    holdBar = engine::LayerColor::create(engine::Color4B(themes->getThemePressColor(), 255), unitWidth, 1.f);
    holdBar->setPosition(0.f, 0.f);
    holdBar->setVisible(false);
    addChild(holdBar, 1);

    holdTop = zox_CreateSprite(themed("block_%s_long_press_top.png"));
    const engine::Size& cap = holdTop->getContentSize();
    // Fits 75% of the picture's width to the lane plus 2 points, so the rest hangs over the sides:
    // a lane of 180 and a picture 200 wide give 182 / 150, about 1.21.
    const float capScale = scaleFor(unitWidth + 2.f, cap.width * kHoldTopWidthShare);
    holdTop->setScale(capScale);
    holdTop->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    holdTop->setPosition(unitWidth / 2.f, 0.f);
    holdTop->setVisible(false);
    addChild(holdTop, 1);
    holdTopHeight = cap.height * kHoldTopVisibleShare * capScale;

    for (int i = 0; i < n; ++i) {
        const bool bottom = i == 0;
        const bool top = i == n - 1;
        engine::Sprite* segment = zox_CreateSprite(themed(bottom ? "block_%s_long_a.png"
                                                          : top  ? "block_%s_long_c.png"
                                                                 : "block_%s_long_b.png"));
        // The lower segments reach one point into the next one, so no seam shows.
        stretch(segment, unitWidth, top ? unitHeight : unitHeight + 1.f);
        segment->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        segment->setPosition(unitWidth / 2.f, unitHeight * static_cast<float>(i));
        addChild(segment);
        segments.push_back(segment);
    }

    // The glyph map begins at '/', the character just before '0' in ASCII, so that one extra glyph
    // can stand in front of the digits.
    scoreLabel = engine::CharMapLabel::create("/0", kScoreCharMap, kScoreGlyphWidth, kScoreGlyphHeight, '/');
    if (scoreLabel) {
        scoreLabel->setColor(themes->getThemeScoreColor());
        scoreLabel->setOpacity(kScoreLabelOpacity);
        scoreLabel->setScale(kScoreLabelScale);
        scoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        scoreLabel->setPosition(unitWidth / 2.f, height + kScoreLabelGap);
        scoreLabel->setVisible(false);
        addChild(scoreLabel, 2);
    }

    if (!themes->isTxBlock()) {
        spotFlash = BlockSpot::create();
        if (spotFlash) {
            spotFlash->setPosition(unitWidth / 2.f, 0.f);
            addChild(spotFlash, 2);
        }
    }

    const int beats = mainNote ? mainNote->getNoteBeats() : 0;
    // With fewer than two accompaniment notes nothing is left to sound after the press, and the
    // beats are the divisor below.
    if (secondNotes.size() < 2 || beats <= 0) return;
    // The first accompaniment note sounds at the press; the later ones where the cap reaches them.
    long long before = 0;
    // Heights follow the beats that come before a note. A tile 960 high with 8 beats and four
    // notes of 2 beats gets marks at 240, 480 and 720; the first note gets none. Empty notes get
    // no mark, but their beats still count.
    for (size_t i = 0; i < secondNotes.size(); ++i) {
        SongNoteModel* second = secondNotes[i].get();
        if (i > 0 && !second->getIsEmpty()) {
            engine::Sprite* mark = zox_CreateSprite(themed("block_%s_light_spot.png"));
            mark->setUserObject(second);
            mark->setPosition(unitWidth / 2.f,
                              height * static_cast<float>(before) / static_cast<float>(beats));
            mark->setVisible(false);
            addChild(mark, 1);
            spotMarks.push_back(mark);
        }
        before += second->getNoteBeats();
    }
    spotMarkCount = static_cast<int>(spotMarks.size());
}

void BlockNode::buildStartTile() {
    setContentSize(engine::Size(unitWidth, unitHeight));
    buildFittedBase("block_start.png");
    startIcon = zox_CreateSprite("game_start.png");
    startIcon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    startIcon->setPosition(unitWidth / 2.f, unitHeight / 2.f);
    addChild(startIcon);
    // While the samples load, the start picture gives way to a spinner, and TouchBegin refuses the
    // tile.
    if (!SongManager::getInstance()->getIsNotesPreloaded()) {
        loading_ = true;
        startIcon->setVisible(false);
        loadingIcon = zox_CreateSprite("block_start_loading.png");
        loadingIcon->setPosition(unitWidth / 2.f, unitHeight / 2.f);
        addChild(loadingIcon);
        schedule([this](float dt) { onStartLoadingAni(dt); }, kSpinnerStepSeconds, kSpinnerMaxSteps - 1, 0.f,
                 kSpinnerKey);
    }
    isStartBlock = true;
}

void BlockNode::onEnter() {
    engine::Sprite::onEnter();
    // listening_ outlives onExit, so a tile that comes back on stage gets a new listener.
    if (listening_) registerListener();
    if (loading_) {
        engine::NotificationCenter::getInstance().addObserver(
            this, notification::kPreload, [this](engine::Ref* object) { onNotesPreloadNotified(object); });
        // The samples may have come in while the tile was off stage.
        if (SongManager::getInstance()->getIsNotesPreloaded()) onNotesPreloadNotified(nullptr);
    }
}

void BlockNode::onExit() {
    if (startIcon) startIcon->stopAllActions();
    engine::stopActionsAndTimers(this);
    engine::NotificationCenter::getInstance().removeObserver(this, notification::kPreload);
    unregisterListener();
    engine::Sprite::onExit();
}

void BlockNode::setOpacity(uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    // Arcade tiles are drawn by their children, so the opacity is passed on to them by hand.
    if (blockType != BLOCK_ARCADE) return;
    if (baseImage) baseImage->setOpacity(opacity);
    if (pressedImage) pressedImage->setOpacity(opacity);
}

// ---- listening ----

void BlockNode::addListener() {
    if (listening_) return;
    listening_ = true;
    if (isRunning()) registerListener();
}

void BlockNode::removeListener() {
    listening_ = false;
    unregisterListener();
}

void BlockNode::registerListener() {
    if (touchListener) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    // A claimed touch goes no further, so a press on a tile does not also reach BaseBlocksLayer's
    // error listener.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return TouchBegin(touch, event);
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        TouchMoved(touch, event);
    };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        TouchEnded(touch, event);
    };
    touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        TouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
}

void BlockNode::unregisterListener() {
    if (!touchListener) return;
    getEventDispatcher()->removeEventListener(touchListener.get());
    touchListener.reset();
}

// ---- touches ----

engine::Rect BlockNode::admissionRect() const {
    const engine::Size& size = getContentSize();
    if (blockType == BLOCK_NOTE || blockType == BLOCK_ARCADE) {
        // Half a unit of tolerance below and above: with units of 320 a one-unit tile accepts y
        // from -160 to 480. Neighbouring rows overlap there, so the drawing order decides which is
        // asked first.
        return engine::Rect(0.f, -unitHeight / 2.f, size.width, size.height + unitHeight);
    }
    return engine::Rect(0.f, 0.f, size.width, size.height);
}

bool BlockNode::TouchBegin(engine::Touch* touch, engine::Event*) {
    if (!touch || blockType == BLOCK_ERROR) return false;
    if (blockType == BLOCK_START && !SongManager::getInstance()->getIsNotesPreloaded()) return false;
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!admissionRect().containsPoint(point)) return false;
    return TouchBeginImp(point);
}

// Returning true without playing claims the touch and drops it, so it is not judged as a miss.
// That happens for a tile already held, a refusal by touchCheckCallback, a long tile pressed too
// high and the touch that breaks the ice. In the last three isTouching stays false, so the later
// release does nothing. The order counts: a touch the field refuses does not break the ice.
bool BlockNode::TouchBeginImp(const engine::Vec2& point) {
    if (isTouching) return true;
    if (touchCheckCallback && !touchCheckCallback(this)) return true;
    // With units of 320, a press above 512 does not start the hold.
    if (isLongTile && point.y > unitHeight * kLongPressReach) return true;
    if (hasIceFrozen) {
        brokeIceFrozen();
        return true;
    }
    // Set before the callback at the end, and also read by a paired half, which asks getIsPlayed
    // to decide whether to swap notes.
    isPlayed = true;
    isTouching = true;
    const engine::Size& size = getContentSize();

    if (blockType == BLOCK_NOTE || blockType == BLOCK_ARCADE) {
        score += 1;
        if (isLongTile) {
            holdTop->setVisible(true);
            if (isPictureTheme()) {
                engine::ParticleSystem* sparks = engine::ParticleSystem::create(themed("%s_txc.plist"));
                if (sparks) {
                    const engine::Size& cap = holdTop->getContentSize();
                    sparks->setPosition(cap.width / 2.f, cap.height);
                    holdTop->addChild(sparks, 2, kParticleName);
                }
            }
            holdBar->setVisible(true);
            // The cap is placed so that the finger is 35% up from its lower edge, and kept inside
            // the tile. For a cap 200 high, a press at 300 gives 230, one below 70 gives 0, and
            // near the top the cap ends at the tile's edge.
            float capY = point.y - holdTopHeight * kHoldTopBelowFinger;
            if (point.y < holdTopHeight * kHoldTopBelowFinger) {
                capY = 0.f;
            } else if (point.y >= size.height - holdTopHeight * kHoldTopAboveFinger) {
                capY = size.height - holdTopHeight;
            }
            holdTop->setPositionY(capY);
            holdBar->changeHeight(capY);
            if (!spotMarks.empty()) {
                // The marks were laid out from the tile's bottom; they are moved up by the cap's
                // top edge, so their beats run from the press. If the last would leave the tile,
                // the shift is cut: height 960, last mark 720 and cap top 300 give 240, and the
                // last lands on 960.
                float offset = capY + holdTopHeight;
                const float lastY = spotMarks.back()->getPositionY();
                if (offset + lastY > size.height) offset = size.height - lastY;
                for (engine::Sprite* mark : spotMarks) {
                    mark->setPositionY(mark->getPositionY() + offset);
                    mark->setVisible(true);
                }
            }
        } else {
            stopAllActions();
            pressedImage->setVisible(true);
            pressedImage->runAction(engine::ScaleTo::create(kPressSeconds, fitScaleX, fitScaleY));
            baseImage->runAction(engine::FadeOut::create(kPressSeconds));
            if (isPictureTheme()) {
                engine::ParticleSystem* sparks = engine::ParticleSystem::create(themed("%s_txd.plist"));
                if (sparks) {
                    sparks->setAutoRemoveOnFinish(true);
                    sparks->setPosition(point);
                    addChild(sparks, 2);
                }
            }
        }
        // Whichever half of a pair is pressed first plays the earlier note.
        if (associateBlock && !associateBlock->getIsPlayed()) std::swap(mainNote, associateBlock->mainNote);
        SongManager::getInstance()->playNote(mainNote.get(), true);
        if (!secondNotes.empty()) playNextSecondNote();
        if (isLongTile) {
            const float top = holdTop->getPositionY() + holdTopHeight;
            // When the shift above was cut, some marks may already lie at or below the cap's top
            // edge. They are sounded at once here, as onLongNoteUpdate reacts only to marks above
            // that edge.
            while (nextSpotMark < spotMarkCount &&
                   top >= spotMarks[static_cast<size_t>(nextSpotMark)]->getPositionY()) {
                playNextSecondNote();
                spotMarks[static_cast<size_t>(nextSpotMark)]->setVisible(false);
                ++nextSpotMark;
            }
            if (nextSpotMark > 0 && spotFlash) {
                spotFlash->setPositionY(top);
                spotFlash->startSpot();
            }
            schedule([this](float dt) { onLongNoteUpdate(dt); }, kHoldKey);
        }
    } else if (blockType == BLOCK_GOLD || blockType == BLOCK_DIAMOND) {
        if (iconImage) iconImage->setVisible(false);
        if (baseImage) baseImage->runAction(engine::FadeOut::create(kPrizeFadeSeconds));
    } else if (blockType == BLOCK_START) {
        baseImage->setOpacity(kStartPressedOpacity);
    }
    // Called last, when the tile's state, sounds and hold timer are already in place for the field
    // to read.
    if (touchStartCallback) touchStartCallback(this);
    return true;
}

void BlockNode::playNextSecondNote() {
    if (nextSecondNote < secondNotes.size()) {
        SongManager::getInstance()->playNote(secondNotes[nextSecondNote].get(), false);
    }
    ++nextSecondNote;
}

// Several endings can meet in one hold, such as reaching the top and then lifting the finger; the
// flag lets the first through. It is set before the callback, so a nested end does nothing.
void BlockNode::reportEnd() {
    if (endReported) return;
    endReported = true;
    if (touchEndCallback) touchEndCallback(this);
}

void BlockNode::TouchEnded(engine::Touch*, engine::Event*) {
    if (!isTouching) return;
    // After a completed hold up to 16 segments vanish and the full-height bar stays, dimmed. A
    // release before the top leaves both as they are, and the unschedule below stops the climb.
    if (isLongTile && holdCompleted) {
        const size_t hidden = std::min(segments.size(), static_cast<size_t>(kMaxHiddenSegments));
        for (size_t i = 0; i < hidden; ++i) segments[i]->setVisible(false);
        holdBar->setOpacity(kFinishedBarOpacity);
    }
    // Held by the tile: the field may drop its row from inside the callback.
    engine::RefPtr<BlockNode> self(this);
    reportEnd();
    if (holdTop) {
        if (engine::Node* sparks = holdTop->getChildByName(kParticleName)) sparks->setVisible(false);
    }
    unschedule(kHoldKey);
    removeListener();
}

void BlockNode::TouchCancelled(engine::Touch*, engine::Event*) {
    if (!isTouching) return;
    engine::RefPtr<BlockNode> self(this);
    reportEnd();
    unschedule(kHoldKey);
    removeListener();
}

void BlockNode::TouchMoved(engine::Touch* touch, engine::Event*) {
    if (!isTouching || !touch) return;
    if (admissionRect().containsPoint(convertToNodeSpace(touch->getLocation()))) return;
    // The finger slid off: the touch is over, but a long tile's bar still climbs to the top.
    isTouching = false;
    engine::RefPtr<BlockNode> self(this);
    reportEnd();
    // Unlike a release or a cancel, this ending leaves the hold timer running; the lift that
    // follows finds isTouching false and changes nothing.
    removeListener();
}

// ---- long tile hold ----

void BlockNode::onLongNoteUpdate(float dt) {
    const float rise = GameData::getInstance()->getBlockMoveSpeed() * dt;
    const float height = getContentSize().height;
    const float top = holdTop->getPositionY() + holdTopHeight;
    if (nextSpotMark < spotMarkCount) {
        engine::Sprite* mark = spotMarks[static_cast<size_t>(nextSpotMark)];
        const float markY = mark->getPositionY();
        // A mark counts when this frame's step reaches it: with the edge at 500 and a rise of 12,
        // marks above 500 and up to 512. The lower bound keeps a mark already sounded from playing
        // again.
        if (top < markY && markY <= top + rise) {
            playNextSecondNote();
            mark->setVisible(false);
            if (nextSpotMark < spotMarkCount - 1) ++nextSpotMark;
            if (spotFlash) spotFlash->startSpot();
        }
    }
    // Tested before the cap moves, so the cap may stand up to one step past the top for a frame;
    // the bar is set to the exact height here.
    if (top >= height) {
        holdCompleted = true;
        holdTop->setVisible(false);
        holdBar->changeHeight(height);
        // One point came with the press, so a finished hold of 3 units totals 4 and the label is
        // given "/4".
        score += tilesCount;
        if (scoreLabel) {
            scoreLabel->setString("/" + std::to_string(score));
            scoreLabel->stopAllActions();
            scoreLabel->setOpacity(kScoreLabelOpacity);
            scoreLabel->setVisible(true);
            scoreLabel->runAction(engine::Sequence::create(engine::DelayTime::create(kScoreShowSeconds),
                                                           engine::FadeOut::create(kScoreFadeSeconds)));
        }
        unschedule(kHoldKey);
        engine::RefPtr<BlockNode> self(this);
        reportEnd();
        return;
    }
    const float capY = holdTop->getPositionY() + rise;
    holdTop->setPositionY(capY);
    if (spotFlash) spotFlash->setPositionY(capY + holdTopHeight);
    // The extra point tucks the bar under the cap's lower edge, so no gap shows between them.
    holdBar->changeHeight(capY + 1.f);
}

// ---- start mode and loading ----

void BlockNode::enableStartMode() {
    if (blockType == BLOCK_START) return;
    if (!startIcon) {
        startIcon = zox_CreateSprite("game_start.png");
        addChild(startIcon, 2);
    }
    startIcon->stopAllActions();
    startIcon->setScale(kStartModeScale);
    startIcon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // A long tile shows the picture near its bottom, at 32 with units of 320, where it has to be
    // pressed; a one-unit tile shows it in the middle, at 160.
    startIcon->setPosition(unitWidth / 2.f, unitHeight * (isLongTile ? kStartModeLongY : 0.5f));
    startIcon->setVisible(true);
    startIcon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kStartModePulseSeconds, kStartModePulseUp),
                                 engine::ScaleTo::create(kStartModePulseSeconds, kStartModePulseDown))));
    isStartBlock = true;
}

void BlockNode::onStartLoadingAni(float) {
    if (loadingIcon) loadingIcon->setRotation(loadingIcon->getRotation() + kSpinnerStepDegrees);
}

void BlockNode::onNotesPreloadNotified(engine::Ref*) {
    scheduleOnce([this](float dt) { onDelayedPreloadUpdate(dt); }, kPreloadCheckDelay, kPreloadKey);
}

void BlockNode::onDelayedPreloadUpdate(float) {
    // If the samples are still not in, the observer and loading_ stay, so the next notice tries
    // again.
    if (!isStartBlock || !SongManager::getInstance()->getIsNotesPreloaded()) return;
    loading_ = false;
    engine::NotificationCenter::getInstance().removeObserver(this, notification::kPreload);
    if (startIcon) startIcon->setVisible(true);
    unschedule(kSpinnerKey);
    if (loadingIcon) loadingIcon->setVisible(false);
}

void BlockNode::onPlaySecondNote(float) {
    playNextSecondNote();
}

void BlockNode::playNote() {
    SongManager::getInstance()->playNote(mainNote.get(), true);
}

// ---- ice ----

void BlockNode::addIceFrozen() {
    hasIceFrozen = true;
    engine::Sprite* ice = zox_CreateSprite("block_ice.png");
    ice->setScale(fitScaleX, fitScaleY);
    ice->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    addChild(ice, 1, kIceName);
}

void BlockNode::brokeIceFrozen() {
    SongManager::getInstance()->playEffect("audio/broken.mp3");
    // Cleared here, so the next press can play the tile; this one was spent on the ice.
    hasIceFrozen = false;
    removeChildByName(kIceName);
    engine::ParticleSystem* shards = engine::ParticleSystem::create("particle/bombParticleIce.plist");
    if (!shards) return;
    shards->setAutoRemoveOnFinish(true);
    shards->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    addChild(shards, kIceParticleZ);
}

// ---- theme ----

void BlockNode::changeTheme() {
    if (blockType != BLOCK_NOTE && blockType != BLOCK_ARCADE) return;
    if (isLongTile) {
        ThemeManager* themes = ThemeManager::getInstance();
        holdBar->setColor(themes->getThemePressColor());
        holdTop->setSpriteFrame(zox_GetSpriteFrame(themed("block_%s_long_press_top.png")));
        if (scoreLabel) scoreLabel->setColor(themes->getThemeScoreColor());
        // Same order as in buildLongTile: a at the bottom, c at the top, b between. The frames
        // change but the scales set at building stay, so the new pictures must match the old in
        // size to fit.
        for (size_t i = 0; i < segments.size(); ++i) {
            const char* format = i == 0                     ? "block_%s_long_a.png"
                                 : i + 1 == segments.size() ? "block_%s_long_c.png"
                                                            : "block_%s_long_b.png";
            segments[i]->setSpriteFrame(zox_GetSpriteFrame(themed(format)));
        }
        for (engine::Sprite* mark : spotMarks) {
            mark->setSpriteFrame(zox_GetSpriteFrame(themed("block_%s_light_spot.png")));
        }
        // Absent when the tile was built under a picture theme; startSpot itself does nothing if
        // the theme now is one.
        if (spotFlash) spotFlash->changeTheme();
        return;
    }
    baseImage->setSpriteFrame(zox_GetSpriteFrame(themed("block_%s.png")));
    pressedImage->setSpriteFrame(zox_GetSpriteFrame(themed("block_%s_pressed.png")));
}
