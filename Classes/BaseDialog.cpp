/*
 * Assembles a dialog when it enters the stage and routes its two buttons to stored callbacks. The
 * mask is a child of the dialog itself, while title, top image and buttons hang from the panel, so
 * they move and scale with it. Missing mask or close images are replaced by empty nodes, which
 * keeps those pointers usable for subclasses. Both click handlers hold the dialog alive, run a
 * copy of the callback and then remove the dialog from its parent.
 */
#include "BaseDialog.h"

#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/FileUtils.h"
#include "gui/zoxFunctions.h"

namespace {

constexpr uint8_t kMaskOpacity = 160;
constexpr float kPanelHeightFactor = 0.54f;
constexpr float kSwellScale = 1.05f;
constexpr float kSwellSeconds = 0.15f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kCloseAreaScale = 1.5f;
const engine::Rect kMaskRegion(2, 2, 2, 2);

}  // namespace

BaseDialog::BaseDialog() = default;

BaseDialog::~BaseDialog() = default;

void BaseDialog::onEnter() {
    engine::Layer::onEnter();
    // The view is built here rather than in the constructor, so settings made between creation and
    // entry are picked up.
    buildView();
    auto* swallowAll = engine::EventListenerTouchOneByOne::create();
    swallowAll->setSwallowTouches(true);
    // Claiming every touch that arrives, together with swallowing, is what makes the dialog modal.
    swallowAll->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallowAll, this);
}

void BaseDialog::onExit() {
    // The pop-in may still be running when the dialog leaves early.
    if (bg_) bg_->stopAllActions();
    getEventDispatcher()->removeEventListenersForTarget(this);
    engine::stopActionsAndTimers(this);
    engine::Layer::onExit();
}

void BaseDialog::buildView() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    buildMask(window);

    bg_ = zox_CreateSprite(bgPNG_.empty() ? kDefaultBgPNG : bgPNG_, false);
    // The panel's centre sits slightly above the middle: at y 540 in a window 1000 high.
    bg_->setPosition(window.width * 0.5f, window.height * kPanelHeightFactor);
    addChild(bg_);
    // The pop-in takes a quarter of a second: 0.15 s up to 105 percent, then 0.1 s back to full
    // size.
    bg_->runAction(engine::Sequence::create(engine::ScaleTo::create(kSwellSeconds, kSwellScale),
                                            engine::ScaleTo::create(kSettleSeconds, 1.f)));
    // The children below are placed in the panel's own coordinates, as fractions of its content
    // size, which the running scale does not change.
    const engine::Size panel = bg_->getContentSize();

    if (!topBgPNG_.empty()) {
        topBg_ = zox_CreateSprite(topBgPNG_, false);
        topBg_->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        topBg_->setPosition(panel.width * 0.5f, panel.height);
        bg_->addChild(topBg_);
    }
    if (title_) {
        title_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        title_->setPosition(panel.width * 0.5f, panel.height * 0.7f);
        bg_->addChild(title_.get());
    }
    buildCloseButton();
    // On a 600 by 400 panel the close button's position is (558, 360).
    closeBtn_->setPosition(panel.width * 0.93f, panel.height * 0.9f);
    // Order 1 keeps the buttons above panel content added at the default order 0, including what
    // subclasses add later.
    bg_->addChild(closeBtn_, 1);

    if (confirmBtn_) {
        // The click goes through the virtual handler, so a subclass can override onConfirmClick()
        // without touching the button.
        confirmBtn_->addClickEventListener([this](engine::Ref* sender) { onConfirmClick(sender); });
        confirmBtn_->setPosition(panel.width * 0.5f, panel.height * 0.1f);
        bg_->addChild(confirmBtn_.get(), 1);
    }
}

void BaseDialog::buildMask(const engine::Size& window) {
    if (engine::FileUtils::getInstance().isFileExist(kMaskPNG)) {
        maskLayer_ = engine::NineSliceSprite::create(kMaskPNG, kMaskRegion);
    }
    // Covers both a missing file and a file from which no sprite could be made.
    if (!maskLayer_) {
        // Subclasses count on a mask node; an empty one dims nothing but keeps the frame whole.
        engine::logAt(engine::LogLevel::Warning, logtag::kFrame,
                      "BaseDialog: no mask image %s, the dialog shows without dimming", kMaskPNG);
        maskLayer_ = engine::NineSliceSprite::create();
    }
    maskLayer_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    maskLayer_->setPreferredSize(window);
    maskLayer_->setPosition(window.width * 0.5f, window.height * 0.5f);
    maskLayer_->setOpacity(kMaskOpacity);
    // The negative order puts the mask behind the panel, even though both are children of the
    // dialog.
    addChild(maskLayer_, -1);
}

void BaseDialog::buildCloseButton() {
    auto close = [this](engine::Ref* sender) { onCancelClick(sender); };
    closeBtn_ = MySprite::create(kClosePNG, close, CLICK_EFFECT_SHRINK);
    if (!closeBtn_) {
        // Subclasses change the close button directly; an empty one takes no touch.
        engine::logAt(engine::LogLevel::Warning, logtag::kFrame,
                      "BaseDialog: no close image %s, the dialog has no close button to tap", kClosePNG);
        closeBtn_ = MySprite::createEmpty(engine::Size(), close, CLICK_EFFECT_SHRINK);
    }
    // Enlarges the area that reacts to a finger by half, without changing the drawn size.
    closeBtn_->setTouchAreaSizeScale(kCloseAreaScale);
}

void BaseDialog::onCancelClick(engine::Ref*) {
    // The callback may open the next dialog or scene; the dialog still has to leave afterwards.
    engine::RefPtr<BaseDialog> keep(this);
    if (dismissCallback_) {
        // The copy keeps the running function intact if the callback calls setDismissCallback() on
        // this dialog.
        Callback callback = dismissCallback_;
        callback(this);
    }
    removeFromParent();
}

void BaseDialog::onConfirmClick(engine::Ref*) {
    if (!confirmCallback_) return;
    // The callback may itself remove the dialog, so this reference keeps it valid for the
    // removeFromParent() that follows.
    engine::RefPtr<BaseDialog> keep(this);
    Callback callback = confirmCallback_;
    callback(this);
    removeFromParent();
}
