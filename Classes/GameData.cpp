/*
 * Keeps the player's progress in one lazily made instance and decides when a finished challenge
 * shows an interstitial. initKey() loads the stored values and replays the total of games through
 * the level costs, so the level itself is never stored. addGamePlayed() then advances counters and
 * level by the same costs, and setters of stored values write through at once. The game-over path
 * saves the result in members, counts the game over, and goes to the result scene either directly
 * or from the callback given to the ad handler.
 */
#include "GameData.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <new>

#include "ChallengeResult.h"
#include "LittleGames/chicken/DataManager.h"
#include "ValueCodec.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/services/Clock.h"
#include "engine/services/UserDefault.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "platform/jni/FirebaseAnalyticsService.h"

namespace {

constexpr const char* kGoldsKey = "golds";
constexpr const char* kPlaysKey = "plays";
constexpr const char* kVoiceKey = "voice";
constexpr const char* kRankChallengeKey = "rank_challenge";
constexpr const char* kSongSelectVersionKey = "song_selv";
constexpr const char* kGxKey = "gxNum";
constexpr const char* kReKey = "reNum";
constexpr const char* kFirstDayKey = "refrenchRewardTimeRw";
constexpr const char* kLatestReliveKey = "latest_relive";

engine::UserDefault& store() {
    return engine::UserDefault::getInstance();
}

std::string encodeText(const std::string& text) {
    return vunaSaveData(text.data(), static_cast<uint32_t>(text.size()));
}

}  // namespace

GameData* GameData::instance = nullptr;

GameData::CGarbo::~CGarbo() {
    GameData::destroyInstance();
}

namespace {
GameData::CGarbo garbo;
}  // namespace

GameData* GameData::getInstance() {
    if (!instance) {
        instance = new GameData();
        engine::ResetRegistry::add("GameData", [] { GameData::destroyInstance(); });
        // Runs after the pointer is set, so a getInstance() call made during loading finds this
        // object instead of starting a second one.
        instance->initKey();
    }
    return instance;
}

void GameData::destroyInstance() {
    // The pointer is cleared before the delete, so getInstance() cannot hand out an object that is
    // being destroyed.
    GameData* old = instance;
    instance = nullptr;
    delete old;
}

// Skips blanks, takes one optional sign, then reads digits up to the first other character: "
// -42abc" gives -42 and "abc" gives 0.
int GameData::leadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Saturate instead of overflowing on a damaged value.
        if (value <= INT64_C(1) << 40) value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int GameData::levelNeed(int fromLevel) {
    // The integer division makes the cost jump every ten levels: level 1 needs 1 * 1 * 2 = 2
    // games, level 9 needs 10, and level 10 needs 2 * 2 * 11 = 44.
    return (fromLevel / 10 + 1) * (fromLevel / 10 + 1) * (fromLevel + 1);
}

