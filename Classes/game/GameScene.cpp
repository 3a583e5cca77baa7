/*
 * Runs one play of the tile field in song or endless mode, from building the screen to handing
 * over the result. On enter it builds the view and hooks its handlers to the field, whose reports
 * then drive the score, crowns and progress. A failed song run may pass through one or two revive
 * offers, each leading back to the field or on to gameOver(), which acts once. The score, the
 * revive count and the crowns reached are shared by these steps. The mode is read while entering,
 * so it has to be set before the scene goes on stage.
 */
#include "game/GameScene.h"

#include <cstdio>
#include <new>

#include "GameConfig.h"
#include "GameData.h"
#include "LogTags.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "game/GameOverScene.h"
#include "game/GameReliveDialog.h"
#include "gui/zoxFunctions.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/jni/FirebaseAnalyticsService.h"
#include "song/SongKeyboardManager.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

namespace {

// Layout, as fractions of the window (W, H) or of the song bar (bw, bh), or in points.
constexpr float kCrownsY = 0.88f;
constexpr float kScoreY = 0.93f;
// Above 1, so the centre of the tips picture lies over the top edge: in a window 1000 points high
// it sits at 1300.
constexpr float kTipsY = 1.3f;
constexpr float kBackButtonX = 75.f;
constexpr float kBackTouchScale = 3.f;
constexpr float kInfoIconX = 0.064f;
constexpr float kInfoTextX = 0.131f;
constexpr float kInfoTitleY = 0.7625f;
constexpr float kInfoBestY = 0.5f;
constexpr float kTitleFontSize = 39.f;
constexpr uint8_t kInfoBarOpacity = 200;

constexpr int kFieldColumns = 4;
constexpr int kFieldRows = 4;
constexpr int kBackgroundZ = -1;
constexpr int kFieldZ = 0;
constexpr int kScoreZ = 1;
constexpr int kCrownsZ = 2;
constexpr int kTipsZ = 2;
constexpr int kInfoBarZ = 0;
constexpr int kKeyboardTipsZ = 1;
constexpr int kBackButtonZ = 1;
constexpr int kProgressZ = 0;
constexpr int kThemeStripZ = 1;
// Higher than the other layers listed here, so the countdown picture covers the field, the score
// and the crowns.
constexpr int kCountDownZ = 101;

constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kCrownsFadeInSeconds = 0.01f;
constexpr float kCrownsHoldSeconds = 3.f;
constexpr float kCrownsFadeOutSeconds = 0.5f;
constexpr float kInfoBarFadeSeconds = 0.1f;
constexpr float kCountDownDelay = 0.5f;
constexpr float kCountDownStep = 0.8f;
// Indexes below this show a picture; reaching it ends the countdown. Counted from index 0, the
// pictures are 0 to 3 and the field starts 0.5 + 4 * 0.8 = 3.7 seconds after the delay was set
// going.
constexpr int kCountDownPictures = 4;

// Below this score a declined offer ends the run without asking again.
constexpr int kDoubleCheckMinScore = 21;

const engine::Color3B kTitleColour{17, 181, 172};
const engine::Color3B kProgressColour{250, 31, 2};

constexpr char kBackgroundFormat[] = "img/game_bg_%d.jpg";
constexpr char kScoreDigits[] = "img/number/game_score.png";
constexpr int kScoreDigitWidth = 54;
constexpr int kScoreDigitHeight = 68;
constexpr char kBestDigits[] = "img/number/song_info_best_score.png";
constexpr int kBestDigitWidth = 36;
constexpr int kBestDigitHeight = 54;
constexpr char kTipsImage[] = "img/tips_bg.png";
constexpr char kInfoBarImage[] = "img/game_songinfo_bg.png";
constexpr char kSongIconFrame[] = "song_info/song_icon.png";
constexpr char kRecordIconFrame[] = "song_info/record_icon.png";
constexpr char kCrownFrame[] = "crown_l.png";
constexpr char kBackFrame[] = "back_light.png";
constexpr char kProgressBarImage[] = "ProgressBar.png";
constexpr char kProgressBgImage[] = "ProgressBar2.png";
constexpr char kCountDownFormat[] = "ready/count_down_%d.png";

// The format must take exactly one int. The result is cut to 63 characters, which is ample for the
// short paths and numbers used here; index 2 with the background format gives "img/game_bg_2.jpg".
std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Both scales are absolute, so a pulse started during another one does not add up, and the node
// ends at scale 1. Use it only on nodes whose resting scale is 1. A new action is made for each
// call, since a running action belongs to one node.
engine::FiniteTimeAction* pulse() {
    return engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                    engine::ScaleTo::create(kPulseSeconds, 1.f));
}

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

}  // namespace

