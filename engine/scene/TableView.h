// A scroll view of cells in one row (horizontal, left to right) or one
// column (vertical, top down). It asks its data source for the number of
// cells, each cell's size and a filled cell for each index that comes into
// view, and keeps only the visible cells in the tree: cells leaving the view
// wait in a reuse pool, so a long list costs no more nodes than a short one.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/ScrollView.h"
#include "engine/scene/TableViewCell.h"

namespace engine {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual size_t cellCount(TableView& table) = 0;
    virtual Size cellSize(TableView& table, size_t index) = 0;
    // A cell filled for index: table.reusableCell() when it gives one, else a
    // new TableViewCell. Null leaves the place empty.
    virtual TableViewCell* cellAt(TableView& table, size_t index) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    void onScroll(ScrollView& view) override { (void)view; }
    // A tap that did not drag, on a cell.
    virtual void onCellTouched(TableView& table, TableViewCell& cell) {
        (void)table;
        (void)cell;
    }
};

class TableView : public ScrollView {
public:
    // Direction is Horizontal or Vertical; Both counts as Vertical.
    static TableView* create(TableViewDataSource* source, const Size& viewSize, Direction direction);

    void setDataSource(TableViewDataSource* source) { m_source = source; }
    // Also receives the scroll events.
    void setTableDelegate(TableViewDelegate* delegate);

    // Asks the data source for everything again and goes back to the first
    // cell (the left end, or the top).
    void reloadData();
    // Asks the data source again for the cell at index, if it is in view.
    void updateCellAtIndex(size_t index);
    // The same for every cell in view.
    void updateVisibleCells();

    // A cell out of view to be filled again, or null; take it only inside
    // TableViewDataSource::cellAt.
    TableViewCell* reusableCell();
    // The cell in view at index, or null.
    TableViewCell* cellAtIndex(size_t index) const;
    size_t visibleCellCount() const { return m_cellsInView.size(); }

    // The offset that centres the cell at index, clamped to the limits.
    Vec2 offsetCentringCell(size_t index) const;
    void scrollToCell(size_t index, bool animated);

protected:
    TableView(TableViewDataSource* source, const Size& viewSize, Direction direction);
    ~TableView() override;
    void onOffsetChanged() override;
    void onTap(const Vec2& pointInContainer) override;

private:
    bool isHorizontal() const { return getDirection() == Direction::Horizontal; }
    // Distance of a point of the container from where the first cell starts.
    float distanceFromStart(const Vec2& pointInContainer) const;
    Vec2 cellOrigin(size_t index) const;
    void layOutVisibleCells();
    void placeCell(size_t index);
    void retire(TableViewCell* cell);

    TableViewDataSource* m_source = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    // m_cellStarts[i]: where cell i begins along the scrolling axis;
    // m_cellStarts[count]: the total length.
    std::vector<float> m_cellStarts;
    std::vector<TableViewCell*> m_cellsInView;  // each retained
    std::vector<TableViewCell*> m_reusePool;    // each retained
    std::vector<size_t> m_indexScratch;
    bool m_layingOut = false;
};

}  // namespace engine
