/*
 * Builds the style register when it is first asked for and, in the same step, applies the stored
 * effects switch to the audio engine, so the volume is not touched before some caller requests the
 * instance.
 */
#include "gui/zoxUiGlobalData.h"

#include "engine/base/ResetRegistry.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace {

constexpr char kKitFont[] = "fonts/jianti.ttf";
constexpr char kSystemFont[] = "DengXian";
constexpr char kEffectsSwitchKey[] = "enableMusicEff";

zoxUiGlobalData* instance = nullptr;

}  // namespace

zoxUiGlobalData* zoxUiGlobalData::getInstance() {
    if (!instance) {
        instance = new zoxUiGlobalData();
        // A fresh engine (a test) builds the defaults again from its own files and settings.
        engine::ResetRegistry::add("zoxUiGlobalData", [] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

zoxUiGlobalData::zoxUiGlobalData() {
    m_fontName = engine::FileUtils::getInstance().isFileExist(kKitFont) ? kKitFont : kSystemFont;
    auto& defaults = engine::UserDefault::getInstance();
    const bool effectsOn = defaults.getBoolForKey(kEffectsSwitchKey, true);
    // Writes the value back, so the key exists in the settings even when the default of true was
    // used.
    defaults.setBoolForKey(kEffectsSwitchKey, effectsOn);
    engine::AudioEngine::getInstance().setEffectsVolume(effectsOn ? 1.f : 0.f);
}
