/*
 * Assembles the home screen as a single node tree and keeps its pages fresh as the player moves
 * between them. The pages are created first and then paired with their buttons in an array for the
 * tab control, which reports a switch through onTabActived; that method refreshes the chosen page
 * and records it in currentTab. A page or bar that could not be created stays null, so the later
 * handlers check each pointer before use. Entering the scene refreshes the numbers again, since
 * they may have changed while another scene was on top.
 */
#include "home/HomeScene.h"

#include "GameConfig.h"
#include "GameData.h"
#include "OverlayNames.h"
#include "challenge/ChallengeLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/ParticleSystem.h"
#include "gui/zoxFunctions.h"
#include "home/GameTopItem.h"
#include "home/HomePageLayer.h"
#include "home/PersonLayer.h"
#include "home/QuitGameDialog.h"
#include "home/SignInDialog.h"
#include "home/SignInManager.h"
#include "home/TabUiControl.h"
#include "home/TopLayer.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "song/SongRecordManager.h"

namespace {

// Fractions of the window (720x1280 design).
constexpr float kHeartY = 0.1f;
// On the 1280-high design this gives a bar of 128 units, and the notched variant below gives
// 153.6.
constexpr float kTabBarHeight = 0.1f;
constexpr float kTabBarHeightNotched = 0.12f;
constexpr int kTabBarZ = 2;

struct TabImages {
    const char* normal;
    const char* pressed;
};
constexpr TabImages kHomeTab = {"img/button/tab_level.png", "img/button/tab_level_pressed.png"};
constexpr TabImages kChallengeTab = {"img/button/tab_challenge.png", "img/button/tab_challenge_pressed.png"};
constexpr TabImages kPersonTab = {"img/button/tab_person.png", "img/button/tab_person_pressed.png"};

// When the effect cannot be created, nothing is added and the screen simply goes without it. A
// finished effect removes itself from its parent, so no pointer to it is kept.
void addParticles(engine::Node* parent, const char* file, const engine::Vec2& position, int z) {
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(file)) {
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(position);
        parent->addChild(particles, z);
    }
}

}  // namespace

HomeScene::HomeScene() {
    initView();
}

void HomeScene::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    Sprite* background = zox_CreateSprite(kBackground);
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(win.width / 2, win.height / 2);
    // Depth order from back to front: the background at -1, its particles and the pages at 0, the
    // hearts and the top bar at 1, the tab bar at kTabBarZ.
    addChild(background, -1);
    addParticles(this, kBackgroundParticles, Vec2(win.width / 2, win.height / 2), 0);
    addParticles(this, kHeartParticles, Vec2(win.width / 2, kHeartY * win.height), 1);

    topLayer = TopLayer::create();
    if (topLayer) {
        topLayer->setAnchorPoint(Vec2(0.5f, 1.f));
        topLayer->setPosition(win.width / 2, win.height);
        addChild(topLayer, 1);
    }

    personLayer = PersonLayer::create();
    challengeLayer = ChallengeLayer::create();
    if (personLayer) addChild(personLayer, 0);
    homePageLayer = HomePageLayer::create();
    if (challengeLayer) addChild(challengeLayer, 0);
    if (homePageLayer) {
        addChild(homePageLayer, 0);
        // tabControl is still null here and is looked up only when the card is used, so the lambda
        // must read the member and test it at that moment.
        homePageLayer->setGameCallback([this](Ref*) {
            if (tabControl) tabControl->ActiveTab(kTabChallenges, false);
        });
    }

    personTabButton = UIButton::create(kPersonTab.normal, kPersonTab.pressed);
    // Slots are filled by the kTab constants because onTabActived switches on the same indices; a
    // new tab needs a constant, a slot, a larger count in create below and a case there.
    auto* tabs = new STabBtnData[3]();
    tabs[kTabHome] = {UIButton::create(kHomeTab.normal, kHomeTab.pressed), homePageLayer};
    tabs[kTabChallenges] = {UIButton::create(kChallengeTab.normal, kChallengeTab.pressed), challengeLayer};
    tabs[kTabPerson] = {personTabButton, personLayer};

    const bool notched = CPlatformDelegate::getInstance()->isDeviceIPhoneX();
    Sprite* bar = zox_CreateSprite(notched ? "img/home/tab_bg_iphonex.png" : "img/home/tab_bg.png", false);
    Sprite* highlight = zox_CreateSprite(
        notched ? "img/home/tab_bg_highlight_iphonex.png" : "img/home/tab_bg_highlight.png", false);
    const float height = (notched ? kTabBarHeightNotched : kTabBarHeight) * win.height;
    tabControl = TabUiControl::create(tabs, 3, win.width, height, bar, highlight);
    if (tabControl) {
        // The callback has to be in place before the first ActiveTab, or the opening of the home
        // tab would go unreported. currentTab is still -1 then, so index 0 is not dropped as a
        // repeat.
        tabControl->tabActiveCallback = [this](int index) { onTabActived(index); };
        addChild(tabControl, kTabBarZ);
        tabControl->ActiveTab(kTabHome, false);
    }

    if (SignInManager::getInstance()->isSignInDay()) {
        if (auto* signIn = engine::createInstance<SignInDialog>()) {
            signIn->setName(kSignInName);
            addChild(signIn, overlay::kRewardDialogZOrder);
        }
    }

    UserDefault& defaults = UserDefault::getInstance();
    // The flag is written after the unlock, so a run cut short between the two repeats the grant
    // instead of losing it. While getSignInSong is below 1 the flag stays unset and the test is
    // made again the next time the scene is built.
    if (!defaults.getBoolForKey(kSignUpdateKey, false) &&
        SignInManager::getInstance()->getSignInSong() >= 1) {
        SongRecordManager::getInstance()->saveUnlock(kSignInSongGrant, true);
        defaults.setBoolForKey(kSignUpdateKey, true);
    }
}

