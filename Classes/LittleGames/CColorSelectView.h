#pragma once

#include <vector>

#include "CSceneEx.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

class BlocksLayer;
class CColorMoveView;
class zoxUITableView;

// Selection codes of the block-colour pickers: strip tag * 1000 + cell index.
namespace colorpick {
inline constexpr int kTopTag = 1;
inline constexpr int kBottomTag = 2;
inline constexpr int kCodeStep = 1000;
inline constexpr int kClassicCode = kTopTag * kCodeStep;
inline constexpr int kRandomCode = kBottomTag * kCodeStep;
inline constexpr int kNoSelection = -1;
inline constexpr float kUpdateSeconds = 0.75f;
}  // namespace colorpick

// The block-colour picker as a scene: two strips of colour cells over a running colour-row field
// that previews the choice.
class CColorSelectView : public CSceneEx {
public:
    ENGINE_CREATE_FUNC(CColorSelectView)
    CColorSelectView();
    ~CColorSelectView() override;

    void onList1Process(zoxUITableView* strip);
    void onList1CellTouch(zoxUITableView* strip);
    void onList1CellTouchUpdate(float dt);
    void _onReturnBtn(engine::Node* button);

    int getSelIndex() const { return m_selIndex; }
    CColorMoveView* getPreview() const { return m_colorView; }
    zoxUITableView* getList1() const { return m_colorList1; }
    zoxUITableView* getList2() const { return m_colorList2; }

private:
    void showColor(const engine::Color3B& color);

    int m_selIndex = colorpick::kNoSelection;
    CColorMoveView* m_colorView = nullptr;  // owned by the node tree
    std::vector<engine::Color3B> m_topColors;
    std::vector<engine::Color3B> m_bottomColors;
    zoxUITableView* m_colorList1 = nullptr;  // owned by the node tree
    zoxUITableView* m_colorList2 = nullptr;  // owned by the node tree
};

// The block-colour picker laid over a song tile field, which it recolours.
class ColorSelectLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(ColorSelectLayer)
    ColorSelectLayer();
    ~ColorSelectLayer() override;

    void setColorView(BlocksLayer* blocks);
    void onEnter() override;
    void onExit() override;
    void initView();
    void onBackCallback(engine::Ref* sender);
    void onList1Process(zoxUITableView* strip);
    void onList1CellTouch(zoxUITableView* strip);
    void onList1CellTouchUpdate(float dt);

    int getSelIndex() const { return m_selIndex; }
    zoxUITableView* getList1() const { return m_colorList1; }
    zoxUITableView* getList2() const { return m_colorList2; }

private:
    void showColor(const engine::Color3B& color);

    int m_selIndex = colorpick::kNoSelection;
    engine::RefPtr<BlocksLayer> m_blocksLayer;
    std::vector<engine::Color3B> m_topColors;
    std::vector<engine::Color3B> m_bottomColors;
    zoxUITableView* m_colorList1 = nullptr;  // owned by the node tree
    zoxUITableView* m_colorList2 = nullptr;  // owned by the node tree
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
