/*
 * Builds a drop-down list's views and keeps its table, container layer and arrow in step with each
 * property set on it. make() first constructs the list and then calls setupDropDown, which needs
 * the list to be owned by a shared pointer. That step registers the cell nib, gives the table weak
 * delegate and data source pointers, installs tap dismissal, starts keyboard observation, and
 * queues the first constraint pass and look for a later main-queue turn. Look setters mostly mark
 * their property as customized, store it, apply it to the layer or table where it lives there, and
 * ask for a reload. Placement setters ask only for a constraint update.
 */
#include "dropdown/DropDown.h"

#include "core/SdkBundle.h"
#include "dropdown/DropDownDefaults.h"
#include "dropdown/KeyboardListener.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/MainThread.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/gfx/BezierPath.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/AppearanceProxy.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace kandorell {

using platform::dispatch::DispatchQueue;
using platform::foundation::NotificationCenter;
using platform::gfx::Color;
using platform::gfx::Point;
using platform::gfx::Rect;
using platform::ui::storyboard::Nib;

// Each look field starts from the same defaults that setupDefaultAppearance puts on the appearance
// proxy; the cell nib is the default one from the SDK's bundle.
DropDown::DropDown()
    : cellHeight_(defaultRowHeight),
      tableViewBackgroundColor_(defaultBackgroundColor()),
      selectionBackgroundColor_(defaultSelectionBackgroundColor()),
      separatorColor_(defaultSeparatorColor()),
      cornerRadius_(defaultCornerRadius),
      shadowColor_(defaultShadowColor()),
      shadowOffset_(defaultShadowOffset),
      shadowRadius_(defaultShadowRadius),
      downScaleTransform_(defaultDownScaleTransform()),
      textColor_(defaultTextColor()),
      selectedTextColor_(defaultTextColor()),
      textFont_(defaultTextFont()),
      cellNib_(std::make_shared<const Nib>(std::string(defaultCellNibName), sdkBundle())) {}

DropDown::~DropDown() {
  // Undoes the two registrations of observeKeyboard, which are keyed by this list.
  NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<DropDown> DropDown::make() {
  return make(Rect());
}

std::shared_ptr<DropDown> DropDown::make(const Rect& frame) {
  auto list = std::make_shared<DropDown>();
  // setupDropDown runs here, not in the constructor, because it calls shared_from_this through
  // self(), which needs the list to be owned already.
  list->setFrame(frame);
  list->setupDropDown();
  return list;
}

std::shared_ptr<DropDown> DropDown::make(AnchorView anchorView, SelectionClosure selectionAction,
                                         std::vector<std::string> dataSource,
                                         std::optional<Point> topOffset,
                                         std::optional<Point> bottomOffset,
                                         ConfigurationClosure cellConfiguration,
                                         Closure cancelAction) {
  auto list = make();
  // Stored straight into the fields, so no setter runs and no constraint update is asked for here;
  // the pass queued by setupDropDown picks the values up.
  list->anchorView_ = std::move(anchorView);
  list->selectionAction_ = std::move(selectionAction);
  list->dataSource_ = std::move(dataSource);
  list->topOffset_ = topOffset.value_or(Point());
  list->bottomOffset_ = bottomOffset.value_or(Point());
  list->cellConfiguration_ = std::move(cellConfiguration);
  list->cancelAction_ = std::move(cancelAction);
  return list;
}

void DropDown::setupDropDown() {
  DropDownCell::staticClass();
  // Cells are made from the nib under the default nib name; setCellNib registers again under that
  // same name.
  tableView_->registerCell(std::string(defaultCellNibName), cellFactory(cellNib_));
  // On a later turn, so that it sees what the creator sets right after making the list.
  DispatchQueue::main().async([list = self()] {
    list->updateConstraintsIfNeeded();
    list->applyLook();
  });
  tableView_->setRowHeight(cellHeight_);
  // Starts fully transparent and hidden; showing is what reveals it.
  setAlpha(0);
  setHidden(true);
  setDismissMode(DismissMode::onTap);
  // Weak pointers, so the table the list owns does not keep the list alive.
  tableView_->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>(self()));
  tableView_->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>(self()));
  observeKeyboard();
  setAccessibilityIdentifier("drop_down");
}

