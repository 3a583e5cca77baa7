// The level-up panel over a result screen: its title, gold, instrument card and song rows, their
// entrance, the card's touch rules, the five-row cap and a song started from a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ScreenshotSupport.h"
#include "SongListTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Label.h"
#include "home/InstrumentSetScene.h"
#include "home/LevelUpDialog.h"

namespace {

// Shows the level-up panel over a pushed result scene and checks its contents, the timing of its
// entrance and where its touches lead. show() sets the level in GameData, builds the scene and
// adds the dialog, so a test steers the contents only through the level it picks. The static
// helpers search the song and instrument catalogues for a level of the needed kind, and return 0
// when there is none, which the tests assert against before showing anything. Time is advanced by
// hand, so positions can be read in the middle of the animation.
class LevelUpDialogTest : public SongListTest {
protected:
    void SetUp() override {
        SongListTest::SetUp();
        // The sink captures this fixture, so the previous one is kept and put back in TearDown.
        // Otherwise a later log line would write into a destroyed object.
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        SongListTest::TearDown();
    }
    // A result screen over home that reached `level` and shows the dialog as the result screens do.
    LevelUpDialog* show(int level) {
        // Set before the dialog is built, because nothing else tells the dialog which level was
        // reached.
        GameData::getInstance()->setLevel(level);
        result = engine::Scene::create();
        director()->pushScene(result);
        step();
        auto* dialog = new (std::nothrow) LevelUpDialog();
        EXPECT_TRUE(dialog && dialog->init());
        // Gives up the creator's reference; from addChild on, the result scene keeps the dialog
        // alive. Callers that need it after closing must hold their own reference.
        dialog->autorelease();
        result->addChild(dialog, LevelUpDialog::kZOrder);
        return dialog;
    }
    static std::vector<SongRecordModel*> songsOfLevel(int level) {
        return SongRecordManager::getInstance()->getUnlockSongsForLevel(level);
    }
    static bool hasInstrument(int level) {
        for (MusicInstrumentModel* instrument : songs()->getSupportInstruments())
            if (instrument && instrument->getLevel() == level) return true;
        return false;
    }
    // The first level past 1 that unlocks neither an instrument nor a song; 0 when none.
    static int quietLevel() {
        for (int level = 2; level < 100; ++level)
            if (!hasInstrument(level) && songsOfLevel(level).empty()) return level;
        return 0;
    }
    // The first level with an instrument and at least `n` songs (at most five, so all get rows).
    static int levelWithCardAndSongs(size_t n) {
        for (int level = 2; level < 100; ++level) {
            const size_t count = songsOfLevel(level).size();
            if (hasInstrument(level) && count >= n &&
                count <= static_cast<size_t>(LevelUpDialog::kMaxSongItems))
                return level;
        }
        return 0;
    }
    // Only direct children are read, in child order. Labels nested deeper need a call on their own
    // parent.
    static std::vector<std::string> labelsUnder(engine::Node* node) {
        std::vector<std::string> out;
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        return out;
    }

