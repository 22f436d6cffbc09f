#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {

enum class TableViewCellSelectionStyle { none, defaultStyle };

// A row of a table. Its own subviews go into the content view, which fills it; a highlighted or
// selected cell shows a grey background unless its selection style is none.
class TableViewCell : public View {
 public:
  static std::shared_ptr<TableViewCell> make(std::string reuseIdentifier = {});
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  explicit TableViewCell(std::string reuseIdentifier = {});

  // Put in place on first use, once the cell is owned by a shared pointer.
  const std::shared_ptr<View>& contentView();
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style);

  bool isSelected() const { return selected_; }
  bool isHighlighted() const { return highlighted_; }
  // The property setters: they call the two below with animated false.
  virtual void setIsSelected(bool selected) { setSelected(selected, false); }
  virtual void setIsHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
  // Overrides call the base, which stores the flag and shows it.
  virtual void setSelected(bool selected, bool animated);
  virtual void setHighlighted(bool highlighted, bool animated);

  // Called once the nib's views and outlets are in place; overrides call the base.
  void awakeFromNib() override {}

  // The line at the bottom that the table asks for; absent for none.
  void setSeparatorColor(std::optional<gfx::Color> color);

  void layoutSubviews() override;

 private:
  void showSelection();
  void installParts();

  std::string reuseIdentifier_;
  std::shared_ptr<View> selectionBackground_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<View> separator_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::defaultStyle;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace platform::ui
