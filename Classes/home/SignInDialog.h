#pragma once

#include "BaseDialog.h"
#include "MySprite.h"

// The seven-day sign-in board: today's cell claims its reward (gold, a song or both), which is
// then revealed over the window; the dialog closes on a tap from 1.5 s on, or by itself at 5.5 s.
class SignInDialog : public BaseDialog {
public:
    static constexpr const char* kBoardName = "bg";
    static constexpr const char* kTodayName = "signInBg";
    static constexpr const char* kIconName = "icon";
    static constexpr const char* kLightName = "light";
    static constexpr const char* kBackLayerName = "backLayer";
    static constexpr const char* kBannerName = "banner";
    static constexpr const char* kSongBannerName = "songBanner";
    static constexpr int kRewardTag = 100;
    static constexpr float kTapCloseDelay = 1.5f;
    static constexpr float kAutoCloseDelay = 5.5f;

    SignInDialog() = default;
    ~SignInDialog() override = default;
    ENGINE_CREATE_FUNC(SignInDialog)

    void onEnter() override;
    void onCancelClick(engine::Ref* sender) override;
    void onConfirmClick(engine::Ref* sender) override;

    void initView();
    void onSignIn(MySprite* cell);
    void onSignInExit();

    MySprite* getCell(int step) const { return step >= 0 && step < 7 ? cells_[step] : nullptr; }
    MySprite* getCloseButton() const { return closeButton_; }
    bool getClaimedNow() const { return claimedNow; }

private:
    // Raises the sign-in song count and unlocks that song; its title, empty when it has no record.
    std::string giveNextSong();
    engine::Sprite* addBanner(const engine::Vec2& position, float delay, const char* name);

    bool claimedNow = false;
    MySprite* cells_[7] = {};
    MySprite* closeButton_ = nullptr;
};
