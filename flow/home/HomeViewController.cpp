/*
 * Builds the selection screen's country, state and ID-type choices. viewDidLoad styles the views,
 * wires both drop-down lists and reads the ID-type file into countryIds. Choosing a country in
 * countrySelected resets every earlier pick, then either adds the state field or fills the table
 * through updateIdTypes; choosing a state fills it through the same path. strData feeds the table,
 * tableCollapsed_ holds its height at 0 until ID types arrive, and IDType marks the row drawn as
 * selected, while a row or a tapped option sets type.
 */
#include "flow/home/HomeViewController.h"

#include <algorithm>

#include "core/Colors.h"
#include "core/CountryAlpha2Codes.h"
#include "core/ModuleFonts.h"
#include "core/ResourceText.h"
#include "core/StatesByCountry.h"
#include "dropdown/AnchorView.h"
#include "flow/extensions/BundleFonts.h"
#include "flow/home/IDTypeCell.h"
#include "flow/home/IdTypeRule.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/TextOperations.h"
#include "platform/ui/storyboard/OutletProperty.h"

namespace kandorell {

using platform::foundation::method;
using platform::foundation::print;
using platform::foundation::sortedByCodePoints;
using platform::gfx::Color;
using platform::ui::ControlEvents;
using platform::ui::View;

namespace {

constexpr double kCornerRadius = 8;
constexpr double kTableRowHeight = 40;
// With more than kTableRowsBeforeLimit rows the table stops growing and scrolls inside this
// height.
constexpr double kTableMaxHeight = 300;
constexpr int kTableRowsBeforeLimit = 5;
// Added to the country box's width for both lists, e.g. a 300-point box gives 335-point lists.
constexpr double kListExtraWidth = 35;
constexpr double kStateFieldHeight = 50;
constexpr double kStateStackSpacing = 12;
// Both prompts are placed as real text in their fields, so the editing delegates clear them on
// focus and put them back when editing ends empty.
constexpr const char* kSelectCountry = "Select Country";
constexpr const char* kSelectState = "Select State";

// A chosen country gets a state field only on an exact, case-sensitive match of its name with one
// entry here.
const std::vector<std::string> kStateCountries{"Australia", "Canada",   "India",
                                               "Mexico",    "Pakistan", "United States of America"};

// Returns the names in std::map order, which compares bytes; every caller that shows them sorts
// them again by code points.
std::vector<std::string> keysOf(const HomeViewController::CountryIds& ids) {
  std::vector<std::string> keys;
  keys.reserve(ids.size());
  for (const auto& [name, types] : ids)
    keys.push_back(name);
  return keys;
}

void removeSubviews(View& view) {
  // auto deduces a value here, so the loop walks its own copy of the list while each removal
  // changes the view's subviews.
  const auto subviews = view.subviews();
  for (const auto& subview : subviews)
    subview->removeFromSuperview();
}

}  // namespace

// Registers the class once: the first call builds it and runs the outlet and action registration,
// later calls return the same object. The outlet names must match the scene's connections and the
// action names must match the strings passed to addTarget and TapGestureRecognizer::make.
const platform::foundation::Class& HomeViewController::staticClass() {
  static const platform::foundation::Class cls(
      "HomeViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<HomeViewController>(); });
  // A function-local static initialiser runs once even under concurrent first calls, so outlets
  // and methods are never added twice.
  static const bool outletsAdded = [] {
    using platform::ui::storyboard::addOutlet;
    addOutlet(cls, "translucentView", &HomeViewController::translucentView);
    addOutlet(cls, "xmark", &HomeViewController::xmark);
    addOutlet(cls, "idCardCapture", &HomeViewController::idCardCapture);
    addOutlet(cls, "passportCapture", &HomeViewController::passportCapture);
    addOutlet(cls, "anyCardCapture", &HomeViewController::anyCardCapture);
    addOutlet(cls, "guideLineView", &HomeViewController::guideLineView);
    addOutlet(cls, "startScanningBtn", &HomeViewController::startScanningBtn);
    addOutlet(cls, "translucentStack", &HomeViewController::translucentStack);
    addOutlet(cls, "selectStartScanning", &HomeViewController::selectStartScanning);
    addOutlet(cls, "idCaptureText", &HomeViewController::idCaptureText);
    addOutlet(cls, "HomeDescText", &HomeViewController::HomeDescText);
    addOutlet(cls, "segmentedControl", &HomeViewController::segmentedControl);
    addOutlet(cls, "firstView", &HomeViewController::firstView);
    addOutlet(cls, "secondView", &HomeViewController::secondView);
    addOutlet(cls, "startView", &HomeViewController::startView);
    addOutlet(cls, "startScanningLabel", &HomeViewController::startScanningLabel);
    addOutlet(cls, "guidelineStack", &HomeViewController::guidelineStack);
    addOutlet(cls, "seeGuidelinesLabel", &HomeViewController::seeGuidelinesLabel);
    addOutlet(cls, "closeMark", &HomeViewController::closeMark);
    addOutlet(cls, "xclose", &HomeViewController::xclose);
    addOutlet(cls, "selectView", &HomeViewController::selectView);
    addOutlet(cls, "selectCountryView", &HomeViewController::selectCountryView);
    addOutlet(cls, "idTypeStack", &HomeViewController::idTypeStack);
    addOutlet(cls, "countryLabel", &HomeViewController::countryLabel);
    addOutlet(cls, "continueBtn", &HomeViewController::continueBtn);
    addOutlet(cls, "vanishStack", &HomeViewController::vanishStack);
    addOutlet(cls, "idTypeTableView", &HomeViewController::idTypeTableView);
    addOutlet(cls, "tableViewHeight", &HomeViewController::tableViewHeight);
    addOutlet(cls, "selectIdLabel", &HomeViewController::selectIdLabel);
    addOutlet(cls, "sglLabel", &HomeViewController::sglLabel);
    // Names ending in a colon belong to methods that take the sender; the others take no argument.
    cls.addMethod("showDrop:", method(&HomeViewController::showDrop));
    cls.addMethod("showDrop2:", method(&HomeViewController::showDrop2));
    cls.addMethod("selectType:", method(&HomeViewController::selectType));
    cls.addMethod("navCapture:", method(&HomeViewController::navCapture));
    cls.addMethod("showTranslucentView", method(&HomeViewController::showTranslucentView));
    cls.addMethod("hideTranslucentView", method(&HomeViewController::hideTranslucentView));
    cls.addMethod("selectionStartScanning:", method(&HomeViewController::selectionStartScanning));
    cls.addMethod("guidelineBack:", method(&HomeViewController::guidelineBack));
    cls.addMethod("StartScanning:", method(&HomeViewController::StartScanning));
    cls.addMethod("closeSdk", method(&HomeViewController::closeSdk));
    cls.addMethod("popupOkay", method(&HomeViewController::popupOkay));
    return true;
  }();
  (void)outletsAdded;
  return cls;
}

void HomeViewController::viewDidLoad() {
  platform::ui::ViewController::viewDidLoad();
  setupHomeFonts();
  setupHomeViews();
  // Rows are parsed into a local map and moved in at the end, so an unreadable file leaves
  // countryIds empty.
  CountryIds parsed;
  if (const auto text = readResourceText("idsCSV", "csv")) {
    for (const auto& row : splitCSV(*text))
      parseCountryIdRow(row, parsed);
  } else {
    print("The ID-type file idsCSV.csv cannot be read: there are no countries to offer");
  }
  countryIds = std::move(parsed);
}

void HomeViewController::setupHomeFonts() {
  switchToBundleFonts();
  // Outlets the scene leaves unconnected lock to null and are skipped.
  for (const auto& label : {idCaptureText.lock(), startScanningLabel.lock()}) {
    if (label)
      label->setFont(boldFont());
  }
  for (const auto& label : {seeGuidelinesLabel.lock(), HomeDescText.lock()}) {
    if (label)
      label->setFont(regularFont());
  }
}

void HomeViewController::setupHomeViews() {
  const auto self = sharedHome();
  styleGuidelineViews();
  if (const auto table = idTypeTableView.lock()) {
    // The screen stays owner of nothing here: the table, text field and gestures get weak
    // references or targets to self.
    table->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>(self));
    table->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>(self));
    table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::none);
  }
  addGuidelineActions();
  if (const auto field = countryLabel.lock()) {
    field->setFont(regularFont());
    field->addTarget(self, "showDrop2:", ControlEvents::editingChanged);
    field->setDelegate(std::weak_ptr<platform::ui::TextFieldDelegate>(self));
  }
  // The state field is a member created with the screen, so it is wired once here though it joins
  // the layout only when addStateField runs.
  stateField->addTarget(self, "showDrop2:", ControlEvents::editingChanged);
  const auto selector = selectCountryView.lock();
  if (selector) {
    selector->setUserInteractionEnabled(true);
    selector->addGestureRecognizer(platform::ui::TapGestureRecognizer::make(self, "showDrop:"));
    selector->layer().setCornerRadius(kCornerRadius);
    selector->layer().setBorderWidth(1);
    selector->layer().setBorderColor(screenAccentColor());
  }
  if (const auto box = selectView.lock()) {
    box->layer().setCornerRadius(kCornerRadius);
    box->setClipsToBounds(true);
  }
  // The box's frame is read once during loading; a missing box gives lists just kListExtraWidth
  // wide.
  const double listWidth = (selector ? selector->frame().width() : 0) + kListExtraWidth;
  const auto weak = std::weak_ptr<HomeViewController>(self);
  if (const auto choices = vanishStack.lock())
    dropDown->setAnchorView(AnchorView(choices));
  dropDown->setDirection(DropDown::Direction::bottom);
  dropDown->setWidth(listWidth);
  // Called from viewDidLoad before the file is read, this list starts empty; showDrop and
  // showDrop2 set the list again each time it opens.
  dropDown->setDataSource(sortedByCodePoints(keysOf(countryIds)));
  // The lists are owned by the screen, so their actions hold only a weak reference; a strong one
  // would keep the screen and its lists alive through each other.
  dropDown->setSelectionAction([weak](int index, const std::string& item) {
    if (const auto screen = weak.lock())
      screen->countrySelected(index, item);
  });
  if (selector)
    stateDropDown->setAnchorView(AnchorView(selector));
  stateDropDown->setDirection(DropDown::Direction::top);
  stateDropDown->setWidth(listWidth);
  stateDropDown->setSelectionAction([weak](int index, const std::string& item) {
    if (const auto screen = weak.lock())
      screen->stateSelected(index, item);
  });
}

