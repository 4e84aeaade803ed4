/*
 * Grows a path by appending cells to one contiguous block while also linking them, so it can be
 * walked by pointer. Growth moves the cells, so an iteration needs its Rewind() after the last
 * Add().
 */
#include "board_model/ListOfGrids.h"

#include <cstddef>
#include <new>

bool CListOfGrids::Add(int32_t x, int32_t y) {
    if (m_nCount == m_nCapacity) {
        const int32_t nCapacity = m_nCapacity * 2;
        SNode* pNodes = new (std::nothrow) SNode[static_cast<size_t>(nCapacity)];
        if (pNodes == nullptr) {
            return false;
        }
        // Links are rebuilt, as the old ones point into the old block. The last copy points at the
        // slot filled below.
        for (int32_t i = 0; i < m_nCount; ++i) {
            pNodes[i] = {m_pNodes[i].x, m_pNodes[i].y, &pNodes[i + 1]};
        }
        if (m_pNodes != m_aInline) {
            delete[] m_pNodes;
        }
        m_pNodes = pNodes;
        m_nCapacity = nCapacity;
    }
    m_pNodes[m_nCount] = {x, y, nullptr};
    if (m_nCount > 0) {
        m_pNodes[m_nCount - 1].pNext = &m_pNodes[m_nCount];
    }
    ++m_nCount;
    return true;
}

bool CListOfGrids::Next(int32_t& x, int32_t& y) {
    if (m_pCursor == nullptr) {
        return false;
    }
    x = m_pCursor->x;
    y = m_pCursor->y;
    m_pCursor = m_pCursor->pNext;
    return true;
}

void CListOfGrids::CleanUp() {
    if (m_pNodes != m_aInline) {
        delete[] m_pNodes;
    }
    // Back to the inline cells, so a second call, as from the destructor, frees nothing twice.
    m_pNodes = m_aInline;
    m_nCapacity = INLINE_CELLS;
    m_nCount = 0;
    m_pCursor = nullptr;
}

void CListOfGrids::Release() { delete this; }
