/*
 * Offers a revive for a video or for gold and hands the player's answer to callbacks. create
 * stores the offer before init, which picks the confirm button by its type; onEnter then adds
 * buttons and texts to the panel once the base has entered. A first offer runs a countdown that
 * ends in timingDismissCallback, while a repeated one, marked by `again`, shows a text and no
 * clock. The buttons, the close button and the countdown share the `answered` flag: the first of
 * them to set it wins, and starCountingDown clears it for another round.
 */
#include "game/GameReliveDialog.h"

#include <cmath>
#include <new>
#include <string>

#include "CStrinCfg.h"
#include "GameData.h"
#include "LogTags.h"
#include "MultiLanguageManager.h"
#include "engine/base/Log.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "gui/zoxFunctions.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/jni/FirebaseAnalyticsService.h"
#include "song/SongManager.h"

namespace {

// Panel layout, as fractions of the panel (bw, bh) or in points.
constexpr float kTitleRaise = 80.f;
constexpr float kButtonRowY = 0.14f;
constexpr float kVideoButtonX = 0.75f;
constexpr float kGoldButtonX = 0.25f;
constexpr float kSingleButtonX = 0.5f;
// A fraction of the panel's height that is added to the confirm button's own place, not a place in
// itself.
constexpr float kConfirmRaise = 0.04f;
constexpr float kPriceGap = 5.f;
constexpr float kCentreX = 0.5f;
constexpr float kRecordTextShift = -25.f;
constexpr float kRecordTextY = 0.53f;
constexpr float kRecordNumberGap = 20.f;
constexpr float kRecordSecondTextY = 0.43f;
constexpr float kAgainTextY = 0.48f;
constexpr float kAgainTextWidth = 550.f;
constexpr float kRingY = 0.48f;
constexpr float kCounterScale = 1.4f;
constexpr float kRecordTextSize = 46.f;
constexpr float kRecordNumberSize = 48.f;
constexpr float kAgainTextSize = 40.f;

const engine::Color3B kTextBlue{52, 111, 173};
const engine::Color3B kRecordGold{254, 192, 94};
const engine::Color3B kCounterBlue{61, 190, 245};

constexpr char kVideoNormal[] = "btnggad.png";
constexpr char kVideoPressed[] = "btnggad1.png";
constexpr char kGoldNormal[] = "btnjb.png";
constexpr char kGoldPressed[] = "btnjb1.png";
constexpr char kVideoIcon[] = "ggad.png";
constexpr char kGoldIcon[] = "gold.png";
constexpr char kTopImage[] = "tankuang_1_1.png";
constexpr char kTitleImage[] = "relive_dialog_title.png";
constexpr char kRingImage[] = "quanquan2.png";
constexpr char kPriceDigits[] = "img/number/dialog_confirm_val.png";
constexpr int kPriceDigitWidth = 23;
constexpr int kPriceDigitHeight = 34;
constexpr char kCounterDigits[] = "img/number/relive_counter.png";
constexpr int kCounterDigitWidth = 56;
constexpr int kCounterDigitHeight = 80;
constexpr char kCountdownKey[] = "GameReliveDialog_countdown";

// The gold icon and the price beside each other, meeting `centre` of the button.
void addPrice(engine::Node* button, int price, const engine::Vec2& centre, float gap) {
    using namespace engine;
    Sprite* icon = zox_CreateSprite(kGoldIcon);
    icon->setAnchorPoint(Vec2(0, 0.5f));
    // The icon's left edge lies `gap` right of the centre and the label's right edge `gap` left of
    // it. A gap of 5 leaves 10 points between them; with 0 they touch.
    icon->setPosition(centre.x + gap, centre.y);
    button->addChild(icon);
    CharMapLabel* label =
        CharMapLabel::create(std::to_string(price), kPriceDigits, kPriceDigitWidth, kPriceDigitHeight, '0');
    if (!label) {
        log("GameReliveDialog: no price digits %s", kPriceDigits);
        // The icon is already on the button, so it stays there without a number.
        return;
    }
    label->setAnchorPoint(Vec2(1, 0.5f));
    label->setPosition(centre.x - gap, centre.y);
    button->addChild(label);
}

engine::Vec2 centreOf(const engine::Node* node) {
    // Children are placed from the parent's lower left corner, so this is where a child sits in
    // the middle: a node of 200 by 80 gives (100, 40).
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// Whole seconds left, counted up: 4.2 s shows 5.
std::string secondsText(float seconds) {
    // Rounding up keeps the counter at 1 or more while any time is left, so 0 appears only when
    // the countdown is over.
    return std::to_string(static_cast<int>(std::ceil(seconds)));
}

// Gives null when the label cannot be made. The position is left to the caller; only the long
// closing question passes a wrap width.
engine::Label* addText(engine::Node* parent, const std::string& text, float size,
                       const engine::Color3B& colour, float wrapWidth = 0.f) {
    using namespace engine;
    Label* label = Label::createWithTTF(text, MultiLanguageManager::getInstance()->getLanguageFont(), size,
                                        Size(wrapWidth, 0), TextHAlignment::Center, TextVAlignment::Center);
    if (!label) return nullptr;
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

}  // namespace

GameReliveDialog* GameReliveDialog::create(GAME_RELIVE_TYPE type, bool again, int refreshRecord,
                                           int relivedTimes) {
    return engine::createBy<GameReliveDialog>([&](GameReliveDialog* dialog) {
        // The fields are filled before init because init already chooses the confirm button by
        // reliveType.
        dialog->reliveType = type;
        dialog->again = again;
        dialog->refreshRecord = refreshRecord;
        dialog->relivedTimes = relivedTimes;
        return dialog->init();
    });
}

GameReliveDialog::~GameReliveDialog() = default;

bool GameReliveDialog::init() {
    // For RELIVE_VIDEO_OR_GOLD no confirm button is set; buildButtons adds two offer buttons of
    // its own instead.
    if (reliveType == RELIVE_VIDEO) {
        setConfirmBtn(engine::UIButton::create(kVideoNormal, kVideoPressed));
    } else if (reliveType == RELIVE_GOLD) {
        setConfirmBtn(engine::UIButton::create(kGoldNormal, kGoldPressed));
    }
    setTopBgPNG(kTopImage);
    setTitle(zox_CreateSprite(kTitleImage));
    // Runs last, after the confirm button, the top image and the title have been handed over.
    return BaseDialog::init();
}

void GameReliveDialog::onEnter() {
    BaseDialog::onEnter();
    // The raise is added to the place the title has after the base's onEnter, so it has to follow
    // that call. A title that hangs on no parent is left alone.
    if (engine::Sprite* title = getTitle(); title && title->getParent()) {
        title->setPositionY(title->getPosition().y + kTitleRaise);
    }
    buildButtons();
    buildTexts();
    closeBtn_->setIsOnlyOnceClick(true);
}

void GameReliveDialog::onExit() {
    // Ends the countdown as well, whose timer captures this dialog by raw pointer.
    engine::stopActionsAndTimers(this);
    // A video outcome that arrives after the offer left must reach no one.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CAdsDelegate::getInstance()->cleanRewardedCallbacks();
    BaseDialog::onExit();
}

// Depends on how often the run was already revived. The price drawn on the button and the check in
// playerCanPay both come from here, so they agree.
int GameReliveDialog::getPrice() const {
    return GameData::getInstance()->getCoin(relivedTimes);
}

// Makes a button on the panel whose click calls `handler` on this dialog. A missing image is
// logged and gives null, so the callers check before they add an icon or a price.
engine::UIButton* GameReliveDialog::addOfferButton(const char* normal, const char* pressed, const char* name,
                                                   const engine::Vec2& position,
                                                   void (GameReliveDialog::*handler)()) {
    engine::UIButton* button = engine::UIButton::create(normal, pressed);
    if (!button) {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame, "GameReliveDialog: no button image %s",
                      normal);
        return nullptr;
    }
    button->setName(name);
    button->setPosition(position);
    button->addClickEventListener([this, handler](engine::Ref*) { (this->*handler)(); });
    bg_->addChild(button, 1);
    return button;
}

void GameReliveDialog::addVideoButton(const engine::Vec2& position) {
    engine::UIButton* video = addOfferButton(kVideoNormal, kVideoPressed, kVideoButtonName, position,
                                             &GameReliveDialog::onVideoClicked);
    if (!video) return;
    engine::Sprite* icon = zox_CreateSprite(kVideoIcon);
    icon->setPosition(centreOf(video));
    video->addChild(icon);
}

void GameReliveDialog::buildButtons() {
    using namespace engine;
    // With a panel of 600 by 800 the button row lies at y 112, the video button at x 450, the gold
    // button at x 150 and a single video button at x 300.
    const Size panel = bg_->getContentSize();
    const float row = kButtonRowY * panel.height;
    switch (reliveType) {
        case RELIVE_VIDEO_OR_GOLD: {
            addVideoButton(Vec2(kVideoButtonX * panel.width, row));
            if (UIButton* gold =
                    addOfferButton(kGoldNormal, kGoldPressed, kGoldButtonName,
                                   Vec2(kGoldButtonX * panel.width, row), &GameReliveDialog::onGoldClicked)) {
                addPrice(gold, getPrice(), centreOf(gold), kPriceGap);
            }
            break;
        }
        case RELIVE_VIDEO: {
            // The confirm handler asks for enough gold, which a video does not need. So the
            // confirm button is hidden and a separate one, leading to onVideoClicked, takes the
            // middle.
            if (UIButton* confirm = getConfirmBtn()) confirm->setVisible(false);
            addVideoButton(Vec2(kSingleButtonX * panel.width, row));
            break;
        }
        case RELIVE_GOLD: {
            UIButton* confirm = getConfirmBtn();
            // A button without a parent is not on the panel, so a name, a shift or a price would
            // serve nothing.
            if (!confirm || !confirm->getParent()) break;
            confirm->setName(kGoldButtonName);
            // On a panel 800 high this lifts the button by 32 points from where the base put it.
            confirm->setPositionY(confirm->getPosition().y + kConfirmRaise * panel.height);
            // No click listener is added here: this is the base's confirm button, answered in
            // onConfirmClick, not in onGoldClicked.
            addPrice(confirm, getPrice(), centreOf(confirm), 0.f);
            break;
        }
        case RELIVE_FREE:
            // Nobody offers a free revive; it has nothing to take but the close button.
            break;
    }
}

void GameReliveDialog::buildTexts() {
    using namespace engine;
    const Size panel = bg_->getContentSize();
    // A first offer shows the clock and no text; everything below belongs to the repeated
    // question.
    if (!again) {
        FirebaseAnalyticsService::getInstance()->trackEvent(kOfferEvent);
        buildCountdown();
        return;
    }
    FirebaseAnalyticsService::getInstance()->trackEvent(kDoubleCheckEvent);
    // Zero means there is no record to mention, and the plain closing question is shown. Any other
    // value is drawn between the two halves of the record text.
    if (refreshRecord != 0) {
        Label* before = addText(bg_, getLocalString("refresh_record0"), kRecordTextSize, kTextBlue);
        // The number is placed by this label's position and width, so without it the rest of the
        // text is left out.
        if (!before) return;
        before->setPosition(kCentreX * panel.width + kRecordTextShift, kRecordTextY * panel.height);
        Label* record = addText(bg_, std::to_string(refreshRecord), kRecordNumberSize, kRecordGold);
        if (record) {
            record->setAnchorPoint(Vec2(0, 0.5f));
            // Half the width past the label's centre is its right edge, then comes the gap. On a
            // panel 600 wide the text is centred at 275; if it is 200 wide, the number starts at
            // 275 + 100 + 20 = 395.
            record->setPosition(
                before->getPosition().x + before->getContentSize().width / 2 + kRecordNumberGap,
                before->getPosition().y);
        }
        if (Label* after = addText(bg_, getLocalString("refresh_record1"), kRecordTextSize, kTextBlue)) {
            after->setPosition(kCentreX * panel.width, kRecordSecondTextY * panel.height);
        }
    } else if (Label* close = addText(bg_, getLocalString("again_determine"), kAgainTextSize, kTextBlue,
                                      kAgainTextWidth)) {
        close->setPosition(kCentreX * panel.width, kAgainTextY * panel.height);
    }
}

void GameReliveDialog::buildCountdown() {
    using namespace engine;
    const Size panel = bg_->getContentSize();
    const Vec2 centre(kCentreX * panel.width, kRingY * panel.height);
    ringTimer = ProgressTimer::create(zox_CreateSprite(kRingImage));
    // The ring and the counter are each optional: tick and starCountingDown check both pointers.
    if (ringTimer) {
        ringTimer->setType(ProgressTimer::Type::Radial);
        ringTimer->setPercentage(100.f);
        ringTimer->setPosition(centre);
        bg_->addChild(ringTimer);
    }
    counterLabel = CharMapLabel::create(std::to_string(static_cast<int>(remainingSeconds)), kCounterDigits,
                                        kCounterDigitWidth, kCounterDigitHeight, '0');
    if (counterLabel) {
        counterLabel->setColor(kCounterBlue);
        counterLabel->setPosition(centre);
        counterLabel->setScale(kCounterScale);
        bg_->addChild(counterLabel);
    } else {
        log("GameReliveDialog: no counter digits %s", kCounterDigits);
    }
    // Started even when the ring or the digits are missing, because the countdown also decides
    // when the offer runs out.
    startCountdown();
}

void GameReliveDialog::startCountdown() {
    // The key ties this timer to stopCountdown, which must use the same one to end it.
    schedule([this](float dt) { tick(dt); }, kCountdownKey);
}

void GameReliveDialog::stopCountdown() {
    unschedule(kCountdownKey);
}

void GameReliveDialog::tick(float dt) {
    remainingSeconds -= dt;
    if (remainingSeconds <= 0) {
        // Held at zero, so a long last frame leaves no negative time behind.
        remainingSeconds = 0;
        if (ringTimer) ringTimer->setPercentage(0);
        if (counterLabel) counterLabel->setString(secondsText(0));
        // Stopped before the callback runs: the callback may call starCountingDown, and a stop
        // after it would end the new countdown.
        stopCountdown();
        // The clock may still be running after an answer, for example after the gold button. The
        // end of the time then changes only the display and dismisses nothing.
        if (answered) return;
        answered = true;
        if (timingDismissCallback) {
            // The callback may take the dialog off the tree, so a reference keeps it alive until
            // the call returns. The callback is copied for a like reason: it may replace the
            // member while it runs.
            engine::RefPtr<GameReliveDialog> keep(this);
            Callback callback = timingDismissCallback;
            callback(this);
        }
        return;
    }
    if (counterLabel) counterLabel->setString(secondsText(remainingSeconds));
    // The share of the full time in percent: with half of kCountdownSeconds left the ring stands
    // at 50.
    if (ringTimer) ringTimer->setPercentage(remainingSeconds * 100.f / kCountdownSeconds);
}

// Opens the dialog for another answer after an earlier one. A first offer also gets its full time
// back; a repeated one has no clock and only needs the flag cleared.
void GameReliveDialog::starCountingDown() {
    if (!again) {
        // The old timer is ended before startCountdown schedules a new one under the same key, so
        // a single countdown runs however often this is called.
        stopCountdown();
        if (ringTimer) ringTimer->setPercentage(100.f);
        remainingSeconds = kCountdownSeconds;
        if (counterLabel) counterLabel->setString(secondsText(remainingSeconds));
        startCountdown();
    }
    answered = false;
}

// Changes nothing but plays the error sound on refusal. The callers set `answered` only after it
// agrees, so a player short of gold can still take the video or close the dialog.
bool GameReliveDialog::playerCanPay() {
    const int price = getPrice();
    if (GameData::getInstance()->hasEnoughGoldsForRelive(price)) return true;
    engine::logAt(engine::LogLevel::Warning, logtag::kGame,
                  "GameReliveDialog: %d gold cannot pay a revive of %d, the gold answer is refused",
                  GameData::getInstance()->getGoldNum(), price);
    SongManager::getInstance()->playErrorEffect();
    return false;
}

// Asks for no gold, unlike the other two ways to accept.
void GameReliveDialog::onVideoClicked() {
    if (answered) return;
    answered = true;
    if (!confirmCallback_) return;
    // Stopped first: the callback may already re-arm the dialog.
    if (!again) stopCountdown();
    // Narrows an offer of video or gold to the way chosen, before the callback gets the dialog, so
    // the callback can read the choice from it.
    setReliveType(RELIVE_VIDEO);
    engine::RefPtr<GameReliveDialog> keep(this);
    Callback callback = confirmCallback_;
    callback(this);
}

void GameReliveDialog::onGoldClicked() {
    // The flag is tested first, so a second press after an answer neither checks the gold nor
    // plays the error sound.
    if (answered || !playerCanPay()) return;
    answered = true;
    if (!confirmCallback_) return;
    // The gold is not taken here; the method plays the sound, records the choice and leaves the
    // rest to the callback.
    SongManager::getInstance()->playEffect(kBonusSound);
    setReliveType(RELIVE_GOLD);
    engine::RefPtr<GameReliveDialog> keep(this);
    Callback callback = confirmCallback_;
    callback(this);
}

void GameReliveDialog::onConfirmClick(engine::Ref* sender) {
    // Without the guard a press after the close button or the countdown's end would revive a run
    // that is already over.
    if (answered || !playerCanPay()) return;
    // Set before the base takes over, so anything that runs from there already finds the dialog
    // answered.
    answered = true;
    BaseDialog::onConfirmClick(sender);
}

void GameReliveDialog::onCancelClick(engine::Ref*) {
    if (answered) return;
    // From here on the end of the countdown no longer calls timingDismissCallback, so closing and
    // running out of time cannot both report.
    answered = true;
    if (!dismissCallback_) return;
    engine::RefPtr<GameReliveDialog> keep(this);
    Callback callback = dismissCallback_;
    callback(this);
}
