/*
 * Runs the result screen's uploads and identity requests. viewDidLoad encodes the captured images
 * and a detected face as JPEG files, then either scans the last image's barcode for an ID card or
 * uploads straight away. The upload answer stores each file's location in imageLinks, then sends
 * document capture when a licence barcode was read and OCR otherwise. Callbacks hold the screen
 * weakly and move view work to the main queue, while resStatus and result keep the outcome for the
 * status overlay and the host.
 */
#include "flow/result/ResultViewController.h"

#include <utility>

#include "core/Colors.h"
#include "core/Configuration.h"
#include "core/FaceDetection.h"
#include "core/Service.h"
#include "flow/extensions/ViewControllerExtension.h"
#include "flow/extensions/ViewExtension.h"
#include "flow/result/OcrAnswer.h"
#include "flow/result/RequestBodies.h"
#include "flow/result/ResultScrollView.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/TextOperations.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/storyboard/OutletProperty.h"

namespace kandorell {

namespace json = platform::json;
using platform::dispatch::DispatchQueue;

namespace {

// Used for every JPEG this file encodes, the document images and the face crop alike.
constexpr double kJpegQuality = 0.1;
constexpr double kCornerRadius = 12;
constexpr double kDataSpacing = 12;
constexpr const char* kOcrPath = "v1/sdk/identity/document-capture/ocr";
constexpr const char* kDocumentCapturePath = "v1/sdk/identity/document-capture";
// Compared by exact equality with a failed OCR answer's description; any other wording, even
// kRecaptureMessage's, gets the generic failure alert.
constexpr const char* kRecaptureAnswer = "Document Number could not be retrieved Kindly Recapture!";
constexpr const char* kRecaptureMessage =
    "Document Number could not be retrieved, kindly recapture!";
constexpr const char* kUnsuccessfulMessage =
    "Your ID capture was unsuccessful, please try again later";

}  // namespace

const platform::foundation::Class& ResultViewController::staticClass() {
  // Built once with a factory so the class can be made by name; the second static fills its outlet
  // and action table once, after cls exists.
  static const platform::foundation::Class cls(
      "ResultViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<ResultViewController>(); });
  static const bool tableFilled = [] {
    using platform::foundation::method;
    using platform::ui::storyboard::addOutlet;
    addOutlet(cls, "resultStack", &ResultViewController::resultStack);
    addOutlet(cls, "firstNameLabel", &ResultViewController::firstNameLabel);
    addOutlet(cls, "lastNameLabel", &ResultViewController::lastNameLabel);
    addOutlet(cls, "middleName", &ResultViewController::middleName);
    addOutlet(cls, "city", &ResultViewController::city);
    addOutlet(cls, "state", &ResultViewController::state);
    addOutlet(cls, "zip", &ResultViewController::zip);
    addOutlet(cls, "street", &ResultViewController::street);
    addOutlet(cls, "dob", &ResultViewController::dob);
    addOutlet(cls, "documentType", &ResultViewController::documentType);
    addOutlet(cls, "expiryDate", &ResultViewController::expiryDate);
    addOutlet(cls, "gender", &ResultViewController::gender);
    addOutlet(cls, "country", &ResultViewController::country);
    addOutlet(cls, "issuingDate", &ResultViewController::issuingDate);
    addOutlet(cls, "licenseNumber", &ResultViewController::licenseNumber);
    addOutlet(cls, "backArrow", &ResultViewController::backArrow);
    addOutlet(cls, "resultClose", &ResultViewController::resultClose);
    addOutlet(cls, "resultImage", &ResultViewController::resultImage);
    addOutlet(cls, "resultStatus", &ResultViewController::resultStatus);
    addOutlet(cls, "resultDescription", &ResultViewController::resultDescription);
    addOutlet(cls, "resultView", &ResultViewController::resultView);
    cls.addMethod("goBack", method(&ResultViewController::goBack));
    cls.addMethod("proceedToResult", method(&ResultViewController::proceedToResult));
    // The colon marks the action that takes the sender. goBack and proceedToResult are also called
    // by name, from the back arrow's recognizer and from the Proceed button.
    cls.addMethod("closeAction:", method(&ResultViewController::closeAction));
    // The scene's scrolling area.
    ResultScrollView::staticClass();
    return true;
  }();
  (void)tableFilled;
  return cls;
}

std::weak_ptr<ResultViewController> ResultViewController::weakSelf() {
  // Needs the controller to be owned by a shared_ptr already, as shared_from_this does; callbacks
  // keep this weak pointer so a late answer never reaches a released screen.
  return std::static_pointer_cast<ResultViewController>(shared_from_this());
}

void ResultViewController::later(void (ResultViewController::*operation)()) {
  DispatchQueue::main().async([weak = weakSelf(), operation] {
    if (const auto self = weak.lock())
      ((*self).*operation)();
  });
}

void ResultViewController::viewDidLoad() {
  platform::ui::ViewController::viewDidLoad();
  bindViewModel();
  styleResultScreen();
  // Null images and failed encodings are skipped, so imgs can hold fewer files than images.
  std::vector<UploadFile> files;
  for (const auto& image : images) {
    if (auto file = encodeImage(image))
      files.push_back(std::move(*file));
  }
  imgs = std::move(files);
  // With no images, imgs is an empty list and nothing is scanned, uploaded or shown as loading.
  if (images.empty())
    return;
  FaceDetection detection;
  // Only the front image is searched; the first face found feeds the header row and is uploaded as
  // faceImage, so it counts among the OCR request's files.
  detection.faceDetection(images.front());
  if (!detection.detectedFaces.empty()) {
    face_Image = detection.detectedFaces.front();
    if (auto jpeg = face_Image->jpegData(kJpegQuality))
      imgs->push_back({std::move(*jpeg), "faceImage"});
  }
  // An ID card defers its upload to the barcode handling; a passport, any other type or an unset
  // type uploads at once.
  if (type == CaptureType::id) {
    scanBarcode(images.back());
    return;
  }
  showLoader();
  uploadImages();
}

void ResultViewController::bindViewModel() {
  const auto weak = weakSelf();
  // The OCR and capture answers run on whichever queue the view model signals on; only the media
  // answer is moved to the main queue here.
  viewModel->uploadDone->bind([weak](const std::optional<Response>& response) {
    if (const auto self = weak.lock())
      self->handleOcrDone(response);
  });
  viewModel->postCaptureDone->bind([weak](const std::optional<Response>& response) {
    if (const auto self = weak.lock())
      self->handleCaptureDone(response);
  });
  // Upload answers come on the URL session's queue; the screen takes them on the main queue.
  viewModel->fileUploadDone->bind([weak](const std::optional<Response>& response) {
    DispatchQueue::main().async([weak, response] {
      if (const auto self = weak.lock())
        self->handleMediaUploadDone(response);
    });
  });
}

void ResultViewController::styleResultScreen() {
  const auto& appearance = currentAppearance();
  if (const auto close = resultClose.lock()) {
    close->layer().setCornerRadius(kCornerRadius);
    close->setBackgroundColor(screenAccentColor());
    close->setTintColor(appearance ? appearance->bTnTextColor : platform::gfx::Color::whiteColor());
  }
  dataStack->setAxis(platform::ui::layout::LayoutAxis::vertical);
  dataStack->setSpacing(kDataSpacing);
  if (const auto back = backArrow.lock()) {
    back->setUserInteractionEnabled(true);
    back->addGestureRecognizer(
        platform::ui::TapGestureRecognizer::make(shared_from_this(), "goBack"));
  }
}

std::optional<UploadFile> ResultViewController::encodeImage(
    const std::shared_ptr<const platform::gfx::Image>& image) {
  if (!image)
    return std::nullopt;
  auto jpeg = image->jpegData(kJpegQuality);
  if (!jpeg)
    return std::nullopt;
  // Named by pointer identity with the first image: for [front, back] the files are frontImgData
  // and backImgData, and any further image is also backImgData.
  return UploadFile{std::move(*jpeg), image == images.front() ? "frontImgData" : "backImgData"};
}

void ResultViewController::uploadImages() {
  viewModel->uploadImages(TextDictionary{{"expireInDays", "30"}},
                          imgs.value_or(std::vector<UploadFile>{}));
}

void ResultViewController::handleMediaUploadDone(const std::optional<Response>& response) {
  // Cleared before any check so every outcome removes the overlay; an absent response ends the
  // flow with no message.
  removeLoader();
  if (!response)
    return;
  if (!response->check) {
    showResponseMessage(*response);
    return;
  }
  const auto stored = storedLocations(response->object.value_or(json::Value()));
  if (!stored)
    return;
  for (const auto& [name, location] : *stored)
    imageLinks.insert_or_assign(name, location);
  // Document capture needs the licence fields applyLicence put in docu_cap_body before uploading;
  // a passport asks OCR for passport, and everything else, including an ID card without a licence
  // barcode, asks for id_card.
  if (type == CaptureType::id && barScanned)
    sendDocumentCapture();
  else
    callOcr(type == CaptureType::passport ? "passport" : "id_card");
}

void ResultViewController::callOcr(const std::string& documentType) {
  // Queued so the loader and, for non-ID types, the result layout are shown on the main queue.
  later(&ResultViewController::showResultLayout);
  docuType = documentType;
  // The file count is the size of imgs, so front, back and face give 3; without county the country
  // code is passed as absent.
  const auto body =
      ocrRequestBody(currentMerchantId(), docuType, imageLinks,
                     county ? county->countryCode : std::nullopt, imgs ? imgs->size() : 0);
  Service::request(kOcrPath, platform::net::HTTPMethod::post(), body, viewModel->mapOcrResult());
  // Read by addDataRows to choose the OCR rows.
  calledOcr = true;
}

void ResultViewController::sendDocumentCapture() {
  addStoredImages(docu_cap_body, imageLinks);
  Service::request(kDocumentCapturePath, platform::net::HTTPMethod::post(), docu_cap_body,
                   viewModel->mapCaptureResult());
}

void ResultViewController::handleOcrDone(const std::optional<Response>& response) {
  // An absent response only clears the loader and leaves resStatus unchanged.
  later(&ResultViewController::removeLoader);
  if (!response)
    return;
  if (!response->check) {
    resStatus = false;
    // A recapture answer returns through goBack; any other failure opens the status overlay, which
    // reads Failed because resStatus is false.
    const bool recapture = response->description == kRecaptureAnswer;
    DispatchQueue::main().async([weak = weakSelf(), recapture] {
      if (const auto self = weak.lock()) {
        if (recapture)
          self->presentErrorAlert(kRecaptureMessage, &ResultViewController::goBack);
        else
          self->presentErrorAlert(kUnsuccessfulMessage, &ResultViewController::showResultStatus);
      }
    });
    return;
  }
  auto data = documentData(*response);
  if (!data)
    return;
  // result takes the OCR data, so closing hands the host what was read; a success without data
  // leaves both result and resStatus untouched.
  OcrAnswer answer = readOcrAnswer(std::move(*data));
  result = answer.data;
  DispatchQueue::main().async([weak = weakSelf(), answer = std::move(answer)] {
    if (const auto self = weak.lock())
      self->showOcrResult(answer.data, answer.name, answer.country);
  });
  resStatus = true;
}

void ResultViewController::handleCaptureDone(const std::optional<Response>& response) {
  later(&ResultViewController::removeLoader);
  if (!response)
    return;
  if (!response->check) {
    resStatus = false;
    presentErrorAlert(kUnsuccessfulMessage, &ResultViewController::showResultStatus);
    return;
  }
  auto data = documentData(*response);
  if (!data)
    return;
  // readCaptureAnswer builds the host's result from the answer's data and the licence fields in
  // actualData.
  result = readCaptureAnswer(std::move(*data), actualData);
  DispatchQueue::main().async([weak = weakSelf(), data = *result] {
    if (const auto self = weak.lock())
      self->showCaptureCountry(data);
  });
  resStatus = true;
}

void ResultViewController::showOcrResult(const json::Dictionary& data, const std::string& name,
                                         const std::string& countryText) {
  addDataRows(data);
  nameText->setText(name);
  docTypetext->setText(platform::foundation::trimmingWhitespaceAndNewlines(countryText));
}

void ResultViewController::showCaptureCountry(const json::Dictionary& data) {
  const auto found = data.find("documentCountry");
  if (found == data.end())
    return;
  // The licence's document type text stays unless the answer has a non-empty documentCountry
  // string.
  if (const std::string* text = found->second.text(); text && !text->empty())
    docTypetext->setText(*text);
}

void ResultViewController::removeLoader() {
  ViewExtension::removeWithSubviews(*backView);
}

void ResultViewController::showResponseMessage(const Response& response) {
  ViewControllerExtension::showMessageAlert(*this, response.description);
}

void ResultViewController::presentErrorAlert(std::string message,
                                             void (ResultViewController::*then)()) {
  // The follow-up runs after the alert is dismissed, and only while the screen still exists.
  ViewControllerExtension::showMessageAlertThen(*this, std::move(message),
                                                [weak = weakSelf(), then](const auto&) {
                                                  if (const auto self = weak.lock())
                                                    ((*self).*then)();
                                                });
}

}  // namespace kandorell
