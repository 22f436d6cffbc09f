/*
 * updateConstraints installs the container, table and dismissable views with their constraints
 * once, then asks computeLayout for a ListLayout, or hides the list when no full row fits.
 * computeLayout picks between layoutBelowAnchor and layoutAboveAnchor, widens to fittingWidth and
 * pulls the list back inside the window's right edge. The placement helpers share anchorFrame,
 * tableHeight and anchoredWidth, and fittingWidth measures every row with one reusable template
 * cell.
 */
#include <algorithm>

#include "dropdown/AddConstraintsHV.h"
#include "dropdown/DropDown.h"
#include "dropdown/DropDownDefaults.h"
#include "dropdown/FrontWindow.h"
#include "dropdown/KeyboardListener.h"
#include "platform/dispatch/DispatchQueue.h"

// Where a drop-down list stands: below or above its anchor, inside the window and clear of the
// keyboard. Every change only asks for a constraint update; the constraint pass computes the
// layout once and writes four constants.
namespace kandorell {

using platform::gfx::Point;
using platform::gfx::Rect;
using platform::ui::Window;
using platform::ui::layout::LayoutAttribute;
using platform::ui::layout::LayoutConstraint;
using platform::ui::layout::LayoutFormatOptions;
using platform::ui::layout::Relation;

void DropDown::keyboardUpdate() {
  setNeedsUpdateConstraints();
}

// Subviews are added before the constraints that name them; width and height start at 0 and stay
// so until updateConstraints sets them.
void DropDown::installConstraints() {
  setTranslatesAutoresizingMaskIntoConstraints(false);

  addSubview(dismissableView_);
  dismissableView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  addConstraintsHV(*this, "|[dismissableView]|", LayoutFormatOptions::none, nullptr,
                   {{"dismissableView", dismissableView_}});

  addSubview(tableViewContainer_);
  tableViewContainer_->setTranslatesAutoresizingMaskIntoConstraints(false);
  xConstraint_ = LayoutConstraint::make(tableViewContainer_, LayoutAttribute::leading,
                                        Relation::equal, self(), LayoutAttribute::leading, 1, 0);
  addConstraint(xConstraint_);
  yConstraint_ = LayoutConstraint::make(tableViewContainer_, LayoutAttribute::top, Relation::equal,
                                        self(), LayoutAttribute::top, 1, 0);
  addConstraint(yConstraint_);
  widthConstraint_ =
      LayoutConstraint::make(tableViewContainer_, LayoutAttribute::width, Relation::equal, 0);
  tableViewContainer_->addConstraint(widthConstraint_);
  heightConstraint_ =
      LayoutConstraint::make(tableViewContainer_, LayoutAttribute::height, Relation::equal, 0);
  tableViewContainer_->addConstraint(heightConstraint_);

  tableViewContainer_->addSubview(tableView_);
  tableView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  addConstraintsHV(*tableViewContainer_, "|[tableView]|", LayoutFormatOptions::none, nullptr,
                   {{"tableView", tableView_}});
}

void DropDown::updateConstraints() {
  if (!didSetupConstraints_)
    installConstraints();
  didSetupConstraints_ = true;

  const ListLayout layout = computeLayout();
  if (!layout.canBeDisplayed) {
    View::updateConstraints();
    hide();
    return;
  }
  xConstraint_->setConstant(layout.x);
  yConstraint_->setConstant(layout.y);
  widthConstraint_->setConstant(layout.width);
  heightConstraint_->setConstant(layout.visibleHeight);
  // Scrolling is allowed only when some rows do not fit.
  tableView_->setScrollEnabled(layout.offscreenHeight > 0);
  // Flashing the indicators waits for a later main-queue turn; the weak pointer skips a list
  // released meanwhile.
  platform::dispatch::DispatchQueue::main().async([weak = std::weak_ptr(self())] {
    if (const auto list = weak.lock())
      list->tableView_->flashScrollIndicators();
  });
  View::updateConstraints();
}

void DropDown::layoutSubviews() {
  View::layoutSubviews();
  // Requesting an update on every layout pass keeps the list on its anchor, and the shadow path is
  // rebuilt from the container's new bounds.
  setNeedsUpdateConstraints();
  tableViewContainer_->layer().setShadowPath(
      platform::gfx::BezierPath::roundedRect(tableViewContainer_->bounds(), cornerRadius_));
}

ListLayout DropDown::computeLayout() {
  const auto window = frontWindow();
  if (!window)
    return {};

  // A bar button item on the right half lines the list's right edge up with the item's.
  if (anchorView_.isBarButtonItem()) {
    const auto view = anchorView_.plainView();
    if (view && view->frame().minX() > window->frame().midX()) {
      const double listWidth = width_ ? *width_ : fittingWidth();
      // Example: an item 40 wide and a list 200 wide give an x offset of -160; the offset stays
      // set for later passes.
      setBottomOffset({view->frame().width() - listWidth, 0});
    }
  }

  ListLayout layout;
  if (!anchorView_) {
    layout = layoutBelowAnchor(*window);
  } else {
    switch (direction_) {
      case Direction::any: {
        layout = layoutBelowAnchor(*window);
        // Above wins only when it hides strictly less height: 120 offscreen below and 40 above
        // chooses above; a tie keeps below.
        if (layout.offscreenHeight > 0) {
          const ListLayout above = layoutAboveAnchor(*window);
          if (above.offscreenHeight < layout.offscreenHeight)
            layout = above;
        }
        break;
      }
      case Direction::top:
        layout = layoutAboveAnchor(*window);
        break;
      case Direction::bottom:
        layout = layoutBelowAnchor(*window);
        break;
    }
  }

  if (!width_)
    layout.width = std::max(layout.width, fittingWidth());

  const double rightEdge = window->bounds().maxX();
  // Example with the window's right edge at 320: x 250 and width 100 overflow by 30, so x becomes
  // 220; x 10 and width 400 give -80, so x becomes 0 and width 320.
  if (layout.x + layout.width > rightEdge) {
    const double shifted = layout.x - (layout.x + layout.width - rightEdge);
    if (shifted > 0) {
      layout.x = shifted;
    } else {
      layout.x = 0;
      layout.width += shifted;
    }
  }

  // Example: 5 rows of 44 make 220; with 190 offscreen only 30 remains, less than one row, so the
  // list cannot be displayed.
  layout.visibleHeight = tableHeight() - layout.offscreenHeight;
  layout.canBeDisplayed = tableView_->rowHeight() <= layout.visibleHeight;
  return layout;
}

std::optional<Rect> DropDown::anchorFrame() const {
  const auto view = anchorView_.plainView();
  // An anchor outside a view hierarchy counts as absent, so the placements fall back to
  // window-based positions.
  const auto superview = view ? view->superview() : nullptr;
  if (!superview)
    return std::nullopt;
  return superview->convert(view->frame(), nullptr);
}

double DropDown::tableHeight() const {
  return tableView_->rowHeight() * static_cast<double>(dataSource_.size());
}

double DropDown::anchoredWidth(double offsetX) {
  const auto anchor = anchorView_.plainView();
  // An explicit width is used as is; otherwise the anchor's width, or the fitting width, minus
  // offsetX.
  return width_ ? *width_ : (anchor ? anchor->bounds().width() : fittingWidth()) - offsetX;
}

ListLayout DropDown::layoutBelowAnchor(const Window& window) {
  const auto frame = anchorFrame();
  ListLayout placement;
  placement.width = anchoredWidth(bottomOffset_.x);
  // Without an anchor frame the list is centred in the window.
  const double left = frame ? frame->minX() : window.frame().midX() - placement.width / 2;
  // The list's top starts at the anchor's top edge; the offset moves it down.
  const double top = frame ? frame->minY() : window.frame().midY() - tableHeight() / 2;
  placement.y = top + bottomOffset_.y;
  const double bottom = placement.y + tableHeight();

  const auto& keyboard = *keyboardListenerShared();
  const double keyboardLimit = keyboard.keyboardFrame.minY() - defaultHeightPadding;
  // The keyboard limits the bottom only when its top, less the padding, lies above the list's
  // bottom; example: keyboard top 500 gives limit 480, and a bottom of 600 leaves 120 offscreen.
  // Unlike the placement above, y is not moved.
  if (keyboard.isVisible && keyboardLimit < bottom) {
    placement.offscreenHeight = bottom - keyboardLimit;
  } else {
    const double limit = window.bounds().maxY() - defaultHeightPadding - offsetFromWindowBottom_;
    placement.offscreenHeight = bottom > limit ? bottom - limit : 0;
  }
  placement.x = left + bottomOffset_.x;
  return placement;
}

ListLayout DropDown::layoutAboveAnchor(const Window& window) {
  const auto frame = anchorFrame();
  const double left = frame ? frame->minX() : 0;
  const double bottom = frame ? frame->maxY() : 0;
  ListLayout placement;
  placement.width = anchoredWidth(topOffset_.x);
  // The list's bottom ends at the anchor's bottom edge; the offset moves it.
  placement.y = bottom + topOffset_.y - tableHeight();
  const double limit = window.bounds().minY() + defaultHeightPadding;
  // Example: anchor bottom 150 and 220 of rows give y -70; with the top limit at 20, y becomes 20
  // and 90 is offscreen.
  if (placement.y < limit) {
    placement.offscreenHeight = limit - placement.y;
    placement.y = limit;
  }
  placement.x = left + topOffset_.x;
  return placement;
}

double DropDown::fittingWidth() {
  // The template cell is created once from cellNib_ and reused; a factory result that is not a
  // DropDownCell leaves it empty, giving width 0, and creation is tried again on the next call.
  if (!templateCell_)
    templateCell_ = std::dynamic_pointer_cast<DropDownCell>(cellFactory(cellNib_)());
  if (!templateCell_ || dataSource_.empty())
    return 0;
  double widest = 0;
  for (Index row = 0; row < static_cast<Index>(dataSource_.size()); ++row) {
    configureCell(*templateCell_, row);
    const Rect bounds = templateCell_->bounds();
    // Each row is measured at cellHeight_, and the widest compressed fitting width wins.
    templateCell_->setBounds(Rect(bounds.origin, {bounds.width(), cellHeight_}));
    widest = std::max(
        widest, templateCell_->systemLayoutSizeFitting(View::layoutFittingCompressedSize).width);
  }
  return widest;
}

}  // namespace kandorell
