/*
 * Keeps the mini-games' settings in memory over the user-defaults store and derives the mode
 * rankings from the stored play counters. The first getInstance call creates the object and
 * initData fills its fields. After that the getters answer from memory, while the setters here
 * change the field and the store together. Play counters and hero ownership have no such copy:
 * they are read from the store on each query, so a change shows at once. The key text is the only
 * link between a load and its later save.
 */
#include "LittleGames/LittleGames_GameData.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/base/ResetRegistry.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "platform/CPlatformDelegate.h"

namespace {

// Indexed by hero kind, one price for each of the ten kinds that initData sets in maxHeroKind. A
// new kind needs an entry here, or getCoinByHeroType answers kHeroPriceUnknown for it.
constexpr int kHeroPrices[] = {0, 500, 800, 1000, 1000, 1500, 1500, 1800, 2000, 2000};
constexpr const char* kHotRankKey = "hotRank%d";

engine::UserDefault& store() {
    return engine::UserDefault::getInstance();
}

// The format must take exactly one int. Mode 3 with "playMode_%02d" gives "playMode_03" and mode
// 12 gives "playMode_12". Results longer than 47 characters would be cut, so keep the key formats
// short.
std::string keyWithNumber(const char* format, int number) {
    char key[48];
    std::snprintf(key, sizeof key, format, number);
    return key;
}

// A whole decimal mode number from an online parameter, or -1.
int modeFromText(const std::string& text) {
    // Without this check an empty text would pass as mode 0, because strtol returns 0 and leaves
    // end on the terminator.
    if (text.empty()) return -1;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // end must have reached the terminator, so "12" is accepted and "12a" is not. The upper bound
    // keeps the cast to int from changing the value.
    if (*end != '\0' || value < 0 || value > INT_MAX) return -1;
    return static_cast<int>(value);
}

}  // namespace

LittleGames_GameData* LittleGames_GameData::instance = nullptr;

LittleGames_GameData* LittleGames_GameData::getInstance() {
    if (instance == nullptr) {
        engine::ResetRegistry::add("LittleGames_GameData", [] { destroyInstance(); });
        // The pointer is set before initData runs, so a getInstance call made during loading would
        // get this same object instead of creating a second one.
        instance = new LittleGames_GameData();
        instance->initData();
    }
    return instance;
}

void LittleGames_GameData::destroyInstance() {
    LittleGames_GameData* old = instance;
    // The pointer is cleared before the delete, so nobody can fetch a half-destroyed object.
    // Pointers that callers kept from earlier are dangling afterwards.
    instance = nullptr;
    delete old;
}

// The second argument of each read is the value used when the key is missing. Calling this again
// reloads the stored fields and also resets the ones that are never saved, such as curStarNum,
// reviveNums and heroSpeed.
void LittleGames_GameData::initData() {
    engine::UserDefault& s = store();
    maxModes = 33;
    yuanyiNum = s.getIntegerForKey("yuanyiNum", 7);
    maxStarNum = s.getIntegerForKey("_maxStarNum", 500);
    heroType = s.getIntegerForKey("_heroType", 0);
    heroSpeed = 400.f;
    maxPassCircle = s.getIntegerForKey("maxPassCircle", 0);
    popMenuNumber = s.getIntegerForKey("popMenuNumber", 0);
    countNumber = s.getIntegerForKey("countNumber", 0);
    curPassCirclr = 0;
    curStarNum = 0;
    interValSpecialNum = 5;
    isInHelpLayer = false;
    maxHeroKind = 10;
    // With 0 revives getNextReviveStar asks for 100; after two it asks for 300.
    reviveNums = 0;
    selHeroKind = s.getIntegerForKey("selHeroKind", 0);
    selColorIndex = s.getIntegerForKey("selColorIndex", -1);
    caiseIndex = s.getIntegerForKey("caiseIndex", -1);
    colorSuiji = s.getBoolForKey("colorSuiji", false);
    musicSuiji = s.getBoolForKey("musicSuiji", false);
    yuanYi = s.getBoolForKey("yuanYi", true);
    jiaZai = s.getBoolForKey("JiaZai", false);
    colorSuijiCaise = s.getBoolForKey("colorSuijiCaise", false);
    colorSuijiTo = s.getBoolForKey("colorSuijiTo", true);
    selColorM_colorList1x = s.getFloatForKey("selColorM_colorList1x", 0.f);
    selColorM_colorList2x = s.getFloatForKey("selColorM_colorList2x", 0.f);
    selColorM_colorList1y = s.getFloatForKey("selColorM_colorList1y", 0.f);
    selColorM_colorList2y = s.getFloatForKey("selColorM_colorList2y", 0.f);
    overRandom = s.getBoolForKey("overRandom", false);
    // This makes a list of one element, kind 0, which is owned without a key. The loop then adds
    // owned kinds in ascending order and needs maxHeroKind set above. With kinds 2 and 5 stored
    // the list is {0, 2, 5}.
    heroTypeVec.assign(1, 0);
    for (int kind = 1; kind < maxHeroKind; ++kind) {
        if (isHeroTypeHadBuy(kind)) heroTypeVec.push_back(kind);
    }
    timeOne = s.getIntegerForKey("timeOne", 0);
    heroPrices.assign(std::begin(kHeroPrices), std::end(kHeroPrices));
}

