// The 10x10 block puzzle as the player meets it: launched from the challenge list, pieces dragged
// from the tray onto the board, full lines cleared and paid, a stuck board offering a revive, the
// run ended in the shared result screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "LittleGames/TenTen/Cell.h"
#include "LittleGames/TenTen/GameBoard.h"
#include "LittleGames/TenTen/Reward.h"
#include "LittleGames/TenTen/TenTen.h"
#include "LittleGames/TenTen/TenTenGameLayer.h"
#include "LittleGames/TenTen/TouchBoard.h"
#include "LittleGames/Tools.h"
#include "MultiLanguageManager.h"
#include "OverlayNames.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/ui/CharMapLabel.h"
#include "game/GameReliveDialog.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

using engine::Vec2;

// The challenge number that launches this game and under which its best score is looked up.
constexpr int kTenTenChallenge = 13;
// Distance between neighbouring squares of a piece at full board size. A piece two rows high is
// therefore 2 * 65 = 130 high.
constexpr float kCell = 65.f;

// Every kind as drawn: its square image and its rows from top to bottom.
struct KindShape {
    // Number in the frame name, cell_05.png for 5, and also the tag a square's sprite carries.
    int image;
    // '#' is a square, '.' a gap and '/' starts the next row down. The position in the table is
    // the kind, so the order of the entries must not change.
    const char* shape;
};
const KindShape kShapes[Cell::kKinds] = {
    {1, "#"},           {2, "#/#"},         {2, "##"},          {3, "#./##"},       {3, "##/#."},
    {3, "##/.#"},       {3, ".#/##"},       {4, "#/#/#"},       {4, "###"},         {5, "##/##"},
    {6, "#/#/#/#"},     {6, "####"},        {7, "#/#/#/#/#"},   {7, "#####"},       {8, "###/..#/..#"},
    {8, "..#/..#/###"}, {8, "#../#../###"}, {8, "###/#../#.."}, {9, "###/###/###"}, {9, "###/###"},
    {9, "##/##/##"},    {9, "#../###"},     {9, "##/#./#."},    {9, "###/..#"},     {9, ".#/.#/##"},
    {9, "..#/###"},     {9, "##/.#/.#"},    {9, "###/#.."},     {9, "#./#./##"},    {9, ".#./###"},
    {4, "#./##/#."},    {9, "###/.#."},     {4, ".#/##/.#"},    {9, "#./##/.#"},    {9, ".##/##."},
    {9, ".#/##/#."},    {9, "##./.##"},
};

// The rotation cycles, each read forwards.
const std::vector<std::vector<int>> kCycles = {
    {3, 4, 5, 6}, {14, 15, 16, 17}, {21, 22, 23, 24}, {25, 28, 27, 26}, {29, 30, 31, 32}, {1, 2},
    {7, 8},       {10, 11},         {12, 13},         {19, 20},         {33, 34},         {35, 36}};

using Cells = std::set<std::pair<int, int>>;

// The squares of a shape as (row from the top, column from the left).
Cells cellsOfShape(const std::string& shape) {
    // A '/' moves to the next row and returns to column 0, while '.' merely advances the column.
    // "#./##" gives (0,0), (1,0) and (1,1).
    Cells cells;
    int row = 0;
    int col = 0;
    for (char c : shape) {
        if (c == '/') {
            ++row;
            col = 0;
            continue;
        }
        if (c == '#') cells.insert({row, col});
        ++col;
    }
    return cells;
}

