#include "util/ParticleData.h"

#include <gtest/gtest.h>

#include "engine/scene/ParticleEmitter.h"

// Spot checks across the table catch a record or a column out of place.
TEST(ParticleData, RecordsHoldTheirValues) {
    const SParticleData& burst = CParticleData::GetParticleData(PAR_FIREWORK_BURST);
    EXPECT_EQ(burst.nMaxParticles, 128);
    EXPECT_EQ(burst.nBlendFuncSource, 770);
    EXPECT_EQ(burst.fDuration, -1.f);
    EXPECT_EQ(burst.fRadialAcceleration, -60.f);
    EXPECT_EQ(burst.fTangentialAccelVariance, 180.f);
    EXPECT_EQ(burst.nRotationIsDir, 1);
    EXPECT_STREQ(burst.pszTextureFileName, "par_firework.pvr.ccz");

    const SParticleData& ring = CParticleData::GetParticleData(PAR_BASE_ACTIVATED);
    EXPECT_EQ(ring.nEmitterType, 1);
    EXPECT_EQ(ring.fDuration, 0.133333f);
    EXPECT_EQ(ring.fMinRadius, 88.f);
    EXPECT_EQ(ring.fRotatePerSecond, 10.f);
    EXPECT_EQ(ring.fFinishColorVarianceAlpha, 0.25f);

    const SParticleData& portal = CParticleData::GetParticleData(PAR_PORTAL_PASS);
    EXPECT_EQ(portal.fRotationStartVariance, -180.f);
    EXPECT_EQ(portal.fFinishParticleSize, 180.f);
    EXPECT_EQ(portal.fStartColorVarianceAlpha, 0.33f);

    const SParticleData& storm = CParticleData::GetParticleData(PAR_WEATHER_SNOW_STORM);
    EXPECT_EQ(storm.fAngle, 315.f);
    EXPECT_EQ(storm.fSpeed, 1000.f);
    EXPECT_EQ(storm.fRadialAccelVariance, 300.f);

    const SParticleData& ice = CParticleData::GetParticleData(PAR_WEATHER_SNOW_ICE);
    EXPECT_EQ(ice.nBlendFuncDestination, 771);
    EXPECT_EQ(ice.fRotationEndVariance, 1440.f);
    EXPECT_STREQ(ice.pszTextureFileName, "par_weather_snow_ice.pvr.ccz");
}

TEST(ParticleData, ValueMapCarriesAllFiftyFourKeys) {
    const engine::ValueMap map = CParticleData::ToValueMap(CParticleData::GetParticleData(PAR_FIREWORK_FOUNTAIN));
    EXPECT_EQ(map.size(), 54u);
    EXPECT_EQ(map.at("maxParticles").asInt(), 128);
    EXPECT_EQ(map.at("gravityy").asFloat(), -960.f);
    EXPECT_EQ(map.at("angle").asFloat(), 90.f);
    EXPECT_EQ(map.at("emitterType").asInt(), 0);
    EXPECT_EQ(map.at("textureFileName").asString(), "par_firework.pvr.ccz");
}

// Every built-in record is a definition the engine accepts; the same record
// with a blend factor below zero is refused, not wrapped round to unsigned.
TEST(ParticleData, EngineAcceptsEveryRecordAndRefusesANegativeBlendFactor) {
    for (int id = 0; id < PAR_COUNT; ++id) {
        SParticleData record = CParticleData::GetParticleData(PAR_ID(id));
        engine::ParticleDefinition definition;
        EXPECT_TRUE(engine::ParticleDefinition::fromValueMap(CParticleData::ToValueMap(record), definition)) << id;
        record.nBlendFuncSource = -770;
        EXPECT_FALSE(engine::ParticleDefinition::fromValueMap(CParticleData::ToValueMap(record), definition)) << id;
    }
}
