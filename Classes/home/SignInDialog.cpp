#include "home/SignInDialog.h"

#include <string>

#include "GameData.h"
#include "MultiLangLabelTTF.h"
#include "MultiLanguageManager.h"
#include "OverlayNames.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/Label.h"
#include "gui/zoxFunctions.h"
#include "home/HomeScene.h"
#include "home/SignInManager.h"
#include "platform/dialogs/RateUsDialog.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"
#include "song/SongRecordModel.h"

namespace {

constexpr const char* kBoard = "signin/bg.png";
constexpr const char* kBoardTop = "signin/bgtop.png";
constexpr const char* kClose = "signin/guanbi.png";
constexpr const char* kCell = "signin/wpbg.png";
constexpr const char* kCellClaimed = "signin/wpbg1.png";
constexpr const char* kDay = "signin/day.png";
constexpr const char* kDayDigits = "signin/daynum.png";
constexpr const char* kCoin = "signin/jinbi.png";
constexpr const char* kCoinClaimed = "signin/jinbi1.png";
constexpr const char* kSong = "signin/song.png";
constexpr const char* kSongClaimed = "signin/song1.png";
constexpr const char* kSongAndCoin = "signin/songmoney.png";
constexpr const char* kGoldDigits = "signin/jinbinum.png";
constexpr const char* kGoldDigitsClaimed = "signin/jinbinum1.png";
constexpr const char* kCheck = "signin/lingqu1.png";
constexpr const char* kLight = "signin/light.png";
constexpr const char* kBanner = "signin/getsong.png";
constexpr const char* kRewardSound = "audio/bonus_diamond.mp3";

constexpr float kBoardY = 0.327f;  // of the panel
constexpr float kBoardTopRise = 334;
constexpr float kCloseX = 273;
constexpr float kCloseY = 10;
constexpr float kTitleSize = 45;
const engine::Color3B kTitleColor(241, 87, 99);
// Cell centres from the board's centre, the first row of four above the row of three.
const engine::Vec2 kCellOffsets[SignInManager::kSteps] = {{-234, 130}, {-78, 130}, {78, 130}, {234, 130},
                                                          {-156, -90}, {0, -90},   {156, -90}};
const engine::Vec2 kDayOffset(-15, 58);
const engine::Vec2 kDayNumberOffset(23, 58);
const engine::Vec2 kGoldOffset(0, -50);
const engine::Vec2 kCheckOffset(41, -53);
constexpr float kSongOnlyDrop = 15;
constexpr float kLightSpeed = 30;  // degrees per second

constexpr int kBackLayerZ = 102;
constexpr int kBackLayerWaiting = 1;
constexpr int kBackLayerReady = 2;
constexpr float kPopHeight = 150;
constexpr float kPopShift = 110;
constexpr float kPairShift = 50;
constexpr float kSongTitleSize = 36;
constexpr float kGoldScale = 1.6f;
constexpr int kRateAfterClaims = 2;

engine::CharMapLabel* digits(int value, const char* image) {
    engine::SpriteFrame* frame = zox_GetSpriteFrame(image);
    if (!frame) return nullptr;
    const engine::Size size = frame->getOriginalSize();
    return engine::CharMapLabel::createWithName(
        std::to_string(value), image, static_cast<int>(size.width / 10), static_cast<int>(size.height), '0');
}

// Jumps in place while growing, then slides to the left.
engine::FiniteTimeAction* pop() {
    using namespace engine;
    return Sequence::create(
        Spawn::create(JumpBy::create(0.5f, Vec2(0, 0), kPopHeight, 1), ScaleTo::create(0.5f, 1.3f)),
        MoveBy::create(0.25f, Vec2(-kPopShift, 0)));
}

engine::ActionInterval* bannerOpen() {
    using namespace engine;
    return Sequence::create(ScaleTo::create(0.25f, 1.2f, 1), ScaleTo::create(0.05f, 1, 1));
}

}  // namespace

void SignInDialog::onEnter() {
    BaseDialog::onEnter();
    initView();
}

void SignInDialog::onCancelClick(engine::Ref* sender) {
    BaseDialog::onCancelClick(sender);
}

void SignInDialog::onConfirmClick(engine::Ref* sender) {
    BaseDialog::onConfirmClick(sender);
}

