// The running play values (score, time, bonus points, bonus level), kept
// so that an edit of the process memory is noticed: each value is stored
// masked with a fresh salt beside a check word. A change is applied only
// while every value still matches its check; reads decode what is stored.
#pragma once

#include <cstdint>

struct STrackActiveData {
    STrackActiveData();

    int32_t GetScore() const { return Read(m_sScore); }
    int32_t GetTime() const { return Read(m_sTime); }
    int32_t GetBonusPoints() const { return Read(m_sBonusPoints); }
    int32_t GetBonusLevel() const { return Read(m_sBonusLevel); }

    // Each returns false, changing nothing, once the guard is broken.
    bool AddScore(int32_t nDelta);
    bool ModifyTime(int32_t nDelta);
    bool AddBonusPoints(int32_t nDelta);
    bool SetTime(int32_t nTime);
    bool SetBonusPoints(int32_t nPoints);
    bool SetBonusLevel(int32_t nLevel);

    bool IsIntact() const;
    // All four values to 0 with the guard made whole again.
    void Reset();

private:
    struct SGuardedValue {
        uint32_t nMasked;
        uint32_t nSalt;
        uint32_t nCheck;
    };

    static int32_t Read(const SGuardedValue& value);
    static bool Holds(const SGuardedValue& value);
    void Write(SGuardedValue& value, int32_t nValue);
    bool Add(SGuardedValue& value, int32_t nDelta);
    bool Set(SGuardedValue& value, int32_t nValue);

    SGuardedValue m_sScore;
    SGuardedValue m_sTime;
    SGuardedValue m_sBonusPoints;
    SGuardedValue m_sBonusLevel;
    uint32_t m_nSaltState;
};
