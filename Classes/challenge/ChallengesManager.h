#pragma once

#include <array>
#include <string>

#include "challenge/ChallengeModel.h"
#include "engine/base/Ref.h"

// The challenge catalogue of "data/challenge_list.json" with every challenge's saved record, the
// challenge being played and the gold and best-score rules of the result screens. Created on
// first use and kept; game thread only.
class ChallengesManager : public engine::Ref {
public:
    static constexpr int kMaxRecords = 36;
    static constexpr const char* kCatalogueFile = "data/challenge_list.json";
    static constexpr const char* kRecordKey = "cha_rd_sec_";
    static constexpr const char* kLegacyRecordKey = "challenge_record_";
    static constexpr const char* kRecommendsKey = "cha_recommends";
    static constexpr const char* kTopRecordKey = "mTopRecord";
    static constexpr int kDefaultTopRecord = 15;
    static constexpr int kRestrictedHomePicks = 10;
    // The song games, which the random start and the home card leave out.
    static constexpr int kSongChallengeId = 24;
    static constexpr int kEndlessChallengeId = 25;

    using Records = std::array<ChallengeModel*, kMaxRecords>;

    // The first call reads "cha_recommends" and loads the catalogue with every record.
    static ChallengesManager* getInstance();
    // Frees the instance (tests); the next getInstance() loads everything again.
    static void destroyInstance();

    ~ChallengesManager() override;

    virtual ChallengeModel* getCurrentChallenge() const { return currentChallenge.get(); }
    virtual void setCurrentChallenge(ChallengeModel* challenge) { currentChallenge.reset(challenge); }
    virtual int getRecordCount() const { return recordCount; }
    // Never more than the challenges read.
    virtual void setRecordCount(int value);
    // Local time of day in seconds at the last launch.
    virtual long getChallengeStartTimeSeconds() const { return challengeStartTimeSeconds; }
    virtual void setChallengeStartTimeSeconds(long seconds) { challengeStartTimeSeconds = seconds; }
    virtual int getHotCount() const { return hotCount; }
    virtual void setHotCount(int value);
    virtual int getNewCount() const { return newCount; }
    virtual void setNewCount(int value);

    // Loads the catalogue and the records; run once by the first getInstance().
    void init();

    const Records& getRecords() const { return records; }
    const Records& getHotChallenges() const { return hotChallenges; }
    const Records& getNewChallenges() const { return newChallenges; }

    // The first challenge (file order) with that id, else the first challenge; null only when the
    // catalogue is empty.
    ChallengeModel* getRecord(int id) const;
    // The same by mode.
    ChallengeModel* getRecord(eGameMode mode) const;

    bool saveIsLiked(int id, bool liked);
    // Writes the model's liked flag and best score under its key.
    void saveRecord(ChallengeModel* model);
    // Saves a better value only: lower when `lowerIsBetter` (times; a best below 1 is no time yet),
    // else higher. True when saved.
    bool saveBestScore(int id, int value, bool lowerIsBetter);

    // Gold paid for a result, by the profile's score factor and gold limit.
    int getRewardedGolds(eGameMode mode, int score, bool flag) const;
    // The rule itself. A factor of 0 or less would divide by zero; it counts as the default 10.
    static int rewardedGolds(eGameMode mode, int score, bool flag, int scoreFactor, int coinLimit);

    // Applies a saved record text "liked;best" to the model (atoi-style numbers, missing pieces
    // keep their value).
    static void applyRecordText(ChallengeModel* model, const std::string& text);

    void setTopRecord(int id);
    int getTopRecord() const { return topRecord; }
    int getRecommendsShown() const { return recommendsShown; }
    void setRecommendsShown(int value) { recommendsShown = value; }
    int getLastHomePick() const { return lastHomePick; }
    void setLastHomePick(int id) { lastHomePick = id; }

    void sortByID();
    void sortByLike();
    void loadTopLeaderboardScore() {}

    // Launches challenge `id` (the first challenge when none has it; nothing with an empty
    // catalogue): makes it current, builds and pushes its scene, shows the banner, notes the start
    // time, prepares the challenge song and sends the launch event.
    void startChallengeGame(int id);
    // Launches a challenge drawn uniformly from the catalogue, the song games (ids 24 and 25)
    // left out.
    void startChallengeGameRandomly();
    // The home card's pick: recommended challenges only for the first ten picks on the device,
    // never the previous pick nor ids 24 and 25; 15 when nothing is left.
    ChallengeModel* getHomeTop();
    // The last launched challenge, else the first.
    ChallengeModel* getHomeTopRecord() const;

    // Sends "challenge_%02d_time" of the current challenge with the seconds it has been played
    // (a game that ran past midnight counts on); nothing without a current challenge.
    void finishChallengeGame();

private:
    ChallengesManager() = default;
    void quickSortByID(int lo, int hi);

    static ChallengesManager* instance;

    // Retained so a current challenge set from outside the catalogue stays valid.
    engine::RefPtr<ChallengeModel> currentChallenge;
    int recordCount = 0;
    long challengeStartTimeSeconds = 0;
    int hotCount = 0;
    int newCount = 0;
    Records records{};
    Records hotChallenges{};
    Records newChallenges{};
    int recommendsShown = 0;
    int lastHomePick = -1;
    int topRecord = kDefaultTopRecord;
    int loadedCount = 0;  // models owned in `records`
};
