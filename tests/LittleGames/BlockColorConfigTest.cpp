// The player's block colour and the packaged colour lists: the stored colour, the once-per-launch
// random re-pick and what the colour files may hold.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color3B;

// Zero-based positions in the bottom list that a random re-pick must skip. The last test checks
// that the packaged list really has its pale tints there.
const std::set<int> kExcludedBottom = {4, 25, 26, 38, 46, 47, 60, 64, 78, 79, 80, 81, 89, 92, 93, 100};

std::string item(int r, int g, int b) {
    return "<item r=\"" + std::to_string(r) + "\" g=\"" + std::to_string(g) + "\" b=\"" + std::to_string(b) +
           "\"/>";
}

class BlockColorConfigTest : public engine::testing::EngineTest {
protected:
    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    LittleGames_GameData* data() { return LittleGames_GameData::getInstance(); }
    // A re-pick needs both flags and spends the second one, so a test has to call this before each
    // re-pick it wants.
    void arm() {
        data()->setColorSuiji(true);
        data()->setColorSuijiTo(true);
    }
    // A package of its own whose colours tell their list (blue 1: top, 2: bottom) and position (red).
    void useOwnLists(int topCount, int bottomCount) {
        // A count of -1 leaves that file out altogether, while 0 writes a list with no items.
        // Position 3 of the bottom list becomes (3, 7, 2). Red holds eight bits, so positions stay
        // distinct only up to 255.
        const std::string root = makeFolder("package");
        setResourceRoot(root);
        auto write = [&](const char* file, int count, int list) {
            std::string xml = "<color>";
            for (int i = 0; i < count; ++i) xml += item(i, 7, list);
            xml += "</color>";
            // A failure here returns from the lambda only, and the test itself goes on.
            ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(xml, root + file));
        };
        if (topCount >= 0) write(CGameBlockColorConfig::kTopFile, topCount, 1);
        if (bottomCount >= 0) write(CGameBlockColorConfig::kBottomFile, bottomCount, 2);
    }
};

TEST_F(BlockColorConfigTest, WithRandomColourOffTheStoredColourIsReadAndNothingIsWritten) {
    // This is the default for a store with no colour in it. Reading it must not write it back,
    // which the key checks below confirm.
    EXPECT_EQ(getConfigColor(), Color3B(42, 42, 42));
    for (const char* key : {"gameColorR", "gameColorG", "gameColorB"})
        EXPECT_FALSE(store().hasKey(key)) << key;

    setConfigColor(Color3B(10, 20, 30));
    EXPECT_EQ(store().getIntegerForKey("gameColorR"), 10);
    EXPECT_EQ(store().getIntegerForKey("gameColorG"), 20);
    EXPECT_EQ(store().getIntegerForKey("gameColorB"), 30);
    EXPECT_EQ(getConfigColor(), Color3B(10, 20, 30));

    // The switch on but the trigger spent: still the stored colour.
    data()->setColorSuiji(true);
    data()->setColorSuijiTo(false);
    EXPECT_EQ(getConfigColor(), Color3B(10, 20, 30));
    EXPECT_FALSE(CGameBlockColorConfig::hasInstance()) << "no list is read for the stored colour";
}

TEST_F(BlockColorConfigTest, StoredComponentsKeepTheirLowEightBits) {
    store().setIntegerForKey("gameColorR", 256);
    store().setIntegerForKey("gameColorG", 300);
    store().setIntegerForKey("gameColorB", -1);
    // Each value is cut to eight bits: 256 becomes 0, 300 becomes 300 - 256 = 44, and -1 becomes
    // 255.
    EXPECT_EQ(getConfigColor(), Color3B(0, 44, 255));
}

TEST_F(BlockColorConfigTest, ARepickRunsOncePerArmingAndIsStored) {
    useOwnLists(5, 110);
    engine::Random::seed(7);
    arm();
    const Color3B pick = getConfigColor();
    EXPECT_FALSE(data()->getColorSuijiTo()) << "the trigger is spent";
    EXPECT_EQ(store().getIntegerForKey("gameColorR"), pick.r);
    EXPECT_EQ(store().getIntegerForKey("gameColorG"), pick.g);
    EXPECT_EQ(store().getIntegerForKey("gameColorB"), pick.b);
    EXPECT_EQ(pick.g, 7) << "a colour of the lists";
    // The trigger is spent, so further reads must return the stored pick and draw nothing new.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(getConfigColor(), pick);
}

// Red gives the position and blue the list of every pick, so the two sets gather which positions
// were ever drawn.
TEST_F(BlockColorConfigTest, ARepickNeverTakesPositionZeroOrAnExcludedBottomPosition) {
    useOwnLists(5, 110);
    engine::Random::seed(2026);
    std::set<int> topSeen;
    std::set<int> bottomSeen;
    for (int run = 0; run < 600; ++run) {
        arm();  // as every challenge launch does
        const Color3B pick = getConfigColor();
        // The default colour has blue 42, so this also catches a run that fell back to the stored
        // colour instead of picking.
        ASSERT_TRUE(pick.b == 1 || pick.b == 2);
        (pick.b == 1 ? topSeen : bottomSeen).insert(pick.r);
    }
    // Five colours less position 0 leave four, and over 600 runs each of them must turn up.
    EXPECT_EQ(topSeen, (std::set<int>{1, 2, 3, 4}));
    // Positions 1 to 109 less the 16 excluded leave 93 candidates, of which more than 60 must be
    // seen.
    EXPECT_GT(bottomSeen.size(), 60u) << "both lists are drawn from";
    for (int position : bottomSeen) {
        EXPECT_NE(position, 0);
        EXPECT_LT(position, 110);
        EXPECT_FALSE(kExcludedBottom.count(position)) << position;
    }
}