void SignInDialog::initView() {
    using namespace engine;
    const int step = SignInManager::getInstance()->getSignInDay() % SignInManager::kSteps;
    const int songsGiven = SignInManager::getInstance()->getSignInSong();
    if (closeBtn_) closeBtn_->setVisible(false);
    if (bg_) bg_->setOpacity(0);

    const Size win = Director::getInstance()->getWinSize();
    const Size panel = bg_ ? bg_->getContentSize() : win;
    Sprite* board = zox_CreateSprite(kBoard);
    board->setName(kBoardName);
    board->setPosition(panel.width * 0.5f, panel.height * kBoardY);
    if (bg_) {
        bg_->addChild(board);
    } else {
        addChild(board);
    }
    const Size boardSize = board->getContentSize();

    Sprite* top = zox_CreateSprite(kBoardTop);
    top->setPosition(boardSize.width * 0.5f, boardSize.height * 0.5f + kBoardTopRise);
    board->addChild(top);
    const Size topSize = top->getContentSize();
    closeButton_ = zox_CreateMySprite(
        kClose, [this](Ref*) { onSignInExit(); }, CLICK_EFFECT_GRAY);
    if (closeButton_) {
        closeButton_->setPosition(topSize.width * 0.5f + kCloseX, topSize.height * 0.5f + kCloseY);
        top->addChild(closeButton_);
    }
    if (MultiLangLabelTTF* title = MultiLangLabelTTF::create("home_sign_reward", kTitleSize, kTitleColor)) {
        zox_ToNodeCenter(title, top);
        top->addChild(title);
    }

    const Vec2 centre(boardSize.width / 2, boardSize.height / 2);
    for (int k = 0; k < SignInManager::kSteps; ++k) {
        const bool claimed = k < step;
        MySprite* cell = zox_CreateMySprite(
            claimed ? kCellClaimed : kCell,
            [this](Ref* sender) { onSignIn(dynamic_cast<MySprite*>(sender)); }, CLICK_EFFECT_GRAY);
        cells_[k] = cell;
        if (!cell) continue;
        cell->setPosition(centre + kCellOffsets[k]);
        board->addChild(cell);
        const Size cellSize = cell->getContentSize();
        const Vec2 middle(cellSize.width / 2, cellSize.height / 2);

        Sprite* day = zox_CreateSprite(kDay);
        day->setPosition(middle + kDayOffset);
        cell->addChild(day);
        if (CharMapLabel* number = digits(k + 1, kDayDigits)) {
            number->setAnchorPoint(Vec2(0.5f, 0.5f));
            number->setPosition(middle + kDayNumberOffset);
            cell->addChild(number);
        }

        // Songs are given through this claim's count: a song step shows a song while songs remain.
        const bool song = SignInManager::stepGivesSong(k, songsGiven);
        const int gold = SignInManager::stepGold(k, songsGiven);
        const bool pair = song && gold > 0;
        const char* image = pair   ? kSongAndCoin
                            : song ? (claimed ? kSongClaimed : kSong)
                                   : (claimed ? kCoinClaimed : kCoin);
        Sprite* reward = zox_CreateSprite(image);
        reward->setPosition(middle);
        if (pair) reward->setName(kIconName);
        cell->addChild(reward, 1);
        if (gold > 0) {
            if (CharMapLabel* amount = digits(gold, claimed ? kGoldDigitsClaimed : kGoldDigits)) {
                amount->setAnchorPoint(Vec2(0.5f, 0.5f));
                amount->setPosition(middle + kGoldOffset);
                cell->addChild(amount);
            }
        } else {
            reward->setPositionY(reward->getPositionY() - kSongOnlyDrop);
        }

        if (claimed) {
            Sprite* check = zox_CreateSprite(kCheck);
            check->setPosition(middle + kCheckOffset);
            cell->addChild(check);
            cell->setEnabled(false);
        } else if (k > step) {
            cell->setEnabled(false);
        } else {
            cell->setName(kTodayName);
            cell->setTag(gold);
            Sprite* light = zox_CreateSprite(kLight);
            light->setName(kLightName);
            light->setPosition(reward->getPosition());
            light->runAction(RepeatForever::create(RotateBy::create(1.f, kLightSpeed)));
            cell->addChild(light);
            reward->setTag(kRewardTag);
            reward->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(1.f), ScaleTo::create(0.2f, 1, 0.8f),
                Spawn::create(ScaleTo::create(0.2f, 1, 1.2f), MoveBy::create(0.2f, Vec2(0, 10))),
                Spawn::create(ScaleTo::create(0.2f, 1, 1), MoveBy::create(0.2f, Vec2(0, -10))),
                MoveBy::create(0.1f, Vec2(0, 5)), MoveBy::create(0.1f, Vec2(0, -5)))));
        }
    }
}

engine::Sprite* SignInDialog::addBanner(const engine::Vec2& position, float delay, const char* name) {
    using namespace engine;
    Sprite* banner = zox_CreateSprite(kBanner);
    banner->setName(name);
    banner->setPosition(position);
    banner->setScale(0);
    addChild(banner, 0);
    banner->runAction(Sequence::create(DelayTime::create(delay), bannerOpen()));
    return banner;
}

