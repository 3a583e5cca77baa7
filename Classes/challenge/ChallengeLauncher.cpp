// The launcher side of the challenge catalogue: every game scene is built and pushed here.

#include <climits>
#include <cstdio>
#include <new>
#include <vector>

#include "GameData.h"
#include "LittleGames/CircleJump/CircleJumpScene.h"
#include "LittleGames/Crossy/CrossyScene.h"
#include "LittleGames/Dian/Dian.h"
#include "LittleGames/FlySky/FlySky.h"
#include "LittleGames/Flyppy/FlyppyScene.h"
#include "LittleGames/JinGuBang/CJinGuBang.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Pyramid/PyrmidMode.h"
#include "LittleGames/RotationBall/CRotationBall.h"
#include "LittleGames/ShootMoon/CShootMoon.h"
#include "LittleGames/Swing/SwingScene.h"
#include "LittleGames/TenTen/TenTen.h"
#include "LittleGames/Two/Two.h"
#include "LittleGames/WeiBu/CWeiBu.h"
#include "LittleGames/chicken/Chicken.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/jieti/jieti.h"
#include "LogTags.h"
#include "challenge/ChallengesManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "game/CandleModeScene.h"
#include "game/ClassicGameScene.h"
#include "game/GameScene.h"
#include "game/LightningModeScene.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "song/SongManager.h"