GameScene::GameScene() = default;

GameScene::~GameScene() = default;

// Null when no song is loaded or the manager has no record for it. Callers test the result and do
// without the song bar, the revive offer or the result screen.
SongRecordModel* GameScene::currentSongRecord() {
    // A missing song has no id to look up.
    SongModel* song = SongManager::getInstance()->getSong();
    if (!song) return nullptr;
    return SongRecordManager::getInstance()->getRecord(song->getID());
}

// ---- building ----

void GameScene::onEnter() {
    GameData::getInstance()->setBannterAdsVisible(false);
    CSceneEx::onEnter();
    // An endless run is registered under the current song before initView() looks up that song's
    // record.
    if (gameMode == EGAME_MODE_ENDLESS) {
        const int id = SongManager::getInstance()->getCurSongID();
        SongRecordManager::getInstance()->startGamePlay(id);
        SongRecordManager::getInstance()->saveIsPlayStarted(id, true);
    }
    initView();
}

void GameScene::onExit() {
    // A video outcome that arrives after the scene left must reach no one.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    // This also breaks off the endless countdown, whose steps are actions of the scene that call
    // back into it.
    engine::stopActionsAndTimers(this);
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CAdsDelegate::getInstance()->cleanRewardedCallbacks();
    CSceneEx::onExit();
}

// Later handlers test the members set here for null, because a missing image leaves its part out
// while the rest of the screen is still built. The missing field is the exception: it ends the
// building at once, with just the background in place.
void GameScene::initView() {
    using namespace engine;
    const Size win = winSize();
    ThemeManager* themes = ThemeManager::getInstance();

    background = zox_CreateSprite(formatted(kBackgroundFormat, themes->getThemeBgIndex()));
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, kBackgroundZ);

    blocksLayer = BlocksLayer::create(static_cast<int>(win.width), static_cast<int>(win.height),
                                      kFieldColumns, kFieldRows);
    if (!blocksLayer) {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame,
                      "GameScene: no tile field for a %.0fx%.0f window", win.width, win.height);
        return;
    }
    // The handlers are attached before the field can be started, so its first report is not lost.
    // They hold a plain pointer to the scene, which is the parent of the field.
    blocksLayer->setScoredCallback(
        [this](BlocksLayer* field, int total) { onScoreIncreasing(field, total); });
    blocksLayer->setGameOverCallback(
        [this](BlocksLayer* field, bool success) { onGameOver(field, success); });
    blocksLayer->setGameStartCallback([this](BlocksLayer* field) { onGameStart(field); });
    blocksLayer->setGameProgressCallback([this](BlocksLayer* field) { onGameProgress(field); });
    blocksLayer->setGameMode(gameMode);

    // Crowns belong to song mode and the countdown to endless mode. In song mode nothing here
    // starts the field; the scene learns of the start through onGameStart().
    if (gameMode == EGAME_MODE_SONG) {
        crownsView =
            CrownsView::create(SpriteFrameCache::getInstance().getSpriteFrameByName(kCrownFrame), nullptr, 0);
        if (crownsView) {
            crownsView->setPosition(win.width / 2, kCrownsY * win.height);
            addChild(crownsView, kCrownsZ);
        } else {
            engine::logAt(engine::LogLevel::Warning, logtag::kGame, "GameScene: no crown frame %s",
                          kCrownFrame);
        }
    } else if (gameMode == EGAME_MODE_ENDLESS) {
        runAction(Sequence::create(DelayTime::create(kCountDownDelay),
                                   CallFunc::create([this] { startCountDown(this); })));
    }

    addChild(blocksLayer, kFieldZ);

    if (ThemeModel* theme = themes->getTheme()) themes->setParticleSystemQuad(theme->getType(), this);

    // The picture is a strip of cells, 54 by 68, beginning with the character '0', so the label
    // can show plain digits but not a sign or a space.
    scoreLabel = CharMapLabel::create("0", kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, '0');
    if (scoreLabel) {
        scoreLabel->setColor(Color3B::white());
        scoreLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        scoreLabel->setPosition(win.width / 2, kScoreY * win.height);
        addChild(scoreLabel, kScoreZ);
    } else {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame, "GameScene: no score digits %s",
                      kScoreDigits);
    }

    tipsSprite = zox_CreateSprite(kTipsImage);
    tipsSprite->setPosition(win.width / 2, kTipsY * win.height);
    addChild(tipsSprite, kTipsZ);

    addSongInfoBar();

    backButton = MySprite::createWithSpriteFrameName(
        kBackFrame, [this](Ref*) { onkeyBack(); }, CLICK_EFFECT_SHRINK);
    if (backButton) {
        backButton->setName(kBackButtonName);
        backButton->setTouchAreaSizeScale(kBackTouchScale);
        backButton->setPosition(kBackButtonX, kScoreY * win.height);
        // Each click leads to a popScene(), so a second one could take away the screen below as
        // well.
        backButton->setIsOnlyOnceClick(true);
        addChild(backButton, kBackButtonZ);
    } else {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame, "GameScene: no back button frame %s",
                      kBackFrame);
    }

    // The other modes end here, without a progress bar or a theme strip.
    if (gameMode != EGAME_MODE_SONG) return;
    progressBar = zoxUIProgressBar::create(kProgressBarImage, kProgressBgImage);
    if (progressBar) {
        progressBar->setPercentage(0.f);
        progressBar->setProgressColor(kProgressColour);
        const Size bar = progressBar->getContentSize();
        // Stretches the bar to the window's width only: a bar 540 wide in a window 1080 wide gets
        // a horizontal scale of 2 and keeps its height. The test avoids a division by zero for an
        // empty picture.
        if (bar.width > 0.f) progressBar->setScaleX(win.width / bar.width);
        progressBar->setPosition(win.width / 2, win.height - bar.height / 2);
        addChild(progressBar, kProgressZ);
    }
    // The strip is a child of the song bar and leaves with it, so there is no theme choice once
    // the run has started. Without a song bar there is no strip either.
    if (songInfoBar) {
        themeSlider = ThemeSelectSlider::create();
        if (themeSlider) {
            themeSlider->setBgVisible(false);
            themeSlider->setPositionY(0.f);
            themeSlider->setOnThemeSliderCallback([this](THEME_TYPE type) { onThemeSelect(type); });
            songInfoBar->addChild(themeSlider, kThemeStripZ);
        }
    }
}