platform::ui::TableView::CellFactory DropDown::cellFactory(
    std::shared_ptr<const platform::ui::storyboard::Nib> nib) {
  return [nib = std::move(nib)]() -> std::shared_ptr<platform::ui::TableViewCell> {
    // Only the nib's first top-level object counts: an empty nib, or a first object that is not a
    // table cell, makes the factory return null.
    const auto objects = nib->instantiate();
    return objects.empty() ? nullptr
                           : std::dynamic_pointer_cast<platform::ui::TableViewCell>(objects[0]);
  };
}

void DropDown::observeKeyboard() {
  keyboardListenerShared()->startListening();
  auto& center = NotificationCenter::defaultCenter();
  // Both will-show and will-hide go to keyboardUpdate by name; the list is held weakly, so
  // observing does not keep it alive.
  center.addObserver(weak_from_this(), "keyboardUpdate",
                     platform::foundation::UIKeyboardWillShowNotification);
  center.addObserver(weak_from_this(), "keyboardUpdate",
                     platform::foundation::UIKeyboardWillHideNotification);
}

void DropDown::applyLook() {
  // Calls the base class directly, since this class's setBackgroundColor sets the table's colour
  // instead.
  View::setBackgroundColor(dimmedBackgroundColor());
  auto& container = tableViewContainer_->layer();
  // Left unmasked so the container's shadow draws outside its bounds, while the table clips to the
  // same corner radius so its rows look rounded.
  container.setMasksToBounds(false);
  container.setCornerRadius(cornerRadius());
  container.setShadowColor(shadowColor());
  container.setShadowOffset(shadowOffset());
  container.setShadowOpacity(shadowOpacity());
  container.setShadowRadius(shadowRadius());
  tableView_->setBackgroundColor(tableViewBackgroundColor());
  tableView_->setSeparatorColor(separatorColor());
  tableView_->layer().setCornerRadius(cornerRadius());
  tableView_->setClipsToBounds(true);
}

void DropDown::setupDefaultAppearance() {
  auto& proxy = platform::ui::AppearanceProxy::forClass(staticClass());
  // The values match the constructor's and the fields' own defaults, such as 0.4 shadow opacity
  // and 0.15 seconds of animation.
  proxy.setValue("cellHeight", defaultRowHeight);
  proxy.setValue("tableViewBackgroundColor", defaultBackgroundColor());
  proxy.setValue("selectionBackgroundColor", defaultSelectionBackgroundColor());
  proxy.setValue("separatorColor", defaultSeparatorColor());
  proxy.setValue("cornerRadius", defaultCornerRadius);
  proxy.setValue("shadowColor", defaultShadowColor());
  proxy.setValue("shadowOffset", defaultShadowOffset);
  proxy.setValue("shadowOpacity", 0.4f);
  proxy.setValue("shadowRadius", defaultShadowRadius);
  proxy.setValue("animationduration", 0.15);
  proxy.setValue("textColor", defaultTextColor());
  proxy.setValue("selectedTextColor", defaultTextColor());
  proxy.setValue("textFont", defaultTextFont());
}

void DropDown::startListeningToKeyboard() {
  keyboardListenerShared()->startListening();
}

void DropDown::reloadAllComponents() {
  // On the main thread the work is done at once; from any other thread it is queued on the main
  // queue with a strong pointer to the list.
  if (platform::dispatch::isMainThread()) {
    tableView_->reloadData();
    setNeedsUpdateConstraints();
    return;
  }
  DispatchQueue::main().async([list = self()] {
    list->tableView_->reloadData();
    list->setNeedsUpdateConstraints();
  });
}

void DropDown::setupCornerRadius(double radius) {
  tableViewContainer_->layer().setCornerRadius(radius);
  tableView_->layer().setCornerRadius(radius);
  reloadAllComponents();
}

void DropDown::setupMaskedCorners(platform::ui::CornerMask corners) {
  tableViewContainer_->layer().setMaskedCorners(corners);
  tableView_->layer().setMaskedCorners(corners);
  reloadAllComponents();
}