// Only the row's first cell is used, split again on commas: "India,Aadhaar, PAN" gives India with
// ["Aadhaar", "PAN"]. Empty pieces are dropped and the ID types are trimmed, but the country name
// is kept as written.
void HomeViewController::parseCountryIdRow(const std::vector<std::string>& row, CountryIds& into) {
  if (row.empty() || row.front().empty())
    return;
  std::vector<std::string> pieces;
  for (auto& piece : platform::foundation::componentsSeparatedBy(row.front(), ",")) {
    if (!piece.empty())
      pieces.push_back(std::move(piece));
  }
  // A cell of commas alone names no country.
  if (pieces.empty())
    return;
  std::vector<std::string> types;
  for (auto piece = pieces.begin() + 1; piece != pieces.end(); ++piece)
    types.push_back(platform::foundation::trimmingWhitespaceAndNewlines(*piece));
  into[pieces.front()] = std::move(types);
}

void HomeViewController::countrySelected(int, const std::string& item) {
  if (const auto field = countryLabel.lock())
    field->setText(item);
  const auto codes = countryAlpha2Codes();
  const auto code = codes.find(item);
  // The country's two-letter code stays absent when the name is missing from the code table.
  country =
      Country(item, code == codes.end() ? std::nullopt : std::optional<std::string>(code->second));
  print(country->countryCode.value_or("nil"));
  if (const auto stack = idTypeStack.lock())
    removeSubviews(*stack);
  // Collapsing first and clearing type, state and IDType means no pick of the previous country
  // survives into the new one.
  if (const auto height = tableViewHeight.lock())
    height->setConstant(0);
  tableCollapsed_ = true;
  type.reset();
  state.reset();
  IDType = std::string();
  // The state stack is emptied even when the new country has states; addStateField adds its label
  // and field again.
  removeSubviews(*stateStack);
  // A country with states waits for a state before its ID types load, so its table stays collapsed
  // until stateSelected runs.
  if (std::find(kStateCountries.begin(), kStateCountries.end(), item) != kStateCountries.end())
    addStateField();
  else
    updateIdTypes();
  // Alpha 1 on this stack is what selectionStartScanning takes as proof that a country was chosen.
  if (const auto stack = vanishStack.lock())
    stack->setAlpha(1);
  dropDown->hide();
  if (const auto screen = viewIfLoaded())
    screen->endEditing(true);
}