void GameScene::addSongInfoBar() {
    using namespace engine;
    // Song 0 is a real song, so the current id alone cannot tell that no song is loaded.
    SongRecordModel* record = currentSongRecord();
    if (!record) return;
    // Stored before the bar is created, because the crowns and the progress are worked out from
    // these two maxima even when the bar's picture is missing.
    songMaxScore = record->getMaxScore();
    songMaxTiles = record->getMaxTiles();

    const float w = winSize().width;
    const float u = GameData::getInstance()->getBlockUnitHeight();
    // The cap rectangle leaves a border of one point on each side, so only the inside of the
    // picture is stretched.
    songInfoBar = NineSliceSprite::create(kInfoBarImage, Rect(0, 0, w, u), Rect(1, 1, w - 2, u - 2));
    if (!songInfoBar) {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame, "GameScene: no song bar image %s",
                      kInfoBarImage);
        return;
    }
    songInfoBar->setName(kSongInfoName);
    songInfoBar->setContentSize(Size(w, u));
    songInfoBar->setColor(Color3B::white());
    songInfoBar->setOpacity(kInfoBarOpacity);
    songInfoBar->setAnchorPoint(Vec2(0, 0));
    songInfoBar->setPosition(0, 0);
    addChild(songInfoBar, kInfoBarZ);

    // Children are placed by fractions of the bar: with a width of 1080 the icons are centred at
    // about 69 and the texts begin at about 141.
    const Size bar = songInfoBar->getContentSize();
    Sprite* songIcon = zox_CreateSprite(kSongIconFrame);
    songIcon->setPosition(kInfoIconX * bar.width, kInfoTitleY * bar.height);
    songInfoBar->addChild(songIcon);
    if (Label* title = Label::createWithTTF(
            record->getTitle(), MultiLanguageManager::getInstance()->getLanguageFont(), kTitleFontSize)) {
        title->setColor(kTitleColour);
        title->setAnchorPoint(Vec2(0, 0.5f));
        title->setPosition(kInfoTextX * bar.width, kInfoTitleY * bar.height);
        songInfoBar->addChild(title);
    }
    Sprite* recordIcon = zox_CreateSprite(kRecordIconFrame);
    recordIcon->setPosition(kInfoIconX * bar.width, kInfoBestY * bar.height);
    songInfoBar->addChild(recordIcon);
    addBestScore(songInfoBar);

    if (SongKeyboardManager::getInstance()->isKeyboardModeSupport()) {
        // The guide stands directly on top of the bar but is a child of the scene, so hiding the
        // bar does not remove it.
        if (Node* tips = SongKeyboardManager::getInstance()->getKeyboardGuideInfo()) {
            tips->setPosition(0, u);
            tips->setName(kKeyboardTipsName);
            addChild(tips, kKeyboardTipsZ);
        }
    }
}

