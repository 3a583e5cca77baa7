#pragma once

#include <functional>
#include <string>

#include "MySprite.h"
#include "challenge/ChallengeModel.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/Label.h"

// The home page's recommendation card: one challenge's icon and name, the player's best, the
// world best and the share of players beaten, with buttons to play it, draw another one and open
// the challenge list.
class GameTopItem : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Ref* sender)>;
    using ChallengeCallback = std::function<void(engine::Ref* sender, ChallengeModel* challenge)>;
    static constexpr const char* kBackground = "img/home_top_item_bg.png";
    static constexpr const char* kRandomButton = "img/challenge_icon/suiji.png";
    static constexpr const char* kGamesButton = "img/challenge_icon/xiaoyouxi.png";
    static constexpr const char* kRingFrame = "ring_bg.png";
    static constexpr const char* kBurstParticles = "particle/zhalie.plist";
    static constexpr const char* kRingName = "ring";
    static constexpr const char* kBurstName = "burst";

    // Null when the background cannot be loaded. A null challenge gives a bare card.
    static GameTopItem* create(ChallengeModel* model);
    GameTopItem();
    ~GameTopItem() override;

    bool init() override;

    // The three numbers of the shown challenge again.
    void updateView();
    // Shows another challenge; nothing when it is the one shown.
    void updateView(ChallengeModel* model);
    // Back to the last launched challenge.
    void setGameChangeClicked(engine::Ref* sender);

    void setGameCallback(Callback callback) { gameCallback = std::move(callback); }
    void setChallengeCallback(ChallengeCallback callback) { challengeCallback = std::move(callback); }
    virtual ChallengeModel* getChallenge() const { return challenge; }
    virtual void setChallenge(ChallengeModel* value) { challenge = value; }

    void onStartClicked(engine::Ref* sender);
    void onGameChangeClicked(engine::Ref* sender);
    void onGameCallback(engine::Ref* sender);
    void onRingAniStartCallback();
    void onLanguageNotified(engine::Ref* sender);

    MySprite* getIconSprite() const { return iconSprite; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::CharMapLabel* getBestLabel() const { return bestLabel; }
    engine::CharMapLabel* getWorldBestLabel() const { return worldBestLabel; }
    engine::CharMapLabel* getBeatRateLabel() const { return beatRateLabel; }
    engine::Label* getPlayLabel() const { return playLabel; }
    MySprite* getRandomButton() const { return randomButton_; }
    MySprite* getGamesButton() const { return gamesButton_; }
    MySprite* getPlayButton() const { return playButton_; }

    // The number texts of a challenge: mode 2 counts milliseconds (lower is better).
    struct Numbers {
        std::string best;
        std::string world;
        std::string beatRate;
    };
    static Numbers numbersFor(eGameMode mode, int best, int world);
    // The challenge's name in the current language.
    static std::string nameOf(const ChallengeModel* model);

private:
    void initView();

    ChallengeModel* challenge = nullptr;  // the catalogue owns it
    Callback gameCallback;
    MySprite* iconSprite = nullptr;             // owned by the node tree
    engine::Label* titleLabel = nullptr;        // owned by the node tree
    engine::CharMapLabel* bestLabel = nullptr;  // owned by the node tree
    engine::CharMapLabel* worldBestLabel = nullptr;
    engine::CharMapLabel* beatRateLabel = nullptr;
    engine::Label* playLabel = nullptr;
    ChallengeCallback challengeCallback;
    MySprite* randomButton_ = nullptr;
    MySprite* gamesButton_ = nullptr;
    MySprite* playButton_ = nullptr;
};