void GameData::initKey() {
    if (!CSingleton<DataManager>::hasInstance()) CSingleton<DataManager>::getInstance();

    adNum = 2;
    revivalPrice1 = 50;
    revivalPrice2 = 100;
    revivalPrice3 = 200;
    coinLimit = 100;
    scoreFactor = 10;
    videoAddCoins = 50;
    isShowFullGameOver = true;
    level = 1;
    overScore = 0;
    overTimeCost = 0.f;
    overIsFail = false;
    isAdsVideoStarted = false;
    isAdsBannerStarted = false;
    gameOverTimes = 0;
    isWorldBestRecordSynced = false;

    // A damaged store never gives negative gold.
    goldNum = std::max(0, loadIntDataByKey(kGoldsKey, 0));

    challengeRankType = store().getIntegerForKey(kRankChallengeKey, 0);
    isVoiceEnable = store().getBoolForKey(kVoiceKey, true);
    songSelectVersion = store().getIntegerForKey(kSongSelectVersionKey, 0);
    fullAdsShowTimes = 0;
    // Cleared first, so counters that a short or empty record does not cover stay 0.
    plays.fill(0);

    int64_t total = 0;
    const std::string decoded = loadStringDataByKey(kPlaysKey, "");
    if (!decoded.empty()) {
        // The :: picks the free function; the plain name would find the member split(). A piece's
        // position is its challenge index, so empty pieces are skipped without shifting the
        // others, and pieces beyond the array are ignored.
        const std::vector<std::string> pieces = ::split(decoded, ";");
        for (size_t i = 0; i < pieces.size() && i < plays.size(); ++i) {
            if (pieces[i].empty()) continue;
            // A negative counter from a damaged value would take games away.
            plays[i] = std::max(0, leadingNumber(pieces[i]));
            total += plays[i];
        }
    }
    // Summed in 64 bits and clamped here, because several large counters together can exceed an
    // int.
    gamesPlayedTotalTimes = static_cast<int>(std::min<int64_t>(total, INT_MAX));

    // Pays for one level after another until the remaining games fall short. A total of 10 pays 2,
    // 3 and 4 for levels 2 to 4 and leaves 1, less than the 5 needed next: level 4 with 1 game
    // played in it.
    int rest = gamesPlayedTotalTimes;
    level = 1;
    for (int target = 2; target <= kMaxLevel; ++target) {
        const int need = levelNeed(target - 1);
        if (rest < need) break;
        rest -= need;
        level = target;
    }
    currentLevelPlayedTimes = rest;
    isHomeOpenFromOver = 0;
}

void GameData::initData() {
    blockMoveSpeed = 0.f;
    // Reloads the stored values and also resets session state such as the game-over count and the
    // banner flag.
    initKey();
}

void GameData::setGoldNum(int value) {
    if (value < 0) value = 0;
    // Compares with the old amount, so it must run before the assignment. A rise of exactly 50
    // sends the event: 120 to 170 does, 120 to 220 does not.
    if (static_cast<int64_t>(value) - goldNum == 50)
        FirebaseAnalyticsService::getInstance()->trackEvent(analytics::kAddCoin);
    goldNum = value;
    saveDataByKeyValue(kGoldsKey, goldNum);
}

void GameData::setIsVoiceEnable(bool value) {
    isVoiceEnable = value;
    store().setBoolForKey(kVoiceKey, value);
}

void GameData::setChallengeRankType(int value) {
    challengeRankType = value;
    store().setIntegerForKey(kRankChallengeKey, value);
}

void GameData::setSongSelectVersion(int value) {
    songSelectVersion = value;
    store().setIntegerForKey(kSongSelectVersionKey, value);
}

int GameData::getGamesPlayed(int index) const {
    if (index < 0 || index >= kPlayCounters) return 0;
    return plays[static_cast<size_t>(index)];
}

// Writes the counters in index order, joined by ";", which is the layout initKey() reads back.
// Changing the order would credit games to other challenges.
void GameData::savePlays() {
    std::string text;
    for (size_t i = 0; i < plays.size(); ++i) {
        if (i > 0) text += ";";
        text += std::to_string(plays[i]);
    }
    saveDataByKeyValue(kPlaysKey, text);
}

bool GameData::addGamePlayed(int index) {
    CPlatformDelegate::getInstance()->doEventByName(analytics::kOverPage);
    // An index out of range touches no counter, but the game still counts towards the level below.
    if (index >= 0 && index < kPlayCounters && plays[static_cast<size_t>(index)] < INT_MAX) {
        ++plays[static_cast<size_t>(index)];
    }
    if (gamesPlayedTotalTimes < INT_MAX) ++gamesPlayedTotalTimes;
    if (currentLevelPlayedTimes < INT_MAX) ++currentLevelPlayedTimes;
    savePlays();

    if (level <= kMaxLevel - 1) {
        const int need = levelNeed(level);
        if (currentLevelPlayedTimes >= need) {
            ++level;
            // Games beyond the need carry over, as in initKey(). At level 4 with 4 games played,
            // one more reaches the need of 5: level 5 with 0 played.
            currentLevelPlayedTimes -= need;
            return true;
        }
    }
    return false;
}