// The best score comes from the song's record in song mode and from the endless challenge in
// endless mode. With no record, or in another mode, the bar gets no number at all rather than a 0.
void GameScene::addBestScore(engine::Node* bar) {
    using namespace engine;
    int best = 0;
    if (gameMode == EGAME_MODE_SONG) {
        SongRecordModel* record =
            SongRecordManager::getInstance()->getRecord(SongManager::getInstance()->getCurSongID());
        if (!record) return;
        best = record->getBestScore();
    } else if (gameMode == EGAME_MODE_ENDLESS) {
        ChallengeModel* endless = ChallengesManager::getInstance()->getRecord(GM_Endless);
        if (!endless) return;
        best = endless->getBestScore();
    } else {
        return;
    }
    CharMapLabel* label =
        CharMapLabel::create(formatted("%d", best), kBestDigits, kBestDigitWidth, kBestDigitHeight, '0');
    if (!label) {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame, "GameScene: no best score digits %s",
                      kBestDigits);
        return;
    }
    const Size size = bar->getContentSize();
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(kInfoTextX * size.width, kInfoBestY * size.height);
    bar->addChild(label);
}

// Can be called repeatedly: the end of the countdown and the field's start report both call it,
// and the second call finds the pointer already cleared. Clearing it at once, while the fade still
// runs, keeps later code from touching a node about to be removed.
void GameScene::hideSongInfoBar() {
    if (!songInfoBar) return;
    songInfoBar->runAction(
        engine::Sequence::create(engine::FadeOut::create(kInfoBarFadeSeconds), engine::RemoveSelf::create()));
    // Both leave the tree with the fade's end.
    songInfoBar = nullptr;
    themeSlider = nullptr;
}

// ---- the run ----

void GameScene::onScoreIncreasing(BlocksLayer*, int total) {
    // The total is the whole score so far, not the points just gained, so it replaces the stored
    // score. The revive decisions and the result screen use that stored value.
    if (scoreLabel) {
        scoreLabel->setString(formatted("%d", total));
        scoreLabel->runAction(pulse());
    }
    score = total;
    if (gameMode != EGAME_MODE_SONG || songMaxScore < 1) return;
    // A revived run can score past the song's maximum; three crowns is the most there is.
    int crowns = static_cast<int>(3LL * total / songMaxScore);
    if (crowns > kMaxCrowns) crowns = kMaxCrowns;
    if (crowns <= crownsShown) return;
    // The count only rises, so a crown is announced once. It is stored before the view is tested
    // because the result screen needs it even when there is no crown view.
    crownsShown = crowns;
    if (!crownsView) return;
    crownsView->updateCrownView(crowns);
    // A crown earned while the last one shows starts its own showing.
    crownsView->stopAllActions();
    crownsView->runAction(engine::Sequence::create(engine::FadeIn::create(kCrownsFadeInSeconds),
                                                   engine::DelayTime::create(kCrownsHoldSeconds),
                                                   engine::FadeOut::create(kCrownsFadeOutSeconds)));
}

void GameScene::onGameProgress(BlocksLayer* field) {
    // The test for a maximum below 1 also prevents a division by zero. With 600 tiles in the song,
    // 150 played tiles give 25 percent.
    if (gameMode != EGAME_MODE_SONG || songMaxTiles < 1 || !progressBar || !field) return;
    progressBar->setPercentage(static_cast<float>(field->getCurPlayedBlockCount()) * 100.f /
                               static_cast<float>(songMaxTiles));
}

void GameScene::onGameStart(BlocksLayer* field) {
    hideSongInfoBar();
    // Nothing shows the button again, so it stays hidden for the rest of the run, revives
    // included.
    if (backButton) backButton->setVisible(false);
    // The resume tile after a revive starts the field again but not this.
    if (field) field->setGameStartCallback(nullptr);
}

