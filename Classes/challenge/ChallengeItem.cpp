/*
 * Builds a tappable card from a challenge model and keeps its name in step with the chosen
 * language. create stores the model, then init loads the background and calls initView, which adds
 * the child nodes at places scaled to the card's size. After that the card only reacts: a tap goes
 * to the select callback, a like toggle is saved through ChallengesManager, and a language
 * notification refreshes the label. The observer is held from constructor to destructor, because
 * its callback captures the card.
 */
#include "challenge/ChallengeItem.h"

#include "MultiLanguageManager.h"
#include "NotificationNames.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "gui/zoxFunctions.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"

namespace {

constexpr const char* kHeaderImage = "medal/item_top_bg.png";
constexpr const char* kLikeFrame = "challenge/like.png";
constexpr const char* kUnlikeFrame = "challenge/like_disable.png";
constexpr const char* kNewFrame = "song/new_left.png";
// Fractions of the card (200x240 in the package).
constexpr float kNameY = 0.105f;
constexpr float kLikeX = 0.826f;
constexpr float kLikeY = 0.875f;
constexpr float kNameSize = 26;
const engine::Color3B kNameColor(45, 178, 229);
constexpr int kSimplifiedChinese = 1;
constexpr int kTraditionalChinese = 21;

// Reads the model without a null check, so both callers test it first. Languages other than the
// two Chinese ones get the English name.
std::string nameOf(const ChallengeModel* model) {
    switch (MultiLanguageManager::getInstance()->getCurLanguageType()) {
        case kSimplifiedChinese:
            return model->getNameCN();
        case kTraditionalChinese:
            return model->getNameTW();
        default:
            return model->getNameEN();
    }
}

}  // namespace

ChallengeItem* ChallengeItem::create(ChallengeModel* model) {
    return engine::createBy<ChallengeItem>([&](ChallengeItem* card) {
        // Stored before init, because initView builds from the model and adds nothing when it is
        // null.
        card->challengeModel = model;
        return card->init();
    });
}

ChallengeItem::ChallengeItem() {
    engine::NotificationCenter::getInstance().addObserver(this, notification::kLanguage,
                                                          [this](engine::Ref*) { onLanguageNotified(); });
}

ChallengeItem::~ChallengeItem() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::stopActionsAndTimers(this);
}

bool ChallengeItem::init() {
    if (!MySprite::initWithFile(kBackground)) return false;
    initWithCallback([this](engine::Ref*) {
        // Both are read at tap time, so the callback may be set after create; until then a tap
        // does nothing.
        if (selectCallback && challengeModel) selectCallback(this, challengeModel);
    });
    setClickEffect(CLICK_EFFECT_SHRINK);
    setIsSwallowTouch(false);
    initListener();
    initView();
    return true;
}

void ChallengeItem::initView() {
    using namespace engine;
    // A card without a model still initialises, with its background alone. A later
    // setChallengeModel changes only the pointer and adds no children.
    if (!challengeModel) return;
    const Size card = getContentSize();
    Sprite* header = zox_CreateSprite(kHeaderImage);
    header->setAnchorPoint(Vec2(0.5f, 1));
    header->setPosition(card.width / 2, card.height);
    addChild(header);

    nameLabel = Label::createWithTTF(nameOf(challengeModel),
                                     MultiLanguageManager::getInstance()->getLanguageFont(), kNameSize);
    if (nameLabel) {
        nameLabel->setColor(kNameColor);
        nameLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        nameLabel->setPosition(card.width / 2, kNameY * card.height);
        addChild(nameLabel);
    }

    iconSprite = zox_CreateSprite(challengeModel->getIcon());
    iconSprite->setAnchorPoint(Vec2(0.5f, 1));
    iconSprite->setPosition(card.width / 2, card.height);
    addChild(iconSprite);

    likeButton = LikeButton::create(challengeModel->getIsLiked(), kLikeFrame, kUnlikeFrame);
    if (likeButton) {
        likeButton->setPosition(kLikeX * card.width, kLikeY * card.height);
        likeButton->setIsLikeUpdateCallback([this](Ref*, bool liked) { onLikeUpdated(liked); });
        addChild(likeButton, 1);
    }

    newSprite = zox_CreateSprite(kNewFrame);
    newSprite->setAnchorPoint(Vec2(0, 1));
    newSprite->setPosition(0, card.height);
    // Read once at build time; nothing in this class updates the badge afterwards.
    newSprite->setVisible(challengeModel->getIsNew());
    addChild(newSprite, 1);
}

void ChallengeItem::onLikeUpdated(bool liked) {
    if (!challengeModel) return;
    // Saved by id through the manager. The event below is sent for a like and for its removal
    // alike.
    ChallengesManager::getInstance()->saveIsLiked(challengeModel->getID(), liked);
    CPlatformDelegate::getInstance()->doEventByName(analytics::kGameCollect);
}

void ChallengeItem::onLanguageNotified() {
    if (!nameLabel || !challengeModel) return;
    // The font depends on the language, so it changes together with the text.
    nameLabel->setTTFFontFile(MultiLanguageManager::getInstance()->getLanguageFont());
    nameLabel->setString(nameOf(challengeModel));
}