int GameData::getLevelUpNeedTimes() const {
    return level >= kMaxLevel ? 0 : levelNeed(level);
}

int GameData::getLevelUpRewardGolds() const {
    const int l = level;
    // The level times itself rounded up to a multiple of ten: level 1 gives 1 * 10, level 10 gives
    // 10 * 10 and level 11 gives 11 * 20 = 220. Adding 10 before the second remainder keeps it
    // from going negative for levels below 1.
    return l * (l + 9 - ((l - 1) % 10 + 10) % 10);
}

int GameData::getCoin(int tier) const {
    // A price of 0 counts as not set and falls back to the fixed number, here and for the other
    // tiers.
    if (tier == 1) return revivalPrice2 != 0 ? revivalPrice2 : 100;
    if (tier == 2) return revivalPrice3 != 0 ? revivalPrice3 : 200;
    return revivalPrice1 != 0 ? revivalPrice1 : 50;
}

bool GameData::hasEnoughGoldsForRelive(int price) const {
    if (price == 0) price = 50;
    return goldNum >= price;
}

void GameData::useGoldsRelive() {
    // Takes a fixed 50 whatever the tier. setGoldNum() stops at 0, so 30 gold would become 0;
    // checking the balance is left to the caller.
    setGoldNum(goldNum - 50);
}

int GameData::getGx1016() const {
    return store().getIntegerForKey(kGxKey, 0);
}
void GameData::setGx1016(int value) {
    store().setIntegerForKey(kGxKey, value);
}
bool GameData::getRe1016() const {
    return store().getBoolForKey(kReKey, false);
}
void GameData::setRe1016(bool value) {
    store().setBoolForKey(kReKey, value);
}

// Answers true for good once "reNum" is set. Before that, the first call marks "gxNum" and either
// records today as the first day or, when games were already played, takes the player as returning
// at once. Later calls compare today with the recorded day.
bool GameData::isRetain() {
    if (getRe1016()) return true;
    const engine::LocalTime today = engine::Clock::localTime();
    if (getGx1016() == 0) {
        setGx1016(1);
        if (gamesPlayedTotalTimes == 0) {
            char text[48];
            std::snprintf(text, sizeof text, "%d_%d_%d", today.year, today.month, today.day);
            store().setStringForKey(kFirstDayKey, text);
            return false;
        }
        setRe1016(true);
        return true;
    }
    const std::string firstDay = store().getStringForKey(kFirstDayKey, "");
    // The first call was made but no day is on record, so the player counts as returning.
    if (firstDay.empty()) {
        setRe1016(true);
        return true;
    }
    const std::vector<std::string> parts = splitString(firstDay + "_", "_");
    int date[3] = {0, 0, 0};
    for (size_t i = 0; i < parts.size() && i < 3; ++i) date[i] = leadingNumber(parts[i]);
    const int now[3] = {today.year, today.month, today.day};
    // Compares year, month and day in that order, and the first difference decides. From the 31st
    // of month 5 to the 1st of month 6 the month settles it before the day is looked at. A clock
    // set back gives false and stores nothing, as does the same day.
    for (int i = 0; i < 3; ++i) {
        if (now[i] > date[i]) {
            setRe1016(true);
            return true;
        }
        if (now[i] < date[i]) return false;
    }
    return false;
}

int GameData::loadIntDataByKey(const std::string& key, int defaultValue) {
    if (!store().hasKey(key)) return defaultValue;
    // A key that is present but holds no leading number gives 0, not the default.
    return leadingNumber(vunaParseData(store().getStringForKey(key, "")));
}

std::string GameData::loadStringDataByKey(const std::string& key, const std::string& defaultValue) {
    if (!store().hasKey(key)) return defaultValue;
    return vunaParseData(store().getStringForKey(key, ""));
}

