#include "home/LevelProgressBar.h"

LevelProgressBar::~LevelProgressBar() = default;

bool LevelProgressBar::init() {
    return engine::Sprite::init();
}
