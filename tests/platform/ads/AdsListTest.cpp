// The house-ad list: which entries become models, and the two separate turns.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "platform/ads/AdsViewManager.h"

namespace {

// Feeds JSON text to the house-ad list and reads the resulting models back through the manager.
// app() builds a complete entry, appWith() swaps one member for a raw value, and ids() flattens
// the loaded models to a comma-joined string, so a case is one input text and one expected string.
// The manager is a singleton and the table relies on readList() replacing whatever the case before
// it loaded. Later tests use the same helpers for optional members, look-ups and the two turns,
// then try the packaged list and no list at all.
class AdsListTest : public engine::testing::EngineTest {
protected:
    static AdsViewManager* manager() { return AdsViewManager::getInstance(); }
    // An entry with every required text, named after `id`, plus `extra` members.
    static std::string app(const std::string& id, const std::string& extra = "") {
        // Each text is the id behind its own prefix, so app("1") has the name "n1" and the
        // full-screen open event "fo1", and a mixed-up member shows at once. `extra` goes in just
        // before the closing brace and has to bring its own leading comma.
        return "{\"android_id\":\"" + id + "\",\"name\":\"n" + id + "\",\"banner_img\":\"b" + id +
               "\",\"event_banner_show\":\"bs" + id + "\",\"event_banner_open\":\"bo" + id +
               "\",\"full_img\":\"f" + id + "\",\"event_full_show\":\"fs" + id +
               "\",\"event_full_open\":\"fo" + id + "\"" + extra + "}";
    }
    // The entry of `id` with the member `key` holding the raw JSON `value` instead of its text.
    static std::string appWith(const std::string& id, const std::string& key, const std::string& value) {
        std::string entry = app(id);
        const std::string head = "\"" + key + "\":";
        // `start` is the opening quote of the value and `end` one past its closing quote, so the
        // quotes are replaced too: for "1", "name" and 7, the text "name":"n1" becomes "name":7.
        // The key must be one that app() writes, or the search finds nothing to replace.
        const size_t start = entry.find(head) + head.size();
        const size_t end = entry.find('"', start + 1) + 1;
        return entry.replace(start, end - start, value);
    }
    static std::string ids() {
        std::string out;
        for (int i = 0; i < manager()->getAdsCount(); ++i) {
            out += (i ? "," : "") + manager()->getAdsAt(i)->getAppId();
        }
        return out;
    }
};

TEST_F(AdsListTest, WhichEntriesBecomeModels) {
    struct Case {
        std::string json;
        std::string ids;
    };
    // Only the first three entries are looked at: in the second case the empty id uses up a place,
    // so 4 is not reached and the result is "1,3". An object instead of an array, an array without
    // its closing bracket and an empty text give no models, even where a complete entry comes
    // first.
    const Case cases[] = {
        {"[" + app("1") + "," + app("2") + "," + app("3") + "," + app("4") + "," + app("5") + "]", "1,2,3"},
        {"[" + app("1") + "," + app("") + "," + app("3") + "," + app("4") + "]", "1,3"},
        // Missing or wrongly typed required texts skip the entry; it still takes one of the three places.
        {"[{\"android_id\":\"x\"}," + app("2") + "]", "2"},
        {"[" + appWith("1", "name", "7") + "," + app("2") + "," + app("3") + "," + app("4") + "]", "2,3"},
        {"[{\"name\":\"no id\"},3,null," + app("4") + "]", ""},
        {"[[]," + app("2") + "]", "2"},
        {"[" + appWith("1", "android_id", "5") + "]", ""},
        {"[]", ""},
        {"{\"android_id\":\"1\"}", ""},
        {"[" + app("1"), ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        manager()->readList(c.json);
        EXPECT_EQ(ids(), c.ids) << c.json;
        // The turn has to agree with the list: null exactly when no entry was accepted.
        EXPECT_EQ(manager()->getNextBannerAds() == nullptr, c.ids.empty()) << c.json;
    }
}

TEST_F(AdsListTest, OptionalMembers) {
    // The first entry has every optional member. The second has an icon of the wrong type and
    // lacks the banner2 open event; the third gives portrait as text and has only that event.
    manager()->readList(
        "[" +
        app("1",
            R"(,"icon":"i","portrait":true,"banner2_img":"w","event_banner2_show":"s","event_banner2_open":"o")") +
        "," + app("2", R"(,"icon":3,"portrait":false,"banner2_img":"w","event_banner2_show":"s")") + "," +
        app("3", R"(,"portrait":"true","event_banner2_open":"o")") + "]");
    ASSERT_EQ(manager()->getAdsCount(), 3);
    AdsViewModel* full = manager()->getAdsAt(0);
    EXPECT_EQ(full->getAppIcon(), "i");
    EXPECT_TRUE(full->getIsPortrait());
    EXPECT_EQ(full->getBanner2Img(), "w");
    EXPECT_EQ(full->getBanner2EventShow(), "s");
    EXPECT_EQ(full->getBanner2EventOpen(), "o");
    EXPECT_EQ(full->getFullEventOpen(), "fo1");
    for (int i : {1, 2}) {
        AdsViewModel* m = manager()->getAdsAt(i);
        EXPECT_EQ(m->getAppIcon(), "") << i;
        EXPECT_FALSE(m->getIsPortrait()) << i;
        // The joined text is empty only if all three parts are. Entry 2 did supply an image and a
        // show event, so the banner2 members count as a set: one missing drops the others.
        EXPECT_EQ(m->getBanner2Img() + m->getBanner2EventShow() + m->getBanner2EventOpen(), "") << i;
    }
    EXPECT_EQ(manager()->getAdsByName("n2"), manager()->getAdsAt(1));
    EXPECT_EQ(manager()->getAdsById("3"), manager()->getAdsAt(2));
    // "n3" is the name of the third entry, so the look-up by id must not fall back to names.
    EXPECT_EQ(manager()->getAdsById("n3"), nullptr);
}

TEST_F(AdsListTest, BannerAndFullScreenTakeSeparateTurns) {
    manager()->readList("[" + app("1") + "," + app("2") + "," + app("3") + "]");
    std::string banners;
    // Four turns over three models wrap round to the first, giving "1231". The full-screen turn
    // below still starts at 1, as it keeps its own index.
    for (int i = 0; i < 4; ++i) banners += manager()->getNextBannerAds()->getAppId();
    EXPECT_EQ(banners, "1231");
    EXPECT_EQ(manager()->getNextFullAds()->getAppId(), "1");
    EXPECT_EQ(manager()->getNextFullAds()->getAppId(), "2");
    // An index outside the list, too high here and negative below, starts again at the first
    // model.
    manager()->setCurBannerAdsIndex(7);
    EXPECT_EQ(manager()->getNextBannerAds()->getAppId(), "1");
    manager()->setCurFullAdsIndex(-2);
    EXPECT_EQ(manager()->getNextFullAds()->getAppId(), "1");
}

TEST_F(AdsListTest, PackagedList) {
    // No readList() follows: the three models come from the list in the package, which has to be
    // in place before the manager is asked.
    usePackageResources();
    ASSERT_EQ(manager()->getAdsCount(), 3);
    EXPECT_EQ(manager()->getAdsAt(1)->getBanner2Img(), "img/ads/banner/orbits_wide.png");
    EXPECT_FALSE(manager()->getAdsAt(2)->getIsPortrait());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(manager()->getAdsAt(i)->getBannerImg()));
    }
}

TEST_F(AdsListTest, NoListFileMeansNoModels) {
    // With neither a package nor a readList() call, both turns must return null instead of
    // indexing an empty list.
    EXPECT_EQ(manager()->getAdsCount(), 0);
    EXPECT_EQ(manager()->getNextBannerAds(), nullptr);
    EXPECT_EQ(manager()->getNextFullAds(), nullptr);
    EXPECT_EQ(manager()->getAdsById(""), nullptr);
}

}  // namespace
