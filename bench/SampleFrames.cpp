/*
 * Supplies the rectangle benchmark's shared pieces. It renders sample scenes into camera-style
 * pixel buffers together with the documents' true corners. It scores a detection against that
 * truth by area of overlap over area of union, and runs the camera screen's rectangle request,
 * turning its normalized corners into pixel corners. It also pins OpenCV, TBB and the calling
 * thread to a single core.
 */
#include "bench/SampleFrames.h"

#include <sched.h>

#include <tbb/global_control.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/vision/DetectRectanglesRequest.h"
#include "platform/vision/ImageRequestHandler.h"

namespace bench {

using platform::av::sample::Corners;
using platform::av::sample::DocumentKind;

std::vector<SampleFrame> sampleFrames(int width, int height, int count) {
  static constexpr DocumentKind kinds[] = {DocumentKind::idFront, DocumentKind::idBack,
                                           DocumentKind::passport};
  std::vector<SampleFrame> frames;
  for (int i = 0; i < count; ++i) {
    // Scene i is seeded with 100 + i.
    platform::av::sample::SampleScene scene(width, height, static_cast<std::uint64_t>(100 + i));
    auto buffer = platform::av::PixelBuffer::make(width, height);
    cv::Mat bgra(height, width, CV_8UC4, buffer->baseAddress(), buffer->bytesPerRow());
    cv::Mat drawn;
    // Document kinds cycle with i % 3: frame 4 shows idBack.
    auto truth = scene.render(kinds[i % 3], i, drawn);
    // bgra lies over the buffer's memory, so when drawn has the same size and type this copy fills
    // the buffer in place.
    drawn.copyTo(bgra);
    frames.push_back({buffer, truth});
  }
  return frames;
}

double intersectionOverUnion(const Corners& a, const Corners& b) {
  std::vector<cv::Point2f> pa(a.begin(), a.end()), pb(b.begin(), b.end()), common;
  // With the nested flag set, a quadrilateral lying wholly inside the other still gives its full
  // area as the overlap.
  const double shared = cv::intersectConvexConvex(pa, pb, common, true);
  const double united = cv::contourArea(pa) + cv::contourArea(pb) - shared;
  // A union of zero area, from degenerate corners, scores 0 instead of dividing by zero.
  return united > 0 ? shared / united : 0;
}

std::optional<Corners> screenRectangle(const std::shared_ptr<platform::av::PixelBuffer>& frame) {
  using namespace platform::vision;
  auto request = std::make_shared<DetectRectanglesRequest>();
  // Aspect ratios from 0 to 1.6, at least 0.3 in size, and no more than one observation.
  request->minimumAspectRatio = 0.0f;
  request->maximumAspectRatio = 1.6f;
  request->minimumSize = 0.3f;
  request->maximumObservations = 1;
  ImageRequestHandler(frame).perform({request});
  // Null or empty results both mean nothing was found.
  if (!request->results() || request->results()->empty())
    return std::nullopt;
  const auto* rect = request->results()->front()->as<RectangleObservation>();
  const double w = frame->width(), h = frame->height();
  auto pixel = [&](const platform::gfx::Point& p) {
    // Corners come normalized with y rising upward, so y is flipped. (0.5, 0.25) in a 1280 by 720
    // frame gives pixel (640, 540).
    return cv::Point2f(static_cast<float>(p.x * w), static_cast<float>((1 - p.y) * h));
  };
  return Corners{pixel(rect->topLeft()), pixel(rect->topRight()), pixel(rect->bottomRight()),
                 pixel(rect->bottomLeft())};
}

void useOneCore() {
  // A static, so TBB's limit of one thread is set on the first call and holds for the rest of the
  // process.
  static tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  cv::setNumThreads(1);
  cpu_set_t set;
  CPU_ZERO(&set);
  // Pins the calling thread to whichever CPU it is running on at this moment.
  CPU_SET(sched_getcpu(), &set);
  sched_setaffinity(0, sizeof set, &set);
}

}  // namespace bench
