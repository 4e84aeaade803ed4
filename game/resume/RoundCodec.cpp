/*
 * Turns a round snapshot into a flat string of 4-byte little-endian words and back, with no field
 * names or tags in it. The templated walks, from Transfer down to Point, run with either CWriter
 * or CReader, which share their method names, so the order of calls is itself the format. Adding,
 * dropping or moving a field changes both directions at once, and payloads stored under the same
 * version number stop matching. A read failure sticks in the reader, which lets the walks go
 * unchecked until DecodeRoundSnapshot asks at the end.
 */
#include "resume/RoundCodec.h"

#include <cstring>

#include "resume/RoundSave.h"

namespace {

// No list of a 4 x 5 board comes near it.
constexpr uint32_t MAX_LIST = 4096;

class CWriter {
public:
    void Int(int32_t nValue) { Word(static_cast<uint32_t>(nValue)); }
    void Flag(bool bValue) { Word(bValue ? 1u : 0u); }
    // Copies the bit pattern, so the float comes back exactly, with no rounding through text.
    void Real(float fValue) {
        uint32_t nBits = 0;
        std::memcpy(&nBits, &fValue, sizeof nBits);
        Word(nBits);
    }
    void Short(uint16_t nValue) { Word(nValue); }
    // Stores the count, then the elements. The elements are passed by non-const reference because
    // the same callables fill them when CReader runs the walk.
    template <class T, class F>
    void List(std::vector<T>& vec, F each) {
        Word(static_cast<uint32_t>(vec.size()));
        for (T& item : vec) each(item);
    }
    std::string m_strBytes;

private:
    void Word(uint32_t nValue) {
        // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i) m_strBytes.push_back(static_cast<char>(nValue >> (8 * i)));
    }
};

// Mirrors CWriter call for call. After the first failure each further word reads as 0 and the
// position stays put, so a walk can run on to its end without touching the bytes. It keeps a
// reference to the string, which must outlive it.
class CReader {
public:
    explicit CReader(const std::string& bytes) : m_strBytes(bytes) {}
    void Int(int32_t& nValue) { nValue = static_cast<int32_t>(Word()); }
    void Flag(bool& bValue) {
        const uint32_t nWord = Word();
        // The writer stores just 0 or 1, so a larger word shows that the payload is damaged or out
        // of step with the walk.
        if (nWord > 1) m_bFailed = true;
        bValue = nWord == 1;
    }
    void Real(float& fValue) {
        const uint32_t nBits = Word();
        std::memcpy(&fValue, &nBits, sizeof fValue);
    }
    void Short(uint16_t& nValue) {
        const uint32_t nWord = Word();
        if (nWord > 0xffff) m_bFailed = true;
        nValue = static_cast<uint16_t>(nWord);
    }
    template <class T, class F>
    void List(std::vector<T>& vec, F each) {
        const uint32_t nCount = Word();
        // An element takes at least one word, so the bytes left bound the count before anything is
        // allocated: with 40 bytes left, a count of 11 is refused. An element type that wrote
        // nothing would break this bound.
        if (nCount > MAX_LIST || nCount > (m_strBytes.size() - m_nAt) / 4) {
            m_bFailed = true;
            return;
        }
        vec.assign(nCount, T{});
        for (T& item : vec) {
            // Leaves the remaining elements at their defaults once one has failed.
            if (m_bFailed) return;
            each(item);
        }
    }
    bool Failed() const { return m_bFailed; }
    bool AtEnd() const { return m_nAt == m_strBytes.size(); }

private:
    uint32_t Word() {
        // m_nAt never passes the size, so the unsigned subtraction cannot wrap; fewer than 4 bytes
        // left is a failure, even if some remain.
        if (m_bFailed || m_strBytes.size() - m_nAt < 4) {
            m_bFailed = true;
            return 0;
        }
        uint32_t nValue = 0;
        // The cast to uint8_t comes before the widening: where char is signed, a byte of 0x80 or
        // more would otherwise extend its sign over the higher bytes.
        for (int i = 0; i < 4; ++i) nValue |= uint32_t(static_cast<uint8_t>(m_strBytes[m_nAt + i])) << (8 * i);
        m_nAt += 4;
        return nValue;
    }
    const std::string& m_strBytes;
    size_t m_nAt = 0;
    bool m_bFailed = false;
};

// A is CWriter or CReader. The point is taken by non-const reference since the reader assigns to
// it; the writer leaves it as it was.
template <class A>
void Point(A& a, SIntPoint& pt) {
    a.Int(pt.x);
    a.Int(pt.y);
}

template <class A>
void Position(A& a, SBoardPosition& pos) {
    a.Real(pos.x);
    a.Real(pos.y);
}

template <class A>
void Bead(A& a, SBeadRecord& r) {
    SBeadEntity& b = r.sBead;
    a.Int(b.nX);
    a.Int(b.nY);
    a.Int(b.nTargetX);
    a.Int(b.nTargetY);
    a.List(b.vecMoveQueue, [&a](SIntPoint& pt) { Point(a, pt); });
    a.Int(b.nPhase);
    a.Int(b.nBitChain);
    // Int on the reader needs an int32_t to refer to, which the narrower field cannot offer, so
    // the value passes through a local. When writing, the assignment back changes nothing.
    int32_t nActionCount = b.nActionCount;
    a.Int(nActionCount);
    b.nActionCount = static_cast<uint8_t>(nActionCount);
    a.Flag(b.bMoving);
    a.Flag(b.bLocked);
    a.Flag(b.bBouncing);
    a.Real(b.fSettleTime);
    a.Int(b.nMoveCount);
    a.Int(b.nMoveDistance);
    a.Flag(b.bCreating);
    a.Int(b.nCreationKind);
    a.Flag(b.bDragged);
    Position(a, b.vecRestPosition);
    a.List(b.vecSlidePath, [&a](SBoardPosition& pos) { Position(a, pos); });
    a.Real(b.fSlideTime);
    a.Real(b.fMoveTimeLeft);
    a.Real(b.fBounceTimeLeft);
    a.Real(b.fCreationTimeLeft);
    a.Real(b.fEliminationTimeLeft);
    a.Real(b.fPokeGoalTimeLeft);
    Point(a, b.ptHolderCell);
    a.Int(r.nLinkPrev);
    a.Int(r.nLinkNext);
    a.Int(r.nGoalBead);
    a.Int(r.nGoalBitChain);
}

template <class A>
void Rules(A& a, SBoardRulesState& r) {
    a.Int(r.nBoardState);
    a.Flag(r.bPlaying);
    a.Flag(r.bPlayTimeUp);
    a.Flag(r.bGameOverTriggered);
    a.Flag(r.bSortedFirstScan);
    a.Flag(r.bTutorialLinkerDemo);
    Point(a, r.ptReleased);
    a.Real(r.fStateTimer);
    a.Real(r.fClockFreezeTimer);
    a.Real(r.fGoalWaitTimer);
    a.Real(r.fSecondAccumulator);
    a.Int(r.nAnimationCount);
}

// Both directions walk the same fields in the same order.
template <class A>
void Transfer(A& a, SRoundSnapshot& s) {
    a.Int(s.nGameMode);
    a.Flag(s.bTutorial);
    a.Int(s.nTableRow);
    a.Real(s.fMoveTimeScale);
    a.Real(s.fMergeTimeScale);
    a.Int(s.nBoardWidth);
    a.Int(s.nBoardHeight);
    a.List(s.vecCells, [&a](SCellRecord& c) {
        a.Int(c.nType);
        a.Real(c.fFallCooldown);
        a.Real(c.fFillCooldown);
        a.Int(c.nDepth);
    });
    a.List(s.vecSpawners, [&a](SReplenishEntity& r) {
        a.Int(r.nX);
        a.Int(r.nY);
        // The enum takes the same detour through a local as nActionCount in Bead.
        int32_t nType = r.nType;
        a.Int(nType);
        r.nType = static_cast<K_REPLENISH_TYPE>(nType);
        a.Real(r.fCooldown);
    });
    a.List(s.vecBeads, [&a](SBeadRecord& r) { Bead(a, r); });
    a.List(s.vecCreations, [&a](SBeadCreationQueue& q) {
        Point(a, q.ptFrom);
        Point(a, q.ptTo);
        a.Int(q.nKind);
        a.Int(q.nPhase);
    });
    a.List(s.vecEliminations, [&a](SEliminationRecord& r) {
        a.Real(r.sEntry.fDelay);
        a.Int(r.sEntry.nKind);
        a.Int(r.sEntry.nReserved);
        a.Int(r.sEntry.nTargetX);
        a.Int(r.sEntry.nTargetY);
        a.Int(r.nBead);
    });
    a.List(s.vecClusterEliminations, [&a](SClusterRecord& r) {
        a.Real(r.sEntry.fDelay);
        a.Int(r.sEntry.nKind);
        a.Int(r.sEntry.nPhase);
        a.Int(r.sEntry.nBitChain);
        a.Int(r.nBead);
    });
    a.List(s.vecPreCreation, [&a](int32_t& n) { a.Int(n); });
    a.List(s.vecRefillBag, [&a](int32_t& n) { a.Int(n); });
    a.List(s.vecPendingSpawnCount, [&a](int32_t& n) { a.Int(n); });
    a.List(s.vecGoalBeads, [&a](SGoalBead& g) {
        a.Int(g.nPhase);
        a.Int(g.nRemaining);
        a.Int(g.nPending);
    });
    a.List(s.vecGoalBitChains, [&a](SGoalBitChain& g) {
        a.Int(g.nStartPhase);
        a.Int(g.nLastPhase);
        a.Int(g.nSlotCount);
        a.Int(g.nBitChain);
        a.Int(g.nRemaining);
        a.Int(g.nPending);
    });
    a.Int(s.nCurrentRound);
    a.Int(s.nTargetRound);
    a.Int(s.nRoundVariant);
    a.Int(s.nScore);
    a.Int(s.nTime);
    a.Int(s.nBonusPoints);
    a.Int(s.nBonusLevel);
    // Each 16-bit part takes a whole word. No count is stored, unlike for the lists, so the
    // array's length is part of the format.
    for (uint16_t& nPart : s.anRandomState) a.Short(nPart);
    Rules(a, s.sRules);
}

// Kept since the game-over panel sums a round up: a file from before ends
// ahead of them.
template <class A>
void Summary(A& a, SRoundSnapshot& s) {
    a.Int(s.nHighestPhase);
    a.Int(s.nTimeBonus);
}

}  // namespace

