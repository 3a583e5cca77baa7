/*
 * Decides what happens after a death in the mini games: an offer to revive, a second offer near
 * the record, or the end of the run. onResurrection opens the dialog, whose answers lead to a
 * payment by coins or video, to nearRecordCheck or straight to the end. Every path finishes in
 * onDelayGameResume or onDelayGameOver, which call the steps supplied by the game. isDead_ and
 * isGameOver_ guard these two, so late or repeated answers have no effect. onEnter must run before
 * each new run because it clears that state.
 */
#include "LittleGames/ReviveFlow.h"

#include <utility>

#include "GameData.h"
#include "LogTags.h"
#include "challenge/ChallengesManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/GameReliveDialog.h"
#include "platform/AnalyticsEvents.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/jni/FirebaseAnalyticsService.h"

namespace {

constexpr const char* kLateViewedKey = "revive_late_viewed";
constexpr const char* kLateCanceledKey = "revive_late_canceled";

ReviveParams row(eGameMode mode, int threshold, const std::string& word, bool bestReadOnEnter = false) {
    ReviveParams params;
    params.mode = mode;
    params.threshold = threshold;
    params.coinEvent = analytics::revivalCoin(word);
    params.doubleCheckCoinEvent = analytics::revivalCoinDoubleCheck(word);
    // The dialog's z-order is not set here and keeps the default of ReviveParams.
    params.bestReadOnEnter = bestReadOnEnter;
    return params;
}

// The challenge being played when it is of this game (the stick bridge has four), else the
// catalogue's challenge of the game; null when the catalogue has none.
ChallengeModel* recordOf(eGameMode mode) {
    ChallengesManager* manager = ChallengesManager::getInstance();
    ChallengeModel* current = manager->getCurrentChallenge();
    if (current && current->getChallengeMode() == mode) return current;
    ChallengeModel* record = manager->getRecord(mode);
    return record && record->getChallengeMode() == mode ? record : nullptr;
}

}  // namespace

ReviveParams reviveParamsOf(ReviveGame game, int stickBridgeModel) {
    switch (game) {
        case ReviveGame::FlySky:
            // The only row that takes its best score once on entry. The others look it up whenever
            // it is asked for.
            return row(GM_FLYSKY, 20, "rush", true);
        case ReviveGame::Flyppy:
            return row(GM_Flyppy, 5, "flyppy");
        case ReviveGame::Crossy:
            return row(CM_Crossy, 10, "crossy");
        case ReviveGame::Swing:
            return row(GM_Swing, 5, "swing");
        case ReviveGame::FunStair:
            return row(GM_JieTi, 20, "funstair");
        case ReviveGame::ShootMoon:
            return row(GM_DaYueLiang, 100, "shootmoon");
        case ReviveGame::TenTen:
            return row(GM_1010, 200, "1010");
        case ReviveGame::Orbits:
            return row(GM_Orbits, 5, "orbits");
        case ReviveGame::Chicken:
            return row(GM_Chicken, 20, "chicken");
        case ReviveGame::PinIt:
            return row(GM_PinIt, 10, "pinit");
        case ReviveGame::StickBridge:
            // Filled in directly because its event names depend on the model, and its dialog has
            // its own z-order.
            return {GM_JinGuBang,
                    5,
                    analytics::heroRevivalCoin(stickBridgeModel),
                    analytics::heroRevivalCoinDoubleCheck(stickBridgeModel),
                    false,
                    overlay::kDialogZOrder};
    }
    return {};
}

std::function<void()> ReviveFlow::resultScreenOnce(std::function<int()> score) {
    // The score is read when the closure runs, so it is the final one. An empty score function
    // counts as 0. The closure itself has no guard against a second call; ReviveFlow gets that
    // from isGameOver_.
    return [score = std::move(score)] {
        GameData::getInstance()->showChallengeGameOverFull(score ? score() : 0, 0, false);
    };
}

