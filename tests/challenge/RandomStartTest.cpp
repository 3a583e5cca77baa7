/*
 * Draws challenges through the two random paths of ChallengesManager, the random start and the
 * home card pick, and checks which ids come up. Random starts are launched and closed again one by
 * one over the home scene, with the generator seeded first so that the draws repeat. The home card
 * tests launch nothing; they depend on the last pick held by the manager and on the
 * "cha_recommends" counter in the store, which a new instance has to read after a test changes it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "LauncherTestSupport.h"
#include "engine/services/Random.h"

namespace {

class RandomStartTest : public LauncherTest {
protected:
    // The ids `launches` random starts play, each run and closed again.
    std::vector<int> randomLaunches(int launches) {
        std::vector<int> ids;
        for (int i = 0; i < launches; ++i) {
            manager()->startChallengeGameRandomly();
            // Null means that nothing was launched, as with an empty catalogue, so the list stays
            // shorter than asked.
            if (!manager()->getCurrentChallenge()) break;
            ids.push_back(manager()->getCurrentChallenge()->getID());
            step();
            popToHome();
        }
        return ids;
    }
    static std::map<int, int> counted(const std::vector<int>& ids) {
        std::map<int, int> counts;
        for (int id : ids) ++counts[id];
        return counts;
    }
    static std::string catalogueOfIds(const std::vector<int>& ids) {
        std::string list;
        // Each entry gets the same mode, 24 and 25 included, so these catalogues show that the
        // song games are left out by id and not by mode.
        for (int id : ids) list += (list.empty() ? "" : ",") + entry(id, "GM_2048");
        return list;
    }
};

TEST_F(RandomStartTest, EveryPackagedGameButTheSongGamesComesUpEvenly) {
    engine::Random::seed(2026);
    const std::vector<int> ids = randomLaunches(780);
    // Each start makes the launched challenge the top record.
    EXPECT_EQ(manager()->getTopRecord(), ids.back());
    engine::Random::seed(2026);
    EXPECT_EQ(randomLaunches(60), std::vector<int>(ids.begin(), ids.begin() + 60));  // seeded: repeatable

    const std::map<int, int> counts = counted(ids);
    std::set<int> expected;
    for (int i = 0; i < manager()->getRecordCount(); ++i)
        expected.insert(manager()->getRecords()[i]->getID());
    expected.erase(24);
    expected.erase(25);
    ASSERT_EQ(expected.size(), 26u);
    std::set<int> seen;
    for (const auto& [id, n] : counts) seen.insert(id);
    EXPECT_EQ(seen, expected);  // 28 included, no 24, 25 or 21
    // 30 launches expected for each; the first challenge is not drawn in place of a missing id.
    for (const auto& [id, n] : counts) {
        // With 780 draws over 26 ids the standard deviation is about 5.4, so 12 and 52 both lie
        // more than three deviations from the mean of 30.
        SCOPED_TRACE(id);
        EXPECT_GE(n, 12);
        EXPECT_LE(n, 52);
    }
}

TEST_F(RandomStartTest, CataloguesOfContiguousIdsAndWithGaps) {
    const struct {
        const char* what;
        std::vector<int> ids;
        std::set<int> launched;
    } cases[] = {
        {"20 challenges",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"30 challenges",
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
          14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29}},
        {"ids with gaps", {5, 40, 9}, {5, 9, 40}},
        {"one challenge", {7}, {7}},
        {"only song games", {25, 24}, {25}},  // the first challenge, and no endless redraw
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useCatalogue(catalogueOfIds(c.ids));
        engine::Random::seed(7);
        // Twelve starts per entry, 240 for twenty ids, give each id ample chance to appear, and
        // the fixed seed keeps the outcome the same from run to run.
        const std::vector<int> ids = randomLaunches(static_cast<int>(c.ids.size()) * 12);
        std::set<int> seen(ids.begin(), ids.end());
        EXPECT_EQ(seen, c.launched);
    }
}

TEST_F(RandomStartTest, HomeCardPicksRecommendedFirstNeverRepeatingNorSongGames) {
    const std::set<int> recommended = {0, 4, 6, 9, 13, 15};
    int previous = -1;
    for (int pick = 1; pick <= 300; ++pick) {
        SCOPED_TRACE(pick);
        ChallengeModel* challenge = manager()->getHomeTop();
        ASSERT_NE(challenge, nullptr);
        const int id = challenge->getID();
        if (pick <= 10) {
            EXPECT_EQ(recommended.count(id), 1u);
        }
        EXPECT_NE(id, previous);
        EXPECT_NE(id, 24);
        EXPECT_NE(id, 25);
        EXPECT_EQ(manager()->getLastHomePick(), id);
        previous = id;
    }
    // The counter stops at ten although 300 picks were made.
    EXPECT_EQ(store().getIntegerForKey("cha_recommends", -1), 10);
    EXPECT_EQ(manager()->getRecommendsShown(), 10);
}

TEST_F(RandomStartTest, HomeCardPicksAfterTenAnyChallengeAndFallBackTo15) {
    // Ten restricted picks were made on this device before: every challenge counts now.
    store().setIntegerForKey("cha_recommends", 10);
    // The key was changed behind the manager's back, so a new instance has to read it.
    ChallengesManager::destroyInstance();
    std::set<int> seen;
    for (int pick = 0; pick < 400; ++pick) seen.insert(manager()->getHomeTop()->getID());
    EXPECT_EQ(seen.size(), 26u);
    EXPECT_EQ(seen.count(24) + seen.count(25), 0u);
    EXPECT_EQ(store().getIntegerForKey("cha_recommends", -1), 10);

    // One recommended challenge: it, then nothing left (15), then it again.
    useCatalogue(entry(7, "GM_2048", "\"rec\": true, ") + "," + entry(15, "GM_2048"));
    store().setIntegerForKey("cha_recommends", 0);
    ChallengesManager::destroyInstance();
    // Challenge 15 is not recommended here. The second pick may not repeat 7 and finds no other
    // candidate, so it falls back to 15; after that 7 is free again.
    EXPECT_EQ(manager()->getHomeTop()->getID(), 7);
    EXPECT_EQ(manager()->getHomeTop()->getID(), 15);
    EXPECT_EQ(manager()->getHomeTop()->getID(), 7);
    // Without a challenge 15 the pick 15 shows the first challenge.
    useCatalogue(entry(24, "GM_Tavoro") + "," + entry(25, "GM_Endless"));
    // The fallback can show a song game: the pick stays 15, while the card gets 24 as the first
    // entry.
    EXPECT_EQ(manager()->getHomeTop()->getID(), 24);
    EXPECT_EQ(manager()->getLastHomePick(), 15);
}

}  // namespace
