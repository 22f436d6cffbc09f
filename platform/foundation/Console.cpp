/*
 * Sends diagnostic lines to standard output or to the innermost live capture. Captures nest as a
 * stack linked through previous_, and one mutex guards both that stack and the writes to standard
 * output.
 */
#include "platform/foundation/Console.h"

#include <cstdio>

namespace platform::foundation {

namespace {
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}
// Guarded by sinkMutex().
ConsoleCapture* activeCapture = nullptr;
}  // namespace

void print(std::string_view line) {
  std::lock_guard lock(sinkMutex());
  if (activeCapture) {
    // Captured lines are stored without the trailing newline.
    activeCapture->append(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

ConsoleCapture::ConsoleCapture() {
  std::lock_guard lock(sinkMutex());
  previous_ = activeCapture;
  activeCapture = this;
}

ConsoleCapture::~ConsoleCapture() {
  std::lock_guard lock(sinkMutex());
  // Restores whichever capture was active when this one was made.
  activeCapture = previous_;
}

void ConsoleCapture::append(std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
}

std::vector<std::string> ConsoleCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void ConsoleCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace platform::foundation
