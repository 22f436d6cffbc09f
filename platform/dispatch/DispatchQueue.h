#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/dispatch/Clock.h"

namespace platform::dispatch {

using Block = std::function<void()>;

enum class QoS { userInitiated, utility, background };

// A queue of blocks. Blocks run one after another on a serial queue and on the main queue, and
// side by side on a global queue. async never runs the block inside the call.
class DispatchQueue {
 public:
  virtual ~DispatchQueue() = default;

  virtual void async(Block block) = 0;
  virtual const std::string& label() const = 0;

  // The main queue: the main run loop's queue, run on the main thread.
  static DispatchQueue& main();
  // The shared concurrent queue of a quality of service, on a small pool of threads.
  static DispatchQueue& global(QoS qos = QoS::userInitiated);
  // A new serial queue with its own thread; the thread ends once the queue is released and
  // its blocks have run.
  static std::shared_ptr<DispatchQueue> makeSerial(std::string label);

  // One-shot delayed work, on the main queue only (the only queue the SDK delays on).
  static void mainAfter(Duration delay, Block block);
};

}  // namespace platform::dispatch
