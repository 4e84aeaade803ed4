// Cell placement of the table view. The cells' starts along the scrolling
// axis are summed once per reload, so finding the cells in view is two
// binary searches; cells leaving the view are retired to the pool before new
// ones are asked for, which bounds the cells ever made by the most that fit.
#include "engine/scene/TableView.h"

#include <algorithm>

namespace engine {

// The table shows nothing until reloadData runs: layOutVisibleCells returns at once while
// m_cellStarts is empty.
TableView* TableView::create(TableViewDataSource* source, const Size& viewSize, Direction direction) {
    auto* table = new TableView(source, viewSize, direction);
    table->autorelease();
    return table;
}

TableView::TableView(TableViewDataSource* source, const Size& viewSize, Direction direction)
    : ScrollView(viewSize), m_source(source) {
    // isHorizontal is a two-way test, so any value other than Horizontal is stored as Vertical to
    // match it.
    setDirection(direction == Direction::Horizontal ? Direction::Horizontal : Direction::Vertical);
}

TableView::~TableView() {
    // These releases balance the retain in placeCell, whose reference follows a cell from the view
    // list to the pool.
    for (TableViewCell* cell : m_cellsInView) cell->release();
    for (TableViewCell* cell : m_reusePool) cell->release();
}

void TableView::setTableDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    setDelegate(delegate);
}

void TableView::reloadData() {
    // Cells on show are pooled first, so the layout below has to ask the source for them all
    // again.
    for (TableViewCell* cell : m_cellsInView) retire(cell);
    m_cellsInView.clear();

    const size_t count = m_source ? m_source->cellCount(*this) : 0;
    m_cellStarts.clear();
    m_cellStarts.reserve(count + 1);
    // The leading 0 keeps back() valid with no cells. Sizes 40, 60 and 50 give starts 0, 40, 100,
    // 150, one entry more than there are cells.
    m_cellStarts.push_back(0.f);
    for (size_t i = 0; i < count; ++i) {
        const Size size = m_source->cellSize(*this, i);
        m_cellStarts.push_back(m_cellStarts.back() + (isHorizontal() ? size.width : size.height));
    }
    const float total = m_cellStarts.back();
    const Size& view = getViewSize();
    // Content shorter than the view starts at the left end, or at the top.
    setScrollableSize(isHorizontal() ? Size(std::max(total, view.width), view.height)
                                     : Size(view.width, std::max(total, view.height)));
    setContentOffset(isHorizontal() ? Vec2(0.f, 0.f) : Vec2(0.f, minContentOffset().y), false);
    // Cells already placed are kept, so this pass adds little if setting the offset has laid them
    // out.
    layOutVisibleCells();
}

// Container y grows upwards while the cells run down, so vertical distances count from the top:
// height 300 and y 260 give 40.
float TableView::distanceFromStart(const Vec2& pointInContainer) const {
    return isHorizontal() ? pointInContainer.x : getScrollableSize().height - pointInContainer.y;
}

// A cell's origin is its lower left corner, so a vertical cell needs the start of the next one.
// With starts 0, 40, 100, 150 and height 150, cell 1 sits at y = 150 - 100 = 50.
Vec2 TableView::cellOrigin(size_t index) const {
    if (isHorizontal()) return Vec2(m_cellStarts[index], 0.f);
    return Vec2(0.f, getScrollableSize().height - m_cellStarts[index + 1]);
}

void TableView::layOutVisibleCells() {
    // Source calls made while cells are being placed may move the offset and come back here; the
    // flag stops such a nested pass from changing m_cellsInView under the loops below.
    if (m_layingOut || m_cellStarts.empty()) return;
    m_layingOut = true;
    const size_t count = m_cellStarts.size() - 1;
    const Vec2 offset = getContentOffset();
    const Size& view = getViewSize();
    // The part of the container in view, as distances from the first cell.
    float from = 0.f;
    float to = 0.f;
    if (isHorizontal()) {
        from = -offset.x;
        to = from + view.width;
    } else {
        // The lower edge of the view is the far end. With height 150, a view of 100 and offset.y
        // -50, to is 150 - 50 = 100 and from is 0.
        to = distanceFromStart(Vec2(0.f, -offset.y));
        from = to - view.height;
    }
    const auto starts = m_cellStarts.begin();
    // Searching from starts + 1 compares cell ends, so this finds the first cell ending beyond
    // from. With starts 0, 40, 100, 150 and a view from 40 to 100, first is 1 and end is 2: cells
    // that only touch an edge stay out.
    const size_t first = static_cast<size_t>(std::upper_bound(starts + 1, m_cellStarts.end(), from) - (starts + 1));
    const size_t end = static_cast<size_t>(std::lower_bound(starts, starts + static_cast<long>(count), to) - starts);

    // Walking backwards makes the swap with the last entry sound, because that entry has already
    // been checked.
    for (size_t k = m_cellsInView.size(); k-- > 0;) {
        TableViewCell* cell = m_cellsInView[k];
        if (cell->getIndex() >= first && cell->getIndex() < end) continue;
        retire(cell);
        m_cellsInView[k] = m_cellsInView.back();
        m_cellsInView.pop_back();
    }
    for (size_t i = first; i < end; ++i) {
        if (!cellAtIndex(i)) placeCell(i);
    }
    m_layingOut = false;
}

