#include "home/LevelUpDialog.h"

LevelUpDialog::~LevelUpDialog() = default;

bool LevelUpDialog::init() {
    return engine::Layer::init();
}
