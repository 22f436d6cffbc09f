#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"

// A process that returns from main while jobs on other threads keep posting to the main queue
// and to the global queues, as the SDK's background work may when a host quits. It must end with
// status 0, never abort.

using namespace platform::dispatch;

namespace {

constexpr int kPosters = 3;
constexpr long kPostsDuringExit = 1000;

// Outlive main: the jobs still use them while the process exits.
std::atomic<int> postersStarted{0};
std::atomic<long> posts{0};

// Big enough that a block destroyed too early shows under the address sanitizer.
Block someWork() {
  return [text = std::string(64, 'w')] { (void)text.size(); };
}

void postWithoutEnd() {
  postersStarted.fetch_add(1);
  for (;;) {
    DispatchQueue::main().async(someWork());
    DispatchQueue::mainAfter(Duration(1), someWork());
    posts.fetch_add(1);
  }
}

// A job that posts to the main queue and starts itself again, so one is always queued or running.
void relay() {
  DispatchQueue::main().async(someWork());
  DispatchQueue::global(QoS::utility).async(relay);
}

// Registered before any queue is made, so it runs late in the exit, after the objects made
// later are gone: the posters must be able to go on posting then.
void awaitPostsDuringExit() {
  const long before = posts.load();
  while (posts.load() < before + kPostsDuringExit)
    std::this_thread::yield();
}

}  // namespace

int main() {
  std::atexit(awaitPostsDuringExit);
  useClock(ClockKind::virtualTime);
  for (int i = 0; i < kPosters; ++i)
    DispatchQueue::global(QoS::userInitiated).async(postWithoutEnd);
  DispatchQueue::global(QoS::utility).async(relay);
  RunLoop::main().runUntil([] { return postersStarted.load() == kPosters; }, Duration(60));
  return 0;
}