// One call is one step of the countdown: it shows a picture and schedules the next call, until the
// index runs past the last picture and the field is started. The node argument is not used.
void GameScene::startCountDown(engine::Node*) {
    using namespace engine;
    if (countDownIndex < kCountDownPictures) {
        const std::string frame = formatted(kCountDownFormat, countDownIndex);
        // The sprite is made once and then only changes its frame. If a frame cannot be found, the
        // previous picture stays and the countdown keeps its pace.
        if (!countDownSprite) {
            countDownSprite = zox_CreateSprite(frame);
            const Size win = winSize();
            countDownSprite->setPosition(win.width / 2, win.height / 2);
            addChild(countDownSprite, kCountDownZ);
        } else if (SpriteFrame* picture = zox_GetSpriteFrame(frame)) {
            countDownSprite->setSpriteFrame(picture);
        }
        countDownSprite->runAction(pulse());
        countDownIndex += 1;
        runAction(Sequence::create(DelayTime::create(kCountDownStep),
                                   CallFunc::create([this] { startCountDown(this); })));
        return;
    }
    if (countDownSprite) {
        countDownSprite->removeFromParent();
        countDownSprite = nullptr;
    }
    // The picture is gone before the field starts, so it does not cover the first tiles.
    if (blocksLayer) blocksLayer->startGame(0);
    hideSongInfoBar();
}

void GameScene::onThemeSelect(THEME_TYPE type) {
    using namespace engine;
    ThemeManager* themes = ThemeManager::getInstance();
    // The new type is stored before the background index is read and before the field changes its
    // look, since both are meant to follow the theme just chosen.
    themes->setParticleSystemQuad(type, this);
    themes->setCurrentThemeType(type);
    if (background) {
        // The new picture is cut to the size of the present one, so the scale set in initView()
        // still fits. The backgrounds therefore need equal dimensions.
        const Size size = background->getContentSize();
        const std::string file = formatted(kBackgroundFormat, themes->getThemeBgIndex());
        if (SpriteFrame* frame = SpriteFrame::create(file, Rect(0, 0, size.width, size.height))) {
            background->setSpriteFrame(frame);
        } else {
            engine::logAt(engine::LogLevel::Warning, logtag::kGame, "GameScene: no background %s",
                          file.c_str());
        }
    }
    if (blocksLayer) blocksLayer->changeTheme();
}

// ---- failure and revive ----

void GameScene::onGameOver(BlocksLayer*, bool success) {
    // Only a failed song run can be revived; a completed song and any other mode go straight to
    // the end.
    if (gameMode != EGAME_MODE_SONG || success) {
        gameOver();
        return;
    }
    // A failure reported while an offer is open is ignored; otherwise a second dialog would be
    // stacked on the first.
    if (getChildByName(GameReliveDialog::kName)) return;
    // No offer without a record, after the last permitted revive, or for a run that scored
    // nothing.
    if (!currentSongRecord() || relivedTimes >= kMaxRevives || score <= 0) {
        gameOver();
        return;
    }
    GameData* data = GameData::getInstance();
    // The price depends on the revives already used. That count does not change while the offer is
    // open, so the price tested here is also the one charged later. A player who cannot pay it is
    // offered the video alone.
    const int price = data->getCoin(relivedTimes);
    const GAME_RELIVE_TYPE offer = data->hasEnoughGoldsForRelive(price) ? RELIVE_VIDEO_OR_GOLD : RELIVE_VIDEO;
    GameReliveDialog* dialog = GameReliveDialog::create(offer, false, 0, relivedTimes);
    if (!dialog) {
        gameOver();
        return;
    }
    dialog->setConfirmCallback([this](engine::Ref* sender) {
        GameReliveDialogCallback(sender, analytics::revivalCoin(analytics::kSongGameWord), "");
    });
    dialog->setDismissCallback([this](engine::Ref* sender) { onReviveDeclined(sender); });
    dialog->setName(GameReliveDialog::kName);
    // Letting the time run out ends the run directly, whereas the close button may still lead to a
    // second offer.
    dialog->setDismissCallbackTiming([this](engine::Ref*) { gameOver(); });
    addChild(dialog, GameReliveDialog::kSongGameZOrder);
}

