/*
 * Builds a table cell from three plain views made in the constructor: a grey selection background
 * at the back, the content view pinned to fill the cell, and a separator line along the bottom.
 * The selected and highlighted flags and the selection style all pass through showSelection, which
 * decides whether the background shows. The parts become subviews on the first call to contentView
 * or the first layout, whichever comes first. layoutSubviews then sizes the background to the
 * bounds and lays the separator along the bottom edge.
 */
#include "platform/ui/TableViewCell.h"

namespace platform::ui {

using foundation::Class;

namespace {
constexpr double kSeparatorInset = 15;
constexpr double kSeparatorThickness = 0.5;
constexpr gfx::Color kSelectionGrey{0.82, 0.82, 0.84, 1};
}  // namespace

std::shared_ptr<TableViewCell> TableViewCell::make(std::string reuseIdentifier) {
  return std::make_shared<TableViewCell>(std::move(reuseIdentifier));
}

const Class& TableViewCell::staticClass() {
  static const Class cls("UITableViewCell", &View::staticClass(), [] { return make(); });
  return cls;
}

TableViewCell::TableViewCell(std::string reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)),
      selectionBackground_(View::make()),
      contentView_(View::make()),
      separator_(View::make()) {
  setBackgroundColor(gfx::Color{1, 1, 1, 1});
  selectionBackground_->setBackgroundColor(kSelectionGrey);
  selectionBackground_->setHidden(true);
  separator_->setHidden(true);
  separator_->setUserInteractionEnabled(false);
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  selectionStyle_ = style;
  showSelection();
}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  showSelection();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  highlighted_ = highlighted;
  showSelection();
}

void TableViewCell::showSelection() {
  // The background shows only when the style is not none and either flag is set, so a row that was
  // highlighted and then selected stays grey after the highlight ends.
  selectionBackground_->setHidden(selectionStyle_ == TableViewCellSelectionStyle::none ||
                                  !(selected_ || highlighted_));
}

void TableViewCell::setSeparatorColor(std::optional<gfx::Color> color) {
  // An absent colour hides the line and is also passed on as the background, clearing it.
  separator_->setHidden(!color);
  separator_->setBackgroundColor(color);
}

const std::shared_ptr<View>& TableViewCell::contentView() {
  installParts();
  return contentView_;
}

// Not in the constructor, which cannot hand out shared pointers to the cell.
void TableViewCell::installParts() {
  // The content view's parent being this cell marks the parts as installed; without this check
  // every layout would insert them again and activate four more constraints.
  if (contentView_->superview().get() == this)
    return;
  // Indexes 0 and 1 keep the selection background behind the content view, and the separator is
  // added last so it draws over both.
  insertSubview(selectionBackground_, 0);
  insertSubview(contentView_, 1);
  addSubview(separator_);
  // Pinned rather than framed, so that a cell's fitting size is what its content needs.
  contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  layout::LayoutConstraint::activate(
      {contentView_->topAnchor().constraintEqualTo(topAnchor()),
       contentView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
       contentView_->leadingAnchor().constraintEqualTo(leadingAnchor()),
       contentView_->trailingAnchor().constraintEqualTo(trailingAnchor())});
}

void TableViewCell::layoutSubviews() {
  View::layoutSubviews();
  installParts();
  const gfx::Rect b = bounds();
  selectionBackground_->setFrame(b);
  // For example, a 320 by 44 cell gets a line at (15, 43.5) that is 305 wide; a cell narrower than
  // the inset gets width 0.
  separator_->setFrame({kSeparatorInset, b.height() - kSeparatorThickness,
                        std::max(0.0, b.width() - kSeparatorInset), kSeparatorThickness});
}

}  // namespace platform::ui
