/*
 * Settles a finished run and shows its result. The first entry counts the play, works out the
 * gold, saves score and crowns, builds the panel, the video offer and the button row, and then
 * pays the gold. Score, crowns and record must be set before the scene enters, because initView
 * reads them there and settles nothing without a record. Later changes come through half-second
 * timers, for the level-up or rating dialog and for the video's outcome; a level-up and a viewed
 * video add to the balance and rewrite the gold label. The buttons leave through the full-ad
 * handler, whose callback swaps the scenes.
 */
#include "game/GameOverScene.h"
#include "OverlayNames.h"

#include <new>
#include <string>

#include "CStrinCfg.h"
#include "CrownsView.h"
#include "GameConfig.h"
#include "GameData.h"
#include "LogTags.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "game/GameScene.h"
#include "gui/zoxFunctions.h"
#include "home/LevelProgressBar.h"
#include "home/LevelUpDialog.h"
#include "home/SongSelectScene.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/dialogs/RateData.h"
#include "platform/dialogs/RateUsDialog.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

namespace {

// Window layout, as fractions of the window.
constexpr float kCentreX = 0.5f;
constexpr float kUpperParticlesY = 0.8f;
constexpr float kLowerParticlesY = 0.5f;
// The y of the panel's top edge, not of its centre, because addPanel anchors the panel at its top.
constexpr float kPanelTopY = 0.95f;
constexpr float kButtonRowY = 0.186f;
constexpr float kHomeButtonX = 0.22f;
constexpr float kReplayButtonX = 0.5f;
constexpr float kMusicButtonX = 0.78f;
// Panel layout, as fractions of the panel.
constexpr float kCrownsY = 0.855f;
constexpr float kTitleY = 0.713f;
constexpr float kScoreY = 0.54f;
constexpr float kBestY = 0.246f;
constexpr float kBarRowY = 0.08f;
constexpr float kGoldPillX = 0.75f;
constexpr float kLevelBarX = 0.27f;
// Scales the pill together with its children, so the reward label inside ends up at 1.35 * 0.9 =
// 1.215 of its digit size.
constexpr float kBarRowScale = 1.35f;
constexpr float kRewardLabelScale = 0.9f;
constexpr float kTitleSize = 35.f;
constexpr float kBestSize = 30.f;
// The video offer: 20 points under the panel, its contents hopping.
constexpr float kVideoGap = 20.f;
constexpr float kVideoIconX = 0.189f;
constexpr float kVideoLabelGap = 10.f;
constexpr float kHopHeight = 15.f;
// The "+50" that floats off the gold label after a rewarded video.
constexpr float kFloatScale = 0.8f;
constexpr float kFloatRise = 10.f;
constexpr float kFloatRiseTime = 1.f;
constexpr float kFloatWait = 0.5f;
constexpr float kFloatFadeTime = 1.f;
constexpr int kFloatZOrder = 2;

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBestGreen{64, 201, 124};
const engine::Color3B kVideoBlue{28, 197, 248};

constexpr char kBackground[] = "img/home_bg.jpg";
constexpr char kParticles[] = "particle/home_bg_1.plist";
constexpr char kPanelImage[] = "img/over/dialog_challenge_game_over.png";
constexpr char kCrown[] = "over/crown.png";
constexpr char kCrownDisabled[] = "over/crown_disable.png";
constexpr char kScoreDigits[] = "img/number/over_score.png";
constexpr int kScoreDigitWidth = 80;
constexpr int kScoreDigitHeight = 139;
constexpr char kGoldPill[] = "level_progress/back.png";
constexpr char kGoldIcon[] = "home_top_gold.png";
constexpr char kGoldDigits[] = "img/number/level_val.png";
constexpr int kGoldDigitWidth = 22;
constexpr int kGoldDigitHeight = 28;
constexpr char kVideoImage[] = "img/over_ads_bg.png";
constexpr char kVideoDigits[] = "img/number/person_info_ads.png";
constexpr int kVideoDigitWidth = 26;
constexpr int kVideoDigitHeight = 32;
constexpr char kBestKey[] = "over_best_record";

// "/50": the '/' cell of the digit image draws a plus sign.
engine::CharMapLabel* createVideoGoldLabel() {
    // '/' is the character just before '0', so naming it as the first cell leaves the digits in
    // their usual order after it.
    return engine::CharMapLabel::create("/" + std::to_string(GameOverScene::kVideoGold), kVideoDigits,
                                        kVideoDigitWidth, kVideoDigitHeight, '/');
}

// The particles are decoration: if they cannot be made, a warning is logged and the screen is
// built without them.
void addParticles(engine::Node* parent, const engine::Vec2& position) {
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(kParticles)) {
        particles->setPosition(position);
        parent->addChild(particles);
    } else {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame, "GameOverScene: no particles %s", kParticles);
    }
}

