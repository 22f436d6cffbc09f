/*
 * Measures two rectangle detectors for recall, overlap and speed: the camera screen's request
 * through bench::screenRectangle, and the classic squares search through classic. onSampleFrames
 * cycles through cached synthetic frames of one size under the library's clock. It scores recall
 * only on the first pass through them. onFieldFrames runs a whole field set once, times each frame
 * by thread processor time and reports the portrait median as manual time. Both first call
 * bench::useOneCore, so the times are for one core.
 */
#include <algorithm>
#include <ctime>
#include <map>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include "bench/ClassicSquares.h"
#include "bench/FieldFrames.h"
#include "bench/SampleFrames.h"

namespace {

using platform::av::sample::Corners;

// Frames per size, made once and then reused by every run.
constexpr int kFrames = 60;

// Both statics are built on the first call, whatever the width. Any width but 1280 gets the 1920
// by 1080 set.
const std::vector<bench::SampleFrame>& framesOf(int width) {
  static std::vector<bench::SampleFrame> hd = bench::sampleFrames(1280, 720, kFrames);
  static std::vector<bench::SampleFrame> fullHd = bench::sampleFrames(1920, 1080, kFrames);
  return width == 1280 ? hd : fullHd;
}

// Wraps the buffer's memory as a four-channel 8-bit Mat with the buffer's row stride, without
// copying. The Mat is only valid while the frame lives.
std::optional<Corners> classic(const std::shared_ptr<platform::av::PixelBuffer>& frame) {
  const cv::Mat bgra(frame->height(), frame->width(), CV_8UC4, frame->baseAddress(),
                     frame->bytesPerRow());
  return bench::classicSquare(bgra);
}

using Detector = std::optional<Corners> (*)(const std::shared_ptr<platform::av::PixelBuffer>&);

// One instantiation per detector, each registered below under its own name.
template <Detector detector>
void onSampleFrames(benchmark::State& state) {
  bench::useOneCore();
  const auto& frames = framesOf(static_cast<int>(state.range(0)));
  int found = 0;
  int total = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& frame = frames[next++ % frames.size()];
    const auto corners = detector(frame.buffer);
    // next is counted before this test, so only the first frames.size() iterations are scored.
    // With 60 frames, iteration 61 has next = 61 and only adds to the timing.
    if (next <= frames.size()) {
      ++total;
      // A frame without truth adds to total but can never be found.
      if (corners && frame.truth && bench::intersectionOverUnion(*corners, *frame.truth) >= 0.9) {
        ++found;
      }
    }
  }
  state.counters["recall"] = total ? static_cast<double>(found) / total : 0;
  state.counters["frames"] = total;
  // kIsRate divides the iteration count by the elapsed time, which gives frames per second.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Takes the vector by value, so nth_element reorders a copy. For an even count it picks the upper
// middle: with four values, index 2.
double median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

// Processor time of the calling thread: on a shared machine the wall clock also counts the
// time other processes hold the core.
double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // Milliseconds: 1 s and 500,000 ns give 1000.5.
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The whole set in one pass: each frame is drawn outside the clock and detected three times,
// its time the median of the three (processor time). Times are medians over the frames of one
// orientation.
template <Detector detector>
void onFieldFrames(benchmark::State& state) {
  bench::useOneCore();
  const auto set = static_cast<bench::FieldSet>(state.range(0));
  for (auto _ : state) {
    int documents = 0, found = 0, empties = 0, falseFinds = 0;
    double jaccard = 0;
    std::vector<double> portrait, landscape;
    // One buffer for each orientation, as a camera's pool would hand out.
    std::map<std::pair<int, int>, std::shared_ptr<platform::av::PixelBuffer>> buffers;
    cv::Mat bgra;
    for (int i = 0; i < bench::kFieldFrames; ++i) {
      const auto truth = bench::fieldFrame(set, i, bgra);
      // operator[] inserts an empty pointer for a new size, so a buffer is made once per frame
      // size and reused.
      auto& buffer = buffers[{bgra.cols, bgra.rows}];
      if (!buffer)
        buffer = platform::av::PixelBuffer::make(bgra.cols, bgra.rows);
      // The target Mat has the same size and type as the image and lies over the buffer's memory,
      // so copyTo writes into the buffer and respects its stride.
      bgra.copyTo(
          cv::Mat(bgra.rows, bgra.cols, CV_8UC4, buffer->baseAddress(), buffer->bytesPerRow()));
      std::optional<Corners> corners;
      std::vector<double> times;
      for (int k = 0; k < 3; ++k) {
        const double start = threadMilliseconds();
        // The third run's result is the one that gets scored.
        corners = detector(buffer);
        times.push_back(threadMilliseconds() - start);
      }
      (bgra.rows > bgra.cols ? portrait : landscape).push_back(median(times));
      if (!truth) {
        ++empties;
        falseFinds += corners ? 1 : 0;
        continue;
      }
      ++documents;
      // A miss scores 0, which lowers the mean overlap.
      const double iou = corners ? bench::intersectionOverUnion(*corners, *truth) : 0;
      jaccard += iou;
      found += iou >= 0.9 ? 1 : 0;
    }
    // Manual time is in seconds: a 12 ms portrait median reports as 0.012.
    state.SetIterationTime(median(portrait) / 1000);
    state.counters["recall"] = static_cast<double>(found) / documents;
    state.counters["jaccard"] = jaccard / documents;
    state.counters["emptyFinds"] = static_cast<double>(falseFinds) / empties;
    state.counters["ms1080x1920"] = median(portrait);
    state.counters["ms1920x1080"] = median(landscape);
  }
}

}  // namespace

// The first argument is the width that selects the frame set. MinTime(2) keeps the loop running
// for at least two seconds.
BENCHMARK(onSampleFrames<bench::screenRectangle>)
    ->Name("Rectangles/line-based")
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(onSampleFrames<classic>)
    ->Name("Rectangles/classic-squares")
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
// Field sets: 0 is the tuning set, 1 the held-out set.
BENCHMARK(onFieldFrames<bench::screenRectangle>)
    ->Name("FieldRectangles/line-based")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// One iteration is one whole pass over the set, timed by SetIterationTime.
BENCHMARK(onFieldFrames<classic>)
    ->Name("FieldRectangles/classic-squares")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
