#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <opencv2/core/mat.hpp>

#include "platform/av/sample/SampleScene.h"

namespace bench {

// Two sets of camera frames of documents in the field (surface photographs, cards and passport
// pages with bands, blocks, photos and print, rounded corners, uneven light, glare, shadows,
// blur, noise, JPEG). They differ in seeds and in every ingredient: surfaces, designs and the
// mix of distortions. The detector is tuned on `tuning` only; `holdOut` is only measured.
enum class FieldSet { tuning, holdOut };

constexpr int kFieldFrames = 170;  // 140 with a document, 30 without

const char* nameOf(FieldSet set);

// Frame `index` of `set`: 1080 × 1920 for even indices, 1920 × 1080 for odd ones.
// Answers the document's true corners, absent for an empty frame.
std::optional<platform::av::sample::Corners> fieldFrame(FieldSet set, int index, cv::Mat& bgra);

}  // namespace bench
