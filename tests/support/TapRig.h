#pragma once

// A tap through the desktop program's path, placed in the written stream: a mouse press goes
// through SdlInput at the start of a frame, the scene's touch listener plays a note (a packaged
// note sound as an SDL_mixer effect, or a piano note from the FluidSynth note player mixed into
// SDL_mixer's stream), and the frame then does a phone-sized frame of busy work. The mixer must be
// open on the disk driver with a DiskStream attached; the director needs a view and no scene.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DiskStream.h"
#include "JavaSide.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"
#include "song/MIDIDriver.h"
#include "song/SongManager.h"

namespace test_support {

enum class NotePath { Effect, Synth };

inline const char* describe(NotePath path) {
    return path == NotePath::Effect ? "effect (packaged note sound)" : "synth (FluidSynth note)";
}

// Where one tap landed, in frames of the stream.
struct Tap {
    int64_t frameStart = 0;  // DiskStream::frames() as the frame began
    int64_t handedOver = 0;  // ... once the touch had played the note
    int64_t busyEnd = 0;     // ... when the busy frames were over
    // Wall time into the buffer that was sounding as the frame began (0 = just mixed).
    double phaseFrames = 0.0;
    bool played = false;
};

class TapRig {
public:
    static constexpr const char* kEffectNote = "chicken/1c1.mp3";
    static constexpr const char* kSynthNote = "c1";
    static constexpr int kSynthChannel = 15;  // the desktop note player's channel

    TapRig(DiskStream& stream, NotePath path, const std::string& writableDir) : stream_(stream), path_(path) {
        if (path_ == NotePath::Synth) {
            javaSide_ = std::make_unique<desktop::JavaSide>(writableDir, true);
            javaSide_->install();
        }
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = engine::Scene::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            playNote();
            if (current_) {
                current_->handedOver = stream_.frames();
                current_->played = true;
            }
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        director->getScheduler()->schedule([this](float) { busyWork(); }, this, 0.f, false, "tap rig busy");
        director->setInputPoller([this] {
            while (!events_.empty()) {
                input_.handleEvent(events_.front());
                events_.pop_front();
            }
        });
        director->runWithScene(scene);
        frame();
    }
    ~TapRig() { shutdown(); }

    // The synthesiser lets go of the mixer (before it closes).
    void shutdown() {
        if (javaSide_) javaSide_->shutdown();
        javaSide_.reset();
        engine::Director* director = engine::Director::getInstance();
        director->setInputPoller(nullptr);
        director->getScheduler()->unschedule("tap rig busy", this);
    }

    // One frame of the game loop.
    void frame() {
        engine::Director::getInstance()->mainLoop(kFrame);
        if (javaSide_) javaSide_->update(kFrame);
    }

    // A frame whose touch plays the note, then `busyFrames - 1` more, each doing `busyMillis` of
    // work. With `syncToMix` the frame starts just after a buffer is mixed (the worst moment:
    // the note waits for the next one).
    Tap tap(int busyFrames, double busyMillis, bool syncToMix) {
        Tap t;
        if (syncToMix) stream_.waitForNextBuffer();
        t.frameStart = stream_.frames();
        const int64_t mixedAt = stream_.lastMixTime();
        t.phaseFrames = double(DiskStream::now() - mixedAt) * 1e-9 * stream_.rate();
        current_ = &t;
        busyMillis_ = busyMillis;
        busyFramesLeft_ = busyFrames;
        events_.push_back(mouse(SDL_MOUSEBUTTONDOWN));
        frame();
        current_ = nullptr;
        events_.push_back(mouse(SDL_MOUSEBUTTONUP));
        while (busyFramesLeft_ > 0) frame();
        t.busyEnd = stream_.frames();
        return t;
    }

    // Silences the note and lets the silence reach the stream: an effect stops at once; the
    // synthesiser's voices do too, but its reverb takes most of a second to fall below -60 dBFS.
    void silence() {
        if (path_ == NotePath::Effect) {
            engine::AudioEngine::getInstance().stopAllEffects();
            stream_.waitUntil(stream_.frames() + 4 * std::max(stream_.bufferFrames(), 64));
            return;
        }
        // All sound off on the note player's channel.
        engine::JavaBridge::getInstance().callStatic(MIDIDriver::kClassPath, "sendControlChange", "(III)V",
                                                     {int32_t(kSynthChannel), int32_t(120), int32_t(0)});
        runFor(stream_.rate() * 7 / 10);
    }

    // Lets the stream run on for `frames` frames while the game loop keeps its frame rate.
    void runFor(int64_t frames) {
        const int64_t until = stream_.frames() + frames;
        while (stream_.frames() < until) {
            const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
            frame();
            std::this_thread::sleep_until(next);
        }
    }

private:
    static constexpr float kFrame = 1.f / 60.f;

    void playNote() {
        if (path_ == NotePath::Effect)
            engine::AudioEngine::getInstance().playEffect(kEffectNote);
        else
            SongManager::getInstance()->playOneNote(kSynthNote);
    }

    void busyWork() {
        if (busyFramesLeft_ <= 0) return;
        --busyFramesLeft_;
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::microseconds(int64_t(busyMillis_ * 1000.0));
        volatile uint64_t sink = 0;
        while (std::chrono::steady_clock::now() < until) sink = sink + 1;
    }

    static SDL_Event mouse(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 360;
        e.button.y = 640;
        return e;
    }

    DiskStream& stream_;
    NotePath path_;
    std::unique_ptr<desktop::JavaSide> javaSide_;
    engine::SdlInput input_;
    std::deque<SDL_Event> events_;
    Tap* current_ = nullptr;
    double busyMillis_ = 0.0;
    int busyFramesLeft_ = 0;
};

// A tap as the written stream shows it.
struct TapInStream {
    int64_t onset = -1;       // the note's first frame at or above kOnsetLevel
    int64_t worstCase = -1;   // frames to the onset for a frame just after a mix (the note waits a buffer)
    double withPhase = -1;    // frames to the onset from where the sounding buffer had got to
    float quietBefore = 0.f;  // the loudest frame in the two buffers before the sounding one
    int64_t longestGap = 0;   // the longest quiet run from the onset until the busy frames were over
};

// -60 dBFS: above the floor of a stream that carries only the note, below any note's attack.
constexpr float kOnsetLevel = 0.001f;
// A run this long below -80 dBFS inside a sounding note is a hole in the stream.
constexpr float kGapLevel = 0.0001f;

inline TapInStream findInStream(const std::vector<float>& stream, const Tap& t, int bufferFrames) {
    TapInStream r;
    const int64_t b = bufferFrames;
    // The disk driver writes a buffer as soon as it is mixed and then waits a buffer's time: the
    // buffer before frameStart is the one sounding while the frame runs.
    const int64_t sounding = t.frameStart - b;
    r.quietBefore = loudestIn(stream, sounding - 2 * b, sounding);
    r.onset = firstFrameAtLeast(stream, sounding, kOnsetLevel);
    if (r.onset < 0) return r;
    r.withPhase = double(r.onset - sounding) - std::min(t.phaseFrames, double(b));
    // A note that still caught the buffer being mixed as the frame began (a synthesiser note can)
    // would, a moment earlier in the buffer, have waited for the next one.
    r.worstCase = r.onset - sounding + (r.onset < t.frameStart ? b : 0);
    r.longestGap = longestRunBelow(stream, r.onset, t.busyEnd + b, kGapLevel);
    return r;
}

}  // namespace test_support
