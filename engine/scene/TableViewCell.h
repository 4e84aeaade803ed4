// One cell of a table view: a plain node that knows which index it shows.
// Cells scrolled out of view wait in the table's reuse pool until the data
// source takes one back with TableView::reusableCell().
#pragma once

#include <cstddef>

#include "engine/scene/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    static TableViewCell* create();

    size_t getIndex() const { return m_index; }
    void setIndex(size_t index) { m_index = index; }
    // Forgets the index; the table calls it when the cell goes to the pool.
    void reset() { m_index = kNoIndex; }

protected:
    TableViewCell() = default;

private:
    size_t m_index = kNoIndex;
};

}  // namespace engine
