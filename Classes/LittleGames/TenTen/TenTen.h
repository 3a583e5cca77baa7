#pragma once

#include "CSceneEx.h"

class TenTenGameLayer;

// The 10x10 block puzzle (eGameMode 15), built as a plain engine scene; its play is built when it
// first enters. The banner sits at the top while it runs.
class TenTen : public CSceneEx {
public:
    void onEnter() override;
    void onExit() override;
    // The device back key does nothing here: only the back button leaves.
    void onkeyBack() override {}
    // Adds a game layer.
    void initView();

    TenTenGameLayer* getGameLayer() const { return gameLayer_; }

private:
    TenTenGameLayer* gameLayer_ = nullptr;  // owned by the node tree
};
