#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/SampleScreen.h"
#include "platform/shell/HeadlessShell.h"

namespace {

using namespace platform;

// One frame of the sample screen drawn onto a reused canvas, as the desktop shell draws.
void BM_RenderSampleScreen(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0));
  shell::HeadlessShell shell({390, 844}, scale);
  kdbench::buildSampleScreen(shell.window());
  auto canvas = gfx::Canvas::make(static_cast<int>(std::ceil(390 * scale)),
                                  static_cast<int>(std::ceil(844 * scale)));
  ui::render::Renderer renderer;
  renderer.drawScreen(*canvas, scale);  // warms the caches of shadows and text
  for (auto _ : state) {
    renderer.drawScreen(*canvas, scale);
    benchmark::ClobberMemory();
  }
  state.SetLabel("ms per frame at scale " + std::to_string(state.range(0)));
}
BENCHMARK(BM_RenderSampleScreen)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
