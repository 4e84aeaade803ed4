// The table view in a running scene stepped at a fixed 1/60 s: which cells
// exist while scrolling, where they sit, the offset limits and the landing
// of animated offsets.
#include "engine/scene/TableView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"

using namespace engine;

namespace {

// Every cell is the same size; counts the cells it had to make.
class UniformCells : public TableViewDataSource {
public:
    // The count and size can be anything. Sizes never depend on the index, so the tests can work
    // out each cell's place by multiplication.
    UniformCells(size_t count, Size size) : m_count(count), m_size(size) {}

    size_t cellCount(TableView&) override { return m_count; }
    Size cellSize(TableView&, size_t) override { return m_size; }
    // Asks the table for a spare cell first and creates one only when it has none to hand back.
    // That makes created a measure of reuse, while asked counts every request, whichever way it
    // was met.
    TableViewCell* cellAt(TableView& table, size_t index) override {
        ++asked;
        lastAsked = index;
        TableViewCell* cell = table.reusableCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        return cell;
    }

    // Open to the tests, which change it under a live table and then call reloadData() to have the
    // new count picked up.
    size_t m_count;
    Size m_size;
    int created = 0;
    int asked = 0;
    size_t lastAsked = TableViewCell::kNoIndex;
};

// Keeps what the table reports, in order. Nothing here empties the lists, so a test interested in
// a single movement has to clear offsets before it starts.
class ScrollRecorder : public TableViewDelegate {
public:
    void onScroll(ScrollView& view) override { offsets.push_back(view.getContentOffset()); }
    void onCellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.getIndex()); }

    std::vector<Vec2> offsets;
    std::vector<size_t> touched;
};

// One scrolling setup, so that the same checks can run along either axis. The name only labels
// failures.
struct Layout {
    const char* name;
    ScrollView::Direction direction;
    Size view;
    Size cell;
};

// The friend strip (a row) and the invite list (rows top down).
const Layout kLayouts[] = {
    {"row", ScrollView::Direction::Horizontal, Size(504.f, 130.f), Size(170.f, 130.f)},
    {"column", ScrollView::Direction::Vertical, Size(486.f, 520.f), Size(486.f, 130.f)},
};

class TableViewTest : public engine_test::FixedStepDirector {
protected:
    // Builds a table that is already filled when it is returned. The delegate is set before
    // reloadData(), and every table made in a test shares m_recorder. The table is given the
    // address of source, so source has to stay alive while the table is in use.
    TableView* makeTable(const Layout& layout, UniformCells& source) {
        TableView* table = TableView::create(&source, layout.view, layout.direction);
        table->setPosition(Vec2(40.f, 100.f));
        table->setTableDelegate(&m_recorder);
        scene()->addChild(table);
        table->reloadData();
        return table;
    }

    static bool horizontal(const Layout& layout) { return layout.direction == ScrollView::Direction::Horizontal; }

    // Checks that exactly the cells overlapping the view exist, each in its place.
    static void expectCellsInView(const Layout& layout, TableView& table, size_t count) {
        // Works for offsets within the limits only: a row pulled to a positive offset would make
        // from negative, which cannot be converted to size_t.
        const bool row = horizontal(layout);
        const float cellLength = row ? layout.cell.width : layout.cell.height;
        const float viewLength = row ? layout.view.width : layout.view.height;
        const Vec2 offset = table.getContentOffset();
        // Used by columns alone. Their y axis points up while the cells run down, so distances are
        // measured from the top of the content: 200 cells of 130 give 26000, and at offset -25480
        // the view's top edge is 26000 - (25480 + 520) = 0 away from the first cell.
        const float total = table.getScrollableSize().height;
        // Distance of the view's leading edge from the first cell's start.
        const float from = row ? -offset.x : total - (-offset.y + viewLength);
        // For a row at offset -3000, from is 3000, so first is floor(17.6) = 17 and end is
        // ceil(3504 / 170) = 21: cells 17 to 20. Rounding outwards counts cells that show only in
        // part.
        const size_t first = static_cast<size_t>(std::floor(from / cellLength));
        const size_t end = std::min(count, static_cast<size_t>(std::ceil((from + viewLength) / cellLength)));
        EXPECT_EQ(table.visibleCellCount(), end - first) << "offset " << offset.x << ", " << offset.y;
        for (size_t i = first; i < end; ++i) {
            TableViewCell* cell = table.cellAtIndex(i);
            // A failed ASSERT leaves this helper only; the calling test carries on.
            ASSERT_NE(cell, nullptr) << "cell " << i;
            // In a column the first cell is the highest, with its lower edge one cell length below
            // the top: 26000 - 130 = 25870 for cell 0.
            const Vec2 expected = row ? Vec2(i * cellLength, 0.f) : Vec2(0.f, total - (i + 1) * cellLength);
            EXPECT_EQ(cell->getPosition(), expected) << "cell " << i;
            EXPECT_EQ(cell->getParent(), table.getContainer());
        }
    }