// Adds a text centred on `position`, in the font of the current language. Gives null when the
// label cannot be made, and then nothing is added to the parent.
engine::Label* addText(engine::Node* parent, const std::string& text, float size,
                       const engine::Color3B& colour, const engine::Vec2& position) {
    using namespace engine;
    Label* label = Label::createWithTTF(text, MultiLanguageManager::getInstance()->getLanguageFont(), size,
                                        Size(), TextHAlignment::Center, TextVAlignment::Center);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

engine::Action* getDiamondJumpAni(float height) {
    using namespace engine;
    // One round takes 1.8 s. With a height of 15 the node rises 15 and falls 15, then rises and
    // falls 7.5; the moves cancel out, so it does not drift however long it runs. The scales are
    // absolute and end at 1, so a node that rests at another scale would lose it.
    return RepeatForever::create(Sequence::create(
        DelayTime::create(1.f), ScaleTo::create(0.2f, 1.f, 0.8f),
        Spawn::create(ScaleTo::create(0.2f, 1.f, 1.2f), MoveBy::create(0.2f, Vec2(0, height))),
        Spawn::create(ScaleTo::create(0.2f, 1.f, 1.f), MoveBy::create(0.2f, Vec2(0, -height))),
        MoveBy::create(0.1f, Vec2(0, height / 2)), MoveBy::create(0.1f, Vec2(0, -height / 2))));
}

GameOverScene::~GameOverScene() = default;

void GameOverScene::onEnter() {
    GameData::getInstance()->setBannterAdsVisible(true);
    CSceneEx::onEnter();
    // Nothing is pushed over this screen, but a second entry must not pay the run twice.
    if (!settled_) {
        // Set before initView, so a first entry that finds no challenge or record is not tried
        // again on a later one either.
        settled_ = true;
        initView();
    }
    // Outside the guard, so the sound belongs to every entry while the settling belongs to the
    // first.
    SongManager::getInstance()->playEffect(kGameOverSound);
}

void GameOverScene::onExit() {
    // The timers started here capture this scene by raw pointer, so none may stay scheduled once
    // it has left.
    engine::stopActionsAndTimers(this);
    // The video handler keeps callbacks bound to this screen; a late reward must not reach it.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    CAdsDelegate::getInstance()->cleanRewardedCallbacks();
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CSceneEx::onExit();
}

void GameOverScene::onKeyReleased(engine::KeyCode, engine::Event*) {}

// The same way out as the home button: the handler gets the pop as a callback and decides when it
// runs.
void GameOverScene::onkeyBack() {
    SongManager::getInstance()->playClickEffect();
    FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
}

void GameOverScene::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    Sprite* background = zox_CreateSprite(kBackground);
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(win.width / 2, win.height / 2);
    // The negative order keeps the backdrop behind the particles and the panel, which are added at
    // the default order.
    addChild(background, -1);
    addParticles(this, Vec2(kCentreX * win.width, kUpperParticlesY * win.height));
    addParticles(this, Vec2(kCentreX * win.width, kLowerParticlesY * win.height));

    // Stands before the check below, so the song counts for the rating data even when the run
    // cannot be settled.
    RateData::getInstance()->playOneSongToday();

    ChallengeModel* challenge = ChallengesManager::getInstance()->getCurrentChallenge();
    // Without either of them nothing is saved or paid and no panel is built; videoButton,
    // rewardLabel and panel stay null.
    if (!challenge || !record) {
        log("GameOverScene: no current challenge or song record; the run is not settled");
        return;
    }
    GameData* data = GameData::getInstance();
    // At most one dialog is scheduled. A level-up comes first, and the rating request is
    // considered only without a level-up and when no interstitial was just closed by a click.
    if (data->addGamePlayed(challenge->getID())) {
        scheduleOnce([this](float dt) { onLevelUp(dt); }, kDialogDelay, "level_up");
    } else if (!fullAdsShow && RateUsDialog::shouldShow()) {
        scheduleOnce([this](float dt) { onRateDialogShow(dt); }, kDialogDelay, "rate_dialog");
    }
    // The mode passed is the constant GM_Tavoro, whatever the current challenge is. The result
    // replaces anything given to setRewardGold before the scene entered.
    rewardGold = ChallengesManager::getInstance()->getRewardedGolds(GM_Tavoro, score, true);
    SongRecordManager* records = SongRecordManager::getInstance();
    records->saveBestScore(record->getID(), score);
    records->saveCrownsNum(record->getID(), crownNum);

    // The panel has to come first: addVideoOffer reads its size and position without a null check,
    // and the panel's gold label needs rewardGold, worked out above.
    addPanel(win);
    addVideoOffer();
    addButtons(win);
    // Pays the run's own gold only. A level-up bonus is paid by onLevelUp half a second later:
    // with 30 for the run and a bonus of 20 the balance grows by 30 here and by 20 there, while
    // the label goes from 30 to 50.
    data->setGoldNum(data->getGoldNum() + rewardGold);
}

