#pragma once

#include <string>

#include "engine/base/Types.h"

// The UI kit's style register: callers set the colour and size right before creating kit labels,
// and the values stay until the next change.
class zoxUiGlobalData {
public:
    // Built on the first call: the kit font, size 30, black, ".wav"; also applies the saved
    // effects switch "enableMusicEff" to the engine's effects volume.
    static zoxUiGlobalData* getInstance();

    std::string m_fontName;
    float m_fontSize = 30.f;
    engine::Color3B m_fontColor{0, 0, 0};
    // Native size of a bitmap font: a bitmap-font label is scaled by m_fontSize / m_fntBaseSize.
    float m_fntBaseSize = 30.f;
    // Appended by the kit's sound functions to a name without ".".
    std::string m_soundSuffix = ".wav";

private:
    zoxUiGlobalData();
};