const std::shared_ptr<platform::ui::ImageView>& DropDown::arrowIndication() {
  // Made once and cached; later calls return the same image view.
  if (arrowIndication_)
    return arrowIndication_;
  std::shared_ptr<const platform::gfx::Image> image;
  // The context may fail to open; the image view is then made with no image.
  if (auto context = platform::gfx::ImageContext::begin({20, 10}, false,
                                                        platform::ui::Screen::main().scale())) {
    platform::gfx::BezierPath triangle;
    // A triangle pointing up, with its base along the bottom edge at y = 10 and its apex at (10,
    // 0).
    triangle.move({0, 10});
    triangle.addLine({20, 10});
    triangle.addLine({10, 0});
    triangle.close();
    context->canvas()->fill(triangle, Color::black());
    image = context->image();
    context->end();
  }
  if (image)
    image = image->withRenderingMode(platform::gfx::RenderingMode::alwaysTemplate);
  // The 20-point image drawn into 15 points, just above the container's top edge.
  arrowIndication_ = platform::ui::ImageView::make(Rect(0, -10, 15, 10));
  arrowIndication_->setImage(std::move(image));
  return arrowIndication_;
}

void DropDown::setAnchorView(AnchorView anchor) {
  anchorView_ = std::move(anchor);
  // Placement setters only store and ask for a constraint update; the new value takes effect on
  // the next constraint pass.
  setNeedsUpdateConstraints();
}

void DropDown::setTopOffset(Point offset) {
  topOffset_ = offset;
  setNeedsUpdateConstraints();
}

void DropDown::setBottomOffset(Point offset) {
  bottomOffset_ = offset;
  setNeedsUpdateConstraints();
}

void DropDown::setOffsetFromWindowBottom(double offset) {
  offsetFromWindowBottom_ = offset;
  setNeedsUpdateConstraints();
}

void DropDown::setWidth(std::optional<double> width) {
  width_ = width;
  setNeedsUpdateConstraints();
}

void DropDown::setArrowIndicationX(std::optional<double> x) {
  arrowIndicationX_ = x;
  // arrowIndication() creates the arrow on first use, even when it is only about to be removed.
  const auto& arrow = arrowIndication();
  if (!x) {
    arrow->removeFromSuperview();
    return;
  }
  // Only the x of its frame moves: for x = 30 the frame becomes (30, -10, 15, 10).
  tableViewContainer_->addSubview(arrow);
  arrow->setTintColor(tableViewBackgroundColor_);
  Rect frame = arrow->frame();
  frame.origin.x = *x;
  arrow->setFrame(frame);
}

void DropDown::setCellHeight(double height) {
  // The row height goes to the table at once, and the reload then redraws rows at the new height.
  markAppearanceCustomized("cellHeight");
  tableView_->setRowHeight(height);
  cellHeight_ = height;
  reloadAllComponents();
}

void DropDown::setTableViewBackgroundColor(const Color& color) {
  markAppearanceCustomized("tableViewBackgroundColor");
  tableView_->setBackgroundColor(color);
  // The arrow's tint follows the table's background only while an arrow x is set.
  if (arrowIndicationX_)
    arrowIndication()->setTintColor(color);
  tableViewBackgroundColor_ = color;
}

std::optional<Color> DropDown::backgroundColor() const {
  return tableViewBackgroundColor_;
}

// The table's background must stay a colour, so an absent one changes nothing.
void DropDown::setBackgroundColor(std::optional<Color> color) {
  markAppearanceCustomized("backgroundColor");
  // Set by key, through the dynamic property path, rather than by calling
  // setTableViewBackgroundColor directly.
  if (color)
    setValueForKey("tableViewBackgroundColor", *color);
}

void DropDown::setDimmedBackgroundColor(const Color& color) {
  // The list's own background, behind the container; like applyLook, it bypasses this class's
  // override.
  View::setBackgroundColor(color);
  dimmedBackgroundColor_ = color;
}

void DropDown::setSelectionBackgroundColor(const Color& color) {
  markAppearanceCustomized("selectionBackgroundColor");
  // Stored only; unlike most look setters it asks for no reload.
  selectionBackgroundColor_ = color;
}

void DropDown::setSeparatorColor(const Color& color) {
  markAppearanceCustomized("separatorColor");
  tableView_->setSeparatorColor(color);
  separatorColor_ = color;
  reloadAllComponents();
}

