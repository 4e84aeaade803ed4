// A path of cells, as startSearch hands it to the board layer: a singly
// linked list with an iteration cursor. The caller frees it with CleanUp()
// and Release().
#pragma once

#include <cstdint>

class CListOfGrids {
public:
    struct SNode {
        int32_t x;
        int32_t y;
        SNode* pNext;
    };

    CListOfGrids() = default;
    CListOfGrids(const CListOfGrids&) = delete;
    CListOfGrids& operator=(const CListOfGrids&) = delete;

    // False when the node cannot be allocated.
    bool Add(int32_t x, int32_t y);
    int32_t Count() const { return m_nCount; }
    const SNode* Head() const { return m_pHead; }

    // The cursor: Rewind() to the head, then Next() until it returns false.
    void Rewind() { m_pCursor = m_pHead; }
    bool Next(int32_t& x, int32_t& y);

    void CleanUp();
    // Deletes the list itself; it must have been made with new.
    void Release();

private:
    ~CListOfGrids() { CleanUp(); }

    SNode* m_pHead = nullptr;
    SNode* m_pTail = nullptr;
    SNode* m_pCursor = nullptr;
    int32_t m_nCount = 0;
};
