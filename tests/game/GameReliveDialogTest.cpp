// The revive offer, driven the way the song game drives it: real touches on its buttons, the
// video flow answered through the entry points the desktop's (and the phone's) Java side calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "OverlayNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/ui/Label.h"
#include "game/GameReliveDialog.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

using engine::Vec2;

// Shows the revive offer and plays the part of the song game around it. open() creates the dialog,
// wires its callbacks and lets it pop in; press() and pressClose() touch its buttons; onAnswer()
// then pays gold or requests a video, and resume() takes the dialog off the scene. Answers,
// declines, timeouts, resumes and cancels are counted separately so a test can show that one
// arming of the offer yields one answer. The countdown runs on engine time, so the 0.3 s spent in
// open() are already part of it.
class GameReliveDialogTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        // Reads the flag at the moment of the call, so a test can change videoLoaded between
        // rounds without registering the method again.
        engine::JavaBridge::getInstance().registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(videoLoaded); });
        GameData::getInstance()->setGoldNum(500);
        scene = runScene();
        addCountingScreen(scene);
    }
    void TearDown() override {
        // The fixture's own reference goes first, while the engine is still up; the base class
        // comes last.
        dialog.reset();
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    // Opens an offer on the scene as the song game does, popped in and ready for touches.
    void open(GAME_RELIVE_TYPE type, bool again = false, int refreshRecord = 0, int relived = 0) {
        // Kept because onAnswer needs the same number to work out the price of the offer.
        relivedTimes = relived;
        dialog = GameReliveDialog::create(type, again, refreshRecord, relived);
        ASSERT_TRUE(dialog);
        dialog->setConfirmCallback([this](engine::Ref* sender) { onAnswer(sender); });
        dialog->setDismissCallback([this](engine::Ref*) { ++declines; });
        // resume() and openDialog() find the dialog by this name, so without it the host could
        // neither remove it nor re-arm it.
        dialog->setName(GameReliveDialog::kName);
        // The double check has no countdown, so it gets no timeout callback.
        if (!again) dialog->setDismissCallbackTiming([this](engine::Ref*) { ++timeouts; });
        scene->addChild(dialog.get(), GameReliveDialog::kSongGameZOrder);
        // These 0.3 s count against the countdown: a fresh offer has about 4.7 of its 5 seconds
        // left when open() returns.
        advance(0.3f);
    }

    // The song game's answer: pay and resume, or ask for the video and resume when it was
    // watched, re-arm the offer when it was not.
    void onAnswer(engine::Ref* sender) {
        auto* answered = dynamic_cast<GameReliveDialog*>(sender);
        ASSERT_NE(answered, nullptr);
        // Recorded before hostActs is looked at, so answers are counted even when the host is told
        // to do nothing.
        answers.push_back(answered->getReliveType());
        if (!hostActs) return;
        if (answered->getReliveType() == RELIVE_GOLD) {
            GameData* data = GameData::getInstance();
            // The price depends on how many revives came before: 50 for the first, 100 for the
            // second, 200 for the third. With 120 gold and no earlier revive, 120 - 50 = 70
            // remain.
            data->setGoldNum(data->getGoldNum() - data->getCoin(relivedTimes));
            resume();
        } else if (answered->getReliveType() == RELIVE_VIDEO) {
            VideoAdsHandler::getInstance()->showVideo([this](engine::Ref*) { resume(); },
                                                      [this](engine::Ref*) {
                                                          ++cancels;
                                                          // The dialog is looked up again by name instead of
                                                          // being captured, so a cancelled video finds null
                                                          // and does nothing if the offer has left in the
                                                          // meantime.
                                                          if (auto* offer = openDialog())
                                                              offer->starCountingDown();
                                                      });
        }
    }
    void resume() {
        ++resumes;
        // Takes the dialog off the scene. The fixture's RefPtr still holds it, so a test can go on
        // reading it.
        scene->removeChildByName(GameReliveDialog::kName);
    }
    // Null once the dialog has been removed, which is how the tests see that an offer is over.
    GameReliveDialog* openDialog() const {
        return dynamic_cast<GameReliveDialog*>(scene->getChildByName(GameReliveDialog::kName));
    }

    // Null for an offer without a video, as with RELIVE_GOLD; goldButton() is null for
    // RELIVE_VIDEO in the same way.
    engine::Node* videoButton() const { return findByName(GameReliveDialog::kVideoButtonName, dialog.get()); }
    engine::Node* goldButton() const { return findByName(GameReliveDialog::kGoldButtonName, dialog.get()); }
    static Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    // A tap on the button; the close button answers a frame after the release.
    void press(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
        step(2);
    }
    void pressClose() { press(dialog->getCloseBtn()); }
    void report(void (*entryPoint)(JniEnv, JniClass)) {
        entryPoint(nullptr, nullptr);
        step();
    }

    static int soundsOf(const std::string& file) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect"))
            n += call.file == file;
        return n;
    }
    static int videosShown() {
        int n = 0;
        // Compares the whole text, so this matches a call without string arguments; callsTo would
        // add any after a colon. The spelling has to stay as the bridge method has it.
        for (const auto& call : callsTo(kRewarded)) n += call == "showReardedAd";
        return n;
    }
    // "name:arg" for each call into `classPath`.
    static std::vector<std::string> callsTo(const std::string& classPath) {
        std::vector<std::string> out;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.classPath != classPath) continue;
            std::string text = call.name;
            // Arguments of other types are left out of the text, so an expected string lists just
            // the string ones.
            for (const auto& arg : call.args)
                if (auto* s = std::get_if<std::string>(&arg)) text += ":" + *s;
            out.push_back(text);
        }
        return out;
    }
    // The texts of the panel's TrueType labels, in drawing order.
    std::vector<std::string> panelTexts() const {
        std::vector<std::string> out;
        for (engine::Node* child : dialog->getBg()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        return out;
    }
    // Returns the first digit label directly on the button, or null when there is no button or no
    // price on it.
    static engine::CharMapLabel* priceOn(engine::Node* button) {
        if (!button) return nullptr;
        for (engine::Node* child : button->getChildren())
            if (auto* label = dynamic_cast<engine::CharMapLabel*>(child)) return label;
        return nullptr;
    }
    // Adds up the ways an offer can end: a gold or video answer, the close button and the timeout.
    // One arming must bring this to 1 and no further.
    int answerCount() const { return static_cast<int>(answers.size()) + declines + timeouts; }

    engine::Scene* scene = nullptr;
    // Holds the dialog after it has left the scene. Tests reset it at the end of a round, so the
    // old dialog is freed before the next one opens.
    engine::RefPtr<GameReliveDialog> dialog;
    bool videoLoaded = true;
    // When false, onAnswer just records the answer: no gold is taken, no video is requested and
    // the dialog stays on the scene.
    bool hostActs = true;
    int relivedTimes = 0;
    std::vector<GAME_RELIVE_TYPE> answers;
    int declines = 0, timeouts = 0, resumes = 0, cancels = 0;
};