// Fixture that starts a real run through the challenge manager and then steers it by touches and
// by laying out board and tray directly. Tests set up a position with layBoard and laySlots, drop
// a piece with dropSlot, advance time past the clearing delay and read back score, squares, sounds
// and dialogs. Rows count upwards from the bottom of the board, whereas the shape table reads from
// the top.
class TenTenTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        // The sheets are loaded before the game scene is launched, and the tests later look up
        // frames by name in the same cache.
        for (const char* sheet : {"img/challenge.plist", "img/game.plist", "img/home.plist"})
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        // Answers that a rewarded ad is ready, whatever is asked about it. The revive test expects
        // an offer that can be paid by video or gold.
        engine::JavaBridge::getInstance().registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(true); });
        // A fixed seed makes the draws of the opening deal repeat from run to run.
        std::srand(1010);
        // A plain scene runs first, so the game has something beneath it to return to. The back
        // button test expects to land on exactly this scene.
        home = runScene(engine::Scene::create());
        ChallengesManager::getInstance()->startChallengeGame(kTenTenChallenge);
        step();
        scene = dynamic_cast<TenTen*>(director()->getRunningScene());
        // A fatal failure here leaves SetUp early and keeps the test body from running, so no test
        // works with null pointers.
        ASSERT_NE(scene, nullptr);
        layer = scene->getGameLayer();
        ASSERT_NE(layer, nullptr);
        board = layer->getGameBoard();
        tray = layer->getTouchBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(tray, nullptr);
    }
    void TearDown() override {
        // Callbacks are dropped before the base class tears down, so none is left over for the
        // next test.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Empties the board and lays squares (image 5) on the cells the test names.
    void layBoard(const std::function<bool(int, int)>& filled) {
        // Each of the 100 cells is written, and 0 empties a cell, so nothing from an earlier
        // layout remains. Laying a full line this way does not clear it.
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) board->layGird(row, col, filled(row, col) ? 5 : 0);
    }
    int occupied() const {
        int n = 0;
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) n += board->getGird(row, col) != nullptr;
        return n;
    }
    // World position of the board's lower left corner, the zero point of the coordinates
    // getPositionByRowCol returns.
    Vec2 boardOrigin() const { return board->convertToWorldSpace(Vec2(0, 0)); }

    // Picks the piece of a slot with a finger on its resting point, waits for the lift, and drags
    // it so that its centre comes to `centre` (board coordinates); releases there.
    void dragSlotCentreTo(int slot, const Vec2& centre) {
        Cell* piece = tray->getNextCellsVec()[static_cast<size_t>(slot)];
        // A fatal assertion leaves just this helper. The calling test goes on, so a missing piece
        // shows up as a failure here and usually as more failures after it.
        ASSERT_NE(piece, nullptr);
        const Vec2 start = tray->convertToWorldSpace(tray->getSlotPlaces().at(slot).rest);
        // A carried piece floats above the finger by a share of the tray's height plus half its
        // own height. Taking this off the target gives the place where the finger must end.
        const Vec2 lifted =
            Vec2(0, TouchBoard::kLift * tray->getContentSize().height + piece->getHeightInPixels() / 2);
        const Vec2 end = boardOrigin() + centre - lifted;
        touchDown(start);
        // The lift needs time to finish. Moving at once would measure the offset from a piece
        // still on its way up.
        advance(0.2f);
        // Four equal moves with a frame after each, so the drag runs through the game's move
        // handling instead of jumping from start to end.
        for (int i = 1; i <= 4; ++i) {
            touchMove(start + (end - start) * (i / 4.f));
            step();
        }
        touchUp(end);
        step();
    }
    // The same with the piece's head square over cell (row, col).
    void dropSlot(int slot, int row, int col) {
        Cell* piece = tray->getNextCellsVec()[static_cast<size_t>(slot)];
        ASSERT_NE(piece, nullptr);
        // The head position is relative to the piece's centre, so subtracting it turns a head
        // target into a centre target. For the 3x3 block the head is at (-65, 65), which puts the
        // centre 65 to the right of and 65 below the head's cell.
        dragSlotCentreTo(slot, GameBoard::getPositionByRowCol(row, col) - piece->getHeadPosition());
    }

    static int soundsOf(const std::string& file) {
        // Counts plays since the log was last cleared. A test that wants an exact number clears
        // the log just before the action.
        int n = 0;
        for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect"))
            n += call.file == file;
        return n;
    }
    static int tapSounds() {
        // Notes played on a tap go through the Java bridge and not the audio engine, so they are
        // counted in a different log from soundsOf.
        int n = 0;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) n += call.name == "playSound";
        return n;
    }
    static std::vector<std::string> coinEvents() {
        std::vector<std::string> out;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            // The empty check must come before args[0] is read. Restricting the class to the
            // analytics one also matters, since std::get throws when the first argument is not a
            // string.
            if (call.classPath != kFirebase || call.args.empty()) continue;
            const std::string name = std::get<std::string>(call.args[0]);
            if (name.find("_revival_coin") != std::string::npos) out.push_back(name);
        }
        return out;
    }
    Reward* banner() const {
        // The praise banner is a child of the board and is recognised by its type. Null means that
        // none is showing.
        for (engine::Node* child : board->getChildren())
            if (auto* reward = dynamic_cast<Reward*>(child)) return reward;
        return nullptr;
    }
    GameReliveDialog* dialog() const {
        return dynamic_cast<GameReliveDialog*>(layer->getChildByName(GameReliveDialog::kName));
    }
    void press(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        // Taps the middle of the node in world coordinates, so the press goes through normal touch
        // dispatch and would miss a covered or misplaced button.
        tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
        step(2);
    }
    engine::Node* warning() const {
        // The warning has no name to search for, so it is found by its drawing order among the
        // layer's children. The tray is ruled out explicitly so that it can't be mistaken for the
        // warning.
        for (engine::Node* child : layer->getChildren())
            if (child->getLocalZOrder() == overlay::kDialogZOrder && child != tray) return child;
        return nullptr;
    }
    std::vector<int> trayKinds() const {
        std::vector<int> kinds;
        // An empty slot reads as -1, the same value laySlots takes to leave a slot empty, so both
        // can be compared directly.
        for (Cell* piece : tray->getNextCellsVec()) kinds.push_back(piece ? piece->getType() : -1);
        return kinds;
    }

    // Plain pointers into the running scene, without ownership. A test that ends the run and still
    // needs the layer has to hold its own reference.
    engine::Scene* home = nullptr;
    TenTen* scene = nullptr;
    TenTenGameLayer* layer = nullptr;
    GameBoard* board = nullptr;
    TouchBoard* tray = nullptr;
};

// Checks each kind against the shape table twice, once through its reported counts and once
// through the places where its sprites are drawn.
TEST_F(TenTenTest, EveryKindHasItsSquaresImageAndBoundingBox) {
    for (int kind = 0; kind < Cell::kKinds; ++kind) {
        SCOPED_TRACE(kind);
        Cell* piece = Cell::create(kind, false);
        ASSERT_NE(piece, nullptr);
        const Cells want = cellsOfShape(kShapes[kind].shape);
        int rows = 0;
        int cols = 0;
        // The sets hold zero-based rows and columns, so the size of the bounding box is the
        // highest index plus one.
        for (const auto& [r, c] : want) {
            rows = std::max(rows, r + 1);
            cols = std::max(cols, c + 1);
        }
        EXPECT_EQ(piece->getType(), kind);
        EXPECT_EQ(piece->getpreType(), kind);
        EXPECT_EQ(piece->getFileNum(), -1);
        EXPECT_EQ(piece->getRotateNums(), 0);
        EXPECT_EQ(piece->getGirdCount(), static_cast<int>(want.size()));
        // The two getters count along the line they name. The squares in a column give the number
        // of rows, so "###" has a column count of 1 and a row count of 3.
        EXPECT_EQ(piece->getColGirdsNum(), rows);
        EXPECT_EQ(piece->getRowGirdsNum(), cols);
        EXPECT_FLOAT_EQ(piece->getHeightInPixels(), rows * kCell);
        EXPECT_EQ(piece->getContentSize(), engine::Size(0, 0)) << "the node's position is the piece's centre";
        const auto& squares = piece->getSquares();
        ASSERT_EQ(squares.size(), want.size());
        // Offsets are counted from the head square, which comes first in the list and is itself
        // (0, 0).
        EXPECT_EQ(squares[0].row, 0);
        EXPECT_EQ(squares[0].col, 0);
        // The squares' drawn places make the shape, symmetric about the centre point.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Pos& square : squares) {
            EXPECT_LE(square.row, 0) << "the head square is in the top row";
            ASSERT_NE(square.sprite, nullptr);
            EXPECT_EQ(square.sprite->getParent(), piece);
            EXPECT_EQ(square.sprite->getTag(), kShapes[kind].image);
            const Vec2 at = square.sprite->getPosition();
            // Row offsets are zero or negative and y grows upwards, so a square with row -1 is
            // drawn 65 below the head.
            EXPECT_EQ(at, piece->getHeadPosition() + Vec2(square.col * kCell, square.row * kCell));
            minX = std::min(minX, at.x);
            maxX = std::max(maxX, at.x);
            minY = std::min(minY, at.y);
            maxY = std::max(maxY, at.y);
        }
        // Kinds 21 and 27 keep the head place of their table row, one half square off the rule.
        const float slackX = kind == 21 || kind == 27 ? 33.f : 0.5f;
        EXPECT_NEAR((minX + maxX) / 2, 0.f, slackX);
        // The half unit is needed: the two squares of the upright pair sit at 32 and -33, whose
        // middle is -0.5.
        EXPECT_NEAR((minY + maxY) / 2, 0.f, 0.5f);
        // Turns the sprite positions back into table cells. Adding 0.5 before the cast rounds to
        // the nearest index: with the top at 65 and a square at -65, 130 / 65 + 0.5 = 2.5 becomes
        // row 2.
        Cells drawn;
        for (const Pos& square : squares)
            drawn.insert({static_cast<int>((maxY - square.sprite->getPosition().y) / kCell + 0.5f),
                          static_cast<int>((square.sprite->getPosition().x - minX) / kCell + 0.5f)});
        EXPECT_EQ(drawn, want) << kShapes[kind].shape;
        char frame[40];
        std::snprintf(frame, sizeof frame, "tenten/cells/cell_%02d.png", kShapes[kind].image);
        EXPECT_TRUE(squares[0].sprite->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)));
    }
}

