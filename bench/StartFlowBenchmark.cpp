// From startKD(from:) to the first rendered frame of the greeting screen: the scene made from
// the storyboard, its fonts registered, the container presented and the window drawn. With the
// argument 0 the frame is not drawn, which leaves the flow's own share.
#include <benchmark/benchmark.h>

#include "flow/KD.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/shell/HeadlessShell.h"

namespace {

using platform::dispatch::Duration;

void BM_StartToFirstGreetingFrame(benchmark::State& state) {
  // Virtual time: the transition's own duration is not what is measured.
  platform::dispatch::useClock(platform::dispatch::ClockKind::virtualTime);
  platform::shell::HeadlessShell shell({390, 844}, 3);
  const auto host = platform::ui::ViewController::make();
  shell.window()->setRootViewController(host);
  shell.advance(Duration(0.1));
  const kandorell::KD kd(
      "bench-merchant",
      kandorell::Appearance(std::nullopt, "Go", platform::gfx::Color::whiteColor(), "Ann",
                            platform::gfx::Color::rgb8(88, 86, 214)),
      nullptr);
  for (auto _ : state) {
    kd.startKD(host);
    platform::dispatch::RunLoop::main().runUntilIdle();
    if (state.range(0) != 0)
      benchmark::DoNotOptimize(shell.snapshot());
    state.PauseTiming();
    host->dismiss(false);
    shell.advance(Duration(1));
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_StartToFirstGreetingFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
