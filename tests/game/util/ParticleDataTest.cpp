/*
 * Plays every stored particle effect in the engine's emitter and checks that the particles move as
 * the effect should. A record passes through ToValueMap and ParticleDefinition::fromValueMap, and
 * play then steps an emitter with the resulting definition. The table of cases says when to look
 * and what to see, such as falling, rising or spreading particles, and whether the effect ever
 * ends. Two further tests pin the keys of the value map and the engine's refusal of a negative
 * blend factor.
 */
#include "util/ParticleData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "config/AssetNames.h"
#include "engine/scene/ParticleEmitter.h"

namespace {

using engine::Particle;
using engine::ParticleEmitter;

// Runs the effect's simulation for `seconds` in 1/60 s frames.
ParticleEmitter play(const engine::ParticleDefinition& definition, float seconds) {
    // Each call starts a new emitter, so a long run never continues a shorter one.
    ParticleEmitter emitter;
    emitter.setDefinition(definition);
    // The frame count is a whole number: 0.5 s gives 30 frames, 0.1 s gives 6 and 5 s gives 300.
    for (int frame = 0; frame < int(seconds * 60.f); ++frame) emitter.update(1.f / 60.f);
    return emitter;
}

// False for an emitter without particles. The test is a plain function pointer, so only lambdas
// without captures fit.
bool anyParticle(const ParticleEmitter& e, bool (*test)(const Particle&)) {
    for (const Particle& p : e.getParticles()) {
        if (test(p)) return true;
    }
    return false;
}
// True for an emitter without particles, so it proves something only together with the check that
// particles exist.
bool allParticles(const ParticleEmitter& e, bool (*test)(const Particle&)) {
    for (const Particle& p : e.getParticles()) {
        if (!test(p)) return false;
    }
    return true;
}

// 0 and 1 are GL_ZERO and GL_ONE; 0x300 to 0x308 run from GL_SRC_COLOR to GL_SRC_ALPHA_SATURATE.
// So 770, which is 0x302, passes.
bool isGlBlendFactor(int f) { return f == 0 || f == 1 || (f >= 0x300 && f <= 0x308); }

}  // namespace