// In the last case the top list has only position 0 and so offers nothing, while the bottom list
// offers 1, 2, 3 and 5. A run may then either pick from the bottom or keep the stored colour, and
// both are accepted.
TEST_F(BlockColorConfigTest, AListWithNothingToOfferKeepsTheStoredColour) {
    const struct {
        const char* name;
        int top;
        int bottom;
    } cases[] = {
        {"both files missing", -1, -1},
        {"empty lists", 0, 0},
        {"one colour each", 1, 1},
        {"one top colour, bottom positions 1 to 5 with 4 excluded", 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lists read for the previous case, so that the new files are read.
        CGameBlockColorConfig::destroyInstance();
        useOwnLists(c.top, c.bottom);
        setConfigColor(Color3B(1, 2, 3));
        for (int run = 0; run < 50; ++run) {
            arm();
            const Color3B pick = getConfigColor();
            // The trigger is spent even when nothing could be picked.
            EXPECT_FALSE(data()->getColorSuijiTo());
            if (c.bottom >= 6 && pick != Color3B(1, 2, 3)) {
                EXPECT_EQ(pick.b, 2);
                EXPECT_NE(pick.r, 0);
                EXPECT_NE(pick.r, 4);
                // A successful pick was stored, so the known colour is put back to let the next
                // run recognise a fallback. No bottom colour can be mistaken for it, as their
                // green is 7.
                setConfigColor(Color3B(1, 2, 3));
            } else {
                EXPECT_EQ(pick, Color3B(1, 2, 3));
            }
        }
    }
    EXPECT_TRUE(logged("offers no colour to pick"));
}

TEST_F(BlockColorConfigTest, ColourFilesAreReadInOrderWithAtoiComponents) {
    // Components are read as atoi would read them and then cut to eight bits: "  12px" gives 12,
    // "abc" gives 0, and 4294967340, which is 2^32 + 44, gives 44. Malformed input must yield an
    // empty list, not a failure.
    const struct {
        const char* name;
        std::string xml;
        std::vector<Color3B> colors;
    } cases[] = {
        {"order and duplicates kept",
         "<color>" + item(1, 2, 3) + item(9, 9, 9) + item(1, 2, 3) + "</color>",
         {{1, 2, 3}, {9, 9, 9}, {1, 2, 3}}},
        {"wrapped, signed, blank-led and digitless components",
         "<color><item r=\"300\" g=\"-1\" b=\"  12px\"/><item r=\"abc\" g=\"+7\" b=\"4294967340\"/></color>",
         {{44, 255, 12}, {0, 7, 44}}},
        {"reading starts at the first item and takes every following element",
         "<color><note r=\"5\" g=\"5\" b=\"5\"/>" + item(1, 1, 1) +
             "<other r=\"2\" g=\"2\" b=\"2\"/></color>",
         {{1, 1, 1}, {2, 2, 2}}},
        {"an item without a component is skipped",
         "<color><item r=\"1\" b=\"1\"/>" + item(3, 3, 3) + "</color>",
         {{3, 3, 3}}},
        {"no item", "<color><note/></color>", {}},
        {"no color root", "<colour>" + item(1, 1, 1) + "</colour>", {}},
        {"the first color root", "<other/><color>" + item(4, 5, 6) + "</color>", {{4, 5, 6}}},
        {"not XML", "<color><item", {}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CGameBlockColorConfig::parseColors(c.xml, "test.xml"), c.colors);
    }
}

TEST_F(BlockColorConfigTest, ThePackagedListsAreReadThroughTheSearchPathsOnce) {
    usePackageResources();
    engine::FileUtils::getInstance().addSearchPath("littleGames/config");
    CGameBlockColorConfig* config = CGameBlockColorConfig::getInstance();
    const auto& top = config->getTopColors();
    // Position 0 is never picked, so a list needs at least two colours to offer one.
    EXPECT_GE(top.size(), 2u);
    // The highest excluded position is 100, so the loop below needs 101 entries to index within
    // bounds.
    EXPECT_GE(config->getBottomColors().size(), 101u);
    EXPECT_EQ(top.front(), Color3B(42, 42, 42));
    // The same address shows that a second call returns the list already held and builds no new
    // one.
    EXPECT_EQ(&config->getTopColors(), &top);
    EXPECT_EQ(CGameBlockColorConfig::getInstance(), config);
    // The packaged excluded positions are the pale tints.
    for (int position : kExcludedBottom) {
        const Color3B c = config->getBottomColors()[static_cast<size_t>(position)];
        // The sum is computed in int, so it cannot wrap at 255. White gives 765, and more than 600
        // means an average component above 200.
        EXPECT_GT(c.r + c.g + c.b, 600) << position;
    }
}

}  // namespace
