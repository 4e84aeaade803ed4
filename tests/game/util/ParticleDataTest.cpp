/*
 * Checks the table of particle effects by turning each record into the engine's key-value map,
 * building a particle definition from it and running that in an emitter. One test looks at how the
 * particles move after a short time and whether the effect ends by itself. The others pin the
 * map's keys, the engine's acceptance of the records and every tuned number. The helpers at the
 * top step the simulation by fixed frames and ask questions about the particles alive at that
 * moment.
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
    ParticleEmitter emitter;
    emitter.setDefinition(definition);
    // The frame count is cut to a whole number: 0.5 s gives 30 steps, 0.1 s gives 6 and 5 s gives
    // 300. A fixed step keeps the result independent of how fast the test machine runs.
    for (int frame = 0; frame < int(seconds * 60.f); ++frame) emitter.update(1.f / 60.f);
    return emitter;
}

// Answers false when no particle is alive. The test is a plain function pointer, so only lambdas
// that capture nothing can be passed.
bool anyParticle(const ParticleEmitter& e, bool (*test)(const Particle&)) {
    for (const Particle& p : e.getParticles()) {
        if (test(p)) return true;
    }
    return false;
}
// Answers true when no particle is alive, so a check built on it means something only once the
// emitter is known to hold particles. The test that uses it checks for that first.
bool allParticles(const ParticleEmitter& e, bool (*test)(const Particle&)) {
    for (const Particle& p : e.getParticles()) {
        if (!test(p)) return false;
    }
    return true;
}

// Accepts 0, 1 and the range 768 to 776 in decimal. The 770 and 771 used by the records fall
// inside it, while a value such as a size or an angle that slipped into the field will mostly fall
// outside.
bool isGlBlendFactor(int f) { return f == 0 || f == 1 || (f >= 0x300 && f <= 0x308); }

}  // namespace

// A field in the wrong place shows as an effect that the engine refuses, that
// names a texture the build does not make, or that plays unlike its name.
TEST(ParticleData, EveryRecordPlaysAsItsNameSays) {
    struct Case {
        PAR_ID id;
        const char* name;
        bool endless;
        float seconds;                                            // when to look
        std::function<void(const ParticleEmitter& after)> plays;  // after that long
    };
    const Case cases[] = {
        {PAR_FIREWORK_BURST, "burst: sparks in all directions", true, 0.5f,
         [](const ParticleEmitter& e) {
             // These four checks ask for one spark in each diagonal quarter, which together show a
             // burst in all directions. An effect with too narrow a spread of angles would leave
             // at least one quarter empty.
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.x > 0 && p.velocity.y > 0; }));
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.x < 0 && p.velocity.y > 0; }));
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.x < 0 && p.velocity.y < 0; }));
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.x > 0 && p.velocity.y < 0; }));
         }},
        {PAR_FIREWORK_FOUNTAIN, "fountain: thrown up, falling back", true, 0.5f,
         [](const ParticleEmitter& e) {
             // Rising and falling sparks must be present at the same moment. With the tuned speed
             // of 520 less its variance of 120, a spark thrown straight up at 400 against a
             // gravity of 960 turns after about 0.42 s, so by 0.5 s early sparks are falling while
             // new ones still rise.
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.y > 0; }));
             EXPECT_TRUE(anyParticle(e, [](const Particle& p) { return p.velocity.y < 0; }));
             EXPECT_LT(e.getDefinition().gravity.y, 0.f);
         }},
        {PAR_BASE_ACTIVATED, "base: a short ring around the base", false, 0.1f,
         [](const ParticleEmitter& e) {
             // This effect is described by a radius around the base, so the check reads radius and
             // not velocity. It is looked at after 0.1 s because it emits for only about 0.13 s
             // and its particles live about 0.17 s; at 0.5 s nothing would be left.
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
             // Both parts of the velocity are tested, because falling alone would not tell the
             // storm from the calm snow. Its angle of 315 degrees, give or take 15, points down
             // and to the right: at speed 1000 the middle direction is about 707 across and -707
             // down.
             EXPECT_TRUE(allParticles(e, [](const Particle& p) { return p.velocity.y < 0 && p.velocity.x > 0; }));
         }},
        {PAR_WEATHER_SNOW_ICE, "ice falls", true, 0.5f,
         [](const ParticleEmitter& e) {
             EXPECT_TRUE(allParticles(e, [](const Particle& p) { return p.velocity.y < 0; }));
         }},
    };
    // An effect added to the enum without a case here stops the build.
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
        // Stops the test on refusal, since playing a definition that was not filled in would only
        // produce misleading failures further down.
        ASSERT_TRUE(engine::ParticleDefinition::fromValueMap(CParticleData::ToValueMap(record), definition));
        const ParticleEmitter early = play(definition, c.seconds);
        // Has to come before the checks on movement, because a check on all particles passes when
        // there are none.
        EXPECT_FALSE(early.getParticles().empty()) << "nothing to see";
        EXPECT_LE(early.getParticles().size(), size_t(definition.maxParticles));
        c.plays(early);
        // Endless effects run until the game stops them; the others end by themselves.
        EXPECT_EQ(c.endless, !play(definition, 5.f).isDone());
    }
}

TEST(ParticleData, ValueMapCarriesAllFiftyFourKeys) {
    const engine::ValueMap map = CParticleData::ToValueMap(CParticleData::GetParticleData(PAR_FIREWORK_FOUNTAIN));
    // The 54 keys are the 53 numeric ones listed in the table of tuned values below, plus the
    // texture's file name.
    EXPECT_EQ(map.size(), 54u);
    EXPECT_EQ(map.at("maxParticles").asInt(), 128);
    // Exact comparison works here because whole numbers of this size have an exact float form; the
    // table test below allows a tolerance for its fractions.
    EXPECT_EQ(map.at("gravityy").asFloat(), -960.f);
    EXPECT_EQ(map.at("angle").asFloat(), 90.f);
    EXPECT_EQ(map.at("emitterType").asInt(), 0);
    EXPECT_EQ(map.at("textureFileName").asString(), "par_firework.pvr.ccz");
}

TEST(ParticleData, EngineAcceptsEveryRecordAndRefusesANegativeBlendFactor) {
    for (int id = 0; id < PAR_COUNT; ++id) {
        // Taken by value, so the change made below stays in this copy and does not reach the
        // shared table.
        SParticleData record = CParticleData::GetParticleData(PAR_ID(id));
        engine::ParticleDefinition definition;
        EXPECT_TRUE(engine::ParticleDefinition::fromValueMap(CParticleData::ToValueMap(record), definition)) << id;
        // Only this field changes after the same record was accepted, so a refusal can come from
        // nothing else.
        record.nBlendFuncSource = -770;
        EXPECT_FALSE(engine::ParticleDefinition::fromValueMap(CParticleData::ToValueMap(record), definition)) << id;
    }
}

// Every value of the eight effects as the game's designers tuned them; a
// number typed into the wrong record or the wrong field shows here.
TEST(ParticleData, EveryRecordHoldsItsTunedValues) {
    struct Row {
        const char* key;
        float values[PAR_COUNT];
    };
    // Each row is one key and each column one effect, in the order of PAR_ID; the -960 in the
    // second place of "gravityy" is the fountain's. A new effect needs a value added at the same
    // place in every row, because C++ fills missing array entries with 0 without complaint. The -1
    // durations belong to the effects that the first test expects to be endless.
    const Row rows[] = {
        {"maxParticles", {128, 128, 16, 12, 256, 256, 256, 256}},
        {"blendFuncSource", {770, 770, 770, 770, 1, 770, 1, 1}},
        {"blendFuncDestination", {1, 1, 1, 1, 1, 1, 1, 771}},
        {"duration", {-1, -1, 0.133333, 0.25, -1, -1, -1, -1}},
        {"emissionRate", {128, 128, 96, 60, 32, 32, 256, 32}},
        {"particleLifespan", {0.5, 0.5, 0.166667, 0.15, 2, 10, 1.25, 10}},
        {"particleLifespanVariance", {0.25, 0.25, 0, 0.1, 0, 0, 0.25, 0}},
        {"angle", {0, 90, 0, 0, 270, 270, 315, 270}},
        {"angleVariance", {360, 20, 360, 0, 0, 0, 15, 0}},
        {"startColorRed", {0.5, 0.5, 0.5, 1, 0.7, 0.9, 1, 0.9}},
        {"startColorGreen", {0.75, 0.75, 0.75, 1, 0.7, 0.9, 1, 0.9}},
        {"startColorBlue", {1, 1, 1, 1, 1, 1, 1, 1}},
        {"startColorAlpha", {1, 1, 1, 0.66, 1, 1, 1, 1}},
        {"startColorVarianceRed", {0, 0, 0, 0, 0.1, 0, 0.05, 0}},
        {"startColorVarianceGreen", {0, 0, 0, 0, 0.1, 0, 0.05, 0}},
        {"startColorVarianceBlue", {0, 0, 0, 0, 0.1, 0.1, 0.05, 0.1}},
        {"startColorVarianceAlpha", {0, 0, 0, 0.33, 0, 0.54, 0.5, 0.54}},
        {"finishColorRed", {0.5, 0.5, 0.5, 1, 0.7, 0.9, 1, 0.9}},
        {"finishColorGreen", {0.75, 0.75, 0.75, 1, 0.7, 0.9, 1, 0.9}},
        {"finishColorBlue", {1, 1, 1, 1, 1, 1, 1, 1}},
        {"finishColorAlpha", {0.1, 0.1, 0.75, 0, 1, 1, 1, 1}},
        {"finishColorVarianceRed", {0, 0, 0, 0, 0.1, 0, 0.05, 0}},
        {"finishColorVarianceGreen", {0, 0, 0, 0, 0.1, 0, 0.05, 0}},
        {"finishColorVarianceBlue", {0, 0, 0, 0, 0.1, 0.1, 0.05, 0.1}},
        {"finishColorVarianceAlpha", {0.1, 0.1, 0.25, 0, 0, 0, 0, 0}},
        {"startParticleSize", {21, 21, 64, 40, 20, 8, 10, 24}},
        {"startParticleSizeVariance", {7, 7, 16, 0, 8, 6, 8, 12}},
        {"finishParticleSize", {-1, -1, 8, 180, 8, 6, 8, 12}},
        {"finishParticleSizeVariance", {0, 0, 16, 0, 0, 5, 7, 10}},
        {"sourcePositionx", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"sourcePositiony", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"sourcePositionVariancex", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"sourcePositionVariancey", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"rotationStart", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"rotationStartVariance", {90, 90, 0, -180, 0, 0, 0, 1440}},
        {"rotationEnd", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"rotationEndVariance", {90, 90, 0, 180, 0, 0, 0, 1440}},
        {"emitterType", {0, 0, 1, 0, 0, 0, 0, 0}},
        {"gravityx", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"gravityy", {0, -960, 0, 0, 0, 0, 0, 0}},
        {"speed", {120, 520, 0, 0, 600, 80, 1000, 80}},
        {"speedVariance", {45, 120, 0, 0, 0, 0, 0, 0}},
        {"radialAcceleration", {-60, 0, 0, 0, 0, 0, 0, 0}},
        {"radialAccelVariance", {0, 0, 0, 0, 0, 0, 300, 0}},
        {"tangentialAcceleration", {90, 0, 0, 0, 0, 0, 0, 0}},
        {"tangentialAccelVariance", {180, 0, 0, 0, 0, 20, 20, 20}},
        {"rotationIsDir", {1, 1, 1, 0, 0, 0, 0, 0}},
        {"maxRadius", {0, 0, 16, 0, 0, 0, 0, 0}},
        {"maxRadiusVariance", {0, 0, 16, 0, 0, 0, 0, 0}},
        {"minRadius", {0, 0, 88, 0, 0, 0, 0, 0}},
        {"minRadiusVariance", {0, 0, 16, 0, 0, 0, 0, 0}},
        {"rotatePerSecond", {0, 0, 10, 0, 0, 0, 0, 0}},
        {"rotatePerSecondVariance", {0, 0, 0, 0, 0, 0, 0, 0}},

    };
    const char* const textures[PAR_COUNT] = {
        "par_firework.pvr.ccz",           "par_firework.pvr.ccz",         "par_base_activated.pvr.ccz",
        "par_portal_pass.pvr.ccz",        "par_weather_rain.pvr.ccz",     "par_weather_snow.pvr.ccz",
        "par_weather_snow_storm.pvr.ccz", "par_weather_snow_ice.pvr.ccz",
    };
    for (int id = 0; id < PAR_COUNT; ++id) {
        const engine::ValueMap map = CParticleData::ToValueMap(CParticleData::GetParticleData(PAR_ID(id)));
        for (const Row& row : rows) {
            // Asserted before the lookup, so a missing key is reported by name; at() would throw
            // instead.
            ASSERT_EQ(map.count(row.key), 1u) << row.key;
            // Reads whole-number fields as floats too, so one table serves all numeric keys. The
            // tolerance covers values written with six decimals: 0.133333 differs from 2/15 by
            // less than a millionth.
            EXPECT_NEAR(map.at(row.key).asFloat(), row.values[id], 1e-5f) << "effect " << id << " " << row.key;
        }
        EXPECT_EQ(map.at("textureFileName").asString(), textures[id]) << id;
    }
}