// A field in the wrong place shows as an effect that the engine refuses, that
// names a texture the build does not make, or that plays unlike its name.
TEST(ParticleData, EveryRecordPlaysAsItsNameSays) {
    struct Case {
        PAR_ID id;
        const char* name;
        // Whether the effect must still be running after 5 s.
        bool endless;
        float seconds;                                            // when to look
        std::function<void(const ParticleEmitter& after)> plays;  // after that long
    };
    const Case cases[] = {
        {PAR_FIREWORK_BURST, "burst: sparks in all directions", true, 0.5f,
         [](const ParticleEmitter& e) {
             // One particle is wanted in each of the four quadrants of velocity; a jet to one side
             // would leave some of them empty.
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.x > 0 && p.velocity.y > 0; }));
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.x < 0 && p.velocity.y > 0; }));
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.x < 0 && p.velocity.y < 0; }));
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.x > 0 && p.velocity.y < 0; }));
         }},
        {PAR_FIREWORK_FOUNTAIN, "fountain: thrown up, falling back", true, 0.5f,
         [](const ParticleEmitter& e) {
             // Rising and falling particles must be present at the same moment. With a gravity of
             // -960, a particle thrown up at less than 480 has turned by 0.5 s, since 480 / 960 =
             // 0.5, while faster ones still climb.
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.y > 0; }));
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.y < 0; }));
             EXPECT_LT(e.getDefinition().gravity.y, 0.f);
         }},
        {PAR_BASE_ACTIVATED, "base: a short ring around the base", false, 0.1f,
         [](const ParticleEmitter& e) {
             // In radius mode a particle circles the emitter by angle and distance, so the radius
             // is checked and not the velocity.
             EXPECT_EQ(engine::ParticleDefinition::Mode::RADIUS, e.getDefinition().mode);
             EXPECT_TRUE(allParticles(e, [](const Particle& p) { return p.radius > 0.f; }));
         }},
        {PAR_PORTAL_PASS, "portal: a short flash", false, 0.1f, [](const ParticleEmitter&) {}},
        {PAR_WEATHER_RAIN, "rain falls", true, 0.5f,
         [](const ParticleEmitter& e) {
             EXPECT_TRUE(allParticles(e, [](const Particle& p) { return p.velocity.y < 0; }));
         }},
        {PAR_WEATHER_SNOW, "snow falls", true, 0.5f,
         [](const ParticleEmitter& e) {
             EXPECT_TRUE(allParticles(e, [](const Particle& p) { return p.velocity.y < 0; }));
         }},
        {PAR_WEATHER_SNOW_STORM, "a storm drives the snow sideways", true, 0.5f,
         [](const ParticleEmitter& e) {
             // Both directions are required of every particle: down as for plain snow, and also to
             // the right.
             EXPECT_TRUE(allParticles(e, [](const Particle& p) { return p.velocity.y < 0 && p.velocity.x > 0; }));
         }},
        {PAR_WEATHER_SNOW_ICE, "ice falls", true, 0.5f,
         [](const ParticleEmitter& e) {
             EXPECT_TRUE(allParticles(e, [](const Particle& p) { return p.velocity.y < 0; }));
         }},
    };
    // An effect added without a case stops the build here. The order of the cases is free, since
    // each one names its id.
    static_assert(std::size(cases) == PAR_COUNT, "one case per effect");
    const std::vector<std::string>& textures = GetAssetStandaloneTextures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SParticleData& record = CParticleData::GetParticleData(c.id);
        EXPECT_TRUE(isGlBlendFactor(record.nBlendFuncSource)) << record.nBlendFuncSource;
        EXPECT_TRUE(isGlBlendFactor(record.nBlendFuncDestination)) << record.nBlendFuncDestination;
        EXPECT_NE(std::find(textures.begin(), textures.end(), record.pszTextureFileName), textures.end())
            << record.pszTextureFileName << " is not a texture the build makes";

        engine::ParticleDefinition definition;
        // ASSERT, because a refused definition leaves nothing meaningful to play.
        ASSERT_TRUE(engine::ParticleDefinition::fromValueMap(CParticleData::ToValueMap(record), definition));
        const ParticleEmitter early = play(definition, c.seconds);
        // Has to come before c.plays, whose allParticles checks would pass on an empty emitter.
        EXPECT_FALSE(early.getParticles().empty()) << "nothing to see";
        EXPECT_LE(early.getParticles().size(), size_t(definition.maxParticles));
        c.plays(early);
        // Endless effects run until the game stops them; the others end by themselves.
        EXPECT_EQ(c.endless, !play(definition, 5.f).isDone());
    }
}

TEST(ParticleData, ValueMapCarriesAllFiftyFourKeys) {
    const engine::ValueMap map = CParticleData::ToValueMap(CParticleData::GetParticleData(PAR_FIREWORK_FOUNTAIN));
    EXPECT_EQ(map.size(), 54u);
    // Sample values from several fields, so that a shifted field shows up even when the number of
    // keys is right. at() throws for a missing key, which also fails the test.
    EXPECT_EQ(map.at("maxParticles").asInt(), 128);
    EXPECT_EQ(map.at("gravityy").asFloat(), -960.f);
    EXPECT_EQ(map.at("angle").asFloat(), 90.f);
    EXPECT_EQ(map.at("emitterType").asInt(), 0);
    EXPECT_EQ(map.at("textureFileName").asString(), "par_firework.pvr.ccz");
}

TEST(ParticleData, EngineAcceptsEveryRecordAndRefusesANegativeBlendFactor) {
    for (int id = 0; id < PAR_COUNT; ++id) {
        // A copy, so the change to the blend factor below does not touch the shared table.
        SParticleData record = CParticleData::GetParticleData(PAR_ID(id));
        engine::ParticleDefinition definition;
        EXPECT_TRUE(engine::ParticleDefinition::fromValueMap(CParticleData::ToValueMap(record), definition)) << id;
        // Only the sign is wrong: 770 itself lies in the range that isGlBlendFactor accepts. As
        // the unchanged record was accepted just before, the refusal must come from this field.
        record.nBlendFuncSource = -770;
        EXPECT_FALSE(engine::ParticleDefinition::fromValueMap(CParticleData::ToValueMap(record), definition)) << id;
    }
}
