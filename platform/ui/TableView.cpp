/*
 * A scrolling table that lays rows of one fixed height end to end across all sections, asks its
 * data source for cells only for rows inside the bounds, and returns cells that leave into pools
 * per reuse identifier for dequeueReusableCell. Row counts are cached by countRows, which
 * reloadData and every layout refresh; index paths and flat row offsets convert through that
 * cache. Touches arrive through the scroll view's hooks: a touch down highlights the row's cell, a
 * drag clears it, and a lift over the same row selects it and tells the delegate.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::ui {

using foundation::Class;

std::shared_ptr<TableView> TableView::make(const gfx::Rect& frame) {
  auto table = std::make_shared<TableView>();
  table->setFrame(frame);
  return table;
}

const Class& TableView::staticClass() {
  static const Class cls("UITableView", &View::staticClass(), [] { return make(); });
  return cls;
}

TableView::TableView() {
  setBackgroundColor(gfx::Color{1, 1, 1, 1});
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadData();
}

// Visible cells of the earlier registration are marked retired, so recycle drops them instead of
// pooling them; an empty factory unregisters the identifier.
void TableView::registerCell(const std::string& reuseIdentifier, CellFactory factory) {
  // Cells of the earlier registration are not reused.
  pool_.erase(reuseIdentifier);
  for (const auto& row : visible_) {
    if (row.cell->reuseIdentifier() == reuseIdentifier)
      retired_.insert(row.cell.get());
  }
  if (factory) {
    factories_[reuseIdentifier] = std::move(factory);
  } else {
    factories_.erase(reuseIdentifier);
  }
}

void TableView::registerClass(const std::string& reuseIdentifier, const Class& cellClass) {
  registerCell(reuseIdentifier, [cls = &cellClass] {
    // A class that does not make a table cell gives a null cell, which dequeue returns.
    return std::dynamic_pointer_cast<TableViewCell>(cls->make());
  });
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                              IndexPath) {
  // Pooled cells come back last in, first out; the index path plays no part.
  if (auto pooled = pool_.find(reuseIdentifier); pooled != pool_.end() && !pooled->second.empty()) {
    auto cell = std::move(pooled->second.back());
    pooled->second.pop_back();
    return cell;
  }
  const auto found = factories_.find(reuseIdentifier);
  if (found == factories_.end())
    return nullptr;
  // A copy: a factory may register another one for its identifier while it runs.
  const CellFactory factory = found->second;
  auto cell = factory();
  if (cell)
    cell->setReuseIdentifier(reuseIdentifier);
  return cell;
}

void TableView::setRowHeight(double height) {
  // Non-finite or negative heights are ignored, and an equal one skips a layout.
  if (!std::isfinite(height) || height < 0 || height == rowHeight_)
    return;
  rowHeight_ = height;
  setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  for (const auto& row : visible_)
    styleSeparator(*row.cell);
}

void TableView::setSeparatorColor(gfx::Color color) {
  separatorColor_ = color;
  for (const auto& row : visible_)
    styleSeparator(*row.cell);
}

void TableView::styleSeparator(TableViewCell& cell) const {
  cell.setSeparatorColor(separatorStyle_ == TableViewCellSeparatorStyle::none
                             ? std::nullopt
                             : std::optional<gfx::Color>(separatorColor_));
}

void TableView::reloadData() {
  selected_.reset();
  highlighted_.reset();
  // Every visible cell goes back to a pool, or is dropped when retired.
  for (const auto& row : std::vector(visible_))
    recycle(row.cell);
  visible_.clear();
  countRows();
  setNeedsLayout();
}

void TableView::countRows() {
  rowsInSection_.clear();
  auto source = dataSource_.lock();
  if (!source)
    return;
  // Negative counts from the data source count as zero.
  const int sections = std::max(0, source->numberOfSections(*this));
  for (int section = 0; section < sections; ++section)
    rowsInSection_.push_back(std::max(0, source->numberOfRowsInSection(*this, section)));
}

int TableView::numberOfRows(int section) const {
  if (section < 0 || section >= static_cast<int>(rowsInSection_.size()))
    return 0;
  return rowsInSection_[static_cast<std::size_t>(section)];
}

int TableView::totalRows() const {
  int total = 0;
  for (int rows : rowsInSection_)
    total += rows;
  return total;
}

bool TableView::contains(IndexPath indexPath) const {
  return indexPath.row >= 0 && indexPath.row < numberOfRows(indexPath.section);
}

std::optional<int> TableView::offsetOf(IndexPath indexPath) const {
  if (!contains(indexPath))
    return std::nullopt;
  // With sections of 3 and 2 rows, row 1 of section 1 is offset 3 + 1 = 4.
  int offset = indexPath.row;
  for (int section = 0; section < indexPath.section; ++section)
    offset += numberOfRows(section);
  return offset;
}

std::optional<IndexPath> TableView::rowAtOffset(int offset) const {
  if (offset < 0)
    return std::nullopt;
  for (int section = 0; section < static_cast<int>(rowsInSection_.size()); ++section) {
    // The reverse walk: offset 4 skips 3 rows of section 0 and lands on row 1 of section 1.
    if (offset < numberOfRows(section))
      return IndexPath{offset, section};
    offset -= numberOfRows(section);
  }
  return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRow(gfx::Point point) const {
  if (rowHeight_ <= 0 || point.y < 0)
    return std::nullopt;
  // With 44-point rows, y = 130 gives floor(2.95) = offset 2.
  return rowAtOffset(static_cast<int>(std::floor(point.y / rowHeight_)));
}

std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath indexPath) const {
  for (const auto& row : visible_) {
    if (row.indexPath == indexPath)
      return row.cell;
  }
  return nullptr;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> cells;
  for (const auto& row : visible_)
    cells.push_back(row.cell);
  return cells;
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
  cell->removeFromSuperview();
  if (retired_.erase(cell.get()) == 0)
    pool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::layoutSubviews() {
  countRows();
  const int total = totalRows();
  const gfx::Rect b = bounds();
  // Content height follows the rows, and an offset left past the end by fewer rows is pulled back
  // before the indicator is laid out.
  setContentSize({b.width(), total * rowHeight_});
  const double maxY = std::max(0.0, contentSize().height - b.height());
  if (b.minY() > maxY)
    setContentOffset({b.minX(), maxY});
  ScrollView::layoutSubviews();

  const gfx::Rect view = bounds();
  int first = 0, last = -1;
  if (rowHeight_ > 0 && view.height() > 0 && total > 0) {
    // Example: minY 50, height 100, rows 44 give first floor(1.14) = 1 and last ceil(3.41) - 1 =
    // 3; with no rows or no height the range stays empty.
    first = std::max(0, static_cast<int>(std::floor(view.minY() / rowHeight_)));
    last = std::min(total - 1, static_cast<int>(std::ceil(view.maxY() / rowHeight_)) - 1);
  }
  std::vector<Row> kept;
  std::vector<int> missing;
  // Rows already shown keep their cells; the others are noted for the data source.
  for (int offset = first; offset <= last; ++offset) {
    const IndexPath indexPath = *rowAtOffset(offset);
    auto existing = std::find_if(visible_.begin(), visible_.end(),
                                 [&](const Row& row) { return row.indexPath == indexPath; });
    if (existing != visible_.end()) {
      kept.push_back(std::move(*existing));
      visible_.erase(existing);
    } else {
      missing.push_back(offset);
    }
  }
  // What remains in visible_ has scrolled out and is recycled.
  for (const auto& row : std::vector(visible_))
    recycle(row.cell);
  visible_ = std::move(kept);

  auto source = dataSource_.lock();
  for (int offset : missing) {
    const IndexPath indexPath = *rowAtOffset(offset);
    auto cell = source ? source->cellForRowAt(*this, indexPath) : nullptr;
    // A row without a cell stays blank and is asked for again on the next layout.
    if (!cell)
      continue;
    styleSeparator(*cell);
    // A reused cell may carry another row's selection, so it is matched to selected_.
    if (cell->isSelected() != (selected_ == indexPath))
      cell->setSelected(selected_ == indexPath, false);
    // Cells go under every other subview, keeping the scroll indicator above them.
    insertSubview(cell, 0);
    visible_.push_back({indexPath, cell});
    if (auto delegate = delegate_.lock())
      delegate->willDisplay(*this, *cell, indexPath);
  }
  for (const auto& row : visible_) {
    const int offset = *offsetOf(row.indexPath);
    // Frames are in content coordinates: offset 4 with 44-point rows sits at y = 176.
    row.cell->setFrame({0, offset * rowHeight_, view.width(), rowHeight_});
  }
}

void TableView::touchWentDown(gfx::Point point) {
  const auto indexPath = indexPathForRow(point);
  if (!indexPath)
    return;
  if (auto cell = cellForRow(*indexPath)) {
    // A row is highlighted only when its cell is visible.
    highlighted_ = indexPath;
    cell->setHighlighted(true, false);
  }
}

void TableView::dragBegan() {
  unhighlight();
}

void TableView::unhighlight() {
  if (!highlighted_)
    return;
  // The highlight is cleared before its cell is looked up.
  if (auto cell = cellForRow(*std::exchange(highlighted_, std::nullopt)))
    cell->setHighlighted(false, false);
}

void TableView::touchLifted(gfx::Point point) {
  const auto tapped = highlighted_;
  unhighlight();
  // A lift over a different row than the one highlighted selects nothing.
  if (!tapped || indexPathForRow(point) != tapped)
    return;
  if (selected_ && *selected_ != *tapped)
    deselectRow(*selected_, false);
  selected_ = tapped;
  if (auto cell = cellForRow(*tapped))
    cell->setSelected(true, false);
  if (auto delegate = delegate_.lock())
    delegate->didSelectRowAt(*this, *tapped);
}

void TableView::selectRow(IndexPath indexPath, bool animated, TableViewScrollPosition position) {
  // Lets a selection made before the first layout find its row.
  if (rowsInSection_.empty())
    countRows();
  const auto offset = offsetOf(indexPath);
  if (!offset)
    return;
  if (selected_ && *selected_ != indexPath)
    deselectRow(*selected_, animated);
  selected_ = indexPath;
  if (auto cell = cellForRow(indexPath))
    cell->setSelected(true, animated);
  if (position == TableViewScrollPosition::none)
    return;
  const double h = bounds().height();
  const double rowTop = *offset * rowHeight_;
  double y = rowTop;
  if (position == TableViewScrollPosition::middle)
    y = rowTop - (h - rowHeight_) / 2;
  if (position == TableViewScrollPosition::bottom)
    y = rowTop - (h - rowHeight_);
  const double maxY = std::max(0.0, totalRows() * rowHeight_ - h);
  setContentOffset({contentOffset().x, std::clamp(y, 0.0, maxY)});
}

void TableView::deselectRow(IndexPath indexPath, bool animated) {
  // Only the currently selected row can be deselected.
  if (selected_ != indexPath)
    return;
  selected_.reset();
  if (auto cell = cellForRow(indexPath))
    cell->setSelected(false, animated);
}

}  // namespace platform::ui
