// The simulation behind a particle system, without any drawing: the effect
// definition (the particle property-list record of 54 fields), emission,
// and the gravity and radius motions. ParticleSystem draws what it holds.
//
// Gravity mode: a particle leaves at angle +- variance with speed +- variance
// and is pulled by gravity plus a radial and a tangential acceleration
// relative to the emitter. Radius mode: it starts maxRadius from the emitter
// and moves to minRadius over its life, turning rotatePerSecond degrees a
// second. A duration of -1 emits forever; a finish size of -1 keeps the start size.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Value.h"

namespace engine {

struct ParticleDefinition {
    enum class Mode : uint8_t { GRAVITY = 0, RADIUS = 1 };

    int maxParticles = 0;
    BlendFunc blend;
    float duration = -1.f;
    float emissionRate = 0.f;
    float life = 0.f, lifeVariance = 0.f;
    float angle = 0.f, angleVariance = 0.f;  // degrees
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float startSize = 0.f, startSizeVariance = 0.f;
    float finishSize = -1.f, finishSizeVariance = 0.f;
    Vec2 sourcePosition, sourcePositionVariance;
    float rotationStart = 0.f, rotationStartVariance = 0.f;
    float rotationEnd = 0.f, rotationEndVariance = 0.f;
    Mode mode = Mode::GRAVITY;
    Vec2 gravity;
    float speed = 0.f, speedVariance = 0.f;
    float radialAcceleration = 0.f, radialAccelerationVariance = 0.f;
    float tangentialAcceleration = 0.f, tangentialAccelerationVariance = 0.f;
    bool rotationIsDirection = false;
    float maxRadius = 0.f, maxRadiusVariance = 0.f;
    float minRadius = 0.f, minRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;
    std::string textureFileName;

    static constexpr float ENDLESS = -1.f;
    static constexpr float FINISH_SIZE_EQUALS_START = -1.f;

    // Reads the property-list keys ("maxParticles", "blendFuncSource", ...).
    // False with a log line when the record is unusable: no "maxParticles"
    // in 1..10000, an unknown "emitterType" or blend factor, or a value that
    // is not finite.
    static bool fromValueMap(const ValueMap& record, ParticleDefinition& out);
};

struct Particle {
    Vec2 position;
    Vec2 velocity;  // gravity mode
    float radialAcceleration;
    float tangentialAcceleration;
    float angle;             // radius mode, radians
    float degreesPerSecond;  // radius mode, as radians a second
    float radius, deltaRadius;
    Color4F color, deltaColor;
    float size, deltaSize;
    float rotation, deltaRotation;  // degrees
    float timeToLive;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(uint32_t seed = 1);

    void setDefinition(const ParticleDefinition& definition);
    const ParticleDefinition& getDefinition() const { return m_definition; }

    // Advances every particle by dt seconds and emits new ones.
    void update(float dt);
    // Stops emitting; the living particles play out.
    void stopEmitting() { m_emitting = false; }
    // Back to the start: no particles, emitting again.
    void reset();

    bool isEmitting() const { return m_emitting; }
    // Stopped (by its duration or by stopEmitting) and every particle gone.
    bool isDone() const { return !m_emitting && m_particles.empty(); }
    const std::vector<Particle>& getParticles() const { return m_particles; }

private:
    float spread(float variance);  // uniform in [-variance, variance]
    void emitOne();

    ParticleDefinition m_definition;
    std::vector<Particle> m_particles;
    std::minstd_rand m_random;
    float m_elapsed = 0.f;
    float m_emitCounter = 0.f;
    bool m_emitting = true;
};

}  // namespace engine
