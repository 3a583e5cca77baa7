#pragma once

#include <functional>

#include "MultiLangLabelTTF.h"
#include "MySprite.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

// One row of the settings page: a button over the row picture with an icon, a title bound to a
// text key and, on some rows, an arrow.
class SettingItem : public MySprite {
public:
    static constexpr const char* kBackgroundFile = "img/setting_item_bg.png";

    static SettingItem* create(engine::Sprite* icon, Callback callback, MultiLangLabelTTF* title,
                               bool hasArrow, const engine::Color3B& arrowColor);

    void onExit() override;
    virtual engine::Sprite* getIcon() const { return icon; }
    virtual void setIcon(engine::Sprite* value) { icon = value; }
    virtual engine::Sprite* getTitle() const { return title; }
    virtual void setTitle(engine::Sprite* value) { title = value; }
    virtual MultiLangLabelTTF* getTitleTTF() const { return titleTTF; }
    virtual void setTitleTTF(MultiLangLabelTTF* value) { titleTTF = value; }
    virtual bool getHasArraw() const { return hasArraw; }
    virtual void setHasArraw(bool value) { hasArraw = value; }
    virtual const engine::Color3B& getArrawColor() const { return arrawColor; }
    virtual void setArrawColor(const engine::Color3B& value) { arrawColor = value; }

    void initView();
    void addDescription(engine::Sprite* sprite);
    void updateTitleStringKey(const std::string& key);

private:
    engine::Sprite* icon = nullptr;         // owned by the node tree
    engine::Sprite* title = nullptr;        // owned by the node tree
    MultiLangLabelTTF* titleTTF = nullptr;  // owned by the node tree
    bool hasArraw = false;
    engine::Color3B arrawColor;
};

enum SWITCHER_STATUS { SWITCHER_STATUS_OFF = 0, SWITCHER_STATUS_ON = 1 };

// An on/off switch whose dot slides on a tap; taps during the slide are refused.
class Switcher : public engine::Sprite {
public:
    using ChangedCallback = std::function<void(bool on)>;

    static Switcher* create(SWITCHER_STATUS status);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual SWITCHER_STATUS getStatus() const { return status; }
    virtual void setStatus(SWITCHER_STATUS value) { status = value; }
    virtual const ChangedCallback& getChangedCallback() const { return changedCallback; }
    virtual void setChangedCallback(const ChangedCallback& value) { changedCallback = value; }

    void removeListener();
    engine::Sprite* getDot() const { return dot; }
    bool isSwitching() const { return switching; }

private:
    void initView();
    void addListener();
    void startSwitch();
    void onAfterSwitched();

    SWITCHER_STATUS status = SWITCHER_STATUS_ON;
    ChangedCallback changedCallback;
    float onX = 0;
    float offX = 0;
    engine::Sprite* dot = nullptr;  // owned by the node tree
    bool moved = false;
    bool switching = false;
    engine::EventListener* touchListener = nullptr;  // held by the dispatcher
};

// The settings page, the home scene's third tab: gold for a video, the sound switch, rating,
// language, feedback and the privacy policy.
class PersonLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PersonLayer)
    ~PersonLayer() override = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updatePersonInfo(float dt);
    void updateVideoAds();
    void onVideoClick(engine::Ref* sender);
    void onVoiceChanged(bool on);
    void onRatingClick(engine::Ref* sender);
    void onLanguageSetClick(engine::Ref* sender);
    void onFeedbackClick(engine::Ref* sender);
    void onPrivacyClick(engine::Ref* sender);

    SettingItem* getVideoRow() const { return videoRow; }
    SettingItem* getSoundRow() const { return soundRow; }
    SettingItem* getRatingRow() const { return ratingRow; }
    SettingItem* getLanguageRow() const { return languageRow; }
    SettingItem* getFeedbackRow() const { return feedbackRow; }
    SettingItem* getPrivacyRow() const { return privacyRow; }
    Switcher* getSwitcher() const { return switcher_; }
    engine::ScrollView* getScrollView() const { return scrollView; }

private:
    void initView();
    void updateScrollView(bool animated);

    engine::ScrollView* scrollView = nullptr;  // owned by the node tree
    engine::Node* container = nullptr;         // owned by the node tree
    float contentHeight = 0;
    SettingItem* languageRow = nullptr;  // owned by the node tree
    SettingItem* videoRow = nullptr;     // owned by the node tree
    SettingItem* feedbackRow = nullptr;  // owned by the node tree
    SettingItem* ratingRow = nullptr;    // owned by the node tree
    SettingItem* soundRow = nullptr;     // owned by the node tree
    SettingItem* privacyRow = nullptr;   // owned by the node tree
    Switcher* switcher_ = nullptr;       // owned by the node tree
};
