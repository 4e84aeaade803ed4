// test-label: render
#include "engine/scene/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/LogCapture.h"

using namespace engine;

namespace {

// One step of a sixtieth of a second. At the 60 particles a second of base(), each step earns
// about one particle, so step counts also tell how many particles can have been born.
constexpr float kFrame = 1.f / 60.f;

// Settings shared by the tests, each of which changes only what it examines. Without an override,
// size grows from 10 to 20 and alpha falls from 1 to 0 over a life of 1 s.
ParticleDefinition base() {
    ParticleDefinition d;
    d.maxParticles = 100;
    d.emissionRate = 60.f;
    d.life = 1.f;
    d.startSize = 10.f;
    d.finishSize = 20.f;
    d.startColor = Color4F(1, 1, 1, 1);
    d.finishColor = Color4F(1, 1, 1, 0);
    return d;
}

// Advances in many small steps rather than one long one, so time is counted in frames: 6 frames
// are 0.1 s.
void run(ParticleEmitter& e, int frames) {
    for (int i = 0; i < frames; ++i) e.update(kFrame);
}

}  // namespace

TEST(ParticleEmitter, ABurstEmitsThenEndsWhenItsParticlesDie) {
    ParticleDefinition d = base();
    d.duration = 0.25f;
    d.life = 0.15f;
    d.lifeVariance = 0.1f;
    d.maxParticles = 12;
    ParticleEmitter e;
    e.setDefinition(d);
    // 0.1 s, still inside the 0.25 s of emission.
    run(e, 6);
    EXPECT_GT(e.getParticles().size(), 0u);
    EXPECT_TRUE(e.isEmitting());
    // 16 steps in all, about 0.267 s: just past the duration, while young particles may still be
    // alive.
    run(e, 10);
    EXPECT_FALSE(e.isEmitting()) << "0.25 s have passed";
    // 32 steps in all, about 0.533 s. A particle born at the last moment, 0.25 s, with the longest
    // life, 0.15 + 0.1 s, is gone by 0.5 s.
    run(e, 16);  // the longest life is 0.25 s
    EXPECT_TRUE(e.isDone());
    e.reset();
    EXPECT_TRUE(e.isEmitting());
}

// Ten seconds at 60 a second would earn 600 particles and, with lives of 100 s, none dies in the
// test, so only maxParticles can hold the count at 30.
TEST(ParticleEmitter, EndlessEmitterKeepsGoingUpToItsCap) {
    ParticleDefinition d = base();
    d.duration = ParticleDefinition::ENDLESS;
    d.life = 100.f;
    d.maxParticles = 30;
    ParticleEmitter e;
    e.setDefinition(d);
    run(e, 600);
    EXPECT_EQ(e.getParticles().size(), 30u);
    EXPECT_FALSE(e.isDone());
    // Stopping ends new births only. The count must stay at 30, because no particle is near its
    // 100 s of life.
    e.stopEmitting();
    run(e, 10);
    EXPECT_EQ(e.getParticles().size(), 30u) << "living particles play out";
}

TEST(ParticleEmitter, GravityModeThrowsUpAndPullsBack) {
    ParticleDefinition d = base();
    // With a pool of one and a life longer than the test, index 0 is the same particle in every
    // sample.
    d.maxParticles = 1;
    d.angle = 90.f;
    d.speed = 520.f;
    d.gravity = Vec2(0.f, -960.f);
    d.life = 2.f;
    ParticleEmitter e;
    e.setDefinition(d);
    // Two steps, so that a whole particle has been earned before index 0 is read.
    run(e, 2);
    ASSERT_EQ(e.getParticles().size(), 1u);
    float highest = -1e9f;
    // 100 more steps are about 1.7 s. The peak comes after 520 / 960 = 0.54 s and the return to
    // the start after 1.08 s, so both fall inside the loop. The 6 points of tolerance below cover
    // stepwise motion: half a step at 520 a second is already 4.3 points.
    for (int i = 0; i < 100; ++i) {
        e.update(kFrame);
        highest = std::max(highest, e.getParticles()[0].position.y);
    }
    // The peak of v*v / 2g = 140.8; it has fallen back below its start by now.
    EXPECT_NEAR(highest, 140.8f, 6.f);
    EXPECT_LT(e.getParticles()[0].position.y, 0.f);
    // An angle of 90 degrees is straight up, so nothing may move the particle sideways beyond
    // rounding.
    EXPECT_NEAR(e.getParticles()[0].position.x, 0.f, 1e-3f);
}

