#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::foundation {

// The diagnostic sink: plain lines on standard output. Any thread.
void print(std::string_view line);

// While alive, lines go to this capture instead of standard output (tests).
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::vector<std::string> lines() const;
  void clear();

 private:
  friend void print(std::string_view line);
  void append(std::string_view line);

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  ConsoleCapture* previous_;
};

}  // namespace platform::foundation
