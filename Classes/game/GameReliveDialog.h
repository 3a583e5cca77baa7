#pragma once

#include <cstdint>

#include "BaseDialog.h"
#include "OverlayNames.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/UIButton.h"
#include "platform/AnalyticsEvents.h"

// What the revive dialog offers, and later what the player chose.
enum GAME_RELIVE_TYPE : int32_t {
    RELIVE_FREE = 0,           // no caller offers it: nothing to take but the close button
    RELIVE_VIDEO_OR_GOLD = 1,  // a video button and a gold button; never an answer
    RELIVE_VIDEO = 2,          // the video button; as an answer: the video was chosen
    RELIVE_GOLD = 3,           // the gold button; as an answer: the gold payment was chosen
};

// The revive offer after a failed run, shared by the song game and the mini-games. It shows the
// offer, counts down 5 seconds (the first offer) and reports one answer per arming: the confirm
// callback (read getReliveType()), the dismiss callback (close button) or the timing callback
// (countdown ran out). Paying, showing the video and resuming are the caller's; the caller
// removes the dialog. After a cancelled video the caller re-arms it with starCountingDown().
//
//   auto* dialog = GameReliveDialog::create(RELIVE_VIDEO_OR_GOLD, false, 0, relivedTimes);
//   dialog->setConfirmCallback(...);
//   dialog->setDismissCallback(...);
//   dialog->setName(GameReliveDialog::kName);
//   dialog->setDismissCallbackTiming(...);  // first offer only
//   scene->addChild(dialog, GameReliveDialog::kSongGameZOrder);
//
// A gold answer is only reported while the player holds the price shown, so paying it never
// goes below zero. When the dialog leaves the stage it drops the video callbacks, so a video
// outcome that arrives later reaches no one.
class GameReliveDialog : public BaseDialog {
public:
    GameReliveDialog() = default;
    static constexpr const char* kName = overlay::kDialog;
    static constexpr int kSongGameZOrder = overlay::kDialogZOrder;
    static constexpr int kMiniGameZOrder = overlay::kOverlayZOrder;
    static constexpr float kCountdownSeconds = 5.f;
    static constexpr const char* kBonusSound = "audio/bonus_diamond.mp3";
    static constexpr const char* kOfferEvent = analytics::kRevivalDialog;
    static constexpr const char* kDoubleCheckEvent = analytics::kRevivalDialogDoubleCheck;
    // Node names of the offer buttons, for screens and tests.
    static constexpr const char* kVideoButtonName = "relive_video";
    static constexpr const char* kGoldButtonName = "relive_gold";

    // The view is built when the dialog enters the stage. Null when initialisation fails.
    static GameReliveDialog* create(GAME_RELIVE_TYPE type, bool again, int refreshRecord, int relivedTimes);

    ~GameReliveDialog() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    // The close button: one answer, reported to the dismiss callback; the dialog stays.
    void onCancelClick(engine::Ref* sender) override;
    // The confirm button of a gold-only offer: one answer, the confirm callback, then it leaves.
    void onConfirmClick(engine::Ref* sender) override;

    virtual GAME_RELIVE_TYPE getReliveType() const { return reliveType; }
    virtual void setReliveType(GAME_RELIVE_TYPE type) { reliveType = type; }
    virtual bool getAgain() const { return again; }
    virtual void setAgain(bool value) { again = value; }
    virtual int getRefreshRecord() const { return refreshRecord; }
    virtual void setRefreshRecord(int value) { refreshRecord = value; }
    virtual int getRelivedTimes() const { return relivedTimes; }
    virtual void setRelivedTimes(int value) { relivedTimes = value; }

    // Called with the dialog when the countdown runs out unanswered; replaces any earlier one.
    void setDismissCallbackTiming(Callback callback) { timingDismissCallback = std::move(callback); }
    // Re-arms the dialog after an answer that did not end it (a cancelled video): the first offer
    // counts down from 5 s again; both kinds take one more answer.
    void starCountingDown();

    // The gold price shown: GameData::getCoin of the revives used.
    int getPrice() const;
    bool isAnswered() const { return answered; }
    float getRemainingSeconds() const { return remainingSeconds; }
    engine::CharMapLabel* getCounterLabel() const { return counterLabel; }
    engine::ProgressTimer* getRingTimer() const { return ringTimer; }

private:
    void buildButtons();
    void buildTexts();
    void buildCountdown();
    // An offer button of the dialog's own, added to the panel.
    engine::UIButton* addOfferButton(const char* normal, const char* pressed, const char* name,
                                     const engine::Vec2& position, void (GameReliveDialog::*handler)());
    // The video button with its icon.
    void addVideoButton(const engine::Vec2& position);
    void onVideoClicked();
    void onGoldClicked();
    // False, with the error sound, when the player cannot pay the price shown.
    bool playerCanPay();
    void startCountdown();
    void stopCountdown();
    void tick(float dt);

    GAME_RELIVE_TYPE reliveType = RELIVE_VIDEO_OR_GOLD;
    bool again = false;
    int32_t refreshRecord = 0;
    int32_t relivedTimes = 0;
    bool answered = false;
    float remainingSeconds = kCountdownSeconds;
    engine::CharMapLabel* counterLabel = nullptr;
    engine::ProgressTimer* ringTimer = nullptr;
    Callback timingDismissCallback;
};
