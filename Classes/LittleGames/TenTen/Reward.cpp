/*
 * Turns a count of cleared lines into one of four praise banners and plays its short life. The
 * count becomes a mode, the mode picks a frame and a sound from one table, and the sprite keeps
 * its mode so that play can look the sound up later. Once played, the banner takes itself out of
 * the scene.
 */
#include "LittleGames/TenTen/Reward.h"

#include <array>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/Tools.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

struct Banner {
    const char* frame;
    const char* sound;
};

// Indexed by REWARDMODE, so the rows must stay in the enum's order.
constexpr std::array<Banner, 4> kBanners = {{
    {"tenten/rewards/reward_good.png", "audio/1010/good.mp3"},
    {"tenten/rewards/reward_great.png", "audio/1010/great.mp3"},
    {"tenten/rewards/reward_amazing.png", "audio/1010/amazing.mp3"},
    {"tenten/rewards/reward_unbelievable.png", "audio/1010/unbelievable.mp3"},
}};

constexpr int kFewestLines = 3;
constexpr float kEaseRate = 0.8f;
constexpr float kGrowScale = 1.3f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kRise = 20.f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kSparkleDelay = 0.2f;
constexpr const char* kSparkleFirstFrame = "reward_play_1.png";
constexpr const char* kSparklePrefix = "reward_play_";
constexpr int kSparkleFrames = 8;
constexpr float kSparkleFrameSeconds = 0.0625f;
constexpr const char* kSparkleAnimation = "reward_ani";

}  // namespace

Reward* Reward::create(int lines) {
    if (lines < kFewestLines) return nullptr;
    const int mode = lines - kFewestLines;
    // Four lines give mode 1, the great banner; nine give 6, which is capped at 3.
    return create(static_cast<REWARDMODE>(mode > REWARD_UNBELIEVABLE ? REWARD_UNBELIEVABLE : mode));
}

Reward* Reward::create(REWARDMODE mode) {
    // A cast can carry other numbers into the enum, so the range is tested before the mode indexes
    // kBanners.
    if (mode < REWARD_GOOD || mode > REWARD_UNBELIEVABLE) return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
        kBanners[static_cast<size_t>(mode)].frame);
    if (!frame) return nullptr;
    return engine::createBy<Reward>([&](Reward* reward) {
        reward->mode_ = mode;
        return reward->initWithSpriteFrame(frame);
    });
}

void Reward::play() {
    // The ease wraps the whole sequence, so it bends the pace across the full 0.3 + 0.5 + 0.3 =
    // 1.1 seconds, not step by step. RemoveSelf has to stay last.
    runAction(engine::EaseIn::create(
        engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, kGrowScale),
                                 engine::MoveBy::create(kRiseSeconds, engine::Vec2(0, kRise)),
                                 engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()),
        kEaseRate));

    if (engine::Sprite* sparkle = engine::Sprite::createWithSpriteFrameName(kSparkleFirstFrame)) {
        sparkle->setPosition(perVec2(0.5f, 0.5f, this));
        addChild(sparkle, -1);
        engine::Animation* animation =
            createAnimation(kSparklePrefix, 1, kSparkleFrames, kSparkleFrameSeconds, kSparkleAnimation);
        if (animation) {
            // The wait of 0.2 seconds and 8 frames of 0.0625 make 0.7 seconds, so the sparkle ends
            // before the banner that carries it.
            sparkle->runAction(engine::EaseIn::create(
                engine::Sequence::create(engine::DelayTime::create(kSparkleDelay),
                                         engine::Animate::create(animation), engine::RemoveSelf::create()),
                kEaseRate));
        }
    }
    CMusicManager::getInstance()->playEffect(kBanners[static_cast<size_t>(mode_)].sound);
}
