// Reading a 1 MB array of small objects: the time must grow with the size, not its square.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/json/Value.h"

namespace {

std::string arrayOfObjects(std::size_t bytes) {
  const std::string element = R"({"k":7},)";
  std::string text = "[";
  while (text.size() + element.size() <= bytes)
    text += element;
  text.back() = ']';
  return text;
}

void BM_JsonParseArrayOfObjects(benchmark::State& state) {
  const std::string text = arrayOfObjects(std::size_t(state.range(0)));
  for (auto _ : state) {
    auto value = platform::json::parse(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_JsonParseArrayOfObjects)
    ->Arg(1 << 18)
    ->Arg(1 << 19)
    ->Arg(1 << 20)
    ->Arg(1 << 21)
    ->Unit(benchmark::kMillisecond);

}  // namespace
