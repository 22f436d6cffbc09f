/*
 * Times two vision requests, text recognition and face capture quality, on the same straightened
 * card-front image, building a fresh request and handler on every iteration and reporting how many
 * observations the last run returned.
 */
#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include "bench/SampleFrames.h"
#include "platform/av/sample/SampleDocument.h"
#include "platform/vision/DetectFaceCaptureQualityRequest.h"
#include "platform/vision/ImageRequestHandler.h"
#include "platform/vision/RecognizeTextRequest.h"

namespace {

using namespace platform::vision;

// The straightened crop of a card front, as the camera screen hands it over.
std::shared_ptr<platform::av::PixelBuffer> cardFront() {
  const cv::Mat& card =
      platform::av::sample::documentImage(platform::av::sample::DocumentKind::idFront);
  auto buffer = platform::av::PixelBuffer::make(card.cols, card.rows);
  // The Mat wraps the buffer's own memory with its row stride, so cvtColor, given a destination of
  // matching size and type, writes the BGRA pixels straight into the buffer.
  cv::Mat bgra(card.rows, card.cols, CV_8UC4, buffer->baseAddress(), buffer->bytesPerRow());
  cv::cvtColor(card, bgra, cv::COLOR_BGR2BGRA);
  return buffer;
}

template <typename RequestType>
void analyse(benchmark::State& state) {
  bench::useOneCore();
  const auto card = cardFront();
  std::size_t observations = 0;
  for (auto _ : state) {
    auto request = std::make_shared<RequestType>();
    ImageRequestHandler(card).perform({request});
    // Zero when the request has no results.
    observations = request->results() ? request->results()->size() : 0;
  }
  state.counters["observations"] = static_cast<double>(observations);
}

}  // namespace

BENCHMARK(analyse<RecognizeTextRequest>)
    ->Name("CardFront/text-accurate")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(analyse<DetectFaceCaptureQualityRequest>)
    ->Name("CardFront/faces")
    ->Unit(benchmark::kMillisecond);