void DropDown::setCornerRadius(double radius) {
  markAppearanceCustomized("cornerRadius");
  cornerRadius_ = radius;
  // setupCornerRadius applies the radius to both layers and then reloads.
  setupCornerRadius(radius);
}

void DropDown::setShadowColor(const Color& color) {
  markAppearanceCustomized("shadowColor");
  tableViewContainer_->layer().setShadowColor(color);
  shadowColor_ = color;
  reloadAllComponents();
}

void DropDown::setShadowOffset(platform::gfx::Size offset) {
  markAppearanceCustomized("shadowOffset");
  tableViewContainer_->layer().setShadowOffset(offset);
  shadowOffset_ = offset;
  reloadAllComponents();
}

void DropDown::setShadowOpacity(float opacity) {
  markAppearanceCustomized("shadowOpacity");
  tableViewContainer_->layer().setShadowOpacity(opacity);
  shadowOpacity_ = opacity;
  reloadAllComponents();
}

void DropDown::setShadowRadius(double radius) {
  markAppearanceCustomized("shadowRadius");
  tableViewContainer_->layer().setShadowRadius(radius);
  shadowRadius_ = radius;
  reloadAllComponents();
}

void DropDown::setAnimationduration(double duration) {
  markAppearanceCustomized("animationduration");
  animationduration_ = duration;
}

void DropDown::setDownScaleTransform(const platform::gfx::AffineTransform& transform) {
  // Applied to the container at once and kept; unlike the other look setters it is not marked as
  // customized.
  tableViewContainer_->setTransform(transform);
  downScaleTransform_ = transform;
}

void DropDown::setTextColor(const Color& color) {
  markAppearanceCustomized("textColor");
  textColor_ = color;
  reloadAllComponents();
}

void DropDown::setSelectedTextColor(const Color& color) {
  markAppearanceCustomized("selectedTextColor");
  selectedTextColor_ = color;
  reloadAllComponents();
}

void DropDown::setTextFont(const platform::gfx::Font& font) {
  markAppearanceCustomized("textFont");
  textFont_ = font;
  reloadAllComponents();
}

void DropDown::setCellNib(std::shared_ptr<const Nib> nib) {
  if (!nib)
    return;
  cellNib_ = std::move(nib);
  tableView_->registerCell(std::string(defaultCellNibName), cellFactory(cellNib_));
  // The template cell was made from the old nib, so it is dropped.
  templateCell_.reset();
  reloadAllComponents();
}

void DropDown::setDataSource(std::vector<std::string> dataSource) {
  dataSource_ = std::move(dataSource);
  // The set converts to a new optional, which copies it, so deselection walks a copy while the
  // selection itself changes.
  deselectRowsAt(selectedRowIndices_);
  reloadAllComponents();
}

void DropDown::setLocalizationKeysDataSource(std::vector<std::string> keys) {
  localizationKeysDataSource_ = std::move(keys);
  const auto bundle = platform::foundation::Bundle::main();
  std::vector<std::string> rows;
  rows.reserve(localizationKeysDataSource_.size());
  for (const auto& key : localizationKeysDataSource_)
    rows.push_back(bundle ? bundle->localizedString(key) : key);
  setDataSource(std::move(rows));
}

void DropDown::setCellConfiguration(ConfigurationClosure configuration) {
  cellConfiguration_ = std::move(configuration);
  reloadAllComponents();
}

void DropDown::setCustomCellConfiguration(CellConfigurationClosure configuration) {
  customCellConfiguration_ = std::move(configuration);
  reloadAllComponents();
}

void DropDown::setDismissMode(DismissMode mode) {
  if (mode == DismissMode::onTap) {
    // Adds a tap recognizer that sends dismissableViewTapped to this list.
    dismissableView_->addGestureRecognizer(
        platform::ui::TapGestureRecognizer::make(self(), "dismissableViewTapped"));
  } else if (const auto& recognizers = dismissableView_->gestureRecognizers();
             !recognizers.empty()) {
    // The other modes remove the first recognizer of the dismissable view, when it has one.
    dismissableView_->removeGestureRecognizer(*recognizers.front());
  }
  dismissMode_ = mode;
}

}  // namespace kandorell
