// The song list played by real touches over a home scene: tabs, preview, unlocking with gold or
// a video, a level song refused, and a song started through the launcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/ScreenshotSupport.h"
#include "OverlayNames.h"
#include "SongListTestSupport.h"
#include "home/TopLayer.h"
#include "home/UnlockSongDialog.h"
#include "platform/JniEntryPoints.h"
#include "platform/dialogs/PurchaseDialog.h"

namespace {

// A free song near the top of the free tab.
constexpr int kFreeSong = 3;

// Looks at direct children alone and gives null when no such dialog is open. The scene must not be
// null, and running() is null once the game scene is on top, so callers use it while the list is
// still running.
UnlockSongDialog* openDialog(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* dialog = dynamic_cast<UnlockSongDialog*>(child)) return dialog;
    return nullptr;
}

// The expected ids come from the catalogue itself, so adding songs does not break the test.
TEST_F(SongListTest, FreeTabListsTheRandomRowThenPlayableSongsInCatalogueOrder) {
    SongSelectScene* list = open();
    EXPECT_EQ(list->getTab(), SongSelectScene::kTabFree);
    // The last twelve records are only gift songs here, and none is unlocked yet: a new player
    // at level 1 sees the free songs.
    const std::vector<int> free =
        earlyIdsWhere([](SongRecordModel* r) { return isType(r, SONG_UNLOCK_FREE); });
    ASSERT_GE(free.size(), 2u);
    // The items hold songs alone. The random row and the empty last row exist just as cells, which
    // gives the two extra in the count below.
    EXPECT_EQ(ids(list->getItems()), free);
    EXPECT_EQ(list->getTableView()->m_cellCount, static_cast<long>(free.size()) + 2)
        << "random row first, empty row last";
    std::vector<SongSelectItem*> shown = rows();
    // Three rows stand for the random row and the two songs required above. rows() returns those
    // that have a cell at the moment, and nothing has been scrolled yet, so index 0 is the top of
    // the list.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0]->getSong(), nullptr);
    EXPECT_EQ(shown[0]->getTitleLabel()->getString(), "Random song");
    EXPECT_FALSE(shown[0]->getLikeButton()->isVisible());
    EXPECT_EQ(shown[1]->getSong()->getID(), free.front());
    // Numbering starts at the first song; the random row does not use up a number.
    EXPECT_EQ(shown[1]->getNumberLabel()->getString(), "1");
}

TEST_F(SongListTest, FreeTabListsGrantedGiftSongsOfTheLastTwelveFirst) {
    // Two gift songs granted (one among the last twelve records, one early), as the sign-in
    // gives them; the other gifts of the last twelve stay off the list.
    SongRecordModel* lateGift = nullptr;
    // Keeps the first gift song found and passes over the rest, which stay locked and must not
    // show up in the list.
    for (SongRecordModel* r : lastTwelve())
        if (!lateGift && isType(r, SONG_UNLOCK_GIFT)) lateGift = r;
    SongRecordModel* earlyGift =
        firstEarlyWhere([](SongRecordModel* r) { return isType(r, SONG_UNLOCK_GIFT); });
    ASSERT_NE(lateGift, nullptr);
    ASSERT_NE(earlyGift, nullptr);
    // Both grants are made before the list opens, since opening it is what collects the songs.
    SongRecordManager::getInstance()->saveUnlock(lateGift->getID(), true);
    SongRecordManager::getInstance()->saveUnlock(earlyGift->getID(), true);
    // The late gift leads because the last twelve records are read first. The early gift gets no
    // such place: it appears among the free songs at its catalogue position.
    std::vector<int> expected{lateGift->getID()};
    for (int id :
         earlyIdsWhere([](SongRecordModel* r) { return isType(r, SONG_UNLOCK_FREE) || r->getIsUnlcoked(); }))
        expected.push_back(id);
    SongSelectScene* list = open();
    EXPECT_EQ(ids(list->getItems()), expected);
    const std::vector<SongSelectItem*> shown = rows();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1]->getSong(), lateGift) << "right under the random row";
    EXPECT_EQ(shown[1]->getNumberLabel()->getString(), "1");
    EXPECT_FALSE(shown[1]->getPriceTag()->isVisible());
    advance(0.5f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("song_list_free_tab");
}

