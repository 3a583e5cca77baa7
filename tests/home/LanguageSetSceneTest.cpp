// The language picker played by real touches: every language of the list in its own font, a tap
// that switches the whole game and persists, the current language's row, drags, and spare cells.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/ScreenshotSupport.h"
#include "BackButton.h"
#include "SongListTestSupport.h"
#include "home/LanguageSetScene.h"

namespace {

// Opens the language picker, works its list by simulated drags and taps, and compares the rows
// with what MultiLanguageManager reports. A test pushes the scene with openPicker, then reaches a
// language through scrollToItem, which asks the table for its present cells and drags until the
// wanted row lies in a band where a tap can hit it. The row helpers look at the running scene, so
// they work only while the picker is on top. The chosen language lives in the manager's singleton,
// which outlasts the scene and is what the tests read after a tap.
const engine::Color3B kNameColor(108, 177, 192);

class LanguagePickerTest : public SongListTest {
protected:
    // The steps after the push come before any row lookup, because picker() only sees a scene that
    // is already running.
    LanguageSetScene* openPicker() {
        LanguageSetScene* picker = LanguageSetScene::create();
        EXPECT_NE(picker, nullptr);
        director()->pushScene(picker);
        step(2);
        return picker;
    }
    static MultiLanguageManager* languages() { return MultiLanguageManager::getInstance(); }
    LanguageSetScene* picker() const {
        return dynamic_cast<LanguageSetScene*>(director()->getRunningScene());
    }
    // Returns only the rows whose cells the table holds now, so a language scrolled out of reach
    // may be absent. Spare cells have no child of the content name and are skipped. Cells are
    // reused while scrolling, so fetch a row again after a drag instead of keeping an old pointer.
    std::vector<LanguageListItem*> items() const {
        std::vector<LanguageListItem*> out;
        LanguageSetScene* scene = picker();
        if (!scene || !scene->getTableView()) return out;
        engine::TableView* table = scene->getTableView()->getTableView();
        for (int i = 0; i < scene->getTableView()->m_cellCount; ++i)
            if (engine::TableViewCell* cell = table->cellAtIndex(i))
                if (auto* row =
                        dynamic_cast<LanguageListItem*>(cell->getChildByName(LanguageListItem::kContentName)))
                    out.push_back(row);
        return out;
    }
    LanguageListItem* itemOf(int type) const {
        for (LanguageListItem* row : items())
            if (row->getLanguageType() == type) return row;
        return nullptr;
    }
    // Needs the picker to be the running scene, since the pointer is used without a check.
    float listTop() const {
        const engine::Node* table = picker()->getTableView();
        return table->getPosition().y;
    }
    // Drags the list until the row lies between the top of the list and the back bar.
    LanguageListItem* scrollToItem(int type) {
        // The 30 attempts are shared between searching for the row and nudging it. A row at y 150
        // gets a drag of 100, one too close to the list's top a drag of -100, and the position is
        // measured anew each time.
        for (int attempt = 0; attempt < 30; ++attempt) {
            LanguageListItem* row = itemOf(type);
            if (row) {
                const float y = centreOf(row).y;
                if (y > 200 && y < listTop() - 60) return row;
                drag(y < 200 ? 100.f : -100.f);
            } else {
                // Without a cell for the row its direction is unknown: attempts 0 to 14 search one
                // way, the rest go back the other way, so a row on either side of the starting
                // point can be found.
                drag(attempt < 15 ? 150.f : -150.f);
            }
        }
        // When the attempts run out the row may be null or still outside the band, so callers
        // check for null.
        return itemOf(type);
    }
    // ASSERT_NE returns from this helper only. After a null row the calling test carries on with
    // its next line, though it is already marked as failed.
    void tapItem(LanguageListItem* row) {
        ASSERT_NE(row, nullptr);
        tap(centreOf(row));
        step(2);
    }
    int checkedRows() const {
        int n = 0;
        // Each visible mark adds 1. Rows without a cell at the moment are not counted.
        for (LanguageListItem* row : items()) n += row->getCheckMark()->isVisible();
        return n;
    }
    // Searches the direct children only and returns null when none is a BackButton.
    static BackButton* backBar(engine::Scene* scene) {
        for (engine::Node* child : scene->getChildren())
            if (auto* b = dynamic_cast<BackButton*>(child)) return b;
        return nullptr;
    }
};

TEST_F(LanguagePickerTest, ListsEveryLanguageThenTwoSpareCells) {
    LanguageSetScene* scene = openPicker();
    const int n = languages()->getSupportLanguageCount();
    ASSERT_EQ(n, 18);
    // 18 languages and 2 spare cells make 20.
    EXPECT_EQ(scene->getTableView()->m_cellCount, n + 2);
    // Collects the types met on the way. Two list entries with the same type would leave the set
    // smaller than 18.
    std::set<int> seen;
    for (int i = 0; i < n; ++i) {
        const LanguageEntry& entry = languages()->getDisplayNameList()[static_cast<size_t>(i)];
        SCOPED_TRACE(entry.name);
        LanguageListItem* row = scrollToItem(entry.type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getNameLabel()->getString(), entry.name);
        EXPECT_EQ(row->getNameLabel()->getFontName(), languages()->getLanguageFont(entry.type))
            << "each row in its own language's font";
        EXPECT_EQ(row->getCheckMark()->isVisible(), entry.type == languages()->getCurLanguageType());
        seen.insert(entry.type);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(n)) << "reused rows show their own language";
    // Scrolled to the end: the last two cells hold no row.
    engine::TableView* table = scene->getTableView()->getTableView();
    // Indices 18 and 19 are the spare ones. An index without a cell at present passes unchecked.
    for (int i = n; i < n + 2; ++i) {
        if (engine::TableViewCell* cell = table->cellAtIndex(i)) {
            EXPECT_EQ(cell->getChildByName(LanguageListItem::kContentName), nullptr);
        }
    }
    // And back to the top: cells reused from the spare ones get rows again.
    EXPECT_NE(scrollToItem(languages()->getDisplayNameList()[0].type), nullptr);
}

TEST_F(LanguagePickerTest, ATapSwitchesTheWholeGameAtOnceAndPersists) {
    LanguageSetScene* scene = openPicker();
    const int english = languages()->getCurLanguageType();
    BackButton* back = backBar(scene);
    ASSERT_NE(back, nullptr);
    // A copy of the text, taken before the switch, so that it can be compared with the label
    // afterwards.
    const std::string englishBack = back->getLabel()->getString();
    // Stays -1 when no entry is called french, and the assertion after the loop then stops the
    // test before a wrong type is used.
    int french = -1;
    for (int i = 0; i < languages()->getSupportLanguageCount(); ++i)
        if (MultiLanguageManager::toString(languages()->getDisplayNameList()[static_cast<size_t>(i)].type) ==
            "french")
            french = languages()->getDisplayNameList()[static_cast<size_t>(i)].type;
    ASSERT_GE(french, 0);

    SCOPED_TRACE("the current language: a click and no change");
    // This runs first, while the starting language is still current.
    tapItem(scrollToItem(english));
    EXPECT_EQ(languages()->getCurLanguageType(), english);

    SCOPED_TRACE("another language");
    tapItem(scrollToItem(french));
    EXPECT_EQ(languages()->getCurLanguageType(), french);
    EXPECT_EQ(checkedRows(), 1);
    EXPECT_TRUE(itemOf(french)->getCheckMark()->isVisible());
    EXPECT_NE(back->getLabel()->getString(), englishBack) << "the back bar follows without leaving";
    EXPECT_EQ(director()->getRunningScene(), scene);

    SCOPED_TRACE("a restart");
    director()->popScene();
    step(2);
    // The singleton lives on, so a second init stands for the restart. The language it ends up
    // with must still be the tapped one.
    MultiLanguageManager::getInstance()->init("data/language_support.json");
    EXPECT_EQ(languages()->getCurLanguageType(), french);
}

TEST_F(LanguagePickerTest, ADragOfMoreThanFivePointsChangesNothing) {
    openPicker();
    const int current = languages()->getCurLanguageType();
    // The row must differ from the current language, or an accidental switch would go unnoticed.
    // Entry 1 is used unless it is the current one, then entry 2.
    const LanguageEntry& other = languages()->getDisplayNameList()[1].type == current
                                     ? languages()->getDisplayNameList()[2]
                                     : languages()->getDisplayNameList()[1];
    LanguageListItem* row = scrollToItem(other.type);
    ASSERT_NE(row, nullptr);
    const engine::Vec2 start = centreOf(row);
    touchDown(start);
    // The finger moves 3, 6, 9 and 12 points from the start, so the second move already passes the
    // limit of five.
    for (int i = 1; i <= 4; ++i) {
        touchMove(engine::Vec2(start.x, start.y + 3.f * i));
        step();
    }
    // Released where the last move ended, 12 points up. The touch is still near the row's centre,
    // so distance has to rule out the tap.
    touchUp(engine::Vec2(start.x, start.y + 12));
    step(2);
    EXPECT_EQ(languages()->getCurLanguageType(), current);
}

TEST_F(LanguagePickerTest, EveryLanguageNameHasInkInItsRow) {
    openPicker();
    advance(0.5f);
    {
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save("language_picker");
    }
    for (int i = 0; i < languages()->getSupportLanguageCount(); ++i) {
        const LanguageEntry& entry = languages()->getDisplayNameList()[static_cast<size_t>(i)];
        SCOPED_TRACE(entry.name);
        LanguageListItem* row = scrollToItem(entry.type);
        ASSERT_NE(row, nullptr);
        advance(0.5f);
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        engine::Label* label = row->getNameLabel();
        const engine::Size s = label->getContentSize();
        // The label's corners are converted to world space because its own size says nothing about
        // where the scrolled row is on the screen.
        const engine::Vec2 lo = label->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 hi = label->convertToWorldSpace(engine::Vec2(s.width, s.height));
        EXPECT_GT(s.width, 20.f);
        // Text that is laid out but not drawn has a width and still fails here, since more than 30
        // pixels close to the name colour must lie inside the label's box.
        EXPECT_GT(shot.countNear(engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y), kNameColor), 30);
        if (i + 1 == languages()->getSupportLanguageCount()) shot.save("language_picker_end");
    }
}

}  // namespace
