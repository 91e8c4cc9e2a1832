/*
 * Drives a table view and a plain scroll view with hand-made touches and offsets, and checks what
 * the data source and the delegate get to see. One object plays both parts and logs the rows asked
 * for, the cells made or reused and the events as text. The fixture loads twenty rows, 1000 units
 * of content in a view 200 high, so offsets run from -800 (row 0 at the top) to 0 (row 19 at the
 * bottom). Touches go straight to the view, except in one test that sends them through the shared
 * dispatcher.
 */
#include "engine/tableview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/touch.h"

namespace {

using eng::RefPtr;
using eng::Size;
using eng::TableView;
using eng::TableViewCell;
using eng::Touch;
using eng::Vec2;

// Rows of 50 in a 300 x 200 view placed at (50, 5): four rows in sight.
class Rows : public eng::TableViewDataSource, public eng::TableViewDelegate {
  public:
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return {300, 50}; }
    // Spare cells are tried first and a new one is made only when dequeueCell gives null, so
    // created counts distinct cells and reused counts recycled ones. The cell's index is not set
    // here; idx() later reads the one the table gave it.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++created;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        events.push_back("touched " + idx(cell));
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        events.push_back("highlight " + idx(cell));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        events.push_back("unhighlight " + idx(cell));
    }
    static std::string idx(TableViewCell* cell) { return std::to_string(cell->getIdx()); }

    unsigned count = 20;
    std::vector<unsigned> asked;
    int created = 0;
    int reused = 0;
    std::vector<std::string> events;
};

class TableViewTest : public ::testing::Test {
  protected:
    // The reload comes last, once the delegate and the fill order are set. Tests count on the log
    // holding exactly one load, rows 0 to 3, when their body starts.
    void SetUp() override {
        table = TableView::create(&rows, Size(300, 200));
        table->setPosition(50, 5);
        table->setDelegate(&rows);
        table->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
        table->reloadData();
    }
    // Asks the table for a cell at each index below rows.count; a null answer means the row has no
    // cell at the moment.
    std::vector<unsigned> shown() const {
        std::vector<unsigned> out;
        for (unsigned i = 0; i < rows.count; ++i) {
            if (table->cellAtIndex(i)) out.push_back(i);
        }
        return out;
    }
    // The world point of row i's middle.
    Vec2 rowCentre(unsigned i) const {
        // Row i must be in sight, or cell is null. Row 2 at the starting offset: its middle is at
        // 1000 - 2 * 50 - 25 = 875 in the content, less 800 for the offset, plus 5 for the view's
        // place, which gives y = 80.
        TableViewCell* cell = table->cellAtIndex(i);
        return cell->convertToWorldSpace(Vec2(150, 25));
    }
    void tap(const Vec2& at) {
        Touch touch(1, at);
        // The end is sent only if the table took the touch.
        if (table->ccTouchBegan(&touch)) table->ccTouchEnded(&touch);
    }
    // A failed ASSERT_TRUE leaves only this helper, and the calling test goes on. Each move is
    // worked out from the start point instead of the last one, so rounding does not pile up.
    void drag(const Vec2& from, const Vec2& to, int steps = 10) {
        Touch touch(1, from);
        ASSERT_TRUE(table->ccTouchBegan(&touch));
        for (int s = 1; s <= steps; ++s) {
            touch.moveTo(from + (to - from) * (static_cast<float>(s) / steps));
            table->ccTouchMoved(&touch);
        }
        table->ccTouchEnded(&touch);
    }

    // Declared before table so that it is destroyed after it: the table was given pointers to this
    // object.
    Rows rows;
    RefPtr<TableView> table;
};

TEST_F(TableViewTest, OnlyRowsInSightAreAskedFor) {
    EXPECT_THAT(rows.asked, ::testing::ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(table->numberOfCells(), 20u);
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(300, 1000));
    // Row 0 at the top of the view.
    EXPECT_FLOAT_EQ(rowCentre(0).y, 5 + 200 - 25);
    EXPECT_FLOAT_EQ(rowCentre(3).y, 5 + 25);
}

TEST_F(TableViewTest, ScrollingRecyclesCellsOutOfSight) {
    rows.asked.clear();
    // The offset goes from -800 to -600, so the view covers 600 to 800 of the content and row 4
    // spans 750 to 800. Cells going out must be handed back before the new rows are asked for, or
    // four more would be created.
    table->setContentOffset(table->getContentOffset() + Vec2(0, 200));  // four rows further down
    EXPECT_EQ(shown(), (std::vector<unsigned>{4, 5, 6, 7}));
    EXPECT_THAT(rows.asked, ::testing::UnorderedElementsAre(4, 5, 6, 7));
    EXPECT_EQ(rows.created, 4);
    EXPECT_EQ(rows.reused, 4);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 4u);

    // Half a row further: the partly visible rows on both edges are shown.
    table->setContentOffset(table->getContentOffset() + Vec2(0, 25));
    // The view covers 575 to 775, so row 4 (750 to 800) and row 8 (550 to 600) are each half in.
    // No cell went out of sight, so the fifth has to be created.
    EXPECT_EQ(shown(), (std::vector<unsigned>{4, 5, 6, 7, 8}));
    EXPECT_EQ(rows.created, 5);
}

