// The block-colour pickers: the strips of colour cells, the stored choice and its preview, the
// random colour, and the strips' scroll positions over refreshes and reopening.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/ScreenshotSupport.h"
#include "LittleGames/CColorMoveView.h"
#include "LittleGames/CColorRow.h"
#include "LittleGames/CColorSelectView.h"
#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/CGameDataMgr.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/TableView.h"
#include "game/BlocksLayer.h"
#include "gui/zoxUITableView.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Pickers are pushed over home and popped again. What a picker stores goes through the data
// singletons, so a test of persistence closes the picker, calls restart to drop the singletons,
// and opens a new one that has to read the stored values.
class ColourPickersTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        engine::FileUtils::getInstance().addSearchPath("littleGames/config");
        home = runScene(engine::Scene::create());
    }
    LittleGames_GameData* data() { return LittleGames_GameData::getInstance(); }
    // A reference into the config singleton: it ends with destroyInstance, so call this again
    // rather than keep the result.
    const std::vector<Color3B>& top() { return CGameBlockColorConfig::getInstance()->getTopColors(); }
    const std::vector<Color3B>& bottom() { return CGameBlockColorConfig::getInstance()->getBottomColors(); }

    CColorSelectView* open() {
        CColorSelectView* view = CColorSelectView::create();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(view, nullptr);
        engine::Director::getInstance()->pushScene(view);
        step();
        return view;
    }
    void close() {
        engine::Director::getInstance()->popScene();
        step();
    }
    // Everything but the user-defaults store forgotten, as after a new start of the program.
    static void restart() {
        // Call this after close, so that no open picker still works with the old instances. The
        // next getInstance builds new ones.
        LittleGames_GameData::destroyInstance();
        CGameDataMgr::destroyInstance();
    }
    static engine::TableViewCell* cellAt(zoxUITableView* strip, long index) {
        return strip->getTableView()->cellAtIndex(index);
    }
    static bool marked(zoxUITableView* strip, long index) {
        engine::TableViewCell* cell = cellAt(strip, index);
        // A cell that is missing or has no marker counts as not marked.
        return cell && cell->getChildByName("sel") && cell->getChildByName("sel")->isVisible();
    }
    // The strip and cell whose marker shows, as a selection code; -1 for none, -2 for several.
    static int markedCode(CColorSelectView* view) {
        // The code is the strip's tag times 1000 plus the cell's index, so cell 3 of the strip
        // with tag 1 is 1003. A second hit turns the code into -2, and it stays there. A marker on
        // a cell that the table does not currently hold is not seen.
        int code = -1;
        for (zoxUITableView* strip : {view->getList1(), view->getList2()})
            for (long i = 0; i < strip->m_cellCount; ++i)
                if (marked(strip, i)) code = code == -1 ? strip->getTag() * 1000 + static_cast<int>(i) : -2;
        return code;
    }
    void tapCell(zoxUITableView* strip, long index) {
        // The cell has to be scrolled into view; the index alone does not bring it there.
        engine::TableViewCell* cell = cellAt(strip, index);
        ASSERT_NE(cell, nullptr) << "cell " << index << " is on screen";
        tap(cell->convertToWorldSpace(Vec2(strip->m_cellSize.width / 2, strip->m_cellSize.height / 2)));
        step();
    }
    static Color3B previewColour(CColorSelectView* view) {
        // One row from the middle of the list stands for the whole preview.
        return view->getPreview()->getAllRows().at(2)->getTargetColor();
    }

    engine::Scene* home = nullptr;
};

TEST_F(ColourPickersTest, AFirstOpeningSelectsTheClassicLook) {
    CColorSelectView* view = open();
    ASSERT_GE(top().size(), 2u);
    // Nothing is stored yet, so the code falls to the first cell of the first strip.
    EXPECT_EQ(view->getSelIndex(), 1000);
    EXPECT_EQ(markedCode(view), 1000);
    EXPECT_EQ(getConfigColor(), top().front());
    EXPECT_FALSE(data()->getColorSuiji());
    // The classic look uses the black picture with recolouring off; a chosen colour uses
    // whiteBlock.png with it on. The two values have to change together.
    EXPECT_EQ(CGameDataMgr::getInstance()->m_targetFrameName, "main_black.png");
    EXPECT_FALSE(CGameDataMgr::getInstance()->getIsChangeBlockColor());
    EXPECT_EQ(view->getList1()->m_cellCount, static_cast<int>(top().size()));
    EXPECT_EQ(view->getList2()->m_cellCount, static_cast<int>(bottom().size()));
    EXPECT_TRUE(view->getPreview()->getIsRunning());
    EXPECT_FLOAT_EQ(view->getPreview()->getSpeed(), 400.f);
}