TEST_F(TenTenTest, SquarePlacesOrderAndCoveredCells) {
    Cell* single = Cell::create(0, false);
    EXPECT_EQ(single->getSquares()[0].sprite->getPosition(), Vec2(0, 0));
    Cell* bar2 = Cell::create(1, false);
    EXPECT_EQ(bar2->getSquares()[0].sprite->getPosition().y, 32.f);
    EXPECT_EQ(bar2->getSquares()[1].sprite->getPosition().y, -33.f);
    Cell* bar4 = Cell::create(10, false);
    // Four squares 65 apart around zero: the outer ones lie 1.5 * 65 = 97.5 from the centre.
    const float ys[] = {97.5f, 32.5f, -32.5f, -97.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar4->getSquares()[static_cast<size_t>(i)].sprite->getPosition().y, ys[i]);
    Cell* block = Cell::create(18, false);
    EXPECT_EQ(block->getHeadPosition(), Vec2(-65, 65));
    // The list walks around the block, along the top, down the right side, back along the bottom
    // and up the left, and ends in the middle. It is not a row by row scan, so code that relies on
    // the index must not assume one.
    const std::vector<std::pair<int, int>> blockOrder = {{0, 0},  {0, 1},  {0, 2},  {-1, 2}, {-2, 2},
                                                         {-2, 1}, {-2, 0}, {-1, 0}, {-1, 1}};
    for (size_t i = 0; i < blockOrder.size(); ++i) {
        EXPECT_EQ(block->getSquares()[i].row, blockOrder[i].first) << i;
        EXPECT_EQ(block->getSquares()[i].col, blockOrder[i].second) << i;
    }
    // The four large corners have five squares and take their head from one end of the top row, at
    // x of -65 or 65.
    for (int kind = 14; kind <= 17; ++kind) {
        SCOPED_TRACE(kind);
        Cell* corner = Cell::create(kind, false);
        EXPECT_EQ(corner->getGirdCount(), 5);
        EXPECT_EQ(std::abs(corner->getHeadPosition().x), 65.f) << "the head square is a corner";
        EXPECT_EQ(corner->getHeadPosition().y, 65.f);
    }
    // Kinds run from 0 to 36. A number outside that range, above or below, yields a single square
    // with image 1 instead of null.
    for (int kind : {37, 99, -1}) {
        SCOPED_TRACE(kind);
        // The number given here comes back as the file number. Pieces created with false report -1
        // instead.
        Cell* odd = Cell::create(kind, 7);
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->getGirdCount(), 1);
        EXPECT_EQ(odd->getSquares()[0].sprite->getTag(), 1);
        EXPECT_EQ(odd->getFileNum(), 7);
    }

    // Lists the board cells a piece would cover with its head on a given cell, in the order of its
    // squares, so the order is compared too.
    auto covered = [](int kind, Pos head, int angle = 0) {
        std::vector<std::pair<int, int>> out;
        for (const Pos& p : Cell::create(kind, false)->getCoodsByHeadCood(head, angle))
            out.push_back({p.row, p.col});
        return out;
    };
    using Cover = std::vector<std::pair<int, int>>;
    EXPECT_EQ(covered(8, {9, 0}), (Cover{{9, 0}, {9, 1}, {9, 2}}));
    // The head of this kind is the right end of its top row, so the next square lies at column -1.
    // Cells off the board are returned as they are, and the caller has to reject them.
    EXPECT_EQ(covered(4, {9, 0}), (Cover{{9, 0}, {9, -1}, {8, -1}}));
    // A quarter turn changes an offset of one column into one row up, so (5,6) becomes (6,5).
    EXPECT_EQ(covered(8, {5, 5}, 90), (Cover{{5, 5}, {6, 5}, {7, 5}}));
    EXPECT_EQ(covered(8, {5, 5}, 180), (Cover{{5, 5}, {5, 4}, {5, 3}}));
    // An angle that is not a quarter turn leaves the offsets unturned, the same result as 0.
    EXPECT_EQ(covered(8, {5, 5}, 45), (Cover{{5, 5}, {5, 6}, {5, 7}}));
    // A square without a sprite carries the head's.
    Cell* piece = Cell::create(0, false);
    EXPECT_EQ(piece->getCoodsByHeadCood({1, 1, nullptr})[0].sprite, piece->getSquares()[0].sprite);
}

