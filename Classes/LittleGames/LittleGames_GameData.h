#pragma once

#include <string>
#include <vector>

// The mini-games' settings and counters over the user-defaults store: per-mode play counters, the
// block-colour pickers' choices and random-colour switches, the ring-hopping game's records and a
// few fixed tuning values. Stored values are loaded once, on first use; their setters write the
// store at once. Game thread only; lives until exit.
class LittleGames_GameData final {
public:
    static constexpr const char* kPlayModeKey = "playMode_%02d";
    static constexpr const char* kHeroTypeKey = "heroType_%d";
    static constexpr int kHeroPriceUnknown = 10000000;
    static constexpr int kRankListSize = 6;

    static LittleGames_GameData* getInstance();
    // Forgets the instance (tests); the next getInstance() loads everything again.
    static void destroyInstance();

    void initData();

    virtual int getMaxModes() const { return maxModes; }
    virtual void setMaxModes(int value) { maxModes = value; }
    virtual bool getJiaZai() const { return jiaZai; }
    virtual void setJiaZai(bool value);
    virtual bool getYuanYi() const { return yuanYi; }
    virtual void setYuanYi(bool value);
    virtual bool getColorSuiji() const { return colorSuiji; }
    virtual void setColorSuiji(bool value);
    virtual bool getColorSuijiCaise() const { return colorSuijiCaise; }
    virtual void setColorSuijiCaise(bool value);
    virtual bool getColorSuijiTo() const { return colorSuijiTo; }
    virtual void setColorSuijiTo(bool value);
    virtual bool getOverRandom() const { return overRandom; }
    virtual void setOverRandom(bool value);
    virtual int getPopMenuNumber() const { return popMenuNumber; }
    virtual void setPopMenuNumber(int value);
    virtual bool getMusicSuiji() const { return musicSuiji; }
    virtual void setMusicSuiji(bool value);
    virtual int getCountNumber() const { return countNumber; }
    virtual void setCountNumber(int value);
    virtual int getYuanyiNum() const { return yuanyiNum; }
    virtual void setYuanyiNum(int value);
    virtual int getMaxStarNum() const { return maxStarNum; }
    virtual void setMaxStarNum(int value);
    virtual float getHeroSpeed() const { return heroSpeed; }
    virtual void setHeroSpeed(float value) { heroSpeed = value; }
    virtual int getInterValSpecialNum() const { return interValSpecialNum; }
    virtual void setInterValSpecialNum(int value) { interValSpecialNum = value; }
    virtual bool getisInHelpLayer() const { return isInHelpLayer; }
    virtual void setisInHelpLayer(bool value) { isInHelpLayer = value; }
    virtual int getMaxHeroKind() const { return maxHeroKind; }
    virtual void setMaxHeroKind(int value) { maxHeroKind = value; }
    virtual int getHeroType() const { return heroType; }
    virtual void setHeroType(int value);
    virtual int getMaxPassCircle() const { return maxPassCircle; }
    virtual void setMaxPassCircle(int value);
    virtual int getCurPassCirclr() const { return curPassCirclr; }
    virtual void setCurPassCirclr(int value) { curPassCirclr = value; }
    virtual int getCurStarNum() const { return curStarNum; }
    virtual void setCurStarNum(int value) { curStarNum = value; }
    virtual int getSelHeroKind() const { return selHeroKind; }
    virtual void setSelHeroKind(int value);
    virtual int getSelColorIndex() const { return selColorIndex; }
    virtual void setSelColorIndex(int value);
    virtual int getCaiseIndex() const { return caiseIndex; }
    virtual void setCaiseIndex(int value);
    virtual float getSelColorM_colorList1x() const { return selColorM_colorList1x; }
    virtual void setSelColorM_colorList1x(float value);
    virtual float getSelColorM_colorList2x() const { return selColorM_colorList2x; }
    virtual void setSelColorM_colorList2x(float value);
    virtual float getSelColorM_colorList1y() const { return selColorM_colorList1y; }
    virtual void setSelColorM_colorList1y(float value);
    virtual float getSelColorM_colorList2y() const { return selColorM_colorList2y; }
    virtual void setSelColorM_colorList2y(float value);
    virtual int getReviveNums() const { return reviveNums; }
    virtual void setReviveNums(int value) { reviveNums = value; }
    virtual int getTimeOne() const { return timeOne; }
    virtual void setTimeOne(int value);

    // The integer under a key; 0 when missing.
    int getPlayTimes(const std::string& key) const;
    // One more play of an eGameMode under "playMode_%02d".
    void addPlayTimesOnce(int mode);
    // Never below 0.
    void subPlayTimesOnce(int mode);
    // The six modes below maxModes - 1 with the most plays, most first (lower mode on a tie).
    std::vector<int> getRank3List() const;
    // The modes of the online parameters "hotRank1" to "hotRank6", filled up with random modes.
    std::vector<int> getHot3List() const;
    void playBtnEffect() {}

    bool isHeroTypeHadBuy(int kind) const;
    // Stores the kind as owned; no gold is taken and the owned list stays as loaded.
    void buyHeroType(int kind);
    int getCoinByHeroType(int kind) const;
    const std::vector<int>& getHeroTypeVec() const { return heroTypeVec; }
    int getHeroTypeIndex(int kind) const;
    int getNextReviveStar() const { return reviveNums * 100 + 100; }

private:
    LittleGames_GameData() = default;

    static LittleGames_GameData* instance;

    int maxModes = 33;
    bool jiaZai = false;
    bool yuanYi = true;
    bool colorSuiji = false;
    bool colorSuijiCaise = false;
    bool colorSuijiTo = true;
    bool overRandom = false;
    int popMenuNumber = 0;
    bool musicSuiji = false;
    int countNumber = 0;
    int yuanyiNum = 7;
    int maxStarNum = 500;
    float heroSpeed = 400.f;
    int interValSpecialNum = 5;
    bool isInHelpLayer = false;
    int maxHeroKind = 10;
    int heroType = 0;
    int maxPassCircle = 0;
    int curPassCirclr = 0;
    int curStarNum = 0;
    int selHeroKind = 0;
    int selColorIndex = -1;
    int caiseIndex = -1;
    float selColorM_colorList1x = 0.f;
    float selColorM_colorList2x = 0.f;
    float selColorM_colorList1y = 0.f;
    float selColorM_colorList2y = 0.f;
    int reviveNums = 0;
    int timeOne = 0;
    std::vector<int> heroPrices;
    std::vector<int> heroTypeVec;
};