void LittleGames_GameData::setJiaZai(bool value) {
    jiaZai = value;
    // The key starts with a capital J, unlike the field, and has to match the one initData reads.
    store().setBoolForKey("JiaZai", value);
}

void LittleGames_GameData::setYuanYi(bool value) {
    yuanYi = value;
    store().setBoolForKey("yuanYi", value);
}

void LittleGames_GameData::setColorSuiji(bool value) {
    colorSuiji = value;
    store().setBoolForKey("colorSuiji", value);
}

void LittleGames_GameData::setColorSuijiCaise(bool value) {
    colorSuijiCaise = value;
    store().setBoolForKey("colorSuijiCaise", value);
}

void LittleGames_GameData::setColorSuijiTo(bool value) {
    colorSuijiTo = value;
    store().setBoolForKey("colorSuijiTo", value);
}

void LittleGames_GameData::setOverRandom(bool value) {
    overRandom = value;
    store().setBoolForKey("overRandom", value);
}

void LittleGames_GameData::setPopMenuNumber(int value) {
    popMenuNumber = value;
    store().setIntegerForKey("popMenuNumber", value);
}

void LittleGames_GameData::setMusicSuiji(bool value) {
    musicSuiji = value;
    store().setBoolForKey("musicSuiji", value);
}

void LittleGames_GameData::setCountNumber(int value) {
    countNumber = value;
    store().setIntegerForKey("countNumber", value);
}

void LittleGames_GameData::setYuanyiNum(int value) {
    yuanyiNum = value;
    store().setIntegerForKey("yuanyiNum", value);
}

void LittleGames_GameData::setMaxStarNum(int value) {
    maxStarNum = value;
    store().setIntegerForKey("_maxStarNum", value);
}

void LittleGames_GameData::setHeroType(int value) {
    heroType = value;
    store().setIntegerForKey("_heroType", value);
}

void LittleGames_GameData::setMaxPassCircle(int value) {
    maxPassCircle = value;
    store().setIntegerForKey("maxPassCircle", value);
}

void LittleGames_GameData::setSelHeroKind(int value) {
    selHeroKind = value;
    store().setIntegerForKey("selHeroKind", value);
}

void LittleGames_GameData::setSelColorIndex(int value) {
    selColorIndex = value;
    store().setIntegerForKey("selColorIndex", value);
}

void LittleGames_GameData::setCaiseIndex(int value) {
    caiseIndex = value;
    store().setIntegerForKey("caiseIndex", value);
}

void LittleGames_GameData::setSelColorM_colorList1x(float value) {
    selColorM_colorList1x = value;
    store().setFloatForKey("selColorM_colorList1x", value);
}

void LittleGames_GameData::setSelColorM_colorList2x(float value) {
    selColorM_colorList2x = value;
    store().setFloatForKey("selColorM_colorList2x", value);
}

void LittleGames_GameData::setSelColorM_colorList1y(float value) {
    selColorM_colorList1y = value;
    store().setFloatForKey("selColorM_colorList1y", value);
}

void LittleGames_GameData::setSelColorM_colorList2y(float value) {
    selColorM_colorList2y = value;
    store().setFloatForKey("selColorM_colorList2y", value);
}