TEST_F(SongListTest, TabsListTheirOwnSongsAndOnlyAnotherTabReloads) {
    ASSERT_FALSE(lastTwelve().empty());
    // The last record of the catalogue is liked together with song 2. Plain catalogue order would
    // put 2 first, so the expected order of late song, then 2, shows that the last twelve are read
    // before the others.
    const int lateLiked = lastTwelve().back()->getID();
    record(2)->setIsLiked(true);
    record(lateLiked)->setIsLiked(true);  // among the last twelve: listed first on the liked tab
    // A new player at level 1: every gold, level and video song is still to unlock.
    const std::vector<int> paid = earlyIdsWhere([](SongRecordModel* r) {
        return isType(r, SONG_UNLOCK_GOLD) || isType(r, SONG_UNLOCK_LEVEL) || isType(r, SONG_UNLOCK_VIDEO);
    });
    const std::vector<int> free =
        earlyIdsWhere([](SongRecordModel* r) { return isType(r, SONG_UNLOCK_FREE); });
    ASSERT_FALSE(paid.empty());
    SongSelectScene* list = open();
    struct Case {
        int tab;
        std::vector<int> ids;
        long cells;
    };
    // The list opens on the free tab, so free comes last and each press really changes the tab.
    // The paid and liked tabs have no random row, so their cell count is the songs plus the empty
    // last row: two liked songs make 3 cells.
    const Case cases[] = {
        {SongSelectScene::kTabPaid, paid, static_cast<long>(paid.size()) + 1},
        {SongSelectScene::kTabLiked, {lateLiked, 2}, 3},
        {SongSelectScene::kTabFree, free, static_cast<long>(free.size()) + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        pressTab(c.tab);
        EXPECT_EQ(list->getTab(), c.tab);
        EXPECT_EQ(ids(list->getItems()), c.ids);
        EXPECT_EQ(list->getTableView()->m_cellCount, c.cells);
    }
    // The on-screen order is free, paid, liked.
    EXPECT_LT(list->getTabButton(SongSelectScene::kTabFree)->getPosition().x,
              list->getTabButton(SongSelectScene::kTabPaid)->getPosition().x);
    EXPECT_LT(list->getTabButton(SongSelectScene::kTabPaid)->getPosition().x,
              list->getTabButton(SongSelectScene::kTabLiked)->getPosition().x);
}

// Level 12 lies between two level songs of the catalogue, one needing 10 and one needing 15, so a
// single opening shows both sides of the rule.
TEST_F(SongListTest, LevelSongsReachedAreListedFreeAndFlaggedInMemory) {
    constexpr int kLevel = 12;
    // The level is set before opening, because the list compares it with each song's level while
    // it collects the songs.
    GameData::getInstance()->setLevel(kLevel);
    // A level equal to the song's value counts as reached. The next predicate is its exact
    // opposite for level songs, so each of them is expected on one of the two tabs and on no
    // other.
    auto reached = [](SongRecordModel* r) {
        return isType(r, SONG_UNLOCK_LEVEL) && r->getUnlockVal() <= kLevel;
    };
    auto beyond = [](SongRecordModel* r) {
        return isType(r, SONG_UNLOCK_LEVEL) && r->getUnlockVal() > kLevel;
    };
    // The catalogue's own level songs: one the player has reached, one still above.
    SongRecordModel* near = firstEarlyWhere(
        [](SongRecordModel* r) { return isType(r, SONG_UNLOCK_LEVEL) && r->getUnlockVal() == 10; });
    SongRecordModel* far = firstEarlyWhere(
        [](SongRecordModel* r) { return isType(r, SONG_UNLOCK_LEVEL) && r->getUnlockVal() == 15; });
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // The song starts unflagged, so the flag found after opening must come from the list.
    ASSERT_FALSE(near->getIsUnlcoked());
    const std::vector<int> free =
        earlyIdsWhere([&](SongRecordModel* r) { return isType(r, SONG_UNLOCK_FREE) || reached(r); });
    const std::vector<int> paid = earlyIdsWhere([&](SongRecordModel* r) {
        return isType(r, SONG_UNLOCK_GOLD) || beyond(r) || isType(r, SONG_UNLOCK_VIDEO);
    });
    SongSelectScene* list = open();
    EXPECT_EQ(ids(list->getItems()), free);
    EXPECT_TRUE(near->getIsUnlcoked()) << "flagged in memory";
    EXPECT_FALSE(far->getIsUnlcoked());
    // The two songs above are examples; this loop holds the whole early catalogue to the same
    // rule.
    for (SongRecordModel* r : earlyRecords()) {
        SCOPED_TRACE(r->getID());
        if (beyond(r)) {
            EXPECT_FALSE(r->getIsUnlcoked());
        }
        if (reached(r)) {
            EXPECT_TRUE(r->getIsUnlcoked());
        }
    }
    pressTab(SongSelectScene::kTabPaid);
    EXPECT_EQ(ids(list->getItems()), paid);
    const std::vector<int> listed = ids(list->getItems());
    // Both expected lists come from the predicates of this test, so the two known songs are also
    // looked up by id.
    EXPECT_NE(std::find(listed.begin(), listed.end(), far->getID()), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), near->getID()), listed.end());
}

