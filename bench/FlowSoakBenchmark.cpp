// Twenty whole flows in one process (greeting, selection, capture of a card's front and back with
// the sample camera at 30 frames a second, the result read by the local stand-in, close), with
// the resident memory after each: as the kernel counts it, and after handing malloc's free
// memory back. Goal: at most 0.5 MB of growth per flow from the third on, and a peak of at most
// 200 MB for one flow (the peak after the first; later flows start from what malloc kept).
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/shell/HeadlessShell.h"
#include "tests/support/flow/WholeFlow.h"

namespace {

constexpr int kFlows = 20;
constexpr double kGrowthGoalMB = 0.5;
constexpr double kPeakGoalMB = 200;

// A "VmRSS" or "VmHWM" line of /proc/self/status, in MB.
double statusMB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0)
      return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

// Growth per flow from the third flow on: the slope of a least-squares line through the readings
// after flows 3 to n, which the ups and downs of single readings (what malloc keeps, what other
// threads hold at that moment) sway less than the difference of two of them.
double growthFromThird(const std::vector<double>& readings) {
  double n = 0, sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
  for (std::size_t i = 2; i < readings.size(); ++i) {
    const double x = static_cast<double>(i);
    n += 1;
    sumX += x;
    sumY += readings[i];
    sumXY += x * readings[i];
    sumXX += x * x;
  }
  return (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
}

}  // namespace

// An optional argument runs fewer or more flows (one, say, under heaptrack).
int main(int argc, char** argv) {
  const int flows = argc > 1 ? std::max(std::atoi(argv[1]), 1) : kFlows;
  platform::dispatch::useClock(platform::dispatch::ClockKind::virtualTime);
  platform::foundation::Locale::setCurrent("en_US_POSIX");
  kd_test::FlowServices services(platform::dispatch::Duration(1.0 / 30));
  if (!services.started()) {
    std::fprintf(stderr, "flow_soak_benchmark: the local stand-in did not start\n");
    return 1;
  }
  platform::shell::HeadlessShell shell;
  const auto host = platform::ui::ViewController::make();
  shell.window()->setRootViewController(host);
  shell.advance(platform::dispatch::Duration(0.1));

  std::printf("%-5s %12s %18s %12s\n", "flow", "VmRSS MB", "after trim MB", "VmHWM MB");
  std::printf("%-5s %12.1f %18s %12.1f\n", "none", statusMB("VmRSS"), "", statusMB("VmHWM"));
  std::vector<double> resident;
  std::vector<double> trimmed;
  bool leftNothing = true;
  double oneFlowPeak = 0;
  for (int flow = 1; flow <= flows; ++flow) {
    kd_test::WholeFlow run(shell, host, services);
    if (const auto failure = run.run(); !failure.empty()) {
      std::fprintf(stderr, "flow_soak_benchmark: flow %d: %s\n", flow, failure.c_str());
      return 1;
    }
    kd_test::WholeFlow::drainBackgroundWork();
    if (const auto left = run.survivors(); !left.empty()) {
      std::printf("flow %d left alive: %s\n", flow, left.c_str());
      leftNothing = false;
    }
    resident.push_back(statusMB("VmRSS"));
    malloc_trim(0);
    trimmed.push_back(statusMB("VmRSS"));
    const double peakSoFar = statusMB("VmHWM");
    if (flow == 1)
      oneFlowPeak = peakSoFar;
    std::printf("%-5d %12.1f %18.1f %12.1f\n", flow, resident.back(), trimmed.back(), peakSoFar);
  }
  // A line needs two readings from the third flow on.
  const bool measured = flows >= 4;
  const double growth = measured ? growthFromThird(resident) : 0;
  const double trimmedGrowth = measured ? growthFromThird(trimmed) : 0;
  std::printf("peak resident (VmHWM) of one flow: %.1f MB (goal <= %.0f MB); of all %d: %.1f MB\n",
              oneFlowPeak, kPeakGoalMB, flows, statusMB("VmHWM"));
  if (measured) {
    std::printf(
        "growth per flow from the third on: %.2f MB, %.2f MB after trim (goal <= %.1f MB)\n",
        growth, trimmedGrowth, kGrowthGoalMB);
  }
  const bool met = leftNothing && oneFlowPeak <= kPeakGoalMB && growth <= kGrowthGoalMB;
  std::printf("%s\n", met ? "goals met" : "goals NOT met");
  return met ? 0 : 1;
}