void GameOverScene::addPanel(const engine::Size& win) {
    using namespace engine;
    panel = zox_CreateSprite(kPanelImage);
    // Anchored at the middle of its top edge, so the panel hangs down from kPanelTopY and its
    // bottom edge lies at its y minus its height. addVideoOffer counts on this.
    panel->setAnchorPoint(Vec2(0.5f, 1.f));
    panel->setPosition(kCentreX * win.width, kPanelTopY * win.height);
    addChild(panel);
    // The children are placed in the panel's own coordinates, as fractions of this size, so they
    // follow the image and not the window.
    const Size p = panel->getContentSize();

    if (CrownsView* crowns =
            CrownsView::create(zox_GetSpriteFrame(kCrown), zox_GetSpriteFrame(kCrownDisabled), crownNum)) {
        crowns->setPosition(kCentreX * p.width, kCrownsY * p.height);
        panel->addChild(crowns);
    }
    addText(panel, record->getTitle(), kTitleSize, kWhite, Vec2(kCentreX * p.width, kTitleY * p.height));
    if (CharMapLabel* scoreLabel = CharMapLabel::create(std::to_string(score), kScoreDigits, kScoreDigitWidth,
                                                        kScoreDigitHeight, '0')) {
        scoreLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        scoreLabel->setPosition(kCentreX * p.width, kScoreY * p.height);
        panel->addChild(scoreLabel);
    }
    // Read after the save: a beaten best shows the new one.
    addText(panel, getLocalString(kBestKey) + std::to_string(record->getBestScore()), kBestSize, kBestGreen,
            Vec2(kCentreX * p.width, kBestY * p.height));

    Sprite* pill = zox_CreateSprite(kGoldPill);
    pill->setPosition(kGoldPillX * p.width, kBarRowY * p.height);
    pill->setScale(kBarRowScale);
    panel->addChild(pill);
    const Size pillSize = pill->getContentSize();
    Sprite* coin = zox_CreateSprite(kGoldIcon);
    // An x of 0 puts the coin on the pill's left edge rather than inside it.
    coin->setPosition(0, pillSize.height / 2);
    pill->addChild(coin);
    // Kept as a member because onLevelUp and afterVideoAdsViewed rewrite it. It stays null when
    // the digits cannot be made, so both check it first.
    rewardLabel =
        CharMapLabel::create(std::to_string(rewardGold), kGoldDigits, kGoldDigitWidth, kGoldDigitHeight, '0');
    if (rewardLabel) {
        rewardLabel->setColor(kWhite);
        rewardLabel->setScale(kRewardLabelScale);
        rewardLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        rewardLabel->setPosition(pillSize.width / 2, pillSize.height / 2);
        pill->addChild(rewardLabel);
    }

    if (auto* bar = LevelProgressBar::create()) {
        bar->setAnchorPoint(Vec2(0.5f, 0.5f));
        bar->setPosition(kLevelBarX * p.width, kBarRowY * p.height);
        bar->setScale(kBarRowScale);
        panel->addChild(bar);
    }
}