void TableView::placeCell(size_t index) {
    // Null leaves a gap, and the source is asked for it again on the next layout.
    TableViewCell* cell = m_source ? m_source->cellAt(*this, index) : nullptr;
    if (!cell) return;
    cell->setIndex(index);
    cell->setPosition(cellOrigin(index));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParent();
        getContainer()->addChild(cell);
    }
    // The cell may arrive with only an autoreleased reference; this retain is the one
    // m_cellsInView holds.
    cell->retain();
    m_cellsInView.push_back(cell);
}

void TableView::retire(TableViewCell* cell) {
    cell->removeFromParent();
    cell->reset();
    m_reusePool.push_back(cell);  // the table's reference moves with it
}

TableViewCell* TableView::reusableCell() {
    if (m_reusePool.empty()) return nullptr;
    TableViewCell* cell = m_reusePool.back();
    m_reusePool.pop_back();
    // The pool's reference is given up late rather than at once, so the cell lives until placeCell
    // retains it.
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t index) const {
    for (TableViewCell* cell : m_cellsInView) {
        if (cell->getIndex() == index) return cell;
    }
    return nullptr;
}

void TableView::updateCellAtIndex(size_t index) {
    auto found = std::find_if(m_cellsInView.begin(), m_cellsInView.end(),
                              [index](const TableViewCell* c) { return c->getIndex() == index; });
    if (found == m_cellsInView.end()) return;
    TableViewCell* cell = *found;
    // The entry leaves the list before the cell is retired, so no cell is in both lists. The
    // retired cell is then at the back of the pool, where reusableCell offers it first.
    m_cellsInView.erase(found);
    retire(cell);
    placeCell(index);
}

void TableView::updateVisibleCells() {
    // Refilling appends to m_cellsInView, so walk a snapshot of the indices.
    m_indexScratch.clear();
    for (const TableViewCell* cell : m_cellsInView) m_indexScratch.push_back(cell->getIndex());
    for (size_t index : m_indexScratch) updateCellAtIndex(index);
}

Vec2 TableView::offsetCentringCell(size_t index) const {
    const Vec2 offset = getContentOffset();
    // Also covers a table never loaded or without cells, where the offset stays as it is.
    if (index + 1 >= m_cellStarts.size()) return offset;
    // With starts 0, 40, 100, 150 and a view of 100, cell 1 has its centre at 70. Horizontally the
    // offset is 50 - 70 = -20; vertically, with height 150, it is 50 - 80 = -30, before clamping.
    const float centre = (m_cellStarts[index] + m_cellStarts[index + 1]) * 0.5f;
    const Size& view = getViewSize();
    if (isHorizontal()) return clampOffset(Vec2(view.width * 0.5f - centre, offset.y));
    return clampOffset(Vec2(offset.x, view.height * 0.5f - (getScrollableSize().height - centre)));
}

void TableView::scrollToCell(size_t index, bool animated) { setContentOffset(offsetCentringCell(index), animated); }

void TableView::onOffsetChanged() { layOutVisibleCells(); }

void TableView::onTap(const Vec2& pointInContainer) {
    if (!m_tableDelegate || m_cellStarts.size() < 2) return;
    const float distance = distanceFromStart(pointInContainer);
    const auto starts = m_cellStarts.begin();
    // The same search as for first in layOutVisibleCells. A tap beyond the last cell gives the
    // cell count as index, for which cellAtIndex returns null.
    const size_t index = static_cast<size_t>(std::upper_bound(starts + 1, m_cellStarts.end(), distance) - (starts + 1));
    if (TableViewCell* cell = cellAtIndex(index)) m_tableDelegate->onCellTouched(*this, *cell);
}

}  // namespace engine
