/*
 * Shows a name on a plain field, counts one play and turns the first completed tap into a finished
 * run. The name is chosen once, at creation, while the touch listener lives from onEnter to onExit
 * and is made anew on each entry. isCounted_ and isEnded_ outlast those entries, which keeps the
 * play count and the result to one per layer.
 */
#include "LittleGames/MiniGameStandIn.h"

#include <new>

#include "GameData.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Tools.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Label.h"

namespace {

constexpr engine::Color4B kFieldColor(38, 41, 74, 255);
constexpr engine::Color4B kNameColor(255, 255, 255, 255);
constexpr float kNameFontSize = 56.f;
constexpr float kNameHeight = 0.55f;
constexpr int kSimplifiedChinese = 1;
constexpr int kTraditionalChinese = 21;

// The current challenge's name in the player's language; the game's own name without one.
std::string shownName(const std::string& gameName) {
    const ChallengeModel* challenge = ChallengesManager::getInstance()->getCurrentChallenge();
    if (!challenge) return gameName;
    std::string name;
    switch (MultiLanguageManager::getInstance()->getCurLanguageType()) {
        case kSimplifiedChinese:
            name = challenge->getNameCN();
            break;
        case kTraditionalChinese:
            name = challenge->getNameTW();
            break;
        default:
            break;
    }
    // Other languages, and a Chinese name that is empty, end up with the English name. If that is
    // empty too, the game's own name is shown.
    if (name.empty()) name = challenge->getNameEN();
    return name.empty() ? gameName : name;
}

}  // namespace

MiniGameStandIn* MiniGameStandIn::create(const std::string& gameName, int playCounterMode) {
    return engine::createBy<MiniGameStandIn>(
        [&](MiniGameStandIn* layer) { return layer->initWithGame(gameName, playCounterMode); });
}

bool MiniGameStandIn::initWithGame(const std::string& gameName, int playCounterMode) {
    if (!engine::Layer::init()) return false;
    setName(kNodeName);
    gameName_ = gameName;
    playCounterMode_ = playCounterMode;

    // The negative z-order keeps the field behind the label, which is added at the default order.
    addChild(engine::LayerColor::create(kFieldColor), -1);
    const std::string& font = MultiLanguageManager::getInstance()->getLanguageFont();
    nameLabel_ = engine::Label::createWithTTF(shownName(gameName), font, kNameFontSize);
    // If no label could be made the layer still works: the field shows and a tap ends the run.
    if (nameLabel_) {
        nameLabel_->setTextColor(kNameColor);
        nameLabel_->setPosition(perVec2(0.5f, kNameHeight, nullptr));
        addChild(nameLabel_);
    }
    return true;
}

void MiniGameStandIn::onEnter() {
    engine::Layer::onEnter();
    // One game start per scene, however often it is uncovered.
    if (!isCounted_ && playCounterMode_ != kNoPlayCounter) {
        isCounted_ = true;
        LittleGames_GameData::getInstance()->addPlayTimesOnce(playCounterMode_);
    }
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // Once the run has ended the touch is not claimed, so it goes on to listeners below instead of
    // being swallowed.
    touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) { return !isEnded_; };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { endGame(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_.get(), this);
}

void MiniGameStandIn::onExit() {
    if (touchListener_) {
        // The callbacks capture this layer, so they must be gone from the dispatcher before the
        // layer can be destroyed.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
        touchListener_.reset();
    }
    engine::Layer::onExit();
}

void MiniGameStandIn::endGame() {
    if (isEnded_) return;
    // Set before the result path is called, so a second call from inside it returns at once.
    isEnded_ = true;
    GameData::getInstance()->showChallengeGameOverFull(0, 0.f, false);
}

MiniGameStandIn* addMiniGameStandIn(engine::Node* parent, const std::string& gameName, int playCounterMode) {
    MiniGameStandIn* standIn = MiniGameStandIn::create(gameName, playCounterMode);
    if (parent && standIn) parent->addChild(standIn);
    return standIn;
}