TEST_F(SongListTest, TappingASongPreviewsItAndMovesThePlayButton) {
    open();
    // This pointer stays in use to the end of the test. That works because nothing here scrolls or
    // changes the tab, either of which could give the row another song.
    SongSelectItem* row = rowOf(kFreeSong);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->getPlayButton()->isVisible());
    tapRow(row);
    EXPECT_EQ(songs()->getChallengeSongID(), kFreeSong);
    EXPECT_FALSE(songs()->getIsRandomChallengeSong());
    EXPECT_TRUE(previewing());
    EXPECT_TRUE(row->getPlayButton()->isVisible());
    EXPECT_EQ(row->getTitleLabel()->getColor(), engine::Color3B(56, 162, 64));
    int shownButtons = 0;
    // Adds up booleans over the rows that have a cell. A total of one means the button moved to
    // the tapped row and did not stay on another as well.
    for (SongSelectItem* each : rows()) shownButtons += each->getPlayButton()->isVisible();
    EXPECT_EQ(shownButtons, 1);

    // The random row takes the selection and stops the preview.
    tapRow(rowOf(kRandomRow));
    EXPECT_TRUE(songs()->getIsRandomChallengeSong());
    EXPECT_FALSE(previewing());
    EXPECT_TRUE(rowOf(kRandomRow)->getPlayButton()->isVisible());
    EXPECT_FALSE(row->getPlayButton()->isVisible());
}

TEST_F(SongListTest, PlayButtonStartsTheSongGameThroughTheLauncher) {
    open();
    tapRow(rowOf(kFreeSong));
    // Drops the bridge calls made so far, so the event count below covers just the start of the
    // game.
    clearCalls();
    press(rowOf(kFreeSong)->getPlayButton());
    step(2);
    ASSERT_TRUE(gameRunning());
    // Two scenes are home and the game. A list left underneath would make three, and leaving the
    // game would then return to it.
    EXPECT_EQ(director()->getSceneCount(), 2u) << "the list was popped before the game was pushed";
    EXPECT_EQ(songs()->getCurSongID(), kFreeSong);
    EXPECT_EQ(count(eventNames(), "songplay"), 1);
    EXPECT_FALSE(previewing());
}

TEST_F(SongListTest, RandomRowStartsTheGameWithAnUnlockedSong) {
    open();
    tapRow(rowOf(kRandomRow));
    press(rowOf(kRandomRow)->getPlayButton());
    step(2);
    ASSERT_TRUE(gameRunning());
    // The random choice stays flagged after a real song has been picked; the id of that song is
    // read separately on the next line.
    EXPECT_TRUE(songs()->getIsRandomChallengeSong());
    SongRecordModel* playing = record(songs()->getCurSongID());
    ASSERT_NE(playing, nullptr);
    // Any unlocked song will do, as the pick is random and no fixed id can be expected.
    EXPECT_TRUE(playing->checkIsUnlocked());
}

