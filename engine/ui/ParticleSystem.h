#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

namespace engine {

class PlistValue;

// Particles emitted from the node's origin and moved every frame: a rate per second up to a most
// alive at once, each with a life, direction, speed, gravity, size, spin and colour going from a
// start to an end value, every value with a variance drawn from the shared engine::Random. The
// emitter runs for its duration (-1: for ever); once it has stopped and its last particle is gone
// it can remove itself. Particle positions are in the node's space.
class ParticleSystem : public Node {
public:
    // The settings of a particle file (see Resources/README.md); angles in degrees, 0 = right,
    // 90 = up; colours 0..1.
    struct Config {
        std::string texture = "particle/dot.png";
        float duration = -1.f;
        int maxParticles = 50;
        float emissionRate = -1.f;  // -1: maxParticles / life
        float life = 1.f, lifeVariance = 0.f;
        float angle = 90.f, angleVariance = 0.f;
        float speed = 100.f, speedVariance = 0.f;
        Vec2 gravity;
        Vec2 sourceVariance;
        float startSize = 16.f, startSizeVariance = 0.f;
        float endSize = -1.f, endSizeVariance = 0.f;  // endSize -1: keep the start size
        Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
        Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
        float spin = 0.f, spinVariance = 0.f;  // degrees per second, clockwise
        bool additive = false;
    };

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color4F color;
        Color4F deltaColor;  // per second
        float size = 0.f;
        float deltaSize = 0.f;
        float rotation = 0.f;  // degrees, clockwise
        float deltaRotation = 0.f;
        float timeToLive = 0.f;
    };

    static constexpr float kForever = -1.f;

    // Null (logged) when the file cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const Config& config);
    // Missing or unreadable keys keep the defaults above; numbers are brought into range.
    static Config parseConfig(const PlistValue& root);

    bool initWithConfig(const Config& config);

    const Config& getConfig() const { return config_; }
    void setDuration(float duration) { config_.duration = duration; }
    float getDuration() const { return config_.duration; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    int getTotalParticles() const { return config_.maxParticles; }
    bool isBlendAdditive() const { return config_.additive; }

    void setTexture(Texture2D* texture);
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getTextureRect() const { return textureRect_; }

    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Emitting (the duration has not run out and it was not stopped).
    bool isActive() const { return active_; }
    void stopSystem();
    // Starts again from no particles.
    void resetSystem();

    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }

    void onEnter() override;
    void update(float dt) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;

private:
    void emit();

    Config config_;
    float emissionRate_ = 0.f;
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0.f;
    float elapsed_ = 0.f;
    bool active_ = true;
    bool autoRemove_ = false;
};

}  // namespace engine
