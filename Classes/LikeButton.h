#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

// The liked / not liked toggle of song cells and challenge cards. A tap flips it, swaps the frame
// and tells the cell; the touch area reaches a quarter of the size beyond every edge, and a touch
// that drifts more than 5 points up or down (the list scrolling) is given up.
class LikeButton : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Ref* sender, bool isLike)>;

    // Null when the frame of the initial state is not cached.
    static LikeButton* create(bool isLike, const std::string& likeStr, const std::string& likeDisableStr);
    ~LikeButton() override;

    // Runs after every toggle by touch.
    void setIsLikeUpdateCallback(Callback callback) { isLikeUpdateCallback_ = std::move(callback); }
    // Sets the state and its frame; no callback, no sound.
    void updateIsLike(bool isLike);
    void removeListener();

    virtual const std::string& getLikeStr() const { return likeStr_; }
    virtual void setLikeStr(const std::string& name) { likeStr_ = name; }
    virtual const std::string& getLikeDisableStr() const { return likeDisableStr_; }
    virtual void setLikeDisableStr(const std::string& name) { likeDisableStr_ = name; }
    // The state alone; the frame stays.
    virtual bool getIsLike() const { return isLike_; }
    virtual void setIsLike(bool isLike) { isLike_ = isLike; }

    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void registerListener();
    bool isInTouchArea(const engine::Vec2& nodePoint) const;
    void showState();

    std::string likeStr_;
    std::string likeDisableStr_;
    bool isLike_ = false;
    bool touchCancelled_ = false;
    engine::Vec2 touchStartPoint_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    Callback isLikeUpdateCallback_;
};
