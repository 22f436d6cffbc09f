#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

namespace platform::ui {

class TableView;
class TableViewCell;

// What a table shows. Asked at reload and at every layout, so it may be asked often.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSections(TableView&) { return 1; }
  virtual int numberOfRowsInSection(TableView& table, int section) = 0;
  // Usually a cell from table.dequeueReusableCell; a null cell leaves the row empty.
  virtual std::shared_ptr<TableViewCell> cellForRowAt(TableView& table, IndexPath indexPath) = 0;
};

}  // namespace platform::ui
