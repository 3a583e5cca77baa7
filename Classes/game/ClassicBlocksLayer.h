#pragma once

#include "challenge/ChallengeModel.h"
#include "game/BaseBlocksLayer.h"

// The field of the classic tile challenges. Step modes (classic, relay, timed) scroll only as far
// as the taps allow; continuous modes (hidden, frozen) scroll faster and faster until a tile is
// missed. Rows are taken strictly one after the other.
class ClassicBlocksLayer : public BaseBlocksLayer {
public:
    ClassicBlocksLayer() = default;
    // Null when init fails. The scene sets the mode right after.
    static ClassicBlocksLayer* create(int width, int height);
    ~ClassicBlocksLayer() override;

    void onEnter() override;
    void startGame() override;
    void stopGame() override;
    void onArcadeGameUpdate(float dt) override;
    void onBlockError(BlockRow* row, int column) override;
    void onBlockTouchStarted(engine::Ref* tile) override;
    bool onBlockTouchCheck(engine::Ref* tile) override;

    virtual eGameMode getGameMode() const { return gameMode; }
    virtual void setGameMode(eGameMode mode) { gameMode = mode; }
    virtual bool getIsHiddenStarted() const { return isHiddenStarted; }
    // Hidden mode only: every unplayed row starts fading out.
    virtual void setIsHiddenStarted(bool value);

    void initView();
    void addBlocks();
    bool addNextBlock();

    float getScrollBudget() const { return scrollBudget; }
    // Classic, relay and timed scroll one unit per row played.
    bool isStepMode() const;

private:
    // Hidden mode: every row shown again.
    void showAllRows();
    float fadeSecondsTo(float y) const;

    eGameMode gameMode = GM_JingDian;
    bool isHiddenStarted = false;
    float scrollBudget = 0.f;
};
