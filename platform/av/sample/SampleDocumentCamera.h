#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/av/CaptureDevice.h"
#include "platform/av/ProgrammaticSource.h"
#include "platform/av/sample/SampleScene.h"

namespace platform::av::sample {

// A camera that films a sample document lying on a photographed surface. What it shows can change
// while it runs (no document, the card's front or back, a passport), and it reports the true
// corners of every frame it drew. Portrait sizes (1080 × 1920) pass a portrait connection
// unturned.
class SampleDocumentCamera : public std::enable_shared_from_this<SampleDocumentCamera> {
 public:
  static std::shared_ptr<SampleDocumentCamera> make(int width, int height, std::uint64_t scene = 1);

  void show(DocumentKind kind) { kind_.store(kind); }
  DocumentKind showing() const { return kind_.load(); }

  // Draws frame `index` (BGRA) and answers its corners.
  std::optional<Corners> render(cv::Mat& bgra, std::int64_t index);
  // Corners of the most recently drawn frame, absent when it showed no document.
  std::optional<Corners> lastCorners() const;

  // A back wide-angle device that films this camera's scene; `frameInterval` paces it.
  std::shared_ptr<CaptureDevice> makeDevice(
      dispatch::Duration frameInterval = dispatch::Duration(1.0 / 30));

 private:
  SampleDocumentCamera(int width, int height, std::uint64_t scene) : scene_(width, height, scene) {}

  SampleScene scene_;
  std::atomic<DocumentKind> kind_{DocumentKind::idFront};
  mutable std::mutex mutex_;
  std::optional<Corners> last_;
};

}  // namespace platform::av::sample
