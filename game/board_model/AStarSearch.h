// A generic A* searcher over any state type. Nodes come from a fixed pool
// made by the first search and kept for the searcher's life: a search takes
// fresh nodes from the front of the pool and recycled ones from a free list,
// and the next search resets only the nodes this one used, so it never
// allocates. When the pool runs dry, successors are skipped.
//
// A state provides:
//   int64_t GoalDistanceEstimate(const State& goal);
//   bool IsGoal(const State& goal) const;
//   void GetSuccessors(AStarSearch<State>& search, const State* pParent) const;  // calls AddSuccessor
//   int64_t GetCost(const State& successor) const;
//   bool IsSameState(const State& other) const;
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class UserState>
class AStarSearch {
public:
    enum : int {
        SEARCH_STATE_NOT_INITIALISED = 0,
        SEARCH_STATE_SEARCHING = 1,
        SEARCH_STATE_SUCCEEDED = 2,
        SEARCH_STATE_FAILED = 3,
        SEARCH_STATE_OUT_OF_MEMORY = 4,
    };

    explicit AStarSearch(size_t nPoolSize) : m_nPoolSize(nPoolSize) {}
    AStarSearch(const AStarSearch&) = delete;
    AStarSearch& operator=(const AStarSearch&) = delete;

    void SetStartAndGoalStates(const UserState& start, const UserState& goal) {
        if (m_vecPool.size() != m_nPoolSize) {
            m_vecPool.resize(m_nPoolSize);
            m_vecOpen.reserve(m_nPoolSize);
            m_vecClosed.reserve(m_nPoolSize);
            m_vecSuccessors.reserve(m_nPoolSize);
        }
        FreeAllNodes();
        m_pStart = Allocate(start);
        m_pGoal = Allocate(goal);
        if (m_pStart == nullptr || m_pGoal == nullptr) {
            FreeAllNodes();
            m_nState = SEARCH_STATE_OUT_OF_MEMORY;
            return;
        }
        m_pStart->g = 0;
        m_pStart->h = m_pStart->state.GoalDistanceEstimate(m_pGoal->state);
        m_pStart->f = m_pStart->g + m_pStart->h;
        m_vecOpen.push_back(m_pStart);
        m_nState = SEARCH_STATE_SEARCHING;
        m_nSteps = 0;
    }

    int SearchStep() {
        if (m_nState != SEARCH_STATE_SEARCHING) {
            return m_nState;
        }
        if (m_vecOpen.empty()) {
            FreeAllNodes();
            m_nState = SEARCH_STATE_FAILED;
            return m_nState;
        }
        ++m_nSteps;
        std::pop_heap(m_vecOpen.begin(), m_vecOpen.end(), HeapOrder);
        SNode* pNode = m_vecOpen.back();
        m_vecOpen.pop_back();

        if (pNode->state.IsGoal(m_pGoal->state)) {
            LinkSolution(pNode);
            m_nState = SEARCH_STATE_SUCCEEDED;
            return m_nState;
        }

        m_vecSuccessors.clear();
        pNode->state.GetSuccessors(*this, pNode->pParent != nullptr ? &pNode->pParent->state : nullptr);
        for (SNode* pSuccessor : m_vecSuccessors) {
            const int64_t nG = pNode->g + pNode->state.GetCost(pSuccessor->state);
            SNode* pOld = Find(m_vecOpen, pSuccessor->state);
            bool bOnOpen = pOld != nullptr;
            if (pOld == nullptr) {
                pOld = Find(m_vecClosed, pSuccessor->state);
            }
            if (pOld != nullptr && pOld->g <= nG) {
                Free(pSuccessor);
                continue;
            }
            if (pOld != nullptr) {
                // Reuse the known node in place: nodes already pointing at it as
                // their parent stay valid.
                Free(pSuccessor);
                pSuccessor = pOld;
                if (bOnOpen) {
                    m_vecOpen.erase(std::find(m_vecOpen.begin(), m_vecOpen.end(), pOld));
                    std::make_heap(m_vecOpen.begin(), m_vecOpen.end(), HeapOrder);
                } else {
                    m_vecClosed.erase(std::find(m_vecClosed.begin(), m_vecClosed.end(), pOld));
                }
            }
            pSuccessor->pParent = pNode;
            pSuccessor->g = nG;
            pSuccessor->h = pSuccessor->state.GoalDistanceEstimate(m_pGoal->state);
            pSuccessor->f = pSuccessor->g + pSuccessor->h;
            m_vecOpen.push_back(pSuccessor);
            std::push_heap(m_vecOpen.begin(), m_vecOpen.end(), HeapOrder);
        }
        m_vecSuccessors.clear();
        m_vecClosed.push_back(pNode);
        return m_nState;
    }