TEST_F(SongListTest, GoldUnlockSpendsGoldPersistsAndStartsTheSong) {
    SongRecordModel* song = cheapGoldSong();
    ASSERT_NE(song, nullptr);
    // The id and the price are copied now, so nothing after the managers are destroyed needs the
    // record pointer.
    const int kGoldSong = song->getID();
    const int price = song->getUnlockVal();
    // Having exactly the price is the edge of what is allowed: the purchase must go through and
    // leave 0.
    GameData::getInstance()->setGoldNum(price);  // exactly the price
    open();
    pressTab(SongSelectScene::kTabPaid);
    // The song may be far down the tab, where it has no cell, so the list is dragged until its row
    // can be tapped.
    SongSelectItem* row = scrollTo(kGoldSong);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getPriceTag()->isVisible());
    tapRow(row);
    UnlockSongDialog* dialog = openDialog(running());
    ASSERT_NE(dialog, nullptr);
    // Gives the dialog time to open before its label is read and its button pressed.
    advance(0.4f);
    EXPECT_TRUE(dialog->getPriceLabel()->isVisible());
    EXPECT_EQ(dialog->getPriceLabel()->getString(), std::to_string(price));
    press(dialog->getUnlockButton());
    step(2);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 0);
    EXPECT_TRUE(record(kGoldSong)->getIsUnlcoked());
    EXPECT_EQ(soundsOf("audio/bonus_diamond.mp3"), 1);
    ASSERT_TRUE(gameRunning());
    EXPECT_EQ(songs()->getCurSongID(), kGoldSong);
    EXPECT_EQ(count(eventNames(), "songplay"), 0) << "a purchase starts the song without the event";

    // A restart reads the purchase and the gold back.
    SongRecordManager::destroyInstance();
    GameData::destroyInstance();
    // The next access builds a new manager, so this value can come just from what was saved.
    EXPECT_TRUE(record(kGoldSong)->getIsUnlcoked());
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 0);
}

TEST_F(SongListTest, TooLittleGoldOpensTheGoldOfferAndSpendsNothing) {
    SongRecordModel* song = dearerGoldSong();
    ASSERT_NE(song, nullptr);
    const int kDearGoldSong = song->getID();
    // One less than the price is the other side of the edge tested above, where the purchase must
    // be refused.
    const int gold = song->getUnlockVal() - 1;
    GameData::getInstance()->setGoldNum(gold);
    open();
    pressTab(SongSelectScene::kTabPaid);
    tapRow(scrollTo(kDearGoldSong));
    UnlockSongDialog* dialog = openDialog(running());
    ASSERT_NE(dialog, nullptr);
    advance(0.4f);
    press(dialog->getUnlockButton());
    // The offer is looked up on the running scene, which is still the list, since running() gives
    // null for any other.
    EXPECT_NE(running()->getChildByName(overlay::kPurchase), nullptr);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold);
    EXPECT_FALSE(record(kDearGoldSong)->getIsUnlcoked());
    EXPECT_FALSE(gameRunning());
}

TEST_F(SongListTest, VideoUnlockSavesTheSongAndStartsIt) {
    // The packaged video songs sit among the last twelve records; give an early one that rule.
    record(10)->setUnlockType(SONG_UNLOCK_VIDEO);
    // The list opens after the rule has been changed, so song 10 is sorted into the paid tab.
    open();
    pressTab(SongSelectScene::kTabPaid);
    SongSelectItem* row = rowOf(10);
    ASSERT_NE(row, nullptr);
    tapRow(row);
    UnlockSongDialog* dialog = openDialog(running());
    ASSERT_NE(dialog, nullptr);
    advance(0.4f);
    EXPECT_TRUE(dialog->getVideoMark()->isVisible());
    // The balance is noted before the video so that the end of the test can show no gold was
    // spent.
    const int gold = GameData::getInstance()->getGoldNum();
    press(dialog->getUnlockButton());
    press(dialog->getUnlockButton());  // a second press while the first video runs starts none
    int shown = 0;
    // Counts all the recorded bridge calls of that name, so two presses must come to one request
    // for a video.
    for (const auto& call : engine::JavaBridge::getInstance().calls()) shown += call.name == "showReardedAd";
    EXPECT_EQ(shown, 1);
    // The test plays the Java side here and reports the video as viewed. The entry point is called
    // directly, with null in place of the environment and the class.
    Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr);
    // The unlock and the start of the game follow after a delay, so time has to pass before they
    // are checked.
    advance(0.6f);
    step(2);
    EXPECT_TRUE(record(10)->getIsUnlcoked());
    EXPECT_EQ(soundsOf("audio/unlock_song.mp3"), 1);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold);
    ASSERT_TRUE(gameRunning());
    EXPECT_EQ(songs()->getCurSongID(), 10);
}

