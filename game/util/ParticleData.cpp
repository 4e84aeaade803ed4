/*
 * Keeps the settings of the eight effects in one constant table and copies a chosen record into a
 * dictionary of named values. A caller fetches a record by its id, which is used directly as the
 * table index, then passes it to the conversion, which writes each field under its text key. The
 * table never changes at run time, and each conversion builds a new map, so editing a map leaves
 * the shared record alone.
 */
#include "util/ParticleData.h"

#include <string>

namespace {

// Records stand in PAR_ID order and are filled by position: six lines of nine values, matching the
// order of the fields in SParticleData. A float literal in an integer column does not compile, but
// two swapped floats go unnoticed. An id added before PAR_COUNT without a record here gets an
// all-zero one, whose null texture name ToValueMap cannot turn into a string.
const SParticleData PARTICLE_DATA[PAR_COUNT] = {
    // PAR_FIREWORK_BURST
    {
        128,   770,   1,    -1.f, 128.f, 0.5f, 0.25f, 0.f,  360.f,
        0.5f,  0.75f, 1.f,  1.f,  0.f,   0.f,  0.f,   0.f,  0.5f,
        0.75f, 1.f,   0.1f, 0.f,  0.f,   0.f,  0.1f,  21.f, 7.f,
        -1.f,  0.f,   0.f,  0.f,  0.f,   0.f,  0.f,   90.f, 0.f,
        90.f,  0,     0.f,  0.f,  120.f, 45.f, -60.f, 0.f,  90.f,
        180.f, 1,     0.f,  0.f,  0.f,   0.f,  0.f,   0.f,  "par_firework.pvr.ccz",
    },
    // PAR_FIREWORK_FOUNTAIN
    {
        128,   770,   1,    -1.f,   128.f, 0.5f,  0.25f, 90.f, 20.f,
        0.5f,  0.75f, 1.f,  1.f,    0.f,   0.f,   0.f,   0.f,  0.5f,
        0.75f, 1.f,   0.1f, 0.f,    0.f,   0.f,   0.1f,  21.f, 7.f,
        -1.f,  0.f,   0.f,  0.f,    0.f,   0.f,   0.f,   90.f, 0.f,
        90.f,  0,     0.f,  -960.f, 520.f, 120.f, 0.f,   0.f,  0.f,
        0.f,   1,     0.f,  0.f,    0.f,   0.f,   0.f,   0.f,  "par_firework.pvr.ccz",
    },
    // PAR_BASE_ACTIVATED
    {
        16,    770,   1,     0.133333f, 96.f, 0.166667f, 0.f,   0.f,  360.f,
        0.5f,  0.75f, 1.f,   1.f,       0.f,  0.f,       0.f,   0.f,  0.5f,
        0.75f, 1.f,   0.75f, 0.f,       0.f,  0.f,       0.25f, 64.f, 16.f,
        8.f,   16.f,  0.f,   0.f,       0.f,  0.f,       0.f,   0.f,  0.f,
        0.f,   1,     0.f,   0.f,       0.f,  0.f,       0.f,   0.f,  0.f,
        0.f,   1,     16.f,  16.f,      88.f, 16.f,      10.f,  0.f,  "par_base_activated.pvr.ccz",
    },
    // PAR_PORTAL_PASS
    {
        12,    770, 1,   0.25f, 60.f, 0.15f, 0.1f, 0.f,    0.f,
        1.f,   1.f, 1.f, 0.66f, 0.f,  0.f,   0.f,  0.33f,  1.f,
        1.f,   1.f, 0.f, 0.f,   0.f,  0.f,   0.f,  40.f,   0.f,
        180.f, 0.f, 0.f, 0.f,   0.f,  0.f,   0.f,  -180.f, 0.f,
        180.f, 0,   0.f, 0.f,   0.f,  0.f,   0.f,  0.f,    0.f,
        0.f,   0,   0.f, 0.f,   0.f,  0.f,   0.f,  0.f,    "par_portal_pass.pvr.ccz",
    },
    // PAR_WEATHER_RAIN
    {
        256,  1,    1,   -1.f, 32.f,  2.f,  0.f,  270.f, 0.f,
        0.7f, 0.7f, 1.f, 1.f,  0.1f,  0.1f, 0.1f, 0.f,   0.7f,
        0.7f, 1.f,  1.f, 0.1f, 0.1f,  0.1f, 0.f,  20.f,  8.f,
        8.f,  0.f,  0.f, 0.f,  0.f,   0.f,  0.f,  0.f,   0.f,
        0.f,  0,    0.f, 0.f,  600.f, 0.f,  0.f,  0.f,   0.f,
        0.f,  0,    0.f, 0.f,  0.f,   0.f,  0.f,  0.f,   "par_weather_rain.pvr.ccz",
    },
    // PAR_WEATHER_SNOW
    {
        256,  770,  1,   -1.f, 32.f, 10.f, 0.f,  270.f, 0.f,
        0.9f, 0.9f, 1.f, 1.f,  0.f,  0.f,  0.1f, 0.54f, 0.9f,
        0.9f, 1.f,  1.f, 0.f,  0.f,  0.1f, 0.f,  8.f,   6.f,
        6.f,  5.f,  0.f, 0.f,  0.f,  0.f,  0.f,  0.f,   0.f,
        0.f,  0,    0.f, 0.f,  80.f, 0.f,  0.f,  0.f,   0.f,
        20.f, 0,    0.f, 0.f,  0.f,  0.f,  0.f,  0.f,   "par_weather_snow.pvr.ccz",
    },
    // PAR_WEATHER_SNOW_STORM
    {
        256,  1,   1,   -1.f,  256.f,  1.25f, 0.25f, 315.f, 15.f,
        1.f,  1.f, 1.f, 1.f,   0.05f,  0.05f, 0.05f, 0.5f,  1.f,
        1.f,  1.f, 1.f, 0.05f, 0.05f,  0.05f, 0.f,   10.f,  8.f,
        8.f,  7.f, 0.f, 0.f,   0.f,    0.f,   0.f,   0.f,   0.f,
        0.f,  0,   0.f, 0.f,   1000.f, 0.f,   0.f,   300.f, 0.f,
        20.f, 0,   0.f, 0.f,   0.f,    0.f,   0.f,   0.f,   "par_weather_snow_storm.pvr.ccz",
    },
    // PAR_WEATHER_SNOW_ICE
    {
        256,    1,    771, -1.f, 32.f, 10.f, 0.f,  270.f,  0.f,
        0.9f,   0.9f, 1.f, 1.f,  0.f,  0.f,  0.1f, 0.54f,  0.9f,
        0.9f,   1.f,  1.f, 0.f,  0.f,  0.1f, 0.f,  24.f,   12.f,
        12.f,   10.f, 0.f, 0.f,  0.f,  0.f,  0.f,  1440.f, 0.f,
        1440.f, 0,    0.f, 0.f,  80.f, 0.f,  0.f,  0.f,    0.f,
        20.f,   0,    0.f, 0.f,  0.f,  0.f,  0.f,  0.f,    "par_weather_snow_ice.pvr.ccz",
    },
};

}  // namespace

