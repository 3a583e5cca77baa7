#include "game/GameOverScene.h"

GameOverScene::~GameOverScene() = default;
