#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

// A value that other threads change, and waits for a condition on it without any timing.
template <typename T>
class Watched {
 public:
  void update(const std::function<void(T&)>& change) {
    {
      std::lock_guard lock(mutex_);
      change(value_);
    }
    changed_.notify_all();
  }
  void waitUntil(const std::function<bool(const T&)>& condition) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return condition(value_); });
  }
  T value() {
    std::lock_guard lock(mutex_);
    return value_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  T value_{};
};
