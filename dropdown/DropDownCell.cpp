/*
 * Builds the drop-down row cell: its runtime class with an outlet for the row label, and selection
 * drawing that replaces the table cell's own. Selection and highlight calls all pass through
 * setSelected, which paints the background and label colours directly or inside an animation, then
 * updates the accessibility trait.
 */
#include "dropdown/DropDownCell.h"

#include "platform/ui/storyboard/OutletProperty.h"

namespace kandorell {

using platform::foundation::Class;
using platform::gfx::Color;
using platform::ui::AccessibilityTraits;
using platform::ui::TableViewCell;

const Class& DropDownCell::staticClass() {
  static const Class cls("DropDownCell", &TableViewCell::staticClass(),
                         [] { return std::make_shared<DropDownCell>(); });
  // The comma expression registers the outlet once, on the first call, after cls exists.
  static const bool outlets =
      (platform::ui::storyboard::addOutlet(cls, "optionLabel", &DropDownCell::optionLabel), true);
  (void)outlets;
  return cls;
}

DropDownCell::DropDownCell(std::string reuseIdentifier)
    : TableViewCell(std::move(reuseIdentifier)) {}

void DropDownCell::awakeFromNib() {
  TableViewCell::awakeFromNib();
  setBackgroundColor(Color::clear());
}

void DropDownCell::setSelected(bool selected, bool animated) {
  if (animated) {
    // The block holds only a weak reference, so a cell released before the animation runs is
    // skipped.
    View::animate(platform::dispatch::Duration(0.3), [weak = weak_from_this(), selected] {
      if (const auto cell = weak.lock())
        static_cast<DropDownCell&>(*cell).showSelectionColors(selected);
    });
  } else {
    showSelectionColors(selected);
  }
  // The trait changes at once, even while the colours are still fading.
  setAccessibilityTraits(selected ? AccessibilityTraits::selected : AccessibilityTraits::none);
}

void DropDownCell::showSelectionColors(bool selected) {
  if (!selectedBackgroundColor)
    return;
  setBackgroundColor(selected ? selectedBackgroundColor : Color::clear());
  // An absent colour resets the label to its default.
  if (const auto label = optionLabel.lock())
    label->setTextColor(selected ? highlightTextColor : normalTextColor);
}

void DropDownCell::setHighlighted(bool highlighted, bool animated) {
  setSelected(highlighted, animated);
}

void DropDownCell::setIsSelected(bool selected) {
  setSelected(selected, false);
  TableViewCell::setSelected(selected, false);
}

void DropDownCell::setIsHighlighted(bool highlighted) {
  setSelected(highlighted, false);
  TableViewCell::setHighlighted(highlighted, false);
}

}  // namespace kandorell
