// The result screen's views, its overlays and the ways out of it.
#include <vector>

#include "core/Colors.h"
#include "core/Configuration.h"
#include "core/ModuleFonts.h"
#include "flow/extensions/ViewExtension.h"
#include "flow/result/DisplayRows.h"
#include "flow/result/ResultViewController.h"
#include "platform/foundation/Class.h"
#include "platform/foundation/Console.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SystemImage.h"

namespace kandorell {

namespace ui = platform::ui;
using platform::gfx::Color;
using platform::ui::layout::LayoutAxis;

namespace {

constexpr double kIndicatorSide = 40;
constexpr double kHeaderHeight = 120;
constexpr double kHeaderSpacing = 12;
constexpr double kHeaderTextSpacing = 6;
constexpr double kSpacerHeight = 13;
constexpr double kFaceCornerRadius = 16;
constexpr double kDocumentCornerRadius = 16;
// Passports get the taller document image; every other type uses kDocumentImageHeight.
constexpr double kPassportImageHeight = 400;
constexpr double kDocumentImageHeight = 250;
constexpr double kRowSpacing = 8;
constexpr double kBoxCornerRadius = 12;
constexpr double kBoxInsetVertical = 10;
constexpr double kBoxInsetHorizontal = 12;
constexpr double kButtonCornerRadius = 12;
constexpr double kButtonHeight = 45;

// An empty label of fixed height; two of them pad the header's text column above and below.
std::shared_ptr<ui::Label> spacerLabel() {
  auto spacer = ui::Label::make();
  spacer->setFont(regularFont());
  spacer->setTextColor(Color::black());
  spacer->setTranslatesAutoresizingMaskIntoConstraints(false);
  spacer->heightAnchor().constraintEqualToConstant(kSpacerHeight)->setActive(true);
  return spacer;
}

}  // namespace

void ResultViewController::showLoader() {
  const auto root = view();
  // Two uploads may overlap; only one overlay stays, the newest.
  if (backView->superview())
    ViewExtension::removeWithSubviews(*backView);
  // The overlay takes the root view's frame at this moment and dims it with 60% black under a
  // centred spinner.
  backView = ui::View::make(root->frame());
  backView->setBackgroundColor(Color::rgba(0, 0, 0, 0.6));
  root->addSubview(backView);
  auto indicator = ui::ActivityIndicatorView::make();
  indicator->setTintColor(Color::systemBlue());
  indicator->setColor(Color::systemBlue());
  backView->addSubview(indicator);
  indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
  indicator->widthAnchor().constraintEqualToConstant(kIndicatorSide)->setActive(true);
  indicator->heightAnchor().constraintEqualToConstant(kIndicatorSide)->setActive(true);
  ViewExtension::anchorCenter(*indicator, backView->centerXAnchor(), backView->centerYAnchor());
  indicator->startAnimating();
}

// The row is as tall as the face image is wide, 120 points, and holds the face only when one was
// detected; nothing is added once the outlet is gone.
void ResultViewController::addHeaderRow() {
  auto header = ui::StackView::make();
  header->setAxis(LayoutAxis::horizontal);
  header->setSpacing(kHeaderSpacing);
  nameText->setFont(boldFont());
  nameText->setTextColor(Color::black());
  nameText->setNumberOfLines(2);
  docTypetext->setFont(regularFont());
  docTypetext->setTextColor(Color::black());
  auto texts = ui::StackView::make({spacerLabel(), nameText, docTypetext, spacerLabel()});
  texts->setAxis(LayoutAxis::vertical);
  texts->setSpacing(kHeaderTextSpacing);
  texts->setDistribution(ui::layout::StackDistribution::fill);
  platform::foundation::print("images count: " + std::to_string(images.size()));
  if (face_Image) {
    auto face = ui::ImageView::make(face_Image);
    face->setTranslatesAutoresizingMaskIntoConstraints(false);
    face->widthAnchor().constraintEqualToConstant(kHeaderHeight)->setActive(true);
    face->heightAnchor().constraintEqualToConstant(kHeaderHeight)->setActive(true);
    face->layer().setCornerRadius(kFaceCornerRadius);
    face->setContentMode(ui::ContentMode::scaleAspectFit);
    header->addArrangedSubview(face);
  }
  header->addArrangedSubview(texts);
  header->setTranslatesAutoresizingMaskIntoConstraints(false);
  header->heightAnchor().constraintEqualToConstant(kHeaderHeight)->setActive(true);
  if (const auto stack = resultStack.lock())
    stack->addArrangedSubview(header);
}

void ResultViewController::addDataRows(const platform::json::Dictionary& data) {
  // displayRows picks the rows according to calledOcr; rows are appended to dataStack and never
  // cleared, so each call adds more.
  for (const auto& row : displayRows(data, calledOcr))
    addDataRow(row.title, row.value);
}

// A title above a rounded box whose value wraps to any number of lines, inset 10 points vertically
// and 12 horizontally.
void ResultViewController::addDataRow(const std::string& title, const std::string& value) {
  auto row = ui::StackView::make();
  row->setAxis(LayoutAxis::vertical);
  row->setSpacing(kRowSpacing);
  auto titleLabel = ui::Label::make();
  titleLabel->setText(title);
  titleLabel->setFont(regularFont());
  titleLabel->setTextColor(Color::black());
  auto box = ui::View::make();
  box->setBackgroundColor(overlayColor());
  box->layer().setCornerRadius(kBoxCornerRadius);
  auto valueLabel = ui::Label::make();
  valueLabel->setText(value);
  valueLabel->setNumberOfLines(0);
  valueLabel->setFont(regularFont());
  valueLabel->setTextColor(mutedTextColor());
  box->addSubview(valueLabel);
  ViewExtension::anchorEdges(*valueLabel, box->topAnchor(), box->bottomAnchor(),
                             box->leadingAnchor(), box->trailingAnchor(), kBoxInsetVertical,
                             kBoxInsetVertical, kBoxInsetHorizontal, kBoxInsetHorizontal,
                             std::nullopt, std::nullopt);
  row->addArrangedSubview(titleLabel);
  row->addArrangedSubview(box);
  dataStack->addArrangedSubview(row);
}

void ResultViewController::addProceedButton() {
  const auto& appearance = currentAppearance();
  closeButton->setTitle("Proceed", ui::ControlState::normal);
  closeButton->setTintColor(appearance ? appearance->bTnTextColor : Color::whiteColor());
  closeButton->titleLabel()->setFont(boldFont());
  closeButton->setBackgroundColor(screenAccentColor());
  closeButton->layer().setCornerRadius(kButtonCornerRadius);
  closeButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  closeButton->heightAnchor().constraintEqualToConstant(kButtonHeight)->setActive(true);
  // The button calls proceedToResult by name, so it relies on staticClass registering that action.
  closeButton->addTarget(shared_from_this(), "proceedToResult", ui::ControlEvents::touchUpInside);
  if (const auto stack = resultStack.lock())
    stack->addArrangedSubview(closeButton);
}

// scanBarcode calls this for ID cards and showResultLayout for every other type. The order in
// resultStack is header, data rows, front image, then the Proceed button; dataStack is added
// empty, so its rows can arrive before or after.
void ResultViewController::addResultLayout() {
  addHeaderRow();
  const auto stack = resultStack.lock();
  if (stack)
    stack->addArrangedSubview(dataStack);
  if (!images.empty()) {
    auto document = ui::ImageView::make(images.front());
    document->layer().setCornerRadius(kDocumentCornerRadius);
    // The document keeps its proportions in the fixed height.
    document->setContentMode(ui::ContentMode::scaleAspectFit);
    document->setTranslatesAutoresizingMaskIntoConstraints(false);
    document->heightAnchor()
        .constraintEqualToConstant(type == CaptureType::passport ? kPassportImageHeight
                                                                 : kDocumentImageHeight)
        ->setActive(true);
    if (stack)
      stack->addArrangedSubview(document);
  }
  addProceedButton();
}

void ResultViewController::showResultLayout() {
  // An ID card already has its layout from scanBarcode, so only the loader is shown again.
  showLoader();
  if (type == CaptureType::id)
    return;
  addResultLayout();
}

void ResultViewController::proceedToResult() {
  showResultStatus();
}

// Only a failure rewrites the icon and texts, while on success the scene's own texts stay; either
// way the overlay is revealed by setting its alpha to 1.
void ResultViewController::showResultStatus() {
  if (const auto status = resultStatus.lock())
    status->setFont(boldFont());
  if (const auto description = resultDescription.lock())
    description->setFont(regularFont());
  const auto overlay = resultView.lock();
  if (!resStatus) {
    if (const auto image = resultImage.lock()) {
      image->setTintColor(Color::systemRed());
      image->setImage(ui::systemImage("xmark.circle.fill"));
    }
    if (const auto status = resultStatus.lock())
      status->setText("Failed");
    if (const auto description = resultDescription.lock())
      description->setText("Your ID Capture has failed, please try again.");
  }
  if (overlay)
    overlay->setAlpha(1);
}

void ResultViewController::goBack() {
  const auto overlay = resultView.lock();
  // A visible status overlay is hidden first, so the first back tap closes it and a second one
  // leaves the screen.
  if (overlay && overlay->alpha() != 0) {
    overlay->setAlpha(0);
    return;
  }
  const auto navigation = navigationController();
  // The home class is found by name at run time; if it is not registered, or there is no
  // navigation controller, nothing happens.
  const auto* home = platform::foundation::Class::named("HomeViewController");
  if (!navigation || !home)
    return;
  // Iterates over a copy because popping changes the navigation stack; with several home screens
  // each match is popped to in turn, and the last one wins.
  for (const auto& controller : std::vector(navigation->viewControllers())) {
    if (controller->objectClass().isSubclassOf(*home))
      navigation->popToViewController(controller, true);
  }
}

void ResultViewController::closeAction(std::shared_ptr<platform::foundation::Object>) {
  const auto navigation = navigationController();
  if (!navigation)
    return;
  const auto self = std::static_pointer_cast<ResultViewController>(shared_from_this());
  // The whole navigation stack is dismissed and the host is called only once that finishes; the
  // strong capture keeps the controller alive until then.
  navigation->dismiss(true, [self] { self->sendResultToHost(); });
}

// An empty callback sends nothing; the host gets result as it stands, an empty dictionary if no
// answer replaced it.
void ResultViewController::sendResultToHost() {
  // A copy: the host's callback may replace this screen's while it runs.
  if (const auto hostCallBack = callBack)
    hostCallBack(result);
}

}  // namespace kandorell