    // Called from a state's GetSuccessors; false once the pool is empty.
    bool AddSuccessor(const UserState& state) {
        SNode* pNode = Allocate(state);
        if (pNode == nullptr) {
            return false;
        }
        m_vecSuccessors.push_back(pNode);
        return true;
    }

    // Walk of a found solution, start first; null past the goal.
    UserState* GetSolutionStart() {
        m_pCursor = m_nState == SEARCH_STATE_SUCCEEDED ? m_pStart : nullptr;
        return m_pCursor != nullptr ? &m_pCursor->state : nullptr;
    }
    UserState* GetSolutionNext() {
        if (m_pCursor == nullptr) {
            return nullptr;
        }
        m_pCursor = m_pCursor->pChild;
        return m_pCursor != nullptr ? &m_pCursor->state : nullptr;
    }

    void FreeSolutionNodes() { FreeAllNodes(); }
    int GetStepCount() const { return m_nSteps; }
    size_t GetFreeNodeCount() const {
        size_t n = m_nPoolSize - m_nUsed;
        for (const SNode* p = m_pFree; p != nullptr; p = p->pNextFree) {
            ++n;
        }
        return n;
    }

private:
    struct SNode {
        UserState state{};
        SNode* pParent = nullptr;
        SNode* pChild = nullptr;
        SNode* pNextFree = nullptr;
        int64_t g = 0;
        int64_t h = 0;
        int64_t f = 0;
    };

    // std heap functions keep the greatest first; smallest f must win.
    static bool HeapOrder(const SNode* a, const SNode* b) { return a->f > b->f; }

    SNode* Allocate(const UserState& state) {
        SNode* pNode = m_pFree;
        if (pNode != nullptr) {
            m_pFree = pNode->pNextFree;
        } else if (m_nUsed < m_vecPool.size()) {
            pNode = &m_vecPool[m_nUsed++];
        } else {
            return nullptr;
        }
        pNode->state = state;
        pNode->pParent = nullptr;
        pNode->pChild = nullptr;
        pNode->pNextFree = nullptr;
        pNode->g = pNode->h = pNode->f = 0;
        return pNode;
    }

    void Free(SNode* pNode) {
        pNode->pNextFree = m_pFree;
        m_pFree = pNode;
    }

    SNode* Find(const std::vector<SNode*>& list, const UserState& state) const {
        for (SNode* pNode : list) {
            if (pNode->state.IsSameState(state)) {
                return pNode;
            }
        }
        return nullptr;
    }

    void LinkSolution(SNode* pEnd) {
        pEnd->pChild = nullptr;
        for (SNode* pNode = pEnd; pNode->pParent != nullptr; pNode = pNode->pParent) {
            pNode->pParent->pChild = pNode;
        }
        // Keep the path only; the goal record made for the comparison goes too.
        // Only the nodes this search took are swept.
        for (size_t i = 0; i < m_nUsed; ++i) {
            m_vecPool[i].pNextFree = nullptr;
        }
        for (SNode* pNode = pEnd; pNode != nullptr; pNode = pNode->pParent) {
            pNode->pNextFree = pNode;  // marks the path for the sweep below
        }
        m_pFree = nullptr;
        for (size_t i = m_nUsed; i-- > 0;) {
            SNode& node = m_vecPool[i];
            if (node.pNextFree == &node) {
                node.pNextFree = nullptr;
                continue;
            }
            node.pNextFree = m_pFree;
            m_pFree = &node;
        }
        m_vecOpen.clear();
        m_vecClosed.clear();
        m_pGoal = pEnd;
    }

    void FreeAllNodes() {
        m_pFree = nullptr;
        m_nUsed = 0;
        m_vecOpen.clear();
        m_vecClosed.clear();
        m_vecSuccessors.clear();
        m_pStart = nullptr;
        m_pGoal = nullptr;
        m_pCursor = nullptr;
    }

    size_t m_nPoolSize;
    std::vector<SNode> m_vecPool;
    size_t m_nUsed = 0;  // nodes taken from the front of the pool
    SNode* m_pFree = nullptr;
    std::vector<SNode*> m_vecOpen;  // a binary heap on f
    std::vector<SNode*> m_vecClosed;
    std::vector<SNode*> m_vecSuccessors;
    SNode* m_pStart = nullptr;
    SNode* m_pGoal = nullptr;
    SNode* m_pCursor = nullptr;
    int m_nState = SEARCH_STATE_NOT_INITIALISED;
    int m_nSteps = 0;
};