TEST_F(ColourPickersTest, AChosenColourPersistsOverARestart) {
    CColorSelectView* view = open();
    tapCell(view->getList1(), 3);
    EXPECT_EQ(data()->getSelColorIndex(), 1003);
    EXPECT_EQ(getConfigColor(), top()[3]);
    EXPECT_TRUE(CGameDataMgr::getInstance()->getIsChangeBlockColor());
    EXPECT_EQ(CGameDataMgr::getInstance()->m_targetFrameName, "whiteBlock.png");
    EXPECT_FALSE(data()->getColorSuiji());
    EXPECT_EQ(markedCode(view), 1003);
    EXPECT_EQ(previewColour(view), top()[3]);
    close();

    restart();
    // Asked before a picker is open, so the value can come only from the store.
    EXPECT_EQ(data()->getSelColorIndex(), 1003);
    EXPECT_TRUE(CGameDataMgr::getInstance()->getIsChangeBlockColor());
    view = open();
    EXPECT_EQ(view->getSelIndex(), 1003);
    EXPECT_EQ(markedCode(view), 1003);
    EXPECT_FALSE(data()->getColorSuiji()) << "only the random cell keeps random colour on";
    EXPECT_EQ(getConfigColor(), top()[3]);
    // Longer than two of the 0.75 s colour changes, so a random colour left on would have replaced
    // the chosen one.
    advance(2.f);
    EXPECT_EQ(getConfigColor(), top()[3]);
}

TEST_F(ColourPickersTest, TheClassicCellBringsTheBlackTargetsBack) {
    CColorSelectView* view = open();
    // Another colour first, so that going back to the classic cell has something to undo.
    tapCell(view->getList2(), 4);
    EXPECT_EQ(data()->getSelColorIndex(), 2004);
    EXPECT_EQ(getConfigColor(), bottom()[4]);
    tapCell(view->getList1(), 0);
    EXPECT_EQ(data()->getSelColorIndex(), 1000);
    EXPECT_EQ(getConfigColor(), top().front());
    EXPECT_EQ(CGameDataMgr::getInstance()->m_targetFrameName, "main_black.png");
    EXPECT_FALSE(CGameDataMgr::getInstance()->getIsChangeBlockColor());
}

TEST_F(ColourPickersTest, RandomColourStaysOnOverReopeningAndCyclesThePreview) {
    CColorSelectView* view = open();
    // The first cell of the second strip is the random one, with code 2000.
    tapCell(view->getList2(), 0);
    EXPECT_EQ(data()->getSelColorIndex(), 2000);
    // Checked straight after the tap, before the first random change is due.
    EXPECT_EQ(getConfigColor(), bottom().front());
    // Just past one change, to see that the random state and the marker survive it.
    advance(0.8f);
    EXPECT_TRUE(data()->getColorSuiji());
    EXPECT_EQ(markedCode(view), 2000);
    close();

    restart();
    view = open();
    EXPECT_TRUE(data()->getColorSuiji());
    EXPECT_EQ(markedCode(view), 2000);
    std::set<int> seen;
    // Twelve samples, one per change. Random draws may repeat, so five different colours are
    // enough.
    for (int i = 0; i < 12; ++i) {
        const Color3B c = previewColour(view);
        // Packed into one number so that a set can order it: the colour 1, 2, 3 becomes 0x010203.
        seen.insert(c.r << 16 | c.g << 8 | c.b);
        advance(0.75f);
    }
    EXPECT_GE(seen.size(), 5u) << "a new colour every 0.75 s";
    EXPECT_EQ(markedCode(view), 2000);

    // The random cell again: only the code and the cell's colour are stored.
    const std::string target = CGameDataMgr::getInstance()->m_targetFrameName;
    // Remembered before the tap, since the test is that the tap leaves these two alone, whatever
    // they were.
    const bool tint = CGameDataMgr::getInstance()->getIsChangeBlockColor();
    tapCell(view->getList2(), 0);
    EXPECT_EQ(data()->getSelColorIndex(), 2000);
    EXPECT_EQ(getConfigColor(), bottom().front());
    EXPECT_EQ(CGameDataMgr::getInstance()->m_targetFrameName, target);
    EXPECT_EQ(CGameDataMgr::getInstance()->getIsChangeBlockColor(), tint);
    EXPECT_TRUE(data()->getColorSuiji());
}

TEST_F(ColourPickersTest, AScrolledStripKeepsItsPlace) {
    CColorSelectView* view = open();
    engine::TableView* table = view->getList2()->getTableView();
    // A negative x moves the strip to the left; false sets the offset at once, without an
    // animation.
    table->setContentOffset(Vec2(-600, 0), false);
    // Takes in two refreshes at 0.75 s, each of which could throw the strip back to its start.
    advance(1.6f);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -600.f) << "across the periodic refresh";
    EXPECT_FLOAT_EQ(data()->getSelColorM_colorList2x(), -600.f);
    close();
    restart();
    view = open();
    EXPECT_FLOAT_EQ(view->getList2()->getTableView()->getContentOffset().x, -600.f) << "across reopening";
    // Each strip has its own stored place, so the one that was not scrolled opens at 0.
    EXPECT_FLOAT_EQ(view->getList1()->getTableView()->getContentOffset().x, 0.f);
}

