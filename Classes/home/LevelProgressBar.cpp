/*
 * Draws the level badge with a bar growing out from behind it, sized by the games played toward
 * the next level. initView lays out the parts and ends in updateView, which reads the player data
 * and passes a whole percentage to setPercentage. Call updateView again after the data changes,
 * since nothing here watches it.
 */
#include "home/LevelProgressBar.h"

#include <string>

#include "GameData.h"
#include "gui/zoxFunctions.h"

namespace {

constexpr const char* kBadgeFrame = "level_progress/num_bg.png";
constexpr const char* kBackFrame = "level_progress/back.png";
constexpr const char* kFillFrame = "level_progress/front.png";
constexpr const char* kDigits = "img/number/level_progress.png";
constexpr int kDigitWidth = 18;
constexpr int kDigitHeight = 25;
const engine::Rect kFillInsets(12, 1, 123, 26);

}  // namespace

bool LevelProgressBar::init() {
    if (!engine::Sprite::init()) return false;
    initView();
    return true;
}

void LevelProgressBar::initView() {
    using namespace engine;
    Sprite* badge = zox_CreateSprite(kBadgeFrame);
    // The badge's centre, used three times: as the badge's position, as the label's position
    // inside the badge, and as the left end of both bars, so that the badge covers where they
    // start.
    const Vec2 p(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->setPosition(p);
    addChild(badge, 1);

    levelLabel = CharMapLabel::createWithName(std::to_string(GameData::getInstance()->getLevel()), kDigits,
                                              kDigitWidth, kDigitHeight, '0');
    if (levelLabel) {
        levelLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        levelLabel->setPosition(p);
        badge->addChild(levelLabel);
    }

    Sprite* back = zox_CreateSprite(kBackFrame);
    back->setAnchorPoint(Vec2(0, 0.5f));
    back->setPosition(p);
    addChild(back);
    const Size backSize = back->getContentSize();
    setContentSize(Size(backSize.width + p.x, 2 * p.y));

    fill = NineSliceSprite::createWithName(kFillFrame, kFillInsets);
    if (fill) {
        fill->setAnchorPoint(Vec2(0, 0.5f));
        fill->setPosition(p);
        fill->setPreferredSize(Size(minimumWidth, backSize.height));
        addChild(fill);
    }
    // Has to be set before updateView, because setPercentage computes the fill's width from it.
    fullWidth = backSize.width;
    updateView();
}

void LevelProgressBar::updateView() {
    GameData* data = GameData::getInstance();
    if (levelLabel) levelLabel->setString(std::to_string(data->getLevel()));
    const int needed = data->getLevelUpNeedTimes();
    // Integer division rounds down: 3 games of 8 give 300 / 8 = 37. A need of 0 would divide by
    // zero, so it shows an empty bar.
    setPercentage(needed == 0 ? 0 : data->getCurrentLevelPlayedTimes() * 100 / needed);
}

// Maps 0 to 100 onto the range from minimumWidth to fullWidth: with a full width of 224, 37 gives
// 24 + 200 * 0.37 = 98. The value is not clamped, so callers keep it in that range. At 0 the fill
// would still be 24 wide, so it is hidden instead.
void LevelProgressBar::setPercentage(int value) {
    if (!fill) return;
    percentage = value;
    const float width = minimumWidth + (fullWidth - minimumWidth) * static_cast<float>(value) / 100.f;
    fill->setPreferredSize(engine::Size(width, fill->getContentSize().height));
    fill->setVisible(value > 0);
}
