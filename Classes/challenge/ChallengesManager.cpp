/*
 * Loads the challenge catalogue from JSON, joins each entry with the player's saved record and
 * applies the rules for best scores and gold. The first getInstance call runs init, which turns
 * usable entries into models that the records array owns; the hot and new lists only borrow them.
 * Lookups, saves and sorts work on the first recordCount slots, which therefore must hold models.
 * Changes to a liked flag or best score are written back through saveRecord as one short text for
 * each id.
 */
#include "challenge/ChallengesManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "GameData.h"
#include "LogTags.h"
#include "ValueCodec.h"
#include "challenge/ChallengeGameOverScene.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"

namespace {

struct ModeKey {
    const char* key;
    eGameMode mode;
};

// Searched by StringToEnum. A new mode needs a row here, otherwise its key falls back to
// GM_Tavoro.
constexpr ModeKey kModeKeys[] = {
    {"GM_Tavoro", GM_Tavoro},
    {"GM_Endless", GM_Endless},
    {"GM_JingDian", GM_JingDian},
    {"GM_Relay", GM_Relay},
    {"GM_JinGuBang", GM_JinGuBang},
    {"GM_FLYSKY", GM_FLYSKY},
    {"GM_PinIt", GM_PinIt},
    {"GM_Orbits", GM_Orbits},
    {"GM_Move", GM_Move},
    {"GM_DaYueLiang", GM_DaYueLiang},
    {"GM_JieTi", GM_JieTi},
    {"GM_Pyramid", GM_Pyramid},
    {"GM_Rotate", GM_Rotate},
    {"GM_Candle", GM_Candle},
    {"GM_1010", GM_1010},
    {"GM_2048", GM_2048},
    {"GM_Timed", GM_Timed},
    {"GM_Lightning", GM_Lightning},
    {"GM_CircleJump", GM_CircleJump},
    {"CM_Crossy", CM_Crossy},
    {"GM_Hidden", GM_Hidden},
    {"GM_Flyppy", GM_Flyppy},
    {"GM_Frozen", GM_Frozen},
    {"GM_Swing", GM_Swing},
    {"GM_Chicken", GM_Chicken},
};

// Appends the id to the prefix, so "cha_rd_sec_" and 7 give "cha_rd_sec_7". Text beyond 63
// characters would be cut off.
std::string keyWithId(const char* prefix, int id) {
    char key[64];
    std::snprintf(key, sizeof key, "%s%d", prefix, id);
    return key;
}

// The format must hold exactly one integer conversion, as nothing checks it against the argument:
// "Lock%d" with 12 gives "Lock12".
std::string formatted(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// The value must be a JSON object, which FindMember requires. The returned pointer leads into the
// document and is valid only while that lives.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// An optional integer member; false when present with another type.
bool readOptionalInt(const rapidjson::Value& entry, const char* name, int& out) {
    const rapidjson::Value* value = member(entry, name);
    // An absent member leaves out untouched, so the caller's starting value serves as the default.
    if (!value) return true;
    // Also refuses fractions and numbers outside the range of int.
    if (!value->IsInt()) return false;
    out = value->GetInt();
    return true;
}

// One catalogue entry as a new model, or null (logged) when the entry cannot be used: not an
// object, a required text missing, or "id"/"index" that is not an integer.
ChallengeModel* readEntry(const rapidjson::Value& entry, int position) {
    if (!entry.IsObject()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "challenges: entry %d is not an object, skipped", position);
        return nullptr;
    }
    // These defaults apply when the member is absent, so an entry without an id is accepted with
    // id 0.
    int id = 0;
    int index = 0;
    if (!readOptionalInt(entry, "id", id) || !readOptionalInt(entry, "index", index)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "challenges: entry %d has an id or index that is not an integer, skipped", position);
        return nullptr;
    }
    const rapidjson::Value* nameEN = member(entry, "nameEN");
    const rapidjson::Value* nameCN = member(entry, "nameCN");
    const rapidjson::Value* nameTW = member(entry, "nameTW");
    const rapidjson::Value* gameMode = member(entry, "gameMode");
    const rapidjson::Value* board = member(entry, "leaderboard");
    // Null as well when "leaderboard" is absent or not an object, so the loop below covers those
    // cases too.
    const rapidjson::Value* android = board && board->IsObject() ? member(*board, "android") : nullptr;
    for (const rapidjson::Value* text : {nameEN, nameCN, nameTW, gameMode, android}) {
        if (!text || !text->IsString()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                          "challenges: entry %d (id %d) lacks a name, mode or leaderboard text, skipped",
                          position, id);
            return nullptr;
        }
    }

    // Created only after the checks that can reject the entry, so no early return has a model to
    // free. The caller takes over its reference.
    auto* model = new ChallengeModel();
    model->setID(id);
    model->setIcon(formatted("img/challenge_icon/%d.png", index));
    model->setHomeIcon(formatted("img/challenge_icon/home_%d.png", index));
    model->setNameEN(nameEN->GetString());
    model->setNameCN(nameCN->GetString());
    model->setNameTW(nameTW->GetString());
    model->setGameMode(gameMode->GetString());
    model->setChallengeMode(StringToEnum(gameMode->GetString()));
    model->setLeaderboardID(android->GetString());

    // Only the literal true counts as true.
    if (const rapidjson::Value* v = member(entry, "hot")) model->setIsHot(v->IsTrue());
    if (const rapidjson::Value* v = member(entry, "rec")) model->setIsRecommend(v->IsTrue());
    if (const rapidjson::Value* v = member(entry, "new")) model->setIsNew(v->IsTrue());
    // True in the catalogue locks the entry outright. With any other value the player's stored
    // "Lock<id>" flag decides, and it defaults to unlocked.
    if (const rapidjson::Value* v = member(entry, "menuLock")) {
        bool locked = v->IsTrue();
        if (!locked)
            locked = engine::UserDefault::getInstance().getBoolForKey(formatted("Lock%d", id), false);
        model->setIsMenuLock(locked);
    }
    int menu = 0, collection = 0, subset = 0;
    // Each result goes into its own variable; chaining the calls with || would stop at the first
    // bad member and leave the later ones unread.
    const bool menuTyped = readOptionalInt(entry, "menu", menu);
    const bool collectionTyped = readOptionalInt(entry, "collection", collection);
    const bool subsetTyped = readOptionalInt(entry, "subset", subset);
    if (!menuTyped || !collectionTyped || !subsetTyped)
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "challenges: entry %d (id %d) has a number member of another type, ignored", position,
                      id);
    model->setIsMenu(menu);
    model->setCollection(collection);
    model->setSubset(subset);
    return model;
}

}  // namespace

