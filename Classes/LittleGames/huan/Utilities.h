/*
 * Gathers building blocks for small game screens: an audio switchboard, a scene base, a card
 * carousel, a button with attached data and a circling sprite. The classes do not refer to one
 * another, and each keeps its own state. Their inline setters only store a value, so a change
 * shows when other code next reads the field, not at the moment of the call. Objects kept in
 * RefPtr fields are held strongly, while plain pointers are borrowed.
 */
#pragma once

// General helpers kept in the Orbits folder; no screen reaches them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CSceneEx.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"

// The music and sound switches with their stored values.
class Audio {
public:
    // The private constructor leaves this as the way for outside code to reach an instance, which
    // is tracked in the static instance_.
    static Audio* getInstance();
    static void purgeInstance();

    bool getMusicCanPlay() const { return musicCanPlay_; }
    bool getSoundCanPlay() const { return soundCanPlay_; }
    void setMusicCanPlay(bool on);
    void setSoundCanPlay(bool on);
    void playMusic(const std::string& file, bool loop);
    void playEffect(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopAllEffects();

private:
    Audio();
    static Audio* instance_;
    bool musicCanPlay_ = true;
    bool soundCanPlay_ = true;
    bool musicStarted_ = false;
};

// A scene that passes background and foreground to its Orbits layers.
class BasicScene : public CSceneEx {
public:
    ENGINE_CREATE_FUNC(BasicScene)

    bool init() override { return engine::Scene::init(); }
    // Does nothing here and ignores both strings; a subclass that leads on to another scene
    // overrides it.
    virtual void nextScene(const std::string&, const std::string&) {}
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
};

// A vertical card carousel: the card nearest the middle line is largest and on top.
class CoverView : public engine::Node, public engine::ScrollViewDelegate {
public:
    static CoverView* create(const engine::Rect& box, const engine::Size& layerSize, float disDistance,
                             float disScale);
    ~CoverView() override;

    void onEnter() override;
    void onExit() override;
    // Both delegate callbacks are empty, so a scroll or zoom report from the scroll view does not
    // by itself rescale the cards.
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    void addCard(engine::Node* card);
    void addCard(engine::Node* card, int z);
    void addCard(engine::Node* card, int z, int tag);
    void setOffsetPosition(const engine::Vec2& offset);
    // Refers to the field inside this view, so copy the value if it must outlive the view or the
    // next setOffsetPosition.
    const engine::Vec2& getOffsetPosition() const { return offsetPosition_; }
    engine::Node* getCardByIndex(int index) const;
    void startMiddleIndex(int index);
    int getCurCardIndex() const;
    // Replaces the earlier callback instead of adding a second one. Whatever the function captures
    // lives until the next call or the end of this view, so capturing a strong reference to the
    // view would make a cycle that keeps it alive.
    void setCardIndexCallback(std::function<void(float)> callback) { callback_ = std::move(callback); }

    virtual float getDisDistance() const { return disDistance_; }
    // Stores the number without laying the cards out again; setDisScale works the same way.
    virtual void setDisDistance(float distance) { disDistance_ = distance; }
    virtual float getDisScale() const { return disScale_; }
    virtual void setDisScale(float scale) { disScale_ = scale; }
    virtual int getCardNum() const { return cardNum_; }
    // Writes the count alone. cards_ neither grows nor shrinks with it, so a caller that changes
    // the count has to keep the two in step.
    virtual void setCardNum(int count) { cardNum_ = count; }
    virtual bool getIsMove() const { return isMove_; }
    virtual void setIsMove(bool move) { isMove_ = move; }
    engine::ScrollView* getScrollView() const { return scrollView_; }

private:
    bool initWith(const engine::Rect& box, const engine::Size& layerSize, float disDistance, float disScale);
    void cardScaling();
    void snap();
    float middleGap(const engine::Node* card) const;

