#include "platform/dispatch/DispatchQueue.h"

#include "platform/dispatch/GlobalQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/SerialQueue.h"

namespace platform::dispatch {

namespace {
class MainQueue final : public DispatchQueue {
 public:
  void async(Block block) override { RunLoop::main().post(std::move(block)); }
  const std::string& label() const override { return label_; }

 private:
  std::string label_ = "main";
};
}  // namespace

DispatchQueue& DispatchQueue::main() {
  // Never destroyed, like the main run loop: a thread that posts while the process exits must
  // still find it.
  static auto* queue = new MainQueue;
  return *queue;
}

DispatchQueue& DispatchQueue::global(QoS qos) {
  // Never destroyed: a block may still be blocking in one of them when the process exits.
  static auto* userInitiated = new GlobalQueue("global.userInitiated", 4);
  static auto* utility = new GlobalQueue("global.utility", 2);
  static auto* background = new GlobalQueue("global.background", 1);
  switch (qos) {
    case QoS::userInitiated:
      return *userInitiated;
    case QoS::utility:
      return *utility;
    case QoS::background:
      break;
  }
  return *background;
}

std::shared_ptr<DispatchQueue> DispatchQueue::makeSerial(std::string label) {
  return std::make_shared<SerialQueue>(std::move(label));
}

void DispatchQueue::mainAfter(Duration delay, Block block) {
  RunLoop::main().postAfter(delay, std::move(block));
}

}  // namespace platform::dispatch