eGameMode StringToEnum(const char* key) {
    if (key == nullptr) return GM_None;
    // Falls through to the last line when no row matches, which is also what an empty key does.
    for (const ModeKey& entry : kModeKeys) {
        if (std::strcmp(entry.key, key) == 0) return entry.mode;
    }
    return GM_Tavoro;
}

ChallengesManager* ChallengesManager::instance = nullptr;

ChallengesManager* ChallengesManager::getInstance() {
    if (instance == nullptr) {
        // Registers the teardown together with the creation, so it is added again after each
        // destroyInstance.
        engine::ResetRegistry::add("ChallengesManager", [] { destroyInstance(); });
        // Every challenge but the song game ends on the hub's result screen.
        setChallengeResultFactory(&ChallengeGameOverScene::createWithResult);
        // The pointer is set before init runs, so a getInstance call made during loading would get
        // this object and not start a second load.
        instance = new ChallengesManager();
        instance->recommendsShown = engine::UserDefault::getInstance().getIntegerForKey(kRecommendsKey, 0);
        instance->lastHomePick = -1;
        instance->init();
    }
    return instance;
}

void ChallengesManager::destroyInstance() {
    ChallengesManager* old = instance;
    // Cleared before the release, so the static pointer never refers to a model catalogue that is
    // being destroyed.
    instance = nullptr;
    if (old) old->release();
}

ChallengesManager::~ChallengesManager() {
    // Runs to loadedCount and not recordCount, because setRecordCount can lower the latter while
    // the models stay owned here. The hot and new lists hold the same pointers and must not
    // release them.
    for (int i = 0; i < loadedCount; ++i) records[i]->release();
}

