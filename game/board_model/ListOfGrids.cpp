#include "board_model/ListOfGrids.h"

#include <new>

bool CListOfGrids::Add(int32_t x, int32_t y) {
    SNode* pNode = new (std::nothrow) SNode{x, y, nullptr};
    if (pNode == nullptr) {
        return false;
    }
    if (m_pTail == nullptr) {
        m_pHead = pNode;
    } else {
        m_pTail->pNext = pNode;
    }
    m_pTail = pNode;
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
    SNode* pNode = m_pHead;
    while (pNode != nullptr) {
        SNode* pNext = pNode->pNext;
        delete pNode;
        pNode = pNext;
    }
    m_pHead = nullptr;
    m_pTail = nullptr;
    m_pCursor = nullptr;
    m_nCount = 0;
}

void CListOfGrids::Release() { delete this; }
