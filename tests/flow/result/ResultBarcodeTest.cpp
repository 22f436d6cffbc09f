/*
 * Checks the licence-barcode branch of the result screen. When the back picture carries a licence
 * barcode, the screen skips OCR, uploads the images and sends a capture request built from the
 * decoded licence fields and the stored image links. Otherwise it sends the OCR request. Test
 * images are drawn with the barcode fixtures, and the requests reaching the stub are read back by
 * path and decoded as forms. The fixture sets UTC so the licence dates and the day-first result
 * dates stay stable.
 */
#include <gtest/gtest.h>

#include "platform/foundation/TimeZone.h"
#include "platform/ui/Label.h"
#include "tests/flow/result/ResultScreenFixture.h"
#include "tests/support/barcodes/BarcodeFixtures.h"

namespace kandorell::testing {
namespace {

using identity_stub::Behaviour;
using identity_stub::Reply;
using platform::json::Dictionary;
using platform::scanning::BarcodeFormat;

// Paths used to filter the requests the stub received.
constexpr const char* kUpload = "v1/uploads/media";
constexpr const char* kOcr = "v1/sdk/identity/document-capture/ocr";
constexpr const char* kCapture = "v1/sdk/identity/document-capture";

// The expectations below rely on the names, dates and number decoded from these sample elements.
std::string licenceText() {
  return kd_test::aamvaText(8, "DL", kd_test::sampleLicenceElements(8));
}
Image imageOf(const kd_test::Canvas& canvas) {
  return platform::gfx::Image::make(canvas.bitmap());
}
Image licenceBack() {
  return imageOf(kd_test::cardBack(licenceText()));
}

class ResultBarcode : public ResultScreen {
 protected:
  ResultBarcode() { platform::foundation::TimeZone::setCurrent("UTC"); }
};

// The capture form uses drivers_license, the licence's names and dates, and the stored links under
// the capture image keys. The name label shows first, middle and last names, and the country label
// takes documentCountry from the service answer. In the result, the licence's Gender replaces the
// answer's Other, documentType x stays raw and dateOfBirth is day-first.
TEST_F(ResultBarcode, ALicenceIsShownAtOnceAndSentWithTheStoredImages) {
  services.stub().enqueue(Behaviour::success);
  services.stub().enqueue(Reply{
      200, R"({"statusCode":200,"data":{"documentCountry":"United States","documentType":"x",)"
           R"("dateOfBirth":"1990-01-15T10:00:00.000Z","Gender":"Other"}})"});
  ASSERT_TRUE(open(CaptureType::id, {cardFront(), licenceBack()}));
  EXPECT_TRUE(screen->barScanned);
  EXPECT_FALSE(screen->calledOcr);
  EXPECT_TRUE(requestsTo(kOcr).empty());
  const auto captures = requestsTo(kCapture);
  ASSERT_EQ(captures.size(), 1u);
  const Form form = decodeForm(captures[0].body);
  EXPECT_EQ(form, (Form{{"publicMerchantID", "merchant-7"},
                        {"documentType", "drivers_license"},
                        {"firstName", "JOHN"},
                        {"lastName", "DOE"},
                        {"middleName", "QUINCY"},
                        {"fullName", "DOE"},
                        {"dateOfBirth", "1990-01-15"},
                        {"dateOfExpiry", "2030-01-15"},
                        {"dateOfIssue", "2020-01-15"},
                        {"documentNumber", "D123-456 789"},
                        {"gender", "Male"},
                        {"address", "123 MAIN STREET"},
                        {"components", "id_capture"},
                        {"fullDocumentFrontImage", stored("frontImgData")},
                        {"fullDocumentBackImage", stored("backImgData")},
                        {"faceImage", stored("faceImage")}}));
  EXPECT_EQ(screen->nameText->text(), "JOHN QUINCY DOE");
  EXPECT_EQ(screen->docTypetext->text(), "United States") << "the service's country wins";
  const auto rows = rowTexts(*screen);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "Gender") << "no name rows: the licence list has only the full name";
  EXPECT_EQ(rows[1], "Male");
  // The document number is shown with its space and hyphen removed.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "D123456789"), rows.end());
  ASSERT_TRUE(screen->result);
  const Dictionary& result = *screen->result;
  EXPECT_EQ(result.at("dateOfBirth"), "15-01-1990");
  EXPECT_EQ(result.at("documentType"), "x");
  EXPECT_EQ(result.at("Gender"), "Male");
  EXPECT_EQ(result.at("First Name"), "JOHN");
  EXPECT_EQ(result.at("Last Name"), "DOE");
  EXPECT_EQ(result.at("License Number"), "D123456789");
  EXPECT_TRUE(screen->resStatus);
  snapshot("result-licence");
}

// The upload answer stores only front and face, so the capture form leaves out the back image. The
// 400 capture answer then gives the generic alert and, after Okay, the failure overlay with an
// empty result.
TEST_F(ResultBarcode, ImagesTheUploadDidNotStoreAreLeftOutOfTheRequest) {
  services.stub().enqueue(
      Reply{201, R"({"statusCode":201,"data":[{"originalname":"frontImgData","location":"f"},)"
                 R"({"originalname":"faceImage","location":"x"}]})"});
  services.stub().enqueue(Reply{400, R"({"message":"Licence expired"})"});
  ASSERT_TRUE(open(CaptureType::id, {plainPicture(), licenceBack()}));
  const auto captures = requestsTo(kCapture);
  ASSERT_EQ(captures.size(), 1u);
  const Form form = decodeForm(captures[0].body);
  EXPECT_EQ(form.at("fullDocumentFrontImage"), "f");
  EXPECT_EQ(form.at("faceImage"), "x");
  EXPECT_EQ(form.count("fullDocumentBackImage"), 0u);
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), "Your ID capture was unsuccessful, please try again later");
  ASSERT_TRUE(shell.tap("Okay"));
  quiesce();
  EXPECT_EQ(screen->resultView.lock()->alpha(), 1);
  EXPECT_EQ(screen->resultStatus.lock()->text(), "Failed");
  EXPECT_EQ(screen->result, Dictionary{});
}

