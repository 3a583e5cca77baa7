/*
 * Builds and runs a star-rating prompt. On entering the scene, the dialog fills its panel with a
 * bar, a row of invisible stars, a text and a greyed submit button, then tells RateData that the
 * prompt was shown. Star taps write the number of lit stars into the panel's tag, and the submit
 * handler reads it back to choose between e-mail and rating. RateData holds what outlasts the
 * dialog: the ignore count and the done flag.
 */
#include "platform/dialogs/RateUsDialog.h"

#include "CStrinCfg.h"
#include "MultiLanguageManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/ui/Label.h"
#include "gui/zoxFunctions.h"
#include "platform/CPlatformDelegate.h"
#include "platform/dialogs/RateData.h"

namespace {

const engine::Color3B kDisabledGrey{166, 166, 166};
const engine::Color3B kWhite{255, 255, 255};
constexpr float kStarSpacing = 75.f;
constexpr int kStarZOrder = 10;

}  // namespace

RateUsDialog::RateUsDialog() {
    setBgPNG("img/dialog_bg.png");
    setTopBgPNG("img/dialog_rateus_top.png");
    setConfirmBtn(engine::UIButton::create("img/button/rateus_yes.png", "img/button/rateus_yes_pressed.png"));
}

bool RateUsDialog::shouldShow() {
    return RateData::getInstance()->isPromptDue();
}

void RateUsDialog::onEnter() {
    BaseDialog::onEnter();
    initView();
}

void RateUsDialog::initView() {
    using namespace engine;
    Sprite* bg = getBg();
    // Without a panel nothing is built, and RateData isn't told that the prompt was shown.
    if (!bg) return;
    const Size size = bg->getContentSize();
    const float w = size.width;
    const float h = size.height;

    Sprite* bar = zox_CreateSprite("xing02.png");
    bar->setPosition(0.5f * w, 0.327f * h);
    bg->addChild(bar);
    // onStarClicked takes a zero tag as no star chosen yet, which is how it knows the first tap.
    bg->setTag(0);

    for (int i = 0; i < kStarCount; ++i) {
        MySprite* star = MySprite::create(
            "xing04.png", [this](Ref* sender) { onStarClicked(sender); }, CLICK_EFFECT_GRAY);
        if (!star) continue;
        star->setClickEffect(CLICK_EFFECT_NONE);
        star->setTag(i);
        star->setOpacity(0);
        // With i - 2 the third star sits at the centre: the five offsets are -150, -75, 0, 75 and
        // 150.
        star->setPosition(0.5f * w + (i - 2) * kStarSpacing, 0.327f * h + 5);
        bg->addChild(star, kStarZOrder);
    }

    Label* desc = Label::createWithTTF(getLocalString("rate_dialog_desc"),
                                       MultiLanguageManager::getInstance()->getLanguageFont(), 49, Size(w, 0),
                                       TextHAlignment::Center, TextVAlignment::Top);
    if (desc) {
        desc->setAnchorPoint(Vec2(0.5f, 0.5f));
        desc->setPosition(0.5f * w, 0.7f * h);
        desc->setColor(kWhite);
        bg->addChild(desc);
    }

    if (UIButton* confirm = getConfirmBtn()) confirm->setVisible(false);

    MySprite* submit = MySprite::create(
        "tijiao.png", [this](Ref* sender) { haoping(sender); }, CLICK_EFFECT_GRAY);
    if (submit) {
        submit->setPosition(0.5f * w, 0.09f * h);
        submit->setName(kSubmitName);
        submit->setEnabled(false);
        submit->setColor(kDisabledGrey);
        bg->addChild(submit, kStarZOrder);
    }

    RateData::getInstance()->setTodayRateShowed();
}

// A tap on the star tagged 2 stores 3 in the panel's tag, shows stars 0 to 2 and sets stars 3 and
// 4 to opacity 0.
void RateUsDialog::onStarClicked(engine::Ref* sender) {
    engine::Sprite* bg = getBg();
    auto* star = dynamic_cast<engine::Node*>(sender);
    if (!bg || !star) return;
    const int tapped = star->getTag();
    const int lit = bg->getTag();
    // Later values run from 1 to 5, so submit needs enabling just once and a rating can't go back
    // to none.
    if (lit == 0) {
        if (auto* submit = dynamic_cast<MySprite*>(bg->getChildByName(kSubmitName))) {
            submit->setEnabled(true);
            submit->setColor(kWhite);
        }
    }
    if (tapped + 1 == lit) return;
    bg->setTag(tapped + 1);
    for (int i = 0; i < kStarCount; ++i) {
        if (engine::Node* other = bg->getChildByTag(i)) other->setOpacity(i <= tapped ? 255 : 0);
    }
}

// Three stars lead to the e-mail; four set the done flag and open the rating. The ignore count
// goes up on both paths.
void RateUsDialog::haoping(engine::Ref*) {
    RateData* data = RateData::getInstance();
    data->setIgnoreTimes(data->getIgnoreTimes() + 1);
    const int lit = getBg() ? getBg()->getTag() : 0;
    if (lit < 4) {
        CPlatformDelegate::getInstance()->doSendEmail();
    } else {
        data->setIsRateDone(true);
        CPlatformDelegate::getInstance()->doRate();
    }
    runAction(engine::RemoveSelf::create());
}

void RateUsDialog::onCancelClick(engine::Ref* sender) {
    // Holds a reference until the method returns, in case the base handler drops the last other
    // one.
    engine::RefPtr<RateUsDialog> keep(this);
    BaseDialog::onCancelClick(sender);
    RateData* data = RateData::getInstance();
    data->setIgnoreTimes(data->getIgnoreTimes() + 1);
}

void RateUsDialog::onConfirmClick(engine::Ref* sender) {
    engine::RefPtr<RateUsDialog> keep(this);
    BaseDialog::onConfirmClick(sender);
    RateData::getInstance()->setIsRateDone(true);
}
