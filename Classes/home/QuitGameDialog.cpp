#include "home/QuitGameDialog.h"

#include "CStrinCfg.h"
#include "MultiLanguageManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIButton.h"
#include "gui/zoxFunctions.h"

namespace {

// Fractions of the dialog panel.
constexpr float kTitleY = 0.56f;
constexpr float kButtonY = 0.218f;
constexpr float kYesX = 0.26f;
constexpr float kNoX = 0.74f;
constexpr float kTitleSize = 38;
constexpr float kButtonTextSize = 40;
constexpr float kCloseScale = 0.8f;
const engine::Color3B kTitleColor(117, 179, 218);

}  // namespace

QuitGameDialog::QuitGameDialog() {
    setBgPNG(kBackground);
}

void QuitGameDialog::onEnter() {
    using namespace engine;
    BaseDialog::onEnter();
    if (!bg_) return;
    const Size panel = bg_->getContentSize();
    const std::string& font = MultiLanguageManager::getInstance()->getLanguageFont();
    if (Label* title = Label::createWithTTF(getLocalString("quit_title"), font, kTitleSize)) {
        title->setColor(kTitleColor);
        title->setPosition(0.5f * panel.width, kTitleY * panel.height);
        bg_->addChild(title);
    }
    if (closeBtn_) closeBtn_->setScale(kCloseScale);
    struct Choice {
        const char* name;
        const char* key;
        float x;
        bool confirm;
    };
    for (const Choice& choice :
         {Choice{kYesName, "quit_yes", kYesX, true}, Choice{kNoName, "quit_no", kNoX, false}}) {
        UIButton* button = UIButton::create(kButton, kButtonPressed);
        if (!button) continue;
        button->setName(choice.name);
        button->setPosition(choice.x * panel.width, kButtonY * panel.height);
        if (choice.confirm) {
            button->addClickEventListener([this](Ref* sender) { onConfirmClick(sender); });
        } else {
            button->addClickEventListener([this](Ref* sender) { onCancelClick(sender); });
        }
        if (Label* text = Label::createWithTTF(getLocalString(choice.key), font, kButtonTextSize)) {
            zox_ToNodeCenter(text, button);
            button->addChild(text);
        }
        bg_->addChild(button, 1);
    }
}

void QuitGameDialog::onConfirmClick(engine::Ref*) {
    engine::Director::getInstance()->end();
}
