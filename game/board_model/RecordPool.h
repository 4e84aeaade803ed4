// Records the model makes and drops many times a round (beads, goals) come
// back here instead of to the heap: a board that searches ahead makes and
// drops them for every position it plays, and a record taken again keeps
// the room its lists had grown.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

// Back to a new record's values. The default is a plain copy of a new one;
// a record with lists of its own keeps their room (see BeadEntity.h).
template <class Record>
void Renew(Record& record) {
    record = Record();
}

template <class Record>
class CRecordPool {
public:
    CRecordPool() = default;
    CRecordPool(const CRecordPool&) = delete;
    CRecordPool& operator=(const CRecordPool&) = delete;
    ~CRecordPool() {
        for (Record* pRecord : m_vecFree) {
            delete pRecord;
        }
    }

    // A record as fresh as a new one; null when the heap has none.
    Record* Take() {
        if (m_vecFree.empty()) {
            return new (std::nothrow) Record();
        }
        Record* pRecord = m_vecFree.back();
        m_vecFree.pop_back();
        Renew(*pRecord);
        return pRecord;
    }
    // Room for n records made ready now, so that taking that many later
    // needs no heap; prepare readies each (room for its own lists).
    template <class Prepare>
    void Stock(size_t n, Prepare prepare) {
        m_vecFree.reserve(n);
        while (m_vecFree.size() < n) {
            Record* pRecord = new (std::nothrow) Record();
            if (pRecord == nullptr) {
                return;
            }
            prepare(*pRecord);
            m_vecFree.push_back(pRecord);
        }
    }
    void Give(Record* pRecord) {
        if (pRecord != nullptr) {
            m_vecFree.push_back(pRecord);
        }
    }

private:
    std::vector<Record*> m_vecFree;
};