ReviveFlow::ReviveFlow(engine::Node* host, ReviveParams params, Steps steps)
    : host_(host), params_(std::move(params)), steps_(std::move(steps)) {}

void ReviveFlow::onEnter() {
    revivesUsed_ = 0;
    isDead_ = false;
    isGameOver_ = false;
    if (params_.bestReadOnEnter) {
        // Keeps the best score from before the run, so a record saved during play doesn't alter
        // the near-record comparison.
        ChallengeModel* record = recordOf(params_.mode);
        bestOnEnter_ = record ? record->getBestScore() : 0;
    }
}

void ReviveFlow::onExit() {
    // The callbacks passed to showVideo capture this object, so they are cleared when the scene
    // leaves.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
}

int ReviveFlow::getBestScore() const {
    if (params_.bestReadOnEnter) return bestOnEnter_;
    ChallengeModel* record = recordOf(params_.mode);
    return record ? record->getBestScore() : 0;
}

engine::Node* ReviveFlow::openDialog() const {
    return host_ ? host_->getChildByName(GameReliveDialog::kName) : nullptr;
}

void ReviveFlow::onResurrection() {
    // An open dialog means this death is already being handled, so further reports of it are
    // dropped.
    if (isGameOver_ || !host_ || openDialog()) return;
    isDead_ = true;
    // No offer once the revives are used up or when nothing was scored.
    if (revivesUsed_ >= kMaxRevives || score() < 1) {
        onDelayGameOver();
        return;
    }
    GameData* data = GameData::getInstance();
    const int price = data->getCoin(revivesUsed_);
    // The price depends on the revives already used. Without enough coins for it only the video is
    // offered.
    const GAME_RELIVE_TYPE type = data->hasEnoughGoldsForRelive(price) ? RELIVE_VIDEO_OR_GOLD : RELIVE_VIDEO;
    GameReliveDialog* dialog = GameReliveDialog::create(type, false, 0, revivesUsed_);
    if (!dialog) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                      "ReviveFlow: no revive dialog, the run ends");
        onDelayGameOver();
        return;
    }
    // The three answers differ: confirming pays for the revive, dismissing may still bring the
    // second offer, and the timing callback ends the run without one.
    dialog->setConfirmCallback(
        [this](engine::Ref* sender) { GameReliveDialogCallback(sender, params_.coinEvent); });
    dialog->setDismissCallback([this](engine::Ref*) { nearRecordCheck(); });
    dialog->setDismissCallbackTiming([this](engine::Ref*) { onDelayGameOver(); });
    dialog->setName(GameReliveDialog::kName);
    host_->addChild(dialog, params_.dialogZOrder);
}

void ReviveFlow::GameReliveDialogCallback(engine::Ref* sender, const std::string& eventName) {
    auto* dialog = dynamic_cast<GameReliveDialog*>(sender);
    if (!dialog || isGameOver_) return;
    if (dialog->getReliveType() == RELIVE_GOLD) {
        // The caller passes the event name, which tells coins spent in the first dialog from those
        // spent in the double check. A video revive sends no event from here.
        if (!eventName.empty()) FirebaseAnalyticsService::getInstance()->trackEvent(eventName);
        GameData* data = GameData::getInstance();
        // The price of this tier, before the revive counts.
        data->setGoldNum(data->getGoldNum() - data->getCoin(revivesUsed_));
        onDelayGameResume();
    } else if (dialog->getReliveType() == RELIVE_VIDEO) {
        VideoAdsHandler::getInstance()->showVideo([this](engine::Ref*) { onVideoViewed(); },
                                                  [this](engine::Ref*) { onVideoCanceled(); }, "");
    }
}

void ReviveFlow::onVideoViewed() {
    // The dialog drops video answers when it leaves, so a late one never gets here; and a run
    // that resumed or ended already is not revived again.
    if (!isDead_ || isGameOver_) return;
    GameData::getInstance()->setIsShowFullGameOver(true);
    onDelayGameResume();
}