void HomeViewController::addStateField() {
  // A new label is made on each call, while the field is the same member object each time.
  const auto label = platform::ui::Label::make();
  label->setText("Select State*");
  if (const auto idLabel = selectIdLabel.lock())
    label->setFont(idLabel->font());
  label->setTextColor(Color::black());
  stateField->setBorderStyle(platform::ui::TextFieldBorderStyle::roundedRect);
  stateField->layer().setBorderColor(accentColor());
  stateField->setPlaceholder(kSelectState);
  stateField->setText(kSelectState);
  stateField->setFont(regularFont());
  stateField->setBackgroundColor(Color::whiteColor());
  stateField->setTranslatesAutoresizingMaskIntoConstraints(false);
  stateField->setAccessibilityIdentifier("home.stateField");
  // The field is built again for every country with states; its height is fixed once.
  if (stateField->constraints().empty())
    stateField->heightAnchor().constraintEqualToConstant(kStateFieldHeight)->setActive(true);
  stateField->layer().setCornerRadius(kCornerRadius);
  stateField->setDelegate(std::weak_ptr<platform::ui::TextFieldDelegate>(sharedHome()));
  stateField->setTintColor(Color::black());
  stateField->layer().setBorderWidth(1);
  stateField->setTextColor(Color::black());
  stateStack->addArrangedSubview(label);
  stateStack->addArrangedSubview(stateField);
  stateStack->setAxis(platform::ui::layout::LayoutAxis::vertical);
  stateStack->setSpacing(kStateStackSpacing);
  // Index 0 places the state block above everything else in the choices stack.
  if (const auto stack = vanishStack.lock())
    stack->insertArrangedSubview(stateStack, 0);
}