void GameOverScene::addVideoOffer() {
    using namespace engine;
    videoButton = MySprite::create(
        kVideoImage, [this](Ref* sender) { onVideoAdsClick(sender); }, CLICK_EFFECT_SHRINK);
    if (!videoButton) {
        log("GameOverScene: no video offer image %s", kVideoImage);
        return;
    }
    const Size b = videoButton->getContentSize();
    const float panelHeight = panel->getContentSize().height;
    // Starts at the panel's top, goes down by its height to the bottom edge, then by the gap and
    // half the button. With a panel at y 950, 600 high, and a button 100 high the centre lies at
    // 950 - 600 - 50 - 20 = 280, which leaves 20 points between the two.
    videoButton->setPosition(panel->getPosition().x,
                             panel->getPosition().y - panelHeight - b.height / 2 - kVideoGap);
    videoButton->setName(kVideoButtonName);
    // One press asks for one video. afterVideoAdsCanceld resets the button's active times when the
    // video was not watched to the end.
    videoButton->setIsOnlyOnceClick(true);
    addChild(videoButton);

    Sprite* coin = zox_CreateSprite(kGoldIcon);
    coin->setAnchorPoint(Vec2(0.f, 0.5f));
    coin->setPosition(kVideoIconX * b.width, b.height / 2);
    coin->setName(kVideoDescName);
    videoButton->addChild(coin);
    coin->runAction(getDiamondJumpAni(kHopHeight));
    if (CharMapLabel* amount = createVideoGoldLabel()) {
        amount->setColor(kVideoBlue);
        amount->setAnchorPoint(Vec2(0.f, 0.5f));
        // The coin is anchored on its left, so its x plus its width is its right edge; the amount
        // begins 10 points after that.
        amount->setPosition(coin->getPosition().x + coin->getContentSize().width + kVideoLabelGap,
                            coin->getPosition().y);
        videoButton->addChild(amount);
        // A second action of its own, started in the same call and with the same height, so coin
        // and amount hop in step.
        amount->runAction(getDiamondJumpAni(kHopHeight));
    }
}

void GameOverScene::addButtons(const engine::Size& win) {
    using namespace engine;
    // One row for each button, left to right. Image, place and handler stand together, so a new
    // button needs only a new row and an x of its own.
    const struct {
        const char* image;
        float x;
        void (GameOverScene::*onClick)(Ref*);
    } buttons[] = {
        {kHomeButtonName, kHomeButtonX, &GameOverScene::onHomeClick},
        {kReplayButtonName, kReplayButtonX, &GameOverScene::onReplayClick},
        {kMusicButtonName, kMusicButtonX, &GameOverScene::onMusicClick},
    };
    for (const auto& b : buttons) {
        // Copied out because the click comes long after the table, a local of this method, is
        // gone.
        auto onClick = b.onClick;
        MySprite* button = zox_CreateMySprite(
            b.image, [this, onClick](Ref* sender) { (this->*onClick)(sender); }, CLICK_EFFECT_NONE);
        // A missing image costs only its own button; the others keep their places, since each x is
        // fixed in the table.
        if (!button) continue;
        button->setPosition(b.x * win.width, kButtonRowY * win.height);
        button->setIsOnlyOnceClick(true);
        addChild(button);
    }
}

// Runs from the timer that initView starts when the play brought a new level. The run's own gold
// is already paid by then, so only the bonus is added to the balance.
void GameOverScene::onLevelUp(float) {
    const int bonus = GameData::getInstance()->getLevelUpRewardGolds();
    // Added to the member and not just to the text, so that the sum shown after a rewarded video
    // contains the bonus too.
    rewardGold += bonus;
    // A dialog that cannot be made is skipped, but the bonus is still paid below.
    if (auto* dialog = LevelUpDialog::create()) addChild(dialog, kDialogZOrder);
    if (rewardLabel) rewardLabel->setString(std::to_string(rewardGold));
    GameData* data = GameData::getInstance();
    data->setGoldNum(data->getGoldNum() + bonus);
}

void GameOverScene::onRateDialogShow(float) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // Hung on the running scene rather than on this one, at the order of the reward dialogs.
    if (RateUsDialog* dialog = RateUsDialog::create())
        running->addChild(dialog, overlay::kRewardDialogZOrder);
}

