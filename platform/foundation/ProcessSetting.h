#pragma once

#include <mutex>
#include <string>

namespace platform::foundation {

// A text setting of the whole process, read and replaced from any thread.
class ProcessSetting {
 public:
  explicit ProcessSetting(std::string value) : value_(std::move(value)) {}

  std::string get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(std::string value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  std::string value_;
};

}  // namespace platform::foundation
