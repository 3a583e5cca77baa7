/*
 * Maps four key codes to tile columns and builds a node with four animated key tips. The codes are
 * read from the stored preferences when the singleton is first requested. The same step loads the
 * sprite sheet whose frames the guide later looks up by name.
 */
#include "song/SongKeyboardManager.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "GameData.h"
#include "ValueCodec.h"
#include "engine/actions/Actions.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/UserDefault.h"

namespace {

SongKeyboardManager* s_instance = nullptr;

constexpr uint8_t kTipOpacity = 160;
constexpr float kTipScale = 0.6f;
constexpr float kTipFrameDelay = 0.1f;
constexpr float kTipCycle = 4.0f;

// Leading decimal digits, 0 when there are none.
int32_t leadingDigits(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        // Stops at the first other character: "12a" gives 12 and "-5" gives 0.
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

std::string tipFrame(int n, bool down) {
    char name[32];
    std::snprintf(name, sizeof name, down ? "key_tip_%d_down.png" : "key_tip_%d.png", n);
    return name;
}

}  // namespace

SongKeyboardManager* SongKeyboardManager::getInstance() {
    if (!s_instance) {
        s_instance = new SongKeyboardManager();
        engine::ResetRegistry::add("SongKeyboardManager", &SongKeyboardManager::destroyInstance);
        s_instance->init();
    }
    return s_instance;
}

void SongKeyboardManager::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

void SongKeyboardManager::init() {
    std::string text = engine::UserDefault::getInstance().getStringForKey(kKeyCodeKey, "124;142;127;129");
    if (!text.empty()) {
        size_t column = 0;
        for (const auto& piece : split(text, ";")) {
            if (column >= keyCodes_.size()) break;
            // An empty piece uses up no column: "124;;127" puts 127 in column 1, and columns 2 and
            // 3 keep their defaults.
            if (piece.empty()) continue;
            keyCodes_[column++] = leadingDigits(piece);
        }
    }
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kTipsSheet);
}

int SongKeyboardManager::getBlockColIndex(int keyCode) const {
    for (size_t column = 0; column < keyCodes_.size(); ++column) {
        // When two columns share a code, the lower column wins.
        if (keyCodes_[column] == keyCode) return static_cast<int>(column);
    }
    return -1;
}

engine::Node* SongKeyboardManager::getKeyboardGuideInfo() const {
    float unitWidth = GameData::getInstance()->getBlockUnitWidth();
    float unitHeight = GameData::getInstance()->getBlockUnitHeight();
    engine::Node* guide = engine::Node::create();
    guide->setContentSize(engine::Size(4 * unitWidth, unitHeight));
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (int column = 0; column < 4; ++column) {
        int n = column + 1;
        engine::Sprite* tip = engine::Sprite::createWithSpriteFrameName(tipFrame(n, true));
        // A missing frame gives a blank sprite, so the calls below have an object to work on.
        if (!tip) tip = engine::Sprite::create();
        tip->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        tip->setOpacity(kTipOpacity);
        tip->setScale(kTipScale);
        // Centres the tip in its column: with a unit width of 100, column 2 sits at x = 250.
        tip->setPosition(engine::Vec2((static_cast<float>(column) + 0.5f) * unitWidth, 0.0f));
        guide->addChild(tip);

        std::vector<engine::SpriteFrame*> flash;
        for (bool down : {true, false, true}) {
            if (engine::SpriteFrame* frame = frames.getSpriteFrameByName(tipFrame(n, down)))
                flash.push_back(frame);
        }
        auto* animation = engine::Animation::createWithSpriteFrames(flash, kTipFrameDelay);
        // The two waits add up to kTipCycle in each column (column 3 waits 3 s, then 1 s), so
        // loops with equally long flashes keep the same period and the tips stay one second apart.
        tip->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(column)), engine::Animate::create(animation),
            engine::DelayTime::create(kTipCycle - static_cast<float>(column)))));
    }
    return guide;
}
