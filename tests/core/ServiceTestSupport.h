#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/ApiResult.h"
#include "core/Service.h"
#include "core/ServiceAddresses.h"
#include "platform/dispatch/RunLoop.h"
#include "tests/support/LocalStandIn.h"

namespace kd_test {

// Results of service calls, with the thread each arrived on; any thread. Copies share the log,
// and a completion keeps it alive.
class ResultLog {
 public:
  kandorell::Service::Completion completion() {
    return [state = state_](kandorell::ApiResult result) {
      std::lock_guard lock(state->mutex);
      state->results.push_back(std::move(result));
      state->threads.push_back(std::this_thread::get_id());
    };
  }
  std::size_t count() const {
    std::lock_guard lock(state_->mutex);
    return state_->results.size();
  }
  // Waits for the first result; once `stalled` says that nothing moves any more, lets the
  // time-out pass. Then runs on past every time-out, so that a second result would show.
  bool awaitFirst(const std::function<bool()>& stalled = [] { return false; }) {
    auto& loop = platform::dispatch::RunLoop::main();
    const std::chrono::seconds bound(30);
    loop.runUntil([&] { return count() > 0 || stalled(); }, bound);
    if (count() == 0) {
      loop.runFor(std::chrono::seconds(61));
      loop.runUntil([&] { return count() > 0; }, bound);
    }
    loop.runFor(std::chrono::seconds(120));
    return count() > 0;
  }
  // "<success>" or the failure's textual form, of the only result.
  std::string outcome() const {
    std::lock_guard lock(state_->mutex);
    const auto& results = state_->results;
    if (results.size() != 1)
      return "<" + std::to_string(results.size()) + " results>";
    return results[0].error() ? results[0].error()->description() : "<success>";
  }
  kandorell::ApiResult first() const {
    std::lock_guard lock(state_->mutex);
    return state_->results.at(0);
  }
  std::thread::id firstThread() const {
    std::lock_guard lock(state_->mutex);
    return state_->threads.at(0);
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<kandorell::ApiResult> results;
    std::vector<std::thread::id> threads;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The stand-in, with both services pointed at it.
class ServicesOnStandIn {
 public:
  explicit ServicesOnStandIn(
      identity_stub::Certificate certificate = identity_stub::TestPki::server())
      : standIn_(std::move(certificate)) {
    pointAt(standIn_.stub().baseAddress());
  }
  ~ServicesOnStandIn() { kandorell::ServiceAddresses::useBuildSettings(); }

  static void pointAt(const std::string& base) {
    kandorell::ServiceAddresses::useForTesting(base, base);
  }
  identity_stub::IdentityStub& stub() { return standIn_.stub(); }
  // True while the stand-in holds a request unanswered.
  std::function<bool()> holdsARequest() {
    return [this] { return standIn_.stub().held() > 0; };
  }

 private:
  LocalStandIn standIn_;
};

}  // namespace kd_test