TEST_F(SongListTest, LevelSongIsRefusedWithItsLevelShown) {
    record(7)->setUnlockType(SONG_UNLOCK_LEVEL);
    // Level 9 is above the level 1 of a new player, so the song stays locked and its row shows the
    // number as a hint.
    record(7)->setUnlockVal(9);
    open();
    pressTab(SongSelectScene::kTabPaid);
    SongSelectItem* row = rowOf(7);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getLevelHint()->isVisible());
    EXPECT_EQ(row->getLevelHint()->getString(), "Level 9");
    tapRow(row);
    UnlockSongDialog* dialog = openDialog(running());
    ASSERT_NE(dialog, nullptr);
    advance(0.4f);
    EXPECT_TRUE(dialog->getLevelText()->isVisible());
    // The button is grey before it is pressed. The same colour is checked after the press, because
    // press feedback could otherwise leave it looking active.
    EXPECT_EQ(dialog->getUnlockButton()->getColor(), engine::Color3B(166, 166, 166));
    press(dialog->getUnlockButton());
    advance(0.5f);
    EXPECT_FALSE(gameRunning());
    EXPECT_FALSE(record(7)->getIsUnlcoked());
    EXPECT_NE(openDialog(running()), nullptr) << "the dialog stays open";
    EXPECT_EQ(dialog->getUnlockButton()->getColor(), engine::Color3B(166, 166, 166))
        << "still grey after the press";
    // Its close button leaves the list as it was, with the preview stopped.
    press(dialog->getCloseBtn());
    advance(0.5f);
    EXPECT_EQ(openDialog(running()), nullptr);
}

TEST_F(SongListTest, OpenedFromAResultScreenRestartsTheChallengeJustPlayed) {
    ChallengesManager* challenges = ChallengesManager::getInstance();
    challenges->startChallengeGame(ChallengesManager::kEndlessChallengeId);
    step(2);
    // Back on the home scene, the endless challenge remains the one last started, the state in
    // which a result screen opens the list.
    director()->popScene();
    step();
    open(false);
    tapRow(rowOf(kFreeSong));
    press(rowOf(kFreeSong)->getPlayButton());
    step(2);
    ASSERT_TRUE(gameRunning());
    // The song comes from the tapped row, while the challenge must be the one played before the
    // list opened.
    EXPECT_EQ(challenges->getCurrentChallenge()->getID(), ChallengesManager::kEndlessChallengeId);
}

TEST_F(SongListTest, VideoUnlocksOfTheFourRunSongsAreUndoneAtTheNextRunsFirstOpening) {
    SongRecordManager::getInstance()->saveUnlock(84, true);
    SongRecordManager::getInstance()->setRecoveryNumber(10);
    // Set to false on purpose, so that finding it true below shows the opening selected the random
    // row.
    songs()->setIsRandomChallengeSong(false);
    open();
    EXPECT_FALSE(record(84)->getIsUnlcoked());
    EXPECT_TRUE(songs()->getIsRandomChallengeSong());
    // The opening also clears the recovery number, which is why it has to be set again for the
    // second part.
    EXPECT_EQ(SongRecordManager::getInstance()->getRecoveryNumber(), 0);
    director()->popScene();
    step();
    SongRecordManager::getInstance()->saveUnlock(84, true);
    // The unlock and the number are now the same as before the first opening. The different
    // outcome can therefore come just from that opening having already happened.
    SongRecordManager::getInstance()->setRecoveryNumber(10);
    open();
    EXPECT_TRUE(record(84)->getIsUnlcoked()) << "once per run";
}

TEST_F(SongListTest, BackBarLeavesAfterTheGateAndStopsThePreview) {
    open();
    tapRow(rowOf(kFreeSong));
    // A preview must be running first, or its absence at the end would prove nothing.
    ASSERT_TRUE(previewing());
    tap(engine::Vec2(360, 40));
    // Leaving does not happen in the frame of the tap, so the scene is compared after a short
    // wait.
    advance(0.3f);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_FALSE(previewing());
}

TEST_F(SongListTest, LikeButtonSavesTheLikeAndSendsItsEvent) {
    open();
    SongSelectItem* row = rowOf(kFreeSong);
    ASSERT_NE(row, nullptr);
    // Clears the earlier calls, so the single event counted below belongs to this tap.
    clearCalls();
    tap(centreOf(row->getLikeButton()));
    step(2);
    EXPECT_TRUE(record(kFreeSong)->getIsLiked());
    EXPECT_EQ(count(eventNames(), "song_collect"), 1);
    // Forces the records to be read again, which shows that the like was saved as well as set in
    // memory.
    SongRecordManager::destroyInstance();
    EXPECT_TRUE(record(kFreeSong)->getIsLiked());
}