TEST_F(TenTenTest, RotationFollowsTheCyclesAndRebuildsThePiece) {
    std::map<int, std::pair<int, int>> steps;  // kind -> (forwards, backwards)
    // Neighbours wrap around the cycle: kind 3 goes forwards to 4 and backwards to 6. Adding the
    // size before taking off 1 keeps the unsigned index from wrapping below zero at i = 0. In a
    // cycle of two, both directions give the same kind.
    for (const auto& cycle : kCycles)
        for (size_t i = 0; i < cycle.size(); ++i)
            steps[cycle[i]] = {cycle[(i + 1) % cycle.size()], cycle[(i + cycle.size() - 1) % cycle.size()]};
    for (int kind = 0; kind < Cell::kKinds; ++kind) {
        SCOPED_TRACE(kind);
        for (bool backwards : {false, true}) {
            Cell* piece = Cell::create(kind, false);
            const std::vector<Pos> before = piece->getSquares();
            piece->rotateGird(backwards);
            const bool turns = steps.count(kind) > 0;
            // The map is indexed just for kinds that turn, since operator[] would otherwise add an
            // entry of zeros. Kinds 0, 9 and 18, which look the same after a turn, stay as they
            // are.
            const int want = turns ? (backwards ? steps[kind].second : steps[kind].first) : kind;
            EXPECT_EQ(piece->getType(), want);
            // The kind at creation is kept through a rotation, and resetCell uses it to go back.
            EXPECT_EQ(piece->getpreType(), kind);
            EXPECT_EQ(piece->getRotateNums(), 0);
            EXPECT_EQ(piece->getGirdCount(), static_cast<int>(cellsOfShape(kShapes[want].shape).size()));
            // As many children as squares shows that the old sprites were removed and not left
            // beneath the new ones.
            EXPECT_EQ(piece->getChildrenCount(), static_cast<size_t>(piece->getGirdCount()));
            if (!turns) {
                // The saved sprite pointer is compared just for a piece that did not turn. A
                // turned piece has rebuilt its sprites, so the old pointers must not be used.
                EXPECT_EQ(piece->getSquares()[0].sprite, before[0].sprite) << "nothing rebuilt";
            }
            piece->resetCell();
            EXPECT_EQ(piece->getType(), kind);
            EXPECT_EQ(piece->getChildrenCount(), static_cast<size_t>(piece->getGirdCount()));
        }
    }
    EXPECT_EQ(Cell::nextRotation(3, false), 4);
    EXPECT_EQ(Cell::nextRotation(3, true), 6);
}

// Plays one drop per case and checks the score twice, at release and after the clearing delay. The
// gain is one point per square placed plus 10, 30, 60, 100, 150 or 210 for one to six lines, so
// the 3x3 block that completes six lines earns 9 + 210 = 219. Banners start at three lines.
TEST_F(TenTenTest, DropsClearRowsAndColumnsAndPayTheirPoints) {
    struct Case {
        const char* name;
        std::function<bool(int, int)> filled;
        int kind;
        int row, col;  // the head square's cell
        // Points expected right at the release. A drop that completes a line pays nothing yet,
        // because its squares are paid together with the line.
        int immediate;
        // Total gain once the clear has run, including the immediate part.
        int gained;
        const char* banner;
        // Squares left after the clear. The corner piece completes row 5 and column 1 and leaves
        // its square at (4,2), hence 1. In the 2x2 case, row 0 was laid full but the piece does
        // not touch it, so its 10 squares stay beside the 4 new ones, giving 14.
        int occupiedAfter;
    };
    const Case cases[] = {
        {"a square completes a row", [](int r, int c) { return r == 0 && c > 0; }, 0, 0, 0, 0, 11, nullptr,
         0},
        {"a square at the crossing of a full row and column",
         [](int r, int c) { return (r == 0 && c > 0) || (c == 0 && r > 0); }, 0, 0, 0, 0, 31, nullptr, 0},
        {"a bar completes three rows", [](int r, int c) { return r <= 2 && c > 0; }, 7, 2, 0, 0, 63,
         "tenten/rewards/reward_good.png", 0},
        {"four rows", [](int r, int c) { return r <= 3 && c > 0; }, 10, 3, 0, 0, 104,
         "tenten/rewards/reward_great.png", 0},
        {"five rows", [](int r, int c) { return r <= 4 && c > 0; }, 12, 4, 0, 0, 155,
         "tenten/rewards/reward_amazing.png", 0},
        {"a block completes three rows and three columns",
         [](int r, int c) { return (r <= 2 && c > 2) || (c <= 2 && r > 2); }, 18, 2, 0, 0, 219,
         "tenten/rewards/reward_unbelievable.png", 0},
        {"a row and a column of one piece",
         [](int r, int c) { return (r == 5 && c != 1) || (c == 1 && r != 5 && r != 4); }, 3, 5, 1, 0, 3 + 30,
         nullptr, 1},
        {"no line: the squares are paid at once", [](int r, int) { return r == 0; }, 9, 5, 5, 4, 4, nullptr,
         14},
        {"a line elsewhere stays", [](int r, int c) { return r == 9 && c > 0; }, 0, 5, 5, 1, 1, nullptr, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layBoard(c.filled);
        // The two single squares keep something placeable after the drop, so no revive offer gets
        // in the way of the checks below.
        tray->laySlots({c.kind, 0, 0});
        engine::AudioEngine::getInstance().headless()->clearCalls();
        clearCalls();
        // The score carries over from case to case, so gains are measured against its value before
        // the drop.
        const int before = layer->getScore();
        const int squaresBefore = occupied();
        dropSlot(0, c.row, c.col);
        EXPECT_EQ(tray->getNextCellsVec()[0], nullptr) << "the piece left the tray";
        EXPECT_GT(tapSounds(), 0) << "the tap plays the song's next note";
        EXPECT_EQ(layer->getScore(), before + c.immediate);
        // Right after the release the piece is on the board and nothing has been cleared yet, even
        // when the line is already full.
        EXPECT_EQ(occupied(), squaresBefore + Cell::create(c.kind, false)->getGirdCount());
        // Lets the short delay between placing and clearing pass.
        advance(0.12f);
        EXPECT_EQ(layer->getScore(), before + c.gained);
        EXPECT_EQ(layer->getScoreLabel()->getString(), std::to_string(layer->getScore()));
        EXPECT_EQ(occupied(), c.occupiedAfter) << "cleared cells are empty at once";
        const bool cleared = c.gained > c.immediate;
        EXPECT_EQ(soundsOf("audio/1010/erase.mp3"), cleared ? 1 : 0);
        if (c.banner) {
            ASSERT_NE(banner(), nullptr);
            EXPECT_TRUE(banner()->isFrameDisplayed(
                engine::SpriteFrameCache::getInstance().getSpriteFrameByName(c.banner)));
        } else {
            EXPECT_EQ(banner(), nullptr);
        }
        // Long enough for the dissolve and the banner to finish before the leftovers are counted.
        advance(1.3f);
        // The cleared squares and the banner are gone from the screen.
        EXPECT_EQ(banner(), nullptr);
        // The grid empties at once while the sprites are still dissolving. An equal child count
        // shows that they have really been taken off the board.
        EXPECT_EQ(board->getChildrenCount(), static_cast<size_t>(c.occupiedAfter));
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col)
                if (engine::Sprite* square = board->getGird(row, col)) {
                    EXPECT_EQ(square->getPosition(), GameBoard::getPositionByRowCol(row, col));
                }
        EXPECT_EQ(dialog(), nullptr);
    }
    // The log was last cleared at the start of the final case, which completes no line, so no
    // praise sound may be in it.
    EXPECT_EQ(soundsOf("audio/1010/good.mp3") + soundsOf("audio/1010/unbelievable.mp3"), 0)
        << "counted per case";
}

