#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CallBack.h"
#include "core/CaptureType.h"
#include "core/Country.h"
#include "dropdown/DropDown.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/layout/LayoutConstraint.h"

namespace kandorell {

// The selection screen, made from the scene "home": the user picks the document's country (and,
// for six countries, a state), then an ID type or an option tile, reads the guidelines and starts
// the capture screen with the chosen kind and country.
class HomeViewController : public platform::ui::ViewController,
                           public platform::ui::TableViewDataSource,
                           public platform::ui::TableViewDelegate,
                           public platform::ui::TextFieldDelegate {
 public:
  using CountryIds = std::map<std::string, std::vector<std::string>>;

  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  // Outlets of the scene.
  std::weak_ptr<platform::ui::View> translucentView;
  std::weak_ptr<platform::ui::ImageView> xmark;
  std::weak_ptr<platform::ui::View> idCardCapture;
  std::weak_ptr<platform::ui::View> passportCapture;
  std::weak_ptr<platform::ui::View> anyCardCapture;
  std::weak_ptr<platform::ui::View> guideLineView;
  std::weak_ptr<platform::ui::Button> startScanningBtn;
  std::weak_ptr<platform::ui::StackView> translucentStack;
  std::weak_ptr<platform::ui::Button> selectStartScanning;
  std::weak_ptr<platform::ui::Label> idCaptureText;
  std::weak_ptr<platform::ui::Label> HomeDescText;
  std::weak_ptr<platform::ui::SegmentedControl> segmentedControl;
  std::weak_ptr<platform::ui::View> firstView;
  std::weak_ptr<platform::ui::View> secondView;
  std::weak_ptr<platform::ui::View> startView;
  std::weak_ptr<platform::ui::Label> startScanningLabel;
  std::weak_ptr<platform::ui::StackView> guidelineStack;
  std::weak_ptr<platform::ui::Label> seeGuidelinesLabel;
  std::weak_ptr<platform::ui::ImageView> closeMark;
  std::weak_ptr<platform::ui::ImageView> xclose;
  std::weak_ptr<platform::ui::View> selectView;
  std::weak_ptr<platform::ui::View> selectCountryView;
  std::weak_ptr<platform::ui::StackView> idTypeStack;
  std::weak_ptr<platform::ui::TextField> countryLabel;
  std::weak_ptr<platform::ui::Button> continueBtn;
  std::weak_ptr<platform::ui::StackView> vanishStack;
  std::weak_ptr<platform::ui::TableView> idTypeTableView;
  std::weak_ptr<platform::ui::layout::LayoutConstraint> tableViewHeight;
  std::weak_ptr<platform::ui::Label> selectIdLabel;
  std::weak_ptr<platform::ui::Label> sglLabel;

  // Holds the state label and field while a country with states is chosen.
  std::shared_ptr<platform::ui::StackView> stateStack = platform::ui::StackView::make();
  std::shared_ptr<platform::ui::TextField> stateField = platform::ui::TextField::make();
  // The ID types in the table, in row order.
  std::vector<std::string> strData;
  std::optional<std::string> IDType = std::string();
  std::optional<Country> country;
  std::optional<CaptureType> type;
  std::optional<std::string> state;
  // The country list and the state list.
  std::shared_ptr<DropDown> dropDown = DropDown::make();
  std::shared_ptr<DropDown> stateDropDown = DropDown::make();
  CallBack callBack;
  // Country name to its ID types, as the ID-type file lists them.
  CountryIds countryIds;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  platform::ui::InterfaceOrientationMask supportedInterfaceOrientations() const override {
    return platform::ui::InterfaceOrientationMask::portrait;
  }
  bool shouldAutorotate() const override { return false; }

  void setupHomeFonts();
  void setupHomeViews();
  // Adds the country of one row of the ID-type file, with its ID types, to `into`.
  static void parseCountryIdRow(const std::vector<std::string>& row, CountryIds& into);
  void countrySelected(int index, const std::string& item);
  void addStateField();
  void stateSelected(int index, const std::string& item);
  void updateIdTypes();
  void showDrop(std::shared_ptr<platform::ui::TapGestureRecognizer> sender);
  void showDrop2(std::shared_ptr<platform::ui::TextField> sender);
  // Each item that holds the typed text, ignoring case, or absent in its place.
  static std::vector<std::optional<std::string>> keepMatchingItems(
      const std::vector<std::string>& items, const std::string& typed);
  void selectType(std::shared_ptr<platform::ui::TapGestureRecognizer> sender);

  void textFieldDidBeginEditing(platform::ui::TextField& field) override;
  void textFieldDidEndEditing(platform::ui::TextField& field) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAt(
      platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void didSelectRowAt(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

  // The option tiles, the panels and the start of capture.
  void navCapture(std::shared_ptr<platform::ui::TapGestureRecognizer> sender);
  void showTranslucentView();
  void hideTranslucentView();
  void selectionStartScanning(std::shared_ptr<platform::foundation::Object> sender);
  void guidelineBack(std::shared_ptr<platform::foundation::Object> sender);
  void StartScanning(std::shared_ptr<platform::foundation::Object> sender);
  void closeSdk();
  void popupOkay();

 private:
  // The states offered for the chosen country; none without one that has states.
  std::vector<std::string> statesOfCountry() const;
  void styleGuidelineViews();
  void addGuidelineActions();
  // Runs `change` on the screen in a 0.5 s animation, unless the screen is gone by then.
  void animatePanels(std::function<void(HomeViewController&)> change);
  // True from a country's choice until its ID types are loaded: the table stays at height 0
  // however often it asks for its rows meanwhile.
  bool tableCollapsed_ = false;
  std::shared_ptr<HomeViewController> sharedHome() {
    return std::static_pointer_cast<HomeViewController>(shared_from_this());
  }
};

}  // namespace kandorell