    ScrollRecorder m_recorder;
};

// The far end is reached in small steps and the way back in a few large ones, because cells are
// let go and reused differently in the two cases.
TEST_F(TableViewTest, ScrollingEndToEndMakesNoMoreCellsThanFitPlusTwo) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        UniformCells source(200, layout.cell);
        TableView* table = makeTable(layout, source);
        const bool row = horizontal(layout);
        const float viewLength = row ? layout.view.width : layout.view.height;
        const float cellLength = row ? layout.cell.width : layout.cell.height;
        // Three cells for the row (504 / 170 is just under 3) and four for the column (520 / 130).
        // A view lying across cell borders overlaps one more than that, and the limit below leaves
        // room for a single cell beyond it.
        const int fit = static_cast<int>(std::ceil(viewLength / cellLength));
        expectCellsInView(layout, *table, 200);

        // Step by step to the far end, then back in one animated sweep.
        const Vec2 end = table->minContentOffset();
        // The starting offset differs by axis: a row starts at x = 0 and moves to -33496, a column
        // starts at y = -25480 and moves up to 0. That is why end serves the row alone.
        const Vec2 start = table->getContentOffset();
        for (int i = 1; i <= 400; ++i) {
            const float t = i / 400.f;
            // Each pass moves about 84 points in the row and 64 in the column, less than a cell,
            // so none is jumped over. The check comes before step(): an offset set without
            // animation has to update the cells at once, not on the next frame.
            table->setContentOffset(row ? Vec2(end.x * t, 0.f) : Vec2(0.f, start.y + (0.f - start.y) * t), false);
            expectCellsInView(layout, *table, 200);
            step();
        }
        table->setContentOffset(start, true);
        // Half a second has to be enough for the whole way back. That is over 800 points a step on
        // average, more than either view's length, so the cells in view can all change in one
        // step.
        step(30);
        EXPECT_EQ(table->getContentOffset(), start);
        expectCellsInView(layout, *table, 200);

        EXPECT_LE(source.created, fit + 2);
        // source ends with this pass of the loop and the table holds its address, so the table
        // leaves the scene first.
        table->removeFromParent();
    }
}

// Checks the limits with offsets too far on either side, with a component across the scrolling
// direction, which is dropped, and with content that is too short to scroll.
TEST_F(TableViewTest, OffsetIsClampedAtBothEnds) {
    UniformCells rowCells(200, Size(170.f, 130.f));
    TableView* row = makeTable(kLayouts[0], rowCells);
    UniformCells columnCells(200, Size(486.f, 130.f));
    TableView* column = makeTable(kLayouts[1], columnCells);
    UniformCells shortCells(2, Size(170.f, 130.f));
    TableView* shortRow = makeTable(kLayouts[0], shortCells);

    // The limits are view length minus content length: 504 - 34000 = -33496 and 520 - 26000 =
    // -25480. Both are whole numbers that a float holds exactly, so EXPECT_EQ is fair.
    const float rowEnd = 504.f - 200 * 170.f;
    const float columnTop = 520.f - 200 * 130.f;
    const struct {
        TableView* table;
        Vec2 asked;
        Vec2 expected;
    } cases[] = {
        {row, Vec2(120.f, 0.f), Vec2(0.f, 0.f)},
        {row, Vec2(-1e6f, 0.f), Vec2(rowEnd, 0.f)},
        {row, Vec2(-3000.f, 40.f), Vec2(-3000.f, 0.f)},
        {column, Vec2(0.f, 75.f), Vec2(0.f, 0.f)},
        {column, Vec2(0.f, -1e6f), Vec2(0.f, columnTop)},
        {column, Vec2(-10.f, -700.f), Vec2(0.f, -700.f)},
        // Content narrower than the view has nowhere to go.
        {shortRow, Vec2(-100.f, 0.f), Vec2(0.f, 0.f)},
        {shortRow, Vec2(100.f, 0.f), Vec2(0.f, 0.f)},
    };
    for (const auto& c : cases) {
        // The plain request goes first, so the animated one starts from the offset already reached
        // and has to end there too.
        for (bool animated : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "asked " << c.asked.x << ", " << c.asked.y << (animated ? " animated" : ""));
            c.table->setContentOffset(c.asked, animated);
            step(30);
            EXPECT_EQ(c.table->getContentOffset(), c.expected);
        }
    }
    // Centring on the first or last cell stops at the limits.
    EXPECT_EQ(row->offsetCentringCell(0), Vec2(0.f, 0.f));
    // The centre of cell 199 is at 33915, and bringing it to 252, the middle of the view, would
    // take -33663. That is beyond the end, so the result stops at -33496.
    EXPECT_EQ(row->offsetCentringCell(199), Vec2(rowEnd, 0.f));
    EXPECT_EQ(column->offsetCentringCell(0), Vec2(0.f, columnTop));
    EXPECT_EQ(column->offsetCentringCell(199), Vec2(0.f, 0.f));
    EXPECT_EQ(shortRow->offsetCentringCell(1), Vec2(0.f, 0.f));
}

