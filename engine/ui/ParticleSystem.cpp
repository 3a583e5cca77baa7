/*
 * Reads emitter settings from a property list, then simulates and draws the particles as textured
 * squares. parseConfig turns the plist into a Config, and initWithConfig fixes the emission rate,
 * the room for particles and the texture. Once the node is entered, update moves and ages the live
 * particles, emits new ones, checks the duration and may take the node out of its parent, in that
 * order. Each particle carries its own rates of change, worked out once in emit, so update only
 * adds them up. draw builds one triangle list for all visible particles.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"
#include "engine/services/Random.h"

namespace {
constexpr const char* kLogTag = "UI";
}  // namespace

namespace engine {
namespace {

constexpr float kDegToRad = 0.01745329252f;
// No particle file asks for more; a corrupt count must not allocate without bound.
constexpr int kMostParticles = 10000;

// Factor for a variance: base + variance * spread() lands within the variance on either side of
// the base. A life of 1 with a variance of 0.5 gives 0.5 to 1.5.
float spread() {
    return Random::randomReal(-1.f, 1.f);
}

// NaN and infinity become the fallback, since one such setting would spread through positions and
// sizes in every later update.
float finite(double value, float fallback) {
    return std::isfinite(value) ? float(value) : fallback;
}

// Expects four whole numbers of 0 to 255 separated by commas, and gives fractions: "255,128,0,255"
// becomes about (1, 0.5, 0, 1). With fewer than four numbers the whole fallback is used, not a mix
// of both.
Color4F parseColor(const PlistValue& v, const Color4F& fallback) {
    if (v.isNull()) return fallback;
    int c[4];
    if (std::sscanf(v.asString().c_str(), "%d,%d,%d,%d", &c[0], &c[1], &c[2], &c[3]) != 4) return fallback;
    for (int& x : c) x = std::clamp(x, 0, 255);
    return Color4F(float(c[0]) / 255.f, float(c[1]) / 255.f, float(c[2]) / 255.f, float(c[3]) / 255.f);
}

Color4F clampColor(const Color4F& c) {
    return Color4F(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
                   std::clamp(c.a, 0.f, 1.f));
}

// Each channel gets its own draw, so a variance shifts the hue as well as the brightness. Clamping
// comes last, so a base of 1 with a variance of 0.2 gives 0.8 to 1.
Color4F varied(const Color4F& base, const Color4F& var) {
    return clampColor(Color4F(base.r + var.r * spread(), base.g + var.g * spread(), base.b + var.b * spread(),
                              base.a + var.a * spread()));
}

}  // namespace

ParticleSystem::Config ParticleSystem::parseConfig(const PlistValue& root) {
    Config c;
    // The fallback is passed twice: once for a key without a usable number, once for a number that
    // is not finite.
    auto real = [&](const char* key, float fallback) { return finite(root[key].asReal(fallback), fallback); };
    std::string texture = root["texture"].asString(c.texture);
    // A path refused by this check leaves the default texture in place; the rest of the file is
    // still used.
    if (FileUtils::isSafeRelativePath(texture)) c.texture = texture;
    c.duration = real("duration", c.duration);
    // Clamped as 64-bit before narrowing to int, so a count of 5000000000 becomes 10000 instead of
    // wrapping round.
    c.maxParticles =
        int(std::clamp<int64_t>(root["maxParticles"].asInteger(c.maxParticles), 0, kMostParticles));
    c.emissionRate = real("emissionRate", c.emissionRate);
    // Only the base life is held at zero or above here; the variance can still take a single
    // particle below zero, which emit handles.
    c.life = std::max(0.f, real("life", c.life));
    c.lifeVariance = real("lifeVariance", c.lifeVariance);
    c.angle = real("angle", c.angle);
    c.angleVariance = real("angleVariance", c.angleVariance);
    c.speed = real("speed", c.speed);
    c.speedVariance = real("speedVariance", c.speedVariance);
    c.gravity = Vec2(real("gravityX", 0.f), real("gravityY", 0.f));
    c.sourceVariance = Vec2(real("sourceVarianceX", 0.f), real("sourceVarianceY", 0.f));
    c.startSize = real("startSize", c.startSize);
    c.startSizeVariance = real("startSizeVariance", c.startSizeVariance);
    c.endSize = real("endSize", c.endSize);
    c.endSizeVariance = real("endSizeVariance", c.endSizeVariance);
    c.startColor = parseColor(root["startColor"], c.startColor);
    c.startColorVariance = parseColor(root["startColorVariance"], c.startColorVariance);
    c.endColor = parseColor(root["endColor"], c.endColor);
    c.endColorVariance = parseColor(root["endColorVariance"], c.endColorVariance);
    c.spin = real("spin", c.spin);
    c.spinVariance = real("spinVariance", c.spinVariance);
    c.additive = root["additive"].asBool(c.additive);
    return c;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    PlistValue root = Plist::readFile(plistFile);
    if (!root.isDict()) {
        logAt(LogLevel::Error, kLogTag, "ParticleSystem: cannot read %s", plistFile.c_str());
        return nullptr;
    }
    return createWithConfig(parseConfig(root));
}

ParticleSystem* ParticleSystem::createWithConfig(const Config& config) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithConfig(config)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

bool ParticleSystem::initWithConfig(const Config& config) {
    if (!Node::init()) return false;
    config_ = config;
    // Clamped again because createWithConfig accepts a Config that never went through parseConfig.
    config_.maxParticles = std::clamp(config_.maxParticles, 0, kMostParticles);
    // A negative rate means one that keeps the emitter about full: 50 particles with a life of 2
    // give 25 per second. With a life of zero the rate becomes 0, which also avoids the division.
    // A rate of exactly 0 is kept and emits nothing.
    emissionRate_ = config_.emissionRate >= 0.f
                        ? config_.emissionRate
                        : (config_.life > 0.f ? float(config_.maxParticles) / config_.life : 0.f);
    particles_.reserve(size_t(config_.maxParticles));
    // A texture that fails to load is only logged; init still succeeds and draw then works without
    // a texture.
    if (!config_.texture.empty()) {
        if (Texture2D* texture = TextureCache::getInstance().addImage(config_.texture)) {
            setTexture(texture);
        } else {
            logAt(LogLevel::Warning, kLogTag, "ParticleSystem: no texture %s", config_.texture.c_str());
        }
    }
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    setTextureWithRect(
        texture,
        texture ? Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())) : Rect());
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    texture_ = texture;
    textureRect_ = rect;
}

// Ends emission only. Live particles go on moving and ageing in update until their time runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.f;
}

// Leaves the settings, texture and emission rate alone. It does not schedule updates; onEnter does
// that.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::emit() {
    const Config& c = config_;
    Particle p;
    float life = c.life + c.lifeVariance * spread();
    // The variance can bring the life to zero or below. Such a particle is dropped here, which
    // also keeps the divisions by life below valid.
    if (life <= 0.f) return;
    p.timeToLive = life;
    p.position = Vec2(c.sourceVariance.x * spread(), c.sourceVariance.y * spread());
    float angle = (c.angle + c.angleVariance * spread()) * kDegToRad;
    float speed = c.speed + c.speedVariance * spread();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    float startSize = std::max(0.f, c.startSize + c.startSizeVariance * spread());
    p.size = startSize;
    // A negative end size leaves deltaSize at 0, so the start size stays. Otherwise the change is
    // spread over the life: 16 to 0 in 2 seconds is -8 per second.
    if (c.endSize >= 0.f) {
        float endSize = std::max(0.f, c.endSize + c.endSizeVariance * spread());
        p.deltaSize = (endSize - startSize) / life;
    }
    p.color = varied(c.startColor, c.startColorVariance);
    Color4F end = varied(c.endColor, c.endColorVariance);
    // The rate is taken from the already varied start colour, so the particle reaches its own end
    // colour just as its life ends.
    p.deltaColor = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);
    p.deltaRotation = c.spin + c.spinVariance * spread();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Move and age what is alive, then emit.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle takes the place of the dead one, which avoids shifting the rest.
            // The index stays put so that the moved particle gets its own step this frame. The
            // order of particles, and so their drawing order, is not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already acts on this frame's movement.
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
        p.color = clampColor(Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                                     p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt));
        // Held at zero because the last step before death could overshoot a shrinking size.
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (active_ && emissionRate_ > 0.f) {
        const float interval = 1.f / emissionRate_;
        // The counter holds time not yet turned into particles. At 10 per second the interval is
        // 0.1, so a dt of 0.25 emits two and carries 0.05 over.
        emitCounter_ += dt;
        while (emitCounter_ > interval && particles_.size() < size_t(config_.maxParticles)) {
            emit();
            // Paid even when emit dropped the particle, so the loop ends whatever the lives drawn.
            emitCounter_ -= interval;
        }
        // While the emitter is full the saved time is cut to one interval; otherwise a long wait
        // would be released as a burst once particles die.
        if (particles_.size() >= size_t(config_.maxParticles))
            emitCounter_ = std::min(emitCounter_, interval);
    }
    if (active_) {
        elapsed_ += dt;
        // Checked after emission, so the final frame still emits. A negative duration never ends.
        if (config_.duration >= 0.f && elapsed_ >= config_.duration) stopSystem();
    }
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Removal from the parent may drop the last other reference, so this one keeps the object
        // alive until the function returns.
        RefPtr<ParticleSystem> keep(this);
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& m) {
    if (particles_.empty()) return;
    Texture2D* texture = texture_.get();
    Rect tr = textureRect_;
    const float tw = texture ? float(texture->getPixelsWide()) : 1.f,
                th = texture ? float(texture->getPixelsHigh()) : 1.f;
    // An empty rectangle, as left when no texture was set, means the whole texture. Without a
    // texture tw and th are 1, so the coordinates run from 0 to 1.
    if (tr.size.width <= 0.f || tr.size.height <= 0.f) tr = Rect(0.f, 0.f, tw, th);
    const float u0 = tr.getMinX() / tw, u1 = tr.getMaxX() / tw, v0 = tr.getMinY() / th,
                v1 = tr.getMaxY() / th;
    std::vector<Renderer::Vertex> v;
    v.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        if (p.size <= 0.f) continue;
        const Color4B c = Renderer::tinted(p.color, *this);
        if (c.a == 0) continue;
        const float half = p.size / 2.f;
        // Clockwise degrees, as nodes turn.
        const float rad = -p.rotation * 3.14159265f / 180.f;
        // Half the size is folded into the sine and cosine, so the corners can be given as -1 and
        // 1. A size of 16 without rotation puts at(1, 1) 8 right of and 8 above the particle.
        const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        auto at = [&](float x, float y) {
            return m.apply(Vec2(p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs));
        };
        // Node y runs up and texture y down, so the bottom corners take v1, the larger coordinate.
        const Renderer::Vertex bl{at(-1, -1), c, Vec2(u0, v1)}, br{at(1, -1), c, Vec2(u1, v1)};
        const Renderer::Vertex tl{at(-1, 1), c, Vec2(u0, v0)}, tr2{at(1, 1), c, Vec2(u1, v0)};
        v.insert(v.end(), {bl, br, tl, tl, br, tr2});
    }
    renderer.drawTriangles(texture, v.data(), v.size(),
                           config_.additive ? Renderer::Blend::Additive : Renderer::Blend::Alpha);
}

}  // namespace engine
