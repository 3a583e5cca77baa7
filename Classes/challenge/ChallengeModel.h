/*
 * Holds the data of one challenge and the numbering of the game modes. The manager fills a model
 * from its catalogue entry and then from the saved record. The setters change memory only; the
 * liked flag and best score reach storage through ChallengesManager::saveRecord. As a Ref the
 * model is reference counted, so a holder outside the catalogue can keep it alive.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/base/Ref.h"

// The mode of a challenge: what the launcher builds for it. Values beyond the table may reach the
// gold rule, so the type is a plain integer enumeration.
enum eGameMode : int {
    // Also the result for an unknown key, so this value alone does not prove that the catalogue
    // named the mode.
    GM_Tavoro = 0,
    GM_Endless = 1,
    GM_JingDian = 2,
    GM_Relay = 3,
    GM_JinGuBang = 4,
    GM_FLYSKY = 5,
    GM_PinIt = 6,
    GM_Orbits = 7,
    GM_Move = 8,
    GM_DaYueLiang = 9,
    GM_JieTi = 10,
    GM_Pyramid = 11,
    GM_Rotate = 12,
    // Has no row in the key table, so even the text "GM_None" maps to 0.
    GM_None = 13,  // no key at all
    GM_Candle = 14,
    GM_1010 = 15,
    GM_2048 = 16,
    GM_Timed = 17,
    GM_Lightning = 18,
    GM_CircleJump = 19,
    // The prefix differs from its neighbours, and the catalogue key has to be spelled the same
    // way.
    CM_Crossy = 20,
    GM_Hidden = 21,
    GM_Flyppy = 22,
    GM_Frozen = 23,
    GM_Swing = 24,
    GM_Chicken = 25,
};

// The mode of a mode key, compared whole and case-sensitively: an unknown or empty key gives 0,
// a null key 13.
eGameMode StringToEnum(const char* key);

// One challenge of the catalogue with the player's saved record (liked flag, best score).
class ChallengeModel : public engine::Ref {
public:
    ChallengeModel() = default;
    ~ChallengeModel() override = default;

    virtual int getID() const { return id; }
    // The id is part of the save key, so changing it after loading sends the next save to another
    // record.
    virtual void setID(int value) { id = value; }
    virtual std::string getIcon() const { return icon; }
    // Taken by value and moved, so a temporary string is not copied a second time.
    virtual void setIcon(std::string value) { icon = std::move(value); }
    virtual std::string getHomeIcon() const { return homeIcon; }
    virtual void setHomeIcon(std::string value) { homeIcon = std::move(value); }
    virtual std::string getNameEN() const { return nameEN; }
    virtual void setNameEN(std::string value) { nameEN = std::move(value); }
    virtual std::string getNameCN() const { return nameCN; }
    virtual void setNameCN(std::string value) { nameCN = std::move(value); }
    virtual std::string getNameTW() const { return nameTW; }
    virtual void setNameTW(std::string value) { nameTW = std::move(value); }
    virtual int getBestScore() const { return bestScore; }
    virtual void setBestScore(int value) { bestScore = value; }
    virtual int getWorldBestScore() const { return worldBestScore; }
    virtual void setWorldBestScore(int value) { worldBestScore = value; }
    virtual bool getIsLiked() const { return isLiked; }
    virtual void setIsLiked(bool value) { isLiked = value; }
    virtual std::string getGameMode() const { return gameMode; }
    // Stores the key text only; challengeMode is set separately and does not follow a change made
    // here.
    virtual void setGameMode(std::string value) { gameMode = std::move(value); }
    virtual std::string getLeaderboardID() const { return leaderboardID; }
    virtual void setLeaderboardID(std::string value) { leaderboardID = std::move(value); }
    virtual eGameMode getChallengeMode() const { return challengeMode; }
    virtual void setChallengeMode(eGameMode value) { challengeMode = value; }
    virtual int getWorldBestRecord() const { return worldBestRecord; }
    virtual void setWorldBestRecord(int value) { worldBestRecord = value; }
    virtual bool getIsHot() const { return isHot; }
    virtual void setIsHot(bool value) { isHot = value; }
    virtual bool getIsRecommend() const { return isRecommend; }
    virtual void setIsRecommend(bool value) { isRecommend = value; }
    virtual bool getIsNew() const { return isNew; }
    virtual void setIsNew(bool value) { isNew = value; }
    virtual int getIsMenu() const { return isMenu; }
    virtual void setIsMenu(int value) { isMenu = value; }
    virtual bool getIsMenuLock() const { return isMenuLock; }
    virtual void setIsMenuLock(bool value) { isMenuLock = value; }
    virtual int getCollection() const { return collection; }
    virtual void setCollection(int value) { collection = value; }
    virtual int getSubset() const { return subset; }
    virtual void setSubset(int value) { subset = value; }

private:
    int id = 0;
    std::string icon;
    std::string homeIcon;
    std::string nameEN;
    std::string nameCN;
    std::string nameTW;
    // 0 stands for no result yet; where lower is better, saveBestScore lets any value replace it.
    int bestScore = 0;
    int worldBestScore = 0;
    bool isLiked = false;
    std::string gameMode;
    std::string leaderboardID;
    // Holds until a mode is set, which the catalogue loader does for each entry it accepts.
    eGameMode challengeMode = GM_Endless;
    int worldBestRecord = 0;
    bool isHot = false;
    bool isRecommend = false;
    bool isNew = false;
    // An integer in spite of the name, read from the catalogue's "menu" number; 0 when that is
    // absent or of another type.
    int isMenu = 0;
    // A catalogue entry without "menuLock" keeps this value and so stays locked.
    bool isMenuLock = true;
    int collection = 0;
    int subset = 0;
};
