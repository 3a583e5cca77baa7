/*
 * Builds a small playable scene and the hooks that bring it to the screen. The launch hook sets
 * asset decoding and the design size before it calls createDemoScene, which loads images and lays
 * its nodes out from the window size. Once the scene runs, scheduled callbacks move the tiles and
 * turn the stripes, while a touch listener on the tiles' parent swaps a tile's frame and sends its
 * note through JavaBridge. A tile's tag holds its column, and the column selects the note.
 */
#include "DemoScene.h"

#include <array>
#include <string>

#include "AssetDecode.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"

namespace desktop {

namespace {

// Four columns of 180 points fill the design width of 720. Five rows of 320 make 1600, one row
// more than the design height of 1280, so one tile can leave at the bottom while the others still
// cover the screen.
constexpr int kColumns = 4;
constexpr int kRows = 5;
constexpr float kTileW = 180.f;
constexpr float kTileH = 320.f;
constexpr float kSpeed = 240.f;  // points a second
// C major from middle C, one note a column.
constexpr std::array<int, kColumns> kColumnKeys = {60, 64, 67, 72};
// A ball dropped onto a short ground on the right, where it bounces and comes to rest.
constexpr float kBallRadius = 30.f;
// The ball's centre starts at 900, so its lower edge is 870 - 420 = 450 points above the ground
// and falls for about 0.7 seconds at this gravity.
constexpr float kBallDropHeight = 900.f;
constexpr float kGroundTop = 420.f;
constexpr float kGroundHeight = 24.f;
constexpr float kGroundWidth = 220.f;
constexpr float kPlayX = 590.f;
constexpr float kGravity = -1800.f;

// The descriptor (III)V goes with exactly three int32_t values, which is why a note-off passes a
// velocity too.
void midi(const char* name, int channel, int key, int velocity) {
    engine::JavaBridge::getInstance().callStatic("org/appshell/cpp/MidiDriveLibrary", name, "(III)V",
                                                 {int32_t(channel), int32_t(key), int32_t(velocity)});
}

// The scene must have been created with physics, because gravity is set on its physics world.
void addBouncingBall(engine::Scene* scene) {
    using namespace engine;
    scene->getPhysicsWorld()->setGravity(Vec2(0.f, kGravity));
    DrawNode* ground = DrawNode::create();
    ground->setName("demo_ground");
    ground->drawSolidRect(Vec2(-kGroundWidth / 2.f, -kGroundHeight / 2.f),
                          Vec2(kGroundWidth / 2.f, kGroundHeight / 2.f), Color4F(0.3f, 0.85f, 0.8f, 1.f));
    // The rectangle is drawn around the node's origin, so the node goes half a height below the
    // wanted top: 420 - 12 = 408 puts the upper edge at 420.
    ground->setPosition(kPlayX, kGroundTop - kGroundHeight / 2.f);
    ground->setPhysicsBody(PhysicsBody::createEdgeBox(Size(kGroundWidth, kGroundHeight), {}, 2.f));
    scene->addChild(ground, 3);

    DrawNode* ball = DrawNode::create();
    ball->setName("demo_ball");
    ball->drawSolidCircle(Vec2(), kBallRadius, 0.f, 40, Color4F(1.f, 0.45f, 0.1f, 1.f));
    ball->setPosition(kPlayX, kBallDropHeight);
    ball->setPhysicsBody(PhysicsBody::createCircle(kBallRadius));
    scene->addChild(ball, 3);
}

}  // namespace

engine::Scene* createDemoScene() {
    using namespace engine;
    Scene* scene = Scene::createWithPhysics();
    if (!scene) return nullptr;
    const Size win = Director::getInstance()->getWinSize();
    scene->addChild(LayerColor::create(Color4B(16, 16, 24, 255)), -2);

    if (Sprite* bg = Sprite::create("loading_bg.jpg")) {
        const Size s = bg->getContentSize();
        // The larger of the two ratios makes the picture cover the window and overhang on one
        // axis: a 1000x1000 picture in 720x1280 gets max(0.72, 1.28) = 1.28. An empty size would
        // divide by zero.
        if (s.width > 0.f && s.height > 0.f)
            bg->setScale(std::max(win.width / s.width, win.height / s.height));
        bg->setPosition(win.width / 2.f, win.height / 2.f);
        scene->addChild(bg, -1);
    }

    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // The sheets must be in the cache before the tiles and crowns below ask for their frames by
    // name.
    frames.addSpriteFramesWithFile("img/block.plist");
    frames.addSpriteFramesWithFile("img/game.plist");

    Node* field = Node::create();
    scene->addChild(field);
    for (int row = 0; row < kRows; ++row) {
        // Rows 0 to 4 give columns 1, 0, 3, 2, 1.
        const int column = (row * 3 + 1) % kColumns;  // one black tile a row, in a loose zigzag
        Sprite* tile = Sprite::createWithSpriteFrameName("block_black.png");
        // Without the frame the field just stays empty, and the rest of the scene is still built.
        if (!tile) break;
        tile->setScale(kTileW / tile->getContentSize().width, kTileH / tile->getContentSize().height);
        // With the anchor in the lower left corner, a position is the corner of a grid cell, which
        // the wrap in "scroll" relies on.
        tile->setAnchorPoint(Vec2(0.f, 0.f));
        tile->setPosition(column * kTileW, row * kTileH);
        tile->setTag(column);
        field->addChild(tile);
    }
    for (int i = 0; i < 3; ++i) {
        if (Sprite* crown = Sprite::createWithSpriteFrameName("crown_l.png")) {
            crown->setPosition(win.width / 2.f + (i - 1) * 90.f, win.height - 80.f);
            scene->addChild(crown, 1);
        }
    }

    if (Label* title = Label::createWithTTF("Brisvale on the desktop", "fonts/arial.ttf", 44.f)) {
        title->setPosition(win.width / 2.f, 170.f);
        scene->addChild(title, 2);
    }
    // A round window onto a turning stripe pattern (a clipping node over drawn shapes).
    DrawNode* disc = DrawNode::create();
    disc->drawSolidCircle(Vec2(), 70.f, 0.f, 48, Color4F(1.f, 1.f, 1.f, 1.f));
    ClippingNode* window = ClippingNode::create(disc);
    window->setPosition(win.width / 2.f, 290.f);
    DrawNode* stripes = DrawNode::create();
    // The stripes reach from -170 to 170 across and from -100 to 100 upwards, so the round window
    // of radius 70 stays filled at every angle.
    for (int i = -4; i <= 4; ++i)
        stripes->drawSolidRect(Vec2(i * 40.f - 10.f, -100.f), Vec2(i * 40.f + 10.f, 100.f),
                               Color4F(1.f, 0.8f, 0.2f, 1.f));
    window->addChild(stripes);
    // The callback is scheduled on the node it captures. At 60 degrees a second a full turn takes
    // six seconds.
    stripes->schedule([stripes](float dt) { stripes->setRotation(stripes->getRotation() + 60.f * dt); },
                      "turn");
    scene->addChild(window, 2);

    if (ParticleSystem* sparkle = ParticleSystem::create("particle/home_bg_1.plist")) {
        sparkle->setPosition(win.width / 2.f, win.height / 2.f);
        scene->addChild(sparkle, 1);
    }

    // Lines between the columns.
    for (int c = 1; c < kColumns; ++c) {
        // The line is two points wide and starts one point early, so it straddles the column edge:
        // 179 to 181 for the first.
        LayerColor* line = LayerColor::create(Color4B(255, 255, 255, 90), 2.f, win.height);
        line->setPosition(c * kTileW - 1.f, 0.f);
        scene->addChild(line);
    }

    field->schedule(
        [field](float dt) {
            for (size_t i = 0; i < field->getChildrenCount(); ++i) {
                Node* tile = field->getChildren().at(i);
                float y = tile->getPositionY() - kSpeed * dt;
                // A tile wholly below the screen moves up by the height of all five rows and looks
                // unpressed again. Adding the full 1600 instead of setting a fixed height keeps
                // the overshoot, so the rows stay evenly spaced: -322 becomes 1278.
                if (y <= -kTileH) {
                    y += kRows * kTileH;
                    static_cast<Sprite*>(tile)->setSpriteFrame("block_black.png");
                }
                tile->setPositionY(y);
            }
        },
        "scroll");

    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch for the first tile hit; false leaves it to other listeners.
    // The cast holds because the field has only the sprites added above as children.
    listener->onTouchBegan = [field](Touch* touch, Event*) {
        for (size_t i = 0; i < field->getChildrenCount(); ++i) {
            auto* tile = static_cast<Sprite*>(field->getChildren().at(i));
            if (!tile->hitTest(touch->getLocation())) continue;
            tile->setSpriteFrame("block_black_pressed.png");
            const int key = kColumnKeys[size_t(tile->getTag()) % kColumnKeys.size()];
            midi("sendNoteOn", 0, key, 100);
            // The note-off follows 0.6 seconds later however long the finger stays down. The key
            // is captured by value, as this function has returned by then.
            tile->scheduleOnce([key](float) { midi("sendNoteOff", 0, key, 0); }, 0.6f,
                               "note" + std::to_string(key));
            return true;
        }
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, field);
    addBouncingBall(scene);
    return scene;
}

AppHooks demoApplication() {
    using namespace engine;
    AppHooks hooks;
    // The decode function and the keys have to be set before the scene loads its first png or jpg.
    // A false result tells the caller that no scene was put up.
    hooks.launch = [] {
        FileUtils& files = FileUtils::getInstance();
        files.setDataDecodeFun(zox_DataDecodeFun);
        files.setEnableDataCrypto("png", zox_AssetKey());
        files.setEnableDataCrypto("jpg", zox_AssetKey());
        Director* director = Director::getInstance();
        // Set before the scene is built, since the layout reads the window size and the tile
        // constants assume 720x1280.
        director->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::ShowAll);
        Scene* scene = createDemoScene();
        if (!scene) return false;
        director->replaceScene(scene);
        return true;
    };
    // The two hooks mirror each other: frame loop, then the "pause" or "resume" notification, then
    // the music.
    hooks.didEnterBackground = [] {
        Director::getInstance()->stopAnimation();
        NotificationCenter::getInstance().postNotification("pause");
        AudioEngine::getInstance().pauseBackgroundMusic();
    };
    hooks.willEnterForeground = [] {
        Director::getInstance()->startAnimation();
        NotificationCenter::getInstance().postNotification("resume");
        AudioEngine::getInstance().resumeBackgroundMusic();
    };
    return hooks;
}

}  // namespace desktop
