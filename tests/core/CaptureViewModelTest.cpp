#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/CaptureViewModel.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Console.h"
#include "tests/core/ServiceTestSupport.h"

using namespace kandorell;
using platform::foundation::ConsoleCapture;
namespace json = platform::json;

namespace {

// Wraps a string as the body bytes of a successful result.
ApiResult success(const std::string& body) {
  return ApiResult::success(platform::net::Data(body.begin(), body.end()));
}

using MapFn = Service::Completion (CaptureViewModel::*)();
using HolderField = const std::shared_ptr<CaptureViewModel::Holder> CaptureViewModel::*;

// What a listener saw, and on which threads; any thread.
struct Seen {
  std::mutex mutex;
  std::vector<std::optional<Response>> values;
  std::vector<std::thread::id> threads;

  // Pushes from any thread under the lock. The listener keeps `this`, so a Seen must outlive
  // whatever it is bound to.
  CaptureViewModel::Holder::Listener listener() {
    return [this](const std::optional<Response>& value) {
      std::lock_guard lock(mutex);
      values.push_back(value);
      threads.push_back(std::this_thread::get_id());
    };
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return values.size();
  }
};

}  // namespace

// Each holder starts with no value, and binding calls the listener once, at once, with that
// absence.
TEST(CaptureViewModel, HoldersStartAbsentAndBindingDeliversThatAtOnce) {
  auto model = CaptureViewModel::make();
  for (HolderField field : {&CaptureViewModel::uploadDone, &CaptureViewModel::postCaptureDone,
                            &CaptureViewModel::fileUploadDone}) {
    Seen seen;
    ((*model).*field)->bind(seen.listener());
    ASSERT_EQ(seen.count(), 1u);
    EXPECT_FALSE(seen.values[0]);
  }
}

