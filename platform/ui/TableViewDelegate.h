#pragma once

#include "platform/ui/IndexPath.h"

namespace platform::ui {

class TableView;
class TableViewCell;

// Told about rows as they show and as a person selects them.
class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual void willDisplay(TableView&, TableViewCell&, IndexPath) {}
  // After a tapped row was selected; never for selection made by code.
  virtual void didSelectRowAt(TableView&, IndexPath) {}
};

}  // namespace platform::ui