    engine::Rect swBox_;
    engine::Size swSize_;
    engine::Size slSize_;
    float disDistance_ = 0.f;
    float disScale_ = 0.f;
    // Strong references: a card taken out of the node tree stays alive until it also leaves this
    // vector.
    std::vector<engine::RefPtr<engine::Node>> cards_;
    int cardNum_ = 0;
    engine::Vec2 offsetPosition_;
    engine::Layer* scrollLayer_ = nullptr;      // owned by the scroll view
    engine::ScrollView* scrollView_ = nullptr;  // owned by the node tree
    engine::Vec2 slayerPosition_;
    bool isMove_ = true;
    std::function<void(float)> callback_;
    // A reference of its own keeps the listener alive here, whether or not anything else still
    // holds it.
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};

// A button that carries extra positions and objects.
class PButton : public engine::UIButton {
public:
    static PButton* create(const std::string& normal, const std::string& selected,
                           const std::string& disabled, TextureType type = TextureType::Local);

    void setCurAndPrePosition(const engine::Vec2& position);
    // Records a position under a name and moves no child. A repeated name overwrites: storing (10,
    // 20) and then (30, 40) under one name leaves a single entry of (30, 40).
    void setChildPosition(const std::string& name, const engine::Vec2& position) {
        childPositions_[name] = position;
    }
    // Hands back a copy, so changing the result leaves the stored position alone.
    engine::Vec2 getChildPosition(const std::string& name) const;
    void setExtraNode(engine::Node* node);
    // A borrowed pointer, null while no node is set. The button's own reference keeps the node
    // alive, so a caller that needs it for longer must retain it. getExtranObj follows the same
    // rule.
    engine::Node* getExtraNode() const { return extraNode_.get(); }
    void setExtranObj(engine::Ref* object);
    engine::Ref* getExtranObj() const { return extraObject_.get(); }
    // Unlike the extra node and object, this pointer is neither retained nor freed. The caller
    // keeps its target alive while it may be read, and must cast it back to the type that was
    // stored.
    void setExtraInfo(void* info) { extraInfo_ = info; }
    void* getExtraInfo() const { return extraInfo_; }
    // Both setters accept a string and drop it, so calling them leaves the button's pictures as
    // they are.
    void setSelect(const std::string&) {}
    void setNormal(const std::string&) {}

    virtual engine::Vec2 getPerPosition() const { return perPosition_; }
    virtual void setPerPosition(const engine::Vec2& position) { perPosition_ = position; }
    virtual engine::Vec2 getExtraPosition() const { return extraPosition_; }
    virtual void setExtraPosition(const engine::Vec2& position) { extraPosition_ = position; }

private:
    engine::Vec2 perPosition_;
    engine::Vec2 extraPosition_;
    std::map<std::string, engine::Vec2> childPositions_;
    engine::RefPtr<engine::Ref> extraObject_;
    engine::RefPtr<engine::Node> extraNode_;
    void* extraInfo_ = nullptr;
};

// A runner sprite that moves itself round a circle every frame.
class Role : public engine::Sprite {
public:
    // The defaults give a radius of 0, which is a single point, so fill in at least the centre and
    // the radius to get a real circle.
    struct AroundCircleInfo {
        engine::Vec2 centre;
        float radius = 0.f;
        float startRadian = 0.f;
        float correctAngle = 90.f;
        bool clockwise = false;
    };

    ENGINE_CREATE_FUNC(Role)

    void update(float dt) override;
    bool init() override;
    void startRunAroundCenter(const AroundCircleInfo& info);

    virtual bool getIsRunInCircle() const { return isRunInCircle_; }
    virtual void setIsRunInCircle(bool inside);
    virtual const AroundCircleInfo& getAroundCircleInfo() const { return info_; }
    // Copies the description and nothing else. perimeter_ and moveCircleLength_ keep their values,
    // so figures that belong to an earlier radius stay until they are set separately.
    virtual void setAroundCircleInfo(const AroundCircleInfo& info) { info_ = info; }
    virtual float getLineSpeed() const { return lineSpeed_; }
    virtual void setLineSpeed(float speed) { lineSpeed_ = speed; }
    virtual float getMoveCircleLength() const { return moveCircleLength_; }
    virtual void setMoveCircleLength(float length) { moveCircleLength_ = length; }
    virtual float getPerimeter() const { return perimeter_; }
    virtual void setPerimeter(float perimeter) { perimeter_ = perimeter; }

private:
    void place();

    AroundCircleInfo info_;
    bool isRunInCircle_ = true;
    float lineSpeed_ = 0.f;
    float moveCircleLength_ = 0.f;
    float perimeter_ = 0.f;
};