TEST(CaptureViewModel, SuccessesPublishTheBodyOrTheUploadsDataList) {
  auto model = CaptureViewModel::make();
  // The OCR completion publishes the whole parsed body as the object, with check true and an empty
  // description.
  model->mapOcrResult()(success(R"({"data":{"firstName":"JANE"}})"));
  const auto ocr = model->uploadDone->value();
  ASSERT_TRUE(ocr && ocr->object);
  EXPECT_TRUE(ocr->check);
  EXPECT_EQ(ocr->description, "");
  EXPECT_EQ((*ocr->object)["data"]["firstName"].stringValue(), "JANE");

  // A body that is not JSON still counts as success: the object is present but holds null.
  model->mapCaptureResult()(success("not json"));
  const auto capture = model->postCaptureDone->value();
  ASSERT_TRUE(capture && capture->object);
  EXPECT_TRUE(capture->check);
  EXPECT_TRUE(capture->object->isNull());

  // For uploads the published object is the body's data array, not the whole body.
  model->mapUploadResult()(success(
      R"({"statusCode":201,"data":[{"originalname":"frontImgData","location":"https://s/1"},)"
      R"({"originalname":"backImgData","location":"https://s/2"}]})"));
  const auto uploaded = model->fileUploadDone->value();
  ASSERT_TRUE(uploaded && uploaded->object);
  ASSERT_TRUE(uploaded->object->array());
  ASSERT_EQ(uploaded->object->array()->size(), 2u);
  EXPECT_EQ((*uploaded->object)[1]["location"].stringValue(), "https://s/2");

  // When data is not an array, the upload still succeeds but publishes no object.
  model->mapUploadResult()(success(R"({"statusCode":201,"data":{"not":"a list"}})"));
  const auto withoutList = model->fileUploadDone->value();
  ASSERT_TRUE(withoutList);
  EXPECT_TRUE(withoutList->check);
  EXPECT_FALSE(withoutList->object);
}

TEST(CaptureViewModel, FailuresPublishTheTextAndPrintTheError) {
  // Each case names the map function, the holder it feeds, the error, the one console line
  // expected and the published description. Only the OCR completion prefixes its line with
  // "failure". A notFound error carries no text, so a fixed description is published.
  const struct {
    MapFn map;
    HolderField holder;
    RequestError error;
    std::string line;
    std::string description;
  } cases[] = {
      {&CaptureViewModel::mapOcrResult, &CaptureViewModel::uploadDone,
       RequestError::unknownError("Error reading document"),
       R"(failure unknownError("Error reading document"))", "Error reading document"},
      {&CaptureViewModel::mapOcrResult, &CaptureViewModel::uploadDone, RequestError::notFound(),
       "failure notFound", "Error in reading document"},
      {&CaptureViewModel::mapCaptureResult, &CaptureViewModel::postCaptureDone,
       RequestError::unknownError("x"), R"(unknownError("x"))", "x"},
      {&CaptureViewModel::mapCaptureResult, &CaptureViewModel::postCaptureDone,
       RequestError::notFound(), "notFound", "Error in reading document"},
      {&CaptureViewModel::mapUploadResult, &CaptureViewModel::fileUploadDone,
       RequestError::unknownError("Error uploading image"),
       R"(unknownError("Error uploading image"))", "Error uploading image"},
      {&CaptureViewModel::mapUploadResult, &CaptureViewModel::fileUploadDone,
       RequestError::notFound(), "notFound", "Error uploading image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto model = CaptureViewModel::make();
    ConsoleCapture console;
    ((*model).*c.map)()(ApiResult::failure(c.error));
    EXPECT_EQ(console.lines(), std::vector<std::string>{c.line});
    const auto published = ((*model).*c.holder)->value();
    ASSERT_TRUE(published);
    EXPECT_FALSE(published->check);
    EXPECT_EQ(published->description, c.description);
    EXPECT_FALSE(published->object);
  }
}

TEST(CaptureViewModel, AnswersAfterTheModelIsReleasedChangeNoHolder) {
  auto model = CaptureViewModel::make();
  // The holder and two completions are kept while the model is dropped. If the completions held
  // the model strongly, weak would not expire.
  const auto holder = model->uploadDone;
  Seen seen;
  holder->bind(seen.listener());
  const auto ocr = model->mapOcrResult();
  const auto upload = model->mapUploadResult();
  const std::weak_ptr<CaptureViewModel> weak = model;
  model.reset();
  ASSERT_TRUE(weak.expired()) << "the completions hold the view model weakly";

  ConsoleCapture console;
  ocr(success("{}"));
  ocr(ApiResult::failure(RequestError::unknownError("late")));
  upload(ApiResult::failure(RequestError::notFound()));
  // Only the delivery from bind is seen, so late results change nothing. Failures are still
  // printed, and the OCR one keeps its prefix.
  EXPECT_EQ(seen.count(), 1u);
  EXPECT_FALSE(holder->value());
  EXPECT_EQ(console.lines(),
            (std::vector<std::string>{R"(failure unknownError("late"))", "notFound"}));
}

TEST(CaptureViewModel, UploadImagesPublishesTheStoredLocationsOnTheSessionsQueue) {
  kd_test::ServicesOnStandIn services;
  auto model = CaptureViewModel::make();
  Seen seen;
  model->fileUploadDone->bind(seen.listener());
  const std::string front = "FRONT-JPEG";
  model->uploadImages(TextDictionary{{"expireInDays", "30"}},
                      {UploadFile{platform::net::Data(front.begin(), front.end()), "frontImgData"},
                       UploadFile{platform::net::Data{1, 2, 3}, "faceImage"}});
  auto& loop = platform::dispatch::RunLoop::main();
  // Two deliveries are expected: the absent value on bind, then the upload result.
  ASSERT_TRUE(loop.runUntil([&] { return seen.count() == 2; }, std::chrono::seconds(30)));
  // The loop keeps running afterwards, so a third, unwanted delivery would be counted.
  loop.runFor(std::chrono::seconds(120));
  ASSERT_EQ(seen.count(), 2u);
  // The result arrives on a thread other than the test's own.
  EXPECT_NE(seen.threads[1], std::this_thread::get_id());

  const auto& published = seen.values[1];
  ASSERT_TRUE(published && published->check && published->object);
  const auto* list = published->object->array();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0]["originalname"].stringValue(), "frontImgData");
  EXPECT_EQ((*list)[1]["originalname"].stringValue(), "faceImage");
  EXPECT_EQ((*list)[1]["location"].stringValue(),
            services.stub().baseAddress() + "stored/faceImage");
  EXPECT_EQ(services.stub().received().at(0).path, "/v1/uploads/media");
}