// Serves both offers; they differ only in the event they pass, which is tracked for a gold payment
// alone. The last argument is not used.
void GameScene::GameReliveDialogCallback(engine::Ref* sender, const std::string& event, const std::string&) {
    auto* dialog = dynamic_cast<GameReliveDialog*>(sender);
    if (!dialog) return;
    GameData* data = GameData::getInstance();
    switch (dialog->getReliveType()) {
        case RELIVE_GOLD:
            FirebaseAnalyticsService::getInstance()->trackEvent(event);
            // The price must be taken before the run resumes, because onDelayGameResume() raises
            // the revive count and getCoin() would then be asked for the next revive's price.
            data->setGoldNum(data->getGoldNum() - data->getCoin(relivedTimes));
            onDelayGameResume(0);
            break;
        case RELIVE_VIDEO:
            // The dialog stays on the scene while the video plays. The first callback, for a
            // watched video, resumes the run and removes the dialog; the second, for an unwatched
            // one, gives the player another chance to answer.
            VideoAdsHandler::getInstance()->showVideo(
                [this](engine::Ref*) {
                    GameData::getInstance()->setIsShowFullGameOver(true);
                    onDelayGameResume(0);
                },
                [this](engine::Ref*) {
                    // No interstitial right after a video the player did not watch.
                    GameData::getInstance()->setIsShowFullGameOver(false);
                    // Looked up by name when the outcome arrives, not captured beforehand, since
                    // the dialog may have gone by then. With no dialog left to answer, the run
                    // ends.
                    if (auto* offer =
                            dynamic_cast<GameReliveDialog*>(getChildByName(GameReliveDialog::kName))) {
                        offer->starCountingDown();
                    } else {
                        gameOver();
                    }
                },
                "");
            break;
        // The remaining values describe offers, not answers, so they change nothing.
        default:
            break;
    }
}

// Common end of a gold payment and a watched video. The dialog is removed before the field
// resumes; if it stayed, onGameOver() would ignore the next failure. The float argument is not
// used.
void GameScene::onDelayGameResume(float) {
    relivedTimes += 1;
    removeChildByName(GameReliveDialog::kName);
    if (blocksLayer) blocksLayer->reliveGame();
}

// Decides whether closing the first offer deserves a second question. With a best of 100, a score
// of 60 is 40 short, less than half the best, so it asks again; a score of 40 is 60 short and ends
// the run; a score of 120 asks again and passes 120 as the new record. Equalling the best also
// asks again, with 0.
void GameScene::onReviveDeclined(engine::Ref* dialog) {
    if (score < kDoubleCheckMinScore) {
        gameOver();
        return;
    }
    SongRecordModel* record = currentSongRecord();
    if (!record) {
        gameOver();
        return;
    }
    const int best = record->getBestScore();
    const int distance = best - score;
    if (distance >= 0 && distance < best / 2) {
        againDetermine(dialog, 0);
    } else if (best >= score) {
        gameOver();
    } else {
        againDetermine(dialog, score);
    }
}

// Replaces the first dialog with the second and carries over its offer type. If there was no first
// dialog, the video alone is offered.
void GameScene::againDetermine(engine::Ref* sender, int refreshRecord) {
    auto* first = dynamic_cast<GameReliveDialog*>(sender);
    // Kept until it has been taken off the scene below.
    engine::RefPtr<GameReliveDialog> keep(first);
    const GAME_RELIVE_TYPE offer = first ? first->getReliveType() : RELIVE_VIDEO;
    // The second offer has no countdown, so it gets no timing callback. Declining it ends the run
    // without another question.
    GameReliveDialog* second = GameReliveDialog::create(offer, true, refreshRecord, relivedTimes);
    if (second) {
        second->setConfirmCallback([this](engine::Ref* dialog) {
            GameReliveDialogCallback(dialog, analytics::revivalCoinDoubleCheck(analytics::kSongGameWord), "");
        });
        second->setDismissCallback([this](engine::Ref*) { gameOver(); });
        second->setName(GameReliveDialog::kName);
        addChild(second, GameReliveDialog::kSongGameZOrder);
    }
    // Both dialogs bear the same name at this moment, so the first is removed through its pointer;
    // a removal by name could hit the wrong one.
    if (first) first->removeFromParent();
    if (!second) gameOver();
}

// ---- game over ----

