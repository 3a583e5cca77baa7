#pragma once

#include "CSceneEx.h"
#include "engine/ui/UIButton.h"

class PersonLayer;
class TopLayer;
class TabUiControl;
class HomePageLayer;
class ChallengeLayer;

// The home screen, at the bottom of the scene stack for the whole run: the top bar and three
// pages under a bottom tab bar (home page, challenge list, settings). The constructor builds
// everything it shows, opens the daily sign-in on a sign-in day and runs the one-time grant of
// song 88.
class HomeScene : public CSceneEx {
public:
    static constexpr const char* kBackground = "img/home_bg.jpg";
    static constexpr const char* kBackgroundParticles = "particle/home_bg_1.plist";
    static constexpr const char* kHeartParticles = "particle/heart.plist";
    static constexpr const char* kSignUpdateKey = "SignUpdate";
    static constexpr int kSignInSongGrant = 88;
    static constexpr int kTabHome = 0;
    static constexpr int kTabChallenges = 1;
    static constexpr int kTabPerson = 2;
    static constexpr const char* kSignInName = "signin";

    HomeScene();
    ~HomeScene() override = default;

    // Hides the banner and refreshes the card, the challenge list and the top bar.
    void onEnter() override;
    void onExit() override;
    // Removes the app wall, the gold dialog or the quit dialog, else opens the quit dialog.
    void onkeyBack() override;

    // Refreshes the gold, with the coin animation when `animated`.
    void onGoldAdded(int gold, bool animated);
    void onTabActived(int index);

    TopLayer* getTopLayer() const { return topLayer; }
    TabUiControl* getTabControl() const { return tabControl; }
    HomePageLayer* getHomePageLayer() const { return homePageLayer; }
    ChallengeLayer* getChallengeLayer() const { return challengeLayer; }
    PersonLayer* getPersonLayer() const { return personLayer; }
    int getCurrentTab() const { return currentTab; }

private:
    void initView();

    TopLayer* topLayer = nullptr;        // owned by the node tree
    TabUiControl* tabControl = nullptr;  // owned by the node tree
    PersonLayer* personLayer = nullptr;  // owned by the node tree
    HomePageLayer* homePageLayer = nullptr;
    ChallengeLayer* challengeLayer = nullptr;
    engine::UIButton* personTabButton = nullptr;
    int currentTab = -1;
};
