/*
 * Forwards enter and exit to CSceneEx and adds nothing.
 */
#include "home/BaseScene.h"

void BaseScene::onEnter() {
    CSceneEx::onEnter();
}

void BaseScene::onExit() {
    CSceneEx::onExit();
}
