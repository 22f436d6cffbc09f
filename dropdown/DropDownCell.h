#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace kandorell {

// One row of a drop-down list, made from the nib "DropDownCell". It draws its own selection: a
// background colour and a text colour, faded over 0.3 s when animated, with the selected trait.
class DropDownCell : public platform::ui::TableViewCell {
 public:
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  explicit DropDownCell(std::string reuseIdentifier = {});

  // The row's text; the nib connects it.
  std::weak_ptr<platform::ui::Label> optionLabel;
  // Set by the list for every row it hands out. Without a selected background colour,
  // selection changes neither colour.
  std::optional<platform::gfx::Color> selectedBackgroundColor;
  std::optional<platform::gfx::Color> highlightTextColor;
  std::optional<platform::gfx::Color> normalTextColor;

  void awakeFromNib() override;
  void setSelected(bool selected, bool animated) override;
  // A highlighted row looks selected; one that loses its highlight looks unselected.
  void setHighlighted(bool highlighted, bool animated) override;
  void setIsSelected(bool selected) override;
  void setIsHighlighted(bool highlighted) override;

 private:
  void showSelectionColors(bool selected);
};

}  // namespace kandorell
