#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/DrawNode.h"

namespace engine {
class Sprite;
}  // namespace engine

// A colour layer that can carry a full-screen picture; transparent by default.
class BackgroundLayer : public engine::LayerColor {
public:
    static BackgroundLayer* create();

    bool init() override;

    void setColor4B(const engine::Color4B& color);
    void setBgSprite(const std::string& frameOrFile);
    void setBgSprite(engine::Sprite* sprite);
    engine::Sprite* getBgSprite() const { return bgSprite_; }
    void setBgSpriteScale(float scale);
    void addSwallowTouches();
    void removeSwallowTouches();

private:
    engine::Sprite* bgSprite_ = nullptr;  // owned by the node tree
};

// The base of Orbits' layers: two invisible colour layers behind the content.
class BasicLayer : public engine::Layer {
public:
    ~BasicLayer() override;

    bool init() override;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    virtual BackgroundLayer* getBackgroundLayer() const { return backgroundLayer_; }
    virtual void setBackgroundLayer(BackgroundLayer* layer) { backgroundLayer_ = layer; }
    virtual BackgroundLayer* getResolutionLayer() const { return resolutionLayer_; }
    virtual void setResolutionLayer(BackgroundLayer* layer) { resolutionLayer_ = layer; }

private:
    BackgroundLayer* backgroundLayer_ = nullptr;  // owned by the node tree
    BackgroundLayer* resolutionLayer_ = nullptr;  // owned by the node tree
};

// A draw node with soft-edged bands and discs. Band angles run clockwise from +y.
class MyDrawNode : public engine::DrawNode {
public:
    static MyDrawNode* create();

    // A band fading out towards its outer edge.
    void drawOutSolidSector(const engine::Vec2& centre, const engine::Vec2& direction, float inner,
                            float outer, float sweep, unsigned int segments, const engine::Color4F& color);
    // The same band fading out towards its inner edge.
    void drawInSolidSector(const engine::Vec2& centre, const engine::Vec2& direction, float inner,
                           float outer, float sweep, unsigned int segments, const engine::Color4F& color);
    // Opaque in the middle, soft at both edges.
    void drawSolidSector(const engine::Vec2& centre, const engine::Vec2& direction, float inner, float outer,
                         float sweep, unsigned int segments, const engine::Color4F& color);
    void drawOldSolidSector(const engine::Vec2& centre, const engine::Vec2& direction, float inner,
                            float outer, float sweep, unsigned int segments, const engine::Color4F& color);
    // A disc with a soft rim (above 5 points); the engine's plain disc keeps its own name.
    void drawSolidCircleSoft(const engine::Vec2& centre, float radius, float angle, unsigned int segments,
                             const engine::Color4F& color);
    using engine::DrawNode::drawTriangle;
    // One triangle with a colour per vertex.
    void drawTriangle(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                      const engine::Color4F& colorA, const engine::Color4F& colorB,
                      const engine::Color4F& colorC);

private:
    void band(const engine::Vec2& centre, const engine::Vec2& direction, float inner, float outer,
              float sweep, unsigned int segments, const engine::Color4F& innerColor,
              const engine::Color4F& outerColor);
};
