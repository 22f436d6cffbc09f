// The barcode on the back of an ID card: a driving licence's fields are shown at once and sent
// with the document-capture request; anything else leads to the OCR request.
#include "core/ModuleFonts.h"
#include "flow/result/LicenceReading.h"
#include "flow/result/ResultViewController.h"
#include "platform/foundation/Console.h"
#include "platform/scanning/BarcodeScanner.h"

namespace kandorell {

namespace scanning = platform::scanning;
using platform::foundation::print;

// Looks for QR, PDF417 and Aztec codes; the layout is built at once while the scan runs, and the
// answer reaches handleBarcodes only if the screen still exists.
void ResultViewController::scanBarcode(const std::shared_ptr<const platform::gfx::Image>& image) {
  const scanning::BarcodeScannerOptions options{{scanning::BarcodeFormat::qrCode,
                                                 scanning::BarcodeFormat::pdf417,
                                                 scanning::BarcodeFormat::aztec}};
  scanning::InputImage input(image);
  if (image)
    input.setOrientation(image->imageOrientation());
  scanning::BarcodeScanner(options).process(input, [weak = weakSelf()](auto barcodes, auto error) {
    if (const auto self = weak.lock())
      self->handleBarcodes(barcodes, error);
  });
  addResultLayout();
}

void ResultViewController::handleBarcodes(
    const std::optional<std::vector<scanning::Barcode>>& barcodes,
    const std::optional<platform::foundation::Error>& error) {
  print("barcodes " + (barcodes ? scanning::description(*barcodes) : std::string("nil")));
  // An error, no result or an empty list falls back to the OCR path: barScanned stays false, so
  // the upload answer calls callOcr with id_card.
  if (error || !barcodes || barcodes->empty()) {
    print(error ? error->description() : std::string("no barcode"));
    docuType = "id_card";
    showLoader();
    uploadImages();
    return;
  }
  // Each barcode acts on its own: a licence applies its fields, any other barcode with a display
  // value uploads for OCR, and one without a display value does nothing.
  for (const auto& barcode : *barcodes) {
    print("corners " + barcode.cornerPointsDescription());
    print("display value " + barcode.displayValue.value_or("nil"));
    print("raw value " + barcode.rawValue.value_or("nil"));
    print("value type " + scanning::toString(barcode.valueType));
    if (barcode.valueType != scanning::BarcodeValueType::driversLicense &&
        barcode.valueType != scanning::BarcodeValueType::url) {
      print(scanning::toString(barcode.valueType));
    }
    if (barcode.valueType == scanning::BarcodeValueType::driversLicense) {
      // An absent licence is read as an empty DriverLicense, together with the screen's current
      // dates, gender and document type text.
      applyLicence(
          readLicence(barcode.driverLicense.value_or(scanning::DriverLicense{}),
                      {dobText, expiry, issue, genderText, docTypetext->text().value_or("")}));
    } else if (barcode.displayValue) {
      docuType = "id_card";
      showLoader();
      uploadImages();
    }
    print("raw value " + barcode.rawValue.value_or("nil") + " format " +
          scanning::toString(barcode.format));
  }
}

void ResultViewController::applyLicence(const LicenceReading& reading) {
  // Fields the reading lacks keep their earlier values, since only present optionals overwrite the
  // strings below.
  for (const auto& [key, text] : reading.displayFields)
    actualData[key] = text;
  nameText->setText(reading.name);
  docTypetext->setText(reading.docTypeText);
  if (reading.dobText)
    dobText = *reading.dobText;
  if (reading.expiry)
    expiry = *reading.expiry;
  if (reading.issue)
    issue = *reading.issue;
  if (reading.genderText)
    genderText = *reading.genderText;
  if (const auto label = firstNameLabel.lock()) {
    label->setNumberOfLines(0);
    label->setFont(regularFont());
  }
  addDataRows(actualData);
  showLoader();
  // docu_cap_body and barScanned must be set before uploadImages, because handleMediaUploadDone
  // reads them to choose the document-capture request.
  docu_cap_body = reading.documentCaptureBody;
  barScanned = true;
  uploadImages();
}

}  // namespace kandorell