TEST_F(TableViewTest, ReloadRecyclesAndStartsAtTheTop) {
    // Scrolls to rows 6 to 9, so that the reload has to move back to the top as well as change the
    // rows.
    table->setContentOffset(table->getContentOffset() + Vec2(0, 300));
    rows.count = 3;
    rows.asked.clear();
    table->reloadData();
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(rows.created, 4);  // the old cells came back through dequeueCell
    // A short list sits against the top of the view and does not move.
    EXPECT_FLOAT_EQ(rowCentre(0).y, 5 + 200 - 25);
    // Three rows make 150, less than the view's 200, so there is no range to scroll in.
    drag(rowCentre(1), rowCentre(1) + Vec2(0, 100));
    EXPECT_FLOAT_EQ(rowCentre(0).y, 5 + 200 - 25);

    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(shown().empty());
}

TEST_F(TableViewTest, TapOnARowTellsTheDelegateItsIndex) {
    tap(rowCentre(2));
    EXPECT_THAT(rows.events, ::testing::ElementsAre("highlight 2", "unhighlight 2", "touched 2"));
    rows.events.clear();
    // The view covers x from 50 to 350 and y from 5 to 205, so both points miss it by one unit.
    tap(Vec2(50 + 150, 5 + 201));  // above the view
    tap(Vec2(49, 100));            // left of it
    EXPECT_TRUE(rows.events.empty());
}

TEST_F(TableViewTest, DragScrollsAndIsNotATap) {
    const Vec2 start = rowCentre(2);
    drag(start, start + Vec2(30, 100));  // up and a little sideways
    // The sideways 30 is dropped; only the 100 upwards is added to the starting -800.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -800 + 100));
    EXPECT_THAT(rows.events, ::testing::ElementsAre("highlight 2", "unhighlight 2"));
    EXPECT_EQ(shown(), (std::vector<unsigned>{2, 3, 4, 5}));

    // Dragging past either end stops there.
    drag(rowCentre(3), rowCentre(3) + Vec2(0, -150));
    // -700 - 150 would be -850, past the lowest offset.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -800));
    // Eight drags of 170 ask for 1360, more than the 800 there is. Each starts inside the view, so
    // each is accepted.
    for (int i = 0; i < 8; ++i) drag(Vec2(200, 20), Vec2(200, 190));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(shown(), (std::vector<unsigned>{16, 17, 18, 19}));
}

TEST_F(TableViewTest, TinyWobbleStillTaps) {
    const Vec2 at = rowCentre(1);
    Touch touch(1, at);
    ASSERT_TRUE(table->ccTouchBegan(&touch));
    // A move of length 5 is too short to count as a drag: the row is still touched and the offset
    // does not shift by the 4.
    touch.moveTo(at + Vec2(3, 4));
    table->ccTouchMoved(&touch);
    table->ccTouchEnded(&touch);
    EXPECT_THAT(rows.events, ::testing::Contains("touched 1"));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -800));
}

TEST_F(TableViewTest, TouchesArriveThroughTheDispatcherWithoutBeingSwallowed) {
    // A handler asked after the table (higher priority number) still sees the touch.
    struct Below : eng::Ref, eng::TouchDelegate {
        // Counts the touch and then declines it, so began tells whether the dispatcher got past
        // the table.
        bool ccTouchBegan(Touch*) override {
            ++began;
            return false;
        }
        int began = 0;
    };
    auto* below = new Below();
    eng::TouchDispatcher& dispatcher = eng::TouchDispatcher::instance();
    dispatcher.addTargetedDelegate(below, 10, false);
    // Entering registers the table and onExit takes it out again. The dispatcher is one shared
    // instance, so both delegates have to be removed before the test ends.
    table->onEnter();
    ASSERT_TRUE(dispatcher.isRegistered(table.get()));

    Touch touch(7, rowCentre(0));
    dispatcher.dispatch(eng::TouchPhase::Began, {&touch});
    dispatcher.dispatch(eng::TouchPhase::Ended, {&touch});
    EXPECT_THAT(rows.events, ::testing::Contains("touched 0"));
    EXPECT_EQ(below->began, 1);

    table->onExit();
    EXPECT_FALSE(dispatcher.isRegistered(table.get()));
    dispatcher.removeDelegate(below);
    below->release();
}

TEST(ScrollViewTest, OffsetOfTheTopShowsTheTopAndDragStaysInRange) {
    auto* container = eng::Node::create();
    container->setContentSize(Size(700, 1000));
    RefPtr<eng::ScrollView> view = eng::ScrollView::create(Size(700, 280), container);
    view->setDirection(eng::ScrollViewDirection::Vertical);
    // 280 - 1000 = -720 brings the container's top edge to the top of the view.
    view->setContentOffset(Vec2(0, -720));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -720));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    Touch touch(1, Vec2(350, 100));
    ASSERT_TRUE(view->ccTouchBegan(&touch));
    touch.moveTo(Vec2(400, 250));
    view->ccTouchMoved(&touch);
    // The touch moved by (50, 150): -720 + 150 = -570, and a vertical view ignores the 50.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -570));
    EXPECT_TRUE(view->isDragging());
    touch.moveTo(Vec2(400, 100000));
    view->ccTouchMoved(&touch);
    view->ccTouchEnded(&touch);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // Hidden views take no touches.
    view->setVisible(false);
    Touch other(2, Vec2(350, 100));
    EXPECT_FALSE(view->ccTouchBegan(&other));
}

}  // namespace