TEST_F(TableViewTest, AnimatedOffsetsLandExactly) {
    UniformCells source(200, Size(170.f, 130.f));
    TableView* table = makeTable(kLayouts[0], source);
    // Targets whose path in float steps does not sum to them exactly.
    const float targets[] = {-1234.567f, -0.3f, -33495.9f, -17.f, 0.f};
    for (float target : targets) {
        SCOPED_TRACE(target);
        // Read before the new request, as the start is one of the two bounds checked below.
        const Vec2 from = table->getContentOffset();
        m_recorder.offsets.clear();
        table->setContentOffset(Vec2(target, 0.f), true);
        EXPECT_TRUE(table->isMoving());
        // Enough whole frames to cover the animation, plus one, so that the landing has happened
        // and the movement is over.
        step(std::ceil(ScrollView::kAnimationSeconds * 60.f) + 1);
        EXPECT_FALSE(table->isMoving());
        EXPECT_EQ(table->getContentOffset(), Vec2(target, 0.f));
        // Every step lies between start and target, and the delegate saw the landing.
        ASSERT_FALSE(m_recorder.offsets.empty());
        for (const Vec2& o : m_recorder.offsets) {
            // Rules out overshoot: the offsets reported on the way may not pass the target or fall
            // behind the start, whichever direction the animation takes.
            EXPECT_GE(o.x, std::min(from.x, target));
            EXPECT_LE(o.x, std::max(from.x, target));
        }
        EXPECT_EQ(m_recorder.offsets.back(), Vec2(target, 0.f));
        expectCellsInView(kLayouts[0], *table, 200);
    }

    // A new target in mid-flight takes over and lands exactly too.
    table->setContentOffset(Vec2(-5000.f, 0.f), true);
    step(5);
    // Sent five frames into the flight to -5000. Its 0.1 s make six frames and the test runs
    // eight, so an old animation still at work would show in the final offset.
    table->setContentOffsetInDuration(Vec2(-812.25f, 0.f), 0.1f);
    step(8);
    EXPECT_EQ(table->getContentOffset(), Vec2(-812.25f, 0.f));

    table->scrollToCell(100, true);
    step(20);
    EXPECT_EQ(table->getContentOffset(), table->offsetCentringCell(100));
    // The centre of cell 100 is 100 * 170 + 85 = 17085 points into the content. With the offset at
    // -16833 it appears at 252, the middle of the view.
    const Vec2 centre = table->getContentOffset() + Vec2(100 * 170.f + 85.f, 0.f);
    EXPECT_FLOAT_EQ(centre.x, 504.f / 2.f);
}

// Two cells fill 260 of the view's 520 points. They hang from the top edge, at 390 and 260,
// instead of resting on the bottom.
TEST_F(TableViewTest, ColumnsRunFromTheTopEvenWhenShort) {
    UniformCells source(2, Size(486.f, 130.f));
    TableView* table = makeTable(kLayouts[1], source);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    ASSERT_NE(table->cellAtIndex(1), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0.f, 520.f - 130.f));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0.f, 520.f - 260.f));
    EXPECT_EQ(table->getContentOffset(), Vec2(0.f, 0.f));
}

TEST_F(TableViewTest, ReloadAndRedrawReuseCells) {
    UniformCells source(200, Size(170.f, 130.f));
    TableView* table = makeTable(kLayouts[0], source);
    // Puts cells 17 to 20 in view, so that 18 is visible and 150 is not in the calls below.
    table->setContentOffset(Vec2(-3000.f, 0.f), false);
    // Four cells are visible here and only three after the reload to offset 0, so neither the
    // redraws nor the reload have a reason to create another.
    const int made = source.created;

    // Drops the requests made while the table was filled and scrolled.
    source.asked = 0;
    table->updateCellAtIndex(18);
    EXPECT_EQ(source.asked, 1);
    EXPECT_EQ(source.lastAsked, 18u);
    table->updateCellAtIndex(150);  // not in view
    EXPECT_EQ(source.asked, 1);
    table->updateVisibleCells();
    EXPECT_EQ(source.asked, 1 + static_cast<int>(table->visibleCellCount()));

    // A reload goes back to the first cell and asks for it again.
    source.m_count = 30;
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0.f, 0.f));
    EXPECT_EQ(table->getScrollableSize().width, 30 * 170.f);
    expectCellsInView(kLayouts[0], *table, 30);
    EXPECT_EQ(source.created, made);

    // An empty source has to leave no cells behind, and the frames stepped afterwards run on an
    // empty table.
    source.m_count = 0;
    table->reloadData();
    EXPECT_EQ(table->visibleCellCount(), 0u);
    step(2);
}