void LittleGames_GameData::setTimeOne(int value) {
    timeOne = value;
    store().setIntegerForKey("timeOne", value);
}

int LittleGames_GameData::getPlayTimes(const std::string& key) const {
    return store().getIntegerForKey(key, 0);
}

void LittleGames_GameData::addPlayTimesOnce(int mode) {
    const std::string key = keyWithNumber(kPlayModeKey, mode);
    const int plays = getPlayTimes(key);
    // A damaged store may hold the largest int; the counter stays there instead of overflowing.
    store().setIntegerForKey(key, plays == INT_MAX ? plays : plays + 1);
}

void LittleGames_GameData::subPlayTimesOnce(int mode) {
    const std::string key = keyWithNumber(kPlayModeKey, mode);
    // A counter at 0 or missing is written as 0, since max(-1, 0) is 0.
    store().setIntegerForKey(key, std::max(getPlayTimes(key) - 1, 0));
}

std::vector<int> LittleGames_GameData::getRank3List() const {
    std::vector<std::pair<int, int>> ranked;  // (plays, mode)
    // The highest mode number is left out: with maxModes 33 the modes 0 to 31 are ranked.
    for (int mode = 0; mode < maxModes - 1; ++mode)
        ranked.emplace_back(getPlayTimes(keyWithNumber(kPlayModeKey, mode)), mode);
    // Only the play counts are compared. The stable sort keeps the ascending mode order of the
    // loop above for equal counts, so with 7 plays for mode 4 and 3 each for modes 9 and 1 the
    // list starts 4, 1, 9.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> modes;
    for (size_t i = 0; i < ranked.size() && modes.size() < kRankListSize; ++i)
        modes.push_back(ranked[i].second);
    return modes;
}

// Online choices come first, in rank order, and unusable ones are skipped. With 32 modes the
// parameters "5", "5", "40", "abc", "2", "7" leave {5, 2, 7}, and three random modes follow.
std::vector<int> LittleGames_GameData::getHot3List() const {
    const int modeCount = std::max(maxModes - 1, 0);
    std::vector<int> modes;
    auto has = [&modes](int mode) { return std::find(modes.begin(), modes.end(), mode) != modes.end(); };
    for (int rank = 1; rank <= kRankListSize; ++rank) {
        const int mode =
            modeFromText(CPlatformDelegate::getInstance()->getOnlineParam(keyWithNumber(kHotRankKey, rank)));
        if (mode >= 0 && mode < modeCount && !has(mode)) modes.push_back(mode);
    }
    // Drawing from the modes not yet listed and erasing each pick rules out duplicates without
    // retrying. The loop also stops when this pool is empty, so fewer than six modes give a
    // shorter list.
    std::vector<int> rest;
    for (int mode = 0; mode < modeCount; ++mode) {
        if (!has(mode)) rest.push_back(mode);
    }
    while (modes.size() < kRankListSize && !rest.empty()) {
        const int pick = engine::Random::randomInt(0, static_cast<int>(rest.size()) - 1);
        modes.push_back(rest[pick]);
        rest.erase(rest.begin() + pick);
    }
    return modes;
}

bool LittleGames_GameData::isHeroTypeHadBuy(int kind) const {
    if (kind == 0) return true;
    return store().getBoolForKey(keyWithNumber(kHeroTypeKey, kind), false);
}

// isHeroTypeHadBuy sees the purchase immediately because it reads the store; getHeroTypeVec and
// getHeroTypeIndex see it after the next initData.
void LittleGames_GameData::buyHeroType(int kind) {
    store().setBoolForKey(keyWithNumber(kHeroTypeKey, kind), true);
}

int LittleGames_GameData::getCoinByHeroType(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(heroPrices.size())) return kHeroPriceUnknown;
    return heroPrices[kind];
}

// The result is a position in the owned list, not a kind: with {0, 2, 5} kind 5 gives 2, and a
// kind that is not in the list gives -1.
int LittleGames_GameData::getHeroTypeIndex(int kind) const {
    const auto it = std::find(heroTypeVec.begin(), heroTypeVec.end(), kind);
    return it == heroTypeVec.end() ? -1 : static_cast<int>(it - heroTypeVec.begin());
}
