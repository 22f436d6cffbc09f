// Lists how the rectangle request does on each frame of a field set and draws the frames it
// misses: the truth in green, the find in red. For looking at misses, not for figures (the
// benchmark gives those, on one core).
//
//   field-rectangle-misses tuning|hold-out [first] [count] [folder]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/FieldFrames.h"
#include "bench/SampleFrames.h"

namespace {

using platform::av::sample::Corners;

// Copies the frame into a pixel buffer through a Mat built with the buffer's row stride, so the
// copy follows the buffer's own row layout, then runs the screen's rectangle search on it.
std::optional<Corners> detect(const cv::Mat& bgra) {
  auto buffer = platform::av::PixelBuffer::make(bgra.cols, bgra.rows);
  bgra.copyTo(cv::Mat(bgra.rows, bgra.cols, CV_8UC4, buffer->baseAddress(), buffer->bytesPerRow()));
  return bench::screenRectangle(buffer);
}

// Draws the corners as a closed outline, truncating them to whole pixels.
void draw(cv::Mat& image, const Corners& corners, const cv::Scalar& colour) {
  std::vector<cv::Point> points;
  for (const auto& c : corners)
    points.emplace_back(static_cast<int>(c.x), static_cast<int>(c.y));
  cv::polylines(image, points, true, colour, 3);
}

// Per-frame result; iou stays 0 unless both a truth and a find exist.
struct Outcome {
  bool document = false;
  bool found = false;
  double iou = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s tuning|hold-out [first] [count] [folder]\n", argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  // Any name other than "tuning" selects the hold-out set.
  const auto set = name == "tuning" ? bench::FieldSet::tuning : bench::FieldSet::holdOut;
  // atoi gives 0 for text that is not a number.
  const int first = argc > 2 ? std::atoi(argv[2]) : 0;
  const int count = argc > 3 ? std::atoi(argv[3]) : bench::kFieldFrames;
  const std::string folder = argc > 4 ? argv[4] : "";
  if (!folder.empty())
    std::filesystem::create_directories(folder);

  // One slot per frame, so each worker writes only its own elements and the tally after the joins
  // needs no lock.
  std::vector<Outcome> outcomes(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  // hardware_concurrency may report 0, hence at least one worker.
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
    workers.emplace_back([&] {
      cv::Mat bgra;
      // The atomic counter hands each frame to exactly one worker; bgra is reused across that
      // worker's frames.
      for (int i = next++; i < count; i = next++) {
        const int index = first + i;
        const auto truth = bench::fieldFrame(set, index, bgra);
        const auto corners = detect(bgra);
        Outcome& outcome = outcomes[static_cast<std::size_t>(i)];
        outcome.document = truth.has_value();
        outcome.found = corners.has_value();
        outcome.iou = truth && corners ? bench::intersectionOverUnion(*corners, *truth) : 0;
        // A miss is a document frame with IoU under 0.9, nothing found included, or an empty frame
        // with any find.
        const bool miss = truth ? outcome.iou < 0.9 : corners.has_value();
        if (!miss || folder.empty())
          continue;
        cv::Mat picture;
        cv::cvtColor(bgra, picture, cv::COLOR_BGRA2BGR);
        if (truth)
          draw(picture, *truth, cv::Scalar(0, 255, 0));
        if (corners)
          draw(picture, *corners, cv::Scalar(0, 0, 255));
        // Every frame in a square tile, so that sheets of them can be looked at together.
        const double scale = 480.0 / std::max(picture.cols, picture.rows);
        // A 1920 × 1080 frame scales by 0.25 to 480 × 270 and sits at the tile's top, with the
        // rest left black.
        cv::resize(picture, picture, cv::Size(), scale, scale, cv::INTER_AREA);
        cv::Mat tile(480, 480, CV_8UC3, cv::Scalar(0, 0, 0));
        picture.copyTo(tile(cv::Rect(0, 0, picture.cols, picture.rows)));
        cv::putText(tile, std::to_string(index), cv::Point(8, 470), cv::FONT_HERSHEY_SIMPLEX, 1,
                    cv::Scalar(0, 255, 255), 2);
        cv::imwrite(folder + "/" + name + "-" + std::to_string(index) + ".png", tile);
      }
    });
  }
  for (auto& worker : workers)
    worker.join();

  int documents = 0, found = 0, empties = 0, falseFinds = 0;
  double jaccard = 0, hitJaccard = 0;
  // Recall counts only an IoU of at least 0.9; jaccard averages over every document frame, misses
  // included, and hitJaccard over the hits alone.
  for (int i = 0; i < count; ++i) {
    const Outcome& o = outcomes[static_cast<std::size_t>(i)];
    if (!o.document) {
      ++empties;
      falseFinds += o.found ? 1 : 0;
      if (o.found)
        std::printf("%d empty, found\n", first + i);
      continue;
    }
    ++documents;
    jaccard += o.iou;
    found += o.iou >= 0.9 ? 1 : 0;
    hitJaccard += o.iou >= 0.9 ? o.iou : 0;
    if (o.iou < 0.9)
      std::printf("%d miss iou %.3f%s\n", first + i, o.iou, o.found ? "" : " (nothing)");
  }
  // The max(1, …) guards keep the shares defined when there are no documents or no finds; e.g. 126
  // of 140 gives a recall of 90.0 %.
  std::printf(
      "%s %d..%d: recall %.1f %% (%d/%d), jaccard %.3f (%.3f on finds), empty finds %d of %d\n",
      name.c_str(), first, first + count - 1, 100.0 * found / std::max(1, documents), found,
      documents, jaccard / std::max(1, documents), hitJaccard / std::max(1, found), falseFinds,
      empties);
  return 0;
}
