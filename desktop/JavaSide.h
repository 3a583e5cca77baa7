#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlInput.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {
class FluidSynthOutput;
class Label;
class LayerColor;
class Node;
}  // namespace engine

namespace desktop {

// The Java side of the phone, played on the desktop: every static method the game calls is
// registered with the engine's Java bridge. Ads "play" behind an overlay drawn over the scene;
// their outcome, like every other report, goes back through the exported entry points the real
// Java side calls, from `update` on the game thread. Analytics go to "analytics.log" and the
// other calls (store, rating, share, mail, web, vibration...) to "java_side.log" in the
// writable folder. Notes and MIDI sound through FluidSynth when `withSound` and a device exist.
class JavaSide {
public:
    // How long the stand-ins take (seconds).
    static constexpr float kVideoLoadTime = 1.f;
    static constexpr float kVideoLength = 4.f;
    static constexpr float kInterstitialLoadTime = 0.5f;
    static constexpr float kInterstitialLength = 3.f;
    static constexpr float kBannerLoadTime = 0.5f;
    static constexpr float kNotePreloadTime = 0.3f;
    static constexpr float kBannerHeight = 100.f;  // design points

    JavaSide(const std::string& writableDir, bool withSound);
    ~JavaSide();
    JavaSide(const JavaSide&) = delete;
    JavaSide& operator=(const JavaSide&) = delete;

    // Registers every method with engine::JavaBridge; with sound, opens the synthesiser.
    void install();
    // Advances ads, banners, preloads and note releases; call once a frame on the game thread.
    void update(float dt);
    // Drawn above the scene (design space).
    engine::Node* overlay() const;
    // A touch while an ad covers the screen is the ad's: true keeps it from the game.
    bool interceptTouch(engine::SdlInput::Phase phase, int id, const engine::Vec2& point);
    // Lets go of the synthesiser (before SDL goes down).
    void shutdown();

    // ---- state, for tests ----
    bool isVideoShowing() const { return video_.showing; }
    bool isInterstitialShowing() const { return interstitial_.showing; }
    bool isBannerShown() const;
    bool isBannerAtTop() const { return bannerTop_; }
    bool isSynthesiserOpen() const { return synth_ != nullptr; }
    // The skip / close button of the ad on screen, in design space.
    engine::Rect closeButtonRect() const;

private:
    struct Ad {
        bool loaded = false;
        bool showing = false;
        float loadIn = -1.f;  // seconds until loaded, < 0 when not loading
        float shownFor = 0.f;
        bool clicked = false;
    };
    struct HeldNote {
        int channel, key;
        float left;
    };

    void registerGeneral();
    void registerAds();
    void registerAnalytics();
    void registerServices();
    void registerSound();
    void note(const std::string& line);
    void analytics(const std::string& line);
    void startVideo();
    void endVideo(bool viewed);
    void startInterstitial();
    void endInterstitial(bool clicked);
    void refreshOverlay();
    void playSample(const std::string& path);
    void copyToPhotos(const std::string& path, const std::string& name, bool& ok);

    std::string writableDir_;
    bool withSound_;
    int analyticsLog_ = -1;  // file descriptors, opened without following a link
    int callLog_ = -1;
    std::unique_ptr<engine::FluidSynthOutput> synth_;
    bool synthTried_ = false;
    std::vector<HeldNote> held_;

    Ad video_;
    Ad interstitial_;
    float bannerLoadIn_ = -1.f;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    bool bannerTop_ = false;
    bool halfBannerVisible_ = false;
    bool nativeBannerVisible_ = false;
    int nativeGravity_ = 0;
    float notePreloadIn_ = -1.f;
    bool touchOnAd_ = false;

    engine::RefPtr<engine::Node> overlay_;
    engine::LayerColor* bannerStrip_ = nullptr;
    engine::LayerColor* nativeStrip_ = nullptr;
    engine::LayerColor* adScreen_ = nullptr;
    engine::LayerColor* adProgress_ = nullptr;
    engine::LayerColor* adClose_ = nullptr;
    engine::Label* adTitle_ = nullptr;

    engine::FluidSynthOutput* synth();
};

}  // namespace desktop
