#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Observable.h"
#include "core/Response.h"
#include "core/Service.h"
#include "core/UploadFile.h"

namespace kandorell {

// Turns the result screen's service results into published Responses. The completions it hands
// out hold it weakly: an answer that arrives after it is gone changes nothing.
class CaptureViewModel : public std::enable_shared_from_this<CaptureViewModel> {
 public:
  using Holder = Observable<std::optional<Response>>;

  static std::shared_ptr<CaptureViewModel> make();

  // The OCR request's result.
  const std::shared_ptr<Holder> uploadDone = std::make_shared<Holder>(std::nullopt);
  // The document-capture request's result.
  const std::shared_ptr<Holder> postCaptureDone = std::make_shared<Holder>(std::nullopt);
  // The media upload's result; its object is the answer's `data` list.
  const std::shared_ptr<Holder> fileUploadDone = std::make_shared<Holder>(std::nullopt);

  Service::Completion mapOcrResult();
  Service::Completion mapCaptureResult();
  Service::Completion mapUploadResult();

  // Uploads the files to "v1/uploads/media" and publishes the answer into fileUploadDone.
  void uploadImages(const std::optional<TextDictionary>& parameters,
                    const std::vector<UploadFile>& files);

 private:
  CaptureViewModel() = default;

  enum class Object { wholeBody, dataList };
  Service::Completion mapping(const std::shared_ptr<Holder> CaptureViewModel::*holder,
                              std::string failurePrefix, std::string fallback, Object object);
};

}  // namespace kandorell