TEST_F(ColourPickersTest, ShortColourListsNeverFailThePicker) {
    const std::string root = makeFolder("package");
    struct Case {
        int top;
        int bottom;
    };
    for (const Case& c : {Case{0, 0}, Case{0, 1}, Case{1, 0}, Case{0, 3}}) {
        SCOPED_TRACE(testing::Message() << c.top << " top, " << c.bottom << " bottom");
        // The config keeps the lists it has read, so it is dropped before the files of the next
        // case are written.
        CGameBlockColorConfig::destroyInstance();
        setResourceRoot(root);
        // A lambda without a return value, as the ASSERT inside needs; it fails the case at once
        // if a file cannot be written.
        auto write = [&](const char* file, int count) {
            std::string xml = "<color>";
            // The red value grows with the index, so all colours of one list differ.
            for (int i = 0; i < count; ++i)
                xml += "<item r=\"" + std::to_string(10 + i) + "\" g=\"1\" b=\"2\"/>";
            xml += "</color>";
            ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(xml, root + "/" + file));
        };
        write(CGameBlockColorConfig::kTopFile, c.top);
        write(CGameBlockColorConfig::kBottomFile, c.bottom);
        // Chooses the random cell through the store, since with an empty bottom list there is no
        // such cell to tap.
        data()->setSelColorIndex(2000);
        // Messages add up over the cases, so each case looks for new ones only.
        const size_t warnings = loggedCount("no random preview");
        CColorSelectView* view = open();
        ASSERT_NE(view, nullptr);
        advance(2.f);
        EXPECT_TRUE(data()->getColorSuiji());
        // A warning is due when no colour is left to draw. The first bottom entry is the random
        // cell itself and does not count: 0 and 1 warns, 0 and 3 does not, and a single top colour
        // is enough.
        EXPECT_EQ(loggedCount("no random preview") > warnings, c.top == 0 && c.bottom < 2);
        close();
    }
}

TEST_F(ColourPickersTest, TheLayerPickerBuildsOnEveryEntryWithoutPilingUp) {
    engine::Scene* scene = engine::Scene::create();
    ColorSelectLayer* layer = ColorSelectLayer::create();
    scene->addChild(layer);
    engine::Director::getInstance()->pushScene(scene);
    step();
    ASSERT_NE(layer->getList1(), nullptr);
    // The number of children after one entry, for comparison with the number after the second.
    const size_t children = layer->getChildrenCount();
    EXPECT_EQ(layer->getSelIndex(), 1000);
    EXPECT_TRUE(marked(layer->getList1(), 0));
    EXPECT_FLOAT_EQ(layer->getList1()->m_cellSize.width, 92.f);

    engine::TableViewCell* cell = cellAt(layer->getList1(), 2);
    ASSERT_NE(cell, nullptr);
    // The middle of a cell 92 wide, taken in the cell's own space.
    tap(cell->convertToWorldSpace(Vec2(46, 46)));
    step();
    EXPECT_EQ(data()->getSelColorIndex(), 1002);
    EXPECT_EQ(getConfigColor(), top()[2]);

    // Covered by another scene and uncovered again.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    step();
    engine::Director::getInstance()->popScene();
    step();
    // An equal count shows that the second entry replaced the strips of the first and did not add
    // to them.
    EXPECT_EQ(layer->getChildrenCount(), children);
    // Asks the layer for its strip again, because the one used above may have been replaced on
    // re-entry.
    EXPECT_TRUE(marked(layer->getList1(), 2));
}

TEST_F(ColourPickersTest, TheLayerPickerLiesOverATileFieldAndLeavesByItsBackButton) {
    engine::Scene* scene = engine::Scene::create();
    BlocksLayer* blocks = BlocksLayer::create(720, 1280, 4, 4);
    ASSERT_NE(blocks, nullptr);
    scene->addChild(blocks);
    ColorSelectLayer* layer = ColorSelectLayer::create();
    // Set before the scene is pushed, so the layer already has its field when it enters.
    layer->setColorView(blocks);
    // Added after the tile field, so it is drawn above it.
    scene->addChild(layer);
    engine::Director::getInstance()->pushScene(scene);
    step();

    engine::TableViewCell* cell = cellAt(layer->getList2(), 3);
    ASSERT_NE(cell, nullptr);
    tap(cell->convertToWorldSpace(Vec2(46, 46)));
    step();
    EXPECT_EQ(data()->getSelColorIndex(), 2003);
    EXPECT_EQ(getConfigColor(), bottom()[3]);

    {
        // The inner block ends the life of the screenshot object before the test goes on tapping.
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save("colour_picker_layer");
    }

    // The back arrow at the left end of the title bar.
    tap(Vec2(40, 1280 * 0.956f));
    // Time for the way back to finish before the running scene is checked.
    advance(1.f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), home);
}

TEST_F(ColourPickersTest, Screenshot) {
    CColorSelectView* view = open();
    // A colour other than the classic one, so the picture shows a moved marker and a recoloured
    // preview.
    tapCell(view->getList1(), 5);
    step();
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("colour_picker");
}

}  // namespace