void ChallengesManager::init() {
    // A second load would append the same challenges again.
    if (loadedCount > 0) return;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(kCatalogueFile)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "challenges: %s not found, no challenges", kCatalogueFile);
        return;
    }
    topRecord = engine::UserDefault::getInstance().getIntegerForKey(kTopRecordKey, kDefaultTopRecord);

    const std::string text = files.getStringFromFile(kCatalogueFile);
    rapidjson::Document document;
    // The iterative parser keeps its state on the heap, so deeply nested text does not use up the
    // call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "challenges: %s is not a JSON object, no challenges", kCatalogueFile);
        return;
    }
    const rapidjson::Value* list = member(document, "challenge_list");
    if (!list || !list->IsArray() || list->Empty()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "challenges: %s has no challenge list, no challenges", kCatalogueFile);
        return;
    }

    int position = 0;
    for (const rapidjson::Value& entry : list->GetArray()) {
        // Tested before the entry is read, so no model is created that would find no slot. Skipped
        // entries do not count towards the limit. The hot and new lists have the same capacity and
        // take at most one pointer per model, so they cannot overflow either.
        if (loadedCount == kMaxRecords) {
            engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                          "challenges: more than %d challenges, the rest is dropped", kMaxRecords);
            break;
        }
        // position advances for rejected entries too, so the log messages give the place in the
        // file's list, counted from 0.
        ChallengeModel* model = readEntry(entry, position++);
        if (!model) continue;
        std::string saved =
            GameData::getInstance()->loadStringDataByKey(keyWithId(kRecordKey, model->getID()), "");
        // A record found only under the older key is used as it is; the next saveRecord writes it
        // under the new key, which then wins.
        if (saved.empty()) {
            saved = engine::UserDefault::getInstance().getStringForKey(
                keyWithId(kLegacyRecordKey, model->getID()), "");
        }
        applyRecordText(model, saved);

        records[loadedCount++] = model;
        if (model->getIsHot()) hotChallenges[hotCount++] = model;
        if (model->getIsNew()) newChallenges[newCount++] = model;
        recordCount = loadedCount;
    }
}

void ChallengesManager::applyRecordText(ChallengeModel* model, const std::string& text) {
    if (!model || text.empty()) return;
    // "1;250" sets liked and a best score of 250, while "0" alone clears liked and leaves the
    // score as it was.
    const std::vector<std::string> pieces = split(text, ";");
    if (!pieces.empty()) model->setIsLiked(GameData::leadingNumber(pieces[0]) == 1);
    if (pieces.size() > 1) model->setBestScore(GameData::leadingNumber(pieces[1]));
}

void ChallengesManager::setRecordCount(int value) {
    // The upper bound keeps the counted slots filled, since the lookups and sorts use them without
    // a null test.
    recordCount = std::clamp(value, 0, loadedCount);
}

void ChallengesManager::setHotCount(int value) {
    hotCount = std::clamp(value, 0, kMaxRecords);
}

void ChallengesManager::setNewCount(int value) {
    newCount = std::clamp(value, 0, kMaxRecords);
}

ChallengeModel* ChallengesManager::getRecord(int id) const {
    for (int i = 0; i < recordCount; ++i) {
        if (records[i]->getID() == id) return records[i];
    }
    // The fallback gives callers a usable model for an unknown id; null is left for a count of 0.
    return recordCount > 0 ? records[0] : nullptr;
}

ChallengeModel* ChallengesManager::getRecord(eGameMode mode) const {
    for (int i = 0; i < recordCount; ++i) {
        if (records[i]->getChallengeMode() == mode) return records[i];
    }
    return recordCount > 0 ? records[0] : nullptr;
}

bool ChallengesManager::saveIsLiked(int id, bool liked) {
    // Because of getRecord's fallback, false comes back only when there are no records.
    ChallengeModel* model = getRecord(id);
    if (!model) return false;
    model->setIsLiked(liked);
    saveRecord(model);
    return true;
}

void ChallengesManager::saveRecord(ChallengeModel* model) {
    if (!model) return;
    // The longest text, "1;-2147483648", takes 13 characters and its terminator, so it fits.
    char text[32];
    std::snprintf(text, sizeof text, "%d;%d", model->getIsLiked() ? 1 : 0, model->getBestScore());
    GameData::getInstance()->saveDataByKeyValue(keyWithId(kRecordKey, model->getID()), text);
}

bool ChallengesManager::saveBestScore(int id, int value, bool lowerIsBetter) {
    ChallengeModel* model = getRecord(id);
    if (!model) return false;
    const int best = model->getBestScore();
    // With times, a best of 0 accepts any value, and after that 11500 replaces 12000. An equal
    // result counts as no improvement and is not written.
    const bool better = lowerIsBetter ? (best < 1 || value < best) : value > best;
    if (!better) return false;
    model->setBestScore(value);
    saveRecord(model);
    return true;
}

