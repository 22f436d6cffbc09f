#include <benchmark/benchmark.h>

#include "bench/ClassicSquares.h"
#include "bench/SampleFrames.h"
#include "platform/vision/DetectRectanglesRequest.h"
#include "platform/vision/ImageRequestHandler.h"

namespace {

using platform::av::sample::Corners;
using namespace platform::vision;

constexpr int kFrames = 60;

const std::vector<bench::SampleFrame>& framesOf(int width) {
  static std::vector<bench::SampleFrame> hd = bench::sampleFrames(1280, 720, kFrames);
  static std::vector<bench::SampleFrame> fullHd = bench::sampleFrames(1920, 1080, kFrames);
  return width == 1280 ? hd : fullHd;
}

// What the camera screen asks for on every frame.
std::optional<Corners> detect(const bench::SampleFrame& frame) {
  auto request = std::make_shared<DetectRectanglesRequest>();
  request->minimumAspectRatio = 0.0f;
  request->maximumAspectRatio = 1.6f;
  request->minimumSize = 0.3f;
  request->maximumObservations = 1;
  ImageRequestHandler(frame.buffer).perform({request});
  if (!request->results() || request->results()->empty())
    return std::nullopt;
  const auto* rect = request->results()->front()->as<RectangleObservation>();
  const double w = frame.buffer->width(), h = frame.buffer->height();
  auto pixel = [&](const platform::gfx::Point& p) {
    return cv::Point2f(static_cast<float>(p.x * w), static_cast<float>((1 - p.y) * h));
  };
  return Corners{pixel(rect->topLeft()), pixel(rect->topRight()), pixel(rect->bottomRight()),
                 pixel(rect->bottomLeft())};
}

std::optional<Corners> classic(const bench::SampleFrame& frame) {
  const cv::Mat bgra(frame.buffer->height(), frame.buffer->width(), CV_8UC4,
                     frame.buffer->baseAddress(), frame.buffer->bytesPerRow());
  return bench::classicSquare(bgra);
}

template <std::optional<Corners> (*Detector)(const bench::SampleFrame&)>
void run(benchmark::State& state) {
  bench::useOneCore();
  const auto& frames = framesOf(static_cast<int>(state.range(0)));
  int found = 0;
  int total = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& frame = frames[next++ % frames.size()];
    const auto corners = Detector(frame);
    if (next <= frames.size()) {
      ++total;
      if (corners && frame.truth && bench::intersectionOverUnion(*corners, *frame.truth) >= 0.9) {
        ++found;
      }
    }
  }
  state.counters["recall"] = total ? static_cast<double>(found) / total : 0;
  state.counters["frames"] = total;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(run<detect>)
    ->Name("Rectangles/line-based")
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(run<classic>)
    ->Name("Rectangles/classic-squares")
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