TEST_F(TenTenTest, ALineDissolvesOutwardFromThePlacedPiece) {
    layBoard([](int r, int c) { return r == 0 && c != 4; });
    std::array<engine::Sprite*, 10> squares{};
    for (int c = 0; c < 10; ++c) squares[static_cast<size_t>(c)] = board->getGird(0, c);
    tray->laySlots({0, 0, 0});
    dropSlot(0, 0, 4);
    // Cell 4 was empty when the array was filled. Its sprite exists after the drop and has to be
    // fetched before the clear empties the grid.
    squares[4] = board->getGird(0, 4);
    // The references keep the sprites alive after the board lets go of them, so their parent can
    // still be read at the end.
    std::vector<engine::RefPtr<engine::Sprite>> kept(squares.begin(), squares.end());
    advance(0.12f);
    // The first advance starts the clear and this one goes a tenth of a second into the dissolve,
    // while the far squares have yet to begin.
    advance(0.1f);
    EXPECT_LT(squares[4]->getScale(), 0.9f) << "the placed square shrinks first";
    EXPECT_FLOAT_EQ(squares[0]->getScale(), 1.f) << "the far end waits its turn";
    EXPECT_FLOAT_EQ(squares[9]->getScale(), 1.f);
    advance(0.6f);
    for (const auto& square : kept) EXPECT_EQ(square->getParent(), nullptr);
}

TEST_F(TenTenTest, ABarDroppedNearTheLeftEdgeCoversTheFirstColumns) {
    layBoard([](int, int) { return false; });
    tray->laySlots({8, 0, 0});
    // With the centre at x = 10 the head square would be drawn at 10 - 65 = -55, left of the
    // board. The piece still lands, with its head in column 0.
    dragSlotCentreTo(0, Vec2(10, GameBoard::getPositionByRowCol(5, 0).y));
    EXPECT_NE(board->getGird(5, 0), nullptr);
    EXPECT_NE(board->getGird(5, 1), nullptr);
    EXPECT_NE(board->getGird(5, 2), nullptr);
    EXPECT_EQ(occupied(), 3);
}

