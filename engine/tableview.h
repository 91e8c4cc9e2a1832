#pragma once
// Scrolling views. A ScrollView shows a window (its view size, placed by its
// bottom-left corner) onto a larger container that a drag moves; a TableView
// fills the container with cells from a data source, creating only the cells
// in sight and recycling those scrolled out.
#include <vector>

#include "engine/scene.h"

namespace eng {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollViewDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
  public:
    // Without a container an empty one is made. Takes touches (targeted,
    // without swallowing, at the layer's touch priority) inside its view.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // The container is this view's child; its content size is what scrolls.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // The container's position in the view: (0, 0) puts its bottom-left corner
    // at the view's; (0, view height - container height) shows its top.
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    // The range a drag may reach. A container smaller than the view stays
    // against the view's top-left corner.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isDragging() const { return dragging_; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    ScrollView() = default;

  protected:
    // After every change of the offset; tells the delegate.
    virtual void scrolled();
    // A touch that went down and up inside the view without dragging.
    virtual void tapped(const Vec2& containerPoint) { (void)containerPoint; }
    Vec2 containerPoint(const Touch* touch) const;

  private:
    Vec2 clampOffset(const Vec2& offset) const;

    Size viewSize_;
    Node* container_ = nullptr;  // a child
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    ScrollViewDelegate* delegate_ = nullptr;
    Touch* touch_ = nullptr;  // the one touch followed
    bool dragging_ = false;
};

class TableViewCell : public Node {
  public:
    ENG_CREATE_FUNC(TableViewCell)
    // The index of the row the cell shows; kInvalidIndex once recycled.
    static constexpr unsigned kInvalidIndex = ~0u;
    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    void reset() { idx_ = kInvalidIndex; }

  private:
    unsigned idx_ = kInvalidIndex;
};

class TableView;

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    // One size for every row unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView*) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned) { return cellSizeForTable(table); }
    // A cell for the row: a dequeued one refilled, or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
  public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
};

enum class TableViewFillOrder { TopDown, BottomUp };

// Rows stacked vertically.
class TableView : public ScrollView {
  public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);
    ~TableView() override;

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return delegate_; }
    // TopDown puts row 0 at the top. Changing it reloads.
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the rows and shows them from the start
    // (the top for TopDown); every cell shown so far is recycled first.
    void reloadData();
    // A recycled cell for the data source to refill, or nullptr.
    TableViewCell* dequeueCell();
    // The cell shown for the row, or nullptr when it is out of sight.
    TableViewCell* cellAtIndex(unsigned idx) const;
    unsigned numberOfCells() const { return static_cast<unsigned>(offsets_.size()) - 1; }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    TableView() = default;

  protected:
    void scrolled() override;
    void tapped(const Vec2& containerPoint) override;

  private:
    // Distance of the point from where filling starts (the top for TopDown).
    float fillDistance(float containerY) const;
    // The row under the point in the container, or kInvalidIndex.
    unsigned indexAt(const Vec2& containerPoint) const;
    void showCells();
    void recycle(TableViewCell* cell);
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::BottomUp;
    std::vector<float> offsets_{0};      // offsets_[i]: start of row i from the fill start; back(): total
    std::vector<TableViewCell*> used_;   // shown, children of the container
    std::vector<TableViewCell*> freed_;  // retained, for dequeueCell
    TableViewCell* highlighted_ = nullptr;
};

}  // namespace eng