std::string SignInDialog::giveNextSong() {
    SignInManager* manager = SignInManager::getInstance();
    const int n = manager->getSignInSong() + 1;
    manager->setSignInSong(n);
    const int id = SignInManager::songIdFor(n);
    SongRecordManager* records = SongRecordManager::getInstance();
    records->saveUnlock(id, true);
    SongRecordModel* record = records->getRecord(id);
    return record ? record->getTitle() : std::string();
}

void SignInDialog::onSignIn(MySprite* cell) {
    using namespace engine;
    if (!cell || claimedNow) return;
    claimedNow = true;
    if (bg_) bg_->setVisible(false);
    cell->setEnabled(false);

    const Size win = Director::getInstance()->getWinSize();
    LayerColor* back = LayerColor::create(Color4B(0, 0, 0, 0), win.width, win.height);
    if (back) {
        back->setName(kBackLayerName);
        back->setTag(kBackLayerWaiting);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        listener->onTouchEnded = [this, back](Touch*, Event*) {
            if (back->getTag() != kBackLayerReady) return;
            back->setVisible(false);
            onSignInExit();
        };
        back->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, back);
        addChild(back, kBackLayerZ);
        back->runAction(Sequence::create(DelayTime::create(kTapCloseDelay),
                                         CallFunc::create([back] { back->setTag(kBackLayerReady); })));
    }
    runAction(
        Sequence::create(DelayTime::create(kAutoCloseDelay), CallFunc::create([this] { onSignInExit(); })));

    SignInManager* manager = SignInManager::getInstance();
    manager->signIn();
    manager->setSignInDay(manager->getSignInDay() + 1);

    const int gold = cell->getTag();
    const Vec2 centre(win.width / 2, win.height / 2);
    const std::string& font = MultiLanguageManager::getInstance()->getLanguageFont();
    auto addTitle = [&](Sprite* banner, const std::string& title) {
        if (title.empty()) return;
        if (Label* label = Label::createWithTTF(title, font, kSongTitleSize)) {
            const Size size = banner->getContentSize();
            label->setAnchorPoint(Vec2(0, 0.5f));
            label->setPosition(size.width * 0.5f - 50, size.height * 0.5f);
            banner->addChild(label);
        }
    };
    if (gold > 0) {
        Sprite* coin = zox_CreateSprite(kCoin);
        coin->setPosition(centre);
        coin->setScale(0);
        addChild(coin, 1);
        coin->runAction(pop());
        Sprite* banner = addBanner(centre, 0.5f, kBannerName);
        if (CharMapLabel* amount = digits(gold, kGoldDigitsClaimed)) {
            amount->setAnchorPoint(Vec2(0, 0.5f));
            amount->setScale(kGoldScale);
            zox_ToNodeCenter(amount, banner);
            banner->addChild(amount);
        }
        SongManager::getInstance()->playEffect(kRewardSound);
        if (cell->getChildByName(kIconName)) {
            const std::string title = giveNextSong();
            coin->setPositionY(coin->getPositionY() + kPairShift);
            banner->setPositionY(banner->getPositionY() + kPairShift);
            Sprite* song = zox_CreateSprite(kSong);
            song->setPosition(centre.x, centre.y - kPairShift);
            song->setScale(0);
            addChild(song, 1);
            song->runAction(Sequence::create(DelayTime::create(1.f), pop()));
            Sprite* songBanner = zox_CreateSprite(kBanner);
            songBanner->setName(kSongBannerName);
            songBanner->setPosition(centre.x, centre.y - kPairShift);
            songBanner->setScale(0);
            addChild(songBanner, 0);
            songBanner->runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([] {
                                                       SongManager::getInstance()->playEffect(kRewardSound);
                                                   }),
                                                   bannerOpen()));
            addTitle(songBanner, title);
        }
        GameData* data = GameData::getInstance();
        data->setGoldNum(data->getGoldNum() + gold);
        if (auto* home = dynamic_cast<HomeScene*>(getParent())) home->onGoldAdded(gold, false);
    } else {
        SongManager::getInstance()->playEffect(kRewardSound);
        const std::string title = giveNextSong();
        Sprite* song = zox_CreateSprite(kSong);
        song->setPosition(centre);
        song->setScale(0);
        addChild(song, 1);
        song->runAction(pop());
        addTitle(addBanner(centre, 0.5f, kSongBannerName), title);
    }
}

void SignInDialog::onSignInExit() {
    if (SignInManager::getInstance()->getSignInDay() == kRateAfterClaims && claimedNow &&
        RateUsDialog::shouldShow()) {
        if (auto* rate = RateUsDialog::create()) {
            if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                scene->addChild(rate, overlay::kRewardDialogZOrder);
        }
    }
    removeFromParentAndCleanup(true);
}
