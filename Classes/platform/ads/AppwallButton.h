#pragma once

#include <string>

#include "MySprite.h"

// The app wall's animated icon; a tap opens an AppWallLayer ("fullad", z 1001) over the running
// scene.
class AppwallButton : public MySprite {
public:
    static constexpr int kMaxFrames = 106;
    static constexpr float kFrameDelay = 0.0333f;

    // Null when the first animation frame is missing.
    static AppwallButton* create();

    virtual int getAppWallIndex() const { return appWallIndex; }
    virtual void setAppWallIndex(int index) { appWallIndex = index; }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Starts the looping animation, building and caching it on first use.
    void initView();
    void onButtonClicked(engine::Ref* sender);

    static std::string frameName(int frame);
    std::string animationName() const;

private:
    void runLoop();

    int appWallIndex = 0;
};