    // The scene below the dialog, kept so that a test can tell whether it is still the running
    // one.
    engine::Scene* result = nullptr;
    std::vector<std::string> logLines;
    engine::LogSink previousSink_;
};

TEST_F(LevelUpDialogTest, ShowsTheNewLevelItsGoldAndPlaysItsSound) {
    LevelUpDialog* dialog = show(7);
    const std::vector<std::string> texts = labelsUnder(dialog->getPanel());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 7 reached!"), texts.end());
    engine::Node* gold = findByName("img/levelup/gold_bg.png", dialog);
    ASSERT_NE(gold, nullptr);
    // Comparing whole vectors also demands that the plate carries no second label.
    EXPECT_EQ(labelsUnder(gold), (std::vector<std::string>{"70"}));
    EXPECT_EQ(soundsOf("audio/lvup.mp3"), 1);
}

TEST_F(LevelUpDialogTest, InstrumentCardShowsTheIconOfItsType) {
    struct Case {
        int type;
        const char* name;
    };
    // The last case, type 99, has no name of its own and must fall back to the piano.
    for (const Case& c : {Case{112, "musicbox"}, Case{10, "tinklebel"}, Case{0, "piano"},
                          Case{1, "piano_bright"}, Case{116, "taiko"}, Case{99, "piano"}}) {
        SCOPED_TRACE(c.type);
        // EXPECT_STREQ compares the characters; EXPECT_EQ would compare two pointers.
        EXPECT_STREQ(LevelUpDialog::instrumentName(c.type), c.name);
    }
    LevelUpDialog* dialog = show(3);  // the music box unlocks at level 3
    ASSERT_NE(dialog->getInstrumentCard(), nullptr);
    EXPECT_NE(findByName("img/levelup/musicbox.png", dialog->getInstrumentCard()), nullptr);
    EXPECT_FALSE(dialog->getInstrumentCard()->isVisible()) << "hidden until the panel has popped in";
}

TEST_F(LevelUpDialogTest, CardAndRowsRiseOneAfterAnother) {
    const int level = levelWithCardAndSongs(2);
    ASSERT_NE(level, 0) << "a level with an instrument and two songs";
    // Rows are expected in the order of this list, so the first row is matched with entry 0 and
    // the second with entry 1.
    const std::vector<SongRecordModel*> unlocked = songsOfLevel(level);
    LevelUpDialog* dialog = show(level);
    ASSERT_NE(dialog->getInstrumentCard(), nullptr);
    ASSERT_EQ(dialog->getSongItemCount(), static_cast<int>(unlocked.size()));
    RewardedSongItem* first = dialog->getSongItem(0);
    RewardedSongItem* second = dialog->getSongItem(1);
    EXPECT_EQ(first->getSong(), unlocked[0]);
    EXPECT_EQ(second->getSong(), unlocked[1]);
    // Checked before any time is advanced: the unlocking must not wait for the entrance.
    for (SongRecordModel* song : unlocked) EXPECT_TRUE(song->getIsUnlcoked()) << song->getID();
    advance(0.27f);  // the panel's pop-in is over
    // At 0.37 seconds in all the card has left its starting y of 0 and the first row has not. At
    // 0.57 the first row moves while the second still waits, and by 0.97 all three are at rest.
    advance(0.1f);
    EXPECT_GT(dialog->getInstrumentCard()->getPosition().y, 0.f);
    EXPECT_FLOAT_EQ(first->getPosition().y, 0.f);
    advance(0.2f);
    EXPECT_GT(first->getPosition().y, 0.f);
    EXPECT_FLOAT_EQ(second->getPosition().y, 0.f);
    advance(0.4f);
    const float panelBottom =
        dialog->getPanel()->getPosition().y - dialog->getPanel()->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(dialog->getInstrumentCard()->getPosition().y, panelBottom);
    // The first row ends 91 below the card, from 121 - 40 = 81 and another 10. The second ends 110
    // below the first.
    const float firstY = panelBottom - (121 - 40) - 10;
    EXPECT_FLOAT_EQ(first->getPosition().y, firstY);
    EXPECT_FLOAT_EQ(second->getPosition().y, firstY - 100 - 10);
}

TEST_F(LevelUpDialogTest, TheCardOpensThePickerOnlyForATouchThatStaysOnIt) {
    struct Case {
        const char* name;
        float downDy;
        float upDy;
        bool opens;
    };
    // The opening case comes last, because it replaces the result scene and the card with it.
    const Case cases[] = {
        {"dragged off before release", 0, -300, false},
        {"began off the card", -300, 0, false},
        {"tap on the card", 0, 0, true},
    };
    LevelUpDialog* dialog = show(3);
    // Lets the card finish its rise, so the centre measured next stays correct for all the cases.
    advance(1.0f);
    engine::Node* card = dialog->getInstrumentCard();
    ASSERT_NE(card, nullptr);
    const engine::Vec2 on = centreOf(card);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Down and up are offset separately. The second case presses 300 below the card and
        // releases on it, which must not count as a tap.
        touchDown(engine::Vec2(on.x, on.y + c.downDy));
        touchMove(engine::Vec2(on.x, on.y + c.upDy));
        touchUp(engine::Vec2(on.x, on.y + c.upDy));
        step(2);
        engine::Scene* running = director()->getRunningScene();
        EXPECT_EQ(dynamic_cast<InstrumentSetScene*>(running) != nullptr, c.opens);
        if (!c.opens) {
            EXPECT_EQ(running, result);
        }
    }
    // The picker took the result screen's place: its back bar leads home.
    EXPECT_EQ(director()->getSceneCount(), 2u);
}

