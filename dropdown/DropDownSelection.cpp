/*
 * Keeps the list's own ordered set of selected rows, selectedRowIndices_, alongside the table, and
 * answers the table's row count and cell requests from dataSource_ in one section. The select and
 * deselect methods change the table and the set together, except deselectRow, which touches only
 * the table. Cells take their selected look from the set in willDisplay, so a reload shows every
 * recorded row. didSelectRowAt turns taps into the selection and multi-selection callbacks.
 */
#include "dropdown/DropDown.h"
#include "dropdown/DropDownDefaults.h"

// A drop-down list's selection and its table. The list keeps its own record of selected rows
// beside the table's single selection and keeps the two in step.
namespace kandorell {

using platform::ui::IndexPath;
using platform::ui::TableView;
using platform::ui::TableViewCell;
using platform::ui::TableViewScrollPosition;

namespace {
IndexPath rowPath(DropDown::Index index) {
  return IndexPath{index, 0};
}
}  // namespace

void DropDown::selectInTable(Index index, TableViewScrollPosition scrollPosition) {
  tableView_->selectRow(rowPath(index), true, scrollPosition);
  selectedRowIndices_.insert(index);
}

void DropDown::selectRowAt(std::optional<Index> index, TableViewScrollPosition scrollPosition) {
  // No index clears the whole selection.
  if (!index) {
    clearSelection();
    return;
  }
  selectInTable(*index, scrollPosition);
}

void DropDown::selectRow(Index index, TableViewScrollPosition scrollPosition) {
  selectInTable(index, scrollPosition);
}

void DropDown::selectRowsAt(const std::optional<std::set<Index>>& indices) {
  if (indices) {
    for (const Index index : std::set(*indices))
      selectInTable(index, TableViewScrollPosition::none);
  }
  // In multi-selection mode the table is reloaded so that willDisplay marks every recorded row,
  // not just the one the table itself selected.
  if (multiSelectionAction_)
    tableView_->reloadData();
}

void DropDown::deselectRowAt(std::optional<Index> index) {
  if (!index || *index < 0)
    return;
  selectedRowIndices_.erase(*index);
  tableView_->deselectRow(rowPath(*index), true);
}

void DropDown::deselectRow(Index index) {
  // Only the table's row is deselected; the recorded set keeps the index.
  tableView_->deselectRow(rowPath(index), true);
}

void DropDown::deselectRowsAt(const std::optional<std::set<Index>>& indices) {
  if (!indices)
    return;
  // A copy: the list's own set may be the one passed in.
  for (const Index index : std::set(*indices))
    deselectRowAt(index);
}

void DropDown::clearSelection() {
  deselectRowsAt(selectedRowIndices_);
  // Clearing afterwards also drops negative indices, which deselectRowAt skips.
  selectedRowIndices_.clear();
}

std::optional<DropDown::Index> DropDown::indexForSelectedRow() const {
  const auto path = tableView_->indexPathForSelectedRow();
  return path ? std::optional<Index>(path->row) : std::nullopt;
}

std::optional<std::string> DropDown::selectedItem() const {
  const auto row = indexForSelectedRow();
  // No selection, or a row past the end of the data, gives no item.
  const std::string* entry = row ? entryAt(*row) : nullptr;
  return entry ? std::optional<std::string>(*entry) : std::nullopt;
}

std::optional<IndexPath> DropDown::indexPathForSelectedRow() const {
  return tableView_->indexPathForSelectedRow();
}

int DropDown::numberOfRowsInSection(TableView&, int) {
  return static_cast<int>(dataSource_.size());
}

std::shared_ptr<TableViewCell> DropDown::cellForRowAt(TableView& table, IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(std::string(defaultCellNibName), indexPath);
  // A nib without a DropDownCell gives rows that are left as they come.
  if (auto dropDownCell = std::dynamic_pointer_cast<DropDownCell>(cell))
    configureCell(*dropDownCell, indexPath.row);
  return cell;
}

const std::string* DropDown::entryAt(Index index) const {
  // Valid rows run from 0 to size - 1; with three entries, for example, both 3 and -1 give null.
  if (index < 0 || index >= static_cast<Index>(dataSource_.size()))
    return nullptr;
  return &dataSource_[static_cast<std::size_t>(index)];
}

void DropDown::configureCell(DropDownCell& cell, Index index) {
  const std::string* entry = entryAt(index);
  if (!entry)
    return;
  const auto row = static_cast<std::size_t>(index);
  // The accessibility identifier is set only for rows that the localization key list reaches.
  if (row < localizationKeysDataSource_.size())
    cell.setAccessibilityIdentifier(localizationKeysDataSource_[row]);
  const auto label = cell.optionLabel.lock();
  if (label) {
    label->setTextColor(textColor_);
    label->setFont(textFont_);
  }
  cell.selectedBackgroundColor = selectionBackgroundColor_;
  cell.highlightTextColor = selectedTextColor_;
  cell.normalTextColor = textColor_;
  // Copies of the closures: one may replace itself while it runs.
  if (label) {
    const auto configuration = cellConfiguration_;
    // With no cellConfiguration_, the label shows the entry as it is.
    label->setText(configuration ? configuration(index, *entry) : *entry);
  }
  // The custom configuration runs last, so it can override anything set above.
  if (const auto customConfiguration = customCellConfiguration_)
    customConfiguration(index, *entry, cell);
}

void DropDown::willDisplay(TableView&, TableViewCell& cell, IndexPath indexPath) {
  // The look comes from the recorded set, so several rows can show as selected at once.
  cell.setIsSelected(selectedRowIndices_.contains(indexPath.row));
}

DropDown::SelectionReport DropDown::selectionReport() const {
  SelectionReport report;
  // Reports in ascending index order and skips indices the data no longer holds: a record of {1,
  // 5} with three entries gives [1] and that entry.
  for (const Index index : selectedRowIndices_) {
    const std::string* entry = entryAt(index);
    if (!entry)
      continue;
    report.indices.push_back(index);
    report.entries.push_back(*entry);
  }
  return report;
}

void DropDown::didSelectRowAt(TableView& table, IndexPath indexPath) {
  const Index row = indexPath.row;
  const std::string* found = entryAt(row);
  if (!found)
    return;
  // A copy: the closures may change the data. They are called through copies too, as one may
  // replace or clear itself while it runs.
  const std::string entry = *found;
  // In multi-selection mode a tap toggles. On a selected row it removes the row and reports the
  // rest without calling selectionAction_. On any other row it adds the row, calls
  // selectionAction_, then reports the whole set and reloads.
  if (multiSelectionAction_) {
    if (selectedRowIndices_.contains(row)) {
      deselectRowAt(row);
      const SelectionReport report = selectionReport();
      if (const auto multiSelection = multiSelectionAction_)
        multiSelection(report.indices, report.entries);
      return;
    }
    selectedRowIndices_.insert(row);
    const SelectionReport report = selectionReport();
    if (const auto selection = selectionAction_)
      selection(row, entry);
    if (const auto multiSelection = multiSelectionAction_)
      multiSelection(report.indices, report.entries);
    table.reloadData();
    return;
  }
  // A single selection replaces the record. With a bar button item anchor, the row is deselected
  // again, record included, before the list hides.
  selectedRowIndices_ = {row};
  if (const auto selection = selectionAction_)
    selection(row, entry);
  if (anchorView_.isBarButtonItem())
    deselectRowAt(row);
  hide();
}

}  // namespace kandorell
