/*
 * Works out a design resolution with the frame's aspect ratio and keeps it, with its scales, in a
 * single instance. The first getInstance() call computes the values from the director's view, and
 * adpativeScreen() hands the resolution to the director. Changing the design device size later
 * leaves computed values as they are until initData() runs again.
 */
#include "GameConfig.h"

#include "CSingleton.h"
#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"

namespace {

engine::Size designDeviceSize{720.f, 1280.f};

}  // namespace

void GameConfig::setDesignDeviceSize(const engine::Size& size) {
    designDeviceSize = size;
}

const engine::Size& GameConfig::getDesignDeviceSize() {
    return designDeviceSize;
}

GameConfig* GameConfig::getInstance() {
    static GameConfig* instance = nullptr;
    if (!instance) {
        engine::ResetRegistry::add("GameConfig", [] { destroySingleton(instance); });
        instance = new GameConfig();
        instance->initData();
    }
    return instance;
}

void GameConfig::adpativeScreen() {
    const engine::Size& size = getInstance()->getDesignResolutionSize();
    engine::Director::getInstance()->setDesignResolutionSize(size.width, size.height,
                                                             engine::ResolutionPolicy::ShowAll);
}

void GameConfig::initData() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    initData(view ? view->getFrameSize() : designDeviceSize);
}

void GameConfig::initData(const engine::Size& frameSize) {
    const float w = designDeviceSize.width, h = designDeviceSize.height;
    // Both are divisors below; returning here leaves the earlier values in place.
    if (w <= 0.f || h <= 0.f) {
        engine::logAt(engine::LogLevel::Warning, logtag::kFrame,
                      "screen adaptation: design device size %gx%g unusable", w, h);
        return;
    }
    float width = frameSize.width, height = frameSize.height;
    if (width <= 0.f || height <= 0.f) {
        // No usable frame yet: lay out at the design device size.
        engine::logAt(engine::LogLevel::Warning, logtag::kFrame,
                      "screen adaptation: frame %gx%g unusable; using the design size", width, height);
        width = w;
        height = h;
    }
    // Tall frame: 1080 x 2400 gives 2400 * 720 / 1080 = 1600, so the design is 720 x 1600 and the
    // background scale 1.25.
    const float tallHeight = height * w / width;
    designHScale_ = bgScale_ = tallHeight / h;
    designWScale_ = 1.f;
    engine::Size design{w, tallHeight};
    // Wide frame: 1536 x 2048 gives 1536 * 1280 / 2048 = 960, so the design is 960 x 1280 and the
    // background scale about 1.33; the height scale stays at 0.75.
    if (width / w > height / h) {
        const float wideWidth = width * h / height;
        design = engine::Size{wideWidth, h};
        designWScale_ = bgScale_ = wideWidth / w;
    }
    setDesignResolutionSize(design);
}

float GameConfig::getDesignScale() const {
    // A tall frame has the same value in both scales, so this gives 1; the 1536 x 2048 frame gives
    // 0.75.
    return designHScale_ != bgScale_ ? designHScale_ : designWScale_;
}
