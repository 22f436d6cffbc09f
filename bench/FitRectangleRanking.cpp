// Fits the rectangle request's outline score on the tuning set, and checks it on a further range
// of it: every outline the detector scores is labelled by whether it is the document (IoU >= 0.9
// with the truth), and boosted trees on the outlines' cues predict the label. Writes them as the
// source file that holds them (platform/vision/OutlineScoreModel.cpp) when given its path.
//
//   fit-rectangle-ranking [fit frames] [check frames] [source file]
//
// The detector's own choices (whether the coarser look is taken) follow the score it was built
// with, so a second fit after building with the first one's settles it.
#include <atomic>
#include <cmath>
#include <cstdint>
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

constexpr double kLeastScore = -1;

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

// Gradient boosting of two-level trees on the log-loss, each tree on a random share of the
// outlines, its leaves a Newton step.
constexpr std::size_t kTrees = 100;
constexpr double kLearningRate = 0.1;
constexpr double kSubsample = 0.8;
constexpr std::size_t kLeastLeaf = 10;
constexpr double kLeafRidge = 1;

struct Model {
  double start = 0;
  std::vector<ScoreTree> trees;
  double score(const std::array<float, kCueCount>& cues) const {
    double s = start;
    for (const auto& tree : trees)
      s += tree.value(cues);
    return s;
  }
};

struct Split {
  std::uint8_t cue = 0;
  float threshold = 0;
  double gain = -1;
};

// The split of the outlines in `member` (by their index) that best separates their gradients:
// `sorted` holds every outline's index in the order of each cue.
Split bestSplit(const std::vector<Sample>& samples, const std::vector<double>& gradients,
                const std::vector<std::vector<std::uint32_t>>& sorted,
                const std::vector<char>& member) {
  Split best;
  double total = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (member[i]) {
      total += gradients[i];
      ++count;
    }
  }
  for (std::size_t cue = 0; cue < kCueCount; ++cue) {
    double left = 0;
    std::size_t leftCount = 0;
    float previous = 0;
    for (const std::uint32_t i : sorted[cue]) {
      if (!member[i])
        continue;
      const float value = samples[i].cues[cue];
      if (leftCount >= kLeastLeaf && count - leftCount >= kLeastLeaf && value > previous) {
        const double right = total - left;
        const double gain = left * left / static_cast<double>(leftCount) +
                            right * right / static_cast<double>(count - leftCount);
        if (gain > best.gain)
          best = {static_cast<std::uint8_t>(cue), (previous + value) / 2, gain};
      }
      left += gradients[i];
      ++leftCount;
      previous = value;
    }
  }
  return best;
}

Model fit(const std::vector<Sample>& samples) {
  const std::size_t n = samples.size();
  std::vector<std::vector<std::uint32_t>> sorted(kCueCount);
  for (std::size_t cue = 0; cue < kCueCount; ++cue) {
    sorted[cue].resize(n);
    for (std::size_t i = 0; i < n; ++i)
      sorted[cue][i] = static_cast<std::uint32_t>(i);
    std::stable_sort(sorted[cue].begin(), sorted[cue].end(), [&](std::uint32_t a, std::uint32_t b) {
      return samples[a].cues[cue] < samples[b].cues[cue];
    });
  }
  double positives = 0;
  for (const auto& s : samples)
    positives += s.document ? 1 : 0;
  Model model;
  model.start = std::log((positives + 1) / (static_cast<double>(n) - positives + 1));
  std::vector<double> score(n, model.start), gradients(n), weights(n);
  cv::RNG rng(20261216);
  std::vector<char> chosen(n), member(n);
  for (std::size_t t = 0; t < kTrees; ++t) {
    for (std::size_t i = 0; i < n; ++i) {
      const double p = 1 / (1 + std::exp(-score[i]));
      gradients[i] = (samples[i].document ? 1 : 0) - p;
      weights[i] = p * (1 - p);
      chosen[i] = rng.uniform(0.0, 1.0) < kSubsample;
    }
    ScoreTree tree{};
    const Split root = bestSplit(samples, gradients, sorted, chosen);
    tree.cue[0] = root.cue;
    tree.threshold[0] = root.threshold;
    for (std::size_t side = 0; side < 2; ++side) {
      for (std::size_t i = 0; i < n; ++i)
        member[i] = chosen[i] && ((samples[i].cues[root.cue] >= root.threshold) == (side == 1));
      const Split child = bestSplit(samples, gradients, sorted, member);
      tree.cue[side + 1] = child.cue;
      tree.threshold[side + 1] = child.threshold;
      double sums[2] = {0, 0}, hessians[2] = {0, 0};
      for (std::size_t i = 0; i < n; ++i) {
        if (!member[i])
          continue;
        const std::size_t leaf = samples[i].cues[child.cue] >= child.threshold ? 1 : 0;
        sums[leaf] += gradients[i];
        hessians[leaf] += weights[i];
      }
      for (std::size_t leaf = 0; leaf < 2; ++leaf) {
        tree.leaf[side * 2 + leaf] =
            static_cast<float>(kLearningRate * sums[leaf] / (hessians[leaf] + kLeafRidge));
      }
    }
    for (std::size_t i = 0; i < n; ++i)
      score[i] += tree.value(samples[i].cues);
    model.trees.push_back(tree);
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

// The model as the source file that holds it in the detector.
void write(const char* path, const Model& model) {
  FILE* out = std::fopen(path, "w");
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path);
    std::exit(1);
  }
  std::fprintf(
      out,
      "// Written by bench/fit-rectangle-ranking (see bench/README.md); not to be edited.\n"
      "#include \"platform/vision/OutlineCues.h\"\n\n"
      "namespace platform::vision {\n\n"
      "const float kScoreStart = %.9g;\n\n"
      "// clang-format off\n"
      "const std::array<ScoreTree, %zu> kScoreTrees{{\n",
      model.start, model.trees.size());
  for (const auto& t : model.trees) {
    std::fprintf(out, "    {{%d, %d, %d}, {%.9g, %.9g, %.9g}, {%.9g, %.9g, %.9g, %.9g}},\n",
                 t.cue[0], t.cue[1], t.cue[2], t.threshold[0], t.threshold[1], t.threshold[2],
                 t.leaf[0], t.leaf[1], t.leaf[2], t.leaf[3]);
  }
  std::fprintf(out, "}};\n// clang-format on\n\n}  // namespace platform::vision\n");
  std::fclose(out);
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
  for (const double least : {-3.0, -2.0, 0.0})
    report("  checked, from a higher score", checked, model, least);
  if (argc > 3)
    write(argv[3], model);
  return 0;
}