void HomeViewController::stateSelected(int, const std::string& item) {
  state = item;
  print(item);
  stateField->setText(item);
  if (const auto stack = vanishStack.lock())
    stack->setAlpha(1);
  stateDropDown->hide();
  if (const auto screen = viewIfLoaded())
    screen->endEditing(true);
  // With state now set, updateIdTypes narrows the country's ID types through idTypesForState.
  updateIdTypes();
}

void HomeViewController::updateIdTypes() {
  if (const auto stack = idTypeStack.lock())
    removeSubviews(*stack);
  // Without a country, or one absent from the ID-type file, the table keeps its collapsed height
  // and old rows.
  if (!country)
    return;
  const auto entry = countryIds.find(country->name);
  if (entry == countryIds.end())
    return;
  // Without a state the country's full list is sorted by code points; with one, idTypesForState
  // picks the list.
  strData = state ? idTypesForState(country->name, *state, entry->second)
                  : sortedByCodePoints(entry->second);
  tableCollapsed_ = false;
  if (const auto table = idTypeTableView.lock())
    table->reloadData();
}

std::vector<std::string> HomeViewController::statesOfCountry() const {
  if (!country)
    return {};
  const auto& states = statesByCountry();
  const auto entry = states.find(country->name);
  return entry == states.end() ? std::vector<std::string>() : entry->second;
}

// Tapping opens the list or closes it when already open. Only a tap on the country box picks the
// country list; a null sender or any other view opens the state list.
void HomeViewController::showDrop(std::shared_ptr<platform::ui::TapGestureRecognizer> sender) {
  const bool countries = sender && sender->view() == selectCountryView.lock();
  const auto& list = countries ? dropDown : stateDropDown;
  if (!list->isHidden()) {
    list->hide();
    return;
  }
  list->setDataSource(sortedByCodePoints(countries ? keysOf(countryIds) : statesOfCountry()));
  list->show();
}

void HomeViewController::showDrop2(std::shared_ptr<platform::ui::TextField> sender) {
  if (!sender)
    return;
  // Any field other than the country field counts as the state field.
  const bool countries = sender == countryLabel.lock();
  print(sender->text());
  if (!countries)
    print(country ? country->name : "nil");
  const auto& list = countries ? dropDown : stateDropDown;
  std::vector<std::string> matching;
  // Each opening rebuilds the list from scratch, keeping items that contain the typed text and
  // sorting them.
  for (auto& item :
       keepMatchingItems(countries ? keysOf(countryIds) : statesOfCountry(), sender->text())) {
    if (item)
      matching.push_back(std::move(*item));
  }
  list->setDataSource(sortedByCodePoints(std::move(matching)));
  list->show();
}

std::vector<std::optional<std::string>> HomeViewController::keepMatchingItems(
    const std::vector<std::string>& items, const std::string& typed) {
  std::vector<std::optional<std::string>> kept;
  kept.reserve(items.size());
  // The result keeps the input's length and order: ["Canada", "India"] with "an" gives ["Canada",
  // absent].
  for (const auto& item : items) {
    kept.push_back(platform::foundation::localizedCaseInsensitiveContains(item, typed)
                       ? std::optional<std::string>(item)
                       : std::nullopt);
  }
  return kept;
}