// Four ways to miss, all with the same outcome. The second one puts a three-wide bar with its head
// in column 8, so it would need column 10, while the board ends at 9.
TEST_F(TenTenTest, RefusedDropsReturnThePieceAndChangeNothing) {
    struct Case {
        const char* name;
        int kind;
        std::function<void()> drop;
    };
    const Case cases[] = {
        {"onto a taken cell", 0, [this] { dropSlot(0, 5, 5); }},
        {"a square off the board", 8, [this] { dropSlot(0, 2, 8); }},
        {"the centre outside the board", 0, [this] { dragSlotCentreTo(0, Vec2(-30, 100)); }},
        {"released in the tray", 9,
         [this] {
             // Picks the piece up and lets go at the same spot, without any move in between.
             touchDown(tray->convertToWorldSpace(tray->getSlotPlaces().at(0).rest));
             advance(0.2f);
             touchUp(tray->convertToWorldSpace(tray->getSlotPlaces().at(0).rest));
             step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layBoard([](int r, int col) { return r == 5 && col == 5; });
        tray->laySlots({c.kind, 0, 0});
        // Cleared after the tray is laid, so the count of one below belongs to this refusal alone.
        engine::AudioEngine::getInstance().headless()->clearCalls();
        Cell* piece = tray->getNextCellsVec()[0];
        c.drop();
        EXPECT_EQ(tray->getNextCellsVec()[0], piece);
        EXPECT_EQ(occupied(), 1);
        EXPECT_EQ(layer->getScore(), 0);
        EXPECT_EQ(soundsOf("audio/1010/put1.mp3"), 1);
        // The piece is still sliding home at this moment, which is why the resting place and scale
        // are checked after the wait.
        EXPECT_TRUE(tray->getIsSelSellMoving());
        advance(0.15f);
        EXPECT_NEAR(piece->getPosition().distance(tray->getSlotPlaces().at(0).rest), 0.f, 0.01f);
        EXPECT_FLOAT_EQ(piece->getScale(), TouchBoard::kRestScale);
        EXPECT_EQ(piece->getLocalZOrder(), 0);
        EXPECT_FALSE(tray->getIsSelSellMoving());
    }
}

TEST_F(TenTenTest, TheTrayPicksBySlotAndTakesOneFingerAtATime) {
    tray->laySlots({0, 9, 8});
    const float y = tray->convertToWorldSpace(Vec2(0, 0.4f * tray->getContentSize().height)).y;
    // The picks bracket the borders between slots: the first lies between 0.3 and 0.4 of the
    // width, the second between 0.67 and 0.7. So 0.67, just past two thirds, still belongs to the
    // middle slot.
    const struct {
        float x;
        int slot;
    } picks[] = {{0.1f, 0}, {0.3f, 0}, {0.4f, 1}, {0.67f, 1}, {0.7f, 2}, {0.99f, 2}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.x);
        touchDown(Vec2(p.x * 720, y));
        ASSERT_NE(tray->getSelectedCell(), nullptr);
        EXPECT_EQ(tray->getSelectedCell(), tray->getNextCellsVec()[static_cast<size_t>(p.slot)]);
        EXPECT_EQ(tray->getSelectedCell()->getLocalZOrder(), 2);
        advance(0.15f);
        EXPECT_FLOAT_EQ(tray->getSelectedCell()->getScale(), 1.f) << "full board size while carried";
        // A second finger is not taken while a piece is carried.
        touchDown(Vec2(0.9f * 720, y), 1);
        EXPECT_EQ(tray->getSelectedCell(), tray->getNextCellsVec()[static_cast<size_t>(p.slot)]);
        touchUp(Vec2(0.9f * 720, y), 1);
        touchUp(Vec2(p.x * 720, y));
        // Waits out the slide home so that the next pick starts from a resting tray.
        advance(0.15f);
        EXPECT_EQ(tray->getSelectedCell(), nullptr);
    }
    // A touch above the tray picks nothing; one that begins over an empty slot takes the piece
    // of the slot it slides to.
    touchDown(Vec2(360, 900));
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    touchUp(Vec2(360, 900));
    tray->laySlots({-1, 9, 8});
    touchDown(Vec2(0.1f * 720, y));
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    touchMove(Vec2(0.5f * 720, y));
    EXPECT_EQ(tray->getSelectedCell(), tray->getNextCellsVec()[1]);
    touchUp(Vec2(0.5f * 720, y));
    advance(0.15f);
    // During a deal's slide nothing is taken.
    tray->laySlots({-1, -1, -1});
    tray->createNextCells(false, false);
    EXPECT_TRUE(tray->getIsDealMoving());
    touchDown(Vec2(0.5f * 720, y));
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    touchUp(Vec2(0.5f * 720, y));
    // Outlasts the slide. Until then the pieces are not at their resting places and can't be
    // picked.
    advance(0.35f);
    EXPECT_FALSE(tray->getIsDealMoving());
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(tray->getNextCellsVec()[static_cast<size_t>(i)]->getPosition().distance(
                        tray->getSlotPlaces().at(i).rest),
                    0.f, 0.01f);
}

TEST_F(TenTenTest, TheWeightedDrawOverASeededRun) {
    // The seed fixes the sequence, so the counts don't vary between runs with the same C library.
    // The tolerances leave room for a different rand.
    std::srand(35);
    constexpr int kDraws = 38000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[tray->getNextCellKind()];
    for (const auto& [kind, n] : counts) EXPECT_TRUE(kind >= 0 && kind <= 19) << kind;
    // The shares are 1/38 for the 3x3 block, about 0.0737 for the four large corners together and
    // 0.9 for kinds 0 to 13, which adds up to 1. Over 38000 draws that is about 1000 blocks, 700
    // of each corner and 2443 of each smaller kind.
    EXPECT_NEAR(counts[18], kDraws / 38.0, kDraws / 38.0 * 0.2);
    for (int kind = 14; kind <= 17; ++kind) EXPECT_NEAR(counts[kind], kDraws * 0.0736842 / 4, 130) << kind;
    for (int kind = 0; kind <= 13; ++kind) EXPECT_NEAR(counts[kind], kDraws * 0.9 / 14, 250) << kind;
}

TEST_F(TenTenTest, DealsHoldAtMostOneLargePieceAcrossTwoDealsInARow) {
    for (int kind : trayKinds()) EXPECT_TRUE(kind >= 0 && kind <= 19) << "the first deal";
    // On an empty board every dealt piece fits, so no set is refused and dealt again, which would
    // blur the count.
    layBoard([](int, int) { return false; });
    std::srand(77);
    bool previousHadLarge = false;
    int largeDeals = 0;
    for (int deal = 0; deal < 300; ++deal) {
        SCOPED_TRACE(deal);
        tray->laySlots({-1, -1, -1});
        tray->createNextCells(false, false);
        int large = 0;
        for (int kind : trayKinds()) large += TouchBoard::isLargeKind(kind);
        EXPECT_LE(large, 1);
        // After a deal with a large piece the next one must have none, so the flag has to carry
        // over from one round to the next.
        EXPECT_FALSE(previousHadLarge && large > 0);
        EXPECT_EQ(tray->getLastKinds(), trayKinds());
        previousHadLarge = large > 0;
        // At most one large piece per deal, so this sum is also the number of deals that had one.
        largeDeals += large;
    }
    EXPECT_GT(largeDeals, 20) << "large pieces do come";
    // A deal only refills an empty tray.
    const std::vector<int> kinds = trayKinds();
    tray->laySlots({kinds[0], -1, -1});
    // One piece is still in the tray, so this call must change nothing.
    tray->createNextCells(false, false);
    EXPECT_EQ(trayKinds(), (std::vector<int>{kinds[0], -1, -1}));
}

// On the checkerboard each free cell has taken neighbours on its sides, and every kind beyond the
// single square has two squares side by side. A set without kind 0 is therefore refused. Forty
// seeds are tried so that both a first deal that fits and a repeated one occur.
TEST_F(TenTenTest, ADealWhereNothingFitsIsDealtAgainWithASingleSquareFirst) {
    // Only single squares fit between the taken cells; no line is full.
    layBoard([](int r, int c) { return (r + c) % 2 == 0; });
    int retried = 0;
    int fitting = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        tray->laySlots({-1, -1, -1});
        engine::AudioEngine::getInstance().headless()->clearCalls();
        tray->createNextCells(false, false);
        const std::vector<int> kinds = trayKinds();
        const int appears = soundsOf("audio/1010/appear.mp3");
        EXPECT_TRUE(board->testHasLoactionToPlayCells());
        // The deal sound plays once for each set laid out, so two plays mean that the first set
        // was refused.
        if (appears == 2) {
            ++retried;
            EXPECT_EQ(kinds[0], 0);
        } else {
            EXPECT_EQ(appears, 1);
            ++fitting;
        }
        EXPECT_EQ(tray->getChildrenCount(), 3u) << "the refused set is gone at once";
        // The warning belongs to a set in which something fits but not everything. On this board
        // that means at least one piece that is not a single square.
        const bool allFit = kinds[0] == 0 && kinds[1] == 0 && kinds[2] == 0;
        EXPECT_EQ(soundsOf("audio/1010/warn.mp3"), allFit ? 0 : 1);
        EXPECT_EQ(warning() != nullptr, !allFit);
        advance(1.1f);
        EXPECT_EQ(warning(), nullptr) << "the warning goes after a second";
    }
    // Without these two checks the loop could pass having seen just one of the branches.
    EXPECT_GT(retried, 0);
    EXPECT_GT(fitting, 0);
}

