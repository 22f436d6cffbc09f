/*
 * Builds the service completions that CaptureViewModel hands out. On success, a completion parses
 * the body as JSON and publishes a successful Response. On failure, it prints the error and
 * publishes a failed Response. All three map functions share mapping and differ only in the target
 * holder, the printed prefix, the fallback text, and whether the whole body or its data list is
 * published.
 */
#include "core/CaptureViewModel.h"

#include "platform/foundation/Console.h"
#include "platform/net/HTTPClient.h"

namespace kandorell {

namespace json = platform::json;

std::shared_ptr<CaptureViewModel> CaptureViewModel::make() {
  // The constructor is private, so make_shared cannot reach it; weak_from_this then needs this
  // shared owner.
  return std::shared_ptr<CaptureViewModel>(new CaptureViewModel());
}

Service::Completion CaptureViewModel::mapping(
    const std::shared_ptr<Holder> CaptureViewModel::*holder, std::string failurePrefix,
    std::string fallback, Object object) {
  // The model is held weakly: an error is still printed after the model is gone, but nothing is
  // published.
  return [weak = weak_from_this(), holder, failurePrefix = std::move(failurePrefix),
          fallback = std::move(fallback), object](const ApiResult& result) {
    if (const auto* body = result.body()) {
      const json::Value parsed = json::parse(*body);
      const auto self = weak.lock();
      if (!self)
        return;
      std::optional<json::Value> published = parsed;
      if (object == Object::dataList) {
        const auto* list = parsed["data"].array();
        // A body whose data member is not an array still publishes a success, but with no object.
        published = list ? std::optional<json::Value>(json::Value(*list)) : std::nullopt;
      }
      ((*self).*holder)->setValue(Response{true, "", std::move(published)});
      return;
    }
    const RequestError& error = *result.error();
    platform::foundation::print(failurePrefix + error.description());
    const auto self = weak.lock();
    if (!self)
      return;
    // Only unknownError carries text; any other case publishes the fallback, such as "Error
    // uploading image".
    const bool hasText = error.kind() == RequestError::Case::unknownError;
    ((*self).*holder)->setValue(Response{false, hasText ? error.message() : fallback, {}});
  };
}

Service::Completion CaptureViewModel::mapOcrResult() {
  return mapping(&CaptureViewModel::uploadDone, "failure ", "Error in reading document",
                 Object::wholeBody);
}

Service::Completion CaptureViewModel::mapCaptureResult() {
  return mapping(&CaptureViewModel::postCaptureDone, "", "Error in reading document",
                 Object::wholeBody);
}

Service::Completion CaptureViewModel::mapUploadResult() {
  return mapping(&CaptureViewModel::fileUploadDone, "", "Error uploading image", Object::dataList);
}

void CaptureViewModel::uploadImages(const std::optional<TextDictionary>& parameters,
                                    const std::vector<UploadFile>& files) {
  Service::upload("v1/uploads/media", platform::net::HTTPMethod::post(), parameters, files,
                  mapUploadResult());
}

}  // namespace kandorell
