#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dropdown/AnchorView.h"
#include "dropdown/DropDownCell.h"
#include "dropdown/ListLayout.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/json/Value.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/CornerMask.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/storyboard/Nib.h"

namespace kandorell {

// A list of texts anchored to another view. While shown it covers the whole window: a clear
// background catches touches outside the list, a container carries the shadow and the rounded
// corners, and a table inside it shows one DropDownCell per entry of the data source. It opens
// below or above its anchor, clear of the keyboard, and reports chosen rows to its closures.
// Main thread only, except reloadAllComponents.
class DropDown final : public platform::ui::View,
                       public platform::ui::TableViewDataSource,
                       public platform::ui::TableViewDelegate {
 public:
  enum class DismissMode { onTap, automatic, manual };
  enum class Direction { any, top, bottom };

  using Index = int;
  using SelectionClosure = std::function<void(Index, const std::string&)>;
  using MultiSelectionClosure =
      std::function<void(const std::vector<Index>&, const std::vector<std::string>&)>;
  using ConfigurationClosure = std::function<std::string(Index, const std::string&)>;
  using CellConfigurationClosure = std::function<void(Index, const std::string&, DropDownCell&)>;
  using Closure = std::function<void()>;

  // What show reports.
  struct ShowResult {
    bool canBeDisplayed = false;
    std::optional<double> offscreenHeight;
  };

  // The animation options that each new list copies.
  struct ClassWideOptions {
    platform::ui::AnimationOptions animationEntranceOptions{
        platform::ui::AnimationOptions::allowUserInteraction |
        platform::ui::AnimationOptions::curveEaseOut};
    platform::ui::AnimationOptions animationExitOptions{
        platform::ui::AnimationOptions::allowUserInteraction |
        platform::ui::AnimationOptions::curveEaseIn};
  };

  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  // The list that is shown at the moment.
  static inline std::weak_ptr<DropDown> VisibleDropDown;
  static ClassWideOptions classWide;

  // The initializers: with a zero frame, with a frame, and with an anchor and its closures (an
  // absent offset is zero; the values are stored without their setters' effects).
  static std::shared_ptr<DropDown> make();
  static std::shared_ptr<DropDown> make(const platform::gfx::Rect& frame);
  static std::shared_ptr<DropDown> make(AnchorView anchorView, SelectionClosure selectionAction,
                                        std::vector<std::string> dataSource,
                                        std::optional<platform::gfx::Point> topOffset,
                                        std::optional<platform::gfx::Point> bottomOffset,
                                        ConfigurationClosure cellConfiguration,
                                        Closure cancelAction);

  // Use make(); the list sets itself up once it is owned.
  DropDown();
  ~DropDown() override;

  // Registers the default look on the appearance proxy of the class.
  static void setupDefaultAppearance();
  // Starts the shared keyboard listener.
  static void startListeningToKeyboard();

  // Views of the list.
  const std::shared_ptr<platform::ui::View>& dismissableView() const { return dismissableView_; }
  const std::shared_ptr<platform::ui::View>& tableViewContainer() const {
    return tableViewContainer_;
  }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<DropDownCell>& templateCell() const { return templateCell_; }
  // Made on first use.
  const std::shared_ptr<platform::ui::ImageView>& arrowIndication();

  // Placement.
  const AnchorView& anchorView() const { return anchorView_; }
  void setAnchorView(AnchorView anchor);
  Direction direction() const { return direction_; }
  void setDirection(Direction direction) { direction_ = direction; }
  platform::gfx::Point topOffset() const { return topOffset_; }
  void setTopOffset(platform::gfx::Point offset);
  platform::gfx::Point bottomOffset() const { return bottomOffset_; }
  void setBottomOffset(platform::gfx::Point offset);
  double offsetFromWindowBottom() const { return offsetFromWindowBottom_; }
  void setOffsetFromWindowBottom(double offset);
  std::optional<double> width() const { return width_; }
  void setWidth(std::optional<double> width);
  std::optional<double> arrowIndicationX() const { return arrowIndicationX_; }
  void setArrowIndicationX(std::optional<double> x);

  // The layout's constraints, made by its first constraint pass.
  const std::shared_ptr<platform::ui::layout::LayoutConstraint>& heightConstraint() const {
    return heightConstraint_;
  }
  const std::shared_ptr<platform::ui::layout::LayoutConstraint>& widthConstraint() const {
    return widthConstraint_;
  }
  const std::shared_ptr<platform::ui::layout::LayoutConstraint>& xConstraint() const {
    return xConstraint_;
  }
  const std::shared_ptr<platform::ui::layout::LayoutConstraint>& yConstraint() const {
    return yConstraint_;
  }

  // Look. The dynamic ones can also be set by name and on the appearance proxy.
  double cellHeight() const { return cellHeight_; }
  void setCellHeight(double height);
  const platform::gfx::Color& tableViewBackgroundColor() const { return tableViewBackgroundColor_; }
  void setTableViewBackgroundColor(const platform::gfx::Color& color);
  // The table's background; the list's own background stays the dimmed one.
  std::optional<platform::gfx::Color> backgroundColor() const override;
  void setBackgroundColor(std::optional<platform::gfx::Color> color) override;
  const platform::gfx::Color& dimmedBackgroundColor() const { return dimmedBackgroundColor_; }
  void setDimmedBackgroundColor(const platform::gfx::Color& color);
  const platform::gfx::Color& selectionBackgroundColor() const { return selectionBackgroundColor_; }
  void setSelectionBackgroundColor(const platform::gfx::Color& color);
  const platform::gfx::Color& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const platform::gfx::Color& color);
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  const platform::gfx::Color& shadowColor() const { return shadowColor_; }
  void setShadowColor(const platform::gfx::Color& color);
  platform::gfx::Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(platform::gfx::Size offset);
  float shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(float opacity);
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double radius);
  // Seconds, of the show and hide animations.
  double animationduration() const { return animationduration_; }
  void setAnimationduration(double duration);
  platform::ui::AnimationOptions animationEntranceOptions() const {
    return animationEntranceOptions_;
  }
  void setAnimationEntranceOptions(platform::ui::AnimationOptions options) {
    animationEntranceOptions_ = options;
  }
  platform::ui::AnimationOptions animationExitOptions() const { return animationExitOptions_; }
  void setAnimationExitOptions(platform::ui::AnimationOptions options) {
    animationExitOptions_ = options;
  }
  // Where the show animation starts from.
  const platform::gfx::AffineTransform& downScaleTransform() const { return downScaleTransform_; }
  void setDownScaleTransform(const platform::gfx::AffineTransform& transform);
  const platform::gfx::Color& textColor() const { return textColor_; }
  void setTextColor(const platform::gfx::Color& color);
  const platform::gfx::Color& selectedTextColor() const { return selectedTextColor_; }
  void setSelectedTextColor(const platform::gfx::Color& color);
  const platform::gfx::Font& textFont() const { return textFont_; }
  void setTextFont(const platform::gfx::Font& font);
  const std::shared_ptr<const platform::ui::storyboard::Nib>& cellNib() const { return cellNib_; }
  void setCellNib(std::shared_ptr<const platform::ui::storyboard::Nib> nib);

  // Data. Changing it clears the selection.
  const std::vector<std::string>& dataSource() const { return dataSource_; }
  void setDataSource(std::vector<std::string> dataSource);
  // Keys looked up in the main bundle's strings; a key without a translation shows as itself.
  const std::vector<std::string>& localizationKeysDataSource() const {
    return localizationKeysDataSource_;
  }
  void setLocalizationKeysDataSource(std::vector<std::string> keys);
  const std::set<Index>& selectedRowIndices() const { return selectedRowIndices_; }

  // Closures.
  const ConfigurationClosure& cellConfiguration() const { return cellConfiguration_; }
  void setCellConfiguration(ConfigurationClosure configuration);
  const CellConfigurationClosure& customCellConfiguration() const {
    return customCellConfiguration_;
  }
  void setCustomCellConfiguration(CellConfigurationClosure configuration);
  const SelectionClosure& selectionAction() const { return selectionAction_; }
  void setSelectionAction(SelectionClosure action) { selectionAction_ = std::move(action); }
  // Its presence turns on multiple selection.
  const MultiSelectionClosure& multiSelectionAction() const { return multiSelectionAction_; }
  void setMultiSelectionAction(MultiSelectionClosure action) {
    multiSelectionAction_ = std::move(action);
  }
  const Closure& willShowAction() const { return willShowAction_; }
  void setWillShowAction(Closure action) { willShowAction_ = std::move(action); }
  // Called when the list is dismissed without a choice.
  const Closure& cancelAction() const { return cancelAction_; }
  void setCancelAction(Closure action) { cancelAction_ = std::move(action); }
  DismissMode dismissMode() const { return dismissMode_; }
  void setDismissMode(DismissMode mode);
  bool didSetupConstraints() const { return didSetupConstraints_; }

  // Reloads the table and asks for a constraint update; from another thread, on the main queue.
  void reloadAllComponents();
  // Round or mask the corners of the container and the table, leaving cornerRadius as it is.
  void setupCornerRadius(double radius);
  void setupMaskedCorners(platform::ui::CornerMask corners);

  // Layout.
  void updateConstraints() override;
  void layoutSubviews() override;
  void keyboardUpdate();
  ListLayout computeLayout();
  double fittingWidth();

  // Showing and hiding. Without a window the front window is used; without a transform the
  // list grows from downScaleTransform.
  ShowResult show(std::shared_ptr<platform::ui::Window> onTopOf = nullptr,
                  std::optional<platform::gfx::AffineTransform> beforeTransform = std::nullopt,
                  std::optional<platform::gfx::Point> anchorPoint = std::nullopt);
  // The form reached by name as "show": {"canBeDisplayed": bool, "offScreenHeight": number}.
  platform::json::Value showBridged();
  void hide();

  // Selection. The ...At forms take an optional index or set; every table change animates.
  void selectRowAt(std::optional<Index> index,
                   platform::ui::TableViewScrollPosition scrollPosition =
                       platform::ui::TableViewScrollPosition::none);
  void selectRow(Index index, platform::ui::TableViewScrollPosition scrollPosition =
                                  platform::ui::TableViewScrollPosition::none);
  void selectRowsAt(const std::optional<std::set<Index>>& indices);
  void deselectRowAt(std::optional<Index> index);
  // Deselects the row in the table only; the list still counts it as selected.
  void deselectRow(Index index);
  void deselectRowsAt(const std::optional<std::set<Index>>& indices);
  void clearSelection();
  std::optional<Index> indexForSelectedRow() const;
  std::optional<std::string> selectedItem() const;
  std::optional<platform::ui::IndexPath> indexPathForSelectedRow() const;

  // Dismissal.
  bool accessibilityPerformEscape() override;
  std::shared_ptr<platform::ui::View> hitTest(platform::gfx::Point point,
                                              const platform::ui::Event* event) override;
  void dismissableViewTapped();

  // The list's table.
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAt(
      platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void willDisplay(platform::ui::TableView& table, platform::ui::TableViewCell& cell,
                   platform::ui::IndexPath indexPath) override;
  void didSelectRowAt(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  // Fills a row's cell; the table's rows and the layout's measuring both use it.
  void configureCell(DropDownCell& cell, Index index);

 private:
  void setupDropDown();
  static platform::ui::TableView::CellFactory cellFactory(
      std::shared_ptr<const platform::ui::storyboard::Nib> nib);
  void applyLook();
  void observeKeyboard();
  void installConstraints();
  std::optional<platform::gfx::Rect> anchorFrame() const;
  double tableHeight() const;
  // The list's width when none is set: the anchor's, else the rows' fitting one, less the offset.
  double anchoredWidth(double offsetX);
  // One placement's x, y, width and offscreen height.
  ListLayout layoutBelowAnchor(const platform::ui::Window& window);
  ListLayout layoutAboveAnchor(const platform::ui::Window& window);
  // The data's entry at the index; null when there is none.
  const std::string* entryAt(Index index) const;
  void selectInTable(Index index, platform::ui::TableViewScrollPosition scrollPosition);
  // The selected rows within the data, with their entries, in the set's order.
  struct SelectionReport {
    std::vector<Index> indices;
    std::vector<std::string> entries;
  };
  SelectionReport selectionReport() const;
  void dismiss();
  std::shared_ptr<DropDown> self() {
    return std::static_pointer_cast<DropDown>(shared_from_this());
  }

  std::shared_ptr<platform::ui::View> dismissableView_ = platform::ui::View::make();
  std::shared_ptr<platform::ui::View> tableViewContainer_ = platform::ui::View::make();
  std::shared_ptr<platform::ui::TableView> tableView_ = platform::ui::TableView::make();
  std::shared_ptr<DropDownCell> templateCell_;
  std::shared_ptr<platform::ui::ImageView> arrowIndication_;
  AnchorView anchorView_;
  Direction direction_ = Direction::any;
  platform::gfx::Point topOffset_;
  platform::gfx::Point bottomOffset_;
  double offsetFromWindowBottom_ = 0;
  std::optional<double> width_;
  std::optional<double> arrowIndicationX_;
  std::shared_ptr<platform::ui::layout::LayoutConstraint> heightConstraint_;
  std::shared_ptr<platform::ui::layout::LayoutConstraint> widthConstraint_;
  std::shared_ptr<platform::ui::layout::LayoutConstraint> xConstraint_;
  std::shared_ptr<platform::ui::layout::LayoutConstraint> yConstraint_;
  double cellHeight_;
  platform::gfx::Color tableViewBackgroundColor_;
  platform::gfx::Color dimmedBackgroundColor_ = platform::gfx::Color::clear();
  platform::gfx::Color selectionBackgroundColor_;
  platform::gfx::Color separatorColor_;
  double cornerRadius_;
  platform::gfx::Color shadowColor_;
  platform::gfx::Size shadowOffset_;
  float shadowOpacity_ = 0.4f;
  double shadowRadius_;
  double animationduration_ = 0.15;
  platform::ui::AnimationOptions animationEntranceOptions_ = classWide.animationEntranceOptions;
  platform::ui::AnimationOptions animationExitOptions_ = classWide.animationExitOptions;
  platform::gfx::AffineTransform downScaleTransform_;
  platform::gfx::Color textColor_;
  platform::gfx::Color selectedTextColor_;
  platform::gfx::Font textFont_;
  std::shared_ptr<const platform::ui::storyboard::Nib> cellNib_;
  std::vector<std::string> dataSource_;
  std::vector<std::string> localizationKeysDataSource_;
  std::set<Index> selectedRowIndices_;
  ConfigurationClosure cellConfiguration_;
  CellConfigurationClosure customCellConfiguration_;
  SelectionClosure selectionAction_;
  MultiSelectionClosure multiSelectionAction_;
  Closure willShowAction_;
  Closure cancelAction_;
  DismissMode dismissMode_ = DismissMode::onTap;
  bool didSetupConstraints_ = false;
};

}  // namespace kandorell