TEST_F(TenTenTest, AStuckBoardOffersARevivePaidInGoldThenEndsInTheResultScreen) {
    GameData::getInstance()->setGoldNum(1000);
    layBoard([](int r, int c) { return (r + c) % 2 == 0; });
    // The single square is the last piece that fits. Once it is placed, the two 2x2 blocks have no
    // room and the run is stuck.
    tray->laySlots({0, 9, 9});
    engine::AudioEngine::getInstance().headless()->clearCalls();
    dropSlot(0, 0, 1);
    advance(0.12f);
    EXPECT_EQ(layer->getScore(), 1);
    EXPECT_EQ(soundsOf("audio/error_piano.mp3"), 1) << "the error sound at once";
    EXPECT_EQ(dialog(), nullptr);
    advance(1.f);
    ASSERT_NE(dialog(), nullptr) << "the offer a second later";
    EXPECT_EQ(dialog()->getLocalZOrder(), ReviveFlow::kDialogZOrder);
    EXPECT_EQ(dialog()->getReliveType(), RELIVE_VIDEO_OR_GOLD);
    // Gives the dialog time to open before its button is pressed.
    advance(0.3f);
    const int squares = occupied();
    press(findByName(GameReliveDialog::kGoldButtonName, dialog()));
    // The first revive costs 50, and the next offer in the same run asks 100.
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 950);
    EXPECT_EQ(coinEvents(), std::vector<std::string>{"1010_revival_coin"});
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(board->getReviveFlow().getRevivesUsed(), 1);
    EXPECT_EQ(trayKinds(), (std::vector<int>{0, 0, 0})) << "three single squares after a revive";
    EXPECT_EQ(occupied(), squares) << "the board keeps its squares";
    // Lets the new pieces slide in before the tray is laid again.
    advance(0.4f);

    // Stuck again: this time the player closes the offer; a run of 2 points is far from any
    // record, so it ends.
    tray->laySlots({0, 9, 9});
    dropSlot(0, 0, 3);
    advance(1.2f);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getPrice(), 100);
    advance(0.3f);
    engine::AudioEngine::getInstance().headless()->clearCalls();
    press(dialog()->getCloseBtn());
    step(2);
    auto* result = dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 2);
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
    // The start scene and the result screen. The result has taken the game's place and is not
    // stacked on top of it.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_FALSE(CPlatformDelegate::getInstance()->getBannerIsAtTop()) << "the banner back at the bottom";
}

// Closing the offer ends the run unless the score is above 200 and close enough to the record, in
// which case a second offer appears. The two halves try 201 and 200 against a record of 300.
TEST_F(TenTenTest, ClosingTheOfferNearTheRecordAsksAgainAboveTwoHundredPoints) {
    GameData::getInstance()->setGoldNum(1000);
    ChallengesManager::getInstance()->getRecord(kTenTenChallenge)->setBestScore(300);
    // Stuck with the score at `before` + 1 once the last square is placed; the offer is up.
    auto stuckAt = [this](int before) {
        layer->setScore(before);
        layBoard([](int r, int col) { return (r + col) % 2 == 0; });
        tray->laySlots({0, 9, 9});
        dropSlot(0, 0, 1);
        // Covers the clearing delay, the second before the offer and its opening.
        advance(1.4f);
    };
    stuckAt(200);
    ASSERT_NE(dialog(), nullptr);
    GameReliveDialog* first = dialog();
    clearCalls();
    press(first->getCloseBtn());
    advance(0.3f);
    ASSERT_NE(dialog(), nullptr) << "201 is above 200 and within half the record: the double-check offer";
    EXPECT_NE(dialog(), first);
    press(findByName(GameReliveDialog::kGoldButtonName, dialog()));
    // The second offer reports its payment under a name of its own, which keeps it apart from the
    // first.
    EXPECT_EQ(coinEvents(), std::vector<std::string>{"1010_revival_coin_doublecheck"});
    EXPECT_EQ(trayKinds(), (std::vector<int>{0, 0, 0}));
    advance(0.4f);

    // One point lower: 199 + 1 = 200, so the same press now leads straight to the result.
    stuckAt(199);
    ASSERT_NE(dialog(), nullptr);
    press(dialog()->getCloseBtn());
    step(2);
    auto* result = dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    ASSERT_NE(result, nullptr) << "200 is not above the threshold: the run ends";
    EXPECT_EQ(result->getScore(), 200);
}