// A QR code holding a web address is not read as a licence, and neither is a back with no barcode.
// Each sends exactly one OCR request typed id_card.
TEST_F(ResultBarcode, AWebAddressOrNoBarcodeTakesTheOcrPath) {
  kd_test::Canvas qr(600, 400);
  qr.drawBarcode(BarcodeFormat::qrCode, "https://example.org/card", 200, 100, 200, 200);
  for (const auto& back : {imageOf(qr), plainPicture()}) {
    // The stub keeps requests across rounds, so counting first lets each round check only its own
    // OCR request.
    const auto before = requestsTo(kOcr).size();
    ASSERT_TRUE(open(CaptureType::id, {plainPicture(), back}));
    EXPECT_FALSE(screen->barScanned);
    EXPECT_EQ(screen->docuType, "id_card");
    ASSERT_EQ(requestsTo(kOcr).size(), before + 1);
    EXPECT_EQ(decodeForm(requestsTo(kOcr).back().body).at("documentType"), "id_card");
    host->dismiss(false);
    quiesce();
  }
}

// Each of the two licence barcodes gets its own upload, capture request and set of rows, so Gender
// appears twice. The loading overlay must still be gone after both requests.
TEST_F(ResultBarcode, TwoLicencesUploadTwiceAndLeaveNoOverlay) {
  kd_test::Canvas back(1000, 1300);
  back.drawBarcode(BarcodeFormat::pdf417, licenceText(), 60, 60, 880, 300);
  back.drawBarcode(BarcodeFormat::pdf417, licenceText(), 60, 800, 880, 300);
  ASSERT_TRUE(open(CaptureType::id, {plainPicture(), imageOf(back)}));
  EXPECT_EQ(requestsTo(kUpload).size(), 2u);
  EXPECT_EQ(requestsTo(kCapture).size(), 2u);
  const auto rows = rowTexts(*screen);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Gender"), 2);
  EXPECT_EQ(overlays(*screen), 0);
}

}  // namespace
}  // namespace kandorell::testing
