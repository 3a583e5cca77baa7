#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/UIButton.h"

// One tab: its button and the page it shows (may be null).
struct STabBtnData {
    engine::UIButton* button = nullptr;
    engine::Node* page = nullptr;
};

// The bottom tab bar of the home scene: a background, a highlight under the active tab and one
// button per tab. Activating a tab shows its page and moves the others off screen.
class TabUiControl : public engine::Node {
public:
    static constexpr float kHighlightMoveTime = 0.2f;

    // Takes over `tabs` (an array of `count` made with new[]). Null when the node cannot be built.
    static TabUiControl* create(STabBtnData* tabs, int count, float width, float height,
                                engine::Sprite* tabBg, engine::Sprite* tabHighlight);
    ~TabUiControl() override;

    bool init() override;

    void ActiveTab(int index, bool animated);
    void onTabClickCallback(engine::Ref* sender);

    virtual int getActiveIndex() const { return activeIndex; }
    virtual void setActiveIndex(int value) { activeIndex = value; }
    virtual engine::Sprite* getTabBg() const { return tabBg; }
    virtual void setTabBg(engine::Sprite* value) { tabBg = value; }
    virtual engine::Sprite* getTabHighlight() const { return tabHighlight; }
    virtual void setTabHighlight(engine::Sprite* value) { tabHighlight = value; }

    int getTabCount() const { return tabCount; }
    const STabBtnData& getTab(int index) const { return tabData[index]; }

    std::function<void(int)> tabActiveCallback;

private:
    int activeIndex = 0;
    engine::Sprite* tabBg = nullptr;         // owned by the node tree
    engine::Sprite* tabHighlight = nullptr;  // owned by the node tree
    int tabCount = 0;
    float tabWidth = 0;
    STabBtnData* tabData = nullptr;
};
