#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// The player profile and economy: gold, games played and the level derived from them, revive
// prices, the sound switch, a few values the tile scenes share, and the pacing of interstitials at
// the end of a challenge. Every persisted value is written to the user-defaults store when it
// changes; gold and the play counters are kept as Base64 text. Game thread only.
class GameData {
public:
    static constexpr int kPlayCounters = 36;
    static constexpr int kMaxLevel = 99;

    static GameData* getInstance();
    // Forgets the instance (tests); the next getInstance() loads the profile again.
    static void destroyInstance();

    virtual ~GameData() = default;

    void initKey();
    void initData();

    virtual bool getIsAdsVideoStarted() const { return isAdsVideoStarted; }
    virtual void setIsAdsVideoStarted(bool value) { isAdsVideoStarted = value; }
    virtual bool getIsAdsBannerStarted() const { return isAdsBannerStarted; }
    virtual void setIsAdsBannerStarted(bool value) { isAdsBannerStarted = value; }
    virtual int getGameOverTimes() const { return gameOverTimes; }
    virtual void setGameOverTimes(int value) { gameOverTimes = value; }
    virtual float getBlockMoveSpeed() const { return blockMoveSpeed; }
    virtual void setBlockMoveSpeed(float value) { blockMoveSpeed = value; }
    virtual float getArcadeTilesSpeed() const { return arcadeTilesSpeed; }
    virtual void setArcadeTilesSpeed(float value) { arcadeTilesSpeed = value; }
    virtual int getGoldNum() const { return goldNum; }
    // Never below 0; saved at once.
    virtual void setGoldNum(int value);
    virtual int getLevel() const { return level; }
    virtual void setLevel(int value) { level = value; }
    virtual bool getIsVoiceEnable() const { return isVoiceEnable; }
    virtual void setIsVoiceEnable(bool value);
    virtual int getChallengeRankType() const { return challengeRankType; }
    virtual void setChallengeRankType(int value);
    virtual int getFullAdsShowTimes() const { return fullAdsShowTimes; }
    virtual void setFullAdsShowTimes(int value) { fullAdsShowTimes = value; }
    virtual int getIsHomeOpenFromOver() const { return isHomeOpenFromOver; }
    virtual void setIsHomeOpenFromOver(int value) { isHomeOpenFromOver = value; }
    virtual float getBlockUnitWidth() const { return blockUnitWidth; }
    virtual void setBlockUnitWidth(float value) { blockUnitWidth = value; }
    virtual float getBlockUnitHeight() const { return blockUnitHeight; }
    virtual void setBlockUnitHeight(float value) { blockUnitHeight = value; }
    virtual bool getIsWorldBestRecordSynced() const { return isWorldBestRecordSynced; }
    virtual void setIsWorldBestRecordSynced(bool value) { isWorldBestRecordSynced = value; }
    virtual int getGamesPlayedTotalTimes() const { return gamesPlayedTotalTimes; }
    virtual void setGamesPlayedTotalTimes(int value) { gamesPlayedTotalTimes = value; }
    virtual int getCurrentLevelPlayedTimes() const { return currentLevelPlayedTimes; }
    virtual void setCurrentLevelPlayedTimes(int value) { currentLevelPlayedTimes = value; }
    virtual int getSongSelectVersion() const { return songSelectVersion; }
    virtual void setSongSelectVersion(int value);
    virtual bool getIsShowFullGameOver() const { return isShowFullGameOver; }
    virtual void setIsShowFullGameOver(bool value) { isShowFullGameOver = value; }

    int getAdNum() const { return adNum; }
    int getRevivalPrice1() const { return revivalPrice1; }
    int getRevivalPrice2() const { return revivalPrice2; }
    int getRevivalPrice3() const { return revivalPrice3; }
    int getcoinLimit() const { return coinLimit; }
    int getscoreFactor() const { return scoreFactor; }
    int getvideoAddCoins() const { return videoAddCoins; }
    int getmGamesPlayedTotalTimes() const { return gamesPlayedTotalTimes; }

    // Games finished of challenge `index` (0 when out of range).
    int getGamesPlayed(int index) const;
    // Counts one finished game; true when the player levelled up (at most one level a call).
    bool addGamePlayed(int index);
    // Games needed within the current level; 0 at the top level.
    int getLevelUpNeedTimes() const;
    // Gold for reaching the current level.
    int getLevelUpRewardGolds() const;
    // Revive price of a tier: 1 the second price, 2 the third, any other the first.
    int getCoin(int tier) const;
    // A price of 0 counts as 50.
    bool hasEnoughGoldsForRelive(int price) const;
    void useGoldsRelive();

    // The returning-player check; writes "gxNum", "reNum" and the first-launch day.
    bool isRetain();
    int getGx1016() const;
    void setGx1016(int value);
    bool getRe1016() const;
    void setRe1016(bool value);

    // Base64-coded values of the store. An absent key gives the default itself.
    int loadIntDataByKey(const std::string& key, int defaultValue);
    std::string loadStringDataByKey(const std::string& key, const std::string& defaultValue);
    void saveDataByKeyValue(const std::string& key, int value);
    void saveDataByKeyValue(const std::string& key, const std::string& value);
    std::vector<std::string> split(const std::string& text, const std::string& delimiter) const;

    void useFreeRelivedToday();
    bool hasFreeRelivedToday() const;

    // Interstitial pacing and the challenge game-over entry.
    void showChallengeGameOverFull(int score, float timeCost, bool isFail);
    void onChallengeGameOverFull(bool closedAfterClick);
    bool showInterstitialAd(bool flag, std::function<void()> callback);
    void showInterstitialAdForcly(std::function<void()> callback);
    void setBannterAdsVisible(bool visible);
    void requestInterstitialAd();
    bool isShowInterstitialAdNow() const;

    // The result handed to the challenge result screen.
    int getOverScore() const { return overScore; }
    float getOverTimeCost() const { return overTimeCost; }
    bool getOverIsFail() const { return overIsFail; }

    // The leading decimal number of a text (optional blanks and sign), clamped to the int range;
    // 0 when there is none.
    static int leadingNumber(const std::string& text);
    // Games needed to go from level `level` to the next.
    static int levelNeed(int level);

    // Frees the instance at exit; nothing is saved then.
    class CGarbo {
    public:
        ~CGarbo();
    };

private:
    GameData() = default;
    void savePlays();

    static GameData* instance;

    bool isAdsVideoStarted = false;
    bool isAdsBannerStarted = false;
    int gameOverTimes = 0;
    float blockMoveSpeed = 0.f;
    float arcadeTilesSpeed = 0.f;
    int goldNum = 0;
    int level = 1;
    bool isVoiceEnable = true;
    int challengeRankType = 0;
    int fullAdsShowTimes = 0;
    int isHomeOpenFromOver = 0;
    float blockUnitWidth = 0.f;
    float blockUnitHeight = 0.f;
    bool isWorldBestRecordSynced = false;
    int gamesPlayedTotalTimes = 0;
    int currentLevelPlayedTimes = 0;
    int songSelectVersion = 0;
    bool isShowFullGameOver = true;

    int adNum = 2;
    int revivalPrice1 = 50;
    int revivalPrice2 = 100;
    int revivalPrice3 = 200;
    int coinLimit = 100;
    int scoreFactor = 10;
    int videoAddCoins = 50;

    std::array<int, kPlayCounters> plays{};
    int overScore = 0;
    float overTimeCost = 0.f;
    bool overIsFail = false;
    bool hasFreeReliveDay = false;
    int freeReliveYear = 0;
    int freeReliveDayOfYear = 0;
};