TEST_F(SongListTest, ARowScrolledUnderTheTabsIsNotTappable) {
    GameData::getInstance()->setLevel(99);
    // Unlocking the whole catalogue makes the free tab long enough for rows to be dragged up
    // behind the tabs.
    for (SongRecordModel* r : SongRecordManager::getInstance()->getRecords()) r->setIsUnlcoked(true);
    SongSelectScene* list = open();
    drag(300);
    // Find a row whose centre now lies above the list's window, behind the tabs.
    SongSelectItem* hidden = nullptr;
    for (SongSelectItem* row : rows())
        if (centreOf(row).y > list->getListTop() + 10 && centreOf(row).y < 1280) hidden = row;
    // If no row ended up there, the tap would test nothing, so the test stops here.
    ASSERT_NE(hidden, nullptr);
    // The selection is noted as a song id and a random flag, because a tap on either kind of row
    // would change one of them.
    const int before = songs()->getChallengeSongID();
    const bool random = songs()->getIsRandomChallengeSong();
    // Its left edge, beside the tabs, where nothing else takes the touch.
    tap(hidden->convertToWorldSpace(engine::Vec2(10, 0.5f * hidden->getHeight())));
    step(2);
    EXPECT_EQ(songs()->getChallengeSongID(), before);
    EXPECT_EQ(songs()->getIsRandomChallengeSong(), random);
}

TEST_F(SongListTest, DragScrollsWithoutSelectingAndCellsAreReused) {
    GameData::getInstance()->setLevel(99);
    for (SongRecordModel* r : SongRecordManager::getInstance()->getRecords()) r->setIsUnlcoked(true);
    SongSelectScene* list = open();
    // The list must hold more songs than fit on screen, or no cell would have to be reused.
    ASSERT_GT(list->getItemCount(), 10);
    const int before = songs()->getChallengeSongID();
    const size_t cells = rows().size();
    drag(600);
    EXPECT_EQ(songs()->getChallengeSongID(), before) << "a drag is not a tap";
    // One more row than at rest is allowed, as a list stopped between rows can show a part of one
    // at both ends.
    EXPECT_LE(rows().size(), cells + 1) << "rows are reused, not added";
    // On through the whole list to its last song, still with the same few cells.
    const int last = list->getItems().back()->getID();
    // Stops as soon as the last song has a cell, and after 40 drags at the latest, so a list that
    // will not scroll fails the check below instead of looping forever.
    for (int i = 0; i < 40 && !rowOf(last); ++i) drag(600);
    EXPECT_NE(rowOf(last), nullptr) << "the last song scrolled into view";
    EXPECT_LE(rows().size(), cells + 1) << "rows are reused, not added";
    EXPECT_EQ(songs()->getChallengeSongID(), before);
}

TEST_F(SongListTest, ScreenshotsOfTheListAndTheUnlockDialog) {
    record(2)->setCrownsCount(2);
    record(2)->setIsUnlcoked(true);
    open();
    tapRow(rowOf(kFreeSong));
    advance(0.5f);
    test_support::Screenshot free;
    ASSERT_TRUE(free.ok());
    free.save("song_list_free");
    // The selected row shows its green play button where the row puts it.
    const engine::Vec2 play = centreOf(rowOf(kFreeSong)->getPlayButton());
    // The sampled area is 30 by 20, or 600 square units, and ends 10 units left of the button's
    // centre. More than 300 matching pixels are required, so the button must be drawn there and
    // not just be marked visible.
    EXPECT_GT(free.countNear(engine::Rect(play.x - 40, play.y - 10, 30, 20), engine::Color3B(64, 201, 124)),
              300);
    pressTab(SongSelectScene::kTabPaid);
    advance(0.5f);
    test_support::Screenshot paid;
    paid.save("song_list_paid");
    // The result is dereferenced on the next line, so a catalogue without a gold song has to stop
    // the test here.
    ASSERT_NE(cheapGoldSong(), nullptr);
    tapRow(scrollTo(cheapGoldSong()->getID()));
    // Lets the dialog finish opening before its picture is taken.
    advance(0.5f);
    test_support::Screenshot dialog;
    dialog.save("song_unlock_dialog");
}

}  // namespace