namespace {

constexpr const char* kPinItFirstGameKey = "chuji";
constexpr int kPinItFirstGameValue = 2;
constexpr const char* kPinItDifficulty = "gaoji";
constexpr const char* kFunStairModeKey = "jietiMoshi";
constexpr int kFunStairModeValue = 1;
constexpr const char* kFunStairDifficulty = "jgaoji";
constexpr int kStickBridgePopMenu = 2;
constexpr int kStickBridgeFirstId = 3;
constexpr int kStickBridgeVariantBase = 25;  // ids 25 + m play variant m

// Allocated, constructed and initialised, then autoreleased; null (the object destroyed) when
// init fails.
template <typename T>
T* constructed() {
    return engine::createBy<T>([&](T* scene) { return scene->init(); });
}

GameScene* songGameScene(EGAME_MODE mode) {
    GameScene* scene = constructed<GameScene>();
    // Set once init has run, so init itself cannot depend on the mode.
    if (scene) scene->setGameMode(mode);
    return scene;
}

// Maps a challenge id to a stick-bridge variant: id 3 gives 0, id 26 gives 26 - 25 = 1. An id that
// lands outside 0 to kModelCount - 1, such as 10 with 10 - 25 = -15, falls back to variant 0.
int stickBridgeModel(int id) {
    const int model = id == kStickBridgeFirstId ? 0 : id - kStickBridgeVariantBase;
    return model >= 0 && model < CJinGuBang::kModelCount ? model : 0;
}

// The scene of a mode with the launcher's set-up applied; null for mode 13 or a failed build.
engine::Scene* buildScene(eGameMode mode, int id) {
    switch (mode) {
        case GM_Tavoro:
            return songGameScene(EGAME_MODE_SONG);
        case GM_Endless:
            return songGameScene(EGAME_MODE_ENDLESS);
        case GM_JingDian:
        case GM_Relay:
        case GM_Timed:
        case GM_Hidden:
        case GM_Frozen:
            // The tile modes share one scene class, which receives its mode at creation, unlike
            // the song scene, which gets it after init.
            return ClassicGameScene::create(mode);
        case GM_JinGuBang: {
            CJinGuBang* scene = constructed<CJinGuBang>();
            if (scene) {
                scene->setModel(stickBridgeModel(id));
                // This goes into shared game data, not the scene, so it is written only once the
                // scene exists; a failed build leaves the old number in place.
                LittleGames_GameData::getInstance()->setPopMenuNumber(kStickBridgePopMenu);
            }
            return scene;
        }
        case GM_FLYSKY:
            return FlySky::createPhysicsScene();
        case GM_PinIt: {
            // After init, so the value written here is the one the next Pin-it scene reads.
            Dian* scene = constructed<Dian>();
            if (scene) {
                scene->setDifficultyText(kPinItDifficulty);
                engine::UserDefault::getInstance().setIntegerForKey(kPinItFirstGameKey, kPinItFirstGameValue);
            }
            return scene;
        }
        case GM_Orbits:
            return constructed<GameLayer>();
        case GM_Move:
            return constructed<CWeiBu>();
        case GM_DaYueLiang:
            return constructed<CShootMoon>();
        case GM_JieTi: {
            jieti* scene = constructed<jieti>();
            if (scene) {
                scene->setDifficultyText(kFunStairDifficulty);
                // Written after init, as for Pin-it, so this scene's init runs before the stored
                // value changes.
                engine::UserDefault::getInstance().setIntegerForKey(kFunStairModeKey, kFunStairModeValue);
            }
            return scene;
        }
        case GM_Pyramid:
            return constructed<PyrmidMode>();
        case GM_Rotate:
            return constructed<CRotationBall>();
        // Null is the expected answer here, which is why startChallengeGame leaves this mode out
        // of its error log.
        case GM_None:
            return nullptr;
        case GM_Candle:
            return constructed<CandleModeScene>();
        case GM_1010:
            return constructed<TenTen>();
        case GM_2048:
            return Two::createScene();
        case GM_Lightning:
            return constructed<LightningModeScene>();
        case GM_CircleJump:
            return CircleJumpScene::createPhysicsScene();
        case CM_Crossy:
            return CrossyScene::createPhysicsScene();
        case GM_Flyppy:
            return FlyppyScene::createPhysicsScene();
        case GM_Swing:
            return SwingScene::createPhysicsScene();
        case GM_Chicken:
            return constructed<Chicken>();
    }
    // Reached only by a value that matches no case above; the caller logs it as a failed build.
    return nullptr;
}

// The song game, the tile challenges, Pin-it and the fun stair push their scene before the
// banner shows; every other mode shows the banner first.
bool pushesBeforeBanner(eGameMode mode) {
    switch (mode) {
        case GM_Tavoro:
        case GM_Endless:
        case GM_JingDian:
        case GM_Relay:
        case GM_PinIt:
        case GM_JieTi:
        case GM_Timed:
        case GM_Hidden:
        case GM_Frozen:
            return true;
        // A mode added to the enum gets the banner first unless it is listed above.
        default:
            return false;
    }
}

// Both random pickers leave these ids out, but startChallengeGame still accepts them when asked
// for one directly.
bool isSongChallenge(int id) {
    return id == ChallengesManager::kSongChallengeId || id == ChallengesManager::kEndlessChallengeId;
}

// A uniform draw from 0 to the largest int, as the engine's shared generator gives it.
int drawFromAllInts() {
    // Never negative, so a remainder by a positive count is a valid index. The remainder favours
    // low places only slightly: with 30 records, the first 8 get one more draw than the others out
    // of some 71.6 million each.
    return engine::Random::randomInt(0, INT_MAX);
}

}  // namespace