// The tests give button places as fractions of this panel: 0.75 across and 0.14 up is (450, 92.4).
constexpr float kPanelW = 600, kPanelH = 660;

void expectAt(const engine::Node* node, float x, float y) {
    EXPECT_NEAR(node->getPosition().x, x, 0.01f);
    EXPECT_NEAR(node->getPosition().y, y, 0.01f);
}

TEST_F(GameReliveDialogTest, EachOfferShowsItsButtonsPriceTextsAndCountdown) {
    // A negative videoX or goldX means that the button must be missing. The price is null in
    // exactly the rows without a gold button, so it is never compared there.
    struct Case {
        const char* name;
        GAME_RELIVE_TYPE type;
        bool again;
        int refreshRecord;
        int relived;
        float videoX;  // fraction of the panel; < 0 without a video button
        float goldX;
        const char* price;
        std::vector<std::string> texts;
        const char* event;
    };
    // Together the rows cover the three prices, one per number of earlier revives, and both texts
    // of the double check: a refreshRecord of 0 gives the close-to-best line, 321 the new record
    // lines.
    const Case cases[] = {
        {"gold or video, first revive",
         RELIVE_VIDEO_OR_GOLD,
         false,
         0,
         0,
         0.75f,
         0.25f,
         "50",
         {},
         "revival_dialog"},
        {"video only, second revive", RELIVE_VIDEO, false, 0, 1, 0.5f, -1, nullptr, {}, "revival_dialog"},
        {"gold only, third revive", RELIVE_GOLD, false, 0, 2, -1, 0.5f, "200", {}, "revival_dialog"},
        {"double check near the best",
         RELIVE_VIDEO_OR_GOLD,
         true,
         0,
         1,
         0.75f,
         0.25f,
         "100",
         {"You are very close to your best score! Keep going?"},
         "revival_dialog_doublecheck"},
        {"double check with a new record",
         RELIVE_VIDEO,
         true,
         321,
         0,
         0.5f,
         -1,
         nullptr,
         {"New record:", "321", "Revive and beat it!"},
         "revival_dialog_doublecheck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the calls of the previous row, so the event check at the end sees just the one
        // event this offer sends.
        clearCalls();
        open(c.type, c.again, c.refreshRecord, c.relived);
        ASSERT_NE(dialog->getBg(), nullptr);
        ASSERT_EQ(dialog->getBg()->getContentSize(), engine::Size(kPanelW, kPanelH));
        // The title sits at 0.7 * 660 + 80 = 542, measured from the bottom of the panel.
        EXPECT_FLOAT_EQ(dialog->getTitle()->getPosition().y, 0.7f * kPanelH + 80);
        EXPECT_TRUE(dialog->getCloseBtn()->getIsOnlyOnceClick());

        engine::Node* video = videoButton();
        EXPECT_EQ(video != nullptr, c.videoX >= 0);
        if (video) expectAt(video, c.videoX * kPanelW, 0.14f * kPanelH);
        engine::Node* gold = goldButton();
        EXPECT_EQ(gold != nullptr, c.goldX >= 0);
        if (gold) {
            expectAt(gold, c.goldX * kPanelW, 0.14f * kPanelH);
            ASSERT_NE(priceOn(gold), nullptr);
            EXPECT_EQ(priceOn(gold)->getString(), c.price);
        }
        if (c.type == RELIVE_VIDEO) {
            // The confirm button still exists in a video-only offer but is hidden, as there is no
            // gold to pay.
            EXPECT_FALSE(dialog->getConfirmBtn()->isVisible());
        }

        EXPECT_EQ(panelTexts(), c.texts);
        EXPECT_EQ(dialog->getRingTimer() != nullptr, !c.again);
        EXPECT_EQ(dialog->getCounterLabel() != nullptr, !c.again);
        if (!c.again) {
            EXPECT_EQ(dialog->getCounterLabel()->getString(), "5");
            EXPECT_FLOAT_EQ(dialog->getCounterLabel()->getScale(), 1.4f);
            EXPECT_EQ(dialog->getCounterLabel()->getColor(), engine::Color3B(61, 190, 245));
            // The ring empties with the time spent in open(): 100 - 100 * 0.3 / 5 = 94 percent.
            EXPECT_NEAR(dialog->getRingTimer()->getPercentage(), 100.f - 100.f * 0.3f / 5.f, 0.01f);
        }
        EXPECT_EQ(callsTo(kFirebase), std::vector<std::string>{std::string("trackEvent:") + c.event});
        scene->removeChild(dialog.get());
        dialog.reset();
    }
}

TEST_F(GameReliveDialogTest, GoldRevivePaysThePriceOnceAndResumes) {
    struct Case {
        const char* name;
        GAME_RELIVE_TYPE type;
        int relived;
        int gold;
        int goldAfter;
        int bonusSounds;
    };
    // The gold-only offer answers through the panel's confirm button, which plays no sound.
    const Case cases[] = {
        {"gold button of the first offer", RELIVE_VIDEO_OR_GOLD, 0, 120, 70, 1},
        {"gold button of the second revive", RELIVE_VIDEO_OR_GOLD, 1, 100, 0, 1},
        {"confirm button of a gold-only offer", RELIVE_GOLD, 2, 260, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::getInstance()->setGoldNum(c.gold);
        answers.clear();
        resumes = timeouts = 0;
        // The audio record is not cleared between rows, so the sound is checked as a difference.
        const int soundsBefore = soundsOf(GameReliveDialog::kBonusSound);
        open(c.type, false, 0, c.relived);
        press(goldButton());
        EXPECT_EQ(answers, std::vector<GAME_RELIVE_TYPE>{RELIVE_GOLD});
        EXPECT_EQ(GameData::getInstance()->getGoldNum(), c.goldAfter);
        EXPECT_EQ(resumes, 1);
        EXPECT_EQ(openDialog(), nullptr);
        EXPECT_EQ(soundsOf(GameReliveDialog::kBonusSound) - soundsBefore, c.bonusSounds);
        // Longer than the full 5 second countdown, so a timer that had outlived the dialog would
        // have fired.
        advance(6.f);
        EXPECT_EQ(timeouts, 0) << "the countdown left with the dialog";
        dialog.reset();
    }
}

TEST_F(GameReliveDialogTest, GoldThePlayerDoesNotHaveIsRefused) {
    struct Case {
        const char* name;
        GAME_RELIVE_TYPE type;
        int relived;
        int gold;
    };
    // Two rows are a single coin short, 49 of 50 and 99 of 100, which pins the limit from below;
    // the exact price is accepted in the test above.
    const Case cases[] = {
        {"gold button, 49 of 50", RELIVE_VIDEO_OR_GOLD, 0, 49},
        {"gold button, none of 200", RELIVE_VIDEO_OR_GOLD, 2, 0},
        {"gold-only confirm button, 99 of 100", RELIVE_GOLD, 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::getInstance()->setGoldNum(c.gold);
        answers.clear();
        timeouts = 0;
        const int errorsBefore = soundsOf("audio/error_piano.mp3");
        open(c.type, false, 0, c.relived);
        press(goldButton());
        // A refusal does not use up the offer, so the second press is refused again and the error
        // sound is played twice.
        press(goldButton());
        EXPECT_TRUE(answers.empty());
        EXPECT_FALSE(dialog->isAnswered()) << "the offer still stands";
        EXPECT_EQ(openDialog(), dialog.get());
        EXPECT_EQ(GameData::getInstance()->getGoldNum(), c.gold);
        EXPECT_EQ(soundsOf("audio/error_piano.mp3") - errorsBefore, 2);
        EXPECT_EQ(soundsOf(GameReliveDialog::kBonusSound), 0);
        if (videoButton()) {
            // The host is held back so that this answer is just recorded. Without that it would
            // request a video and change the state for the next row.
            hostActs = false;
            press(videoButton());
            EXPECT_EQ(answers, std::vector<GAME_RELIVE_TYPE>{RELIVE_VIDEO});
            hostActs = true;
        } else {
            // An offer with no video must still run out after refused presses; 0.3 s from opening
            // plus these 5 s pass the limit.
            advance(5.f);
            EXPECT_EQ(timeouts, 1);
        }
        scene->removeChild(dialog.get());
        dialog.reset();
    }
    // A negative amount is stored as 0, so the wallet cannot go below empty.
    GameData::getInstance()->setGoldNum(-20);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 0);
}

TEST_F(GameReliveDialogTest, WatchedVideoRevives) {
    open(RELIVE_VIDEO_OR_GOLD);
    advance(1.f);
    press(videoButton());
    EXPECT_EQ(answers, std::vector<GAME_RELIVE_TYPE>{RELIVE_VIDEO});
    EXPECT_EQ(dialog->getReliveType(), RELIVE_VIDEO);
    EXPECT_EQ(videosShown(), 1);
    EXPECT_NE(findByName(overlay::kBanLayer), nullptr);
    // The remaining time is read after the press and must be the same 2 s later. If it kept
    // running, the offer could time out while the player is watching.
    const float frozen = dialog->getRemainingSeconds();
    advance(2.f);
    EXPECT_FLOAT_EQ(dialog->getRemainingSeconds(), frozen) << "the countdown waits for the video";

    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    // The outcome reaches the host about half a second after the report, hence the wait before the
    // resume is checked.
    advance(0.55f);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(openDialog(), nullptr);
    // Reviving by video leaves the gold untouched.
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 500);
    EXPECT_EQ(findByName(overlay::kBanLayer), nullptr);
    advance(5.f);
    EXPECT_EQ(timeouts + declines, 0);
}

TEST_F(GameReliveDialogTest, VideoNotWatchedReArmsTheSameOffer) {
    struct Case {
        const char* name;
        bool again;
        bool loaded;  // false: no video arrives and the request times out
    };
    const Case cases[] = {
        {"skipped in the first offer", false, true},
        {"never loaded in the first offer", false, false},
        {"skipped in the double check", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bridge reads this flag when asked, so it decides whether the press below finds a
        // video or waits for one.
        videoLoaded = c.loaded;
        answers.clear();
        cancels = resumes = declines = timeouts = 0;
        clearCalls();
        open(RELIVE_VIDEO_OR_GOLD, c.again);
        advance(2.f);
        press(videoButton());
        if (c.loaded) {
            report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
            advance(0.55f);
        } else {
            EXPECT_NE(findByName(overlay::kProgress), nullptr);
            // Waits past the limit for a video that never comes. The request then ends with an
            // alert and takes the same cancel path as a skipped video, so the host counts one
            // cancel in either case.
            advance(5.3f);
            EXPECT_EQ(callsTo(kGeneral), std::vector<std::string>{"alert:Video cannot be loaded!"});
        }
        EXPECT_EQ(cancels, 1);
        EXPECT_EQ(resumes, 0);
        // Re-arming clears the answered state; without that the offer would ignore the presses
        // below.
        EXPECT_FALSE(dialog->isAnswered());
        EXPECT_EQ(dialog->getReliveType(), RELIVE_VIDEO) << "until another button is pressed";
        if (!c.again) {
            // One frame lets the label and ring show the restarted countdown. More than 95 percent
            // means that less than 0.25 s of the new 5 s has gone, whereas the old count had
            // already lost over 2 s.
            step();
            EXPECT_EQ(dialog->getCounterLabel()->getString(), "5");
            EXPECT_GT(dialog->getRingTimer()->getPercentage(), 95.f);
        }

        // One new answer: the close button, then nothing more.
        pressClose();
        press(goldButton());
        press(videoButton());
        EXPECT_EQ(declines, 1);
        // The single entry is the earlier video press; the gold and video presses after the close
        // button added none.
        EXPECT_EQ(answers.size(), 1u);
        advance(6.f);
        EXPECT_EQ(timeouts, 0);
        scene->removeChild(dialog.get());
        dialog.reset();
    }
}

TEST_F(GameReliveDialogTest, CountdownRunsOutOnceAndEndsTheOffer) {
    open(RELIVE_VIDEO_OR_GOLD);  // 0.3 s gone
    // The number shown is the remaining time rounded up: at 0.9 s there are 4.1 s left and it
    // reads 5, at 4.9 s there is 0.1 s left and it reads 1.
    const struct {
        float at;
        const char* shown;
    } ticks[] = {{0.9f, "5"}, {1.9f, "4"}, {2.9f, "3"}, {3.9f, "2"}, {4.9f, "1"}};
    float now = 0.3f;
    for (const auto& t : ticks) {
        SCOPED_TRACE(t.at);
        // Advances by the difference, 0.6 s at first and 1 s after that, because the times in the
        // table are counted from the opening.
        advance(t.at - now);
        now = t.at;
        EXPECT_EQ(dialog->getCounterLabel()->getString(), t.shown);
        // Each second is worth 20 percent of the ring, so at 0.9 s it stands at 4.1 * 20 = 82. The
        // tolerance of 1 percent allows for 0.05 s of frame rounding.
        EXPECT_NEAR(dialog->getRingTimer()->getPercentage(), (5.f - t.at) * 20.f, 1.f);
        EXPECT_EQ(timeouts, 0);
    }
    // Brings the time to 5.1 s, just past the end.
    advance(0.2f);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(dialog->getCounterLabel()->getString(), "0");
    EXPECT_FLOAT_EQ(dialog->getRingTimer()->getPercentage(), 0.f);
    press(goldButton());
    press(videoButton());
    pressClose();
    advance(6.f);
    // The timeout was the one answer, so the three presses after it and another 6 s add nothing.
    EXPECT_EQ(answerCount(), 1);
    EXPECT_EQ(openDialog(), dialog.get()) << "the caller removes it";
}

TEST_F(GameReliveDialogTest, SecondAnswerInTheSameArmingIsIgnored) {
    hostActs = false;  // the answers are only counted, so the dialog stays to be pressed again
    enum Press { kGold, kVideo, kClose };
    struct Case {
        const char* name;
        GAME_RELIVE_TYPE type;
        Press first, second;
    };
    // Pairs of presses without a re-arming between them; in each pair the first must count and the
    // second must not. In the last row kGold presses the panel's confirm button, as a gold-only
    // offer has no separate gold button.
    const Case cases[] = {
        {"close, then gold", RELIVE_VIDEO_OR_GOLD, kClose, kGold},
        {"close, then video", RELIVE_VIDEO_OR_GOLD, kClose, kVideo},
        {"gold, then video", RELIVE_VIDEO_OR_GOLD, kGold, kVideo},
        {"video, then gold", RELIVE_VIDEO_OR_GOLD, kVideo, kGold},
        {"gold, then close", RELIVE_VIDEO_OR_GOLD, kGold, kClose},
        {"video, then video", RELIVE_VIDEO, kVideo, kVideo},
        {"close, then the gold-only confirm", RELIVE_GOLD, kClose, kGold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        declines = timeouts = 0;
        open(c.type);
        for (Press p : {c.first, c.second}) {
            if (p == kGold) press(goldButton());
            if (p == kVideo) press(videoButton());
            if (p == kClose) pressClose();
        }
        // Lets a whole countdown pass, so a timeout arriving on top of the first answer would
        // raise the count to 2.
        advance(6.f);
        EXPECT_EQ(answerCount(), 1);
        if (openDialog()) scene->removeChild(dialog.get());
        dialog.reset();
    }

    // A press in the frame the countdown would end in comes first and is the one answer.
    answers.clear();
    declines = timeouts = 0;
    open(RELIVE_VIDEO_OR_GOLD);
    while (dialog->getRemainingSeconds() > frameDelta() * 1.5f) step();
    // The loop above stops with at most one and a half frames left, so the countdown would end
    // within the next frames. A bare tap is used because press() adds frames of its own.
    tap(centreOf(goldButton()));
    step(3);
    // The gold press is the answer even though the label goes on to reach 0, so the timeout must
    // find the offer already answered.
    EXPECT_EQ(answers, std::vector<GAME_RELIVE_TYPE>{RELIVE_GOLD});
    EXPECT_EQ(timeouts, 0);
    EXPECT_EQ(dialog->getCounterLabel()->getString(), "0") << "the countdown ran to its end";
    scene->removeChild(dialog.get());

    // The countdown ends first: the gold-only confirm pressed afterwards is refused.
    answers.clear();
    open(RELIVE_GOLD);
    // With the 0.3 s from open() this passes the 5 s limit before the button is touched.
    advance(5.f);
    EXPECT_EQ(timeouts, 1);
    press(goldButton());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(openDialog(), dialog.get());
}

TEST_F(GameReliveDialogTest, DoubleCheckNeverEndsByTime) {
    open(RELIVE_VIDEO_OR_GOLD, true, 0, 1);
    // More than twice the countdown of a first offer, so a timer started by mistake would show.
    advance(12.f);
    EXPECT_EQ(answerCount(), 0);
    EXPECT_FALSE(dialog->isAnswered());
    dialog->starCountingDown();  // re-arming starts no countdown here
    advance(6.f);
    EXPECT_EQ(answerCount(), 0);
    pressClose();
    pressClose();
    // Two presses of the close button give one decline.
    EXPECT_EQ(declines, 1);
}

TEST_F(GameReliveDialogTest, VideoOutcomeAfterTheDialogLeftIsDropped) {
    struct Case {
        const char* name;
        void (*outcome)(JniEnv, JniClass);
        bool reportBeforeLeaving;
    };
    // The outcome is reported either shortly before the dialog leaves, while its delivery is still
    // pending, or after the dialog has gone. In both orders it must not be delivered.
    const Case cases[] = {
        {"watched, then the dialog left", Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed,
         true},
        {"the dialog left, then watched", Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed,
         false},
        {"skipped, then the dialog left", Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled,
         true},
    };
    // Keeps onAnswer from requesting a video with its own callbacks, so the ones passed to
    // showVideo below are the ones under test.
    hostActs = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(RELIVE_VIDEO);
        // A careless host that keeps the dialog itself in the video callbacks.
        GameReliveDialog* kept = dialog.get();
        int delivered = 0;
        press(videoButton());
        // Both callbacks hold a raw pointer that dangles once the dialog is freed. They must
        // therefore not run at all, and `delivered` counts any that do.
        VideoAdsHandler::getInstance()->showVideo(
            [kept, &delivered](engine::Ref*) { delivered += kept->getReliveType() == RELIVE_VIDEO; },
            [kept, &delivered](engine::Ref*) {
                kept->starCountingDown();
                ++delivered;
            });
        if (c.reportBeforeLeaving) report(c.outcome);
        scene->removeChildByName(GameReliveDialog::kName);
        // Drops the last reference of the fixture. If it were kept, the dialog would survive its
        // removal and a late callback would touch a live object, hiding the mistake this test
        // looks for.
        dialog.reset();
        step();  // the dialog is gone now: ASan reports any later use
        if (!c.reportBeforeLeaving) report(c.outcome);
        // Longer than the half second an outcome needs to be delivered, so a pending one would
        // have arrived by now.
        advance(1.f);
        EXPECT_EQ(delivered, 0);
        EXPECT_FALSE(CAdsDelegate::getInstance()->getIsCurrentSceneActive());
        // The layer that blocks touches during a video must go as well, or the scene would stay
        // locked after the dialog has left.
        EXPECT_EQ(findByName(overlay::kBanLayer), nullptr);
    }
}

TEST_F(GameReliveDialogTest, OffersDrawForThePlayer) {
    struct Case {
        const char* name;
        GAME_RELIVE_TYPE type;
        bool again;
        int refreshRecord;
    };
    const Case cases[] = {
        {"game_relive_offer", RELIVE_VIDEO_OR_GOLD, false, 0},
        {"game_relive_video", RELIVE_VIDEO, false, 0},
        {"game_relive_doublecheck_record", RELIVE_VIDEO_OR_GOLD, true, 1234},
        {"game_relive_doublecheck_close", RELIVE_GOLD, true, 0},
    };
    const engine::Color3B kGreen(0x40, 0xc9, 0x7c), kOrange(0xf9, 0x80, 0x27);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.type, c.again, c.refreshRecord, 1);
        // Lets the pop-in and the first frames settle before the picture is taken.
        advance(1.f);
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save(c.name);
        // The buttons' own colours just inside their left ends, the dimmed screen outside the panel.
        if (engine::Node* video = videoButton()) {
            // Samples a 10 by 10 box starting 20 points in from the left end at half height, clear
            // of the label in the middle. More than 50 of its 100 pixels must be near the button
            // colour.
            const Vec2 p = video->convertToWorldSpace(Vec2(20, video->getContentSize().height / 2));
            EXPECT_GT(shot.countNear(engine::Rect(p.x, p.y - 5, 10, 10), kGreen), 50);
        }
        if (engine::Node* gold = goldButton()) {
            const Vec2 p = gold->convertToWorldSpace(Vec2(20, gold->getContentSize().height / 2));
            EXPECT_GT(shot.countNear(engine::Rect(p.x, p.y - 5, 10, 10), kOrange), 50);
        }
        const engine::Color3B dim = shot.at(20, 20);
        // The three channels together stay under 330, an average below 110 each, which a scene
        // that had not been dimmed would be expected to exceed.
        EXPECT_LT(dim.r + dim.g + dim.b, 3 * 110);
        scene->removeChild(dialog.get());
        dialog.reset();
    }
}

}  // namespace