std::string EncodeRoundSnapshot(const SRoundSnapshot& snapshot) {
    CWriter writer;
    // Goes first so that the decoder can turn down another layout before it walks any field.
    writer.Int(ROUND_FILE_VERSION);
    // The walk is shared with the reader, which fills what it visits.
    SRoundSnapshot copy = snapshot;
    Transfer(writer, copy);
    Summary(writer, copy);
    return writer.m_strBytes;
}

bool DecodeRoundSnapshot(const std::string& bytes, SRoundSnapshot& snapshot, std::string& reason) {
    CReader reader(bytes);
    int32_t nVersion = 0;
    reader.Int(nVersion);
    // A payload under 4 bytes fails here too, and is then reported as version 0.
    if (reader.Failed() || nVersion != ROUND_FILE_VERSION) {
        reason = "version " + std::to_string(nVersion) + ", not " + std::to_string(ROUND_FILE_VERSION);
        return false;
    }
    // Filled apart from the caller's snapshot, which stays untouched unless the whole payload
    // proves good.
    SRoundSnapshot read;
    Transfer(reader, read);
    // Ending exactly after Transfer is accepted, and the two summary fields then keep the values a
    // new SRoundSnapshot has. With just one of their two words present, the second read fails and
    // the payload is refused.
    if (!reader.Failed() && !reader.AtEnd()) Summary(reader, read);
    // Bytes left over are refused as well as missing ones, since they mean that the walk and the
    // payload disagree.
    if (reader.Failed() || !reader.AtEnd()) {
        reason = "a payload of another shape";
        return false;
    }
    snapshot = std::move(read);
    return true;
}