void GameOverScene::onVideoAdsClick(engine::Ref*) {
    // Both outcomes wait kDialogDelay on this scene's own timer before they act. onExit clears the
    // handler's callbacks as well as the timers, so neither half can reach the scene after it has
    // left.
    VideoAdsHandler::getInstance()->showVideo(
        [this](engine::Ref*) {
            scheduleOnce([this](float dt) { afterVideoAdsViewed(dt); }, kDialogDelay, "video_viewed");
        },
        [this](engine::Ref*) {
            scheduleOnce([this](float dt) { afterVideoAdsCanceld(dt); }, kDialogDelay, "video_cancelled");
        },
        "");
}

void GameOverScene::afterVideoAdsViewed(float) {
    using namespace engine;
    SongManager::getInstance()->playEffect(kBonusSound);
    if (videoButton) {
        videoButton->removeFromParent();
        // Cleared along with the removal, because the tree owned the button and
        // afterVideoAdsCanceld tests this pointer.
        videoButton = nullptr;
    }
    GameData* data = GameData::getInstance();
    // Paid before the label is looked at, so a missing label costs the player no gold.
    data->setGoldNum(data->getGoldNum() + kVideoGold);
    if (!rewardLabel) return;
    // With 120 gold for the run the label now reads 170.
    rewardLabel->setString(std::to_string(rewardGold + kVideoGold));
    CharMapLabel* bonus = createVideoGoldLabel();
    if (!bonus || !rewardLabel->getParent()) return;
    // Anchored on its right, so the text ends at the middle of the reward label and floats one
    // label height above it.
    bonus->setAnchorPoint(Vec2(1.f, 0.5f));
    bonus->setPosition(rewardLabel->getPosition().x,
                       rewardLabel->getPosition().y + rewardLabel->getContentSize().height);
    bonus->setScale(kFloatScale);
    bonus->setColor(rewardLabel->getColor());
    rewardLabel->getParent()->addChild(bonus, kFloatZOrder);
    // The rise takes 1 s while the fade waits 0.5 s and then takes 1 s, so the text is already
    // fading as it climbs and removes itself after 1.5 s.
    bonus->runAction(Spawn::create(MoveBy::create(kFloatRiseTime, Vec2(0, kFloatRise)),
                                   Sequence::create(DelayTime::create(kFloatWait),
                                                    FadeOut::create(kFloatFadeTime), RemoveSelf::create())));
}

// No gold moves here. The offer stays on screen, and the pointer is null if the button was already
// removed.
void GameOverScene::afterVideoAdsCanceld(float) {
    if (videoButton) videoButton->setCallbackActiveTimes(0);
}

void GameOverScene::onHomeClick(engine::Ref*) {
    SongManager::getInstance()->playClickEffect();
    FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
}

void GameOverScene::onReplayClick(engine::Ref*) {
    // Straight back into the song game, not through the launcher: the challenge stays as it is.
    FullAdsHandler::getInstance()->onPopScene([] {
        // The song state is reset before the new game is built, so the game's init starts from the
        // reset state. The callback captures nothing and so does not depend on this scene still
        // being alive.
        SongManager::getInstance()->reset();
        engine::Director* director = engine::Director::getInstance();
        // Popping first lets the new game take this screen's place on the stack, so leaving the
        // game leads to the scene that lay under the result.
        director->popScene();
        auto* game = engine::createBy<GameScene>([](GameScene* scene) { return scene->init(); });
        // The result screen is already popped here, so a failed build leaves the player on the
        // scene below it.
        if (!game) {
            engine::logAt(engine::LogLevel::Error, logtag::kGame,
                          "GameOverScene: the song game could not be built for a replay");
            return;
        }
        // Set before the push, so the mode is in place when the game enters.
        game->setGameMode(EGAME_MODE_SONG);
        director->pushScene(game);
    });
}

void GameOverScene::onMusicClick(engine::Ref*) {
    CPlatformDelegate::getInstance()->doEventByName(kMusicEvent);
    FullAdsHandler::getInstance()->onPopScene([] {
        // Unlike the replay, the list is built before anything is popped: when that fails, the
        // result screen stays where it is.
        auto* list = engine::createBy<SongSelectScene>([](SongSelectScene* scene) { return scene->init(); });
        if (!list) {
            engine::logAt(engine::LogLevel::Error, logtag::kGame,
                          "GameOverScene: the song list could not be built");
            return;
        }
        list->setIsOpenFromHome(false);
        engine::Director* director = engine::Director::getInstance();
        // Pop before push, so the list replaces this screen instead of lying on top of it.
        director->popScene();
        director->pushScene(list);
    });
}