void ChallengesManager::startChallengeGame(int id) {
    ChallengeModel* challenge = getRecord(id);
    if (!challenge) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "no challenge to launch for id %d, the catalogue is empty", id);
        return;
    }
    // Made current before the scene is built, so code that runs during the build already finds
    // this challenge.
    setCurrentChallenge(challenge);
    setTopRecord(id);
    LittleGames_GameData::getInstance()->setColorSuijiTo(true);

    const eGameMode mode = StringToEnum(challenge->getGameMode().c_str());
    engine::Scene* scene = buildScene(mode, challenge->getID());
    // A null scene does not end the launch: only the push is skipped, while the banner, start
    // time, click event and home flag below still follow.
    if (!scene && mode != GM_None)
        engine::logAt(engine::LogLevel::Error, logtag::kChallenges,
                      "the scene of challenge %d (mode %d) could not be built", challenge->getID(),
                      static_cast<int>(mode));
    engine::Director* director = engine::Director::getInstance();
    GameData* profile = GameData::getInstance();
    if (pushesBeforeBanner(mode)) {
        if (scene) director->pushScene(scene);
        profile->setBannterAdsVisible(true);
    } else {
        profile->setBannterAdsVisible(true);
        if (scene) director->pushScene(scene);
    }

    // Taken after the build and push, so the time spent building the scene is not counted as play.
    // It is a time of day, comparable only with another reading from the same day.
    setChallengeStartTimeSeconds(engine::Clock::secondsOfDay());
    SongManager::getInstance()->initChallenge();

    CPlatformDelegate::getInstance()->doEventByName(profile->isRetain()
                                                        ? analytics::retainChallengeClicks(challenge->getID())
                                                        : analytics::challengeClicks(challenge->getID()));
    profile->setIsHomeOpenFromOver(1);
}

void ChallengesManager::startChallengeGameRandomly() {
    // Drawn as a place in the catalogue: its ids have gaps (21 is unused), so a drawn id could
    // name no challenge and the last ids could never come up.
    if (recordCount == 0) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "no challenge for a random start, the catalogue is empty");
        return;
    }
    // The draw loop below repeats until it hits a game that is not a song challenge, so it would
    // never end if there were none. This scan rules that case out first.
    bool anyGame = false;
    for (int i = 0; i < recordCount; ++i) anyGame |= !isSongChallenge(records[i]->getID());
    if (!anyGame) {
        engine::logAt(engine::LogLevel::Warning, logtag::kChallenges,
                      "only song games for a random start, the first challenge instead");
        startChallengeGame(records[0]->getID());
        return;
    }
    // With 30 records, a draw of 67 gives place 7. A song challenge there is thrown away and drawn
    // again, instead of moving on to its neighbour, which would then come up twice as often.
    int place = drawFromAllInts() % recordCount;
    while (isSongChallenge(records[place]->getID())) place = drawFromAllInts() % recordCount;
    startChallengeGame(records[place]->getID());
}

// Picks a challenge for the home screen. The first kRestrictedHomePicks calls choose among
// recommended challenges only, later ones among all; song challenges and the previous pick are
// left out either way. Each call may change the pick, so call it once per wanted choice and keep
// the result.
ChallengeModel* ChallengesManager::getHomeTop() {
    // Fixed before the counter moves, so the filter and the counting below agree within one call.
    const bool restricted = recommendsShown < kRestrictedHomePicks;
    std::vector<int> candidates;
    for (int i = 0; i < recordCount; ++i) {
        const ChallengeModel* challenge = records[i];
        if (restricted && !challenge->getIsRecommend()) continue;
        const int id = challenge->getID();
        if (id == lastHomePick || isSongChallenge(id)) continue;
        candidates.push_back(id);
    }
    // The count is stored on every restricted call, even one that finds no candidate, so the
    // restricted phase carries on across restarts and does end. After that the counter stays put
    // and nothing more is written.
    if (restricted) {
        ++recommendsShown;
        engine::UserDefault::getInstance().setIntegerForKey(kRecommendsKey, recommendsShown);
    }
    // The empty check also keeps the remainder from dividing by zero. With 5 candidates, a draw of
    // 13 takes index 3. The default is not filtered, so it can repeat the previous pick.
    const int pick = candidates.empty() ? kDefaultTopRecord
                                        : candidates[drawFromAllInts() % static_cast<int>(candidates.size())];
    // Remembered for the next call, which skips this id; with a single eligible challenge, that
    // next call therefore falls back to the default.
    lastHomePick = pick;
    return getRecord(pick);
}

// Draws nothing and changes no state: it looks up topRecord, which getHomeTop leaves alone, so
// repeated calls agree until the top record is changed.
ChallengeModel* ChallengesManager::getHomeTopRecord() const {
    return getRecord(topRecord);
}
