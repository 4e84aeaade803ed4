/*
 * Turns a property-list record into a ParticleDefinition and simulates the particles it describes.
 * fromValueMap reads through a reader that remembers a failure, so one check after the reads
 * covers them, and the output is written only on success. setDefinition stores a definition and
 * restarts the emitter. From then on each update emits what is due through emitOne, then ages and
 * moves the pool and squeezes out the dead. emitOne makes the random choices at birth and stores
 * changes as rates per second, so living particles move without further randomness.
 */
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.f;
constexpr int kMaxParticles = 10000;

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

// Failures are sticky: a bad value logs, reads as 0 and clears m_ok, and reading goes on until the
// caller asks ok(). The record is held by reference, so it must outlive the reader.
class RecordReader {
public:
    explicit RecordReader(const ValueMap& record) : m_record(record) {}

    float number(const char* key) {
        const auto found = m_record.find(key);
        // A missing key is no error and gives 0, not the default in ParticleDefinition: without
        // "finishParticleSize" particles shrink to nothing instead of keeping their size.
        if (found == m_record.end()) return 0.f;
        const double value = found->second.asDouble();
        // The bound also keeps the later conversions to int within range.
        if (!std::isfinite(value) || std::fabs(value) > 1e7) {
            log("Particle record rejected: %s is out of range", key);
            m_ok = false;
            return 0.f;
        }
        return float(value);
    }
    // One of GLES2's blend factors. Anything else, a negative number too, is
    // refused: it would not convert to an unsigned factor.
    uint32_t blendFactor(const char* key) {
        const float value = number(key);
        const bool known =
            value == 0.f || value == 1.f || (value >= 0x300 && value <= 0x308) || (value >= 0x8001 && value <= 0x8004);
        // The floor test refuses fractions inside an accepted range: 768.5 lies between 0x300
        // (768) and 0x308 (776) but is no factor.
        if (!known || value != std::floor(value)) {
            if (m_ok) log("Particle record rejected: %s %g is no blend factor", key, double(value));
            m_ok = false;
            return 0;
        }
        return uint32_t(value);
    }
    Color4F color(const char* prefix) {
        const std::string p(prefix);
        return Color4F(number((p + "Red").c_str()), number((p + "Green").c_str()), number((p + "Blue").c_str()),
                       number((p + "Alpha").c_str()));
    }
    std::string text(const char* key) const {
        const auto found = m_record.find(key);
        return found == m_record.end() ? std::string() : found->second.asString();
    }
    bool ok() const { return m_ok; }

private:
    const ValueMap& m_record;
    bool m_ok = true;
};

}  // namespace

bool ParticleDefinition::fromValueMap(const ValueMap& record, ParticleDefinition& out) {
    RecordReader r(record);
    ParticleDefinition d;
    d.maxParticles = int(r.number("maxParticles"));
    d.blend = BlendFunc{r.blendFactor("blendFuncSource"), r.blendFactor("blendFuncDestination")};
    d.duration = r.number("duration");
    d.emissionRate = r.number("emissionRate");
    d.life = r.number("particleLifespan");
    d.lifeVariance = r.number("particleLifespanVariance");
    d.angle = r.number("angle");
    d.angleVariance = r.number("angleVariance");
    d.startColor = r.color("startColor");
    d.startColorVariance = r.color("startColorVariance");
    d.finishColor = r.color("finishColor");
    d.finishColorVariance = r.color("finishColorVariance");
    d.startSize = r.number("startParticleSize");
    d.startSizeVariance = r.number("startParticleSizeVariance");
    d.finishSize = r.number("finishParticleSize");
    d.finishSizeVariance = r.number("finishParticleSizeVariance");
    d.sourcePosition = Vec2(r.number("sourcePositionx"), r.number("sourcePositiony"));
    d.sourcePositionVariance = Vec2(r.number("sourcePositionVariancex"), r.number("sourcePositionVariancey"));
    d.rotationStart = r.number("rotationStart");
    d.rotationStartVariance = r.number("rotationStartVariance");
    d.rotationEnd = r.number("rotationEnd");
    d.rotationEndVariance = r.number("rotationEndVariance");
    const int emitterType = int(r.number("emitterType"));
    // Any type other than 1 becomes GRAVITY for the moment; the check below refuses unknown types
    // before the definition reaches the caller.
    d.mode = emitterType == 1 ? Mode::RADIUS : Mode::GRAVITY;
    d.gravity = Vec2(r.number("gravityx"), r.number("gravityy"));
    d.speed = r.number("speed");
    d.speedVariance = r.number("speedVariance");
    d.radialAcceleration = r.number("radialAcceleration");
    d.radialAccelerationVariance = r.number("radialAccelVariance");
    d.tangentialAcceleration = r.number("tangentialAcceleration");
    d.tangentialAccelerationVariance = r.number("tangentialAccelVariance");
    d.rotationIsDirection = r.number("rotationIsDir") != 0.f;
    d.maxRadius = r.number("maxRadius");
    d.maxRadiusVariance = r.number("maxRadiusVariance");
    d.minRadius = r.number("minRadius");
    d.minRadiusVariance = r.number("minRadiusVariance");
    d.rotatePerSecond = r.number("rotatePerSecond");
    d.rotatePerSecondVariance = r.number("rotatePerSecondVariance");
    d.textureFileName = r.text("textureFileName");
    if (!r.ok()) return false;
    if (d.maxParticles < 1 || d.maxParticles > kMaxParticles) {
        log("Particle record rejected: maxParticles %d is not in 1..%d", d.maxParticles, kMaxParticles);
        return false;
    }
    if (emitterType != 0 && emitterType != 1) {
        log("Particle record rejected: unknown emitterType %d", emitterType);
        return false;
    }
    // Assigned only after every check, so a refused record leaves the caller's definition as it
    // was.
    out = d;
    return true;
}