TEST_F(LevelUpDialogTest, AtMostFiveSongRowsAreKept) {
    // The catalogue keeps five songs or fewer per level; give a level of its own songs more.
    constexpr int kLevel = 4;
    // Taken before the records are changed, so that it holds only the level's own songs. Those are
    // the ones the final loop looks at.
    const std::vector<SongRecordModel*> own = songsOfLevel(kLevel);
    ASSERT_FALSE(own.empty());
    // A record belongs to a level through both its unlock type and its value, so both are set.
    // Seven records are enough to pass the cap of five.
    for (int id : {1, 2, 3, 4, 5, 6, 7}) {
        record(id)->setUnlockType(SONG_UNLOCK_LEVEL);
        record(id)->setUnlockVal(kLevel);
    }
    ASSERT_GT(songsOfLevel(kLevel).size(), static_cast<size_t>(LevelUpDialog::kMaxSongItems));
    LevelUpDialog* dialog = show(kLevel);
    EXPECT_EQ(dialog->getSongItemCount(), LevelUpDialog::kMaxSongItems);
    // Rows are numbered 0 to 4; asking for one past the end gives null.
    EXPECT_EQ(dialog->getSongItem(5), nullptr);
    advance(2.f);
    for (SongRecordModel* song : own)
        EXPECT_TRUE(song->getIsUnlcoked()) << "past the fifth row, still unlocked";
}

TEST_F(LevelUpDialogTest, EveryTouchOutsideTheCloseButtonIsSwallowedAndCloseRemovesIt) {
    // A level without card or rows leaves the close button as the control under test.
    const int level = quietLevel();
    ASSERT_NE(level, 0);
    // Closing takes the dialog off its parent, which could destroy it. This reference keeps it
    // valid for the getParent check.
    engine::RefPtr<LevelUpDialog> dialog(show(level));
    addCountingScreen(result);
    advance(0.5f);
    EXPECT_EQ(dialog->getInstrumentCard(), nullptr);
    EXPECT_EQ(dialog->getSongItemCount(), 0);
    EXPECT_EQ(tapThrough(engine::Vec2(100, 100)), 0);
    press(dialog->getCloseButton());
    step(2);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Let go before the second tap, so that the tap meets the scene without the dialog. The same
    // point that gave 0 must now give 1.
    dialog.reset();
    EXPECT_EQ(tapThrough(engine::Vec2(100, 100)), 1);
}

TEST_F(LevelUpDialogTest, ASongRowStartsThatSongInsteadOfARandomOne) {
    // Turned on first, so that the check at the end proves the row switched it off.
    songs()->setIsRandomChallengeSong(true);
    const int level = levelWithCardAndSongs(1);
    ASSERT_NE(level, 0);
    LevelUpDialog* dialog = show(level);
    advance(1.0f);
    ASSERT_GE(dialog->getSongItemCount(), 1);
    // The id is copied before the press, because the dialog and its rows go away with the popped
    // result scene.
    const int chosen = dialog->getSongItem(0)->getSong()->getID();
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("level_up_dialog");
    press(dialog->getSongItem(0)->getPlayButton());
    advance(0.2f);
    step(2);
    ASSERT_TRUE(gameRunning());
    EXPECT_EQ(director()->getSceneCount(), 2u) << "the result screen was popped";
    EXPECT_FALSE(songs()->getIsRandomChallengeSong());
    EXPECT_EQ(songs()->getCurSongID(), chosen);
}

}  // namespace
