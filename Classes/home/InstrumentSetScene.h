#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "gui/zoxUITableView.h"
#include "home/BaseScene.h"
#include "song/MusicInstrumentModel.h"

class TopLayer;

// One instrument of the picker: icon, name, and either its selection mark or, while the player's
// level is too low, the level that unlocks it.
class InstrumentListItem : public engine::Node {
public:
    static constexpr const char* kContentName = "content";

    InstrumentListItem();
    ~InstrumentListItem() override;
    static InstrumentListItem* create(MusicInstrumentModel* model, float width, float height);

    bool init() override;
    virtual float getHeight() const { return height; }
    virtual void setHeight(float value) { height = value; }
    virtual float getWidth() const { return width; }
    virtual void setWidth(float value) { width = value; }
    virtual MusicInstrumentModel* getInstrumentType() const { return instrumentType; }
    virtual void setInstrumentType(MusicInstrumentModel* value) { instrumentType = value; }
    virtual bool getIsSelected() const { return isSelected; }
    virtual void setIsSelected(bool value) { isSelected = value; }

    void updateButtons();
    void updateView(MusicInstrumentModel* model);
    void onUseCallback(engine::Ref* sender);

    engine::Sprite* getIcon() const { return icon; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Sprite* getStateImage() const { return stateImage; }
    engine::Label* getLockLabel() const { return lockLabel; }

private:
    void initView();
    void initListener();

    float height = 0;
    float width = 0;
    MusicInstrumentModel* instrumentType = nullptr;  // belongs to the song service
    bool isSelected = false;
    engine::Sprite* icon = nullptr;        // owned by the node tree
    engine::Label* nameLabel = nullptr;    // owned by the node tree
    engine::Sprite* stateImage = nullptr;  // owned by the node tree
    engine::Label* lockLabel = nullptr;    // owned by the node tree
    bool moved = false;
    engine::Vec2 touchStart;
};

// The instrument picker: every instrument of the song service in a list, while a random song plays
// by itself on the current one.
class InstrumentSetScene : public BaseScene {
public:
    InstrumentSetScene();
    ~InstrumentSetScene() override;
    ENGINE_CREATE_FUNC(InstrumentSetScene)

    void onEnter() override;
    void onExit() override;

    void onBackCallback(engine::Ref* sender);

    TopLayer* getTopLayer() const { return topLayer; }
    zoxUITableView* getTableView() const { return tableView; }

private:
    void initView();
    void _cellProcess(engine::Node* cell);

    TopLayer* topLayer = nullptr;         // owned by the node tree
    zoxUITableView* tableView = nullptr;  // owned by the node tree
};