void GameScene::gameOver() {
    // Several paths can end the same run, such as a declined offer, an expired countdown or an
    // unwatched video. The flag keeps the run from being recorded and the result from being shown
    // twice.
    if (gameOverDone) return;
    gameOverDone = true;
    SongRecordManager::getInstance()->finishGamePlay(score);
    // Kept in a member because the result screen may be opened much later, from the callback of an
    // interstitial.
    songRecord = currentSongRecord();
    if (!songRecord) {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame,
                      "GameScene: the current song has no record; the run ends without a result screen");
        return;
    }
    if (gameMode == EGAME_MODE_SONG) {
        showGameOverFull();
    } else {
        GameData::getInstance()->showChallengeGameOverFull(score, 0.f, false);
    }
}

// Counts finished song runs and puts an interstitial before the result when one is due. With an ad
// number of 3 and the banner started, the second run requests the ad and the third shows it.
// Whichever branch is taken, onGameOverFull() follows once: from the ad's callback if the ad
// started, otherwise at the end of this method.
void GameScene::showGameOverFull() {
    if (!songRecord) return;
    GameData* data = GameData::getInstance();
    const int n = data->getGameOverTimes() + 1;
    data->setGameOverTimes(n);
    if (n >= data->getAdNum() && data->getIsShowFullGameOver()) {
        if (data->getIsAdsBannerStarted()) {
            // The scene waits for the interstitial; the handler keeps it until then.
            engine::RefPtr<GameScene> self(this);
            const bool started = data->showInterstitialAd(false, [self] {
                GameData::getInstance()->setGameOverTimes(0);
                self->onGameOverFull(CPlatformDelegate::getInstance()->getIsClickCloseFinish());
            });
            // The result now depends on the callback, so this must return; going on would open the
            // result screen under the ad and again after it.
            if (started) {
                data->setIsShowFullGameOver(true);
                return;
            }
            // The ad was due but did not start: the count begins anew, another ad is requested and
            // the player gets the result without waiting.
            data->setGameOverTimes(0);
            data->requestInterstitialAd();
        } else {
            // The first run to get here only starts the banner. The count is not reset, so an ad
            // already due remains due for the next run.
            data->setIsAdsBannerStarted(true);
            CPlatformDelegate::getInstance()->startLoadBannerAd();
        }
    } else if (data->getIsAdsBannerStarted()) {
        if (n >= data->getAdNum() - 1) data->requestInterstitialAd();
    } else {
        data->setIsAdsBannerStarted(true);
        CPlatformDelegate::getInstance()->startLoadBannerAd();
    }
    onGameOverFull(false);
    // An unwatched video holds back the interstitial for this one result; from the next run on it
    // is allowed again.
    data->setIsShowFullGameOver(true);
}

void GameScene::onGameOverFull(bool clickClosed) {
    if (!songRecord) return;
    auto* result = engine::createBy<GameOverScene>([](GameOverScene* scene) { return scene->init(); });
    if (!result) return;
    // The values are set before the push, so they are in place when the result scene enters the
    // stage.
    result->setCrownNum(crownsShown);
    result->setScore(score);
    result->setFullAdsShow(clickClosed);
    result->setRecord(songRecord);
    engine::Director* director = engine::Director::getInstance();
    // The game is popped first, so the result takes its place on the stack and leaving the result
    // leads to the screen below the game.
    director->popScene();
    director->pushScene(result);
}

// ---- leaving and keys ----

void GameScene::onkeyBack() {
    SongManager::getInstance()->playClickEffect();
    // The pop is handed to the ads handler as a callback. It captures nothing from the scene, so
    // it does not depend on the scene still existing when it runs.
    FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
}

void GameScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key does nothing here: only the on-screen button leaves.
    if (key == engine::KeyCode::Back) return;
    SongKeyboardManager* keys = SongKeyboardManager::getInstance();
    if (!keys->isKeyboardModeSupport() || !blocksLayer) return;
    // A negative column means that the key belongs to no column and is ignored. onKeyPressed()
    // uses the same mapping, so a press and its release reach the same column.
    const int col = keys->getBlockColIndex(static_cast<int>(key));
    if (col >= 0) blocksLayer->releaseKeyOnCol(col);
}

void GameScene::onKeyPressed(engine::KeyCode key, engine::Event*) {
    SongKeyboardManager* keys = SongKeyboardManager::getInstance();
    if (!keys->isKeyboardModeSupport() || !blocksLayer) return;
    const int col = keys->getBlockColIndex(static_cast<int>(key));
    if (col >= 0) blocksLayer->pressKeyOnCol(col);
}
