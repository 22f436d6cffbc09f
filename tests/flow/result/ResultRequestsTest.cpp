/*
 * Drives the result screen through the fixture's `open` and checks what it sent to the identity
 * service: the media upload with the captured images, the OCR form, and the capture endpoint. Each
 * test reads the received requests by path, decodes the OCR body with `decodeForm`, and compares
 * its fields with the addresses `stored` builds for uploaded file names. Failure cases queue a
 * reply before opening the screen, so that reply answers the first request, the upload. Looping
 * tests dismiss the host and quiesce between rounds, while received requests pile up across
 * rounds.
 */
#include <gtest/gtest.h>

#include "platform/foundation/TimeZone.h"
#include "platform/ui/ImageView.h"
#include "tests/flow/result/ResultScreenFixture.h"

namespace kandorell::testing {
namespace {

using identity_stub::Behaviour;
using identity_stub::Reply;
using platform::json::Dictionary;

// Paths without a leading slash; `requestsTo` adds one before matching each received request's
// path.
constexpr const char* kUpload = "v1/uploads/media";
constexpr const char* kOcr = "v1/sdk/identity/document-capture/ocr";
constexpr const char* kCapture = "v1/sdk/identity/document-capture";

// Collects an upload's part file names in order, and records a failure for any part whose field
// name is not "files".
std::vector<std::string> fileNames(const identity_stub::ReceivedRequest& upload) {
  std::vector<std::string> names;
  for (const auto& part : upload.parts) {
    EXPECT_EQ(part.name, "files");
    names.push_back(part.fileName);
  }
  return names;
}

// The height of the document image the screen shows, 0 without one.
double documentImageHeight(const ResultViewController& screen) {
  // Returns the first image view among the result stack's arranged subviews; its frame is current
  // only after the window has laid out, which is why the tests call layoutIfNeeded first.
  for (const auto& view : screen.resultStack.lock()->arrangedSubviews()) {
    if (std::dynamic_pointer_cast<platform::ui::ImageView>(view))
      return view->frame().height();
  }
  return 0;
}

class ResultRequests : public ResultScreen {
 protected:
  // Set in the constructor so the time zone is UTC before any screen is opened.
  ResultRequests() { platform::foundation::TimeZone::setCurrent("UTC"); }
};

TEST_F(ResultRequests, APassportSendsItsFrontAndFaceThenTheOcrRequestWithoutABack) {
  const auto result = open(CaptureType::passport, {cardFront()});
  ASSERT_TRUE(result && result->face_Image);
  const auto uploads = requestsTo(kUpload);
  ASSERT_EQ(uploads.size(), 1u);
  // Front first, then the face taken from it; a passport sends no back part.
  EXPECT_EQ(fileNames(uploads[0]), (std::vector<std::string>{"frontImgData", "faceImage"}));
  EXPECT_EQ(uploads[0].parts[0].content.substr(0, 2), "\xFF\xD8") << "JPEG";
  const auto ocr = requestsTo(kOcr);
  ASSERT_EQ(ocr.size(), 1u);
  // Exactly these four fields: the merchant id the fixture sets, the type, the front's stored
  // address and the default country's code; the face is uploaded but not sent to OCR.
  EXPECT_EQ(decodeForm(ocr[0].body), (Form{{"publicMerchantID", "merchant-7"},
                                           {"documentType", "passport"},
                                           {"frontImgData", stored("frontImgData")},
                                           {"countryCode", "KE"}}));
  EXPECT_TRUE(result->calledOcr);
  EXPECT_EQ(result->docuType, "passport");
  EXPECT_EQ(result->imageLinks.size(), 2u);
  shell.window()->layoutIfNeeded();
  // A passport shows its image 400 high, against 250 in the ID card cases below.
  EXPECT_DOUBLE_EQ(documentImageHeight(*result), 400);
  // The passport flow ends with OCR: nothing goes to the capture endpoint.
  EXPECT_TRUE(requestsTo(kCapture).empty());
}

TEST_F(ResultRequests, AnIdCardWithoutABarcodeSendsItsBackAndKeepsTheScanLayout) {
  // A plain picture as the back has no barcode, so `barScanned` stays false.
  const auto result = open(CaptureType::id, {cardFront(), plainPicture()});
  ASSERT_TRUE(result);
  const auto uploads = requestsTo(kUpload);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(fileNames(uploads[0]),
            (std::vector<std::string>{"frontImgData", "backImgData", "faceImage"}));
  const auto ocr = requestsTo(kOcr);
  ASSERT_EQ(ocr.size(), 1u);
  const Form form = decodeForm(ocr[0].body);
  EXPECT_EQ(form.at("documentType"), "id_card");
  EXPECT_EQ(form.at("backImgData"), stored("backImgData"));
  EXPECT_FALSE(result->barScanned);
  // Header, rows, image and button once: the OCR layout added nothing more.
  EXPECT_EQ(result->resultStack.lock()->arrangedSubviews().size(), 4u);
  shell.window()->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(documentImageHeight(*result), 250);
}

TEST_F(ResultRequests, AnyOtherDocumentIsAnIdCardAndAnAbsentCountrySendsAnEmptyCode) {
  // Once with no country and once with a country whose code is empty; both must send an empty
  // countryCode.
  for (const auto& county : {std::optional<Country>(), std::optional(Country("Narnia", {}))}) {
    const auto result = open(CaptureType::anyid, {plainPicture()}, county);
    ASSERT_TRUE(result);
    const auto ocr = requestsTo(kOcr);
    ASSERT_FALSE(ocr.empty());
    // Requests pile up across rounds, so each round reads the newest OCR request.
    const Form form = decodeForm(ocr.back().body);
    EXPECT_EQ(form.at("documentType"), "id_card");
    EXPECT_EQ(form.at("countryCode"), "");
    EXPECT_EQ(form.count("backImgData"), 0u);
    EXPECT_EQ(fileNames(requestsTo(kUpload).back()), std::vector<std::string>{"frontImgData"});
    shell.window()->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(documentImageHeight(*result), 250);
    // Closes this round's screen and drains pending work so the next open starts from a bare host.
    host->dismiss(false);
    quiesce();
  }
}

TEST_F(ResultRequests, AFailedUploadShowsItsTextAndSendsNothingMore) {
  // The queued 400 answers the upload; its message becomes the alert text.
  services.stub().enqueue(Reply{400, R"({"statusCode":400,"message":"Quota exceeded"})"});
  const auto result = open(CaptureType::passport, {plainPicture()});
  ASSERT_TRUE(result);
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->title(), "Message");
  EXPECT_EQ(alert()->message(), "Quota exceeded");
  // Only the failed upload reached the service: OCR was never asked for.
  EXPECT_EQ(requests().size(), 1u);
  EXPECT_FALSE(result->resStatus);
  EXPECT_EQ(result->result, Dictionary{});
}

TEST_F(ResultRequests, UploadAnswersThatAreNotListsOfStoredFilesLeadNowhere) {
  // Each upload answer with whether OCR should still follow: no data, an object, or a list of
  // numbers stop the flow, while an empty list or a list of objects with wrongly typed fields goes
  // on.
  const struct {
    const char* body;
    bool ocr;
  } cases[] = {
      {R"({"statusCode":201})", false},
      {R"({"statusCode":201,"data":{"a":1}})", false},
      {R"({"statusCode":201,"data":[1,2]})", false},
      {R"({"statusCode":201,"data":[]})", true},
      {R"({"statusCode":201,"data":[{"originalname":7,"location":null}]})", true},
  };
  for (const auto& c : cases) {
    services.stub().enqueue(Reply{201, c.body});
    // The count before this round, since the service keeps every earlier round's requests.
    const auto before = requestsTo(kOcr).size();
    const auto result = open(CaptureType::passport, {plainPicture()});
    ASSERT_TRUE(result);
    const auto ocr = requestsTo(kOcr);
    // A list, even one that stored nothing, leads to the OCR request with an empty front.
    ASSERT_EQ(ocr.size() - before, c.ocr ? 1u : 0u) << c.body;
    if (c.ocr) {
      // No stored file matched the front, so its field is sent empty.
      EXPECT_EQ(decodeForm(ocr.back().body).at("frontImgData"), "");
    }
    // None of these answers shows an alert, whether or not OCR follows.
    EXPECT_FALSE(alert()) << c.body;
    host->dismiss(false);
    quiesce();
  }
}

}  // namespace
}  // namespace kandorell::testing
