// SDL events as the engine sees them: touches in design space, key codes, focus changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/SdlInput.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Feeds hand-built SDL events to SdlInput and checks what comes out at the engine's listeners. The
// fixture attaches a touch and a keyboard listener to a running scene, and both append to lists in
// order of arrival. A test sends events through handleEvent and compares those lists, so an event
// that must be ignored shows up as a missing entry.
struct Seen {
    std::string what;
    int id;
    Vec2 at;
};

class InputTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = runScene();
        auto* touches = EventListenerTouchAllAtOnce::create();
        // Makes a handler labelled with `what`. It adds one entry per touch, so an event carrying
        // two touches gives two entries.
        auto record = [this](const char* what) {
            return [this, what](const std::vector<Touch*>& list, Event*) {
                for (Touch* t : list) seen_.push_back({what, t->getId(), t->getLocation()});
            };
        };
        touches->onTouchesBegan = record("began");
        touches->onTouchesMoved = record("moved");
        touches->onTouchesEnded = record("ended");
        touches->onTouchesCancelled = record("cancelled");
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, Event*) { keys_.push_back(int(code)); };
        // Releases are stored negated, so one list holds both kinds in order: pressing and
        // releasing code 6 gives 6, -6.
        keys->onKeyReleased = [this](KeyCode code, Event*) { keys_.push_back(-int(code)); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    }

    // SDL_TOUCH_MOUSEID as `which` marks the mouse events SDL makes out of touches; the default 0
    // stands for a real mouse.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member that belongs to the type has to be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    SdlInput input_;
    std::vector<Seen> seen_;
    std::vector<int> keys_;
};

TEST_F(InputTest, MouseIsOneTouchInDesignSpaceAndTouchCopiesAreDropped) {
    // The fixture's frame is the 720x1280 design itself: pixel y runs down, design y up.
    input_.handleEvent(mouse(SDL_MOUSEMOTION, 5, 5));  // no button down: nothing
    input_.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    input_.handleEvent(mouse(SDL_MOUSEMOTION, 110, 220));
    input_.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID));
    input_.handleEvent(mouse(SDL_MOUSEBUTTONUP, 120, 240));
    // Five events leave three entries: the idle motion and the press copied from a touch add
    // nothing.
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].what, "began");
    EXPECT_FLOAT_EQ(seen_[0].at.x, 100.f);
    // 1280 - 200 = 1080; the release at pixel 240 likewise ends at 1040.
    EXPECT_FLOAT_EQ(seen_[0].at.y, 1080.f);
    EXPECT_EQ(seen_[1].what, "moved");
    EXPECT_EQ(seen_[2].what, "ended");
    EXPECT_FLOAT_EQ(seen_[2].at.y, 1040.f);
}

TEST_F(InputTest, FingersAreSeparateTouchesAndIdsAreReused) {
    input_.handleEvent(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    input_.handleEvent(finger(SDL_FINGERDOWN, 99, 0.75f, 0.5f));
    input_.handleEvent(finger(SDL_FINGERDOWN, 99, 0.75f, 0.5f));  // already down
    input_.handleEvent(finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
    input_.handleEvent(finger(SDL_FINGERMOTION, 12, 0.1f, 0.1f));  // never down
    input_.handleEvent(finger(SDL_FINGERDOWN, 13, 0.5f, 0.f));
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_NE(seen_[0].id, seen_[1].id);
    // 0.25 * 720 = 180, and 0.75 * 720 = 540 for the second finger.
    EXPECT_FLOAT_EQ(seen_[0].at.x, 180.f);
    EXPECT_FLOAT_EQ(seen_[1].at.x, 540.f);
    EXPECT_EQ(seen_[2].what, "ended");
    EXPECT_EQ(seen_[2].id, seen_[0].id);
    EXPECT_EQ(seen_[3].id, seen_[0].id) << "a free id is taken again";
    // The finger's y of 0 is the top edge, which is 1280 in design space.
    EXPECT_FLOAT_EQ(seen_[3].at.y, 1280.f);
    // Fingers 99 and 13 are still down; 77 was lifted and 12 was not pressed.
    EXPECT_EQ(Director::getInstance()->getTouchInput()->getActiveCount(), 2u);
}

TEST_F(InputTest, KeysBecomeTheGamesCodes) {
    const struct {
        SDL_Keycode sym;
        int code;
    } cases[] = {{SDLK_ESCAPE, 6}, {SDLK_BACKSPACE, 6}, {SDLK_AC_BACK, 6}, {SDLK_F1, 18},
                 {SDLK_MENU, 18},  {SDLK_a, 124},       {SDLK_z, 149},     {SDLK_F2, 0}};
    // Several keys may share a code, as the three that give 6 do. A key without a mapping gives 0.
    for (const auto& c : cases) EXPECT_EQ(int(SdlInput::keyCodeFor(c.sym)), c.code) << c.sym;

    input_.handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input_.handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE, 1));  // auto-repeat
    input_.handleEvent(key(SDL_KEYUP, SDLK_ESCAPE));
    input_.handleEvent(key(SDL_KEYUP, SDLK_F2));
    // Neither the auto-repeat nor the release of the unmapped F2 reaches the listener.
    EXPECT_EQ(keys_, (std::vector<int>{6, -6}));
}

TEST_F(InputTest, FocusChangesCallTheApplicationOnceAndCancelHeldTouches) {
    int background = 0, foreground = 0;
    SdlInput::Hooks hooks;
    hooks.didEnterBackground = [&] { ++background; };
    hooks.willEnterForeground = [&] { ++foreground; };
    input_.setHooks(hooks);

    // SdlInput starts out as being in front, so this gain must not call willEnterForeground; the
    // final count of 1 covers it.
    input_.handleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));  // already in front
    input_.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    input_.handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Losing focus and being minimized are one move to the background, so the second event adds no
    // call. Coming back below works the same way.
    input_.handleEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(background, 1);
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[1].what, "cancelled");
    input_.handleEvent(mouse(SDL_MOUSEBUTTONUP, 10, 10));  // the cancelled press lifts: nothing
    EXPECT_EQ(seen_.size(), 2u);
    input_.handleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    input_.handleEvent(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(foreground, 1);
}

TEST_F(InputTest, AnInterceptingOverlayKeepsTouchesFromTheGame) {
    std::vector<SdlInput::Phase> taken;
    SdlInput::Hooks hooks;
    hooks.interceptTouch = [&](SdlInput::Phase phase, int, const Vec2& p) {
        taken.push_back(phase);
        // Returning true keeps the touch from the game: x = 500 is taken on press and release, x =
        // 100 goes through.
        return p.x > 360.f;
    };
    input_.setHooks(hooks);
    input_.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 500, 10));
    input_.handleEvent(mouse(SDL_MOUSEBUTTONUP, 500, 10));
    input_.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 10));
    // The hook is asked about each of the three events, including the one it lets pass.
    EXPECT_EQ(taken.size(), 3u);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_FLOAT_EQ(seen_[0].at.x, 100.f);
}

}  // namespace
}  // namespace engine
