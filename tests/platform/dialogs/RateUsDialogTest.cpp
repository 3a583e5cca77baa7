// The rate prompt as the player meets it: stars, submit, close, and what each records.
#include <gtest/gtest.h>

#include "OverlayNames.h"
#include "engine/services/Clock.h"
#include "engine/services/UserDefault.h"
#include "platform/dialogs/RateData.h"
#include "platform/dialogs/RateUsDialog.h"
#include "support/AdDialogTest.h"

namespace {

// The fixture fixes the clock and keeps its own reference to the dialog, so a test can still ask
// for getParent() after the dialog has removed itself. Stars and the submit button are looked up
// in the panel on each call.
class RateUsDialogTest : public AdDialogTest {
protected:
    void SetUp() override {
        AdDialogTest::SetUp();
        engine::Clock::setUtcOffset(0);
        engine::Clock::setFixed(1767175200);
    }
    void TearDown() override {
        engine::Clock::reset();
        AdDialogTest::TearDown();
    }
    void open() {
        dialog = RateUsDialog::create();
        scene_->addChild(dialog.get(), overlay::kRewardDialogZOrder);
        advance(0.3f);
    }
    // Star nodes are tagged from 0, so star(i) stands for a rating of i + 1.
    engine::Node* star(int i) const { return dialog->getBg()->getChildByTag(i); }
    // The result is null when the child is missing or is not a MySprite, so a test asserts on it
    // before use.
    MySprite* submit() const {
        return dynamic_cast<MySprite*>(dialog->getBg()->getChildByName(RateUsDialog::kSubmitName));
    }
    // Writes one character per star, '*' at full opacity and '.' otherwise, so a rating of 3 reads
    // "***..".
    std::string lit() const {
        std::string out;
        for (int i = 0; i < RateUsDialog::kStarCount; ++i) out += star(i)->getOpacity() == 255 ? '*' : '.';
        return out;
    }
    static RateData* rate() { return RateData::getInstance(); }

    engine::RefPtr<RateUsDialog> dialog;
};

TEST_F(RateUsDialogTest, StarsLightUpToTheTappedOne) {
    open();
    EXPECT_EQ(lit(), ".....");
    ASSERT_NE(submit(), nullptr);
    EXPECT_FALSE(submit()->isEnabled());
    press(submit());
    EXPECT_EQ(dialog->getParent(), scene_) << "nothing to submit before a star";
    EXPECT_TRUE(callsTo(kGeneral).empty());

    struct Tap {
        int star;
        const char* lit;
    };
    // A tap sets the rating and does not toggle it: the same star twice keeps three lit, and a
    // lower star dims those above it.
    for (const Tap& t :
         {Tap{2, "***.."}, Tap{2, "***.."}, Tap{1, "**..."}, Tap{4, "*****"}, Tap{0, "*...."}}) {
        press(star(t.star));
        EXPECT_EQ(lit(), t.lit) << "star " << t.star;
        // The panel's tag carries the chosen rating. For "**..." the last '*' is at index 1, so
        // the tag must be 2.
        EXPECT_EQ(dialog->getBg()->getTag(), static_cast<int>(std::string(t.lit).find_last_of('*')) + 1);
    }
    EXPECT_TRUE(submit()->isEnabled());
    EXPECT_EQ(submit()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FALSE(dialog->getConfirmBtn()->isVisible());
}

// The border lies between 3 and 4 stars: 3 still opens the mail, 4 opens the rating page. Only the
// rating page marks the rating as done, but each submit counts as one dismissal.
TEST_F(RateUsDialogTest, SubmittingOpensTheMailOrTheRatingPage) {
    struct Case {
        int stars;
        const char* call;
        bool rated;
    };
    for (const Case& c : {Case{1, "doSendEmail", false}, Case{3, "doSendEmail", false},
                          Case{4, "doRate", true}, Case{5, "doRate", true}}) {
        // The old instance is dropped so that the next one loads the values reset below and not
        // the last round's state.
        RateData::destroyInstance();
        engine::UserDefault::getInstance().setBoolForKey(RateData::kKeyDone, false);
        engine::UserDefault::getInstance().setIntegerForKey(RateData::kKeyIgnoreTimes, 0);
        // The check below compares the whole call list, so calls from earlier rounds must be gone.
        clearCalls();
        open();
        press(star(c.stars - 1));
        press(submit());
        EXPECT_EQ(dialog->getParent(), nullptr) << c.stars;
        EXPECT_EQ(callsTo(kGeneral), std::vector<std::string>{c.call}) << c.stars;
        EXPECT_EQ(rate()->getIsRateDone(), c.rated) << c.stars;
        EXPECT_EQ(rate()->getIgnoreTimes(), 1) << c.stars;
        EXPECT_EQ(tapThrough({360, 640}), 1) << "the dialog is gone";
    }
}

TEST_F(RateUsDialogTest, ClosingCountsAsADismissalAndTheThirdEndsThePrompting) {
    for (int day = 0; day < 3; ++day) {
        // Each round needs a new day, because building the dialog marks the current one as shown.
        engine::Clock::setFixed(1767175200 + day * 86400.0);
        for (int i = 0; i < 6; ++i) rate()->playOneSongToday();
        ASSERT_TRUE(RateUsDialog::shouldShow()) << "day " << day;
        open();
        EXPECT_FALSE(RateUsDialog::shouldShow()) << "shown today once it is built";
        press(dialog->getCloseBtn());
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(rate()->getIgnoreTimes(), day + 1);
    }
    // This fourth day has its six results and no show yet, so only the three dismissals can hold
    // the prompt back.
    engine::Clock::setFixed(1767175200 + 3 * 86400.0);
    for (int i = 0; i < 6; ++i) rate()->playOneSongToday();
    EXPECT_FALSE(RateUsDialog::shouldShow());
}

}  // namespace
