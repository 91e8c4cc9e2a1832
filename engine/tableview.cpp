/*
 * Slides a container behind a fixed window as a finger drags, and fills it with rows that exist
 * only while in sight. Drags and reloads set the offset through setContentOffset, which calls the
 * virtual scrolled(); TableView uses that hook to recycle rows that left the window and to ask the
 * data source for those that entered. Row positions come from offsets_, running sums of row
 * heights that reloadData builds, so a table shows nothing until that is called. The table's touch
 * handlers add highlighting around the base ones, and a touch lifted inside the view without
 * dragging ends in tapped().
 */
#include "engine/tableview.h"

#include <algorithm>
#include <utility>

#include "engine/touch.h"

namespace eng {
namespace {

// Pixels a touch may wander before it counts as a drag rather than a tap.
constexpr float kDragThreshold = 8;

}  // namespace

// ---- ScrollView -----------------------------------------------------------------

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createWith(new ScrollView(),
                      [&](ScrollView& view) { return view.initWithViewSize(viewSize, container); });
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    // With the anchor at (0, 0) and not ignored, the container's position is its bottom-left
    // corner, which the offset arithmetic relies on.
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(Vec2(0, 0));
    addChild(container_);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::setContentOffset(const Vec2& offset) {
    container_->setPosition(offset);
    scrolled();
}

void ScrollView::scrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// For a view 100 high, a container 300 high gives y -200, and one 60 high gives 40, which holds it
// against the top. The x value is capped at 0, so a narrow container stays at the left edge.
Vec2 ScrollView::minContainerOffset() const {
    const Size& c = container_->getContentSize();
    const float minX = viewSize_.width - c.width * container_->getScaleX();
    const float minY = viewSize_.height - c.height * container_->getScaleY();
    return {std::min(minX, 0.0f), minY};
}

// For a short container both limits are the same positive y, so it cannot be dragged vertically.
// The low limit never exceeds the high one, as std::clamp requires.
Vec2 ScrollView::maxContainerOffset() const {
    return {0, std::max(minContainerOffset().y, 0.0f)};
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

Vec2 ScrollView::containerPoint(const Touch* touch) const {
    return container_->convertTouchToNodeSpace(touch);
}

void ScrollView::registerWithTouchDispatcher() {
    TouchDispatcher::instance().addTargetedDelegate(this, getTouchPriority(), false);
}

bool ScrollView::ccTouchBegan(Touch* touch) {
    if (touch_ || !isVisibleInTree()) return false;
    if (!Rect(Vec2(), viewSize_).containsPoint(convertTouchToNodeSpace(touch))) return false;
    touch_ = touch;
    dragging_ = false;
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch) {
    if (touch != touch_) return;
    if (!dragging_) {
        if (touch->getLocation().distance(touch->getStartLocation()) < kDragThreshold) return;
        dragging_ = true;
    }
    // Converting both points gives the step in the view's own units even under a scaled parent.
    // Only the movement since the previous event counts, so the wander below the threshold is not
    // made up.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (direction_ == ScrollViewDirection::Vertical) delta.x = 0;
    if (direction_ == ScrollViewDirection::Horizontal) delta.y = 0;
    const Vec2 offset = clampOffset(getContentOffset() + delta);
    if (offset != getContentOffset()) setContentOffset(offset);
}

void ScrollView::ccTouchEnded(Touch* touch) {
    if (touch != touch_) return;
    const bool tap = !dragging_;
    touch_ = nullptr;
    dragging_ = false;
    if (tap && Rect(Vec2(), viewSize_).containsPoint(convertTouchToNodeSpace(touch)))
        tapped(containerPoint(touch));
}

void ScrollView::ccTouchCancelled(Touch* touch) {
    if (touch != touch_) return;
    touch_ = nullptr;
    dragging_ = false;
}

// ---- TableView ------------------------------------------------------------------

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    return createWith(new TableView(), [&](TableView& table) {
        if (!table.initWithViewSize(viewSize, container)) return false;
        table.setDataSource(dataSource);
        return true;
    });
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(ScrollViewDirection::Vertical);
    return true;
}

TableView::~TableView() {
    for (TableViewCell* cell : freed_) cell->release();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    // This delegate_ is separate from the base's private one, so both are set: row notices use
    // this pointer, scroll notices the other.
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (!used_.empty()) reloadData();
}

void TableView::reloadData() {
    unhighlight();
    // Walks a copy because recycle() erases from used_. It comes before the offsets are rebuilt so
    // that no shown cell keeps an index into the old rows.
    for (TableViewCell* cell : std::vector<TableViewCell*>(used_)) recycle(cell);
    used_.clear();

    const unsigned count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    // Heights 20, 30 and 10 give {0, 20, 50, 60}: row i spans offsets_[i] to offsets_[i + 1].
    // Negative heights count as 0, so the sums never decrease, as the binary searches need.
    offsets_.assign(1, 0);
    for (unsigned i = 0; i < count; ++i) {
        offsets_.push_back(offsets_.back() +
                           std::max(0.0f, dataSource_->tableCellSizeForIndex(this, i).height));
    }
    getContainer()->setContentSize(Size(getViewSize().width, offsets_.back()));
    setContentOffset(fillOrder_ == TableViewFillOrder::TopDown ? minContainerOffset() : maxContainerOffset());
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* cell = freed_.back();
    freed_.pop_back();
    cell->autorelease();  // our reference goes to the pool; the container retains it when shown
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    auto it =
        std::find_if(used_.begin(), used_.end(), [idx](TableViewCell* c) { return c->getIdx() == idx; });
    return it == used_.end() ? nullptr : *it;
}

float TableView::fillDistance(float containerY) const {
    return fillOrder_ == TableViewFillOrder::TopDown ? offsets_.back() - containerY : containerY;
}

unsigned TableView::indexAt(const Vec2& p) const {
    const float d = fillDistance(p.y);
    if (p.x < 0 || p.x > getViewSize().width || d < 0 || d >= offsets_.back())
        return TableViewCell::kInvalidIndex;
    // With {0, 20, 50, 60}, a distance of 20 finds the 50 at position 2 and yields row 1, so a
    // shared edge belongs to the later row.
    return static_cast<unsigned>(std::upper_bound(offsets_.begin(), offsets_.end(), d) - offsets_.begin() -
                                 1);
}

void TableView::scrolled() {
    showCells();
    ScrollView::scrolled();
}

void TableView::showCells() {
    if (!dataSource_) return;
    // The band of the container inside the view, as distances from the fill start.
    const float bottom = -getContentOffset().y;
    const float top = bottom + getViewSize().height;
    const float from = std::min(fillDistance(bottom), fillDistance(top));
    const float to = std::max(fillDistance(bottom), fillDistance(top));
    auto visible = [&](unsigned i) { return offsets_[i + 1] > from && offsets_[i] < to; };

    // Rows out of sight go first, so that dequeueCell can hand their cells to the data source in
    // the loop below.
    for (TableViewCell* cell : std::vector<TableViewCell*>(used_)) {
        if (!visible(cell->getIdx())) recycle(cell);
    }
    const unsigned count = numberOfCells();
    // The first row that ends past from: with {0, 20, 50, 60} and from at 20 it is row 1. If no
    // row does, it equals count and the loop does not run.
    auto first = static_cast<unsigned>(std::upper_bound(offsets_.begin() + 1, offsets_.end(), from) -
                                       offsets_.begin() - 1);
    for (unsigned i = first; i < count && offsets_[i] < to; ++i) {
        if (!visible(i) || cellAtIndex(i)) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, i);
        // A cell already showing a row is not taken for a second one; the row then stays empty.
        if (!cell || std::find(used_.begin(), used_.end(), cell) != used_.end()) continue;
        cell->setIdx(i);
        cell->setAnchorPoint(Vec2(0, 0));
        // y is the row's bottom edge: with a total of 60, a first row 20 high sits at 40 for
        // TopDown and at 0 for BottomUp.
        const float y =
            fillOrder_ == TableViewFillOrder::TopDown ? offsets_.back() - offsets_[i + 1] : offsets_[i];
        cell->setPosition(Vec2(0, y));
        if (cell->getParent() != getContainer()) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            getContainer()->addChild(cell);
        }
        used_.push_back(cell);
    }
}

