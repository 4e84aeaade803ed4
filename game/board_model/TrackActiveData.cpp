/*
 * Keeps four counters in masked form and refuses changes once a stored word no longer fits its
 * check. Each change goes through Add or Set, which test all four values before Write stores one,
 * so damage to one value blocks changes to the others too. The getters do not test, so a caller
 * that needs to know must ask IsIntact().
 */
#include "board_model/TrackActiveData.h"

#include <cstdint>
#include <limits>

namespace {

constexpr uint32_t MASK_KEY = 0x5A3C96E1u;

// Each step can be undone (xor-shifts and odd multipliers), so different inputs give different
// outputs. With the salt unchanged, any change to the masked word alone therefore fails the check.
uint32_t MixWord(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

}  // namespace

// The salt state must be set before Reset(), whose writes draw from it. The | 1 keeps it nonzero,
// since xorshift would stay at 0 for good.
STrackActiveData::STrackActiveData() : m_nSaltState(0) {
    // The salts differ per object so no two runs store the same words.
    m_nSaltState = MixWord(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)) ^ 0x9E3779B9u) | 1u;
    Reset();
}

int32_t STrackActiveData::Read(const SGuardedValue& value) {
    return static_cast<int32_t>(value.nMasked ^ value.nSalt ^ MASK_KEY);
}

bool STrackActiveData::Holds(const SGuardedValue& value) {
    const uint32_t nPlain = value.nMasked ^ value.nSalt ^ MASK_KEY;
    return value.nCheck == MixWord(nPlain ^ MixWord(value.nSalt));
}

void STrackActiveData::Write(SGuardedValue& value, int32_t nValue) {
    // xorshift32: a new salt for every write
    m_nSaltState ^= m_nSaltState << 13;
    m_nSaltState ^= m_nSaltState >> 17;
    m_nSaltState ^= m_nSaltState << 5;
    const uint32_t nPlain = static_cast<uint32_t>(nValue);
    value.nSalt = m_nSaltState;
    value.nMasked = nPlain ^ value.nSalt ^ MASK_KEY;
    value.nCheck = MixWord(nPlain ^ MixWord(value.nSalt));
}

bool STrackActiveData::IsIntact() const {
    return Holds(m_sScore) && Holds(m_sTime) && Holds(m_sBonusPoints) && Holds(m_sBonusLevel);
}

bool STrackActiveData::Add(SGuardedValue& value, int32_t nDelta) {
    if (!IsIntact()) {
        return false;
    }
    // Summed in 64 bits so the result can be clamped instead of overflowing: 2147483600 plus 100
    // stores 2147483647.
    int64_t nSum = static_cast<int64_t>(Read(value)) + nDelta;
    if (nSum > std::numeric_limits<int32_t>::max()) {
        nSum = std::numeric_limits<int32_t>::max();
    } else if (nSum < std::numeric_limits<int32_t>::min()) {
        nSum = std::numeric_limits<int32_t>::min();
    }
    Write(value, static_cast<int32_t>(nSum));
    return true;
}

bool STrackActiveData::Set(SGuardedValue& value, int32_t nValue) {
    if (!IsIntact()) {
        return false;
    }
    Write(value, nValue);
    return true;
}

bool STrackActiveData::AddScore(int32_t nDelta) { return Add(m_sScore, nDelta); }
bool STrackActiveData::ModifyTime(int32_t nDelta) { return Add(m_sTime, nDelta); }
bool STrackActiveData::AddBonusPoints(int32_t nDelta) { return Add(m_sBonusPoints, nDelta); }
bool STrackActiveData::SetTime(int32_t nTime) { return Set(m_sTime, nTime); }
bool STrackActiveData::SetBonusPoints(int32_t nPoints) { return Set(m_sBonusPoints, nPoints); }
bool STrackActiveData::SetBonusLevel(int32_t nLevel) { return Set(m_sBonusLevel, nLevel); }

// Writes without testing IsIntact(), so it works on the unset values in the constructor and is the
// way back after a failed check.
void STrackActiveData::Reset() {
    Write(m_sScore, 0);
    Write(m_sTime, 0);
    Write(m_sBonusPoints, 0);
    Write(m_sBonusLevel, 0);
}
