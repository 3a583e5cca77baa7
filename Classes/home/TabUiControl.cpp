/*
 * Lays out equally wide tab buttons and switches between their pages. create hands the tab array
 * to the control, init places the background, highlight and buttons, and a tap reaches ActiveTab
 * through onTabClickCallback, with the button's tag as the index. init selects nothing, so the
 * owner has to call ActiveTab to show the first page and place the highlight.
 */
#include "home/TabUiControl.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "song/SongManager.h"

TabUiControl* TabUiControl::create(STabBtnData* tabs, int count, float width, float height,
                                   engine::Sprite* tabBg, engine::Sprite* tabHighlight) {
    // Once the control holds the array, its destructor frees it, even after a failed init; a
    // second delete here would be a double free.
    bool taken = false;
    TabUiControl* bar = engine::createBy<TabUiControl>([&](TabUiControl* control) {
        taken = true;
        control->tabData = tabs;
        control->tabCount = tabs ? count : 0;
        control->setContentSize(engine::Size(width, height));
        control->tabBg = tabBg;
        control->tabHighlight = tabHighlight;
        return control->init();
    });
    // Not built at all: the array was never handed over.
    if (!taken) delete[] tabs;
    return bar;
}

TabUiControl::~TabUiControl() {
    delete[] tabData;
}

bool TabUiControl::init() {
    using namespace engine;
    if (!Node::init()) return false;
    const Size size = getContentSize();
    const float bgWidth = tabBg ? tabBg->getContentSize().width : 0.f;
    const float scale = bgWidth > 0 ? size.width / bgWidth : 1.f;
    tabWidth = tabCount > 0 ? size.width / tabCount : 0.f;
    if (tabBg) {
        tabBg->setAnchorPoint(Vec2(0.5f, 0));
        tabBg->setScaleX(scale);
        tabBg->setPosition(size.width / 2, 0);
        addChild(tabBg, -2);
    }
    if (tabHighlight) {
        tabHighlight->setAnchorPoint(Vec2(0.5f, 0));
        tabHighlight->setScaleX(scale);
        addChild(tabHighlight, -1);
    }
    for (int i = 0; i < tabCount; ++i) {
        UIButton* button = tabData[i].button;
        if (!button) continue;
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The centre of slot i: a width of 640 with four tabs gives slots of 160, so button 2 sits
        // at 400. A missing button leaves its slot empty.
        button->setPosition((i + 0.5f) * tabWidth, 0.5f * size.height);
        button->addClickEventListener([this](Ref* sender) { onTabClickCallback(sender); });
        button->setTag(i);
        addChild(button, 0);
    }
    return true;
}

// An index out of range is stored but changes nothing else. The callback runs after the pages have
// switched and before the highlight moves, and it runs again if the active tab is chosen again.
void TabUiControl::ActiveTab(int index, bool animated) {
    using namespace engine;
    activeIndex = index;
    if (index < 0 || index >= tabCount) return;
    const Size win = Director::getInstance()->getWinSize();
    for (int i = 0; i < tabCount; ++i) {
        Node* page = tabData[i].page;
        if (!page) continue;
        const bool active = i == index;
        page->setVisible(active);
        page->setLocalZOrder(active ? 1 : 0);
        page->setPosition(active ? Vec2(0, 0) : Vec2(3 * win.width, 0));
    }
    if (tabActiveCallback) tabActiveCallback(index);
    if (tabHighlight && tabData[index].button) {
        const float x = tabData[index].button->getPositionX();
        if (animated) {
            tabHighlight->runAction(MoveTo::create(kHighlightMoveTime, Vec2(x, 0)));
        } else {
            tabHighlight->setPosition(x, 0);
        }
    }
}

void TabUiControl::onTabClickCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    SongManager::getInstance()->playClickEffect();
    ActiveTab(button->getTag(), false);
}