void ReviveFlow::onVideoCanceled() {
    if (!isDead_ || isGameOver_) return;
    GameData::getInstance()->setIsShowFullGameOver(false);
    // With the dialog still open the player gets its countdown again and can choose anew. Without
    // one nothing is left to answer, so the run ends.
    if (auto* dialog = dynamic_cast<GameReliveDialog*>(openDialog())) {
        dialog->starCountingDown();
    } else {
        onDelayGameOver();
    }
}

void ReviveFlow::nearRecordCheck() {
    const int runScore = score();
    // A score equal to the threshold doesn't qualify either.
    if (runScore <= params_.threshold) {
        onDelayGameOver();
        return;
    }
    const int best = getBestScore();
    const int d = best - runScore;
    // With a best of 100, a run of 60 is 40 short, less than 50, and gets the second offer; a run
    // of 50 is exactly 50 short and ends. Equalling the best counts as near.
    if (d >= 0 && d < best / 2) {
        againDetermine(openDialog(), 0);
    } else if (best < runScore) {
        // A beaten record passes the new score to the dialog, whereas the near miss passes 0.
        againDetermine(openDialog(), runScore);
    } else {
        onDelayGameOver();
    }
}

void ReviveFlow::againDetermine(engine::Ref* oldRef, int refreshRecord) {
    auto* oldDialog = dynamic_cast<GameReliveDialog*>(oldRef);
    if (!oldDialog || isGameOver_) return;
    // Keeps the payment type of the first dialog and the same revive count, so the price tier
    // doesn't change.
    GameReliveDialog* dialog =
        GameReliveDialog::create(oldDialog->getReliveType(), true, refreshRecord, revivesUsed_);
    if (!dialog) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                      "ReviveFlow: no double-check dialog, the run ends");
        onDelayGameOver();
        return;
    }
    dialog->setConfirmCallback(
        [this](engine::Ref* sender) { GameReliveDialogCallback(sender, params_.doubleCheckCoinEvent); });
    // Dismissing this one ends the run directly, without another record check, so a death brings
    // at most one double check.
    dialog->setDismissCallback([this](engine::Ref*) { onDelayGameOver(); });
    // The old one still carries the name until it goes; the new one is looked up by it after.
    oldDialog->setName("");
    dialog->setName(GameReliveDialog::kName);
    host_->addChild(dialog, params_.dialogZOrder);
    oldDialog->removeFromParent();
}

void ReviveFlow::onDelayGameResume(float) {
    // A second answer for the same death stops here, because the first one cleared isDead_. It
    // therefore can't use up another revive.
    if (!isDead_ || isGameOver_) return;
    revivesUsed_ += 1;
    if (host_) host_->removeChildByName(GameReliveDialog::kName);
    // The state is settled before the game's step runs, so that step already finds the dialog
    // removed and the run alive.
    isDead_ = false;
    if (steps_.resume) steps_.resume();
}

void ReviveFlow::onDelayGameOver(float) {
    if (isGameOver_) return;
    // Set before the step is called, so a call back into this method from the step does nothing.
    // Only onEnter clears it.
    isGameOver_ = true;
    if (steps_.gameOver) steps_.gameOver();
}

void ReviveFlow::onReviveVideoViewed() {
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    // Cleared first so that the callback is used once, even if the scene is inactive and nothing
    // gets scheduled.
    ads->setRewardedAdViewedCallback(nullptr);
    if (ads->getIsCurrentSceneActive() && host_)
        host_->scheduleOnce([this](float) { onDelayGameResume(); }, kLateVideoDelay, kLateViewedKey);
}

void ReviveFlow::onReviveVideoCanceled() {
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    ads->setRewardedAdCanceledCallback(nullptr);
    // Uses its own key, which keeps this timer apart from that of the viewed case.
    if (ads->getIsCurrentSceneActive() && host_)
        host_->scheduleOnce([this](float) { onDelayGameOver(); }, kLateVideoDelay, kLateCanceledKey);
}