ParticleEmitter::ParticleEmitter(uint32_t seed) : m_random(seed) {}

void ParticleEmitter::setDefinition(const ParticleDefinition& definition) {
    m_definition = definition;
    // Emission stops at maxParticles, so with this capacity the pool never reallocates while
    // running. The cast needs a count that is not negative; fromValueMap guarantees that, a
    // definition filled in by hand must see to it.
    m_particles.reserve(size_t(definition.maxParticles));
    reset();
}

// The random generator is not reseeded, so a restarted effect continues the sequence instead of
// repeating its first run.
void ParticleEmitter::reset() {
    m_particles.clear();
    m_elapsed = 0.f;
    m_emitCounter = 0.f;
    m_emitting = true;
}

float ParticleEmitter::spread(float variance) {
    // Scales the raw draw to 0..1, and the next line stretches that to -1..1: a draw of 0.75 with
    // variance 10 gives 5.
    const float unit = float(m_random() - m_random.min()) / float(m_random.max() - m_random.min());
    return variance * (unit * 2.f - 1.f);
}

void ParticleEmitter::emitOne() {
    const ParticleDefinition& d = m_definition;
    Particle p{};
    p.timeToLive = std::max(0.f, d.life + spread(d.lifeVariance));
    // A particle without life is dropped before the divisions by timeToLive below. The caller
    // still spends its interval, so the emission loop ends even when every particle is dropped.
    if (p.timeToLive <= 0.f) return;
    p.position = Vec2(d.sourcePosition.x + spread(d.sourcePositionVariance.x),
                      d.sourcePosition.y + spread(d.sourcePositionVariance.y));
    // Both ends are clamped, so the straight fade between them stays within 0..1. Alpha from 1 to
    // 0 over 2 seconds gives a rate of -0.5.
    const Color4F start(clamp01(d.startColor.r + spread(d.startColorVariance.r)),
                        clamp01(d.startColor.g + spread(d.startColorVariance.g)),
                        clamp01(d.startColor.b + spread(d.startColorVariance.b)),
                        clamp01(d.startColor.a + spread(d.startColorVariance.a)));
    const Color4F finish(clamp01(d.finishColor.r + spread(d.finishColorVariance.r)),
                         clamp01(d.finishColor.g + spread(d.finishColorVariance.g)),
                         clamp01(d.finishColor.b + spread(d.finishColorVariance.b)),
                         clamp01(d.finishColor.a + spread(d.finishColorVariance.a)));
    p.color = start;
    p.deltaColor = Color4F((finish.r - start.r) / p.timeToLive, (finish.g - start.g) / p.timeToLive,
                           (finish.b - start.b) / p.timeToLive, (finish.a - start.a) / p.timeToLive);
    p.size = std::max(0.f, d.startSize + spread(d.startSizeVariance));
    // With the marker value deltaSize keeps the 0 from the initialiser, and the size stays
    // constant.
    if (d.finishSize != ParticleDefinition::FINISH_SIZE_EQUALS_START) {
        const float end = std::max(0.f, d.finishSize + spread(d.finishSizeVariance));
        p.deltaSize = (end - p.size) / p.timeToLive;
    }
    p.rotation = d.rotationStart + spread(d.rotationStartVariance);
    const float endRotation = d.rotationEnd + spread(d.rotationEndVariance);
    p.deltaRotation = (endRotation - p.rotation) / p.timeToLive;

    const float direction = (d.angle + spread(d.angleVariance)) * kRadiansPerDegree;
    if (d.mode == ParticleDefinition::Mode::GRAVITY) {
        const float speed = d.speed + spread(d.speedVariance);
        p.velocity = Vec2(std::cos(direction) * speed, std::sin(direction) * speed);
        p.radialAcceleration = d.radialAcceleration + spread(d.radialAccelerationVariance);
        p.tangentialAcceleration = d.tangentialAcceleration + spread(d.tangentialAccelerationVariance);
        // atan2 measures counter-clockwise and the minus turns that clockwise: a velocity straight
        // up gives -90 degrees. This replaces the start rotation chosen above.
        if (d.rotationIsDirection) p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kRadiansPerDegree;
    } else {
        p.radius = d.maxRadius + spread(d.maxRadiusVariance);
        const float endRadius = d.minRadius + spread(d.minRadiusVariance);
        p.deltaRadius = (endRadius - p.radius) / p.timeToLive;
        p.angle = direction;
        // Converted to radians because update adds it straight to the angle: 180 degrees become
        // about 3.14 a second.
        p.degreesPerSecond = (d.rotatePerSecond + spread(d.rotatePerSecondVariance)) * kRadiansPerDegree;
        // Replaces the position chosen above, so the source variance has no effect in radius mode.
        // The minus signs put angle 0 to the left of the emitter; update uses the same formula, so
        // the path has no jump.
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius) + d.sourcePosition;
    }
    m_particles.push_back(p);
}

