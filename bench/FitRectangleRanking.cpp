// Fits the weights of the rectangle request's outline score on the tuning set, and checks them on
// a further range of it: every outline the detector scores is labelled by whether it is the
// document (IoU >= 0.9 with the truth), and a logistic regression of the labels on the outlines'
// cues gives the weights. Prints them as the initialisers of OutlineCues.cpp.
//
//   fit-rectangle-ranking [fit frames] [check frames]
//
// The detector's own choices (whether the coarser look is taken) follow the weights it was built
// with, so a second fit after building with the first one's weights settles them.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>

#include "bench/FieldFrames.h"
#include "bench/SampleFrames.h"
#include "platform/vision/OutlineCues.h"
#include "platform/vision/RectangleDetector.h"

namespace {

using platform::av::sample::Corners;
using namespace platform::vision;

constexpr double kRidge = 1.0;  // L2 penalty on the standardised weights
constexpr double kLeastScore = -2;

struct Sample {
  int frame;
  bool document;
  std::array<float, kCueCount> cues;
};

struct Frames {
  std::vector<Sample> samples;
  std::vector<bool> hasDocument;  // by frame, from `first`
};

// Every scored outline of frames first … first + count - 1 of the tuning set.
Frames collect(int first, int count) {
  Frames frames;
  frames.hasDocument.resize(static_cast<std::size_t>(count));
  std::mutex lock;
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
    workers.emplace_back([&] {
      cv::Mat bgra;
      std::vector<Sample> mine;
      RectangleDetector& detector = RectangleDetector::forThisThread();
      for (int i = next++; i < count; i = next++) {
        const auto truth = bench::fieldFrame(bench::FieldSet::tuning, first + i, bgra);
        detector.observe([&](const std::array<cv::Point2f, 4>& c, const OutlineCues& cues) {
          const bool document =
              truth && bench::intersectionOverUnion(Corners{c[0], c[1], c[2], c[3]}, *truth) >= 0.9;
          mine.push_back({i, document, cueValues(cues)});
        });
        detector.detect(bgra, {0, 1.6f, 0.3f, 30, 0, 1});
        std::lock_guard guard(lock);
        frames.hasDocument[static_cast<std::size_t>(i)] = truth.has_value();
      }
      detector.observe(nullptr);
      std::lock_guard guard(lock);
      frames.samples.insert(frames.samples.end(), mine.begin(), mine.end());
    });
  }
  for (auto& worker : workers)
    worker.join();
  return frames;
}

struct Model {
  double bias = 0;
  std::array<double, kCueCount> weights{};
  double score(const std::array<float, kCueCount>& cues) const {
    double s = bias;
    for (std::size_t i = 0; i < kCueCount; ++i)
      s += weights[i] * cues[i];
    return s;
  }
};

// Ridge-penalised logistic regression by Newton's method, on standardised cues.
Model fit(const std::vector<Sample>& samples) {
  constexpr int n = static_cast<int>(kCueCount) + 1;
  std::array<double, kCueCount> mean{}, spread{};
  for (const auto& s : samples)
    for (std::size_t i = 0; i < kCueCount; ++i)
      mean[i] += s.cues[i];
  for (auto& m : mean)
    m /= static_cast<double>(samples.size());
  for (const auto& s : samples)
    for (std::size_t i = 0; i < kCueCount; ++i)
      spread[i] += (s.cues[i] - mean[i]) * (s.cues[i] - mean[i]);
  for (auto& v : spread)
    v = std::sqrt(v / static_cast<double>(samples.size())) + 1e-6;
  cv::Mat beta = cv::Mat::zeros(n, 1, CV_64F);
  for (int iteration = 0; iteration < 25; ++iteration) {
    cv::Mat hessian = cv::Mat::zeros(n, n, CV_64F), gradient = cv::Mat::zeros(n, 1, CV_64F);
    std::vector<double> x(n);
    for (const auto& s : samples) {
      x[0] = 1;
      for (std::size_t i = 0; i < kCueCount; ++i)
        x[i + 1] = (s.cues[i] - mean[i]) / spread[i];
      double z = 0;
      for (int i = 0; i < n; ++i)
        z += beta.at<double>(i) * x[i];
      const double p = 1 / (1 + std::exp(-z));
      const double w = std::max(p * (1 - p), 1e-9);
      for (int i = 0; i < n; ++i) {
        gradient.at<double>(i) += (p - (s.document ? 1 : 0)) * x[i];
        for (int j = 0; j < n; ++j)
          hessian.at<double>(i, j) += w * x[i] * x[j];
      }
    }
    for (int i = 1; i < n; ++i) {
      gradient.at<double>(i) += kRidge * beta.at<double>(i);
      hessian.at<double>(i, i) += kRidge;
    }
    cv::Mat step;
    cv::solve(hessian, gradient, step, cv::DECOMP_CHOLESKY);
    beta -= step;
    if (cv::norm(step) < 1e-8)
      break;
  }
  // Back to the cues' own units.
  Model model;
  model.bias = beta.at<double>(0);
  for (std::size_t i = 0; i < kCueCount; ++i) {
    model.weights[i] = beta.at<double>(static_cast<int>(i) + 1) / spread[i];
    model.bias -= model.weights[i] * mean[i];
  }
  return model;
}

// Share of frames with a document whose best outline is it, and of empty frames with a find,
// when outlines are reported from a score of `least` on.
void report(const char* name, const Frames& frames, const Model& model, double least) {
  std::vector<double> best(frames.hasDocument.size(), -1e30);
  std::vector<bool> right(frames.hasDocument.size(), false);
  for (const auto& s : frames.samples) {
    const double score = model.score(s.cues);
    auto f = static_cast<std::size_t>(s.frame);
    if (score > best[f]) {
      best[f] = score;
      right[f] = s.document;
    }
  }
  int documents = 0, found = 0, empties = 0, finds = 0;
  for (std::size_t f = 0; f < best.size(); ++f) {
    const bool reported = best[f] >= least;
    if (frames.hasDocument[f]) {
      ++documents;
      found += reported && right[f] ? 1 : 0;
    } else {
      ++empties;
      finds += reported ? 1 : 0;
    }
  }
  std::printf(
      "%s: the document is the best outline in %.1f %% of %d frames; %d of %d empty "
      "frames have an outline scored %.1f or more\n",
      name, 100.0 * found / std::max(1, documents), documents, finds, empties, least);
}

}  // namespace

int main(int argc, char** argv) {
  const int fitFrames = argc > 1 ? std::atoi(argv[1]) : 4000;
  const int checkFrames = argc > 2 ? std::atoi(argv[2]) : 2000;
  const Frames fitted = collect(0, fitFrames);
  const Frames checked = collect(fitFrames, checkFrames);
  const Model model = fit(fitted.samples);
  report("fitted frames", fitted, model, kLeastScore);
  report("checked frames", checked, model, kLeastScore);
  for (const double least : {-3.0, -1.0, 0.0})
    report("  checked, from a higher score", checked, model, least);
  std::printf("constexpr float kBias = %.6g;\nconstexpr std::array<float, kCueCount> kWeights{",
              model.bias);
  for (std::size_t i = 0; i < kCueCount; ++i)
    std::printf("%s%.6g", i ? ", " : "", model.weights[i]);
  std::printf("};\n");
  return 0;
}
