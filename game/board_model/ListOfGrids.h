// A path of cells, as startSearch hands it to the board layer: a singly
// linked list with an iteration cursor. Its cells live in the list itself
// (a heap block only for paths longer than any the 4 x 4 board makes), so a
// path costs one allocation, the list. The caller frees it with CleanUp()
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

    // False when a longer path cannot get its block.
    bool Add(int32_t x, int32_t y);
    int32_t Count() const { return m_nCount; }
    const SNode* Head() const { return m_nCount > 0 ? m_pNodes : nullptr; }

    // The cursor: Rewind() to the head, then Next() until it returns false.
    void Rewind() { m_pCursor = Head(); }
    bool Next(int32_t& x, int32_t& y);

    void CleanUp();
    // Deletes the list itself; it must have been made with new.
    void Release();

private:
    static constexpr int32_t INLINE_CELLS = 16;

    ~CListOfGrids() { CleanUp(); }

    SNode m_aInline[INLINE_CELLS];
    SNode* m_pNodes = m_aInline;
    int32_t m_nCapacity = INLINE_CELLS;
    int32_t m_nCount = 0;
    const SNode* m_pCursor = nullptr;
};