void GameData::saveDataByKeyValue(const std::string& key, int value) {
    // Goes through the text overload, so numbers and texts are encoded the same way.
    saveDataByKeyValue(key, std::to_string(value));
}

void GameData::saveDataByKeyValue(const std::string& key, const std::string& value) {
    store().setStringForKey(key, encodeText(value));
}

std::vector<std::string> GameData::split(const std::string& text, const std::string& delimiter) const {
    // Without the :: this would call itself.
    return ::split(text, delimiter);
}

void GameData::useFreeRelivedToday() {
    const engine::LocalTime today = engine::Clock::localTime();
    hasFreeReliveDay = true;
    freeReliveYear = today.year;
    freeReliveDayOfYear = today.dayOfYear;
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", today.year, today.month, today.day, today.dayOfYear);
    store().setStringForKey(kLatestReliveKey, text);
}

bool GameData::hasFreeRelivedToday() const {
    if (!hasFreeReliveDay) return false;
    const engine::LocalTime today = engine::Clock::localTime();
    // The year is compared too, so the same day number a year later does not match. A new day
    // starts at local midnight.
    return today.year == freeReliveYear && today.dayOfYear == freeReliveDayOfYear;
}

void GameData::showChallengeGameOverFull(int score, float timeCost, bool isFail) {
    // Kept in members because the result scene may be built later, in the ad callback.
    overScore = score;
    overTimeCost = timeCost;
    overIsFail = isFail;

    const int n = gameOverTimes + 1;
    gameOverTimes = n;
    // With adNum at 2, the first game over starts the banner and shows the result, and the second
    // shows an interstitial. After its callback sets the count to 0, the next one requests an ad
    // ahead of time and the one after shows it. A false isShowFullGameOver skips the interstitial
    // for one game over, as it is set back to true at the end.
    if (n >= adNum && isShowFullGameOver) {
        if (isAdsBannerStarted) {
            // The callback uses this instance, so the instance must still exist when the callback
            // runs.
            showInterstitialAd(false, [this] {
                gameOverTimes = 0;
                onChallengeGameOverFull(CPlatformDelegate::getInstance()->getIsClickCloseFinish());
            });
            isShowFullGameOver = true;
            return;
        }
        isAdsBannerStarted = true;
        CPlatformDelegate::getInstance()->startLoadBannerAd();
    } else if (isAdsBannerStarted) {
        if (n >= adNum - 1) requestInterstitialAd();
    } else {
        isAdsBannerStarted = true;
        CPlatformDelegate::getInstance()->startLoadBannerAd();
    }
    onChallengeGameOverFull(false);
    isShowFullGameOver = true;
}

void GameData::onChallengeGameOverFull(bool closedAfterClick) {
    engine::Scene* scene =
        createChallengeResultScene({overScore, overTimeCost, overIsFail, closedAfterClick});
    // Returning before the pop leaves the current scene in place when there is no result screen.
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    // Pop then push swaps the top scene and keeps those below it on the stack.
    director->popScene();
    director->pushScene(scene);
}

bool GameData::showInterstitialAd(bool, std::function<void()> callback) {
    // The flag parameter is ignored, and the returned true does not tell whether an ad was shown.
    FullAdsHandler::getInstance()->showFull(std::move(callback), false);
    return true;
}

void GameData::showInterstitialAdForcly(std::function<void()> callback) {
    FullAdsHandler::getInstance()->showFull(std::move(callback), false);
    // The count restarts at once here, without waiting for the callback.
    gameOverTimes = 0;
}

void GameData::setBannterAdsVisible(bool visible) {
    CPlatformDelegate::getInstance()->setBannerVisible(visible);
}

void GameData::requestInterstitialAd() {
    CPlatformDelegate::getInstance()->doRequestFullAd();
}

bool GameData::isShowInterstitialAdNow() const {
    // True when the next counted game over would reach adNum: with 2, from a count of 1.
    return gameOverTimes >= adNum - 1;
}
