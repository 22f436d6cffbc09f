#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CallBack.h"
#include "core/CaptureType.h"
#include "core/CaptureViewModel.h"
#include "core/Country.h"
#include "core/Response.h"
#include "core/UploadFile.h"
#include "platform/foundation/Error.h"
#include "platform/gfx/Image.h"
#include "platform/json/Value.h"
#include "platform/scanning/Barcode.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace kandorell {

struct LicenceReading;

// The result screen, made from the scene "result": uploads the captured images, has the
// identity service read the document, shows what it read and hands the result to the host when
// the user closes it. Everything runs on the main queue.
class ResultViewController : public platform::ui::ViewController {
 public:
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  // Outlets of the scene.
  std::weak_ptr<platform::ui::StackView> resultStack;
  std::weak_ptr<platform::ui::Label> firstNameLabel;
  // Becomes the "Proceed" button.
  std::shared_ptr<platform::ui::Button> closeButton = platform::ui::Button::make();
  std::weak_ptr<platform::ui::Label> lastNameLabel;
  std::weak_ptr<platform::ui::Label> middleName;
  std::weak_ptr<platform::ui::Label> city;
  std::weak_ptr<platform::ui::Label> state;
  std::weak_ptr<platform::ui::Label> zip;
  std::weak_ptr<platform::ui::Label> street;
  std::weak_ptr<platform::ui::Label> dob;
  std::weak_ptr<platform::ui::Label> documentType;
  std::weak_ptr<platform::ui::Label> expiryDate;
  std::weak_ptr<platform::ui::Label> gender;
  std::weak_ptr<platform::ui::Label> country;
  std::weak_ptr<platform::ui::Label> issuingDate;
  std::weak_ptr<platform::ui::Label> licenseNumber;
  std::weak_ptr<platform::ui::ImageView> backArrow;
  std::weak_ptr<platform::ui::Button> resultClose;
  std::weak_ptr<platform::ui::ImageView> resultImage;
  std::weak_ptr<platform::ui::Label> resultStatus;
  std::weak_ptr<platform::ui::Label> resultDescription;
  std::weak_ptr<platform::ui::View> resultView;

  // True after an identity answer that succeeded with a `data` object, false after a failed one.
  bool resStatus = false;
  // A driving licence's fields under their display keys.
  platform::json::Dictionary actualData;
  // Set before the push: the captured images, front first.
  std::vector<std::shared_ptr<const platform::gfx::Image>> images;
  // Every upload of this screen sends these.
  std::optional<std::vector<UploadFile>> imgs;
  std::shared_ptr<const platform::gfx::Image> face_Image;
  // Set before the push.
  std::optional<Country> county;
  std::optional<CaptureType> type;
  const std::shared_ptr<CaptureViewModel> viewModel = CaptureViewModel::make();
  // The loading overlay last shown.
  std::shared_ptr<platform::ui::View> backView = platform::ui::View::make();
  std::string docuType;
  // Upload file name to where the media service stored it.
  std::map<std::string, std::string> imageLinks;
  platform::json::Dictionary docu_cap_body;
  // A driving licence's barcode was read.
  bool barScanned = false;
  // What the host receives on close; never absent.
  std::optional<platform::json::Dictionary> result = platform::json::Dictionary{};
  // Set before the push: the host's result callback.
  CallBack callBack;
  std::shared_ptr<platform::ui::StackView> dataStack = platform::ui::StackView::make();
  // The licence's dates ("yyyy-MM-dd") and gender.
  std::string dobText;
  std::string expiry;
  std::string issue;
  std::string genderText;
  bool calledOcr = false;
  // The header row's texts.
  std::shared_ptr<platform::ui::Label> nameText = platform::ui::Label::make();
  std::shared_ptr<platform::ui::Label> docTypetext = platform::ui::Label::make();

  void viewDidLoad() override;
  platform::ui::InterfaceOrientationMask supportedInterfaceOrientations() const override {
    return platform::ui::InterfaceOrientationMask::portrait;
  }
  bool shouldAutorotate() const override { return false; }

  // Start-up.
  void bindViewModel();
  void styleResultScreen();
  std::optional<UploadFile> encodeImage(const std::shared_ptr<const platform::gfx::Image>& image);

  // Uploads and identity requests.
  void handleMediaUploadDone(const std::optional<Response>& response);
  void handleOcrDone(const std::optional<Response>& response);
  void handleCaptureDone(const std::optional<Response>& response);
  void callOcr(const std::string& documentType);
  void showResultLayout();
  void showOcrResult(const platform::json::Dictionary& data, const std::string& name,
                     const std::string& countryText);
  void showCaptureCountry(const platform::json::Dictionary& data);
  void removeLoader();
  void showResponseMessage(const Response& response);
  void presentErrorAlert(std::string message, void (ResultViewController::*then)());

  // The barcode on the back of an ID card.
  void scanBarcode(const std::shared_ptr<const platform::gfx::Image>& image);
  void handleBarcodes(const std::optional<std::vector<platform::scanning::Barcode>>& barcodes,
                      const std::optional<platform::foundation::Error>& error);

  // Display, overlays and the ways out.
  void showLoader();
  void addHeaderRow();
  void addDataRows(const platform::json::Dictionary& data);
  void addDataRow(const std::string& title, const std::string& value);
  void addProceedButton();
  void proceedToResult();
  void showResultStatus();
  void goBack();
  void closeAction(std::shared_ptr<platform::foundation::Object> sender);
  void sendResultToHost();

 private:
  std::weak_ptr<ResultViewController> weakSelf();
  // Runs an operation on the main queue later, while the screen exists.
  void later(void (ResultViewController::*operation)());
  void uploadImages();
  void sendDocumentCapture();
  void applyLicence(const LicenceReading& reading);
  // The header row, the data rows' stack, the front image and the "Proceed" button.
  void addResultLayout();
};

}  // namespace kandorell