void HomeViewController::selectType(std::shared_ptr<platform::ui::TapGestureRecognizer> sender) {
  if (const auto stack = idTypeStack.lock()) {
    // Every option loses its highlight before the tapped one gains it, so one option is outlined
    // at a time.
    for (const auto& option : stack->subviews())
      option->layer().setBorderColor(Color::clear());
  }
  const auto tapped = sender ? sender->view() : nullptr;
  if (!tapped)
    return;
  tapped->layer().setCornerRadius(kCornerRadius);
  tapped->layer().setBorderColor(screenAccentColor());
  tapped->layer().setBorderWidth(1);
  // The ID type is read from the last arranged view of the tapped view's first subview; when any
  // piece is missing or not the expected type, the highlight stays but type is left unchanged.
  if (tapped->subviews().empty())
    return;
  const auto row = std::dynamic_pointer_cast<platform::ui::StackView>(tapped->subviews().front());
  if (!row || row->arrangedSubviews().empty())
    return;
  const auto label = std::dynamic_pointer_cast<platform::ui::Label>(row->arrangedSubviews().back());
  if (!label || !label->text())
    return;
  type = captureTypeForIdType(*label->text());
  print(describeCaptureType(type));
}

void HomeViewController::textFieldDidBeginEditing(platform::ui::TextField& field) {
  // Focus on either field clears its text so the prompt is not edited as typed input.
  if (&field == countryLabel.lock().get())
    field.setText("");
  else
    stateField->setText("");
}

void HomeViewController::textFieldDidEndEditing(platform::ui::TextField& field) {
  if (&field == countryLabel.lock().get()) {
    // Leaving a field empty restores its prompt, which the drop-down filters would otherwise match
    // against.
    if (field.text().empty())
      field.setText(kSelectCountry);
  } else if (stateField->text().empty()) {
    stateField->setText(kSelectState);
  }
}

bool HomeViewController::textFieldShouldReturn(platform::ui::TextField&) {
  if (const auto screen = viewIfLoaded())
    screen->endEditing(true);
  // Returning false keeps Return from inserting anything; the keyboard closes through endEditing.
  return false;
}

int HomeViewController::numberOfRowsInSection(platform::ui::TableView&, int) {
  const auto rows = static_cast<int>(strData.size());
  // Sets the table's height as a side effect of each row count: up to five rows give one extra row
  // of space, e.g. 3 rows give 40 × 3 + 40 = 160, while six or more give 300. While collapsed the
  // constraint keeps the 0 set by countrySelected.
  if (const auto height = tableViewHeight.lock(); height && !tableCollapsed_)
    height->setConstant(rows <= kTableRowsBeforeLimit ? kTableRowHeight * rows + kTableRowHeight
                                                      : kTableMaxHeight);
  return rows;
}

std::shared_ptr<platform::ui::TableViewCell> HomeViewController::cellForRowAt(
    platform::ui::TableView& table, platform::ui::IndexPath indexPath) {
  const auto cell =
      std::dynamic_pointer_cast<IDTypeCell>(table.dequeueReusableCell("idTypeCell", indexPath));
  // Rows outside strData return the dequeued cell without filling it.
  if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<int>(strData.size()))
    return cell;
  const auto& text = strData[static_cast<std::size_t>(indexPath.row)];
  if (const auto box = cell->idBgView.lock()) {
    box->setBackgroundColor(overlayColor());
    box->layer().setCornerRadius(kCornerRadius);
    // The cell whose text equals IDType is drawn with the accent border; didSelectRowAt reloads
    // the table so the outline moves.
    if (IDType == text) {
      box->layer().setBorderWidth(1);
      box->layer().setBorderColor(screenAccentColor());
    } else {
      box->layer().setBorderColor(Color::clear());
    }
  }
  cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::none);
  if (const auto label = cell->idTypeLabel.lock())
    label->setText(text);
  return cell;
}

void HomeViewController::didSelectRowAt(platform::ui::TableView& table,
                                        platform::ui::IndexPath indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(strData.size()))
    return;
  // The text is copied before reloadData so it stays valid whatever the reload does to strData.
  const auto text = strData[static_cast<std::size_t>(indexPath.row)];
  IDType = text;
  table.reloadData();
  type = captureTypeForIdType(text);
  print(describeCaptureType(type));
}

}  // namespace kandorell
