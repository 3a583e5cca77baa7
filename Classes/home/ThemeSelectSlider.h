#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "song/ThemeManager.h"

// The horizontal strip of theme icons, window-wide, in the theme picker and in the song game
// before the run starts. A tap on an icon marks it and tells the owner, who applies the theme. A
// locked theme carries a video badge: a watched video unlocks it until the app exits. While a
// video is under way the strip ignores taps; when it leaves the stage it drops the video
// callbacks, so an outcome that arrives later reaches no one.
class ThemeSelectSlider : public engine::Node {
public:
    using ThemeCallback = std::function<void(THEME_TYPE type)>;

    static constexpr const char* kBackgroundFrame = "color/select_bg.png";
    static constexpr const char* kMarkerFrame = "color/select_status.png";
    static constexpr const char* kBadgeImage = "icon_ad.png";
    static constexpr const char* kBadgeName = "icon_ad";

    ThemeSelectSlider() = default;
    ~ThemeSelectSlider() override;
    ENGINE_CREATE_FUNC(ThemeSelectSlider)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // "color/icon_<name>.png" with the theme's name; "black" for a type outside 1..15.
    static std::string iconFrameName(THEME_TYPE type);

    void setOnThemeSliderCallback(const ThemeCallback& callback) { onThemeSlider = callback; }
    void setBgVisible(bool visible);
    // A tapped icon (the sender).
    void onColorClicked(engine::Ref* sender);
    // Completes a video unlock; the reward callback's step.
    void onDelayViewed(float dt);

    bool isWaitingVideo() const { return waitingVideo; }
    float getStripWidth() const { return stripWidth; }
    engine::Sprite* getBackground() const { return background; }
    engine::Sprite* getMarker() const { return marker; }
    engine::ScrollView* getScrollView() const { return scrollView; }
    // The icon of a theme type, null when the strip has none.
    engine::Node* getIcon(THEME_TYPE type) const;

private:
    void initView();
    void sendEvent(const std::string& name) const;

    engine::Sprite* background = nullptr;
    engine::RefPtr<engine::Node> pendingBadge;
    bool waitingVideo = false;
    engine::ScrollView* scrollView = nullptr;
    engine::Node* container = nullptr;
    float stripWidth = 0.f;
    engine::Sprite* marker = nullptr;
    ThemeCallback onThemeSlider;
};
