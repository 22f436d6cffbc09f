#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace platform::ui {

enum class TableViewCellSeparatorStyle { none, singleLine };
enum class TableViewScrollPosition { none, top, middle, bottom };

// Rows of equal height from a data source, with cells only for the rows in view: a cell that
// scrolls out goes back to the reuse pool of its identifier. The data source and delegate are
// held weakly. Selection is single; a tap highlights the row while the finger is down, then
// selects it and tells the delegate.
class TableView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;

  static std::shared_ptr<TableView> make(const gfx::Rect& frame = {});
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  TableView();

  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // A factory (a nib) or a class for new cells of an identifier; registering again replaces.
  void registerCell(const std::string& reuseIdentifier, CellFactory factory);
  void registerClass(const std::string& reuseIdentifier, const foundation::Class& cellClass);
  // A cell from the pool, else a new one; null when nothing is registered under the identifier.
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                     IndexPath indexPath);

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  gfx::Color separatorColor() const { return separatorColor_; }
  void setSeparatorColor(gfx::Color color);

  // Asks the data source again and clears the selection.
  void reloadData();
  int numberOfRows(int section) const;
  std::shared_ptr<TableViewCell> cellForRow(IndexPath indexPath) const;
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  std::optional<IndexPath> indexPathForRow(gfx::Point point) const;

  // Selection by code tells the delegate nothing; a row outside the data is ignored.
  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  void selectRow(IndexPath indexPath, bool animated, TableViewScrollPosition position);
  void deselectRow(IndexPath indexPath, bool animated);

  void layoutSubviews() override;

 protected:
  void touchWentDown(gfx::Point point) override;
  void touchLifted(gfx::Point point) override;
  void dragBegan() override;

 private:
  struct Row {
    IndexPath indexPath;
    std::shared_ptr<TableViewCell> cell;
  };
  bool contains(IndexPath indexPath) const;
  // The flat position of a row across sections, and back.
  std::optional<int> offsetOf(IndexPath indexPath) const;
  std::optional<IndexPath> rowAtOffset(int offset) const;
  void countRows();
  int totalRows() const;
  void recycle(const std::shared_ptr<TableViewCell>& cell);
  void styleSeparator(TableViewCell& cell) const;
  void unhighlight();

  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> delegate_;
  std::map<std::string, CellFactory, std::less<>> factories_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>, std::less<>> pool_;
  std::vector<Row> visible_;
  std::set<const TableViewCell*> retired_;
  std::vector<int> rowsInSection_;
  double rowHeight_ = 44;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::singleLine;
  gfx::Color separatorColor_{0.78, 0.78, 0.8, 1};
  std::optional<IndexPath> selected_;
  std::optional<IndexPath> highlighted_;
};

}  // namespace platform::ui