TEST_F(TableViewTest, TapTouchesTheCellAndDragScrolls) {
    UniformCells source(200, Size(170.f, 130.f));
    TableView* table = makeTable(kLayouts[0], source);
    // The table sits at (40, 100): the third cell spans x 380 to 550 on screen.
    tap(Vec2(40.f + 2 * 170.f + 20.f, 150.f));
    ASSERT_EQ(m_recorder.touched.size(), 1u);
    EXPECT_EQ(m_recorder.touched[0], 2u);

    // Drag left by 300 points over ten frames: no tap, the content follows.
    touchBegan(0, Vec2(500.f, 150.f));
    step();
    for (int i = 1; i <= 10; ++i) {
        touchMoved(0, Vec2(500.f - 30.f * i, 150.f));
        step();
    }
    EXPECT_TRUE(table->isDragging());
    const float dragged = table->getContentOffset().x;
    // The content has moved by the finger's full 300 points, with nothing lost to telling a drag
    // from a tap.
    EXPECT_FLOAT_EQ(dragged, -300.f);
    touchEnded(0, Vec2(200.f, 150.f));
    step();
    EXPECT_EQ(m_recorder.touched.size(), 1u);
    EXPECT_FALSE(table->isDragging());
    // The release keeps it going a while, then it rests inside the limits.
    step(10);
    // The finger was still moving 30 points a frame when it lifted, so the content runs on to the
    // left.
    EXPECT_LT(table->getContentOffset().x, dragged);
    step(300);
    EXPECT_FALSE(table->isMoving());
    // clampOffset() returns an offset within the limits unchanged, so equality means the table
    // came to rest inside them.
    EXPECT_EQ(table->getContentOffset(), table->clampOffset(table->getContentOffset()));
    expectCellsInView(kLayouts[0], *table, 200);
}

TEST_F(TableViewTest, AFingerHeldStillLetsGoWithoutAFling) {
    UniformCells source(200, Size(170.f, 130.f));
    TableView* table = makeTable(kLayouts[0], source);
    touchBegan(0, Vec2(500.f, 150.f));
    step();
    for (int i = 1; i <= 5; ++i) {
        touchMoved(0, Vec2(500.f - 40.f * i, 150.f));
        step();
    }
    // Three frames without movement before the release are enough for the earlier 40 points a
    // frame to be forgotten. The content stays at exactly -200 for the following second.
    step(3);
    touchEnded(0, Vec2(300.f, 150.f));
    step(60);
    EXPECT_EQ(table->getContentOffset(), Vec2(-200.f, 0.f));
}

// Ten moves of 20 points to the right pull a row that is already at its start.
TEST_F(TableViewTest, PulledPastTheStartItSpringsBack) {
    UniformCells source(200, Size(170.f, 130.f));
    TableView* table = makeTable(kLayouts[0], source);
    touchBegan(0, Vec2(100.f, 150.f));
    step();
    for (int i = 1; i <= 10; ++i) {
        touchMoved(0, Vec2(100.f + 20.f * i, 150.f));
        step();
    }
    // Past the end the content follows at half the finger's pace.
    const float pulled = table->getContentOffset().x;
    EXPECT_GT(pulled, 0.f);
    EXPECT_LT(pulled, 200.f - 7.f);
    bool sawPull = false;
    // The delegate is told of offsets beyond the limit too, not just of clamped ones.
    for (const Vec2& o : m_recorder.offsets) sawPull = sawPull || o.x > 0.f;
    EXPECT_TRUE(sawPull);

    // Held still, then released: it goes back to exactly 0.
    touchEnded(0, Vec2(300.f, 150.f));
    step(120);
    EXPECT_EQ(table->getContentOffset(), Vec2(0.f, 0.f));
    EXPECT_FALSE(table->isMoving());
}

// Where a touch begins decides whether the table takes it. The view ends at 40 + 504 = 544, so
// this one starts outside, and moving to 300, over the second cell, neither scrolls nor counts as
// a tap on release.
TEST_F(TableViewTest, TouchesOutsideTheViewAreNotClaimed) {
    UniformCells source(200, Size(170.f, 130.f));
    TableView* table = makeTable(kLayouts[0], source);
    touchBegan(0, Vec2(600.f, 150.f));  // right of the view's 504 points
    step();
    touchMoved(0, Vec2(300.f, 150.f));
    step();
    touchEnded(0, Vec2(300.f, 150.f));
    step();
    EXPECT_EQ(table->getContentOffset(), Vec2(0.f, 0.f));
    EXPECT_TRUE(m_recorder.touched.empty());
}

}  // namespace