// Choosing the tab that is already open returns at once, so it neither refreshes the page nor
// sends a second analytics event. An unknown index leaves currentTab as it was.
void HomeScene::onTabActived(int index) {
    if (index == currentTab) return;
    CPlatformDelegate* platform = CPlatformDelegate::getInstance();
    switch (index) {
        case kTabHome:
            if (homePageLayer && homePageLayer->getGameTopItem())
                homePageLayer->getGameTopItem()->setGameChangeClicked(nullptr);
            platform->doEventByName(analytics::kHomepage);
            if (homePageLayer) homePageLayer->updateView();
            currentTab = kTabHome;
            break;
        case kTabChallenges:
            platform->doEventByName(analytics::kGameListPage);
            if (challengeLayer) challengeLayer->updateView();
            currentTab = kTabChallenges;
            break;
        case kTabPerson:
            if (personLayer) personLayer->updatePersonInfo(0);
            currentTab = kTabPerson;
            break;
        default:
            break;
    }
}

void HomeScene::onEnter() {
    GameData::getInstance()->setBannterAdsVisible(false);
    CSceneEx::onEnter();
    if (tabControl) {
        if (homePageLayer) homePageLayer->updateView();
        if (challengeLayer) challengeLayer->updateView();
        if (topLayer) topLayer->updateView();
    }
}

void HomeScene::onExit() {
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

void HomeScene::onkeyBack() {
    // One press closes one overlay, the first found in this order. With the first and the last
    // both open, the first press removes the former and the next press the latter.
    for (const char* name : {overlay::kFullAd, overlay::kPurchase, overlay::kQuit}) {
        if (engine::Node* overlayNode = getChildByName(name)) {
            overlayNode->removeFromParent();
            return;
        }
    }
    if (auto* quit = QuitGameDialog::create()) {
        // The name lets the loop above find this dialog, so a second press closes it instead of
        // stacking another.
        quit->setName(overlay::kQuit);
        addChild(quit, overlay::kOverlayZOrder);
    }
}

// The amount matters only to the animation; without it the top bar just refreshes itself.
void HomeScene::onGoldAdded(int gold, bool animated) {
    if (!topLayer) return;
    if (animated) {
        topLayer->addGoldAni(gold);
    } else {
        topLayer->updateView();
    }
}
