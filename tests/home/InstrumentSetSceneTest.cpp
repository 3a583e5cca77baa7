// The instrument picker played by real touches over a home scene: its rows in the song service's
// order, level locks, a pick that restarts the melody and persists, drags that pick nothing, and
// the back bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ScreenshotSupport.h"
#include "BackButton.h"
#include "CStrinCfg.h"
#include "NotificationNames.h"
#include "SongListTestSupport.h"
#include "engine/services/NotificationCenter.h"
#include "gui/zoxFunctions.h"
#include "home/InstrumentSetScene.h"

namespace {

// Adds picker helpers to the song list fixture. Rows are looked up afresh from the running scene
// on each call, because the table builds cells for the visible part and reuses them while
// scrolling, so a row pointer may stand for another instrument after a drag.
class InstrumentPickerTest : public SongListTest {
protected:
    InstrumentSetScene* openPicker() {
        InstrumentSetScene* picker = InstrumentSetScene::create();
        EXPECT_NE(picker, nullptr);
        // Pushed over the home scene, so that popping the picker has somewhere to return to.
        director()->pushScene(picker);
        step(2);
        return picker;
    }
    // Null when a different scene is running, which items() turns into an empty list.
    InstrumentSetScene* picker() const {
        return dynamic_cast<InstrumentSetScene*>(director()->getRunningScene());
    }
    std::vector<InstrumentListItem*> items() const {
        std::vector<InstrumentListItem*> out;
        InstrumentSetScene* scene = picker();
        if (!scene || !scene->getTableView()) return out;
        engine::TableView* table = scene->getTableView()->getTableView();
        // Goes through all indices but keeps only those that have a cell right now, so the result
        // is the visible rows from top to bottom, not the whole list.
        for (int i = 0; i < scene->getTableView()->m_cellCount; ++i)
            if (engine::TableViewCell* cell = table->cellAtIndex(i))
                if (auto* row = dynamic_cast<InstrumentListItem*>(
                        cell->getChildByName(InstrumentListItem::kContentName)))
                    out.push_back(row);
        return out;
    }
    // Null means that the instrument has no row at present; it may just be scrolled out of view.
    InstrumentListItem* itemOf(MUSIC_INSTRUMENTS_TYPE type) const {
        for (InstrumentListItem* row : items())
            if (row->getInstrumentType()->getType() == type) return row;
        return nullptr;
    }
    // Drags the list until the row is well inside the band between the top bar and the back bar.
    InstrumentListItem* scrollToItem(MUSIC_INSTRUMENTS_TYPE type) {
        // The limit ends the search if the row cannot be brought into the band, for example when
        // the list is already at its end.
        for (int attempt = 0; attempt < 30; ++attempt) {
            InstrumentListItem* row = itemOf(type);
            if (row) {
                const float y = centreOf(row).y;
                if (y > 260 && y < 1000) return row;
                // A row that is too low is dragged up and one that is too high down, in steps far
                // smaller than the 740 point band, so a step does not jump across it.
                drag(y < 260 ? 120.f : -120.f);
            } else {
                // The row has no cell yet, so its direction is unknown. The first 15 attempts drag
                // up, towards the end of the list, and the remaining ones drag back down.
                drag(attempt < 15 ? 150.f : -150.f);
            }
        }
        // After the last attempt the row may lie outside the band or be missing, so callers have
        // to check for null.
        return itemOf(type);
    }
    void tapItem(InstrumentListItem* row) {
        // This assertion leaves only the helper; the calling test goes on, and its later checks
        // fail too.
        ASSERT_NE(row, nullptr);
        tap(row->convertToWorldSpace(engine::Vec2(0.4f * row->getWidth(), 0.5f * row->getHeight())));
        step(2);
    }
    // Whether the sprite shows that frame (or that file's texture).
    static bool shows(engine::Sprite* sprite, const std::string& name) {
        engine::SpriteFrame* frame = sprite ? sprite->getSpriteFrame() : nullptr;
        engine::SpriteFrame* wanted = zox_GetSpriteFrame(name);
        // Frames cut from one sheet share a texture, so the rectangle has to match as well. A
        // missing sprite or an unknown frame name counts as not shown.
        return frame && wanted && frame->getTexture() == wanted->getTexture() &&
               frame->getRect() == wanted->getRect();
    }
    // Finds the first instrument, in service order, that the given level can use (atMost) or
    // cannot use yet. The current one is skipped because tapping it changes nothing. A level equal
    // to the limit counts as usable: with 3, an instrument of level 3 is usable and one of level 4
    // is locked.
    MusicInstrumentModel* instrumentAtLevel(int level, bool atMost) const {
        for (MusicInstrumentModel* m : songs()->getSupportInstruments())
            if (m->getType() != songs()->getInstrumentsType() &&
                (atMost ? m->getLevel() <= level : m->getLevel() > level))
                return m;
        return nullptr;
    }
    // 1 or 0 for the last banner request, -1 when there was none.
    static int lastBannerVisible() {
        // Later calls overwrite earlier ones, so the last request wins, and -1 stays distinct from
        // a request to hide.
        int last = -1;
        for (const auto& call : engine::JavaBridge::getInstance().calls())
            if (call.name == "setBannerVisible" && !call.args.empty())
                last = std::get<bool>(call.args[0]) ? 1 : 0;
        return last;
    }
    int instrumentNotices = 0;
    // Counting starts with this call, so tests make it after opening the picker to leave out
    // earlier notices.
    void countNotices() {
        engine::NotificationCenter::getInstance().addObserver(this, notification::kInstrument,
                                                              [this](engine::Ref*) { ++instrumentNotices; });
    }
    void TearDown() override {
        // The observer's callback uses this fixture, so it is removed before the fixture goes
        // away.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        SongListTest::TearDown();
    }
};

TEST_F(InstrumentPickerTest, RowsFollowTheServiceOrderWithTheirLocksAndPlayARandomSong) {
    // The level is set before the picker opens, because the rows take their lock state from it as
    // they are built.
    GameData::getInstance()->setLevel(3);
    InstrumentSetScene* scene = openPicker();
    ASSERT_NE(scene, nullptr);
    const std::vector<MusicInstrumentModel*> all = songs()->getSupportInstruments();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(scene->getTableView()->m_cellCount, static_cast<int>(all.size()));
    EXPECT_TRUE(previewing()) << "a song plays by itself while the picker is shown";
    const std::vector<InstrumentListItem*> shown = items();
    ASSERT_GE(shown.size(), 3u);
    for (size_t i = 0; i < shown.size(); ++i) {
        MusicInstrumentModel* model = shown[i]->getInstrumentType();
        SCOPED_TRACE(model->getIcon());
        // The list has not been scrolled, so the visible rows must be the first ones of the
        // service's order without a gap.
        EXPECT_EQ(model, all[i]);
        const bool current = model->getType() == songs()->getInstrumentsType();
        // The instrument in use counts as unlocked whatever its level. For the others the player's
        // own level is still enough, so at level 3 the locks begin at 4.
        const bool locked = !current && model->getLevel() > 3;
        // The lock text and the selection mark exclude each other: a row shows one or the other.
        EXPECT_EQ(shown[i]->getLockLabel()->isVisible(), locked);
        EXPECT_EQ(shown[i]->getStateImage()->isVisible(), !locked);
        if (!locked) {
            EXPECT_TRUE(
                shows(shown[i]->getStateImage(), current ? "song/selected.png" : "song/unselect.png"));
        }
        const engine::Color3B name = shown[i]->getNameLabel()->getColor();
        EXPECT_EQ(name.r, locked ? 183 : 55);
        if (locked) {
            EXPECT_NE(shown[i]->getLockLabel()->getString().find(std::to_string(model->getLevel())),
                      std::string::npos);
        }
    }
    EXPECT_EQ(shown[0]->getNameLabel()->getString(), "Piano");
}

TEST_F(InstrumentPickerTest, APickMovesTheMarkRestartsTheMelodyAndPersists) {
    GameData::getInstance()->setLevel(3);
    openPicker();
    MusicInstrumentModel* target = instrumentAtLevel(3, true);
    ASSERT_NE(target, nullptr);
    const MUSIC_INSTRUMENTS_TYPE before = songs()->getInstrumentsType();
    // Fetched before any scrolling. It is null if the current row is not visible, and then the
    // check of its cleared mark is skipped.
    InstrumentListItem* old = itemOf(before);
    countNotices();
    tapItem(scrollToItem(target->getType()));
    EXPECT_EQ(songs()->getInstrumentsType(), target->getType());
    // One pick must send exactly one notice, although scrolling to the row may have needed several
    // drags.
    EXPECT_EQ(instrumentNotices, 1);
    EXPECT_TRUE(previewing());
    InstrumentListItem* now = itemOf(target->getType());
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(shows(now->getStateImage(), "song/selected.png"));
    if (old) {
        EXPECT_TRUE(shows(old->getStateImage(), "song/unselect.png"));
    }

    // A restart reads the choice back.
    const MUSIC_INSTRUMENTS_TYPE picked = target->getType();
    director()->popScene();
    step(2);
    // Destroying the service makes the next getInstance() build a new one, so the choice must come
    // from storage and not from memory. The type was copied beforehand, so nothing is read through
    // target after this.
    SongManager::destroyInstance();
    EXPECT_EQ(SongManager::getInstance()->getInstrumentsType(), picked);
}

TEST_F(InstrumentPickerTest, TapsThatPickNothing) {
    GameData::getInstance()->setLevel(3);
    openPicker();
    countNotices();
    const MUSIC_INSTRUMENTS_TYPE current = songs()->getInstrumentsType();
    MusicInstrumentModel* locked = instrumentAtLevel(3, false);
    MusicInstrumentModel* usable = instrumentAtLevel(3, true);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(usable, nullptr);

    SCOPED_TRACE("the current instrument's row");
    tapItem(scrollToItem(current));
    // The current row is tapped first, while a melody is playing, to show that the tap neither
    // reports a change nor restarts or stops anything audible.
    EXPECT_EQ(instrumentNotices, 0);
    EXPECT_TRUE(previewing()) << "the melody keeps playing";

    SCOPED_TRACE("a row above the player's level");
    tapItem(scrollToItem(locked->getType()));
    EXPECT_EQ(songs()->getInstrumentsType(), current);
    EXPECT_EQ(instrumentNotices, 0);

    SCOPED_TRACE("a drag of more than 5 points before release");
    InstrumentListItem* row = scrollToItem(usable->getType());
    ASSERT_NE(row, nullptr);
    const engine::Vec2 start = centreOf(row);
    const float before = picker()->getTableView()->getTableView()->getContentOffset().y;
    touchDown(start);
    // Moves 3, 6, 9 and 12 points, so the second move already passes the limit of 5. The row is
    // usable, so without the drag this touch would have picked it.
    for (int i = 1; i <= 4; ++i) {
        touchMove(engine::Vec2(start.x, start.y + 3.f * i));
        step();
    }
    touchUp(engine::Vec2(start.x, start.y + 12));
    step(2);
    EXPECT_EQ(songs()->getInstrumentsType(), current);
    EXPECT_EQ(instrumentNotices, 0);
    EXPECT_NE(picker()->getTableView()->getTableView()->getContentOffset().y, before) << "the list scrolled";
}

TEST_F(InstrumentPickerTest, ReusedRowsShowTheirOwnInstrument) {
    // High enough that the last instrument is unlocked, so its row has to show the mark even if
    // the reused cell held another instrument before.
    GameData::getInstance()->setLevel(100);
    openPicker();
    const std::vector<MusicInstrumentModel*> all = songs()->getSupportInstruments();
    // The far end of the list needs rows handed back by scrolled-off cells.
    InstrumentListItem* last = scrollToItem(all.back()->getType());
    ASSERT_NE(last, nullptr);
    // Name, icon and lock state are all checked, since a value left over from the cell's earlier
    // row could show up in any of them.
    EXPECT_EQ(last->getNameLabel()->getString(), getLocalString("taiko"));
    EXPECT_TRUE(shows(last->getIcon(), all.back()->getIcon()));
    EXPECT_FALSE(last->getLockLabel()->isVisible());
    EXPECT_TRUE(last->getStateImage()->isVisible());
}

TEST_F(InstrumentPickerTest, TheBackBarPopsThePickerAndStopsTheMelody) {
    GameData::getInstance()->setBannterAdsVisible(true);
    InstrumentSetScene* scene = openPicker();
    // A result of 0 and not -1 proves that a hide request was really sent. Banners are enabled
    // beforehand, so hiding is not just the default.
    EXPECT_EQ(lastBannerVisible(), 0) << "the banner is hidden over the picker";
    BackButton* back = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* b = dynamic_cast<BackButton*>(child)) back = b;
    ASSERT_NE(back, nullptr);
    press(back);
    // Gives the button time to act before the running scene is read.
    advance(0.3f);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_FALSE(previewing());
}

TEST_F(InstrumentPickerTest, Screenshot) {
    GameData::getInstance()->setLevel(4);
    openPicker();
    advance(0.5f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("instrument_picker");
}

}  // namespace
