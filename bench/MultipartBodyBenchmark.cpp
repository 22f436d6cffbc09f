// Building the upload body for three JPEG-sized images, beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/Service.h"

namespace {

std::vector<kandorell::UploadFile> threeImages() {
  std::mt19937 random(7);
  std::vector<kandorell::UploadFile> files;
  for (const auto& [name, size] :
       {std::pair{"frontImgData", 280 * 1024}, std::pair{"backImgData", 240 * 1024},
        std::pair{"faceImage", 80 * 1024}}) {
    platform::net::Data bytes(size);
    for (auto& byte : bytes)
      byte = static_cast<std::uint8_t>(random());
    files.push_back({std::move(bytes), name});
  }
  return files;
}

void BM_MultipartBody(benchmark::State& state) {
  const auto files = threeImages();
  for (auto _ : state) {
    auto body = kandorell::Service::makeMultipartBody("files", files, "Boundary-4821");
    benchmark::DoNotOptimize(body.data());
  }
}
BENCHMARK(BM_MultipartBody);

// The floor: the same bytes copied into one new block.
void BM_PlainCopy(benchmark::State& state) {
  const auto files = threeImages();
  std::size_t total = 0;
  for (const auto& file : files)
    total += file.data.size();
  for (auto _ : state) {
    platform::net::Data copy;
    copy.reserve(total);
    for (const auto& file : files)
      copy.insert(copy.end(), file.data.begin(), file.data.end());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_PlainCopy);

}  // namespace