// Ends the highlight while the cell still has its index, then takes a reference before removeChild
// drops the container's, which may be the last. That reference stays with freed_ until dequeueCell
// or the destructor gives it up.
void TableView::recycle(TableViewCell* cell) {
    if (cell == highlighted_) unhighlight();
    used_.erase(std::remove(used_.begin(), used_.end(), cell), used_.end());
    cell->retain();
    freed_.push_back(cell);
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void TableView::unhighlight() {
    // Cleared before the call, so a delegate that causes another unhighlight gets no second
    // notice.
    TableViewCell* cell = std::exchange(highlighted_, nullptr);
    if (cell && delegate_) delegate_->tableCellUnhighlight(this, cell);
}

bool TableView::ccTouchBegan(Touch* touch) {
    if (!ScrollView::ccTouchBegan(touch)) return false;
    unsigned idx = indexAt(containerPoint(touch));
    if (TableViewCell* cell = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx)) {
        highlighted_ = cell;
        if (delegate_) delegate_->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::ccTouchMoved(Touch* touch) {
    ScrollView::ccTouchMoved(touch);
    if (isDragging()) unhighlight();
}

void TableView::ccTouchEnded(Touch* touch) {
    // Comes first, so the delegate hears the unhighlight before any tableCellTouched that the base
    // call sends.
    unhighlight();
    ScrollView::ccTouchEnded(touch);
}

void TableView::ccTouchCancelled(Touch* touch) {
    unhighlight();
    ScrollView::ccTouchCancelled(touch);
}

void TableView::tapped(const Vec2& containerPoint) {
    // Looks up the row where the finger lifted, which may be a neighbour of the one highlighted at
    // the start.
    const unsigned idx = indexAt(containerPoint);
    TableViewCell* cell = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
    if (cell && delegate_) delegate_->tableCellTouched(this, cell);
}

}  // namespace eng
