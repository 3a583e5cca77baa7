/*
 * Loads the slab picture as a nine-slice, stretches it to the requested size and tints it.
 */
#include "LittleGames/Pyramid/PlatformSp.h"

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace {

const engine::Rect kTextureRect(0, 0, 20, 20);
// Leaves a border of 1 around the stretched centre, as 1 + 18 + 1 makes the 20 of the texture
// rectangle.
const engine::Rect kCapInsets(1, 1, 18, 18);

}  // namespace

PlatformSp* PlatformSp::create(const engine::Size& size, const engine::Color4B& color) {
    return engine::createBy<PlatformSp>([&](PlatformSp* slab) { return slab->init(size, color); });
}

bool PlatformSp::init(const engine::Size& size, const engine::Color4B& color) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(kImage);
    if (!texture) {
        engine::logAt(engine::LogLevel::Error, logtag::kMiniGames, "PlatformSp: cannot load %s", kImage);
        return false;
    }
    if (!initWithTexture(texture, kTextureRect, kCapInsets)) return false;
    setContentSize(size);
    // The tint carries no alpha, so alpha goes in as opacity. The full colour is kept so that a
    // cut-off piece can be made to match.
    setColor(engine::Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    color4B = color;
    return true;
}
