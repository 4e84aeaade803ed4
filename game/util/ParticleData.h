// The game's built-in particle effects: one record per PAR_ID with the 54
// fields of the engine's particle property-list format, in that format's
// order. ToValueMap gives the same record as the property-list dictionary
// a particle system is created from.
#pragma once

#include <cstdint>

#include "engine/base/Value.h"

enum PAR_ID : int32_t {
    PAR_FIREWORK_BURST = 0,     // sparks in all directions
    PAR_FIREWORK_FOUNTAIN = 1,  // sparks thrown up and falling back
    PAR_BASE_ACTIVATED = 2,     // short ring around an activated base (radius emitter)
    PAR_PORTAL_PASS = 3,        // short flash when a bead passes a portal
    PAR_WEATHER_RAIN = 4,
    PAR_WEATHER_SNOW = 5,
    PAR_WEATHER_SNOW_STORM = 6,
    PAR_WEATHER_SNOW_ICE = 7,
    PAR_COUNT = 8,
};

// A duration of -1 means endless; emitter type 0 is gravity, 1 radius.
struct SParticleData {
    int32_t nMaxParticles;
    int32_t nBlendFuncSource;
    int32_t nBlendFuncDestination;
    float fDuration;
    float fEmissionRate;
    float fParticleLifespan;
    float fParticleLifespanVariance;
    float fAngle;
    float fAngleVariance;
    float fStartColorRed;
    float fStartColorGreen;
    float fStartColorBlue;
    float fStartColorAlpha;
    float fStartColorVarianceRed;
    float fStartColorVarianceGreen;
    float fStartColorVarianceBlue;
    float fStartColorVarianceAlpha;
    float fFinishColorRed;
    float fFinishColorGreen;
    float fFinishColorBlue;
    float fFinishColorAlpha;
    float fFinishColorVarianceRed;
    float fFinishColorVarianceGreen;
    float fFinishColorVarianceBlue;
    float fFinishColorVarianceAlpha;
    float fStartParticleSize;
    float fStartParticleSizeVariance;
    float fFinishParticleSize;
    float fFinishParticleSizeVariance;
    float fSourcePositionx;
    float fSourcePositiony;
    float fSourcePositionVariancex;
    float fSourcePositionVariancey;
    float fRotationStart;
    float fRotationStartVariance;
    float fRotationEnd;
    float fRotationEndVariance;
    int32_t nEmitterType;
    float fGravityx;
    float fGravityy;
    float fSpeed;
    float fSpeedVariance;
    float fRadialAcceleration;
    float fRadialAccelVariance;
    float fTangentialAcceleration;
    float fTangentialAccelVariance;
    int32_t nRotationIsDir;
    float fMaxRadius;
    float fMaxRadiusVariance;
    float fMinRadius;
    float fMinRadiusVariance;
    float fRotatePerSecond;
    float fRotatePerSecondVariance;
    const char* pszTextureFileName;
};

class CParticleData {
public:
    // Shared and constant; callers pass 0 to 7.
    static const SParticleData& GetParticleData(PAR_ID id);
    // The record under its property-list keys.
    static engine::ValueMap ToValueMap(const SParticleData& record);
};