int ChallengesManager::getRewardedGolds(eGameMode mode, int score, bool flag) const {
    const GameData* data = GameData::getInstance();
    return rewardedGolds(mode, score, flag, data->getscoreFactor(), data->getcoinLimit());
}

int ChallengesManager::rewardedGolds(eGameMode mode, int score, bool flag, int scoreFactor, int coinLimit) {
    // Paid by its own table, ahead of the score factor and the coin limit. Without the flag it is
    // a tenth rounded down, so 87 gives 8. With the flag the score is a time in milliseconds:
    // 12500 is 12.5 s and pays 30.
    if (mode == GM_JingDian) {
        if (!flag) return score / 10;
        const float seconds = static_cast<float>(score) / 1000.f;
        if (seconds < 10.f) return 50;
        if (seconds < 15.f) return 30;
        if (seconds < 20.f) return 20;
        return 10;
    }
    int divisor = 1;
    // Switches on the plain integer because values outside the enumeration can arrive; they take
    // the default and keep divisor 1.
    switch (static_cast<int>(mode)) {
        case GM_Tavoro:
        case GM_Endless:
        case GM_Relay:
        case GM_JieTi:
        case GM_Candle:
            divisor = 10;
            break;
        case GM_DaYueLiang:
        case GM_1010:
            divisor = 100;
            break;
        case GM_2048:
        case GM_Chicken:
            divisor = 2;
            break;
        default:
            break;
    }
    if (scoreFactor <= 0) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "challenges: score factor %d, counted as 10", scoreFactor);
        scoreFactor = 10;
    }
    // The factor counts in tenths, so 10 leaves the divisor alone. For GM_1010 a score of 1234
    // gives 1234 / 100 = 12.34, rounded up to 13; a factor of 20 halves it to 6.17, which pays 7.
    // Rounding up means that any positive score earns at least 1 before the limit.
    const float gold = std::ceil(static_cast<float>(score) /
                                 (static_cast<float>(divisor) * (static_cast<float>(scoreFactor) / 10.f)));
    // Compared before the conversion, so a huge score cannot overflow the int.
    if (gold >= static_cast<float>(coinLimit)) return coinLimit;
    return static_cast<int>(gold);
}

void ChallengesManager::setTopRecord(int id) {
    // An unchanged id causes no write to storage.
    if (id == topRecord) return;
    topRecord = id;
    engine::UserDefault::getInstance().setIntegerForKey(kTopRecordKey, id);
}

void ChallengesManager::sortByID() {
    // Without this test an empty catalogue would pass -1 as the upper end. Sorting also moves
    // records[0], the model getRecord falls back to.
    if (recordCount > 1) quickSortByID(0, recordCount - 1);
}

void ChallengesManager::quickSortByID(int lo, int hi) {
    if (lo >= hi) return;
    // The id is copied, because the swaps below can move the pivot's model. Both scans stop at an
    // equal id, which keeps them inside the range. Ids 5, 2, 9, 2 have pivot 2 and become 2, 2, 9,
    // 5; then only the part 9, 5 is left to sort.
    const int pivot = records[(lo + hi) / 2]->getID();
    int i = lo;
    int j = hi;
    while (i <= j) {
        while (records[i]->getID() < pivot) ++i;
        while (records[j]->getID() > pivot) --j;
        if (i <= j) std::swap(records[i++], records[j--]);
    }
    quickSortByID(lo, j);
    quickSortByID(i, hi);
}

void ChallengesManager::sortByLike() {
    // Stable, so both groups keep their order: with C and D liked, A B C D becomes C D A B. Slots
    // beyond recordCount are not touched.
    std::stable_partition(records.begin(), records.begin() + recordCount,
                          [](const ChallengeModel* model) { return model->getIsLiked(); });
}

void ChallengesManager::finishChallengeGame() {
    if (!currentChallenge) return;
    long elapsed = static_cast<long>(engine::Clock::secondsOfDay()) - challengeStartTimeSeconds;
    // The clock restarts at midnight: a start at 86390 and an end at 20 give -86370, and adding a
    // day's 86400 seconds makes 30.
    if (elapsed < 0) elapsed += 86400;
    CPlatformDelegate::getInstance()->doEventVaule(analytics::challengeTime(currentChallenge->getID()),
                                                   static_cast<int>(elapsed));
}
