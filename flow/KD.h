#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Appearance.h"
#include "core/CallBack.h"
#include "platform/ui/ViewController.h"

namespace kandorell {

// The host's entry to the SDK: made with the merchant identifier, an appearance and the result
// callback; `startKD` presents the flow over a host screen.
class KD {
 public:
  KD(std::string merchant_id, std::optional<Appearance> appearance2, CallBack callBack);

  // Presents the greeting screen full screen in the flow's own container, from the host's
  // navigation controller when it has one, else from the host.
  void startKD(const std::shared_ptr<platform::ui::ViewController>& from) const;

 private:
  std::string merchant_id;
  CallBack callBack;
};

}  // namespace kandorell