TEST(ParticleEmitter, RadiusModeMovesFromMaxToMinRadiusWhileTurning) {
    ParticleDefinition d = base();
    d.mode = ParticleDefinition::Mode::RADIUS;
    d.maxParticles = 1;
    // The radius starts at maxRadius and ends at minRadius, whichever is larger. Here it grows
    // from 16 to 88, so the particle moves outward.
    d.maxRadius = 16.f;
    d.minRadius = 88.f;
    d.rotatePerSecond = 90.f;
    d.life = 1.f;
    ParticleEmitter e;
    e.setDefinition(d);
    // One and a half steps earn 1.5 particles, so rounding can't leave the pool empty, and the cap
    // of 1 keeps a second one out.
    e.update(kFrame * 1.5f);
    ASSERT_EQ(e.getParticles().size(), 1u);
    // A copy, since the particle's own position changes in the updates that follow.
    const Vec2 first = e.getParticles()[0].position;
    EXPECT_NEAR(first.length(), 16.f, 2.f);
    run(e, 30);
    const Particle& p = e.getParticles()[0];
    // The difference of the two radii cancels the particle's age at the first sample: 30 steps are
    // 0.5 s, so 36 of the 72 points.
    EXPECT_NEAR(p.position.length() - first.length(), 72.f * 0.5f, 0.5f) << "72 points a second outward";
    // Half a second at 90 degrees a second.
    const float turned =
        std::acos((first.x * p.position.x + first.y * p.position.y) / (first.length() * p.position.length()));
    // The angle comes from the dot product, so it has no sign: this checks 45 degrees of turning
    // but not the direction.
    EXPECT_NEAR(turned, 3.14159265f / 4.f, 0.05f);
}

TEST(ParticleEmitter, SizeAndColourMoveTowardsTheirFinish) {
    // The second value is a negative marker that keeps the start size for the whole life, so the
    // size expected below is 10 instead of the halfway 15.
    for (const float finishSize : {20.f, ParticleDefinition::FINISH_SIZE_EQUALS_START}) {
        ParticleDefinition d = base();
        d.maxParticles = 1;
        d.finishSize = finishSize;
        ParticleEmitter e;
        e.setDefinition(d);
        e.update(kFrame * 1.5f);
        run(e, 30);
        ASSERT_EQ(e.getParticles().size(), 1u);
        const Particle& p = e.getParticles()[0];
        EXPECT_NEAR(p.size, finishSize < 0.f ? 10.f : 15.f, 0.3f);
        // Halfway from alpha 1 to 0. The tolerance of 0.03 allows for the particle being up to a
        // step and a half older than the 30 steps.
        EXPECT_NEAR(p.color.a, 0.5f, 0.03f);
    }
}

TEST(ParticleEmitter, ReadsRecordsAndRejectsUnusableOnes) {
    ValueMap record;
    record["maxParticles"] = Value(16);
    record["blendFuncSource"] = Value(770);
    record["blendFuncDestination"] = Value(1);
    record["duration"] = Value(0.133333f);
    record["emitterType"] = Value(1);
    record["maxRadius"] = Value(16.f);
    record["minRadius"] = Value(88.f);
    record["startColorAlpha"] = Value(1.f);
    record["rotationIsDir"] = Value(1);
    record["textureFileName"] = Value("par_base_activated.pvr.ccz");
    ParticleDefinition d;
    ASSERT_TRUE(ParticleDefinition::fromValueMap(record, d));
    EXPECT_EQ(d.maxParticles, 16);
    EXPECT_EQ(d.blend, (BlendFunc{770, 1}));
    EXPECT_EQ(d.mode, ParticleDefinition::Mode::RADIUS);
    EXPECT_FLOAT_EQ(d.minRadius, 88.f);
    EXPECT_TRUE(d.rotationIsDirection);
    EXPECT_EQ(d.textureFileName, "par_base_activated.pvr.ccz");

    // Each entry replaces one key of the record accepted above, so a rejection can only come from
    // that key. The product 1e300 * 1e300 overflows a double to infinity.
    const std::vector<std::pair<const char*, std::pair<const char*, Value>>> bad = {
        {"no particles", {"maxParticles", Value(0)}},
        {"absurd pool", {"maxParticles", Value(1000000)}},
        {"unknown emitter", {"emitterType", Value(2)}},
        {"infinite speed", {"speed", Value(1e300 * 1e300)}},
        {"negative blend source", {"blendFuncSource", Value(-1)}},
        {"negative blend destination", {"blendFuncDestination", Value(-771)}},
        {"unknown blend factor", {"blendFuncSource", Value(0x309)}},
        {"fractional blend factor", {"blendFuncDestination", Value(1.5)}},
    };
    for (const auto& [name, change] : bad) {
        // A fresh copy for each case, so that one bad value doesn't carry over into the next.
        ValueMap edited = record;
        edited[change.first] = change.second;
        // A new capture for each case, so the log check can't be met by an earlier case's line.
        engine_test::LogCapture log;
        EXPECT_FALSE(ParticleDefinition::fromValueMap(edited, d)) << name;
        EXPECT_FALSE(log.empty()) << name;
    }
}