// The index is not checked, so id must be below PAR_COUNT, which is itself one past the last
// record. The reference stays valid for the whole run.
const SParticleData& CParticleData::GetParticleData(PAR_ID id) { return PARTICLE_DATA[id]; }

engine::ValueMap CParticleData::ToValueMap(const SParticleData& record) {
    engine::ValueMap map;
    map["maxParticles"] = engine::Value(static_cast<int>(record.nMaxParticles));
    map["blendFuncSource"] = engine::Value(static_cast<int>(record.nBlendFuncSource));
    map["blendFuncDestination"] = engine::Value(static_cast<int>(record.nBlendFuncDestination));
    // A negative duration is passed on unchanged, so the endless meaning of -1 is left to the
    // reader of the map. PAR_BASE_ACTIVATED, at 0.133333 s and 96 particles a second, emits about
    // 13, within its maximum of 16.
    map["duration"] = engine::Value(record.fDuration);
    map["emissionRate"] = engine::Value(record.fEmissionRate);
    // Rate times lifespan estimates how many particles live at once. Rain needs 32 * 2 = 64 of its
    // 256, while snow would need 32 * 10 = 320, so there the maximum is the limit. Raising only
    // the rate of such a record adds little.
    map["particleLifespan"] = engine::Value(record.fParticleLifespan);
    map["particleLifespanVariance"] = engine::Value(record.fParticleLifespanVariance);
    map["angle"] = engine::Value(record.fAngle);
    map["angleVariance"] = engine::Value(record.fAngleVariance);
    // Colour parts are fractions from 0 to 1, not bytes, and each has its own key.
    map["startColorRed"] = engine::Value(record.fStartColorRed);
    map["startColorGreen"] = engine::Value(record.fStartColorGreen);
    map["startColorBlue"] = engine::Value(record.fStartColorBlue);
    map["startColorAlpha"] = engine::Value(record.fStartColorAlpha);
    map["startColorVarianceRed"] = engine::Value(record.fStartColorVarianceRed);
    map["startColorVarianceGreen"] = engine::Value(record.fStartColorVarianceGreen);
    map["startColorVarianceBlue"] = engine::Value(record.fStartColorVarianceBlue);
    map["startColorVarianceAlpha"] = engine::Value(record.fStartColorVarianceAlpha);
    // In all eight records the finish red, green and blue equal the start ones, so only alpha
    // changes over a particle's life: it drops to 0.1 in the fireworks and to 0 in
    // PAR_PORTAL_PASS. Change a hue in both places to keep it steady.
    map["finishColorRed"] = engine::Value(record.fFinishColorRed);
    map["finishColorGreen"] = engine::Value(record.fFinishColorGreen);
    map["finishColorBlue"] = engine::Value(record.fFinishColorBlue);
    map["finishColorAlpha"] = engine::Value(record.fFinishColorAlpha);
    map["finishColorVarianceRed"] = engine::Value(record.fFinishColorVarianceRed);
    map["finishColorVarianceGreen"] = engine::Value(record.fFinishColorVarianceGreen);
    map["finishColorVarianceBlue"] = engine::Value(record.fFinishColorVarianceBlue);
    map["finishColorVarianceAlpha"] = engine::Value(record.fFinishColorVarianceAlpha);
    map["startParticleSize"] = engine::Value(record.fStartParticleSize);
    map["startParticleSizeVariance"] = engine::Value(record.fStartParticleSizeVariance);
    map["finishParticleSize"] = engine::Value(record.fFinishParticleSize);
    map["finishParticleSizeVariance"] = engine::Value(record.fFinishParticleSizeVariance);
    // The position and its variance are zero in every record, so the table gives no offset;
    // placing the effect is up to whoever creates it.
    map["sourcePositionx"] = engine::Value(record.fSourcePositionx);
    map["sourcePositiony"] = engine::Value(record.fSourcePositiony);
    map["sourcePositionVariancex"] = engine::Value(record.fSourcePositionVariancex);
    map["sourcePositionVariancey"] = engine::Value(record.fSourcePositionVariancey);
    // PAR_WEATHER_SNOW_ICE has 0 with a variance of 1440 degrees at both ends, up to four turns
    // either way, so its flakes can spin in both directions.
    map["rotationStart"] = engine::Value(record.fRotationStart);
    map["rotationStartVariance"] = engine::Value(record.fRotationStartVariance);
    map["rotationEnd"] = engine::Value(record.fRotationEnd);
    map["rotationEndVariance"] = engine::Value(record.fRotationEndVariance);
    // Tells which later group matters: gravity to tangential values for type 0, radius and
    // rotation rate for type 1. Both groups are written regardless, and the unused one is zero in
    // these records.
    map["emitterType"] = engine::Value(static_cast<int>(record.nEmitterType));
    map["gravityx"] = engine::Value(record.fGravityx);
    // Only the fountain has gravity. A spark going straight up at 520 against -960 stops rising
    // after about 0.54 s, so those living up to 0.75 s are seen falling.
    map["gravityy"] = engine::Value(record.fGravityy);
    map["speed"] = engine::Value(record.fSpeed);
    map["speedVariance"] = engine::Value(record.fSpeedVariance);
    map["radialAcceleration"] = engine::Value(record.fRadialAcceleration);
    // The variance keys say "Accel" where the main keys say "Acceleration". The difference belongs
    // to the key names, so do not even it out.
    map["radialAccelVariance"] = engine::Value(record.fRadialAccelVariance);
    map["tangentialAcceleration"] = engine::Value(record.fTangentialAcceleration);
    map["tangentialAccelVariance"] = engine::Value(record.fTangentialAccelVariance);
    map["rotationIsDir"] = engine::Value(static_cast<int>(record.nRotationIsDir));
    // In PAR_BASE_ACTIVATED, the one radius record, max is 16 and min is 88. Code that sorts the
    // pair by name would change the effect.
    map["maxRadius"] = engine::Value(record.fMaxRadius);
    map["maxRadiusVariance"] = engine::Value(record.fMaxRadiusVariance);
    map["minRadius"] = engine::Value(record.fMinRadius);
    map["minRadiusVariance"] = engine::Value(record.fMinRadiusVariance);
    map["rotatePerSecond"] = engine::Value(record.fRotatePerSecond);
    map["rotatePerSecondVariance"] = engine::Value(record.fRotatePerSecondVariance);
    // Must not be null, since std::string cannot be built from a null pointer. The records give a
    // bare file name without a folder.
    map["textureFileName"] = engine::Value(std::string(record.pszTextureFileName));
    return map;
}