TEST_F(TenTenTest, APlacementThatClearsLinesButLeavesNothingPlaceableIsPaidBeforeTheOffer) {
    // Row 0 lacks one square and the rows above are a checkerboard. Clearing row 0 frees ten
    // cells, but a 2x2 block also needs two neighbouring cells in row 1, so nothing fits. A bar in
    // the tray would fit there and spoil the case.
    layBoard([](int r, int c) { return r == 0 ? c > 0 : (r + c) % 2 == 0; });
    tray->laySlots({0, 9, 9});
    engine::AudioEngine::getInstance().headless()->clearCalls();
    dropSlot(0, 0, 0);
    advance(0.12f);
    // One point for the square and 10 for the row, paid even though the run is stuck.
    EXPECT_EQ(layer->getScore(), 11);
    EXPECT_EQ(soundsOf("audio/1010/erase.mp3"), 1);
    EXPECT_EQ(soundsOf("audio/error_piano.mp3"), 1);
    advance(1.f);
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(TenTenTest, TheFinalGameOverOpensTheResultScreenOnce) {
    // Keeps the layer, and with it the board, alive through the repeated calls, even if the first
    // one already replaces the scene.
    const engine::RefPtr<TenTenGameLayer> kept(layer);
    layer->addScore(7);
    engine::AudioEngine::getInstance().headless()->clearCalls();
    layer->gameOver();
    layer->gameOver();
    // Ending through the board takes the same path as ending through the layer, so three calls
    // must still count as one game over and sound once.
    board->GameOver();
    step(2);
    auto* result = dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 7);
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
    EXPECT_EQ(soundsOf("audio/error_piano.mp3"), 1);
}

TEST_F(TenTenTest, ANewBestIsSavedAtEachGainSoLeavingByTheBackButtonKeepsIt) {
    ChallengesManager::getInstance()->getRecord(kTenTenChallenge)->setBestScore(5);
    layBoard([](int r, int c) { return r == 0 && c > 0; });
    tray->laySlots({0, 0, 0});
    dropSlot(0, 5, 5);
    advance(0.12f);
    // The score is 1 here, below the record of 5, so the record must not move.
    EXPECT_EQ(ChallengesManager::getInstance()->getRecord(kTenTenChallenge)->getBestScore(), 5);
    dropSlot(1, 0, 0);
    advance(0.12f);
    // 1 point for the first square plus 11 for the one that completes row 0.
    EXPECT_EQ(layer->getScore(), 12);
    EXPECT_EQ(ChallengesManager::getInstance()->getRecord(kTenTenChallenge)->getBestScore(), 12);

    EXPECT_TRUE(CPlatformDelegate::getInstance()->getBannerIsAtTop());
    keyPress(engine::KeyCode::Back);
    keyRelease(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(director()->getRunningScene(), scene) << "the device back key does nothing";
    // The back button is hit by its place on the 720 by 1280 screen.
    const Vec2 back(0.12f * 720, 0.85f * 1280);
    tap(back);
    step();
    // A second tap one frame later, while the scene is still on its way out. Without a guard it
    // could pop the start scene as well.
    tap(back);
    advance(2.f);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_EQ(director()->getSceneCount(), 1u) << "a second tap pops nothing more";
    EXPECT_FALSE(CPlatformDelegate::getInstance()->getBannerIsAtTop());
    EXPECT_EQ(ChallengesManager::getInstance()->getRecord(kTenTenChallenge)->getBestScore(), 12);
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 0) << "no result screen on this path";
}

TEST_F(TenTenTest, ACoveredGameComesBackToTheSameRun) {
    layBoard([](int r, int c) { return r == 3 && c == 3; });
    director()->pushScene(engine::Scene::create());
    step();
    // The banner sits at the top just while the game is the running scene, so covering the game
    // moves it back down.
    EXPECT_FALSE(CPlatformDelegate::getInstance()->getBannerIsAtTop());
    director()->popScene();
    step();
    ASSERT_EQ(director()->getRunningScene(), scene);
    // Entering the scene again must not build a second layer, which would hide the old run beneath
    // a new one.
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "one game layer";
    EXPECT_EQ(scene->getGameLayer(), layer);
    EXPECT_TRUE(CPlatformDelegate::getInstance()->getBannerIsAtTop());
    tray->laySlots({0, 0, 0});
    // Shows that the returned game still takes touches: the square laid before plus this one make
    // 2.
    dropSlot(0, 6, 6);
    EXPECT_EQ(occupied(), 2);
}

TEST_F(TenTenTest, Screenshot) {
    // A layout with many squares but no full line, including a gap in column 6 of the lower three
    // rows.
    layBoard([](int r, int c) { return (r < 3 && c != 6) || (c == 0 && r < 7) || (r == 4 && c > 5); });
    tray->laySlots({18, 3, 13});
    layer->addScore(128);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("tenten_board");
    EXPECT_EQ(shot.at(15, 640), engine::Color3B(255, 255, 255)) << "the white field beside the board";
    const Vec2 origin = boardOrigin();
    // An empty cell shows the board, a taken one its square.
    const Vec2 empty = origin + GameBoard::getPositionByRowCol(8, 8);
    // The sample is 40 by 40 = 1600 pixels inside one cell, so 1200 asks for three quarters of it
    // in the board's empty colour. The taken cell below must show none of it.
    EXPECT_GT(
        shot.countNear(engine::Rect(empty.x - 20, empty.y - 20, 40, 40), engine::Color3B(0xe9, 0xec, 0xf3)),
        1200);
    const Vec2 taken = origin + GameBoard::getPositionByRowCol(1, 1);
    EXPECT_EQ(
        shot.countNear(engine::Rect(taken.x - 20, taken.y - 20, 40, 40), engine::Color3B(0xe9, 0xec, 0xf3)),
        0);

    // A three-row clear: the praise banner with its sparkle over the dissolving rows.
    layBoard([](int r, int c) { return r <= 2 && c > 0; });
    tray->laySlots({7, 0, 0});
    dropSlot(0, 2, 0);
    // Past the clearing delay but well before the banner leaves, so both the banner and the
    // dissolving rows are in the picture.
    advance(0.35f);
    ASSERT_NE(banner(), nullptr);
    test_support::Screenshot praise;
    ASSERT_TRUE(praise.ok());
    praise.save("tenten_banner");
    // The sample is placed around the middle of the banner, wherever the board has put it.
    const Vec2 at = banner()->convertToWorldSpace(perVec2(0.5f, 0.5f, banner()));
    EXPECT_GT(
        praise.countNear(engine::Rect(at.x - 100, at.y - 30, 200, 60), engine::Color3B(0x40, 0xc9, 0x7c), 60),
        500);
}

}  // namespace
