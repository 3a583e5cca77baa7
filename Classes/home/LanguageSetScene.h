#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "gui/zoxUITableView.h"
#include "home/BaseScene.h"

class TopLayer;

// One language of the picker, written by its own name in its own font, with a check mark on the
// current language.
class LanguageListItem : public engine::Sprite {
public:
    static constexpr const char* kContentName = "content";

    LanguageListItem();
    ~LanguageListItem() override;
    static LanguageListItem* create(int type, const std::string& displayName);

    bool init() override;
    virtual int getLanguageType() const { return languageType; }
    virtual void setLanguageType(int value) { languageType = value; }
    virtual const std::string& getLanguageDisplayName() const { return languageDisplayName; }
    virtual void setLanguageDisplayName(const std::string& value) { languageDisplayName = value; }
    virtual bool getIsSelected() const { return isSelected; }
    virtual void setIsSelected(bool value) { isSelected = value; }

    void onLanguageNotified(engine::Ref* sender);
    void updateView(int type, const std::string& displayName);

    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Sprite* getCheckMark() const { return checkMark; }

private:
    void initView();

    int languageType = 0;
    std::string languageDisplayName;
    bool isSelected = false;
    engine::Label* nameLabel = nullptr;   // owned by the node tree
    engine::Sprite* checkMark = nullptr;  // owned by the node tree
    bool moved = false;
    engine::Vec2 touchStart;
};

// The language picker: every language of the language list; a tap switches the whole game.
class LanguageSetScene : public BaseScene {
public:
    ENGINE_CREATE_FUNC(LanguageSetScene)
    ~LanguageSetScene() override = default;

    void onEnter() override;
    void onBackCallback(engine::Ref* sender);

    zoxUITableView* getTableView() const { return tableView; }
    TopLayer* getTopLayer() const { return topLayer; }

private:
    void initView();
    void _cellProcess(engine::Node* cell);

    zoxUITableView* tableView = nullptr;  // owned by the node tree
    TopLayer* topLayer = nullptr;         // owned by the node tree
};
