#pragma once

#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/services/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/ParticleSystem.h"

// The UI kit's free functions: sprites, frames, animations, layout, sounds and small helpers.
// Game thread only; created objects are autoreleased.

// ---- sprites and frames ----
// The cached frame of that name, else the frame of a sprite made from that file, else (empty
// name, missing file) the frame of a new empty sprite. Never null.
engine::SpriteFrame* zox_GetSpriteFrame(const std::string& name);
// A sprite of the cached frame, else of the file, named `name`; an empty unnamed sprite when
// neither exists. Never null. `track` counts the name in the texture tracker first.
engine::Sprite* zox_CreateSprite(const std::string& name, bool track = false);
// The frame of the kit's one empty sprite, kept for the process.
engine::SpriteFrame* zox_EmptySpriteFrame();
// Two copies of the image meeting at one edge, the second mirrored: side by side when
// `horizontal`, one above the other otherwise.
engine::Sprite* zox_CreateFlipSprite(const std::string& name, bool horizontal);

// A nine-slice sprite of the cached frame, else of the file (an empty one when neither exists),
// stretched to `size` when both sides are above 0.
engine::NineSliceSprite* zox_CreateScale9Sprite(const std::string& name, const engine::Size& size);

// ---- labels ----
// A label in the kit style (zoxUiGlobalData): its font and size, left and top aligned, in its
// colour at full opacity.
engine::Label* zox_CreateLabel(const std::string& text);

// ---- animations ----
// Frames "<name><i>.png" for i = first+1 .. first+count (missing ones left out), cached under
// "<name><first>"; a cached animation is returned as it is, whatever the other arguments.
engine::Animate* zox_CreateAni(const std::string& name, int first, int count, float delay, bool restore);
engine::Animate* zox_CreateAni(const std::string& name, int count, float delay, bool restore);
// Those frames in order (through zox_GetSpriteFrame), not cached.
engine::Animate* zox_CreateAni(const std::vector<std::string>& frameNames, float delay, bool restore);
// Loads the sheet, then frames "<name><i>.png" for i = first .. end-1 up to the first missing one;
// cached under `name`.
engine::Animate* zox_CreateAniFromPlist(const std::string& plist, const std::string& texture,
                                        const std::string& name, int first, int end, float delay);
engine::Animate* zox_CreateAniFromPlist(const std::string& plist, const std::string& texture,
                                        const std::string& name, float delay);

// ---- layout ----
// Half the parent's content size, or half the window with no parent.
void zox_ToNodeCenter(engine::Node* node, engine::Node* parent = nullptr);
void zox_ToNodeWidthCenter(engine::Node* node, engine::Node* parent = nullptr);
void zox_ToNodeHeightCenter(engine::Node* node, engine::Node* parent = nullptr);
// Scales the node so that its content fills the window.
void zox_ToWinSize(engine::Node* node);
// Degrees of the line from a to b, -90 to 90.
float zox_GetPointAngle(const engine::Vec2& a, const engine::Vec2& b);
// False for no node; else whether the node and all its ancestors are visible.
bool isVisibleInScene(const engine::Node* node);

// ---- sounds ----
// A name without "." gets the kit's sound suffix; played with pitch 1, pan 0, gain 1.
unsigned zox_PlayEffect(const std::string& name, bool loop = false, bool unused = false);
void zox_PlayBgMusic(const std::string& name, bool loop);
void zox_SetBgMusicValume(float volume);
void zox_SetEffectValume(float volume);
float zox_GetBgMusicValume();
float zox_GetEffectValume();

// ---- effects ----
// A white flash over the running scene, fading by `step` (1 to 127) a frame; `done` runs once
// it has faded.
void zox_DoFlash(int step, engine::CallFunc* done = nullptr);

// A screenshot of the node as a PNG in the writable folder (a dated name when `fileName` is
// empty), replacing the previous one; `done` runs once it is written. With `copyToAlbum` the file
// is also copied into the photo album, and with `tip` the outcome is shown in a message box.
void zox_SaveToFile(engine::Node* node, engine::CallFunc* done, const std::string& fileName, bool copyToAlbum,
                    bool tip);
// The same under `prefix` (a folder of the writable folder), with no action.
void zox_SaveToFile(engine::Node* node, const std::string& fileName, bool copyToAlbum, bool tip,
                    const std::string& prefix);
// A particle system from the file, added to the parent at z-order 10000; null without a parent.
engine::ParticleSystem* add_particle(const std::string& file, engine::Node* parent,
                                     const engine::Vec2& position, float scale);

// ---- small helpers ----
std::string toStr(int value);
// Device language simplified or traditional Chinese.
bool isChinese();
engine::LocalTime zox_GetTimeInfo();
void zox_SetFirstSearchPath(const std::string& path);
// Removes the frame of that name (with `isFrame`) and then the texture of that key.
void zox_RemoveTexture(const std::string& name, bool isFrame);
// The text without any occurrence of `c`.
std::string zox_RemoveChar(const std::string& text, char c);

// ---- texture tracker ----
// Keeps the most used textures: when the list is full, the least used one leaves the texture cache.
struct MySpriteTextureInfo {
    std::string name;
    int count = 0;
};
extern std::vector<MySpriteTextureInfo> _mySpriteVector;
extern int mCurPhoneMomoryMax;
void _pushToMySpriteVector(const std::string& name);
void _clearMySpriteVector();
bool _sortByCount(const MySpriteTextureInfo& a, const MySpriteTextureInfo& b);
void _quicksort(std::vector<MySpriteTextureInfo>& records);
// Memory in megabytes: up to 512 keeps 5 textures, up to 2048 keeps 10, more keeps 15.
void _setPhoneMomoryMax(int megabytes);