void ParticleEmitter::update(float dt) {
    const ParticleDefinition& d = m_definition;
    if (m_emitting && d.emissionRate > 0.f) {
        const float interval = 1.f / d.emissionRate;
        m_emitCounter += dt;
        // Time left over carries to the next frame: at 10 a second the interval is 0.1, so a dt of
        // 0.25 emits two and keeps 0.05.
        while (m_emitCounter > interval && int(m_particles.size()) < d.maxParticles) {
            emitOne();
            m_emitCounter -= interval;
        }
        // A full pool does not bank emissions for later.
        if (m_emitCounter > interval) m_emitCounter = interval;
    }
    if (m_emitting) {
        m_elapsed += dt;
        // Tested after emission, so the frame that reaches the duration still emits its share; a
        // duration of 0 emits during one update only.
        if (d.duration != ParticleDefinition::ENDLESS && m_elapsed >= d.duration) m_emitting = false;
    }

    // Compacts the pool in place: survivors are copied down to alive, which never passes i, so
    // their order holds and no unread particle is overwritten. Particles born in this update are
    // aged by the full dt too.
    size_t alive = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) continue;
        if (d.mode == ParticleDefinition::Mode::GRAVITY) {
            const Vec2 offset = p.position - d.sourcePosition;
            const float length = offset.length();
            // A particle exactly on the emitter has no outward direction; the zero vector avoids
            // dividing by zero and leaves gravity alone to act.
            const Vec2 radial = length > 0.f ? offset * (1.f / length) : Vec2();
            // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 acceleration = d.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
            // Velocity changes before position, so acceleration shows in the same step: from rest,
            // gravity -10 and dt 0.1 give velocity -1 and a move of -0.1.
            p.velocity += acceleration * dt;
            p.position += p.velocity * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius) + d.sourcePosition;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        m_particles[alive++] = p;
    }
    // Cuts off the tail, which holds only dead particles or stale copies of moved ones.
    m_particles.resize(alive);
}

}  // namespace engine
